#pragma once

#include <QAccessible>
#include <functional>

class QTableView;

namespace numora {

// Sends an event of the kit's controls (a box ticked, a message shown) to the screen reader.
// Qt drops events while none listens, and always on the offscreen platform, so an observer
// (the tests) sees each event here before Qt does.
void SendAccessibleEvent(QAccessibleEvent& event);
using TAccessibleEventObserver = std::function<void(QAccessibleEvent& event)>;
TAccessibleEventObserver SetAccessibleEventObserver(TAccessibleEventObserver observer);

// Qt tells a screen reader that a table's cell is on show whenever it lies within the table's
// rectangle, also while the table is hidden on another tab or page. This hides the columns the
// table shows while it is hidden, so that its cells are on show only with it.
void ShowCellsOnlyWithTable(QTableView* table);

// Has Qt present every `Widget` through `Interface`, the kit's own.
template <class Widget, class Interface>
void InstallAccessibleFactory() {
  QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
    if (auto* w = qobject_cast<Widget*>(object)) return new Interface(w);
    return nullptr;
  });
}

}  // namespace numora
