#include "app/pages/SimpleInterest.h"

namespace numora {

TSIForm::TSIForm(QWidget* parent)
    : TInterestPage(InterestKind::Simple,
                    {QStringLiteral(" Simple Interest "), kHelpContext, true, QIcon(),
                     ScheduleChartKind::Interest},
                    parent) {
  setObjectName(QStringLiteral("SIForm"));
}

}  // namespace numora
