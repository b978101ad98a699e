#include "app/widgets/OrvKitAccessible.h"

namespace numora {

namespace {

TAccessibleEventObserver& Observer() {
  static TAccessibleEventObserver observer;
  return observer;
}

}  // namespace

void SendAccessibleEvent(QAccessibleEvent& event) {
  if (Observer()) Observer()(event);
  QAccessible::updateAccessibility(&event);
}

TAccessibleEventObserver SetAccessibleEventObserver(TAccessibleEventObserver observer) {
  TAccessibleEventObserver previous = std::move(Observer());
  Observer() = std::move(observer);
  return previous;
}

}  // namespace numora
