#include "app/pages/Depreciation.h"

#include <QSignalBlocker>

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/controls/OrvKitEdit.h"
#include "app/controls/OrvKitNumEdit.h"
#include "app/controls/OrvKitSpinEdit.h"
#include "app/frame/FieldGrid.h"
#include "app/platform/RegionalSettings.h"
#include "app/widgets/OrvKitCheckBox.h"
#include "app/widgets/OrvKitGroupCtrls.h"
#include "app/widgets/OrvKitLabel.h"
#include "core/finance/Currency.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

TDepForm::TDepForm(QWidget* parent)
    : CalcPage({QStringLiteral(" Depreciation  "), kHelpContext, true, QIcon(),
                ScheduleChartKind::Depreciation},
               parent) {
  setObjectName(QStringLiteral("DepForm"));
  CreateControls();
  FormCreate();
}

void TDepForm::CreateControls() {
  // The labels are spelled as the page has always shown them.
  OriginalValue = CreateMoneyEdit("OriginalValue", QStringLiteral("Orginal Value:"),
                                  QStringLiteral("This is the <b>Opening Value</b><br>or "
                                                 "<b>Purchase Price</b> of the Item<br>being "
                                                 "<b>Depreciated</b>."));
  PlaceField(OriginalValue, 0);
  AttachLabel(OriginalValue, QStringLiteral("   (Purchase Price)"), elaRight);

  ClosingValue = CreateMoneyEdit("ClosingValue", QStringLiteral("Closing Value:"),
                                 QStringLiteral("This is the <b>Closing Value</b><br>or <b>Scrap "
                                                "Value</b> of the Item<br>being "
                                                "<b>Depreciated</b>."));
  PlaceField(ClosingValue, 1);
  AttachLabel(ClosingValue, QStringLiteral("   (Scrap Value)"), elaRight);

  Periods = CreatePeriodsEdit(2);

  Rate = CreatePercentEdit("Rate", QStringLiteral("Depreciation Rate:"), kRateHint);
  PlaceField(Rate, 3);
  RateLbl = CaptionLabel(Rate);
  RateLbl->setObjectName(QStringLiteral("RateLbl"));
  WireRateField(Rate);

  DeprAmount =
      CreateFloatEdit("DeprAmount", QStringLiteral("Amount of Depreciation:"),
                      QStringLiteral("Total Amount of <b>Depreciation</b><br>for the project."));
  PlaceResult(DeprAmount, 4);
  DeprAmount->SetExactDecimals(kCurrencyDecimals);

  OVPercent = CreatePercentEdit("OVPercent", QStringLiteral("% of Orignial Value:"),
                                QStringLiteral("Total Amount of <b>Depreciation</b><br>for the "
                                               "project as a Percentage<br>of the <b>Original "
                                               "Value</b>."));
  PlaceResult(OVPercent, 5);

  SolveRG = CreateSolveGroup(
      {QStringLiteral("Straight Line"), QStringLiteral("Declining Balance"),
       QStringLiteral("Sum of Digits"), QStringLiteral("Double Declining Balance"),
       QStringLiteral("Units of Production"), QStringLiteral("MACRS")},
      7, QStringLiteral(" Depreciation Type"), 2,
      QStringLiteral("Choose which value to <b>type of Depreciation</b>.<br>you wish to use."));
  CreateMethodControls();

  // Straight line and double declining balance show the rate they apply; sum of the digits,
  // units and the tax schedule need none.
  auto solveNothing = [this] {
    ShowRate(false);
    ShowMethodFields();
  };
  SetSolveTable(SolveRG, {{{Rate},
                           [this] {
                             ShowRate(true);
                             ShowMethodFields();
                             SetOrClear(Rate, StraightLineRate(ReadTerms()));
                           }},
                          {{ClosingValue},
                           [this] {
                             ShowRate(true);
                             ShowMethodFields();
                             ClosingValue->SetAsFloat(DecliningBalanceClosingValue(ReadTerms()));
                           }},
                          {{}, solveNothing},
                          {{Rate},
                           [this] {
                             ShowRate(true);
                             ShowMethodFields();
                             SetOrClear(Rate, DoubleDecliningRate(ReadTerms()));
                           }},
                          {{}, solveNothing},
                          {{}, solveNothing}});
  RecomputeOnExit({OriginalValue, ClosingValue, DeprAmount, Periods, Rate, OVPercent, MonthSE,
                   Factor, TotalUnits, UnitsEdit});
  ComputeOnChoice({SolveRG, ClassRG, ConventionRG});
  connect(SwitchCB, &TOrvCheckBox::OnClick, this, Guarded([this] { ComputeBtnClick(); }));

  OriginalValue->SetAsFloat(5000);
  ClosingValue->SetAsFloat(500);
  Periods->SetValue(5);
  Rate->SetAsPercentage(40);
  DeprAmount->Clear();
  OVPercent->Clear();
}

void TDepForm::CreateMethodControls() {
  MonthSE = CreateIntSpinEdit(
      "MonthSE", QStringLiteral("Month in Service:"),
      QStringLiteral("The <b>month</b> of the first year the item<br>is placed in service, 1 to "
                     "12:<br>from 2 on the first and last years are partial."),
      1, 12, nullptr, u"a month");
  PlaceField(MonthSE, 2, 1);
  MonthSE->SetValue(1);

  Factor = CreatePercentEdit("Factor", QStringLiteral("Factor:"),
                             QStringLiteral("The multiple of the <b>straight-line rate</b> "
                                            "that<br>declining balance writes off: 200 %, 150 "
                                            "%..."));
  PlaceField(Factor, 3, 1);
  WireRateField(Factor);
  Factor->SetAsPercentage(200);

  SwitchCB = new TOrvCheckBox(QStringLiteral("Switch to Straight Line"), SolveSheet());
  SwitchCB->setObjectName(QStringLiteral("SwitchCB"));
  SwitchCB->setAccessibleName(SwitchCB->text());
  SetHint(SwitchCB, QStringLiteral("Turn to the <b>straight line</b> on what is left<br>in the "
                                   "year that it writes off more."));
  Grid().Wide(SwitchCB, 4, 1);
  RegisterReportControl(SwitchCB);

  TotalUnits = CreateFloatEdit("TotalUnits", QStringLiteral("Total Units:"),
                               QStringLiteral("The <b>units</b> the item produces<br>over its "
                                              "whole life."));
  PlaceField(TotalUnits, 5, 1);
  TotalUnits->SetAsFloat(0);

  UnitsEdit = new TOrvKitEdit(SolveSheet());
  UnitsEdit->setObjectName(QStringLiteral("UnitsEdit"));
  UnitsEdit->setAccessibleName(QStringLiteral("Units per Period:"));
  SetHint(UnitsEdit, QStringLiteral("The <b>units</b> of each period,<br>separated by "
                                    "<b>;</b> (1000; 2500; 1500)."));
  AttachLabel(UnitsEdit, QStringLiteral("Units per Period:"));
  // Room for a few periods' units.
  UnitsEdit->setProperty(FieldGrid::kWidestTextProperty,
                         QStringLiteral("9,999; 9,999; 9,999; 9,999"));
  PlaceField(UnitsEdit, 6, 1);
  RegisterReportControl(UnitsEdit);

  // Across the sheet, below the methods.
  auto wideChoice = [this](const char* name, const QString& caption, const QStringList& items,
                           const QString& hint, int row) {
    auto* group = new TOrvRadioGroup(caption, items, SolveSheet());
    group->setObjectName(QString::fromLatin1(name));
    group->setAccessibleName(caption);
    group->SetColumns(static_cast<int>(items.size()) > 4 ? 4 : static_cast<int>(items.size()));
    SetHint(group, hint);
    Grid().Wide(group, row);
    RegisterReportControl(group);
    return group;
  };
  QStringList classes;
  for (double years : kMacrsClasses) classes << ToQString(MacrsClassText(years));
  ClassRG = wideChoice("ClassRG", QStringLiteral(" Recovery Class "), classes,
                       QStringLiteral("The <b>recovery period</b> of the item's class."), 8);
  ClassRG->SetItemIndex(2);
  ConventionRG = wideChoice(
      "ConventionRG", QStringLiteral(" Convention "),
      {ToQString(MacrsConventionText(MacrsConvention::HalfYear)),
       ToQString(MacrsConventionText(MacrsConvention::MidQuarter)),
       ToQString(MacrsConventionText(MacrsConvention::MidMonth))},
      QStringLiteral("How much of the <b>first year</b> counts: half of it,<br>from the middle "
                     "of its quarter, or of its month<br>(real property)."),
      9);
  ConventionRG->SetItemIndex(0);
}

void TDepForm::FitConvention() {
  const bool real = IsMacrsRealProperty(kMacrsClasses[std::max(ClassRG->ItemIndex(), 0)]);
  const int midMonth = static_cast<int>(MacrsConvention::MidMonth);
  // Called while solving: the convention follows the class without computing again.
  const QSignalBlocker quiet(ConventionRG);
  if (real) {
    ConventionRG->SetItemIndex(midMonth);
  } else if (ConventionRG->ItemIndex() == midMonth) {
    ConventionRG->SetItemIndex(static_cast<int>(MacrsConvention::HalfYear));
  }
}

void TDepForm::ShowMethodFields() {
  const DepreciationMethod method = Method();
  const bool units = method == DepreciationMethod::UnitsOfProduction;
  const bool macrs = method == DepreciationMethod::Macrs;
  const bool declining = method == DepreciationMethod::DoubleDecliningBalance;
  auto show = [](QWidget* field, bool shown) {
    field->setEnabled(shown);
    if (TOrvKitLabel* label = CaptionLabel(field)) label->setEnabled(shown);
  };
  show(ClosingValue, !macrs);
  show(Periods, !units && !macrs);
  show(MonthSE, !units);
  show(Factor, declining);
  show(SwitchCB, declining);
  show(TotalUnits, units);
  show(UnitsEdit, units);
  show(ClassRG, macrs);
  if (macrs) FitConvention();
  const bool real = IsMacrsRealProperty(kMacrsClasses[std::max(ClassRG->ItemIndex(), 0)]);
  show(ConventionRG, macrs && !real);
}

DepreciationMethod TDepForm::Method() const {
  return static_cast<DepreciationMethod>(SolveRG->ItemIndex());
}

DepreciationTerms TDepForm::ReadTerms() const {
  DepreciationTerms t;
  t.originalValue = static_cast<double>(OriginalValue->AsFloat());
  t.closingValue = static_cast<double>(ClosingValue->AsFloat());
  t.rate = static_cast<double>(Rate->AsFloat());
  t.periods = Periods->Value();
  t.firstMonth = MonthSE->Value();
  t.factor = static_cast<double>(Factor->AsFloat());
  t.switchToStraightLine = SwitchCB->Checked();
  const DepreciationMethod method = Method();
  if (method == DepreciationMethod::UnitsOfProduction) {
    t.units = ReadUnitsList(FromQString(UnitsEdit->text()));
    t.periods = static_cast<std::int64_t>(t.units.size());
    t.totalUnits = static_cast<double>(TotalUnits->AsFloat());
  }
  if (method == DepreciationMethod::Macrs) {
    t.recoveryYears = kMacrsClasses[std::max(ClassRG->ItemIndex(), 0)];
    t.convention = static_cast<MacrsConvention>(std::max(ConventionRG->ItemIndex(), 0));
    t.closingValue = 0;
  }
  return t;
}

void TDepForm::ShowRate(bool shown) {
  Rate->setEnabled(shown);
  RateLbl->setEnabled(shown);
}

void TDepForm::ShowFigures() {
  // Nothing to refuse before the units are typed: the method has only just been chosen.
  if (Method() == DepreciationMethod::UnitsOfProduction && UnitsEdit->text().trimmed().isEmpty()) {
    DeprAmount->Clear();
    OVPercent->Clear();
    return;
  }
  const DepreciationFigures figures = DepreciationDerivedFigures(Method(), ReadTerms());
  DeprAmount->SetAsFloat(figures.amount);
  SetOrClear(OVPercent, figures.originalShare);
}

void TDepForm::ClearBtnClick() {
  OriginalValue->Clear();
  ClosingValue->Clear();
  Periods->SetValue(4);
  Rate->SetAsPercentage(25);
  DeprAmount->Clear();
  OVPercent->Clear();
  MonthSE->SetValue(1);
  Factor->SetAsPercentage(200);
  SwitchCB->SetChecked(false);
  TotalUnits->Clear();
  UnitsEdit->clear();
}

QStringList TDepForm::CalcLines() {
  const DepreciationMethod method = Method();
  const DepreciationTerms t = ReadTerms();
  QStringList lines{QStringLiteral("Original Value: ") + OriginalValue->Text()};
  if (method != DepreciationMethod::Macrs) {
    lines << QStringLiteral("Closing Value: ") + ClosingValue->Text();
  }
  if (DepreciationShowsRate(method)) lines << QStringLiteral("Rate Per Period: ") + Rate->Text();
  if (method != DepreciationMethod::Macrs) {
    lines << QStringLiteral("Number of Periods: ") + ToQString(Int64ToText(t.periods));
  }
  if (DepreciationShowsMonth(method, t)) {
    lines << QStringLiteral("Month in Service: ") + MonthSE->Text();
  }
  if (DepreciationShowsFactor(method, t)) {
    lines << QStringLiteral("Factor: ") + Factor->Text()
          << QStringLiteral("Switch to Straight Line: ") +
                 (SwitchCB->Checked() ? QStringLiteral("Yes") : QStringLiteral("No"));
  }
  if (method == DepreciationMethod::UnitsOfProduction) {
    lines << QStringLiteral("Total Units: ") + TotalUnits->Text();
  }
  if (method == DepreciationMethod::Macrs) {
    lines << QStringLiteral("Recovery Class: ") + ToQString(MacrsClassText(t.recoveryYears))
          << QStringLiteral("Convention: ") + ToQString(MacrsConventionText(t.convention));
  }
  lines << QStringLiteral("Amount of Depreciation: ") + DeprAmount->Text()
        << QStringLiteral("% of Opening Value: ") + OVPercent->Text();
  return lines;
}

QString TDepForm::GetLogInfo() {
  const DepreciationMethod method = Method();
  const DepreciationTerms t = ReadTerms();
  QString line = QStringLiteral("Depr(") + ToQString(IntToText(SolveRG->ItemIndex())) +
                 QStringLiteral(") OV: ") + OriginalValue->Text();
  if (method != DepreciationMethod::Macrs) line += QStringLiteral(" CV: ") + ClosingValue->Text();
  if (DepreciationShowsRate(method)) line += QStringLiteral(" Rate: ") + LogRateText(Rate);
  if (method == DepreciationMethod::Macrs) {
    line += QStringLiteral(" Class: ") + ToQString(MacrsClassText(t.recoveryYears)) +
            QStringLiteral(" Conv: ") + ToQString(MacrsConventionText(t.convention));
  } else {
    line += QStringLiteral(" NoPer: ") + ToQString(Int64ToText(t.periods));
  }
  if (DepreciationShowsMonth(method, t)) line += QStringLiteral(" Month: ") + MonthSE->Text();
  if (DepreciationShowsFactor(method, t)) {
    line += QStringLiteral(" Factor: ") + LogRateText(Factor);
    if (SwitchCB->Checked()) line += QStringLiteral(" Switch");
  }
  if (method == DepreciationMethod::UnitsOfProduction) {
    line += QStringLiteral(" Units: ") + TotalUnits->Text();
  }
  return line;
}

ReportField TDepForm::OwnReportField(QWidget* control) const {
  if (control == UnitsEdit) {
    return {u"Units per Period", FromQString(UnitsEdit->text())};
  }
  return CalcPage::OwnReportField(control);
}

Schedule TDepForm::BuildSchedule() {
  return DepreciationSchedule(Method(), ReadTerms());
}

}  // namespace numora
