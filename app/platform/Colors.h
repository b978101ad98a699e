#pragma once

#include <QColor>
#include <QPalette>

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

}  // namespace numora
