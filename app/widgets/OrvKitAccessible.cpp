#include "app/widgets/OrvKitAccessible.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QTableView>
#include <vector>

namespace numora {

namespace {

TAccessibleEventObserver& Observer() {
  static TAccessibleEventObserver observer;
  return observer;
}

// A hidden index is never on show. Only the columns it hid come back: a table may hide some of
// its own.
class TCellsFollowVisibility : public QObject {
 public:
  explicit TCellsFollowVisibility(QTableView* table) : QObject(table), fTable(table) {
    if (!table->isVisible()) Hide();
    table->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      for (const int column : fHidden) fTable->setColumnHidden(column, false);
      fHidden.clear();
    } else if (event->type() == QEvent::Hide) {
      Hide();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void Hide() {
    if (!fTable->model()) return;
    for (int column = 0; column < fTable->model()->columnCount(); ++column) {
      if (fTable->isColumnHidden(column)) continue;
      fTable->setColumnHidden(column, true);
      fHidden.push_back(column);
    }
  }
  QTableView* fTable;
  std::vector<int> fHidden;
};

}  // namespace

void ShowCellsOnlyWithTable(QTableView* table) {
  new TCellsFollowVisibility(table);
}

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
