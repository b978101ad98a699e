#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/stats/StatsEntry.h"

namespace numora {

// The grid's rows as a CSV file: the heading "X,Y,Frequency" (or "Weight"), then a line a row.
// With a reader, a cell that reads is written as the plain number it reads as, so that the
// file means the same in any region; without one, as typed (the grid kept between runs).
std::string StatRowsCsv(const std::vector<StatRowText>& rows, StatThird third,
                        const StatReader* read = nullptr);

struct StatColumns {
  std::vector<StatRowText> rows;
  std::optional<StatThird> third;  // when a heading names the third column
  bool tooMany = false;            // beyond kMaxStatRows rows: no rows
};

// A file of one to three columns (see SplitColumnsText), with or without a heading. With
// `plainNumbers` a plain number in a cell takes the regional form the grid reads.
StatColumns ReadStatColumns(const String& text, bool plainNumbers);

}  // namespace numora
