#pragma once

class QWidget;

namespace numora {

class TOrvUICtrl;

// Links every entry control below `root` to the program's colour schemes: fields (edits, spin,
// date and calculator edits) to `uiCtrl`, check boxes, group boxes and radio groups to
// `grpUICtrl`. A scheme change then reaches them at once.
void LinkToColorSchemes(QWidget* root, TOrvUICtrl* uiCtrl, TOrvUICtrl* grpUICtrl);

}  // namespace numora
