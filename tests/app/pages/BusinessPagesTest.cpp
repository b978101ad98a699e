#include <gtest/gtest.h>

#include <QCheckBox>
#include "app/calculator/OrvKitCalcEdit.h"
#include "app/pages/BusinessPages.h"
#include "tests/app/frame/PageTest.h"

namespace numora {
namespace {

class IntConvPageTest : public PageTest<TIntConvForm> {};
class PctChangePageTest : public PageTest<TPctChangeForm> {};
class BreakevenPageTest : public PageTest<TBreakevenForm> {};
class MarginPageTest : public PageTest<TMarginForm> {};

TEST_F(IntConvPageTest, ConvertsEitherRateAndGivesTheEquivalent) {
  // 6 % monthly: 1.005^12 - 1 = 6.1678 %; quarterly 4 x (1.005^3 - 1) = 6.0301 %.
  EXPECT_EQ(fPage->Effective->Text(), QStringLiteral("6.17%"));
  EXPECT_EQ(fPage->Equivalent->Text(), QStringLiteral("6.03%"));
  EXPECT_EQ(fPage->GetLogInfo(),
            QStringLiteral("IC(0) Nominal: 6.00% Compounds: 12 Effective: 6.17% Equivalent: 6.03% "
                           "Compounds: 4"));
  // Exactly halfway at four decimals: shown at six.
  fPage->DPSpin->SetValue(6);
  EXPECT_EQ(fPage->Equivalent->Text(), QStringLiteral("6.030050%"));
  fPage->DPSpin->SetValue(4);
  TypeInto(fPage->OtherCompoundsPA, QStringLiteral("2"));
  EXPECT_EQ(fPage->Equivalent->Text(), QStringLiteral("6.0755%"));

  TypeInto(fPage->Nominal, QStringLiteral("10"));
  EXPECT_EQ(fPage->Effective->Text(), QStringLiteral("10.4713%"));
  QTest::mouseClick(fPage->ContinuousCB, Qt::LeftButton);
  EXPECT_FALSE(fPage->CompoundsPA->isEnabled());
  EXPECT_EQ(fPage->Effective->Text(), QStringLiteral("10.5171%"));
  bool reported = false;
  for (const ReportField& f : fPage->ReportFields()) {
    if (f.caption == u"Continuous (Compounds Per Year)") reported = f.value == u"Yes";
  }
  EXPECT_TRUE(reported);
  EXPECT_TRUE(fPage->GetLogInfo().contains(QStringLiteral(" Compounds: Continuous Effective: ")));

  Choose(fPage->SolveRG, 1);
  EXPECT_TRUE(fPage->Nominal->ReadOnly());
  TypeInto(fPage->Effective, QStringLiteral("8.5"));
  EXPECT_EQ(fPage->Nominal->Text(), QStringLiteral("8.1580%"));  // ln 1.085
  QTest::mouseClick(fPage->ContinuousCB, Qt::LeftButton);
  EXPECT_EQ(fPage->Nominal->Text(), QStringLiteral("8.1858%"));  // 12 x (1.085^(1/12) - 1)
  // Twice a year: 2 x (1.085^(1/2) - 1) = 8.3267 %.
  EXPECT_EQ(fPage->GetLogInfo(),
            QStringLiteral("IC(1) Nominal: 8.1858% Compounds: 12 Effective: 8.5000% "
                           "Equivalent: 8.3267% Compounds: 2"));

  // Clear resets the boxes without computing: the rates stay empty.
  QTest::mouseClick(fPage->ContinuousCB, Qt::LeftButton);
  fPage->ClearBtn->click();
  EXPECT_FALSE(fPage->ContinuousCB->isChecked());
  EXPECT_TRUE(fPage->CompoundsPA->isEnabled());
  EXPECT_EQ(fPage->Nominal->Text(), QString());
  EXPECT_EQ(fPage->Equivalent->Text(), QString());
  EXPECT_EQ(Messages(), QString());
}

TEST_F(IntConvPageTest, RefusesWhatHasNoRateAndChangesNothing) {
  TypeInto(fPage->CompoundsPA, QStringLiteral("400"));
  EXPECT_EQ(Messages(), QStringLiteral("'400' is not a whole number from 1 to 365"));
  EXPECT_EQ(fPage->CompoundsPA->Value(), 12);
  EXPECT_EQ(fPage->Effective->Text(), QStringLiteral("6.17%"));
  TypeInto(fPage->CompoundsPA, QStringLiteral("12"));

  Choose(fPage->SolveRG, 1);
  fMessages.Clear();
  TypeInto(fPage->Effective, QStringLiteral("-100"));
  EXPECT_EQ(Messages(),
            QStringLiteral("An effective rate of -100% or less leaves nothing to compound"));
  EXPECT_EQ(fPage->Nominal->Text(), QStringLiteral("6.00%"));
  EXPECT_EQ(fPage->Equivalent->Text(), QStringLiteral("6.03%"));
}

TEST_F(PctChangePageTest, SolvesTheChangeOrThePeriods) {
  EXPECT_EQ(fPage->Change->Text(), QStringLiteral("50.00%"));
  TypeInto(fPage->Periods, QStringLiteral("3"));
  EXPECT_EQ(fPage->Change->Text(), QStringLiteral("14.47%"));  // 1.5^(1/3) - 1
  EXPECT_EQ(fPage->TotalChange->Text(), QStringLiteral("50.00%"));
  EXPECT_EQ(fPage->ChangeAmount->Text(), QStringLiteral("50.00"));
  EXPECT_EQ(fPage->GetLogInfo(),
            QStringLiteral("PC(2) Old: 100.00 New: 150.00 Change: 14.47% NoPer: 3.00"));

  Choose(fPage->SolveRG, 3);
  TypeInto(fPage->Change, QStringLiteral("6"));
  TypeInto(fPage->NewValue, QStringLiteral("200"));
  EXPECT_EQ(fPage->Periods->Text(), QStringLiteral("11.90"));  // ln 2 / ln 1.06

  Choose(fPage->SolveRG, 0);
  TypeInto(fPage->NewValue, QStringLiteral("1000"));
  TypeInto(fPage->Change, QStringLiteral("5"));
  TypeInto(fPage->Periods, QStringLiteral("2"));
  EXPECT_EQ(fPage->OldValue->Text(), QStringLiteral("907.03"));  // 1000 / 1.05^2
  EXPECT_EQ(Messages(), QString());
}

TEST_F(PctChangePageTest, RefusesAZeroOldValueAndNegativePeriods) {
  const struct {
    QWidget* field;
    const char* text;
    const char* message;
  } cases[] = {
      {fPage->OldValue, "0", "Old value cannot be zero: a change from zero has no percentage"},
      {fPage->Periods, "-2", "Number of periods cannot be negative"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TypeInto(fPage->OldValue, QStringLiteral("100"));
    TypeInto(fPage->Periods, QStringLiteral("1"));
    fMessages.Clear();
    TypeInto(c.field, QString::fromLatin1(c.text));
    EXPECT_EQ(Messages(), QString::fromLatin1(c.message));
    EXPECT_EQ(fPage->Change->Text(), QStringLiteral("50.00%"));
    EXPECT_EQ(fPage->TotalChange->Text(), QStringLiteral("50.00%"));
  }
}

TEST_F(BreakevenPageTest, SolvesTheQuantityAndThePrice) {
  EXPECT_EQ(fPage->Quantity->Text(), QStringLiteral("500.00"));
  EXPECT_EQ(fPage->Contribution->Text(), QStringLiteral("20.00"));
  EXPECT_EQ(fPage->Revenue->Text(), QStringLiteral("25,000.00"));
  TypeInto(fPage->Profit, QStringLiteral("2000"));
  EXPECT_EQ(fPage->Quantity->Text(), QStringLiteral("600.00"));
  EXPECT_EQ(fPage->GetLogInfo(), QStringLiteral("BE(4) Fixed: 10,000.00 Variable: 30.00 "
                                                "Price: 50.00 Profit: 2,000.00 Qty: 600.00"));

  Choose(fPage->SolveRG, 2);
  EXPECT_TRUE(fPage->Price->ReadOnly());
  EXPECT_FALSE(fPage->Quantity->ReadOnly());
  TypeInto(fPage->Quantity, QStringLiteral("400"));
  EXPECT_EQ(fPage->Price->Text(), QStringLiteral("60.00"));  // 30 + 12,000 / 400
  EXPECT_EQ(Messages(), QString());
}

TEST_F(BreakevenPageTest, PriceAtTheVariableCostIsRefusedAndNothingChanges) {
  TypeInto(fPage->Price, QStringLiteral("30"));
  EXPECT_EQ(
      Messages(),
      QStringLiteral("Price per unit equals variable cost per unit: no quantity breaks even"));
  EXPECT_EQ(fPage->Quantity->Text(), QStringLiteral("500.00"));
  EXPECT_EQ(fPage->Contribution->Text(), QStringLiteral("20.00"));
  EXPECT_EQ(fPage->Revenue->Text(), QStringLiteral("25,000.00"));
}

TEST_F(MarginPageTest, SolvesTheMarginAndThePrice) {
  // Cost 40, price 60: margin 20 / 60, markup 20 / 40.
  EXPECT_EQ(fPage->Margin->Text(), QStringLiteral("33.33%"));
  EXPECT_EQ(fPage->Markup->Text(), QStringLiteral("50.00%"));
  EXPECT_EQ(fPage->GrossProfit->Text(), QStringLiteral("20.00"));
  EXPECT_EQ(fPage->GetLogInfo(),
            QStringLiteral("PM(2) Cost: 40.00 Price: 60.00 Margin: 33.33% Markup: 50.00%"));

  Choose(fPage->SolveRG, 1);
  TypeInto(fPage->Cost, QStringLiteral("100"));
  TypeInto(fPage->Margin, QStringLiteral("20"));
  EXPECT_EQ(fPage->Price->Text(), QStringLiteral("125.00"));
  EXPECT_EQ(fPage->Markup->Text(), QStringLiteral("25.00%"));

  fPage->CopyBtn->click();
  EXPECT_EQ(Clipboard(),
            QStringLiteral("Cost: 100.00\r\nSelling Price: 125.00\r\nGross Margin: 20.00%\r\n"
                           "Markup: 25.00%\r\nGross Profit: 25.00"));
  EXPECT_EQ(Messages(), QString());
}

TEST_F(MarginPageTest, AMarginOfAHundredPercentIsRefusedAndNothingChanges) {
  Choose(fPage->SolveRG, 1);
  TypeInto(fPage->Margin, QStringLiteral("100"));
  EXPECT_EQ(Messages(),
            QStringLiteral("Margin must be less than 100%: the cost would be zero or less"));
  EXPECT_EQ(fPage->Price->Text(), QStringLiteral("60.00"));
  EXPECT_EQ(fPage->Markup->Text(), QStringLiteral("50.00%"));
  EXPECT_EQ(fPage->GrossProfit->Text(), QStringLiteral("20.00"));

  fPage->ClearBtn->click();
  for (QWidget* field : {static_cast<QWidget*>(fPage->Cost), static_cast<QWidget*>(fPage->Price)}) {
    EXPECT_EQ(static_cast<TMoneyEdit*>(field)->Text(), QString());
  }
  EXPECT_EQ(fPage->Margin->Text(), QString());
  EXPECT_EQ(fPage->Markup->Text(), QString());
}

}  // namespace
}  // namespace numora
