#pragma once

#include <QIcon>

namespace numora {

// The large navigation-bar picture of an item, by its tag.
QIcon NavIcon(int tag);

// Glyphs of the log tool bar and the comments dialog.
enum class TShellGlyph { Log, Clear, Copy, Save, Comments, Help };
QIcon ShellGlyph(TShellGlyph glyph);

// The double chevron of a tool bar's button for the actions that do not fit: pointing right,
// or down when `down`.
QIcon ToolBarExtensionIcon(bool down);

// The program's own icon (window and task bar).
QIcon ProgramIcon();

}  // namespace numora
