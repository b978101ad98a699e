#include "app/frame/ScheduleModel.h"

#include "app/platform/RegionalSettings.h"

namespace numora {

ScheduleModel::ScheduleModel(QObject* parent) : QAbstractTableModel(parent) {
  fBoldFont.setBold(true);
}

void ScheduleModel::SetSchedule(Schedule schedule) {
  beginResetModel();
  fSchedule = std::move(schedule);
  endResetModel();
}

void ScheduleModel::SetDecimalPlaces(int decimals) {
  if (decimals == fDecimals) return;
  fDecimals = decimals;
  if (fSchedule.RowCount() > 0 && fSchedule.ColumnCount() > 0) {
    // Only the cells in view are formatted again.
    Q_EMIT dataChanged(index(0, 0), index(fSchedule.RowCount() - 1, fSchedule.ColumnCount() - 1),
                       {Qt::DisplayRole});
  }
}

void ScheduleModel::SetColumnAlignment(int column, Qt::Alignment alignment) {
  if (column < 0) return;
  if (static_cast<std::size_t>(column) >= fAlignments.size()) {
    fAlignments.resize(static_cast<std::size_t>(column) + 1, Qt::Alignment());
  }
  fAlignments[static_cast<std::size_t>(column)] = alignment;
}

Qt::Alignment ScheduleModel::Alignment(int column) const {
  if (static_cast<std::size_t>(column) < fAlignments.size() &&
      fAlignments[static_cast<std::size_t>(column)] != Qt::Alignment()) {
    return fAlignments[static_cast<std::size_t>(column)];
  }
  return (column == 0 ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter;
}

QString ScheduleModel::CopyText() const {
  return ToQString(fSchedule.ToTabText(fDecimals));
}

int ScheduleModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : fSchedule.RowCount();
}

int ScheduleModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : fSchedule.ColumnCount();
}

QVariant ScheduleModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  switch (role) {
    case Qt::DisplayRole:
      return ToQString(fSchedule.CellText(index.row(), index.column(), fDecimals));
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Alignment(index.column()));
    case Qt::FontRole:
      if (fIsBold && fIsBold(index.row())) return fBoldFont;
      break;
    default:
      break;
  }
  return {};
}

QVariant ScheduleModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= fSchedule.ColumnCount()) {
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  if (role == Qt::DisplayRole) {
    return ToQString(fSchedule.Headers()[static_cast<std::size_t>(section)]);
  }
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Alignment(section));
  return {};
}

}  // namespace numora
