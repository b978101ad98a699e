#pragma once

#include "core/settings/GenPref.h"

namespace numora {

class TOrvUICtrl;

// The two built-in value sets of the preference pages.
enum TPrefDefaults { pdFactory, pdConservative };

// Each applies only its own page's settings, in memory and to the live colour schemes and
// calculator options; everything else stays as it is.
// User interface: edit colours and their switches of both schemes, the grid and form colours,
// the grid font, the log height and the digit grouping.
void ApplyUIDefaults(TPrefDefaults set, TGenPrefs& prefs, TOrvUICtrl& uiCtrl, TOrvUICtrl& grpUICtrl,
                     TOrvCalcOptions& calc);
// Tool tips: shown, their delays, colours and font.
void ApplyHintDefaults(TPrefDefaults set, TGenPrefs& prefs);
// Updates: the browser's settings, no weekly check, the proxy port.
void ApplyUpdateDefaults(TPrefDefaults set, TGenPrefs& prefs);
// Printing: the printer font and its size, the margins. Conservative is a fixed-pitch font
// with an inch all round, which any printer's unprintable edge leaves alone.
void ApplyPrintDefaults(TPrefDefaults set, TGenPrefs& prefs);

}  // namespace numora
