#include <gtest/gtest.h>

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/controls/OrvKitCalEdit.h"
#include "app/controls/OrvKitEdit.h"
#include "app/controls/OrvKitNumEdit.h"
#include "app/pages/Bonds.h"
#include "tests/app/frame/PageTest.h"

namespace numora {
namespace {

class BondsPageTest : public PageTest<TBondForm> {
 protected:
  // 5.75 % half-yearly coupons, settled 15 February 2008, US 360.
  void TypeBond(const QString& maturity) {
    TypeInto(fPage->SettlementDate, QStringLiteral("15/02/2008"));
    TypeInto(fPage->MaturityDate, maturity);
    TypeInto(fPage->CouponRate, QStringLiteral("5.75"));
  }
  // Leaving an untouched field recomputes too, so a message may repeat: the last one counts.
  QString LastMessage() const { return fMessages.Texts().value(fMessages.Texts().size() - 1); }
  bool Bold(int row) const {
    auto* m = fPage->PeriodGrid->model();
    return m->data(m->index(row, 0), Qt::FontRole).value<QFont>().bold();
  }
};

TEST_F(BondsPageTest, SolvesTheYieldFromATypedPrice) {
  EXPECT_EQ(fPage->HelpContext(), TBondForm::kHelpContext);
  EXPECT_EQ(fPage->Redemption->Text(), QStringLiteral("100.00"));
  TypeBond(QStringLiteral("15/11/2016"));
  Choose(fPage->SolveRG, 1);
  EXPECT_TRUE(fPage->Yield->ReadOnly());
  EXPECT_FALSE(fPage->Price->ReadOnly());
  TypeInto(fPage->Price, QStringLiteral("95.04287"));

  EXPECT_EQ(Messages(), QString());
  EXPECT_NEAR(static_cast<double>(fPage->Yield->AsFloat()), 0.065, 1e-7);
  EXPECT_EQ(fPage->Yield->Text(), QStringLiteral("6.50%"));
  EXPECT_EQ(fPage->AccruedInterest->Text(), QStringLiteral("1.44"));
  EXPECT_EQ(fPage->DirtyPrice->Text(), QStringLiteral("96.48"));
  EXPECT_EQ(fPage->NoCoupons->AsInteger(), 18);
  EXPECT_EQ(fPage->GetLogInfo(),
            QStringLiteral("Bond(1) Settlement: 15/02/2008 Maturity: 15/11/2016 Coupon: 5.75% "
                           "Redemption: 100.00 Freq: Half Yearly Basis: US 360 Yield: 6.50% "
                           "Price: 95.04 Accrued: 1.44"));

  // One row per coupon and the total; the factor keeps its decimals at the page's two.
  ShowTab(1);
  ASSERT_EQ(GridRows(), 19);
  EXPECT_EQ(Cell(0, 0), QStringLiteral("15/05/2008"));
  EXPECT_EQ(Cell(0, 1), QStringLiteral("2.88"));
  EXPECT_EQ(Cell(0, 2).size(), 10);  // 0.98........
  EXPECT_EQ(Cell(17, 0), QStringLiteral("15/11/2016"));
  EXPECT_EQ(Cell(17, 1), QStringLiteral("102.88"));
  EXPECT_EQ(Cell(18, 0), QStringLiteral("Dirty Price"));
  EXPECT_EQ(Cell(18, 3), fPage->DirtyPrice->Text());
  EXPECT_TRUE(Bold(18));
  EXPECT_FALSE(Bold(0));
}

// A refused solve shows its message and leaves no figure standing from the last one.
TEST_F(BondsPageTest, BadInputShowsAMessageAndNoFigures) {
  TypeBond(QStringLiteral("15/11/2017"));
  TypeInto(fPage->Yield, QStringLiteral("6.5"));
  EXPECT_EQ(fPage->Price->Text(), QStringLiteral("94.63"));
  EXPECT_EQ(Messages(), QString());

  const auto noFigures = [&] {
    for (TOrvCustomEdit* e : std::initializer_list<TOrvCustomEdit*>{
             fPage->Price, fPage->AccruedInterest, fPage->DirtyPrice, fPage->MacaulayDuration,
             fPage->ModifiedDuration, fPage->NoCoupons})
      EXPECT_EQ(e->Text(), QString()) << e->objectName().toStdString();
  };
  TypeInto(fPage->SettlementDate, QStringLiteral("15/11/2017"));
  EXPECT_EQ(Messages(), QStringLiteral("Settlement Date must be before the Maturity Date"));
  noFigures();

  TypeInto(fPage->SettlementDate, QStringLiteral("15/02/2008"));
  TypeInto(fPage->Redemption, QStringLiteral("0"));
  EXPECT_EQ(LastMessage(), QStringLiteral("Redemption must be greater than 0"));
  noFigures();

  TypeInto(fPage->Redemption, QStringLiteral("100"));
  Choose(fPage->SolveRG, 1);
  TypeInto(fPage->Price, QStringLiteral("0"));
  EXPECT_EQ(LastMessage(), QStringLiteral("Price must be greater than 0"));
  EXPECT_EQ(fPage->Yield->Text(), QString());
  EXPECT_EQ(fPage->AccruedInterest->Text(), QString());
}

// A bond settled on a coupon date has accrued nothing: a computed zero, not an empty field.
TEST_F(BondsPageTest, NothingAccruedOnACouponDateShowsZero) {
  TypeBond(QStringLiteral("15/11/2017"));
  TypeInto(fPage->Yield, QStringLiteral("6.5"));
  EXPECT_EQ(fPage->AccruedInterest->Text(), QStringLiteral("1.44"));
  TypeInto(fPage->SettlementDate, QStringLiteral("15/05/2008"));
  EXPECT_EQ(Messages(), QString());
  EXPECT_EQ(fPage->AccruedInterest->Text(), QStringLiteral("0.00"));
  EXPECT_EQ(fPage->DirtyPrice->Text(), fPage->Price->Text());
}

// A refusal shows once per change: looking at another tab, or leaving a field unchanged, does
// not repeat it; a changed input, or Compute asked for by name, does.
TEST_F(BondsPageTest, ARefusalShowsOncePerChange) {
  TypeBond(QStringLiteral("15/11/2017"));
  TypeInto(fPage->Yield, QStringLiteral("6.5"));
  fMessages.Clear();
  TypeInto(fPage->SettlementDate, QStringLiteral("15/12/2017"));
  const QString refusal = QStringLiteral("Settlement Date must be before the Maturity Date");
  EXPECT_EQ(fMessages.Texts(), QStringList{refusal});
  ShowTab(1);
  EXPECT_EQ(fPage->PC->currentIndex(), 0);  // no schedule for a refused bond
  TypeInto(fPage->CouponRate, QStringLiteral("5.75"));
  ShowTab(1);
  EXPECT_EQ(fMessages.Texts(), QStringList{refusal});
  TypeInto(fPage->SettlementDate, QStringLiteral("16/12/2017"));
  EXPECT_EQ(fMessages.Texts(), (QStringList{refusal, refusal}));
  fPage->ComputeBtn->click();
  EXPECT_EQ(fMessages.Texts().size(), 3);
}

// Each security kind, typed as a user does: the fields it shows, what it solves both ways.
struct KindCase {
  const char* what;
  int kind;
  int basis;                                           // -1: the kind has none
  std::vector<std::pair<const char*, QString>> typed;  // field name and text
  const char* solvedName;                              // from the rate
  QString solved;
  std::vector<std::pair<const char*, QString>> figures;
  std::vector<const char*> hidden;
};

TEST_F(BondsPageTest, EverySecurityKindSolvesBothWays) {
  const KindCase cases[] = {
      {"Treasury bill: 100 (1 - 0.09 x 62/360); 365 x 0.09 / (360 - 0.09 x 62)",
       5,
       -1,
       {{"SettlementDate", "31/03/2008"}, {"MaturityDate", "01/06/2008"}, {"DiscountRate", "9"}},
       "Price",
       "98.45",
       {{"MoneyMarketYield", "9.14%"}, {"BondEquivalentYield", "9.27%"}},
       {"CouponRate", "Yield", "AccruedInterest", "BasisRG", "FrequencyRG"}},
      {"discount security, Actual/360, 14 days: 100 (1 - 0.0525 x 14/360)",
       6,
       2,
       {{"SettlementDate", "16/02/2008"}, {"MaturityDate", "01/03/2008"}, {"DiscountRate", "5.25"}},
       "Price",
       "99.80",
       {{"Yield", "5.26%"}},
       {"CouponRate", "AccruedInterest", "FrequencyRG"}},
      {"fully invested, Actual/360, 90 days: 1,000,000 / (1 - 0.0575 x 90/360)",
       7,
       2,
       {{"SettlementDate", "15/02/2008"},
        {"MaturityDate", "15/05/2008"},
        {"Investment", "1000000"},
        {"DiscountRate", "5.75"}},
       "AmountReceived",
       "1,014,584.65",
       {{"InterestRate", "5.83%"}},
       {"Price", "Yield", "CouponRate"}},
      {"interest at maturity, US 360: 94 of 360 days accrued at 6.1 %",
       8,
       0,
       {{"IssueDate", "11/11/2007"},
        {"SettlementDate", "15/02/2008"},
        {"MaturityDate", "13/04/2008"},
        {"CouponRate", "6.1"},
        {"Yield", "6.1"}},
       "Price",
       "99.98",
       {{"AccruedInterest", "1.59"}},
       {"FirstCouponDate", "MacaulayDuration", "FrequencyRG"}},
      {"odd first coupon, Actual/Actual: 3.925 x 27/181 accrued",
       1,
       1,
       {{"IssueDate", "15/10/2008"},
        {"FirstCouponDate", "01/03/2009"},
        {"SettlementDate", "11/11/2008"},
        {"MaturityDate", "01/03/2021"},
        {"CouponRate", "7.85"},
        {"Yield", "6.25"}},
       "Price",
       "113.60",
       {{"AccruedInterest", "0.59"}, {"NoCoupons", "25"}},
       {"LastCouponDate", "DiscountRate"}},
      {"odd last coupon, US 360: 1.875 x 112/180 accrued",
       2,
       0,
       {{"LastCouponDate", "15/10/2007"},
        {"SettlementDate", "07/02/2008"},
        {"MaturityDate", "15/06/2008"},
        {"CouponRate", "3.75"},
        {"Yield", "4.05"}},
       "Price",
       "99.88",
       {{"AccruedInterest", "1.17"}, {"NoCoupons", "1"}},
       {"IssueDate", "FirstCouponDate"}},
      {"zero coupon, five years annual: 100 / 1.05^5",
       4,
       0,
       {{"SettlementDate", "15/01/2010"}, {"MaturityDate", "15/01/2015"}, {"Yield", "5"}},
       "Price",
       "78.35",
       {{"MacaulayDuration", "5.00"}},
       {"CouponRate"}},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.what);
    fPage->ClearBtnClick();
    fMessages.Clear();
    Choose(fPage->SecurityRG, c.kind);
    if (QString::fromLatin1(c.what).startsWith(u'z')) Choose(fPage->FrequencyRG, 0);
    if (c.basis >= 0) Choose(fPage->BasisRG, c.basis);
    for (const auto& [name, text] : c.typed)
      TypeInto(fPage->findChild<QWidget*>(QString::fromLatin1(name)), text);
    // Fields typed one by one are refused until all are in; the whole is not.
    fMessages.Clear();
    fPage->ComputeBtn->click();
    EXPECT_EQ(Messages(), QString());
    const auto text = [&](const char* name) {
      QWidget* w = fPage->findChild<QWidget*>(QString::fromLatin1(name));
      if (auto* e = qobject_cast<TOrvCustomStartEdit*>(w)) return e->text();
      if (auto* m = qobject_cast<TMoneyEdit*>(w)) return m->Text();
      return QStringLiteral("?");
    };
    EXPECT_EQ(text(c.solvedName), c.solved);
    for (const auto& [name, value] : c.figures) EXPECT_EQ(text(name), value) << name;
    for (const char* name : c.hidden)
      EXPECT_TRUE(fPage->findChild<QWidget*>(QString::fromLatin1(name))->isHidden()) << name;

    // The other way: the solved figure typed back gives the rate it came from.
    const QString rateName =
        c.kind >= 5 && c.kind <= 7 ? QStringLiteral("DiscountRate") : QStringLiteral("Yield");
    const QString rate = text(rateName.toLatin1().constData());
    Choose(fPage->SolveRG, 1);
    EXPECT_EQ(fPage->SolveRG->Items().value(1).section(u' ', 0, 0),
              rateName == u"Yield" ? QStringLiteral("Yield") : QStringLiteral("Discount"));
    EXPECT_EQ(text(rateName.toLatin1().constData()), rate);
    EXPECT_EQ(Messages(), QString());
    Choose(fPage->SolveRG, 0);
  }
}

// Yield to call and to worst: above par the earliest call at par is the worst.
TEST_F(BondsPageTest, CallableBondShowsTheYieldToWorst) {
  Choose(fPage->SecurityRG, 3);
  TypeBond(QStringLiteral("15/11/2017"));
  Choose(fPage->SolveRG, 1);
  TypeInto(fPage->Calls, QStringLiteral("15/11/2013=101; 15/11/2010=100"));
  TypeInto(fPage->Price, QStringLiteral("110"));
  fMessages.Clear();
  fPage->ComputeBtn->click();
  EXPECT_EQ(Messages(), QString());
  EXPECT_EQ(fPage->WorstDate->Text(), QStringLiteral("15/11/2010"));
  EXPECT_EQ(fPage->YieldToWorst->Text(), fPage->YieldToCall->Text());
  EXPECT_LT(fPage->YieldToWorst->AsFloat(), fPage->Yield->AsFloat());
  EXPECT_TRUE(fPage->GetLogInfo().startsWith(QStringLiteral("Bond(1) Callable Bond Settlement: ")));

  // Two calls fit in the field.
  const QString two = QStringLiteral("15/11/2010=100.00; 15/11/2013=101.00");
  EXPECT_GT(fPage->Calls->width(), fPage->Calls->fontMetrics().horizontalAdvance(two));

  TypeInto(fPage->Calls, QStringLiteral("15/11/2010"));
  EXPECT_EQ(LastMessage(), QStringLiteral("'15/11/2010' is not a call (date=price)"));
  EXPECT_EQ(fPage->YieldToWorst->Text(), QString());
}

// The refusals the new kinds add reach the user as messages, with no figure standing.
TEST_F(BondsPageTest, MoneyMarketRefusalsShowAMessage) {
  Choose(fPage->SecurityRG, 5);
  TypeInto(fPage->SettlementDate, QStringLiteral("31/03/2008"));
  TypeInto(fPage->MaturityDate, QStringLiteral("01/06/2009"));
  EXPECT_EQ(LastMessage(),
            QStringLiteral("Maturity Date must be within a year of the Settlement Date"));
  TypeInto(fPage->MaturityDate, QStringLiteral("01/06/2008"));
  TypeInto(fPage->DiscountRate, QStringLiteral("100"));
  EXPECT_EQ(LastMessage(), QStringLiteral("Discount Rate must be below 100%"));
  EXPECT_EQ(fPage->Price->Text(), QString());
  EXPECT_EQ(fPage->MoneyMarketYield->Text(), QString());
}

}  // namespace
}  // namespace numora
