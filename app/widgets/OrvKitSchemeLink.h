#pragma once

#include <functional>

#include "core/settings/OrvKitUICtrl.h"

namespace numora {

// A widget's own colour set and its link to a colour-scheme controller: the controller's set is
// copied in on linking and on every change, and the keyboard options come from the controller
// when the widget uses them.
template <class TSet>
class TOrvSchemeLink : public IOrvUICtrlListener {
 public:
  // changed: the set in force changed (repaint); flat: the controller's flat look changed.
  explicit TOrvSchemeLink(std::function<void()> changed) : fChanged(std::move(changed)) {
    fColorSet.SetOnChange([this](TOrvColorSet&) { fChanged(); });
  }
  ~TOrvSchemeLink() { fColorSet.SetOnChange({}); }
  TOrvSchemeLink(const TOrvSchemeLink&) = delete;
  TOrvSchemeLink& operator=(const TOrvSchemeLink&) = delete;

  TSet& ColorSet() { return fColorSet; }
  const TSet& ColorSet() const { return fColorSet; }

  TOrvUICtrl* UICtrl() const { return fLink.UICtrl(); }
  void SetUICtrl(TOrvUICtrl* ctrl) {
    if (ctrl == fLink.UICtrl()) return;
    fLink.SetUICtrl(ctrl);
    if (ctrl && Uses(eutColorSet)) fColorSet.Assign(ctrl->ColorSet());
    fChanged();
  }
  TOrvUIUsageTypes UIUsage() const { return fUsage; }
  void SetUIUsage(TOrvUIUsageTypes value) {
    fUsage = value;
    if (UICtrl() && Uses(eutColorSet)) fColorSet.Assign(UICtrl()->ColorSet());
  }

  // Keyboard and null options: the controller's when it is used for them, else the defaults.
  bool EnterAsTab() const { return Uses(eutNavigation) ? UICtrl()->EnterAsTab() : true; }
  bool ESCAsUndo() const { return Uses(eutNavigation) ? UICtrl()->ESCAsUndo() : true; }
  bool NoTabStopOnReadOnly() const {
    return Uses(eutNavigation) ? UICtrl()->NoTabStopOnReadOnly() : true;
  }
  bool AllowKbdNull(bool own) const { return Uses(eutBlank_Null) ? UICtrl()->AllowKbdNull() : own; }
  bool ControllerHasSpecialColorHandler() const {
    return UICtrl() && static_cast<bool>(UICtrl()->GetOnSpecialColor());
  }

  void UICtrlChanged(TOrvUICtrl& sender) override {
    if (Uses(eutColorSet)) fColorSet.Assign(sender.ColorSet());
  }
  void UICtrlFlatChanged(TOrvUICtrl&) override { fChanged(); }
  void UICtrlDestroyed(TOrvUICtrl& sender) override { fLink.ControllerDestroyed(sender); }

 private:
  bool Uses(TOrvUIUsageType t) const { return UICtrl() && fUsage.Has(t); }

  std::function<void()> fChanged;
  TSet fColorSet;
  TOrvUIUsageTypes fUsage = TOrvUIUsageTypes::All();
  TOrvUICtrlLink fLink{*this};
};

}  // namespace numora
