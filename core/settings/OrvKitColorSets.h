/*
 * Declares the colour-set property records and the class tree that carries them. Each record comes
 * from a property-list macro, expanded once as a plain struct of fields with declared defaults and
 * once as getters and setters inside a set class, so an entry added to a list appears in both.
 * Each set class adds records and reports them through the virtual Parts(), which the reset and
 * Assign walk. The state queries forward the records to free functions that work on the records
 * alone. Setters pass through SetProperty, which stores the value, clears Set_Defaults and
 * notifies.
 */
#pragma once

#include <functional>

#include "core/settings/OrvKitColors.h"

namespace numora {

enum TOrvLabelStyle { elsNormal, elsRaised, elsSunken };
enum TOrvGroupFrameStyle { egfsNone, egfsNormal, egfsSimple, egfsRound };
enum TOrvSpecialColorType { escNone, escEvent, escPopup, escAutoPopup };

// What a control tells the state queries about itself.
struct TOrvControlState {
  // The defaults describe an enabled, writable control without focus or hover, which LookOf ranks
  // as the normal look.
  bool Enabled = true;
  bool ReadOnly = false;
  bool Focused = false;
  bool Hot = false;      // the mouse is over it
  // Only the edit background and text rules read Special; the item, mark, box frame and heading
  // rules ignore it.
  bool Special = false;  // an edit with an event or pop-up button: the Special twins apply
};

// Background, text colour and text style of an edit in one state.
struct TOrvColorState {
  // These defaults are the fallback for clNone read-write colours when a query gets no current
  // state.
  TColor Color = clWindow;
  TColor FontColor = clWindowText;
  TFontStyles FontStyle;
  bool operator==(const TOrvColorState&) const = default;
};

// Caption colour and style of a check box or radio button.
struct TOrvItemColors {
  TColor Color = clWindowText;
  TFontStyles FontStyle;
  bool operator==(const TOrvItemColors&) const = default;
};

// Text colour, background and style of a group heading.
struct TOrvHeadingColors {
  TColor Color = clWindowText;
  TColor BkColor = clBtnFace;
  TFontStyles FontStyle;
  bool operator==(const TOrvHeadingColors&) const = default;
};

// Property lists: P(part, type, name, declared default). Each list yields a plain record of
// values and the getters and setters of the classes that carry it.
#define ORV_BASE_COLOR_PROPS(P, part)            \
  P(part, bool, ShowFocus, false)                \
  P(part, bool, HotTracking, false)              \
  P(part, int, BorderSize, 1)                    \
  P(part, TColor, BorderColor, clWindowFrame)    \
  P(part, TColor, BorderFocusColor, clHighlight) \
  P(part, TColor, BorderHotColor, clHighlight)   \
  P(part, TColor, BorderDisabledColor, clWindow)

// The Special twins carry the same declared defaults as the plain colours. DisabledColor has no
// twin and serves both kinds of edit.
#define ORV_START_EDIT_COLOR_PROPS(P, part)                   \
  P(part, TOrvSpecialColorType, SpecialColorType, escNone)    \
  P(part, TColor, RWColor, clWindow)                          \
  P(part, TColor, ROColor, RGBColor(240, 255, 255))           \
  P(part, TColor, FocusColor, RGBColor(255, 255, 128))        \
  P(part, TColor, HotColor, clYellow)                         \
  P(part, TColor, DisabledColor, clBtnFace)                   \
  P(part, TColor, RWSpecialColor, clWindow)                   \
  P(part, TColor, ROSpecialColor, RGBColor(240, 255, 255))    \
  P(part, TColor, FocusSpecialColor, RGBColor(255, 255, 128)) \
  P(part, TColor, HotSpecialColor, clYellow)

// There are eight colours and eight styles: read-write, read-only, focused and hot, each plain and
// Special. None is for disabled, because a disabled edit keeps its current text colour and style.
#define ORV_BASE_EDIT_COLOR_PROPS(P, part)                   \
  P(part, TColor, RWFontColor, clWindowText)                 \
  P(part, TColor, ROFontColor, clWindowText)                 \
  P(part, TColor, FocusFontColor, clWindowText)              \
  P(part, TColor, HotFontColor, clWindowText)                \
  P(part, TColor, RWSpecialFontColor, clWindowText)          \
  P(part, TColor, ROSpecialFontColor, clWindowText)          \
  P(part, TColor, FocusSpecialFontColor, clWindowText)       \
  P(part, TColor, HotSpecialFontColor, clWindowText)         \
  P(part, TFontStyles, RWFontStyle, TFontStyles())           \
  P(part, TFontStyles, ROFontStyle, TFontStyles())           \
  P(part, TFontStyles, FocusFontStyle, TFontStyles())        \
  P(part, TFontStyles, HotFontStyle, TFontStyles())          \
  P(part, TFontStyles, RWSpecialFontStyle, TFontStyles())    \
  P(part, TFontStyles, ROSpecialFontStyle, TFontStyles())    \
  P(part, TFontStyles, FocusSpecialFontStyle, TFontStyles()) \
  P(part, TFontStyles, HotSpecialFontStyle, TFontStyles())

// With NumDiff false, GetNumericColorStates ignores the sign, and the sign colours and styles have
// no effect.
#define ORV_EDIT_COLOR_PROPS(P, part)                  \
  P(part, bool, NumDiff, false)                        \
  P(part, TColor, NumPosFontColor, clNavy)             \
  P(part, TColor, NumNegFontColor, clRed)              \
  P(part, TFontStyles, NumPosFontStyle, TFontStyles()) \
  P(part, TFontStyles, NumNegFontStyle, TFontStyles()) \
  P(part, bool, LineEdit, false)                       \
  P(part, bool, FlatBtns, true)

// No state query reads these; they are reached through the getters or ComboProps.
#define ORV_COMBO_COLOR_PROPS(P, part)             \
  P(part, bool, XPThemesCombos, false)             \
  P(part, TColor, ListColor, clWindow)             \
  P(part, TColor, ListFontColor, clWindowText)     \
  P(part, TColor, ListHighlightColor, clHighlight) \
  P(part, TColor, ListHighlightFontColor, clHighlightText)

// The box frame has no read-only entries, so a read-only item draws its normal box frame; caption
// and mark do have read-only entries.
#define ORV_ITEM_COLOR_PROPS(P, part)                     \
  P(part, int, BoxFrameSize, 1)                           \
  P(part, TColor, BoxFrameColor, clWindowFrame)           \
  P(part, TColor, BoxFrameFocusColor, clHighlight)        \
  P(part, TColor, BoxFrameHotColor, clHighlight)          \
  P(part, TColor, BoxFrameDisabledColor, clWindow)        \
  P(part, TColor, BoxNullColor, clBtnFace)                \
  P(part, TColor, ItemRWColor, clWindowText)              \
  P(part, TColor, ItemROColor, clWindowText)              \
  P(part, TColor, ItemFocusColor, clHighlight)            \
  P(part, TColor, ItemHotColor, clHighlight)              \
  P(part, TColor, ItemDisabledColor, clWindow)            \
  P(part, TColor, MarkRWColor, clWindowText)              \
  P(part, TColor, MarkROColor, clWindowText)              \
  P(part, TColor, MarkFocusColor, clHighlight)            \
  P(part, TColor, MarkHotColor, clHighlight)              \
  P(part, TColor, MarkDisabledColor, clWindow)            \
  P(part, TFontStyles, ItemRWFontStyle, TFontStyles())    \
  P(part, TFontStyles, ItemROFontStyle, TFontStyles())    \
  P(part, TFontStyles, ItemFocusFontStyle, TFontStyles()) \
  P(part, TFontStyles, ItemHotFontStyle, TFontStyles())   \
  P(part, TOrvLabelStyle, ItemStyle, elsNormal)

// Headings have no read-only entries, so a read-only group uses its normal heading colours and
// style.
#define ORV_GROUP_COLOR_PROPS(P, part)                       \
  P(part, TColor, HeadingColor, clWindowText)                \
  P(part, TColor, HeadingFocusColor, clHighlight)            \
  P(part, TColor, HeadingHotColor, clHighlight)              \
  P(part, TColor, HeadingDisabledColor, clWindow)            \
  P(part, TColor, HeadingBkColor, clBtnFace)                 \
  P(part, TColor, HeadingFocusBkColor, clBtnFace)            \
  P(part, TColor, HeadingHotBkColor, clBtnFace)              \
  P(part, TColor, HeadingDisabledBkColor, clBtnFace)         \
  P(part, TFontStyles, HeadingFontStyle, TFontStyles())      \
  P(part, TFontStyles, HeadingFocusFontStyle, TFontStyles()) \
  P(part, TFontStyles, HeadingHotFontStyle, TFontStyles())   \
  P(part, TOrvLabelStyle, HeadingStyle, elsNormal)           \
  P(part, TOrvGroupFrameStyle, GroupFrameStyle, egfsNormal)  \
  P(part, int, GroupFrameWidth, 1)

// No state query reads these; they are reached through the getters or LineProps.
#define ORV_LINE_COLOR_PROPS(P, part)        \
  P(part, TColor, LineColor, clWindowText)   \
  P(part, TColor, LineHotColor, clHighlight) \
  P(part, TColor, LineDisabledColor, clWindow)

// Expands one list entry to a field set to its declared default. The part argument is ignored,
// which is why the records pass a bare underscore.
#define ORV_COLOR_FIELD(part, type, name, dflt) type name = dflt;
// Expands one list entry to a getter reading part.name and a setter Set<name> using SetProperty,
// so part must name a member record of the class. The setter fires only Changed, never
// OnFlatChange.
#define ORV_COLOR_ACCESSORS(part, type, name, dflt) \
  type name() const {                               \
    return part.name;                               \
  }                                                 \
  void Set##name(type newValue) {                   \
    SetProperty(part.name, newValue);               \
  }

struct TOrvBaseColorProps {
  // Flat sits outside the list, so the list accessors do not cover it; SetFlat handles it and
  // fires the flat change, and false is what a reset restores.
  bool Flat = false;
  ORV_BASE_COLOR_PROPS(ORV_COLOR_FIELD, _)
  bool operator==(const TOrvBaseColorProps&) const = default;
};
struct TOrvStartEditColorProps {
  ORV_START_EDIT_COLOR_PROPS(ORV_COLOR_FIELD, _)
  bool operator==(const TOrvStartEditColorProps&) const = default;
};
struct TOrvBaseEditColorProps {
  ORV_BASE_EDIT_COLOR_PROPS(ORV_COLOR_FIELD, _)
  bool operator==(const TOrvBaseEditColorProps&) const = default;
};
struct TOrvEditColorProps {
  ORV_EDIT_COLOR_PROPS(ORV_COLOR_FIELD, _)
  bool operator==(const TOrvEditColorProps&) const = default;
};
struct TOrvComboColorProps {
  ORV_COMBO_COLOR_PROPS(ORV_COLOR_FIELD, _)
  bool operator==(const TOrvComboColorProps&) const = default;
};
struct TOrvItemColorProps {
  ORV_ITEM_COLOR_PROPS(ORV_COLOR_FIELD, _)
  bool operator==(const TOrvItemColorProps&) const = default;
};
struct TOrvGroupColorProps {
  ORV_GROUP_COLOR_PROPS(ORV_COLOR_FIELD, _)
  bool operator==(const TOrvGroupColorProps&) const = default;
};
struct TOrvLineColorProps {
  ORV_LINE_COLOR_PROPS(ORV_COLOR_FIELD, _)
  bool operator==(const TOrvLineColorProps&) const = default;
};

// The state rules as pure functions of the property records.
TColor OrvFrameColor(const TOrvBaseColorProps& base, const TOrvControlState& state);
// Gives the frame colour of a focused control with focus shown, whatever the record's ShowFocus
// says.
TColor OrvFocusFrameColor(const TOrvBaseColorProps& base);
TColor OrvEditColor(const TOrvBaseColorProps& base, const TOrvStartEditColorProps& edit,
                    const TOrvControlState& state, TColor color);
TOrvColorState OrvColorStates(const TOrvBaseColorProps& base, const TOrvStartEditColorProps& edit,
                              const TOrvBaseEditColorProps& text, const TOrvControlState& state,
                              TOrvColorState current);
// Only whether sign is below, at or above zero counts.
TOrvColorState OrvNumericColorStates(const TOrvBaseColorProps& base,
                                     const TOrvStartEditColorProps& edit,
                                     const TOrvBaseEditColorProps& text,
                                     const TOrvEditColorProps& num, const TOrvControlState& state,
                                     TOrvColorState current, int sign);
TOrvItemColors OrvItemColor(const TOrvBaseColorProps& base, const TOrvItemColorProps& item,
                            const TOrvControlState& state);
TColor OrvMarkColor(const TOrvBaseColorProps& base, const TOrvItemColorProps& item,
                    const TOrvControlState& state);
TColor OrvBoxFrameColor(const TOrvBaseColorProps& base, const TOrvItemColorProps& item,
                        const TOrvControlState& state);
TOrvHeadingColors OrvHeadingColors(const TOrvBaseColorProps& base, const TOrvGroupColorProps& group,
                                   const TOrvControlState& state);

class TOrvColorSet;
using TOrvColorSetEvent = std::function<void(TOrvColorSet& sender)>;

// Base of all colour sets. A setter stores a new value only when it differs, clears
// Set_Defaults and fires OnChange (Flat then also OnFlatChange); nothing fires while updating.
class TOrvColorSet {
 public:
  TOrvColorSet() = default;
  virtual ~TOrvColorSet() = default;
  // Copying is deleted; values move between sets only through Assign, which also works across
  // different set kinds.
  TOrvColorSet(const TOrvColorSet&) = delete;
  TOrvColorSet& operator=(const TOrvColorSet&) = delete;

  bool Flat() const { return fBase.Flat; }
  void SetFlat(bool value);
  // The base-property setters fire OnChange only, unlike SetFlat.
  ORV_BASE_COLOR_PROPS(ORV_COLOR_ACCESSORS, fBase)

  // True while every property holds its declared default; setting it true resets them.
  bool Set_Defaults() const { return fSet_Defaults; }
  void SetSet_Defaults(bool value);
  // Resets every record the set carries to its declared defaults and fires one flat change.
  void SetColor_Defaults();

  // Copies every property that both sets have, then fires one flat change if any differed.
  virtual void Assign(const TOrvColorSet& source);

  // Calls nest: each BeginUpdate needs one EndUpdate, and notifications stay off until the count
  // is back to zero.
  void BeginUpdate() { ++fUpdating; }
  void EndUpdate();  // fires one flat change (and so one change) when the last update ends
  bool Updating() const { return fUpdating > 0; }

  void SetOnChange(TOrvColorSetEvent handler) { fOnChange = std::move(handler); }
  const TOrvColorSetEvent& GetOnChange() const { return fOnChange; }
  void SetOnFlatChange(TOrvColorSetEvent handler) { fOnFlatChange = std::move(handler); }
  const TOrvColorSetEvent& GetOnFlatChange() const { return fOnFlatChange; }
  void SetOnParentColor(TOrvColorSetEvent handler) { fOnParentColor = std::move(handler); }
  const TOrvColorSetEvent& GetOnParentColor() const { return fOnParentColor; }
  void SetOnParentFont(TOrvColorSetEvent handler) { fOnParentFont = std::move(handler); }
  const TOrvColorSetEvent& GetOnParentFont() const { return fOnParentFont; }

  // The frame rules read only the base record, so every set kind answers them.
  TColor GetFrameColor(const TOrvControlState& state) const { return OrvFrameColor(fBase, state); }
  TColor GetFocusFrameColor() const { return OrvFocusFrameColor(fBase); }

  const TOrvBaseColorProps& BaseProps() const { return fBase; }

 protected:
  // The property records a set carries; null where its kind lacks them.
  struct TParts {
    TOrvBaseColorProps* Base = nullptr;
    TOrvStartEditColorProps* StartEdit = nullptr;
    TOrvBaseEditColorProps* BaseEdit = nullptr;
    TOrvEditColorProps* Edit = nullptr;
    TOrvComboColorProps* Combo = nullptr;
    TOrvItemColorProps* Item = nullptr;
    TOrvGroupColorProps* Group = nullptr;
    TOrvLineColorProps* Line = nullptr;
  };
  // Each override calls its base class's Parts() and then fills its own slots, so a set reports
  // every record up its chain. A new set kind must do the same, or the reset and Assign pass over
  // its records.
  virtual TParts Parts() {
    TParts parts;
    parts.Base = &fBase;
    return parts;
  }

  // An unchanged value is a no-op, so Set_Defaults stays true. Any real change drops it, even a
  // change back to the declared default.
  template <class T>
  void SetProperty(T& field, const T& value) {
    if (field == value) return;
    field = value;
    fSet_Defaults = false;
    Changed();
  }
  void Changed();
  void FlatChanged();

 private:
  TOrvBaseColorProps fBase;
  // Starts true because a new set holds its declared defaults.
  bool fSet_Defaults = true;
  int fUpdating = 0;
  TOrvColorSetEvent fOnChange;
  TOrvColorSetEvent fOnFlatChange;
  TOrvColorSetEvent fOnParentColor;
  TOrvColorSetEvent fOnParentFont;
};

// Background colours of edits.
class TOrvBaseStartEditColorSet : public TOrvColorSet {
 public:
  ORV_START_EDIT_COLOR_PROPS(ORV_COLOR_ACCESSORS, fStartEdit)

  // The background for the state; color is the control's colour before the rules apply.
  TColor GetEditColor(const TOrvControlState& state, TColor color = clWindow) const {
    // color is the normal background when the read-write colour is clNone, and through it the
    // fallback of every other look.
    return OrvEditColor(BaseProps(), fStartEdit, state, color);
  }
  const TOrvStartEditColorProps& StartEditProps() const { return fStartEdit; }

 protected:
  TParts Parts() override {
    TParts parts = TOrvColorSet::Parts();
    parts.StartEdit = &fStartEdit;
    return parts;
  }

 private:
  TOrvStartEditColorProps fStartEdit;
};

// Text colours and styles of edits.
class TOrvBaseEditColorSet : public TOrvBaseStartEditColorSet {
 public:
  ORV_BASE_EDIT_COLOR_PROPS(ORV_COLOR_ACCESSORS, fBaseEdit)

  // Background, text colour and style; a disabled control keeps current's text colour and style.
  TOrvColorState GetColorStates(const TOrvControlState& state, TOrvColorState current = {}) const {
    return OrvColorStates(BaseProps(), StartEditProps(), fBaseEdit, state, current);
  }
  const TOrvBaseEditColorProps& BaseEditProps() const { return fBaseEdit; }

 protected:
  TParts Parts() override {
    TParts parts = TOrvBaseStartEditColorSet::Parts();
    parts.BaseEdit = &fBaseEdit;
    return parts;
  }

 private:
  TOrvBaseEditColorProps fBaseEdit;
};

// Numeric edits.
class TOrvEditColorSet : public TOrvBaseEditColorSet {
 public:
  ORV_EDIT_COLOR_PROPS(ORV_COLOR_ACCESSORS, fEdit)

  // As GetColorStates, then NumDiff colours by the sign of the value (-1, 0, 1).
  TOrvColorState GetNumericColorStates(const TOrvControlState& state, int sign,
                                       TOrvColorState current = {}) const {
    return OrvNumericColorStates(BaseProps(), StartEditProps(), BaseEditProps(), fEdit, state,
                                 current, sign);
  }
  const TOrvEditColorProps& EditProps() const { return fEdit; }

 protected:
  TParts Parts() override {
    TParts parts = TOrvBaseEditColorSet::Parts();
    parts.Edit = &fEdit;
    return parts;
  }

 private:
  TOrvEditColorProps fEdit;
};

// Combo boxes.
class TOrvComboColorSet : public TOrvBaseEditColorSet {
 public:
  // This set derives from the edit-text set, not the numeric one, so it carries no numeric
  // properties.
  ORV_COMBO_COLOR_PROPS(ORV_COLOR_ACCESSORS, fCombo)
  const TOrvComboColorProps& ComboProps() const { return fCombo; }

 protected:
  TParts Parts() override {
    TParts parts = TOrvBaseEditColorSet::Parts();
    parts.Combo = &fCombo;
    return parts;
  }

 private:
  TOrvComboColorProps fCombo;
};

// TOrvCompleteColorSet derives from neither the item nor the group set, yet offers the same
// queries, so the macros share them; both are undefined at the end of the file.
#define ORV_ITEM_QUERIES(itemPart)                                   \
  TOrvItemColors GetItemColor(const TOrvControlState& state) const { \
    return OrvItemColor(BaseProps(), itemPart, state);               \
  }                                                                  \
  TColor GetMarkColor(const TOrvControlState& state) const {         \
    return OrvMarkColor(BaseProps(), itemPart, state);               \
  }                                                                  \
  TColor GetBoxFrameColor(const TOrvControlState& state) const {     \
    return OrvBoxFrameColor(BaseProps(), itemPart, state);           \
  }                                                                  \
  const TOrvItemColorProps& ItemProps() const {                      \
    return itemPart;                                                 \
  }

#define ORV_GROUP_QUERIES(groupPart)                                        \
  TOrvHeadingColors GetHeadingColors(const TOrvControlState& state) const { \
    return OrvHeadingColors(BaseProps(), groupPart, state);                 \
  }                                                                         \
  const TOrvGroupColorProps& GroupProps() const {                           \
    return groupPart;                                                       \
  }

// Check boxes and radio buttons.
class TOrvItemColorSet : public TOrvBaseStartEditColorSet {
 public:
  // This set derives from the background set, so it carries the edit-background record and
  // GetEditColor but no edit-text record.
  ORV_ITEM_COLOR_PROPS(ORV_COLOR_ACCESSORS, fItem)
  ORV_ITEM_QUERIES(fItem)

 protected:
  TParts Parts() override {
    TParts parts = TOrvBaseStartEditColorSet::Parts();
    parts.Item = &fItem;
    return parts;
  }

 private:
  TOrvItemColorProps fItem;
};

// Group captions and frames.
class TOrvGroupColorSet : public TOrvItemColorSet {
 public:
  // Deriving from the item set, a group set also carries the item record and answers the item
  // queries.
  ORV_GROUP_COLOR_PROPS(ORV_COLOR_ACCESSORS, fGroup)
  ORV_GROUP_QUERIES(fGroup)

 protected:
  TParts Parts() override {
    TParts parts = TOrvItemColorSet::Parts();
    parts.Group = &fGroup;
    return parts;
  }

 private:
  TOrvGroupColorProps fGroup;
};

// Everything in one set: what a controller and every control hold.
class TOrvCompleteColorSet : public TOrvEditColorSet {
 public:
  // These records are members of this class alone, distinct from those of the combo, item and
  // group sets; Assign still pairs them with those sets by slot.
  ORV_COMBO_COLOR_PROPS(ORV_COLOR_ACCESSORS, fCombo)
  ORV_ITEM_COLOR_PROPS(ORV_COLOR_ACCESSORS, fItem)
  ORV_GROUP_COLOR_PROPS(ORV_COLOR_ACCESSORS, fGroup)
  ORV_LINE_COLOR_PROPS(ORV_COLOR_ACCESSORS, fLine)
  ORV_ITEM_QUERIES(fItem)
  ORV_GROUP_QUERIES(fGroup)
  const TOrvComboColorProps& ComboProps() const { return fCombo; }
  const TOrvLineColorProps& LineProps() const { return fLine; }

 protected:
  // TOrvEditColorSet supplies the base, background, text and numeric records and this set adds
  // four, so all eight slots are filled and a reset or Assign touches each.
  TParts Parts() override {
    TParts parts = TOrvEditColorSet::Parts();
    parts.Combo = &fCombo;
    parts.Item = &fItem;
    parts.Group = &fGroup;
    parts.Line = &fLine;
    return parts;
  }

 private:
  TOrvComboColorProps fCombo;
  TOrvItemColorProps fItem;
  TOrvGroupColorProps fGroup;
  TOrvLineColorProps fLine;
};

#undef ORV_ITEM_QUERIES
#undef ORV_GROUP_QUERIES

}  // namespace numora
