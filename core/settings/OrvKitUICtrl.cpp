/*
 * Runs the colour-scheme controller's listener list and sets up the program's two controllers.
 * Changes to the owned colour set reach ColorSetChanged or FlatChanged through the callbacks the
 * constructor installs, and ForEachListener passes them to every listed control. A removal during
 * a notification only nulls its slot, and the outermost notification compacts the list when it
 * ends. The free functions configure the plain and grouped controllers, and make later changes to
 * the plain one be copied into the grouped one.
 */
#include "core/settings/OrvKitUICtrl.h"

#include <algorithm>

namespace numora {

TOrvUICtrl::TOrvUICtrl() {
  // Edits of fColorSet, including a whole Assign, arrive here; flat changes go to their own
  // listener method so a control can redraw only its frame.
  fColorSet.SetOnChange([this](TOrvColorSet&) { ColorSetChanged(); });
  fColorSet.SetOnFlatChange([this](TOrvColorSet&) { FlatChanged(); });
}

TOrvUICtrl::~TOrvUICtrl() {
  // Listeners may unlink themselves while told; take the list first.
  std::vector<IOrvUICtrlListener*> listeners;
  // After the swap fNotifyList is empty, so a listener that calls RemoveFromNotifyList from
  // UICtrlDestroyed finds nothing there, and the loop's copy is not changed under it.
  listeners.swap(fNotifyList);
  for (IOrvUICtrlListener* l : listeners)
    if (l) l->UICtrlDestroyed(*this);
}

void TOrvUICtrl::AddToNotifyList(IOrvUICtrlListener* listener) {
  // Null and duplicates are ignored, so each listener is told once per change, in the order it
  // first joined.
  if (!listener || IsListed(listener)) return;
  fNotifyList.push_back(listener);
}

void TOrvUICtrl::RemoveFromNotifyList(IOrvUICtrlListener* listener) {
  auto it = std::find(fNotifyList.begin(), fNotifyList.end(), listener);
  if (it == fNotifyList.end() || !listener) return;
  // Erasing during ForEachListener would shift later entries under its index and one listener
  // would be skipped; nulling keeps every index in place.
  if (fNotifying > 0) {
    *it = nullptr;  // the running loop skips it; compacted when the loop ends
  } else {
    fNotifyList.erase(it);
  }
}

bool TOrvUICtrl::IsListed(const IOrvUICtrlListener* listener) const {
  return listener &&
         std::find(fNotifyList.begin(), fNotifyList.end(), listener) != fNotifyList.end();
}

std::size_t TOrvUICtrl::NotifyCount() const {
  return static_cast<std::size_t>(
      std::count_if(fNotifyList.begin(), fNotifyList.end(), [](auto* l) { return l != nullptr; }));
}

template <class F>
void TOrvUICtrl::ForEachListener(F&& f) {
  // This is a counter rather than a flag because a listener may cause another notification inside
  // this one; only the outermost Guard, when the count returns to 0, removes the nulled entries.
  ++fNotifying;
  struct Guard {
    TOrvUICtrl& self;
    ~Guard() {
      if (--self.fNotifying == 0)
        std::erase(self.fNotifyList, static_cast<IOrvUICtrlListener*>(nullptr));
    }
  } guard{*this};
  // Index loop: listeners that join during the loop are told too, removed ones are skipped.
  for (std::size_t i = 0; i < fNotifyList.size(); ++i) {
    if (IOrvUICtrlListener* l = fNotifyList[i]) f(*l);
  }
}

void TOrvUICtrl::ColorSetChanged() {
  // The owner's handler runs first, and only outside loading; listeners are told even while
  // loading.
  if (!fLoading && fOnColorSetChange) fOnColorSetChange(*this);
  ForEachListener([this](IOrvUICtrlListener& l) { l.UICtrlChanged(*this); });
}

void TOrvUICtrl::FlatChanged() {
  ForEachListener([this](IOrvUICtrlListener& l) { l.UICtrlFlatChanged(*this); });
}

void ConfigureUICtrl(TOrvUICtrl& uiCtrl) {
  TOrvCompleteColorSet& s = uiCtrl.ColorSet();
  s.BeginUpdate();
  s.SetFlat(true);
  s.SetHotTracking(true);
  s.SetShowFocus(true);
  s.SetBorderColor(clHighlight);
  s.SetBorderFocusColor(clWindowText);
  s.SetBorderHotColor(clHotLight);
  s.SetHotColor(clAqua);
  s.SetXPThemesCombos(true);
  s.SetBoxFrameColor(clHighlight);
  s.SetBoxFrameFocusColor(clWindowText);
  s.SetBoxFrameHotColor(clHotLight);
  s.SetItemFocusColor(clHotLight);
  s.SetItemHotColor(clHotLight);
  s.SetMarkRWColor(RGBColor(33, 161, 33));
  s.SetHeadingFocusColor(clHotLight);
  s.SetHeadingHotColor(clHotLight);
  s.SetHeadingFontStyle(fsBold);
  s.SetHeadingFocusFontStyle(fsBold);
  s.SetHeadingHotFontStyle(fsBold);
  s.EndUpdate();
  uiCtrl.SetNullStr(u"<unavailable>");
  uiCtrl.SetAllowKbdNull(true);
}

void ConfigureGrpUICtrl(TOrvUICtrl& grpUICtrl) {
  TOrvCompleteColorSet& s = grpUICtrl.ColorSet();
  s.BeginUpdate();
  s.SetFlat(true);
  // Unlike the plain controller, grouped controls get no hot tracking and turn NumDiff on. Their
  // border and box-frame focus and hot colours are left as they were, and keyboard null is
  // refused.
  s.SetHotTracking(false);
  s.SetShowFocus(true);
  s.SetBorderColor(clHighlight);
  s.SetHotColor(clAqua);
  s.SetXPThemesCombos(true);
  s.SetNumDiff(true);
  s.SetNumPosFontColor(clWindowText);
  s.SetBoxFrameColor(clHighlight);
  s.SetItemFocusColor(clHotLight);
  s.SetItemHotColor(clHotLight);
  s.SetMarkRWColor(RGBColor(33, 161, 33));
  s.SetMarkFocusColor(clWindowText);
  s.SetMarkHotColor(clWindowText);
  s.SetHeadingFocusColor(clHotLight);
  s.SetHeadingHotColor(clHotLight);
  s.SetHeadingFontStyle(fsBold);
  s.SetHeadingFocusFontStyle(fsBold);
  s.SetHeadingHotFontStyle(fsBold);
  s.SetGroupFrameStyle(egfsRound);
  s.EndUpdate();
  grpUICtrl.SetNullStr(u"<empty>");
  grpUICtrl.SetAllowKbdNull(false);
}

void UICtrlColorSetChange(const TOrvUICtrl& uiCtrl, TOrvUICtrl& grpUICtrl) {
  // One notification for the grouped controls, with the final state only.
  TOrvCompleteColorSet& s = grpUICtrl.ColorSet();
  s.BeginUpdate();
  // Assign brings over every setting of uiCtrl, including its item font styles and frame style,
  // which the next five lines replace.
  s.Assign(uiCtrl.ColorSet());
  s.SetItemRWFontStyle({});
  s.SetItemROFontStyle({});
  s.SetItemFocusFontStyle({});
  s.SetItemHotFontStyle({});
  s.SetGroupFrameStyle(egfsRound);
  s.EndUpdate();
}

void ConfigureProgramUICtrls(TOrvUICtrl& uiCtrl, TOrvUICtrl& grpUICtrl) {
  // Loading is set on both, so the notifications fired by EndUpdate inside the two Configure calls
  // reach no OnColorSetChange handler; no mirror happens here.
  uiCtrl.SetLoading(true);
  grpUICtrl.SetLoading(true);
  ConfigureUICtrl(uiCtrl);
  ConfigureGrpUICtrl(grpUICtrl);
  uiCtrl.SetLoading(false);
  grpUICtrl.SetLoading(false);
  // The handler keeps a raw pointer, so grpUICtrl must outlive every colour-set change of uiCtrl.
  TOrvUICtrl* grp = &grpUICtrl;
  uiCtrl.SetOnColorSetChange([grp](TOrvUICtrl& sender) { UICtrlColorSetChange(sender, *grp); });
}

}  // namespace numora
