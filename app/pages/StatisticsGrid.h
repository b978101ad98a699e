#pragma once

#include "app/pages/RowsGrid.h"
#include "core/stats/StatsEntry.h"

namespace numora {

struct StatRowCells {
  static String& Cell(StatRowText& row, int column) {
    return column == 0 ? row.x : column == 1 ? row.y : row.third;
  }
  static void Touch(StatRowText& row) { row.values.reset(); }
  static Qt::Alignment Align(int) { return Qt::AlignRight; }
};

// The Statistics page's rows as typed: X, Y and the third column (frequency or weight).
class TStatsGridModel : public TRowsGridModel<StatRowText, StatRowCells> {
 public:
  enum Column { XCol = 0, YCol = 1, ThirdCol = 2 };

  explicit TStatsGridModel(QObject* parent = nullptr)
      : TRowsGridModel({QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Frequency")},
                       kMaxStatRows, parent) {}

  // "Frequency" or "Weight".
  void SetThirdCaption(const QString& caption) { SetHeader(ThirdCol, caption); }
};

}  // namespace numora
