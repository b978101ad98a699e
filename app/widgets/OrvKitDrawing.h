#pragma once

#include <QColor>
#include <QPalette>
#include <QRect>
#include <QString>

#include "core/settings/OrvKitColorSets.h"

class QPainter;

namespace numora {

// Draws text in a label style: raised and sunken put a one-pixel light and dark echo behind it.
void DrawStyledText(QPainter& painter, const QRect& rect, int flags, const QString& text,
                    TOrvLabelStyle style, const QColor& color, const QPalette& palette);

}  // namespace numora
