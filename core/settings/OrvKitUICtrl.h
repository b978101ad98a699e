#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "core/Types.h"
#include "core/settings/OrvKitColorSets.h"

namespace numora {

class TOrvUICtrl;

// A control that follows a colour-scheme controller.
class IOrvUICtrlListener {
 public:
  // The controller's colour set changed: copy it into the control's own set and repaint.
  virtual void UICtrlChanged(TOrvUICtrl& sender) = 0;
  // Flat drawing changed: redraw the frame.
  virtual void UICtrlFlatChanged(TOrvUICtrl& sender) { (void)sender; }
  // The controller is being destroyed: drop every pointer to it (it has already forgotten
  // the listener).
  virtual void UICtrlDestroyed(TOrvUICtrl& sender) { (void)sender; }

 protected:
  ~IOrvUICtrlListener() = default;
};

enum TOrvUIUsageType { eutColorSet, eutBlank_Null, eutNavigation, eutFormat };

class TOrvUIUsageTypes {
 public:
  constexpr TOrvUIUsageTypes() = default;
  static constexpr TOrvUIUsageTypes All() { return FromBits(0x0F); }
  static constexpr TOrvUIUsageTypes FromBits(unsigned bits) {
    TOrvUIUsageTypes t;
    t.fBits = bits & 0x0F;
    return t;
  }
  constexpr bool Has(TOrvUIUsageType t) const { return (fBits & (1u << t)) != 0; }
  constexpr unsigned Bits() const { return fBits; }
  constexpr bool operator==(const TOrvUIUsageTypes&) const = default;

 private:
  unsigned fBits = 0;
};

using TOrvUICtrlEvent = std::function<void(TOrvUICtrl& sender)>;

// The shared colour scheme: owns one complete colour set and tells every listed control
// when it changes.
class TOrvUICtrl {
 public:
  TOrvUICtrl();
  ~TOrvUICtrl();  // tells the remaining listeners (UICtrlDestroyed)
  TOrvUICtrl(const TOrvUICtrl&) = delete;
  TOrvUICtrl& operator=(const TOrvUICtrl&) = delete;

  TOrvCompleteColorSet& ColorSet() { return fColorSet; }
  const TOrvCompleteColorSet& ColorSet() const { return fColorSet; }
  // Copies source into the owned set (one change notification).
  void SetColorSet(const TOrvColorSet& source) { fColorSet.Assign(source); }

  TOrvUIUsageTypes StoreOptions() const { return fStoreOptions; }
  void SetStoreOptions(TOrvUIUsageTypes value) { fStoreOptions = value; }

#define ORV_UICTRL_OPTION(type, name, field) \
  type name() const {                        \
    return field;                            \
  }                                          \
  void Set##name(type value) {               \
    field = value;                           \
  }
  ORV_UICTRL_OPTION(bool, EnterAsTab, fEnterAsTab)
  ORV_UICTRL_OPTION(bool, ESCAsUndo, fESCAsUndo)
  ORV_UICTRL_OPTION(bool, ArrowsAsTab, fArrowsAsTab)
  ORV_UICTRL_OPTION(bool, NoTabStopOnReadOnly, fNoTabStopOnReadOnly)
  ORV_UICTRL_OPTION(const String&, NullStr, fNullStr)
  ORV_UICTRL_OPTION(bool, AllowKbdNull, fAllowKbdNull)
  ORV_UICTRL_OPTION(bool, UseTypesInBlanks, fUseTypesInBlanks)
  ORV_UICTRL_OPTION(bool, BlankWhenNull, fBlankWhenNull)
  ORV_UICTRL_OPTION(bool, BlankWhenZero, fBlankWhenZero)
  ORV_UICTRL_OPTION(bool, BlankIsNull, fBlankIsNull)
  ORV_UICTRL_OPTION(bool, DateBlankWhenNull, fDateBlankWhenNull)
  ORV_UICTRL_OPTION(bool, DateBlankWhenZero, fDateBlankWhenZero)
  ORV_UICTRL_OPTION(bool, DateBlankIsNull, fDateBlankIsNull)
  ORV_UICTRL_OPTION(bool, CurrBlankWhenNull, fCurrBlankWhenNull)
  ORV_UICTRL_OPTION(bool, CurrBlankWhenZero, fCurrBlankWhenZero)
  ORV_UICTRL_OPTION(bool, CurrBlankIsNull, fCurrBlankIsNull)
  ORV_UICTRL_OPTION(bool, NegAsBrackets, fNegAsBrackets)
#undef ORV_UICTRL_OPTION

  // While loading (the owner is being configured) OnColorSetChange does not fire; listed
  // controls are still told.
  bool Loading() const {
    return fLoading;
  }
  void SetLoading(bool value) {
    fLoading = value;
  }

  void SetOnColorSetChange(TOrvUICtrlEvent handler) {
    fOnColorSetChange = std::move(handler);
  }
  const TOrvUICtrlEvent& GetOnColorSetChange() const {
    return fOnColorSetChange;
  }
  void SetOnSpecialColor(TOrvUICtrlEvent handler) {
    fOnSpecialColor = std::move(handler);
  }
  const TOrvUICtrlEvent& GetOnSpecialColor() const {
    return fOnSpecialColor;
  }

  // A listener joins once, in order; removing is safe at any time, also while notifying.
  void AddToNotifyList(IOrvUICtrlListener* listener);
  void RemoveFromNotifyList(IOrvUICtrlListener* listener);
  bool IsListed(const IOrvUICtrlListener* listener) const;
  std::size_t NotifyCount() const;

 private:
  void ColorSetChanged();
  void FlatChanged();
  template <class F>
  void ForEachListener(F&& f);

  TOrvCompleteColorSet fColorSet;
  TOrvUIUsageTypes fStoreOptions = TOrvUIUsageTypes::All();
  bool fEnterAsTab = true;
  bool fESCAsUndo = true;
  bool fArrowsAsTab = true;
  bool fNoTabStopOnReadOnly = true;
  String fNullStr;
  bool fAllowKbdNull = true;
  bool fUseTypesInBlanks = false;
  bool fBlankWhenNull = false;
  bool fBlankWhenZero = false;
  bool fBlankIsNull = false;
  bool fDateBlankWhenNull = false;
  bool fDateBlankWhenZero = false;
  bool fDateBlankIsNull = false;
  bool fCurrBlankWhenNull = false;
  bool fCurrBlankWhenZero = false;
  bool fCurrBlankIsNull = false;
  bool fNegAsBrackets = false;
  bool fLoading = false;
  TOrvUICtrlEvent fOnColorSetChange;
  TOrvUICtrlEvent fOnSpecialColor;
  // Removed entries are nulled while a notification runs and compacted afterwards.
  std::vector<IOrvUICtrlListener*> fNotifyList;
  int fNotifying = 0;
};

// Keeps a control on one controller's list: joins on SetUICtrl, leaves on SetUICtrl(nullptr)
// or destruction, and forgets a controller that is destroyed first.
class TOrvUICtrlLink {
 public:
  explicit TOrvUICtrlLink(IOrvUICtrlListener& owner) : fOwner(owner) {}
  ~TOrvUICtrlLink() { SetUICtrl(nullptr); }
  TOrvUICtrlLink(const TOrvUICtrlLink&) = delete;
  TOrvUICtrlLink& operator=(const TOrvUICtrlLink&) = delete;

  TOrvUICtrl* UICtrl() const { return fCtrl; }
  void SetUICtrl(TOrvUICtrl* ctrl) {
    if (ctrl == fCtrl) return;
    if (fCtrl) fCtrl->RemoveFromNotifyList(&fOwner);
    fCtrl = ctrl;
    if (fCtrl) fCtrl->AddToNotifyList(&fOwner);
  }
  // Call from the owner's UICtrlDestroyed.
  void ControllerDestroyed(TOrvUICtrl& ctrl) {
    if (&ctrl == fCtrl) fCtrl = nullptr;
  }

 private:
  IOrvUICtrlListener& fOwner;
  TOrvUICtrl* fCtrl = nullptr;
};

// The program's two controllers: UICtrl for ordinary controls, GrpUICtrl for grouped ones.
void ConfigureUICtrl(TOrvUICtrl& uiCtrl);
void ConfigureGrpUICtrl(TOrvUICtrl& grpUICtrl);
// Mirrors uiCtrl into grpUICtrl: the whole set, then item font styles empty and frame round.
void UICtrlColorSetChange(const TOrvUICtrl& uiCtrl, TOrvUICtrl& grpUICtrl);
// Configures both (without firing OnColorSetChange) and wires uiCtrl's OnColorSetChange to
// UICtrlColorSetChange; the first mirror happens at the first later change.
void ConfigureProgramUICtrls(TOrvUICtrl& uiCtrl, TOrvUICtrl& grpUICtrl);

}  // namespace numora
