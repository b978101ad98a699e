#include <gtest/gtest.h>

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/controls/OrvKitEdit.h"
#include "app/controls/OrvKitNumEdit.h"
#include "app/controls/OrvKitSpinEdit.h"
#include "app/pages/Depreciation.h"
#include "app/widgets/OrvKitCheckBox.h"
#include "app/widgets/OrvKitGroupCtrls.h"
#include "app/widgets/OrvKitLabel.h"
#include "tests/app/frame/PageTest.h"

namespace numora {
namespace {

class DepreciationPageTest : public PageTest<TDepForm> {
 protected:
  QStringList Column(int column) {
    QStringList cells;
    for (int row = 1; row + 1 < GridRows(); ++row) cells << Cell(row, column);
    return cells;
  }
};

TEST_F(DepreciationPageTest, StraightLineSolvesTheRate) {
  EXPECT_EQ(fPage->Rate->Text(), QStringLiteral("18.00%"));
  EXPECT_TRUE(fPage->Rate->ReadOnly());
  EXPECT_EQ(fPage->DeprAmount->Text(), QStringLiteral("4,500.00"));
  EXPECT_EQ(fPage->OVPercent->Text(), QStringLiteral("90.00%"));
  EXPECT_EQ(fPage->TitleLbl->text(), QStringLiteral(" Depreciation  "));
  EXPECT_EQ(fPage->HelpContext(), 36200);
  EXPECT_EQ(fPage->GetLogInfo(),
            QStringLiteral("Depr(0) OV: 5,000.00 CV: 500.00 Rate: 18.00% NoPer: 5"));
  ShowTab(1);
  ASSERT_EQ(GridRows(), 7);
  EXPECT_EQ(Cell(0, 0), QStringLiteral("Opening"));
  EXPECT_EQ(Cell(0, 1), QStringLiteral("5,000.00"));
  EXPECT_EQ(Column(1), (QStringList{QStringLiteral("4,100.00"), QStringLiteral("3,200.00"),
                                    QStringLiteral("2,300.00"), QStringLiteral("1,400.00"),
                                    QStringLiteral("500.00")}));
  EXPECT_EQ(Column(2), QStringList(5, QStringLiteral("900.00")));
  EXPECT_EQ(Cell(6, 0), QStringLiteral("Closing"));
  EXPECT_EQ(Cell(6, 1), QStringLiteral("500.00"));
  EXPECT_EQ(Cell(6, 2), QStringLiteral("4,500.00"));
  EXPECT_EQ(Messages(), QString());
}

TEST_F(DepreciationPageTest, ChargesOfTheOtherMethods) {
  struct Case {
    int method;
    QStringList charges;
    QString closing;
  } cases[] = {
      {1,
       {QStringLiteral("2,000.00"), QStringLiteral("1,200.00"), QStringLiteral("720.00"),
        QStringLiteral("432.00"), QStringLiteral("259.20")},
       QStringLiteral("388.80")},
      {2,
       {QStringLiteral("1,500.00"), QStringLiteral("1,200.00"), QStringLiteral("900.00"),
        QStringLiteral("600.00"), QStringLiteral("300.00")},
       QStringLiteral("500.00")},
      {3,
       {QStringLiteral("2,000.00"), QStringLiteral("1,200.00"), QStringLiteral("720.00"),
        QStringLiteral("432.00"), QStringLiteral("148.00")},
       QStringLiteral("500.00")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    ShowTab(0);
    // Declining balance overwrites the closing value; each case starts from 500.
    Choose(fPage->SolveRG, 0);
    TypeInto(fPage->ClosingValue, QStringLiteral("500"));
    Choose(fPage->SolveRG, c.method);
    if (c.method == 1) {
      TypeInto(fPage->Rate, QStringLiteral("40"));
      EXPECT_EQ(fPage->ClosingValue->Text(), QStringLiteral("388.80"));
      EXPECT_TRUE(fPage->ClosingValue->ReadOnly());
    }
    ShowTab(1);
    EXPECT_EQ(Column(2), c.charges);
    EXPECT_EQ(Cell(6, 1), c.closing);
  }
  EXPECT_EQ(Messages(), QString());
}

TEST_F(DepreciationPageTest, RateFieldFollowsTheMethod) {
  const auto enabled = [&] {
    EXPECT_EQ(fPage->Rate->isEnabled(), fPage->RateLbl->isEnabled());
    return fPage->Rate->isEnabled();
  };
  EXPECT_TRUE(enabled());
  EXPECT_EQ(fPage->RateLbl->text(), QStringLiteral("Depreciation Rate:"));
  Choose(fPage->SolveRG, 2);
  EXPECT_FALSE(enabled());
  EXPECT_EQ(fPage->GetLogInfo(), QStringLiteral("Depr(2) OV: 5,000.00 CV: 500.00 NoPer: 5"));
  fPage->CopyBtn->click();
  EXPECT_EQ(Clipboard(),
            QStringLiteral("Original Value: 5,000.00\r\nClosing Value: 500.00\r\n"
                           "Number of Periods: 5\r\nAmount of Depreciation: 4,500.00\r\n"
                           "% of Opening Value: 90.00%"));
  // Double declining balance shows and records the rate its schedule applies, 2 / periods.
  Choose(fPage->SolveRG, 3);
  EXPECT_TRUE(enabled());
  EXPECT_TRUE(fPage->Rate->ReadOnly());
  EXPECT_EQ(fPage->Rate->Text(), QStringLiteral("40.00%"));
  TypeInto(fPage->Periods, QStringLiteral("6"));
  EXPECT_EQ(fPage->Rate->Text(), QStringLiteral("33.33%"));
  fPage->CopyBtn->click();
  EXPECT_TRUE(Clipboard().contains(QStringLiteral("\r\nRate Per Period: 33.33%\r\n")))
      << Clipboard().toStdString();
  EXPECT_EQ(fPage->GetLogInfo(),
            QStringLiteral("Depr(3) OV: 5,000.00 CV: 500.00 Rate: 33.33% NoPer: 6"));
  ShowTab(1);
  EXPECT_EQ(Cell(1, 2), QStringLiteral("1,666.67"));  // a third of 5,000.00
  ShowTab(0);
  Choose(fPage->SolveRG, 1);
  EXPECT_TRUE(enabled());
  EXPECT_FALSE(fPage->Rate->ReadOnly());
  Choose(fPage->SolveRG, 0);
  EXPECT_TRUE(enabled());
}

TEST_F(DepreciationPageTest, ZeroOriginalValueClearsTheRate) {
  TypeInto(fPage->ClosingValue, QStringLiteral("0"));
  TypeInto(fPage->OriginalValue, QStringLiteral("0"));
  EXPECT_EQ(fPage->Rate->Text(), QString());
  EXPECT_EQ(fPage->OVPercent->Text(), QString());
  EXPECT_EQ(fPage->DeprAmount->Text(), QStringLiteral("0.00"));
  EXPECT_EQ(Messages(), QString());
  // A closing value above the original one would write the asset up.
  TypeInto(fPage->ClosingValue, QStringLiteral("500"));
  EXPECT_EQ(Messages(),
            QStringLiteral("Closing Value must be from 0 to the Original Value (0.00)"));
}

// From October the first year takes 3/12 of a year's 900.00 and a sixth year the other 9/12.
TEST_F(DepreciationPageTest, FirstYearFromAnyMonth) {
  TypeInto(fPage->MonthSE, QStringLiteral("10"));
  EXPECT_EQ(fPage->DeprAmount->Text(), QStringLiteral("4,500.00"));
  EXPECT_EQ(fPage->GetLogInfo(),
            QStringLiteral("Depr(0) OV: 5,000.00 CV: 500.00 Rate: 18.00% NoPer: 5 Month: 10"));
  ShowTab(1);
  ASSERT_EQ(GridRows(), 8);
  EXPECT_EQ(Column(2), (QStringList{QStringLiteral("225.00"), QStringLiteral("900.00"),
                                    QStringLiteral("900.00"), QStringLiteral("900.00"),
                                    QStringLiteral("900.00"), QStringLiteral("675.00")}));
  EXPECT_EQ(Cell(7, 1), QStringLiteral("500.00"));
  ShowTab(0);
  TypeInto(fPage->MonthSE, QStringLiteral("13"));
  EXPECT_NE(Messages(), QString());
  EXPECT_EQ(fPage->MonthSE->Value(), 10);
}

// Each method enables the fields it reads: 150 % declining balance switching in year 4 (30 %
// of 3,430.00 is 1,029.00, the straight line on the rest over two years 1,215.00).
TEST_F(DepreciationPageTest, DecliningFactorAndSwitch) {
  TypeInto(fPage->OriginalValue, QStringLiteral("10000"));
  TypeInto(fPage->ClosingValue, QStringLiteral("1000"));
  EXPECT_FALSE(fPage->Factor->isEnabled());
  EXPECT_FALSE(fPage->SwitchCB->isEnabled());
  Choose(fPage->SolveRG, 3);
  EXPECT_TRUE(fPage->Factor->isEnabled());
  EXPECT_FALSE(fPage->UnitsEdit->isEnabled());
  TypeInto(fPage->Factor, QStringLiteral("150"));
  EXPECT_EQ(fPage->Rate->Text(), QStringLiteral("30.00%"));
  QTest::mouseClick(fPage->SwitchCB, Qt::LeftButton);
  ASSERT_TRUE(fPage->SwitchCB->Checked());
  EXPECT_EQ(fPage->DeprAmount->Text(), QStringLiteral("9,000.00"));
  EXPECT_EQ(fPage->GetLogInfo(), QStringLiteral("Depr(3) OV: 10,000.00 CV: 1,000.00 Rate: "
                                                "30.00% NoPer: 5 Factor: 150.00% Switch"));
  ShowTab(1);
  EXPECT_EQ(Column(2), (QStringList{QStringLiteral("3,000.00"), QStringLiteral("2,100.00"),
                                    QStringLiteral("1,470.00"), QStringLiteral("1,215.00"),
                                    QStringLiteral("1,215.00")}));
  // Without the switch the value stops above the closing value, and the amount says so.
  ShowTab(0);
  QTest::mouseClick(fPage->SwitchCB, Qt::LeftButton);
  EXPECT_EQ(fPage->DeprAmount->Text(), QStringLiteral("8,319.30"));
  TypeInto(fPage->Factor, QStringLiteral("0"));
  EXPECT_EQ(Messages(), QStringLiteral("Factor must be greater than 0"));
}

TEST_F(DepreciationPageTest, UnitsOfProduction) {
  TypeInto(fPage->OriginalValue, QStringLiteral("10000"));
  TypeInto(fPage->ClosingValue, QStringLiteral("1000"));
  Choose(fPage->SolveRG, 4);
  EXPECT_FALSE(fPage->Periods->isEnabled());
  EXPECT_FALSE(fPage->MonthSE->isEnabled());
  TypeInto(fPage->TotalUnits, QStringLiteral("6000"));
  TypeInto(fPage->UnitsEdit, QStringLiteral("1000; 2500; 1500; 1100"));
  EXPECT_EQ(Messages(), QStringLiteral("Units per Period add up to 6,100, 100 more than the "
                                       "Total Units (6,000)"));
  TypeInto(fPage->UnitsEdit, QStringLiteral("1000; 2500; 1500; 1000"));
  EXPECT_EQ(fPage->DeprAmount->Text(), QStringLiteral("9,000.00"));
  EXPECT_EQ(fPage->GetLogInfo(),
            QStringLiteral("Depr(4) OV: 10,000.00 CV: 1,000.00 NoPer: 4 Units: 6,000.00"));
  ShowTab(1);
  EXPECT_EQ(Column(2), (QStringList{QStringLiteral("1,500.00"), QStringLiteral("3,750.00"),
                                    QStringLiteral("2,250.00"), QStringLiteral("1,500.00")}));
}

// 7-year property, half-year convention, on 10,000.00: the accumulated shares rounded to the
// cent, 1,428.57, 3,877.55, 5,626.82, 6,876.30, 7,768.79, 8,661.27, 9,553.76, 10,000.00.
TEST_F(DepreciationPageTest, MacrsWritesOffTheCost) {
  TypeInto(fPage->OriginalValue, QStringLiteral("10000"));
  Choose(fPage->SolveRG, 5);
  EXPECT_FALSE(fPage->ClosingValue->isEnabled());
  EXPECT_FALSE(fPage->Rate->isEnabled());
  EXPECT_TRUE(fPage->ClassRG->isEnabled());
  EXPECT_EQ(fPage->DeprAmount->Text(), QStringLiteral("10,000.00"));
  EXPECT_EQ(fPage->GetLogInfo(),
            QStringLiteral("Depr(5) OV: 10,000.00 Class: 7 years Conv: Half-Year"));
  ShowTab(1);
  EXPECT_EQ(Column(2), (QStringList{QStringLiteral("1,428.57"), QStringLiteral("2,448.98"),
                                    QStringLiteral("1,749.27"), QStringLiteral("1,249.48"),
                                    QStringLiteral("892.49"), QStringLiteral("892.48"),
                                    QStringLiteral("892.49"), QStringLiteral("446.24")}));
  ShowTab(0);
  // Real property is straight line from the middle of its month: 27.5 years from March has
  // 9.5 of 330 months in the first year, 287.88.
  Choose(fPage->ClassRG, 6);
  EXPECT_EQ(fPage->ConventionRG->ItemIndex(), 2);
  EXPECT_FALSE(fPage->ConventionRG->isEnabled());
  TypeInto(fPage->MonthSE, QStringLiteral("3"));
  ShowTab(1);
  EXPECT_EQ(GridRows(), 30);  // opening, 28 years, closing
  EXPECT_EQ(Cell(1, 2), QStringLiteral("287.88"));
  ShowTab(0);
  Choose(fPage->ClassRG, 1);
  EXPECT_EQ(fPage->ConventionRG->ItemIndex(), 0);
  EXPECT_EQ(Messages(), QString());
}

TEST_F(DepreciationPageTest, ClearAndTheLabelsAsShown) {
  const auto labels = fPage->template findChildren<TOrvKitLabel*>();
  QStringList captions;
  for (const auto* l : labels) captions << l->text();
  EXPECT_TRUE(captions.contains(QStringLiteral("Orginal Value:")));
  EXPECT_TRUE(captions.contains(QStringLiteral("% of Orignial Value:")));
  fPage->ClearBtn->click();
  EXPECT_EQ(fPage->OriginalValue->Text(), QString());
  EXPECT_EQ(fPage->ClosingValue->Text(), QString());
  EXPECT_EQ(fPage->Periods->Text(), QStringLiteral("4"));
  EXPECT_EQ(fPage->Rate->Text(), QStringLiteral("25.00%"));
  EXPECT_EQ(fPage->DeprAmount->Text(), QString());
  EXPECT_EQ(fPage->OVPercent->Text(), QString());
}

}  // namespace
}  // namespace numora
