/*
 * Loads and saves the settings through one key table, VisitKeys. TLoader walks it reading each key
 * with the value in memory as default, and TSaver walks it writing each value, so key names and
 * order match in both directions. The settings themselves are function-local statics behind Prefs
 * and CalcOptions. The colour-scheme keys go through getter and setter member pointers on UICtrl's
 * colour set instead of fields.
 */
#include "core/settings/GenPref.h"

#include "core/settings/OrvKitStoreCtrl.h"
#include "core/settings/OrvKitUICtrl.h"

namespace numora {

namespace {

using TSchemeColorGet = TColor (TOrvCompleteColorSet::*)() const;
using TSchemeColorSet = void (TOrvCompleteColorSet::*)(TColor);
using TSchemeBoolGet = bool (TOrvColorSet::*)() const;
using TSchemeBoolSet = void (TOrvColorSet::*)(bool);

// The key table, in the order the keys are read and written.
template <class V, class P, class C>
void VisitKeys(V& v, P& p, C& c) {
  // The template takes whatever constness the visitor needs: TLoader's overloads bind p and c by
  // reference to change them, and TSaver's take values, so const prefs can be saved.
  v.Color(u"Hint Colour", p.HintColour);
  v.Integer(u"Hint State", p.HintState);
  v.Integer(u"Hint Pause", p.HintPause);
  v.Integer(u"Hint Hide Pause", p.HintHidePause);
  v.Integer(u"Hint Short Pause", p.HintShortPause);
  v.Color(u"Hint Font Colour", p.HintFontColour);
  v.Text(u"Hint Font", p.HintFont);
  v.Integer(u"Hint Font Size", p.HintFontSize);
  v.Bool(u"WinMaximized", p.WinMaximized);
  v.Integer(u"WinLeft", p.WinLeft);
  v.Integer(u"WinTop", p.WinTop);
  v.Integer(u"WinWidth", p.WinWidth);
  v.Integer(u"WinHeight", p.WinHeight);
  // A scheme key names a getter and a setter of the colour set; the loader calls both, the saver
  // only the getter.
  v.SchemeColor(u"Read Only Color", &TOrvCompleteColorSet::ROColor,
                &TOrvCompleteColorSet::SetROColor);
  v.SchemeColor(u"On Focus Color", &TOrvCompleteColorSet::FocusColor,
                &TOrvCompleteColorSet::SetFocusColor);
  v.SchemeColor(u"Hot Color", &TOrvCompleteColorSet::HotColor, &TOrvCompleteColorSet::SetHotColor);
  v.SchemeBool(u"Show Focus", &TOrvColorSet::ShowFocus, &TOrvColorSet::SetShowFocus);
  v.SchemeBool(u"Hot Tracking", &TOrvColorSet::HotTracking, &TOrvColorSet::SetHotTracking);
  v.Color(u"Grid Color", p.GridColor);
  v.Color(u"Grid Font Color", p.GridFontColor);
  v.Integer(u"Grid Font Size", p.GridFontSize);
  v.Text(u"Grid Font", p.GridFont);
  v.Color(u"Form Color", p.FormColor);
  // Placed right after "Form Color" so the loader hands the value just read to the heading
  // background; the saver ignores it.
  v.FormColorRead(p.FormColor);
  v.Integer(u"Decimal Places", p.DecimalPlaces);
  v.Bool(u"Calc in Radians", p.CalcInRadians);
  v.Text(u"Printer Font", p.PrinterFont);
  v.Integer(u"Printer FontSize", p.PrinterFontSize);
  v.Integer(u"Margin Top", p.MarginTop);
  v.Integer(u"Margin Bottom", p.MarginBottom);
  v.Integer(u"Margin Left", p.MarginLeft);
  v.Bool(u"Trim Trailing Zeroes", p.TrimTrailingZeroes);
  v.Bool(u"Hide Main Menu", p.HideMainMenu);
  v.Bool(u"Hide Log", p.HideLog);
  // On load a missing key takes the fixed value given here, not the value in memory; on save the
  // fixed value is ignored.
  v.FixedBool(u"Prefix Functions", c.PrefixFunctions, true);
  v.FixedBool(u"Precedence", c.Precedence, true);
  v.FixedBool(u"Thousands Separators", c.ShowThousandsSeparators, true);
  v.FixedBool(u"Lakh Formatting", c.LakhFormatting, false);
  v.Bool(u"Update Check", p.UpdateCheck);
  v.Date(u"Last Update", p.LastUpdate);
  v.Bool(u"Browser Default", p.BrowserDefault);
  v.Bool(u"UseProxy", p.UseProxy);
  v.Text(u"Proxy Name", p.ProxyName);
  v.Text(u"Proxy User", p.ProxyUser);
  v.Password(u"Proxy Password", p.ProxyPassword);
  v.Integer(u"Proxy Port", p.ProxyPort);
  v.Integer(u"Log Lines", p.LogLines);
  v.Integer(u"Module", p.Module);
}

class TLoader {
 public:
  TLoader(TOrvStoreCtrl& store, TOrvUICtrl& ui) : fStore(store), fUI(ui) {}
  // The current value is the default, so a missing key leaves the field as it was.
  void Integer(const char16_t* key, std::int32_t& v) { v = fStore.ReadInteger(key, v); }
  void Color(const char16_t* key, TColor& v) { v = fStore.ReadColor(key, v); }
  void Bool(const char16_t* key, bool& v) { v = fStore.ReadBool(key, v); }
  void FixedBool(const char16_t* key, bool& v, bool fixed) { v = fStore.ReadBool(key, fixed); }
  void Text(const char16_t* key, String& v) { v = fStore.ReadString(key, v); }
  // Only EConvertError is caught; any other failure of the read propagates and stops the load.
  void Date(const char16_t* key, DateValue& v) {
    try {
      v = fStore.ReadDate(key, v);
    } catch (const EConvertError&) {
      // A malformed date keeps the value in memory; the keys after it still load.
    }
  }
  // The stored value is never trusted or used: the password lives in memory only.
  void Password(const char16_t*, String&) {}
  void SchemeColor(const char16_t* key, TSchemeColorGet get, TSchemeColorSet set) {
    // Reads with the colour set's present colour as the default and stores the result through the
    // setter.
    TOrvCompleteColorSet& s = fUI.ColorSet();
    (s.*set)(fStore.ReadColor(key, (s.*get)()));
  }
  void SchemeBool(const char16_t* key, TSchemeBoolGet get, TSchemeBoolSet set) {
    TOrvCompleteColorSet& s = fUI.ColorSet();
    (s.*set)(fStore.ReadBool(key, (s.*get)()));
  }
  void FormColorRead(TColor formColor) { fUI.ColorSet().SetHeadingBkColor(formColor); }

 private:
  TOrvStoreCtrl& fStore;
  TOrvUICtrl& fUI;
};

class TSaver {
 public:
  TSaver(TOrvStoreCtrl& store, const TOrvUICtrl& ui) : fStore(store), fUI(ui) {}
  void Integer(const char16_t* key, std::int32_t v) { fStore.WriteInteger(key, v); }
  void Color(const char16_t* key, TColor v) { fStore.WriteColor(key, v); }
  void Bool(const char16_t* key, bool v) { fStore.WriteBool(key, v); }
  void FixedBool(const char16_t* key, bool v, bool) { fStore.WriteBool(key, v); }
  void Text(const char16_t* key, const String& v) { fStore.WriteString(key, v); }
  void Date(const char16_t* key, DateValue v) { fStore.WriteDate(key, v); }
  // The key stays in the file, but the secret never reaches it.
  void Password(const char16_t* key, const String&) { fStore.WriteString(key, String()); }
  void SchemeColor(const char16_t* key, TSchemeColorGet get, TSchemeColorSet) {
    fStore.WriteColor(key, (fUI.ColorSet().*get)());
  }
  void SchemeBool(const char16_t* key, TSchemeBoolGet get, TSchemeBoolSet) {
    fStore.WriteBool(key, (fUI.ColorSet().*get)());
  }
  // Nothing to do on save: the heading background has no key of its own.
  void FormColorRead(TColor) {}

 private:
  TOrvStoreCtrl& fStore;
  const TOrvUICtrl& fUI;
};

}  // namespace

TGenPrefs& Prefs() {
  // Built on the first call and kept for the process; the language makes that first construction
  // happen once even with several threads.
  static TGenPrefs prefs;
  return prefs;
}

TOrvCalcOptions& CalcOptions() {
  static TOrvCalcOptions options;
  return options;
}

void LoadSettings(TOrvStoreCtrl& store, TOrvUICtrl& uiCtrl, TGenPrefs& prefs,
                  TOrvCalcOptions& calc) {
  TLoader loader(store, uiCtrl);
  VisitKeys(loader, prefs, calc);
}

void LoadSettings(TOrvStoreCtrl& store, TOrvUICtrl& uiCtrl) {
  // Uses the process-wide settings from Prefs and CalcOptions.
  LoadSettings(store, uiCtrl, Prefs(), CalcOptions());
}

void SaveSettings(TOrvStoreCtrl& store, const TOrvUICtrl& uiCtrl, const TGenPrefs& prefs,
                  const TOrvCalcOptions& calc) {
  TSaver saver(store, uiCtrl);
  VisitKeys(saver, prefs, calc);
}

void SaveSettings(TOrvStoreCtrl& store, const TOrvUICtrl& uiCtrl) {
  SaveSettings(store, uiCtrl, Prefs(), CalcOptions());
}

}  // namespace numora
