#include "app/platform/Colors.h"

#include <QGuiApplication>
#include <array>

namespace numora {

SystemColorRole SystemColorToRole(int index) {
  using P = QPalette;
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
  if (index < 0 || index >= static_cast<int>(kRoles.size())) return {};
  return kRoles[static_cast<std::size_t>(index)];
}

QColor ToQColor(TColor color, const QPalette& palette) {
  if (color == clNone || color == clDefault) return {};
  if (IsSystemColor(color)) {
    const SystemColorRole r = SystemColorToRole(SystemColorIndex(color));
    return palette.color(r.Group, r.Role);
  }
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

}  // namespace numora
