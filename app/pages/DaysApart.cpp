#include "app/pages/DaysApart.h"

#include "app/controls/OrvKitCalEdit.h"
#include "app/controls/OrvKitNumEdit.h"
#include "app/widgets/OrvKitLabel.h"
#include "core/dates/OrvKitDateTime.h"

namespace numora {

TDaysApartForm::TDaysApartForm(QWidget* parent)
    : CalcPage({QStringLiteral(" Days Apart"), kHelpContext, false, QIcon()}, parent) {
  setObjectName(QStringLiteral("DaysApartForm"));
  CreateControls();
  FormCreate();
  ClearBtnClick();
}

void TDaysApartForm::CreateControls() {
  QWidget* sheet = SolveSheet();
  auto dateEdit = [&](const char* name, const QString& caption, const QString& firstLine, int row) {
    auto* e = new TOrvCalEdit(sheet);
    e->setObjectName(QString::fromLatin1(name));
    e->setAccessibleName(caption);
    SetupPageDateEdit(e);
    SetHint(e->ValueEdit(), PageDateHint(firstLine));
    PlaceField(e, row);
    AttachLabel(e, caption);
    RecomputeOnExit({e});
    return e;
  };
  auto countEdit = [&](const char* name, const QString& caption, int row) {
    auto* e = new TOrvIntEdit(sheet);
    e->setObjectName(QString::fromLatin1(name));
    e->setAccessibleName(caption);
    e->SetAlignment(Qt::AlignRight);
    MakeResultField(e);
    PlaceField(e, row);
    AttachLabel(e, caption);
    return e;
  };
  StartDate =
      dateEdit("StartDate", QStringLiteral("Start Date:"), QStringLiteral("First Date to use."), 0);
  EndDate =
      dateEdit("EndDate", QStringLiteral("End Date:"), QStringLiteral("Second Date to use."), 1);
  DaysApart = countEdit("DaysApart", QStringLiteral("Days Apart (Calendar):"), 3);
  DaysApartUS = countEdit("DaysApartUS", QStringLiteral("Days Apart (360/US):"), 4);
  DaysApartEuro = countEdit("DaysApartEuro", QStringLiteral("Days Apart (360/Euro):"), 5);
}

void TDaysApartForm::ClearBtnClick() {
  StartDate->SetAsDateTime(FirstDayOfYear(ThisYear()));
  EndDate->SetAsDateTime(Today());
  Process();
}

void TDaysApartForm::ShowFigures() {
  const DateValue s = StartDate->AsDateTime();
  const DateValue e = EndDate->AsDateTime();
  DaysApart->SetAsInteger(DaysBetween(e, s));
  DaysApartUS->SetAsInteger(Days360(Days360Rule::US, e, s));
  DaysApartEuro->SetAsInteger(Days360(Days360Rule::European, e, s));
}

QStringList TDaysApartForm::CalcLines() {
  return {QStringLiteral("Start Date: ") + StartDate->Text(),
          QStringLiteral("End Date: ") + EndDate->Text(),
          QStringLiteral("Days Apart: ") + DaysApart->text(),
          QStringLiteral("Days Apart 360/US: ") + DaysApartUS->text(),
          QStringLiteral("Days Apart 360/Euro: ") + DaysApartEuro->text()};
}

QString TDaysApartForm::GetLogInfo() {
  return QStringLiteral("Days Apart for ") + StartDate->Text() + QStringLiteral(" & ") +
         EndDate->Text() + QStringLiteral(": ") + DaysApart->text() + QStringLiteral(" 360/US: ") +
         DaysApartUS->text() + QStringLiteral(" 360/Euro: ") + DaysApartEuro->text();
}

}  // namespace numora
