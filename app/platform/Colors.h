#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

#include "core/settings/OrvKitColors.h"

namespace numora {

// The palette group and role that stand for a system colour index.
struct SystemColorRole {
  QPalette::ColorGroup Group = QPalette::Active;
  QPalette::ColorRole Role = QPalette::Window;
};
SystemColorRole SystemColorToRole(int index);

// A colour number as drawn: a system colour through the palette, an RGB value as it is.
// clNone and clDefault have no colour of their own and give an invalid QColor.
QColor ToQColor(TColor color, const QPalette& palette);
// As above with the application's current palette.
QColor ToQColor(TColor color);

// An RGB colour number for a QColor (alpha is dropped); an invalid QColor gives clNone.
TColor FromQColor(const QColor& color);

// The contrast of two colours as a ratio of their relative luminances, from 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);
// The contrast text needs on its background to be read easily.
inline constexpr double kReadableContrast = 4.5;
// `text` as it is when it reads on `background`; otherwise moved towards white (on a dark
// background) or black (on a light one) just far enough, so it keeps its hue where it can.
QColor ReadableOn(const QColor& text, const QColor& background);
// A text colour from the settings as drawn on `background`: a system colour follows the desktop
// and so is made readable on a background the user chose; a colour the user chose stays.
QColor TextColorOn(TColor text, const QColor& background);
// What a widget's text is painted on: the nearest widget, itself or above, that fills its
// background.
QColor BackgroundBehind(const QWidget* w);
// Fills a palette's window with `background`; the desktop's window and button texts are made
// readable on it, so labels stay legible when a light form meets a dark desktop.
void SetFormColors(QPalette& palette, const QColor& background);

}  // namespace numora
