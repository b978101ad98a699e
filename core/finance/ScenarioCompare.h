#pragma once

#include <vector>

#include "core/Types.h"
#include "core/finance/LoanSchedule.h"
#include "core/finance/Scenarios.h"
#include "core/finance/Schedule.h"

namespace numora {

// Kept scenarios side by side: a caption column, then one column per scenario with its inputs,
// its figures and, from the second on, its figures less the first's; the cheapest marked. A
// scenario that does not solve shows its message in its first figure row.
struct ScenarioComparison {
  Schedule table;
  std::vector<ScenarioFigures> figures;  // one per scenario
  // The scenarios of the lowest total paid, once two or more solve.
  std::vector<bool> cheapest;
  int firstFigureRow = -1;  // the rows of the figures start here
  int cheapestRow = -1;     // the row that marks the cheapest; -1 without one
};

// A solved loan's payments after each change of the rate and the term it reaches, as its
// schedule walks them.
LoanPaymentPlan LoanScenarioPayments(const ScenarioInputs& solved, int decimals);

// The figures are those of the page at `decimals` decimals, and their differences those of the
// amounts the page shows.
ScenarioComparison CompareScenarios(ScenarioKind kind, const std::vector<Scenario>& scenarios,
                                    int decimals);

// One line for the log naming every scenario with its payment, interest, total paid and
// periods, and the cheapest.
String ComparisonLogLine(ScenarioKind kind, const std::vector<Scenario>& scenarios,
                         const ScenarioComparison& comparison, int decimals);

}  // namespace numora
