#include <gtest/gtest.h>

#include "app/controls/OrvKitCalEdit.h"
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

}  // namespace
}  // namespace numora
