#include <gtest/gtest.h>

#include <QCheckBox>
#include <optional>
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

TEST_F(IntConvPageTest, RefusesWhatHasNoRateAndLeavesNoFigureOfIt) {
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
  EXPECT_EQ(fPage->Nominal->Text(), QString());
  EXPECT_EQ(fPage->Equivalent->Text(), QString());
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

TEST_F(PctChangePageTest, RefusesAZeroOldValueAndNegativePeriodsAndLeavesNoFigure) {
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
    EXPECT_EQ(fPage->Change->Text(), QString());
    EXPECT_EQ(fPage->TotalChange->Text(), QString());
    EXPECT_EQ(fPage->ChangeAmount->Text(), QString());
  }
}

// Values below a cent keep every digit, and a change between negatives is measured against the
// size of the old value.
TEST_F(PctChangePageTest, FractionsOfACentAndNegativeValues) {
  const struct {
    const char* oldValue;
    const char* newValue;
    const char* change;
    const char* amount;
  } cases[] = {
      {"0.00012", "0.00018", "50.00%", "0.00"},
      {"0.00004", "0.00008", "100.00%", "0.00"},
      {"-100", "-150", "-50.00%", "-50.00"},
      {"-100", "-50", "50.00%", "50.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.oldValue);
    TypeInto(fPage->OldValue, QString::fromLatin1(c.oldValue));
    TypeInto(fPage->NewValue, QString::fromLatin1(c.newValue));
    EXPECT_EQ(fPage->Change->Text(), QString::fromLatin1(c.change));
    EXPECT_EQ(fPage->TotalChange->Text(), QString::fromLatin1(c.change));
    EXPECT_EQ(fPage->ChangeAmount->Text(), QString::fromLatin1(c.amount));
  }
  EXPECT_EQ(Messages(), QString());
}

// A money field and a rate field, typed under each region's separators: read as meant, or
// refused with a message that shows the number in this format, the value kept.
TEST_F(PctChangePageTest, TypedValuesAreReadInTheRegionalFormatOrRefused) {
  struct Case {
    const char* region;
    char16_t decimal, group;
    bool rate;  // into Percent Change, else into Old Value
    QString typed;
    std::optional<long double> value;  // none: refused
    QString message;
  } cases[] = {
      {"en_US", u'.', u',', false, "1,234.5", 1234.5L, {}},
      {"en_US", u'.', u',', true, "6.5", 0.065L, {}},
      {"en_GB", u'.', u',', false, "1,2", std::nullopt,
       "\"1,2\" is not a number in this format: use 1.2"},
      {"en_GB", u'.', u',', true, "6,5", std::nullopt,
       "\"6,5\" is not a number in this format: use 6.5"},
      {"en_GB", u'.', u',', false, "1 2", std::nullopt, "\"1 2\" is not a number in this format"},
      {"de_DE", u',', u'.', false, "1.234,5", 1234.5L, {}},
      {"de_DE", u',', u'.', true, "6.5", std::nullopt,
       "\"6.5\" is not a number in this format: use 6,5"},
      {"de_DE", u',', u'.', true, "6,5", 0.065L, {}},
      {"fr_FR", u',', u'\u202F', false, "1 234,5", 1234.5L, {}},
      {"fr_FR", u',', u'\u202F', true, "6,5", 0.065L, {}},
  };
  Choose(fPage->SolveRG, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.region << " " << c.typed.toStdString());
    FormatSettings fs = GlobalFormatSettings();
    fs.DecimalSeparator = c.decimal;
    fs.ThousandSeparator = c.group;
    ScopedFormatSettings regional(fs);
    fPage->OldValue->SetAsFloat(100);
    fPage->Change->SetAsFloat(0.1L);
    fPage->ComputeBtn->click();
    fMessages.Clear();
    if (c.rate) {
      TypeInto(fPage->Change, c.typed);
    } else {
      TypeInto(fPage->OldValue, c.typed);
    }
    const long double read = c.rate ? fPage->Change->AsFloat() : fPage->OldValue->AsFloat();
    if (c.value) {
      EXPECT_EQ(Messages(), QString());
      EXPECT_NEAR(static_cast<double>(read), static_cast<double>(*c.value), 1e-15);
    } else {
      EXPECT_EQ(Messages(), c.message);
      EXPECT_NEAR(static_cast<double>(read), c.rate ? 0.1 : 100.0, 1e-15);
    }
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

TEST_F(BreakevenPageTest, PriceAtTheVariableCostIsRefusedAndLeavesNoFigure) {
  TypeInto(fPage->Price, QStringLiteral("30"));
  EXPECT_EQ(
      Messages(),
      QStringLiteral("Price per unit equals variable cost per unit: no quantity breaks even"));
  EXPECT_EQ(fPage->Quantity->Text(), QString());
  EXPECT_EQ(fPage->Contribution->Text(), QString());
  EXPECT_EQ(fPage->Revenue->Text(), QString());
}

// Per-unit amounts below a cent are read whole: 1,000 / (0.0125 - 0.00125) = 88,888.89.
TEST_F(BreakevenPageTest, PerUnitFractionsOfACentAreKept) {
  TypeInto(fPage->FixedCosts, QStringLiteral("1,000"));
  TypeInto(fPage->VariableCost, QStringLiteral("0.00125"));
  TypeInto(fPage->Price, QStringLiteral("0.0125"));
  EXPECT_EQ(fPage->Quantity->Text(), QStringLiteral("88,888.89"));
  EXPECT_EQ(fPage->Revenue->Text(), QStringLiteral("1,111.11"));
  fPage->DPSpin->SetValue(5);
  EXPECT_EQ(fPage->VariableCost->Text(), QStringLiteral("0.00125"));
  EXPECT_EQ(fPage->Contribution->Text(), QStringLiteral("0.01125"));
  EXPECT_EQ(Messages(), QString());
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

TEST_F(MarginPageTest, AMarginOfAHundredPercentIsRefusedAndLeavesNoFigure) {
  Choose(fPage->SolveRG, 1);
  TypeInto(fPage->Margin, QStringLiteral("100"));
  EXPECT_EQ(Messages(),
            QStringLiteral("Margin must be less than 100%: the cost would be zero or less"));
  EXPECT_EQ(fPage->Price->Text(), QString());
  EXPECT_EQ(fPage->Markup->Text(), QString());
  EXPECT_EQ(fPage->GrossProfit->Text(), QString());

  fPage->ClearBtn->click();
  for (QWidget* field : {static_cast<QWidget*>(fPage->Cost), static_cast<QWidget*>(fPage->Price)}) {
    EXPECT_EQ(static_cast<TMoneyEdit*>(field)->Text(), QString());
  }
  EXPECT_EQ(fPage->Margin->Text(), QString());
  EXPECT_EQ(fPage->Markup->Text(), QString());
}

}  // namespace
}  // namespace numora
