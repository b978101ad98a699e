#pragma once

#include <cstdint>

#include "core/Types.h"
#include "core/settings/OrvKitColors.h"

namespace numora {

class TOrvStoreCtrl;
class TOrvUICtrl;

// The shared calculator's options; the calculator component takes them from here.
struct TOrvCalcOptions {
  bool PrefixFunctions = true;
  bool Precedence = true;
  bool ShowThousandsSeparators = true;
  bool LakhFormatting = false;
};

// The in-memory settings, one field per key of the configuration file, with the start-up
// values. The five colour-scheme keys live in UICtrl's colour set and the four calculator
// keys in TOrvCalcOptions.
struct TGenPrefs {
  TColor HintColour = clInfoBk;                // "Hint Colour"
  std::int32_t HintState = 1;                  // "Hint State": 0 hides all tool tips
  std::int32_t HintPause = 500;                // "Hint Pause" (ms)
  std::int32_t HintHidePause = 5000;           // "Hint Hide Pause" (ms)
  std::int32_t HintShortPause = 50;            // "Hint Short Pause" (ms)
  TColor HintFontColour = clInfoText;          // "Hint Font Colour"
  String HintFont = u"Verdana";                // "Hint Font"
  std::int32_t HintFontSize = 12;              // "Hint Font Size" (points)
  bool WinMaximized = false;                   // "WinMaximized"
  std::int32_t WinLeft = 20;                   // "WinLeft"
  std::int32_t WinTop = 20;                    // "WinTop"
  std::int32_t WinWidth = 0;                   // "WinWidth": 0 lets the minimum size apply
  std::int32_t WinHeight = 0;                  // "WinHeight"
  TColor GridColor = RGBColor(240, 255, 255);  // "Grid Color"
  TColor GridFontColor = clBlack;              // "Grid Font Color"
  std::int32_t GridFontSize = 9;               // "Grid Font Size"
  String GridFont = u"Segoe UI";               // "Grid Font"
  TColor FormColor = RGBColor(255, 251, 240);  // "Form Color"; also UICtrl's HeadingBkColor
  std::int32_t DecimalPlaces = 2;              // "Decimal Places"
  bool CalcInRadians = true;                   // "Calc in Radians"
  String PrinterFont = u"Segoe UI";            // "Printer Font"
  std::int32_t PrinterFontSize = 10;           // "Printer FontSize"
  std::int32_t MarginTop = 50;                 // "Margin Top"
  std::int32_t MarginBottom = 50;              // "Margin Bottom"
  std::int32_t MarginLeft = 50;                // "Margin Left"
  bool TrimTrailingZeroes = false;             // "Trim Trailing Zeroes"
  bool HideMainMenu = false;                   // "Hide Main Menu" (kept, unused)
  bool HideLog = false;                        // "Hide Log"
  bool UpdateCheck = false;                    // "Update Check"
  DateValue LastUpdate = 0;                    // "Last Update": only the date is stored
  bool BrowserDefault = true;                  // "Browser Default"
  bool UseProxy = false;                       // "UseProxy"
  String ProxyName;                            // "Proxy Name"
  String ProxyUser;                            // "Proxy User"
  // Memory only: "Proxy Password" is written empty and never read back.
  String ProxyPassword;
  std::int32_t ProxyPort = 8080;  // "Proxy Port"
  std::int32_t LogLines = 4;      // "Log Lines"
  std::int32_t Module = 1;        // "Module": 1 to 7
};

// The process-wide settings every window reads.
TGenPrefs& Prefs();
TOrvCalcOptions& CalcOptions();

// Reads every key in table order; a missing or malformed value keeps the value in memory
// (the calculator keys default to fixed values). "Form Color" becomes uiCtrl's heading
// background as soon as it is read.
void LoadSettings(TOrvStoreCtrl& store, TOrvUICtrl& uiCtrl, TGenPrefs& prefs,
                  TOrvCalcOptions& calc);
void LoadSettings(TOrvStoreCtrl& store, TOrvUICtrl& uiCtrl);
// Writes every key in table order into the store's memory image.
void SaveSettings(TOrvStoreCtrl& store, const TOrvUICtrl& uiCtrl, const TGenPrefs& prefs,
                  const TOrvCalcOptions& calc);
void SaveSettings(TOrvStoreCtrl& store, const TOrvUICtrl& uiCtrl);

}  // namespace numora
