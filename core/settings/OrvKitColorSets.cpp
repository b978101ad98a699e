#include "core/settings/OrvKitColorSets.h"

namespace numora {

namespace {

// clNone keeps the colour chosen before; clDefault is the declared default of the role.
TColor Resolve(TColor value, TColor libraryDefault, TColor keep) {
  if (value == clNone) return keep;
  if (value == clDefault) return libraryDefault;
  return value;
}

const TOrvBaseColorProps kBaseDefaults{};
const TOrvStartEditColorProps kStartEditDefaults{};
const TOrvBaseEditColorProps kBaseEditDefaults{};
const TOrvItemColorProps kItemDefaults{};
const TOrvGroupColorProps kGroupDefaults{};

bool IsFocusState(const TOrvBaseColorProps& base, const TOrvControlState& s) {
  return s.Focused && base.ShowFocus;
}
bool IsHotState(const TOrvBaseColorProps& base, const TOrvControlState& s) {
  return s.Hot && base.HotTracking;
}

}  // namespace

TColor OrvFrameColor(const TOrvBaseColorProps& base, const TOrvControlState& state) {
  TColor frame = base.BorderColor;
  if (frame == clNone)
    frame = base.BorderFocusColor == clNone ? clWindowFrame : base.BorderFocusColor;
  frame = Resolve(frame, kBaseDefaults.BorderColor, clWindowFrame);
  if (!state.Enabled)
    return Resolve(base.BorderDisabledColor, kBaseDefaults.BorderDisabledColor, frame);
  if (state.ReadOnly) return frame;
  if (IsFocusState(base, state))
    return Resolve(base.BorderFocusColor, kBaseDefaults.BorderFocusColor, frame);
  if (IsHotState(base, state))
    return Resolve(base.BorderHotColor, kBaseDefaults.BorderHotColor, frame);
  return frame;
}

TColor OrvFocusFrameColor(const TOrvBaseColorProps& base) {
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
  const TColor normal = sp ? Resolve(edit.RWSpecialColor, d.RWSpecialColor, color)
                           : Resolve(edit.RWColor, d.RWColor, color);
  if (!state.Enabled) return Resolve(edit.DisabledColor, d.DisabledColor, normal);
  if (state.ReadOnly)
    return sp ? Resolve(edit.ROSpecialColor, d.ROSpecialColor, normal)
              : Resolve(edit.ROColor, d.ROColor, normal);
  if (IsFocusState(base, state))
    return sp ? Resolve(edit.FocusSpecialColor, d.FocusSpecialColor, normal)
              : Resolve(edit.FocusColor, d.FocusColor, normal);
  if (IsHotState(base, state))
    return sp ? Resolve(edit.HotSpecialColor, d.HotSpecialColor, normal)
              : Resolve(edit.HotColor, d.HotColor, normal);
  return normal;
}

TOrvColorState OrvColorStates(const TOrvBaseColorProps& base, const TOrvStartEditColorProps& edit,
                              const TOrvBaseEditColorProps& text, const TOrvControlState& state,
                              TOrvColorState current) {
  TOrvColorState out = current;
  out.Color = OrvEditColor(base, edit, state, current.Color);
  if (!state.Enabled) return out;
  const bool sp = state.Special;
  const auto& d = kBaseEditDefaults;
  const TColor normal =
      sp ? Resolve(text.RWSpecialFontColor, d.RWSpecialFontColor, current.FontColor)
         : Resolve(text.RWFontColor, d.RWFontColor, current.FontColor);
  if (state.ReadOnly) {
    out.FontColor = sp ? Resolve(text.ROSpecialFontColor, d.ROSpecialFontColor, normal)
                       : Resolve(text.ROFontColor, d.ROFontColor, normal);
    out.FontStyle = sp ? text.ROSpecialFontStyle : text.ROFontStyle;
  } else if (IsFocusState(base, state)) {
    out.FontColor = sp ? Resolve(text.FocusSpecialFontColor, d.FocusSpecialFontColor, normal)
                       : Resolve(text.FocusFontColor, d.FocusFontColor, normal);
    out.FontStyle = sp ? text.FocusSpecialFontStyle : text.FocusFontStyle;
  } else if (IsHotState(base, state)) {
    out.FontColor = sp ? Resolve(text.HotSpecialFontColor, d.HotSpecialFontColor, normal)
                       : Resolve(text.HotFontColor, d.HotFontColor, normal);
    out.FontStyle = sp ? text.HotSpecialFontStyle : text.HotFontStyle;
  } else {
    out.FontColor = normal;
    out.FontStyle = sp ? text.RWSpecialFontStyle : text.RWFontStyle;
  }
  return out;
}

TOrvColorState OrvNumericColorStates(const TOrvBaseColorProps& base,
                                     const TOrvStartEditColorProps& edit,
                                     const TOrvBaseEditColorProps& text,
                                     const TOrvEditColorProps& num, const TOrvControlState& state,
                                     TOrvColorState current, int sign) {
  TOrvColorState out = OrvColorStates(base, edit, text, state, current);
  if (!num.NumDiff || sign == 0) return out;
  const TOrvEditColorProps defaults{};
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
  out.Color = Resolve(item.ItemRWColor, d.ItemRWColor, clWindowText);
  out.FontStyle = item.ItemRWFontStyle;
  if (!state.Enabled) {
    out.Color = Resolve(item.ItemDisabledColor, d.ItemDisabledColor, out.Color);
  } else if (state.ReadOnly) {
    out.Color = Resolve(item.ItemROColor, d.ItemROColor, out.Color);
    out.FontStyle = item.ItemROFontStyle;
  } else if (IsFocusState(base, state)) {
    out.Color = Resolve(item.ItemFocusColor, d.ItemFocusColor, out.Color);
    out.FontStyle = item.ItemFocusFontStyle;
  } else if (IsHotState(base, state)) {
    out.Color = Resolve(item.ItemHotColor, d.ItemHotColor, out.Color);
    out.FontStyle = item.ItemHotFontStyle;
  }
  return out;
}

TColor OrvMarkColor(const TOrvBaseColorProps& base, const TOrvItemColorProps& item,
                    const TOrvControlState& state) {
  const auto& d = kItemDefaults;
  const TColor normal = Resolve(item.MarkRWColor, d.MarkRWColor, clWindowText);
  if (!state.Enabled) return Resolve(item.MarkDisabledColor, d.MarkDisabledColor, normal);
  if (state.ReadOnly) return Resolve(item.MarkROColor, d.MarkROColor, normal);
  if (IsFocusState(base, state)) return Resolve(item.MarkFocusColor, d.MarkFocusColor, normal);
  if (IsHotState(base, state)) return Resolve(item.MarkHotColor, d.MarkHotColor, normal);
  return normal;
}

TColor OrvBoxFrameColor(const TOrvBaseColorProps& base, const TOrvItemColorProps& item,
                        const TOrvControlState& state) {
  const auto& d = kItemDefaults;
  const TColor normal = Resolve(item.BoxFrameColor, d.BoxFrameColor, clWindowFrame);
  if (!state.Enabled) return Resolve(item.BoxFrameDisabledColor, d.BoxFrameDisabledColor, normal);
  if (state.ReadOnly) return normal;  // no read-only frame colour: the base applies
  if (IsFocusState(base, state))
    return Resolve(item.BoxFrameFocusColor, d.BoxFrameFocusColor, normal);
  if (IsHotState(base, state)) return Resolve(item.BoxFrameHotColor, d.BoxFrameHotColor, normal);
  return normal;
}

TOrvHeadingColors OrvHeadingColors(const TOrvBaseColorProps& base, const TOrvGroupColorProps& group,
                                   const TOrvControlState& state) {
  const auto& d = kGroupDefaults;
  TOrvHeadingColors out;
  out.Color = Resolve(group.HeadingColor, d.HeadingColor, clWindowText);
  out.BkColor = Resolve(group.HeadingBkColor, d.HeadingBkColor, clBtnFace);
  out.FontStyle = group.HeadingFontStyle;
  if (!state.Enabled) {
    out.Color = Resolve(group.HeadingDisabledColor, d.HeadingDisabledColor, out.Color);
    out.BkColor = Resolve(group.HeadingDisabledBkColor, d.HeadingDisabledBkColor, out.BkColor);
  } else if (state.ReadOnly) {
    // no read-only heading colours: the normal ones apply
  } else if (IsFocusState(base, state)) {
    out.Color = Resolve(group.HeadingFocusColor, d.HeadingFocusColor, out.Color);
    out.BkColor = Resolve(group.HeadingFocusBkColor, d.HeadingFocusBkColor, out.BkColor);
    out.FontStyle = group.HeadingFocusFontStyle;
  } else if (IsHotState(base, state)) {
    out.Color = Resolve(group.HeadingHotColor, d.HeadingHotColor, out.Color);
    out.BkColor = Resolve(group.HeadingHotBkColor, d.HeadingHotBkColor, out.BkColor);
    out.FontStyle = group.HeadingHotFontStyle;
  }
  return out;
}

void TOrvColorSet::SetFlat(bool value) {
  if (fBase.Flat == value) return;
  fBase.Flat = value;
  fSet_Defaults = false;
  FlatChanged();
}

void TOrvColorSet::SetSet_Defaults(bool value) {
  if (value) {
    SetColor_Defaults();
  } else {
    fSet_Defaults = false;
  }
}

void TOrvColorSet::SetColor_Defaults() {
  TParts parts = Parts();
  if (parts.Base) *parts.Base = TOrvBaseColorProps{};
  if (parts.StartEdit) *parts.StartEdit = TOrvStartEditColorProps{};
  if (parts.BaseEdit) *parts.BaseEdit = TOrvBaseEditColorProps{};
  if (parts.Edit) *parts.Edit = TOrvEditColorProps{};
  if (parts.Combo) *parts.Combo = TOrvComboColorProps{};
  if (parts.Item) *parts.Item = TOrvItemColorProps{};
  if (parts.Group) *parts.Group = TOrvGroupColorProps{};
  if (parts.Line) *parts.Line = TOrvLineColorProps{};
  fSet_Defaults = true;
  FlatChanged();
}

namespace {
template <class T>
bool CopyPart(T* to, const T* from) {
  if (!to || !from || *to == *from) return false;
  *to = *from;
  return true;
}
}  // namespace

void TOrvColorSet::Assign(const TOrvColorSet& source) {
  if (&source == this) return;
  // Parts() only hands out pointers; the source is read, never written.
  TParts from = const_cast<TOrvColorSet&>(source).Parts();
  TParts to = Parts();
  bool changed = false;
  changed |= CopyPart(to.Base, static_cast<const TOrvBaseColorProps*>(from.Base));
  changed |= CopyPart(to.StartEdit, static_cast<const TOrvStartEditColorProps*>(from.StartEdit));
  changed |= CopyPart(to.BaseEdit, static_cast<const TOrvBaseEditColorProps*>(from.BaseEdit));
  changed |= CopyPart(to.Edit, static_cast<const TOrvEditColorProps*>(from.Edit));
  changed |= CopyPart(to.Combo, static_cast<const TOrvComboColorProps*>(from.Combo));
  changed |= CopyPart(to.Item, static_cast<const TOrvItemColorProps*>(from.Item));
  changed |= CopyPart(to.Group, static_cast<const TOrvGroupColorProps*>(from.Group));
  changed |= CopyPart(to.Line, static_cast<const TOrvLineColorProps*>(from.Line));
  fSet_Defaults = source.fSet_Defaults;
  if (changed) FlatChanged();
}

void TOrvColorSet::EndUpdate() {
  if (fUpdating == 0) return;
  if (--fUpdating == 0) FlatChanged();
}

void TOrvColorSet::Changed() {
  if (Updating()) return;
  if (fOnChange) fOnChange(*this);
}

void TOrvColorSet::FlatChanged() {
  if (Updating()) return;
  Changed();
  if (fOnFlatChange) fOnFlatChange(*this);
}

}  // namespace numora
