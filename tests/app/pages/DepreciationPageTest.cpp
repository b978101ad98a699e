#include <gtest/gtest.h>

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/pages/Depreciation.h"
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
  TypeInto(fPage->OriginalValue, QStringLiteral("0"));
  EXPECT_EQ(fPage->Rate->Text(), QString());
  EXPECT_EQ(fPage->OVPercent->Text(), QString());
  EXPECT_EQ(fPage->DeprAmount->Text(), QStringLiteral("-500.00"));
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
