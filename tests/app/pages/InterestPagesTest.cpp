#include <gtest/gtest.h>

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/pages/CompoundInterest.h"
#include "app/pages/SimpleInterest.h"
#include "tests/app/frame/PageTest.h"

namespace numora {
namespace {

class SimpleInterestPageTest : public PageTest<TSIForm> {};
class CompoundInterestPageTest : public PageTest<TCIForm> {};

TEST_F(SimpleInterestPageTest, InitialValuesSolveForTheFutureValue) {
  EXPECT_EQ(fPage->FV->Text(), QStringLiteral("112.00"));
  EXPECT_TRUE(fPage->FV->ReadOnly());
  EXPECT_EQ(fPage->IntAmount->Text(), QStringLiteral("12.00"));
  EXPECT_EQ(fPage->PVPercent->Text(), QStringLiteral("12.00%"));
  EXPECT_EQ(fPage->FVPercent->Text(), QStringLiteral("10.71%"));
  EXPECT_EQ(fPage->GetLogInfo(),
            QStringLiteral("SI(0) PV: 100.00 FV: 112.00 Rate: 1.00% NoPer: 12"));
  EXPECT_EQ(fPage->HelpContext(), 36000);
  EXPECT_EQ(fPage->TitleLbl->text(), QStringLiteral(" Simple Interest "));

  ShowTab(1);
  ASSERT_EQ(GridRows(), 14);
  EXPECT_EQ(fPage->PeriodGrid->model()->headerData(2, Qt::Horizontal).toString(),
            QStringLiteral("Cumulative Interest"));
  EXPECT_EQ(Cell(0, 0), QStringLiteral("Opening"));
  EXPECT_EQ(Cell(0, 3), QStringLiteral("100.00"));
  for (int i = 1; i <= 12; ++i) {
    EXPECT_EQ(Cell(i, 1), QStringLiteral("1.00")) << i;
    EXPECT_EQ(Cell(i, 3), QString::number(100 + i) + QStringLiteral(".00")) << i;
  }
  EXPECT_EQ(Cell(13, 0), QStringLiteral("Total"));
  EXPECT_EQ(Cell(13, 1), QStringLiteral("12.00"));
  EXPECT_EQ(Cell(13, 3), QStringLiteral("112.00"));
  EXPECT_EQ(Messages(), QString());
}

TEST_F(CompoundInterestPageTest, InitialValuesSolveForTheFutureValue) {
  EXPECT_EQ(fPage->FV->Text(), QStringLiteral("112.68"));
  EXPECT_EQ(fPage->IntAmount->Text(), QStringLiteral("12.68"));
  EXPECT_EQ(fPage->PVPercent->Text(), QStringLiteral("12.68%"));
  EXPECT_EQ(fPage->FVPercent->Text(), QStringLiteral("11.26%"));
  EXPECT_EQ(fPage->GetLogInfo(),
            QStringLiteral("CI(0) PV: 100.00 FV: 112.68 Rate: 1.00% NoPer: 12"));
  EXPECT_EQ(fPage->HelpContext(), 36050);
  ShowTab(1);
  ASSERT_EQ(GridRows(), 14);
  EXPECT_EQ(Cell(1, 1), QStringLiteral("1.00"));
  EXPECT_EQ(Cell(12, 1), QStringLiteral("1.12"));
  EXPECT_EQ(Cell(13, 1), QStringLiteral("12.68"));
  EXPECT_EQ(Cell(13, 3), QStringLiteral("112.68"));
}

TEST_F(CompoundInterestPageTest, SolvesEachValue) {
  Choose(fPage->SolveRG, 3);
  EXPECT_TRUE(fPage->Periods->ReadOnly());
  EXPECT_FALSE(fPage->FV->ReadOnly());
  TypeInto(fPage->FV, QStringLiteral("200"));
  TypeInto(fPage->Rate, QStringLiteral("6"));
  EXPECT_EQ(fPage->Periods->Text(), QStringLiteral("12"));  // 11.90 periods

  Choose(fPage->SolveRG, 2);
  EXPECT_TRUE(fPage->Rate->ReadOnly());
  EXPECT_TRUE(fPage->RatePA->ReadOnly());
  EXPECT_EQ(fPage->Rate->Text(), QStringLiteral("5.95%"));
  EXPECT_EQ(fPage->RatePA->Text(), QStringLiteral("71.36%"));

  Choose(fPage->SolveRG, 1);
  EXPECT_TRUE(fPage->PV->ReadOnly());
  EXPECT_EQ(fPage->PV->Text(), QStringLiteral("100.00"));
  EXPECT_EQ(Messages(), QString());
}

// Values that cannot give an answer leave the solved field as it was, without a message.
TEST_F(CompoundInterestPageTest, GuardsLeaveTheSolvedFieldWithoutAMessage) {
  Choose(fPage->SolveRG, 1);
  TypeInto(fPage->Rate, QStringLiteral("0"));
  EXPECT_EQ(fPage->PV->Text(), QStringLiteral("100.00"));
  EXPECT_EQ(fPage->FV->Text(), QStringLiteral("112.68"));
  EXPECT_TRUE(fPage->PV->ReadOnly());

  Choose(fPage->SolveRG, 3);
  EXPECT_EQ(fPage->Periods->Text(), QStringLiteral("12"));
  EXPECT_EQ(Messages(), QString());
}

TEST_F(SimpleInterestPageTest, PeriodsOutOfRangeAreReportedAndNoCountLeft) {
  Choose(fPage->SolveRG, 3);
  TypeInto(fPage->FV, QStringLiteral("90"));
  EXPECT_EQ(Messages(), QStringLiteral("Number of Periods out of range"));
  // The count solved for the old future value does not stay beside the new one.
  EXPECT_EQ(fPage->Periods->Text(), QString());
  EXPECT_TRUE(fPage->Periods->ReadOnly());
  TypeInto(fPage->FV, QStringLiteral("150"));
  EXPECT_EQ(fPage->Periods->Text(), QStringLiteral("50"));
}

TEST_F(SimpleInterestPageTest, ZeroFutureValueClearsItsShare) {
  Choose(fPage->SolveRG, 1);
  TypeInto(fPage->FV, QStringLiteral("0"));
  EXPECT_EQ(fPage->PV->Text(), QStringLiteral("0.00"));
  EXPECT_EQ(fPage->FVPercent->Text(), QString());
  EXPECT_EQ(fPage->PVPercent->Text(), QString());
}

TEST_F(SimpleInterestPageTest, ClearCopyAndLog) {
  fPage->CopyBtn->click();
  EXPECT_EQ(Clipboard(),
            QStringLiteral("Present Value: 100.00\r\nFuture Value: 112.00\r\n"
                           "Rate Per Period: 1.00%\r\nNumber of Periods: 12\r\n"
                           "Amount of Interest: 12.00\r\n% of Present Value: 12.00%\r\n"
                           "% of Future Value: 10.71%"));
  ShowTab(1);
  fPage->CopyBtn->click();
  EXPECT_TRUE(Clipboard().startsWith(
      QStringLiteral("Period\tInterest\tCumulative Interest\tBalance\r\nOpening\t\t\t100.00\r\n"
                     "1\t1.00\t1.00\t101.00\r\n")));
  EXPECT_TRUE(Clipboard().endsWith(QStringLiteral("Total\t12.00\t\t112.00\r\n")));
  ShowTab(0);

  Choose(fPage->SolveRG, 2);
  fPage->ClearBtn->click();
  EXPECT_EQ(fPage->PV->Text(), QString());
  EXPECT_EQ(fPage->FV->Text(), QString());
  EXPECT_EQ(fPage->Periods->Text(), QStringLiteral("1"));
  EXPECT_EQ(fPage->PeriodsPA->Text(), QStringLiteral("12"));
  EXPECT_EQ(fPage->RatePA->Text(), QStringLiteral("12.00%"));
  EXPECT_EQ(fPage->Rate->Text(), QStringLiteral("1.00%"));
  EXPECT_EQ(fPage->IntAmount->Text(), QString());
  EXPECT_EQ(fPage->PVPercent->Text(), QString());
  EXPECT_EQ(fPage->FVPercent->Text(), QString());
  EXPECT_EQ(fPage->GetLogInfo(), QStringLiteral("SI(2) PV:  FV:  Rate: 1.00% NoPer: 1"));
}

TEST_F(SimpleInterestPageTest, RatePerAnnumKeepsTheRateInStep) {
  TypeInto(fPage->RatePA, QStringLiteral("24"));
  EXPECT_EQ(fPage->Rate->Text(), QStringLiteral("2.00%"));
  EXPECT_EQ(fPage->FV->Text(), QStringLiteral("124.00"));
  TypeInto(fPage->Rate, QStringLiteral("0.5"));
  EXPECT_EQ(fPage->RatePA->Text(), QStringLiteral("6.00%"));
  EXPECT_EQ(fPage->FV->Text(), QStringLiteral("106.00"));
}

}  // namespace
}  // namespace numora
