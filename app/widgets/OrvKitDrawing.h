#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QString>

#include "core/settings/OrvKitColorSets.h"

class QPainter;

namespace numora {

enum TOrvAlignCaption { eacCaptionLeft, eacCaptionRight };

// Draws text in a label style: raised and sunken put a one-pixel light and dark echo behind it.
void DrawStyledText(QPainter& painter, const QRect& rect, int flags, const QString& text,
                    TOrvLabelStyle style, const QColor& color, const QPalette& palette);

// A caption as read aloud and measured: accelerator marks removed, "&&" kept as "&".
QString WithoutMnemonics(QString text);

// A hint in tool-tip markup as read aloud: plain text on one line.
QString HintAsPlainText(const QString& hint);

// The colour a scheme colour number stands for.
QColor SchemeColor(TColor color);

// The font with the scheme's style (bold, italic, underline, strike-out) applied.
QFont StyledFont(QFont font, TFontStyles style);

// The focus mark around a caption; nothing for Qt::NoPen.
void DrawFocusRect(QPainter& painter, const QRect& rect, const QColor& color, Qt::PenStyle style);

// Splits an item's area into its square box and its caption, the caption on the given side at
// gap from the box, the box at margin from the other edge, both centred vertically.
struct TOrvItemGeometry {
  QRect Box;
  QRect Caption;
};
TOrvItemGeometry LayoutItem(const QRect& area, int boxSize, int margin, int gap, bool captionLeft);

}  // namespace numora
