#pragma once

#include <QAccessible>
#include <functional>

namespace numora {

// Sends an event of the kit's controls (a box ticked, a message shown) to the screen reader.
// Qt drops events while none listens, and always on the offscreen platform, so an observer
// (the tests) sees each event here before Qt does.
void SendAccessibleEvent(QAccessibleEvent& event);
using TAccessibleEventObserver = std::function<void(QAccessibleEvent& event)>;
TAccessibleEventObserver SetAccessibleEventObserver(TAccessibleEventObserver observer);

// Has Qt present every `Widget` through `Interface`, the kit's own.
template <class Widget, class Interface>
void InstallAccessibleFactory() {
  QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
    if (auto* w = qobject_cast<Widget*>(object)) return new Interface(w);
    return nullptr;
  });
}

}  // namespace numora
