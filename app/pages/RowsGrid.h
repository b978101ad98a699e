#pragma once

#include <QAbstractTableModel>
#include <QBrush>
#include <QColor>
#include <QKeyEvent>
#include <QModelIndexList>
#include <QStringList>
#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "app/platform/RegionalSettings.h"
#include "core/text/RowEdits.h"

namespace numora {

// The signal every grid of typed rows gives (a template cannot declare one).
class TRowsGridBase : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;

 Q_SIGNALS:
  // The user typed into a cell.
  void Edited();
};

// A page's grid of rows as typed: the texts are kept as they were typed, so that nothing is
// lost when a row is refused; one blank row always ends the grid, for the next value. Up to
// `maxRows` rows, each drawn only when shown. Every change goes through Apply, so that each
// can be undone and redone. `Traits` gives a row's cells (`Cell(row, column)`), forgets what
// a changed row read as (`Touch(row)`) and aligns a column (`Align(column)`).
template <class Row, class Traits>
class TRowsGridModel : public TRowsGridBase {
 public:
  TRowsGridModel(QStringList headers, std::size_t maxRows, QObject* parent = nullptr)
      : TRowsGridBase(parent), fHeaders(std::move(headers)), fMaxRows(maxRows), fRows(1) {}

  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : static_cast<int>(fRows.size());
  }
  int columnCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : static_cast<int>(fHeaders.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    const bool marked = fMarked == index.row();
    switch (role) {
      case Qt::DisplayRole:
      case Qt::EditRole:
        return ToQString(Traits::Cell(Mutable(index.row()), index.column()));
      case Qt::TextAlignmentRole:
        return QVariant::fromValue(Traits::Align(index.column()) | Qt::AlignVCenter);
      case Qt::BackgroundRole:
        // Amber: waiting for the user, not an error of the program.
        return marked ? QVariant(QBrush(QColor(255, 226, 140))) : QVariant();
      case Qt::ForegroundRole:
        return marked ? QVariant(QBrush(Qt::black)) : QVariant();
      case Qt::ToolTipRole:
        return marked ? QVariant(fMarkedWhy) : QVariant();
      default:
        return {};
    }
  }
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (!index.isValid() || role != Qt::EditRole) return false;
    Row row = fRows[static_cast<std::size_t>(index.row())];
    String& cell = Traits::Cell(row, index.column());
    const String text = FromQString(value.toString());
    if (cell == text) return true;
    cell = text;
    Traits::Touch(row);
    Apply(index.row(), 1, {std::move(row)});
    Q_EMIT Edited();
    return true;
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Vertical) return section + 1;
    return fHeaders.value(section);
  }

  // The rows, the trailing blank one included.
  const std::vector<Row>& Rows() const { return fRows; }
  // Starts afresh with `rows`: nothing to undo.
  void SetRows(std::vector<Row> rows) {
    beginResetModel();
    fRows = std::move(rows);
    if (fRows.empty() || !fRows.back().Blank()) fRows.emplace_back();
    fMarked.reset();
    endResetModel();
    fHistory.Clear();
  }
  // Rows [start, start + count) become `rows`, as one step to undo; false (and nothing
  // changed) when the grid would hold more than its most rows.
  bool Apply(int start, int count, std::vector<Row> rows) {
    const auto first = std::min(static_cast<std::size_t>(std::max(start, 0)), fRows.size());
    const auto gone = std::min(static_cast<std::size_t>(std::max(count, 0)), fRows.size() - first);
    std::size_t size = fRows.size() - gone + rows.size();
    const Row* last = first + gone < fRows.size() ? &fRows.back()
                      : !rows.empty()             ? &rows.back()
                      : first > 0                 ? &fRows[first - 1]
                                                  : nullptr;
    if (last && last->Blank()) --size;  // the blank row at the end is no row of data
    if (size > fMaxRows) return false;
    fHistory.Push(Replace(first, gone, std::move(rows)));
    return true;
  }
  // Empties the cells, as one step; false when they were empty.
  bool EmptyCells(const QModelIndexList& cells) {
    if (cells.isEmpty()) return false;
    int top = cells.front().row(), bottom = top;
    for (const QModelIndex& i : cells) {
      top = std::min(top, i.row());
      bottom = std::max(bottom, i.row());
    }
    std::vector<Row> rows(fRows.begin() + top, fRows.begin() + bottom + 1);
    bool changed = false;
    for (const QModelIndex& i : cells) {
      Row& row = rows[static_cast<std::size_t>(i.row() - top)];
      String& cell = Traits::Cell(row, i.column());
      if (cell.empty()) continue;
      cell.clear();
      Traits::Touch(row);
      changed = true;
    }
    return changed && Apply(top, bottom - top + 1, std::move(rows));
  }
  // The first row the step changed; none when there is nothing to undo or redo.
  std::optional<int> Undo() { return Step(fHistory.TakeUndo()); }
  std::optional<int> Redo() { return Step(fHistory.TakeRedo()); }
  bool CanUndo() const { return fHistory.CanUndo(); }
  bool CanRedo() const { return fHistory.CanRedo(); }
  // The row that keeps the results from being computed, shaded with `why` as its tip; none
  // to clear it.
  void SetMarkedRow(std::optional<int> row, const QString& why = {}) {
    const std::optional<int> old = fMarked;
    fMarked = row;
    fMarkedWhy = why;
    for (const std::optional<int>& r : {old, row})
      if (r && *r < rowCount()) Q_EMIT dataChanged(index(*r, 0), index(*r, columnCount() - 1));
  }
  std::optional<int> MarkedRow() const { return fMarked; }

 protected:
  void SetHeader(int column, const QString& caption) {
    fHeaders[column] = caption;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
  }

 private:
  Row& Mutable(int row) const { return const_cast<Row&>(fRows[static_cast<std::size_t>(row)]); }

  std::optional<int> Step(std::optional<RowsEdit<Row>> edit) {
    if (!edit) return std::nullopt;
    const auto start = edit->start;
    Replace(start, edit->before.size(), std::move(edit->after));
    return static_cast<int>(start);
  }

  RowsEdit<Row> Replace(std::size_t start, std::size_t count, std::vector<Row> rows) {
    RowsEdit<Row> edit;
    edit.start = start;
    const auto at = [this](std::size_t i) {
      return fRows.begin() + static_cast<std::ptrdiff_t>(i);
    };
    const auto row = [](std::size_t i) { return static_cast<int>(i); };
    edit.before.assign(std::make_move_iterator(at(start)),
                       std::make_move_iterator(at(start + count)));
    const std::size_t n = rows.size(), common = std::min(count, n);
    std::copy(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(common), at(start));
    if (count > n) {
      beginRemoveRows({}, row(start + n), row(start + count) - 1);
      fRows.erase(at(start + n), at(start + count));
      endRemoveRows();
    } else if (n > count) {
      beginInsertRows({}, row(start + count), row(start + n) - 1);
      fRows.insert(at(start + count), rows.begin() + static_cast<std::ptrdiff_t>(common),
                   rows.end());
      endInsertRows();
    }
    if (common > 0)
      Q_EMIT dataChanged(index(row(start), 0), index(row(start + common) - 1, columnCount() - 1));
    edit.after = std::move(rows);
    // One blank row ends the grid, for the next value; full, there is none. The step then
    // reaches the end, so that undoing it takes the blank row away again.
    if ((fRows.empty() || !fRows.back().Blank()) && fRows.size() <= fMaxRows) {
      const std::size_t end = start + edit.after.size();
      edit.before.insert(edit.before.end(), at(end), fRows.end());
      edit.after.insert(edit.after.end(), at(end), fRows.end());
      beginInsertRows({}, row(fRows.size()), row(fRows.size()));
      fRows.emplace_back();
      endInsertRows();
      edit.after.emplace_back();
    }
    if (fMarked && *fMarked >= static_cast<int>(fRows.size())) fMarked.reset();
    return edit;
  }

  QStringList fHeaders;
  std::size_t fMaxRows;
  std::vector<Row> fRows;
  RowsHistory<Row> fHistory;
  std::optional<int> fMarked;
  QString fMarkedWhy;
};

// What a key does in a grid of rows when no cell is being edited.
struct GridKeys {
  bool insert = false;      // Ins: a blank row above the current one
  bool deleteRows = false;  // Ctrl+Del: the highlighted rows go
  bool empty = false;       // Del, Backspace: the highlighted cells are emptied
  bool undo = false, redo = false, copy = false, paste = false;
};

inline GridKeys GridKeysOf(const QKeyEvent* key) {
  const auto mods = key->modifiers() & ~Qt::KeypadModifier;
  GridKeys k;
  k.insert = key->key() == Qt::Key_Insert && mods == Qt::NoModifier;
  k.deleteRows = key->key() == Qt::Key_Delete && mods == Qt::ControlModifier;
  k.empty =
      (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) && mods == Qt::NoModifier;
  // Ctrl+Y and Ctrl+Shift+Z both redo, whatever the platform's own binding.
  k.redo = key->matches(QKeySequence::Redo) ||
           (key->key() == Qt::Key_Y && mods == Qt::ControlModifier) ||
           (key->key() == Qt::Key_Z && mods == (Qt::ControlModifier | Qt::ShiftModifier));
  k.undo = !k.redo && key->matches(QKeySequence::Undo);
  k.copy = key->matches(QKeySequence::Copy);
  k.paste = key->matches(QKeySequence::Paste);
  return k;
}

}  // namespace numora
