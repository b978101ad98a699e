#include "app/platform/NumoraApplication.h"

#include "app/platform/Colors.h"
#include "app/platform/MessageBox.h"
#include "app/platform/RegionalSettings.h"

namespace numora {

NumoraApplication::NumoraApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("Numora Pro"));
  setApplicationDisplayName(QStringLiteral("Numora Pro"));
  setApplicationVersion(QStringLiteral("1.1.1"));
  LoadRegionalSettings();
  KeepSelectionReadable();
}

bool NumoraApplication::event(QEvent* event) {
  if (event->type() == QEvent::ApplicationPaletteChange) KeepSelectionReadable();
  return QApplication::event(event);
}

void NumoraApplication::KeepSelectionReadable() {
  QPalette p = palette();
  bool changed = false;
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    const QColor text = p.color(group, QPalette::HighlightedText);
    const QColor readable = ReadableOn(text, p.color(group, QPalette::Highlight));
    if (readable == text) continue;
    p.setColor(group, QPalette::HighlightedText, readable);
    changed = true;
  }
  if (changed) setPalette(p);  // the change event that follows finds nothing more to do
}

bool NumoraApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    ShowErrorMessage(QString::fromUtf8(e.what()));
  }
  return false;
}

}  // namespace numora
