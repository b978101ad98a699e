#pragma once

#include <QAbstractTableModel>
#include <QFont>
#include <functional>
#include <vector>

#include "core/finance/Schedule.h"

namespace numora {

// The schedule grid's model: it keeps the schedule's numbers and formats a cell only when the
// view draws it or the grid is copied.
class ScheduleModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit ScheduleModel(QObject* parent = nullptr);

  void SetSchedule(Schedule schedule);
  const Schedule& GetSchedule() const { return fSchedule; }

  int DecimalPlaces() const { return fDecimals; }
  void SetDecimalPlaces(int decimals);

  // Default: column 0 centred, the others right-aligned.
  void SetColumnAlignment(int column, Qt::Alignment alignment);
  // Which rows (0 = the first row below the header) are drawn bold.
  void SetBoldRows(std::function<bool(int row)> isBold) { fIsBold = std::move(isBold); }

  // The header row and every row: cells joined by a tab, each row ended by a carriage return.
  QString CopyText() const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  Qt::Alignment Alignment(int column) const;

  Schedule fSchedule;
  int fDecimals = 2;
  std::vector<Qt::Alignment> fAlignments;
  std::function<bool(int)> fIsBold;
  QFont fBoldFont;
};

}  // namespace numora
