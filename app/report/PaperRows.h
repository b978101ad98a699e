#pragma once

#include <QObject>
#include <functional>
#include <utility>

#include "core/finance/Schedule.h"

namespace numora {

// The rows a page prints as a table below its figures when it has no schedule of its own (the
// Statistics data): a child of the page that the report finds, so that a page of any size goes
// over as many sheets as it needs.
class TPaperRows : public QObject {
  Q_OBJECT
 public:
  TPaperRows(std::function<Schedule()> rows, QObject* page)
      : QObject(page), fRows(std::move(rows)) {
    setObjectName(QStringLiteral("PaperRows"));
  }
  Schedule Rows() const { return fRows(); }

 private:
  std::function<Schedule()> fRows;
};

}  // namespace numora
