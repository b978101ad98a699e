/*
 * Converts between the settings' colour numbers and QColor, and adjusts text colours so they stay
 * readable on a chosen background. A system colour number resolves through a fixed table to a
 * palette group and role, while an RGB number is split into its channels. ContrastRatio rates two
 * colours by their relative luminance, and ReadableOn uses it to move a text colour towards white
 * or black. TextColorOn, BackgroundBehind and SetFormColors apply that to widgets and palettes.
 */
#include "app/platform/Colors.h"

#include <algorithm>
#include <cmath>

#include <QGuiApplication>
#include <QWidget>
#include <array>

namespace numora {

SystemColorRole SystemColorToRole(int index) {
  using P = QPalette;
  // Indexed by the system colour index, so the order of entries must match the index order.
  static const std::array<SystemColorRole, sciSystemColorCount> kRoles = {{
      {P::Active, P::Button},             // scroll bar
      {P::Active, P::Dark},               // desktop background
      {P::Active, P::Highlight},          // active caption
      {P::Inactive, P::Highlight},        // inactive caption
      {P::Active, P::Window},             // menu
      {P::Active, P::Base},               // window (edit background)
      {P::Active, P::Shadow},             // window frame
      {P::Active, P::WindowText},         // menu text
      {P::Active, P::Text},               // window text
      {P::Active, P::HighlightedText},    // caption text
      {P::Active, P::Window},             // active border
      {P::Inactive, P::Window},           // inactive border
      {P::Active, P::Mid},                // application work space
      {P::Active, P::Highlight},          // highlight
      {P::Active, P::HighlightedText},    // highlight text
      {P::Active, P::Window},             // button face (dialog background)
      {P::Active, P::Dark},               // button shadow
      {P::Disabled, P::Text},             // grey text
      {P::Active, P::ButtonText},         // button text
      {P::Inactive, P::HighlightedText},  // inactive caption text
      {P::Active, P::Light},              // button highlight
      {P::Active, P::Shadow},             // 3-D dark shadow
      {P::Active, P::Midlight},           // 3-D light
      {P::Active, P::ToolTipText},        // tool-tip text
      {P::Active, P::ToolTipBase},        // tool-tip background
      {P::Active, P::Window},             // (unused index)
      {P::Active, P::Link},               // hot light
      {P::Active, P::Highlight},          // gradient active caption
      {P::Inactive, P::Highlight},        // gradient inactive caption
      {P::Active, P::Highlight},          // menu highlight
      {P::Active, P::Window},             // menu bar
  }};
  // An index outside the table gives a default SystemColorRole, which is the Active group and the
  // Window role.
  if (index < 0 || index >= static_cast<int>(kRoles.size())) return {};
  return kRoles[static_cast<std::size_t>(index)];
}

QColor ToQColor(TColor color, const QPalette& palette) {
  if (color == clNone || color == clDefault) return {};
  if (IsSystemColor(color)) {
    const SystemColorRole r = SystemColorToRole(SystemColorIndex(color));
    return palette.color(r.Group, r.Role);
  }
  // Alpha is not part of the colour number, so the result is always opaque.
  return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

QColor ToQColor(TColor color) {
  return ToQColor(color, QGuiApplication::palette());
}

TColor FromQColor(const QColor& color) {
  if (!color.isValid()) return clNone;
  const QColor rgb = color.toRgb();
  return RGBColor(rgb.red(), rgb.green(), rgb.blue());
}

namespace {

// Each channel is linearized from sRGB before weighting. For example, white gives 1 and black
// gives 0, so their contrast ratio is 1.05 / 0.05 = 21.
double Luminance(const QColor& c) {
  auto channel = [](double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  // The 0.05 offsets keep the ratio finite for black. Putting the larger luminance on top makes
  // the result independent of argument order and never below 1.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor& text, const QColor& background) {
  if (!text.isValid() || !background.isValid()) return text;
  if (ContrastRatio(text, background) >= kReadableContrast) return text;
  // Picks whichever of white or black contrasts more with the background; that is the direction
  // the text is moved.
  const QColor target = ContrastRatio(Qt::white, background) >= ContrastRatio(Qt::black, background)
                            ? Qt::white
                            : Qt::black;
  // Mixes in 5% steps and returns the first mix that reaches kReadableContrast, so the text keeps
  // as much of its own hue as it can. At step 20 the mix equals the target. The target is returned
  // even if it still falls short.
  for (int step = 1; step <= 20; ++step) {
    const double t = step / 20.0;
    const QColor mixed =
        QColor::fromRgbF(static_cast<float>(text.redF() + (target.redF() - text.redF()) * t),
                         static_cast<float>(text.greenF() + (target.greenF() - text.greenF()) * t),
                         static_cast<float>(text.blueF() + (target.blueF() - text.blueF()) * t));
    if (ContrastRatio(mixed, background) >= kReadableContrast) return mixed;
  }
  return target;
}

QColor TextColorOn(TColor text, const QColor& background) {
  const QColor color = ToQColor(text);
  // Only system colours are adjusted; an RGB colour the user picked is drawn as it is.
  return IsSystemColor(text) ? ReadableOn(color, background) : color;
}

QColor BackgroundBehind(const QWidget* w) {
  for (const QWidget* b = w; b; b = b->parentWidget())
    if (b->autoFillBackground() || b->isWindow()) return b->palette().color(b->backgroundRole());
  return QGuiApplication::palette().color(QPalette::Window);
}

void SetFormColors(QPalette& palette, const QColor& background) {
  if (!background.isValid()) return;
  const QPalette desktop = QGuiApplication::palette();
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::Window, background);
    for (auto role : {QPalette::WindowText, QPalette::ButtonText})
      palette.setColor(group, role, ReadableOn(desktop.color(group, role), background));
  }
  // The Disabled group gets only the window colour; its text roles keep the palette's existing
  // values.
  palette.setColor(QPalette::Disabled, QPalette::Window, background);
}

}  // namespace numora
