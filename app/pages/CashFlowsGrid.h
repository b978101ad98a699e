#pragma once

#include "app/pages/RowsGrid.h"
#include "core/finance/CashFlowEntry.h"

namespace numora {

struct FlowRowCells {
  static String& Cell(FlowRowText& row, int column) {
    return column == 0 ? row.amount : column == 1 ? row.count : row.date;
  }
  static void Touch(FlowRowText&) {}
  static Qt::Alignment Align(int column) { return column == 2 ? Qt::AlignLeft : Qt::AlignRight; }
};

// The Cash Flows page's rows as typed: the amount, how many periods it repeats, its date.
class TFlowGridModel : public TRowsGridModel<FlowRowText, FlowRowCells> {
 public:
  enum Column { AmountCol = 0, CountCol = 1, DateCol = 2 };

  explicit TFlowGridModel(QObject* parent = nullptr)
      : TRowsGridModel({QStringLiteral("Amount"), QStringLiteral("Count"), QStringLiteral("Date")},
                       kMaxCashFlowRows, parent) {}
};

}  // namespace numora
