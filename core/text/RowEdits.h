#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace numora {

// One change to a grid of rows: the rows from `start` that were `before` became `after`. A
// typed cell, a paste, a delete, an insert and a clear are all of this one form, so that
// undoing any of them is the same replacement the other way round.
template <class Row>
struct RowsEdit {
  std::size_t start = 0;
  std::vector<Row> before, after;

  RowsEdit Reversed() const { return {start, after, before}; }
};

// The edits to undo and to redo, the oldest dropped beyond `limit` edits or beyond `rows`
// rows held in all (pastes of a million rows each would fill the memory); the last edit is
// always kept. A new edit ends what could be redone, as in any editor.
template <class Row>
class RowsHistory {
 public:
  explicit RowsHistory(std::size_t limit = 100, std::size_t rows = 4000000)
      : fLimit(limit), fRowLimit(rows) {}

  void Push(RowsEdit<Row> edit) {
    fRedo.clear();
    fUndo.push_back(std::move(edit));
    fRows += Held(fUndo.back());
    while (fUndo.size() > 1 && (fUndo.size() > fLimit || fRows > fRowLimit)) {
      fRows -= Held(fUndo.front());
      fUndo.pop_front();
    }
  }
  bool CanUndo() const { return !fUndo.empty(); }
  bool CanRedo() const { return !fRedo.empty(); }
  // The edit to apply to undo the last one; it becomes the one to redo.
  std::optional<RowsEdit<Row>> TakeUndo() { return Move(fUndo, fRedo, true); }
  // The edit to apply again.
  std::optional<RowsEdit<Row>> TakeRedo() { return Move(fRedo, fUndo, false); }
  void Clear() {
    fUndo.clear();
    fRedo.clear();
    fRows = 0;
  }

 private:
  static std::size_t Held(const RowsEdit<Row>& e) { return e.before.size() + e.after.size(); }
  std::optional<RowsEdit<Row>> Move(std::deque<RowsEdit<Row>>& from, std::deque<RowsEdit<Row>>& to,
                                    bool reverse) {
    if (from.empty()) return std::nullopt;
    fRows = &from == &fUndo ? fRows - Held(from.back()) : fRows + Held(from.back());
    to.push_back(std::move(from.back()));
    from.pop_back();
    return reverse ? to.back().Reversed() : to.back();
  }

  std::size_t fLimit, fRowLimit;
  std::size_t fRows = 0;  // held by the edits to undo (those to redo came from them)
  std::deque<RowsEdit<Row>> fUndo, fRedo;
};

}  // namespace numora
