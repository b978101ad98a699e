#include "app/pages/CompoundInterest.h"

namespace numora {

TCIForm::TCIForm(QWidget* parent)
    : TInterestPage(InterestKind::Compound,
                    {QStringLiteral(" Compound Interest "), kHelpContext, true, QIcon(),
                     ScheduleChartKind::Interest},
                    parent) {
  setObjectName(QStringLiteral("CIForm"));
}

}  // namespace numora
