#pragma once

#include <QIcon>
#include <QPixmap>

namespace numora {

// The pictures of the calculator's buttons and of the calculator edit's button, drawn here
// so that they follow the device pixel ratio and need no image files.
enum class TOrvCalcGlyph {
  cgAdd,
  cgSubtract,
  cgMultiply,
  cgDivide,
  cgChangeSign,
  cgPower,
  cgPi,
  cgSquare,
  cgSqRoot,
  cgInvert,
  cgBackSpace,
  cgCopy,
  cgPaste,
  cgCancel,
  cgExit,
  cgCalcFX,
  cgCalc1,
  cgCalc2
};

// A square picture `size` logical pixels wide.
QPixmap CalcGlyphPixmap(TOrvCalcGlyph glyph, int size = 16, qreal dpr = 1.0);
QIcon CalcGlyphIcon(TOrvCalcGlyph glyph, int size = 16);

}  // namespace numora
