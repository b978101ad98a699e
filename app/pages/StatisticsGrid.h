#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "core/stats/StatsEntry.h"

namespace numora {

// The Statistics page's rows as typed: X, Y and the third column (frequency or weight). The
// texts are kept as they were typed, so that nothing is lost when a row is refused; one blank
// row always ends the grid, for the next value. Up to 100,000 rows, each drawn only when shown.
class TStatsGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { XCol = 0, YCol = 1, ThirdCol = 2 };

  explicit TStatsGridModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The rows, the trailing blank one included.
  const std::vector<StatRowText>& Rows() const { return fRows; }
  void SetRows(std::vector<StatRowText> rows);
  // Writes `rows` from `start` on, adding rows as needed; false (and nothing written) beyond
  // the limit.
  bool Overwrite(int start, const std::vector<StatRowText>& rows);
  // A blank row at `row`; false at the limit.
  bool InsertBlank(int row);
  void Remove(int first, int count);
  // "Frequency" or "Weight".
  void SetThirdCaption(const QString& caption);

 Q_SIGNALS:
  // The user typed into a cell.
  void Edited();

 private:
  void KeepBlankEnd();
  std::vector<StatRowText> fRows;
  QString fThird;
};

}  // namespace numora
