/*
 * A Qt table model over StatRowText rows with three text columns: X, Y, and a third column whose
 * header caption can be changed. Cell maps a column to its field, and both data and setData use
 * it. An edit drops the row's parsed values and signals Edited. KeepBlankEnd keeps a blank row at
 * the end, so there is always a row to type into, until kMaxStatRows rows hold values.
 */
#include "app/pages/StatisticsGrid.h"

#include "app/platform/RegionalSettings.h"

namespace numora {

namespace {

// Any column other than X or Y maps to the third field.
String& Cell(StatRowText& row, int column) {
  return column == TStatsGridModel::XCol   ? row.x
         : column == TStatsGridModel::YCol ? row.y
                                           : row.third;
}

const String& Cell(const StatRowText& row, int column) {
  // The const overload reuses the mutable one and only reads through the reference.
  return Cell(const_cast<StatRowText&>(row), column);
}

}  // namespace

TStatsGridModel::TStatsGridModel(QObject* parent)
    : QAbstractTableModel(parent), fRows(1), fThird(QStringLiteral("Frequency")) {}

int TStatsGridModel::rowCount(const QModelIndex& parent) const {
  // A flat table: a valid parent has no rows or columns.
  return parent.isValid() ? 0 : static_cast<int>(fRows.size());
}

int TStatsGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 3;
}

QVariant TStatsGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole || role == Qt::EditRole)
    return ToQString(Cell(fRows[static_cast<std::size_t>(index.row())], index.column()));
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

bool TStatsGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  StatRowText& row = fRows[static_cast<std::size_t>(index.row())];
  String& cell = Cell(row, index.column());
  const String text = FromQString(value.toString());
  // Unchanged text succeeds without signals, so nothing is recomputed or saved.
  if (cell == text) return true;
  cell = text;
  // The row's parsed values are dropped so that the row is read again.
  row.values.reset();
  Q_EMIT dataChanged(index, index);
  // The blank end row is added before Edited fires, so handlers already see it.
  KeepBlankEnd();
  Q_EMIT Edited();
  return true;
}

Qt::ItemFlags TStatsGridModel::flags(const QModelIndex& index) const {
  return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

QVariant TStatsGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  if (orientation == Qt::Vertical) return section + 1;
  switch (section) {
    case XCol:
      return QStringLiteral("X");
    case YCol:
      return QStringLiteral("Y");
    default:
      return fThird;
  }
}

void TStatsGridModel::SetRows(std::vector<StatRowText> rows) {
  beginResetModel();
  fRows = std::move(rows);
  // Whatever is set, the rows end in a blank row.
  if (fRows.empty() || !fRows.back().Blank()) fRows.emplace_back();
  endResetModel();
}

bool TStatsGridModel::Overwrite(int start, const std::vector<StatRowText>& rows) {
  const std::size_t end = static_cast<std::size_t>(start) + rows.size();
  // A write that would pass kMaxStatRows is refused with nothing changed.
  if (end > kMaxStatRows) return false;
  if (end > fRows.size()) {
    beginInsertRows({}, static_cast<int>(fRows.size()), static_cast<int>(end) - 1);
    fRows.resize(end);
    endInsertRows();
  }
  std::copy(rows.begin(), rows.end(), fRows.begin() + start);
  if (!rows.empty()) Q_EMIT dataChanged(index(start, 0), index(static_cast<int>(end) - 1, 2));
  KeepBlankEnd();
  return true;
}

bool TStatsGridModel::InsertBlank(int row) {
  // The limit counts the trailing blank row on top of kMaxStatRows.
  if (fRows.size() >= kMaxStatRows + 1) return false;
  beginInsertRows({}, row, row);
  fRows.insert(fRows.begin() + row, StatRowText{});
  endInsertRows();
  return true;
}

void TStatsGridModel::Remove(int first, int count) {
  if (count <= 0) return;
  beginRemoveRows({}, first, first + count - 1);
  fRows.erase(fRows.begin() + first, fRows.begin() + first + count);
  endRemoveRows();
  KeepBlankEnd();
}

void TStatsGridModel::SetThirdCaption(const QString& caption) {
  fThird = caption;
  Q_EMIT headerDataChanged(Qt::Horizontal, ThirdCol, ThirdCol);
}

void TStatsGridModel::KeepBlankEnd() {
  if (!fRows.empty() && fRows.back().Blank()) return;
  if (fRows.size() > kMaxStatRows) return;  // full: no row for a further value
  const int row = static_cast<int>(fRows.size());
  beginInsertRows({}, row, row);
  fRows.emplace_back();
  endInsertRows();
}

}  // namespace numora
