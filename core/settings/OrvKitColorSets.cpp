/*
 * Turns the colour-set property records into the colours a control paints, and holds the change
 * and reset logic of TOrvColorSet. Each state query ranks the control's state into one look with
 * LookOf and computes the normal value. It then lets that look's own property override the normal
 * value through Resolve, where clNone falls back to the normal value and clDefault to the declared
 * default. The reset and Assign walk the records a set hands out through Parts() with ForEachPart.
 * Every notification goes through FlatChanged or Changed, which stay silent while an update is
 * open.
 */
#include "core/settings/OrvKitColorSets.h"

#include <type_traits>

namespace numora {

namespace {

// clNone keeps the colour chosen before; clDefault is the declared default of the role.
TColor Resolve(TColor value, TColor libraryDefault, TColor keep) {
  // clNone is tested first, so it always means keep; any other value but clDefault, ordinary
  // colours included, comes back unchanged.
  if (value == clNone) return keep;
  if (value == clDefault) return libraryDefault;
  return value;
}

// Value-initialised records hold each property's declared default from the property lists, so
// changing a default in a list changes what clDefault resolves to.
const TOrvBaseColorProps kBaseDefaults{};
const TOrvStartEditColorProps kStartEditDefaults{};
const TOrvBaseEditColorProps kBaseEditDefaults{};
const TOrvItemColorProps kItemDefaults{};
const TOrvGroupColorProps kGroupDefaults{};

// The look a control takes, by precedence: disabled, read-only, focused (when focus is shown),
// hot (when hot tracking is on), normal.
enum class Look { Disabled, ReadOnly, Focused, Hot, Normal };

// The order of the tests fixes the precedence: a control that is disabled, read-only and focused
// at once takes the disabled look. Focus and hover count only when ShowFocus and HotTracking are
// on, so with both off an enabled writable control is always Normal.
Look LookOf(const TOrvBaseColorProps& base, const TOrvControlState& s) {
  if (!s.Enabled) return Look::Disabled;
  if (s.ReadOnly) return Look::ReadOnly;
  if (s.Focused && base.ShowFocus) return Look::Focused;
  if (s.Hot && base.HotTracking) return Look::Hot;
  return Look::Normal;
}

}  // namespace

TColor OrvFrameColor(const TOrvBaseColorProps& base, const TOrvControlState& state) {
  // The normal frame is BorderColor, or the focus colour when BorderColor is clNone, or
  // clWindowFrame when both are clNone. Example: BorderColor clNone and BorderFocusColor
  // clHighlight give a normal frame of clHighlight.
  TColor frame = base.BorderColor;
  if (frame == clNone)
    frame = base.BorderFocusColor == clNone ? clWindowFrame : base.BorderFocusColor;
  // After the step above frame is never clNone, so this only turns a clDefault from either source
  // into the declared default.
  frame = Resolve(frame, kBaseDefaults.BorderColor, clWindowFrame);
  const auto& d = kBaseDefaults;
  // The disabled, focused and hot border colours each fall back to the normal frame when they are
  // clNone.
  switch (LookOf(base, state)) {
    case Look::Disabled:
      return Resolve(base.BorderDisabledColor, d.BorderDisabledColor, frame);
    case Look::Focused:
      return Resolve(base.BorderFocusColor, d.BorderFocusColor, frame);
    case Look::Hot:
      return Resolve(base.BorderHotColor, d.BorderHotColor, frame);
    case Look::ReadOnly:
    case Look::Normal:
      break;
  }
  return frame;
}

TColor OrvFocusFrameColor(const TOrvBaseColorProps& base) {
  // A default state is enabled and writable, so with Focused set and ShowFocus forced on in a
  // copy, LookOf yields Focused whatever the caller's record says.
  TOrvControlState focused;
  focused.Focused = true;
  TOrvBaseColorProps showing = base;
  showing.ShowFocus = true;
  return OrvFrameColor(showing, focused);
}

TColor OrvEditColor(const TOrvBaseColorProps& base, const TOrvStartEditColorProps& edit,
                    const TOrvControlState& state, TColor color) {
  const bool sp = state.Special;
  const auto& d = kStartEditDefaults;
  // The normal background is the read-write colour, or its Special twin for edits with a button.
  // It falls back to the control's own colour when clNone, and every other look falls back to it.
  const TColor normal = sp ? Resolve(edit.RWSpecialColor, d.RWSpecialColor, color)
                           : Resolve(edit.RWColor, d.RWColor, color);
  switch (LookOf(base, state)) {
    // Disabled has no Special twin: edits with and without a button share DisabledColor.
    case Look::Disabled:
      return Resolve(edit.DisabledColor, d.DisabledColor, normal);
    case Look::ReadOnly:
      return sp ? Resolve(edit.ROSpecialColor, d.ROSpecialColor, normal)
                : Resolve(edit.ROColor, d.ROColor, normal);
    case Look::Focused:
      return sp ? Resolve(edit.FocusSpecialColor, d.FocusSpecialColor, normal)
                : Resolve(edit.FocusColor, d.FocusColor, normal);
    case Look::Hot:
      return sp ? Resolve(edit.HotSpecialColor, d.HotSpecialColor, normal)
                : Resolve(edit.HotColor, d.HotColor, normal);
    case Look::Normal:
      break;
  }
  return normal;
}

TOrvColorState OrvColorStates(const TOrvBaseColorProps& base, const TOrvStartEditColorProps& edit,
                              const TOrvBaseEditColorProps& text, const TOrvControlState& state,
                              TOrvColorState current) {
  // Starting from current keeps the incoming text colour and style for the disabled look, which
  // sets neither; the background is computed for every look.
  TOrvColorState out = current;
  out.Color = OrvEditColor(base, edit, state, current.Color);
  const bool sp = state.Special;
  const auto& d = kBaseEditDefaults;
  // The read-write text colour falls back to current.FontColor. It is the fallback of the
  // read-only, focused and hot colours and the text colour of the normal look.
  const TColor normal =
      sp ? Resolve(text.RWSpecialFontColor, d.RWSpecialFontColor, current.FontColor)
         : Resolve(text.RWFontColor, d.RWFontColor, current.FontColor);
  switch (LookOf(base, state)) {
    case Look::Disabled:
      break;  // the font keeps what it had
    case Look::ReadOnly:
      out.FontColor = sp ? Resolve(text.ROSpecialFontColor, d.ROSpecialFontColor, normal)
                         : Resolve(text.ROFontColor, d.ROFontColor, normal);
      // Styles have no clNone or clDefault, so a look's style replaces the normal style outright.
      out.FontStyle = sp ? text.ROSpecialFontStyle : text.ROFontStyle;
      break;
    case Look::Focused:
      out.FontColor = sp ? Resolve(text.FocusSpecialFontColor, d.FocusSpecialFontColor, normal)
                         : Resolve(text.FocusFontColor, d.FocusFontColor, normal);
      out.FontStyle = sp ? text.FocusSpecialFontStyle : text.FocusFontStyle;
      break;
    case Look::Hot:
      out.FontColor = sp ? Resolve(text.HotSpecialFontColor, d.HotSpecialFontColor, normal)
                         : Resolve(text.HotFontColor, d.HotFontColor, normal);
      out.FontStyle = sp ? text.HotSpecialFontStyle : text.HotFontStyle;
      break;
    case Look::Normal:
      out.FontColor = normal;
      out.FontStyle = sp ? text.RWSpecialFontStyle : text.RWFontStyle;
      break;
  }
  return out;
}

TOrvColorState OrvNumericColorStates(const TOrvBaseColorProps& base,
                                     const TOrvStartEditColorProps& edit,
                                     const TOrvBaseEditColorProps& text,
                                     const TOrvEditColorProps& num, const TOrvControlState& state,
                                     TOrvColorState current, int sign) {
  // The sign colours are laid over the finished state; with NumDiff off or a zero sign the result
  // equals OrvColorStates.
  TOrvColorState out = OrvColorStates(base, edit, text, state, current);
  if (!num.NumDiff || sign == 0) return out;
  const TOrvEditColorProps defaults{};
  // The override applies in every look, disabled included, and replaces the style as well. A
  // clNone sign colour keeps the colour the state rules chose. Example: sign -1 with
  // NumNegFontColor clRed gives red text even when focused.
  if (sign < 0) {
    out.FontColor = Resolve(num.NumNegFontColor, defaults.NumNegFontColor, out.FontColor);
    out.FontStyle = num.NumNegFontStyle;
  } else {
    out.FontColor = Resolve(num.NumPosFontColor, defaults.NumPosFontColor, out.FontColor);
    out.FontStyle = num.NumPosFontStyle;
  }
  return out;
}

TOrvItemColors OrvItemColor(const TOrvBaseColorProps& base, const TOrvItemColorProps& item,
                            const TOrvControlState& state) {
  const auto& d = kItemDefaults;
  TOrvItemColors out;
  // No current colour is passed in, so a clNone ItemRWColor falls back to clWindowText.
  out.Color = Resolve(item.ItemRWColor, d.ItemRWColor, clWindowText);
  out.FontStyle = item.ItemRWFontStyle;
  switch (LookOf(base, state)) {
    // Disabled changes only the colour; the caption keeps the read-write style.
    case Look::Disabled:
      out.Color = Resolve(item.ItemDisabledColor, d.ItemDisabledColor, out.Color);
      break;
    case Look::ReadOnly:
      out.Color = Resolve(item.ItemROColor, d.ItemROColor, out.Color);
      out.FontStyle = item.ItemROFontStyle;
      break;
    case Look::Focused:
      out.Color = Resolve(item.ItemFocusColor, d.ItemFocusColor, out.Color);
      out.FontStyle = item.ItemFocusFontStyle;
      break;
    case Look::Hot:
      out.Color = Resolve(item.ItemHotColor, d.ItemHotColor, out.Color);
      out.FontStyle = item.ItemHotFontStyle;
      break;
    case Look::Normal:
      break;
  }
  return out;
}

TColor OrvMarkColor(const TOrvBaseColorProps& base, const TOrvItemColorProps& item,
                    const TOrvControlState& state) {
  const auto& d = kItemDefaults;
  // Each look's mark colour falls back to this normal one, which itself falls back to
  // clWindowText.
  const TColor normal = Resolve(item.MarkRWColor, d.MarkRWColor, clWindowText);
  switch (LookOf(base, state)) {
    case Look::Disabled:
      return Resolve(item.MarkDisabledColor, d.MarkDisabledColor, normal);
    case Look::ReadOnly:
      return Resolve(item.MarkROColor, d.MarkROColor, normal);
    case Look::Focused:
      return Resolve(item.MarkFocusColor, d.MarkFocusColor, normal);
    case Look::Hot:
      return Resolve(item.MarkHotColor, d.MarkHotColor, normal);
    case Look::Normal:
      break;
  }
  return normal;
}

TColor OrvBoxFrameColor(const TOrvBaseColorProps& base, const TOrvItemColorProps& item,
                        const TOrvControlState& state) {
  const auto& d = kItemDefaults;
  const TColor normal = Resolve(item.BoxFrameColor, d.BoxFrameColor, clWindowFrame);
  switch (LookOf(base, state)) {
    case Look::Disabled:
      return Resolve(item.BoxFrameDisabledColor, d.BoxFrameDisabledColor, normal);
    case Look::Focused:
      return Resolve(item.BoxFrameFocusColor, d.BoxFrameFocusColor, normal);
    case Look::Hot:
      return Resolve(item.BoxFrameHotColor, d.BoxFrameHotColor, normal);
    case Look::ReadOnly:  // no read-only frame colour: the normal one applies
    case Look::Normal:
      break;
  }
  return normal;
}

TOrvHeadingColors OrvHeadingColors(const TOrvBaseColorProps& base, const TOrvGroupColorProps& group,
                                   const TOrvControlState& state) {
  const auto& d = kGroupDefaults;
  TOrvHeadingColors out;
  out.Color = Resolve(group.HeadingColor, d.HeadingColor, clWindowText);
  // Text and background are replaced separately in each look, so a clNone focus background beside
  // a set focus colour changes only the text.
  out.BkColor = Resolve(group.HeadingBkColor, d.HeadingBkColor, clBtnFace);
  out.FontStyle = group.HeadingFontStyle;
  switch (LookOf(base, state)) {
    // Disabled keeps the normal heading style, as item captions do.
    case Look::Disabled:
      out.Color = Resolve(group.HeadingDisabledColor, d.HeadingDisabledColor, out.Color);
      out.BkColor = Resolve(group.HeadingDisabledBkColor, d.HeadingDisabledBkColor, out.BkColor);
      break;
    case Look::Focused:
      out.Color = Resolve(group.HeadingFocusColor, d.HeadingFocusColor, out.Color);
      out.BkColor = Resolve(group.HeadingFocusBkColor, d.HeadingFocusBkColor, out.BkColor);
      out.FontStyle = group.HeadingFocusFontStyle;
      break;
    case Look::Hot:
      out.Color = Resolve(group.HeadingHotColor, d.HeadingHotColor, out.Color);
      out.BkColor = Resolve(group.HeadingHotBkColor, d.HeadingHotBkColor, out.BkColor);
      out.FontStyle = group.HeadingHotFontStyle;
      break;
    case Look::ReadOnly:  // no read-only heading colours: the normal ones apply
    case Look::Normal:
      break;
  }
  return out;
}

void TOrvColorSet::SetFlat(bool value) {
  // An unchanged value fires nothing and leaves Set_Defaults as it is.
  if (fBase.Flat == value) return;
  fBase.Flat = value;
  fSet_Defaults = false;
  // Flat goes through FlatChanged, so OnFlatChange fires after OnChange.
  FlatChanged();
}

void TOrvColorSet::SetSet_Defaults(bool value) {
  // True resets and fires. False only drops the flag and leaves every value, so Set_Defaults can
  // read false while all values still equal their defaults.
  if (value) {
    SetColor_Defaults();
  } else {
    fSet_Defaults = false;
  }
}

namespace {

// Every part of a colour set, once; the reset and Assign walk this one list, a part of one set
// beside the same part of another.
template <class Parts, class F>
void ForEachPart(Parts& a, Parts& b, F f) {
  // A pointer is null where the set's kind lacks the part, so f must accept null on either side.
  f(a.Base, b.Base);
  f(a.StartEdit, b.StartEdit);
  f(a.BaseEdit, b.BaseEdit);
  f(a.Edit, b.Edit);
  f(a.Combo, b.Combo);
  f(a.Item, b.Item);
  f(a.Group, b.Group);
  f(a.Line, b.Line);
}

template <class T>
bool CopyPart(T* to, const T* from) {
  // Equal records are skipped so that Assign can tell whether anything changed.
  if (!to || !from || *to == *from) return false;
  *to = *from;
  return true;
}

}  // namespace

void TOrvColorSet::SetColor_Defaults() {
  TParts parts = Parts();
  // Both sides get the same parts and only the first is used. Each record present becomes a
  // value-initialised one holding the declared defaults; Base is included, so Flat returns to
  // false.
  ForEachPart(parts, parts, [](auto* part, auto*) {
    if (part) *part = std::remove_pointer_t<decltype(part)>{};
  });
  // The flag and the flat change come even when every value already held its default, so a reset
  // always notifies unless an update is open.
  fSet_Defaults = true;
  FlatChanged();
}

void TOrvColorSet::Assign(const TOrvColorSet& source) {
  if (&source == this) return;
  // Parts() only hands out pointers; the source is read, never written.
  TParts from = const_cast<TOrvColorSet&>(source).Parts();
  TParts to = Parts();
  bool changed = false;
  ForEachPart(to, from, [&](auto* target, auto* origin) { changed |= CopyPart(target, origin); });
  // The flag is taken from the source whether or not any record was copied.
  fSet_Defaults = source.fSet_Defaults;
  // One flat change covers all copied records; an assign that copies nothing fires nothing.
  if (changed) FlatChanged();
}

void TOrvColorSet::EndUpdate() {
  // An EndUpdate without a matching BeginUpdate is ignored, so the counter never goes below zero.
  if (fUpdating == 0) return;
  // Only the outermost EndUpdate fires, even when nothing changed. Example: Begin, Begin, End
  // fires nothing; the second End fires one flat change.
  if (--fUpdating == 0) FlatChanged();
}

void TOrvColorSet::Changed() {
  // Changes made while updating are not queued; the flat change from EndUpdate stands for them.
  if (Updating()) return;
  if (fOnChange) fOnChange(*this);
}

void TOrvColorSet::FlatChanged() {
  if (Updating()) return;
  Changed();
  if (fOnFlatChange) fOnFlatChange(*this);
}

}  // namespace numora
