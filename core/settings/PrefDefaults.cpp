/*
 * Fills in the preference pages' built-in value sets. Each Apply function writes one page's fields
 * for pdFactory or pdConservative, choosing per field with a single factory flag.
 */
#include "core/settings/PrefDefaults.h"

#include "core/settings/OrvKitUICtrl.h"

namespace numora {

namespace {

// Factory uses light tints and turns focus display and hot tracking on; conservative uses system
// colours with both off. The disabled colour is clBtnFace in both.
void ApplySchemeDefaults(TPrefDefaults set, TOrvUICtrl& ctrl) {
  const bool factory = set == pdFactory;
  TOrvCompleteColorSet& s = ctrl.ColorSet();
  // One notification for the controls that follow the scheme.
  s.BeginUpdate();
  s.SetROColor(factory ? RGBColor(240, 255, 255) : clBtnFace);
  s.SetDisabledColor(clBtnFace);
  s.SetFocusColor(factory ? RGBColor(255, 255, 128) : clWindow);
  s.SetHotColor(factory ? clAqua : clWindow);
  s.SetShowFocus(factory);
  s.SetHotTracking(factory);
  s.EndUpdate();
}

}  // namespace

void ApplyUIDefaults(TPrefDefaults set, TGenPrefs& prefs, TOrvUICtrl& uiCtrl, TOrvUICtrl& grpUICtrl,
                     TOrvCalcOptions& calc) {
  const bool factory = set == pdFactory;
  ApplySchemeDefaults(set, uiCtrl);
  ApplySchemeDefaults(set, grpUICtrl);
  prefs.GridColor = factory ? RGBColor(240, 255, 255) : clWindow;
  prefs.GridFontColor = factory ? clBlack : clWindowText;
  prefs.GridFont = factory ? u"Segoe UI" : u"Arial";
  prefs.GridFontSize = factory ? 9 : 8;
  prefs.FormColor = factory ? RGBColor(255, 251, 240) : clBtnFace;
  // The log height and Lakh formatting are the same in both sets; only the thousands separator
  // follows the set.
  prefs.LogLines = 4;
  calc.ShowThousandsSeparators = factory;
  calc.LakhFormatting = false;
}

void ApplyHintDefaults(TPrefDefaults set, TGenPrefs& prefs) {
  const bool factory = set == pdFactory;
  // Only the hint font and its size depend on the set; the state, delays and colours are shared.
  prefs.HintState = 1;
  prefs.HintPause = 500;
  prefs.HintHidePause = 5000;
  prefs.HintShortPause = 50;
  prefs.HintColour = clInfoBk;
  prefs.HintFontColour = clInfoText;
  prefs.HintFont = factory ? u"Verdana" : u"Arial";
  prefs.HintFontSize = factory ? 12 : 6;
}

// The set is ignored, because both give the same update settings.
void ApplyUpdateDefaults(TPrefDefaults, TGenPrefs& prefs) {
  prefs.BrowserDefault = true;
  prefs.UpdateCheck = false;
  prefs.ProxyPort = 8080;
}

void ApplyPrintDefaults(TPrefDefaults set, TGenPrefs& prefs) {
  const bool factory = set == pdFactory;
  prefs.PrinterFont = factory ? u"Segoe UI" : u"Courier New";
  prefs.PrinterFontSize = 10;
  // Half an inch in both sets.
  prefs.MarginTop = 50;
  prefs.MarginBottom = 50;
  prefs.MarginLeft = 50;
}

}  // namespace numora
