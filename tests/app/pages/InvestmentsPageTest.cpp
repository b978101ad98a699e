#include <gtest/gtest.h>

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/pages/Investments.h"
#include "tests/app/frame/PageTest.h"

namespace numora {
namespace {

class InvestmentsPageTest : public PageTest<TInvForm> {};

TEST_F(InvestmentsPageTest, InitialValuesSolveForTheFutureValue) {
  EXPECT_EQ(fPage->FV->Text(), QStringLiteral("1,280.93"));
  EXPECT_TRUE(fPage->FV->ReadOnly());
  EXPECT_FALSE(fPage->PV->ReadOnly());
  EXPECT_EQ(fPage->IntAmount->Text(), QStringLiteral("80.93"));
  EXPECT_EQ(fPage->FVPercent->Text(), QStringLiteral("6.32%"));
  EXPECT_EQ(fPage->APR->Text(), QStringLiteral("12.68%"));
  EXPECT_EQ(fPage->PTypeRG->ItemIndex(), 0);
  EXPECT_EQ(fPage->HelpContext(), 36100);
  EXPECT_EQ(fPage->GetLogInfo(),
            QStringLiteral("Inv(0/0)  PV: 0.00Amt: 100.00 FV: 1,280.93 Rate: 1.00% NoPer: 12"));
  EXPECT_EQ(Messages(), QString());
}

// The schedule's balance is the future value the "Solve" tab gives for the same count.
TEST_F(InvestmentsPageTest, ScheduleBalanceIsTheSolvedFutureValue) {
  TypeInto(fPage->PV, QStringLiteral("250"));
  Choose(fPage->PTypeRG, 1);
  ShowTab(1);
  ASSERT_EQ(GridRows(), 14);
  EXPECT_EQ(fPage->PeriodGrid->model()->headerData(2, Qt::Horizontal).toString(),
            QStringLiteral("Cum. Invest."));
  EXPECT_EQ(Cell(0, 5), QStringLiteral("250.00"));
  QStringList balances;
  for (int i = 1; i <= 12; ++i) balances << Cell(i, 5);
  EXPECT_EQ(Cell(13, 5), balances.last());
  ShowTab(0);
  for (int i = 1; i <= 12; ++i) {
    TypeInto(fPage->Periods, QString::number(i));
    EXPECT_EQ(fPage->FV->Text(), balances[i - 1]) << "period " << i;
  }
}

TEST_F(InvestmentsPageTest, SolvesEachValue) {
  Choose(fPage->SolveRG, 1);
  EXPECT_TRUE(fPage->Investment->ReadOnly());
  TypeInto(fPage->FV, QStringLiteral("1280.9328"));
  EXPECT_EQ(fPage->Investment->Text(), QStringLiteral("100.00"));
  // An opening balance above the target asks for a withdrawal each period.
  TypeInto(fPage->PV, QStringLiteral("2000"));
  EXPECT_EQ(fPage->Investment->Text().left(1), QStringLiteral("-"));
  TypeInto(fPage->PV, QStringLiteral("0"));

  Choose(fPage->SolveRG, 2);
  EXPECT_EQ(fPage->Rate->Text(), QStringLiteral("1.00%"));
  EXPECT_EQ(fPage->RatePA->Text(), QStringLiteral("12.00%"));

  Choose(fPage->SolveRG, 3);
  EXPECT_EQ(fPage->Periods->Text(), QStringLiteral("12"));
  EXPECT_EQ(Messages(), QString());
}

TEST_F(InvestmentsPageTest, ZeroFutureValueClearsItsShare) {
  Choose(fPage->SolveRG, 1);
  TypeInto(fPage->FV, QStringLiteral("0"));
  EXPECT_EQ(fPage->FVPercent->Text(), QString());
}

TEST_F(InvestmentsPageTest, ClearKeepsTheOpeningBalance) {
  TypeInto(fPage->PV, QStringLiteral("500"));
  fPage->CopyBtn->click();
  EXPECT_EQ(Clipboard(), QStringLiteral("Present Value: 500.00\r\nInvestment: 100.00\r\n"
                                        "Future Value: 1,844.35\r\nRate Per Period: 1.00%\r\n"
                                        "Number of Periods: 12\r\nAmount of Interest: 144.35\r\n"
                                        "% of Future Value: 7.83%\r\nAPR: 12.68%"));
  fPage->ClearBtn->click();
  EXPECT_EQ(fPage->PV->Text(), QStringLiteral("500.00"));
  EXPECT_EQ(fPage->Investment->Text(), QString());
  EXPECT_EQ(fPage->FV->Text(), QString());
  EXPECT_EQ(fPage->Periods->Text(), QStringLiteral("1"));
  EXPECT_EQ(fPage->RatePA->Text(), QStringLiteral("12.00%"));
  EXPECT_EQ(fPage->Rate->Text(), QStringLiteral("1.00%"));
  EXPECT_EQ(fPage->IntAmount->Text(), QString());
  EXPECT_EQ(fPage->FVPercent->Text(), QString());
  EXPECT_EQ(fPage->APR->Text(), QString());
}

// The printed report lists the rate fields and the timing the copied lines leave out, with the
// page's captions and the rate to its last digit.
TEST_F(InvestmentsPageTest, ReportListsEveryInputWithItsCaption) {
  TypeInto(fPage->RatePA, QStringLiteral("6.5"));
  std::vector<std::pair<QString, QString>> fields;
  for (const ReportField& f : fPage->ReportFields()) {
    fields.emplace_back(ToQString(f.caption), ToQString(f.value));
  }
  const std::vector<std::pair<QString, QString>> expected = {
      {QStringLiteral("Present Value:"), QStringLiteral("0.00")},
      {QStringLiteral("Investment Per Period:"), QStringLiteral("100.00")},
      {QStringLiteral("Rate Per Period:"), QStringLiteral("0.541667%")},
      {QStringLiteral("Number of Periods:"), QStringLiteral("12")},
      {QStringLiteral("Rate Per Annum:"), QStringLiteral("6.50%")},
      {QStringLiteral("Periods Per Year:"), QStringLiteral("12")},
      {QStringLiteral("Solve For?"), QStringLiteral("Future Value")},
      {QStringLiteral("Investment at Start of Period"), QString()},
      {QStringLiteral("Future Value:"), fPage->FV->Text()},
      {QStringLiteral("Amount of Interest:"), fPage->IntAmount->Text()},
      {QStringLiteral("% of Future Value:"), QStringLiteral("3.467185%")},
      {QStringLiteral("Annual Percentage Rate:"), QStringLiteral("6.697185%")},
  };
  EXPECT_EQ(fields, expected);
}

}  // namespace
}  // namespace numora
