#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/finance/FieldGrid.h"
#include "app/finance/Loans.h"
#include "app/widgets/OrvKitCheckBox.h"
#include "tests/app/finance/PageTest.h"

namespace numora {
namespace {

class LoansExtrasPageTest : public PageTest<TLoanForm> {
 protected:
  // 200,000.00 at 6 % a year, paid monthly over 30 years.
  void Mortgage() {
    TypeInto(fPage->PV, QStringLiteral("200000"));
    TypeInto(fPage->RatePA, QStringLiteral("6"));
    TypeInto(fPage->Periods, QStringLiteral("360"));
  }
  // Types into a cell of the one-off list and commits it with Enter.
  void TypeCell(int row, int column, const QString& text) {
    QTableWidget* list = fPage->OneOffGrid;
    list->setFocus();
    list->setCurrentCell(row, column);
    QTest::keyClick(list, Qt::Key_F2);
    QTest::keyClicks(QApplication::focusWidget(), text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
  }
  QString Header(int column) const {
    return fPage->PeriodGrid->model()->headerData(column, Qt::Horizontal).toString();
  }
  QString Copied() {
    ShowTab(0);
    fPage->CopyBtn->click();
    ShowTab(1);
    return Clipboard();
  }
};

TEST_F(LoansExtrasPageTest, TypedExtrasChangeTheScheduleAndTheSavings) {
  Mortgage();
  ShowTab(1);
  EXPECT_EQ(GridRows(), 362);
  EXPECT_EQ(Header(2), QStringLiteral("Cum. Payment"));
  EXPECT_FALSE(fPage->SavingsLbl->isVisible());
  const Extended interest = fPage->IntAmount->AsFloat();

  // 100.00 more every month: paid off in 295 months.
  TypeInto(fPage->ExtraAmt, QStringLiteral("100"));
  EXPECT_EQ(Header(2), QStringLiteral("Extra"));
  EXPECT_EQ(GridRows(), 297);
  EXPECT_EQ(Cell(1, 2), QStringLiteral("-100.00"));
  EXPECT_EQ(Cell(295, 6), QStringLiteral("0.00"));
  EXPECT_TRUE(fPage->SavingsLbl->isVisible());
  EXPECT_TRUE(fPage->SavingsLbl->text().endsWith(QStringLiteral("Periods saved: 65")))
      << fPage->SavingsLbl->text().toStdString();
  // The saving is the difference of the interest the Solve tab shows with and without.
  const Extended saved = interest - fPage->IntAmount->AsFloat();
  EXPECT_TRUE(fPage->SavingsLbl->text().startsWith(QStringLiteral("Interest saved: ") +
                                                   ToQString(FloatToGroupedText(saved, 2, false))));

  // A one-off 20,000.00 at month 60 shortens it further.
  TypeCell(0, 0, QStringLiteral("60"));
  TypeCell(0, 1, QStringLiteral("20000"));
  EXPECT_EQ(Cell(60, 2), QStringLiteral("-20,100.00"));
  EXPECT_LT(GridRows(), 297);
  const QString extras = QStringLiteral("100.00 a period from 1, 20,000.00 at 60 (Shorter term)");
  EXPECT_TRUE(fPage->GetLogInfo().endsWith(QStringLiteral(" NoPer: 360 Extra: ") + extras))
      << fPage->GetLogInfo().toStdString();
  const QString copied = Copied();
  EXPECT_TRUE(copied.contains(QStringLiteral("\r\nExtra Payments: ") + extras +
                              QStringLiteral("\r\nInterest Saved: ")))
      << copied.toStdString();
  EXPECT_EQ(Messages(), QString());

  // "Lower payment" keeps the 360 months and lowers the payment after the extras.
  Choose(fPage->ExtraEffectRG, 1);
  QApplication::processEvents();
  EXPECT_EQ(GridRows(), 362);
  EXPECT_TRUE(fPage->SavingsLbl->text().endsWith(QStringLiteral("Periods saved: 0")));
  EXPECT_EQ(Cell(1, 1), QStringLiteral("-1,199.10"));
  EXPECT_NE(Cell(2, 1), QStringLiteral("-1,199.10"));
}

TEST_F(LoansExtrasPageTest, RefusedExtrasSayWhyAndRecomputeNothing) {
  ShowTab(1);
  TypeInto(fPage->ExtraAmt, QStringLiteral("10"));
  const QString before = Cell(3, 6);
  const int rows = GridRows();
  TypeInto(fPage->ExtraAmt, QStringLiteral("-50"));
  EXPECT_EQ(Messages(), QStringLiteral("An extra payment cannot be negative"))
      << Messages().toStdString();
  EXPECT_EQ(fPage->ExtraAmt->Text(), QStringLiteral("10.00"));
  // Text that is not a number is refused by the field as any money field refuses it.
  TypeInto(fPage->ExtraAmt, QStringLiteral("abc"));
  EXPECT_EQ(fPage->ExtraAmt->AsFloat(), 10);
  EXPECT_TRUE(Messages().endsWith(QStringLiteral("|Unknown Function - abc")));
  TypeInto(fPage->ExtraAmt, QStringLiteral("10"));  // mended; the field had kept the focus
  fMessages.Clear();
  TypeCell(0, 0, QStringLiteral("3"));
  TypeCell(0, 1, QStringLiteral("abc"));
  EXPECT_EQ(Messages(), QStringLiteral("'abc' is not a valid extra payment"));
  EXPECT_EQ(fPage->OneOffGrid->item(0, 1)->text(), QString());
  TypeCell(0, 0, QStringLiteral("13"));
  EXPECT_TRUE(Messages().endsWith(QStringLiteral("|'13' is not a period from 1 to 12")));
  EXPECT_EQ(fPage->OneOffGrid->item(0, 0)->text(), QStringLiteral("3"));
  EXPECT_EQ(GridRows(), rows);
  EXPECT_EQ(Cell(3, 6), before);
}

TEST_F(LoansExtrasPageTest, RoundedToTheCentTheLastPaymentSettlesAndIsBold) {
  ShowTab(1);
  EXPECT_EQ(Cell(13, 5), QStringLiteral("-0.02"));  // today's schedule
  QTest::mouseClick(fPage->RoundCentCB, Qt::LeftButton);
  EXPECT_TRUE(fPage->RoundCentCB->Checked());
  EXPECT_EQ(Cell(12, 1), QStringLiteral("-88.84"));
  EXPECT_EQ(Cell(12, 5), QStringLiteral("0.00"));
  EXPECT_EQ(Cell(13, 1), QStringLiteral("-1,066.19"));
  EXPECT_EQ(Cell(13, 5), QStringLiteral("0.00"));
  const auto bold = [&](int row) {
    return fPage->PeriodGrid->model()->index(row, 1).data(Qt::FontRole).value<QFont>().bold();
  };
  EXPECT_TRUE(bold(12));
  EXPECT_FALSE(bold(11));
  EXPECT_EQ(fPage->LastPaymentLbl->text(),
            QStringLiteral("Last payment: 88.84, 0.01 less than the others"));
  EXPECT_TRUE(Copied().endsWith(QStringLiteral("\r\nLast Payment: 88.84")));
  // The Solve tab's interest is the rounded schedule's.
  EXPECT_EQ(fPage->IntAmount->Text(), QStringLiteral("66.19"));
}

TEST_F(LoansExtrasPageTest, CompoundsPerYearGivesTheEquivalentRate) {
  EXPECT_EQ(fPage->CompoundsPA->Value(), 12);
  // Equal counts: it follows the periods per year, and the rates are today's.
  TypeInto(fPage->PeriodsPA, QStringLiteral("4"));
  EXPECT_EQ(fPage->CompoundsPA->Value(), 4);
  EXPECT_EQ(fPage->Rate->Text(), QStringLiteral("3.00%"));
  TypeInto(fPage->PeriodsPA, QStringLiteral("12"));

  // The mortgage at 5 % compounded half-yearly, paid monthly.
  TypeInto(fPage->RatePA, QStringLiteral("5"));
  TypeInto(fPage->CompoundsPA, QStringLiteral("2"));
  EXPECT_NEAR(static_cast<double>(fPage->Rate->AsFloat()), 0.0041239154651442, 1e-13);
  EXPECT_EQ(fPage->APR->Text(), QStringLiteral("5.06%"));
  EXPECT_TRUE(Copied().endsWith(QStringLiteral("\r\nCompounds Per Year: 2")));
  // Leaving the rate per period gives back the nominal rate it comes from.
  TypeInto(fPage->Rate, QStringLiteral("0.4123915465144"));
  EXPECT_EQ(fPage->RatePA->Text(), QStringLiteral("5.00%"));
  // Set apart, the compounding stays when the payments change.
  TypeInto(fPage->PeriodsPA, QStringLiteral("26"));
  EXPECT_EQ(fPage->CompoundsPA->Value(), 2);
  EXPECT_EQ(Messages(), QString());
}

// At 8 and 14 points the panel keeps its fields whole and apart above a schedule that still
// shows some rows, at the smallest size the page allows.
TEST_F(LoansExtrasPageTest, PanelKeepsItsFieldsWholeAtEveryFont) {
  ShowTab(1);
  TypeInto(fPage->ExtraAmt, QStringLiteral("10"));
  QTest::mouseClick(fPage->RoundCentCB, Qt::LeftButton);  // both notes shown
  auto* panel = fPage->findChild<QWidget*>(QStringLiteral("ExtrasPanel"));
  ASSERT_NE(panel, nullptr);
  const QList<QWidget*> parts = {fPage->ExtraAmt,   fPage->ExtraEverySE,  fPage->ExtraFromSE,
                                 fPage->OneOffGrid, fPage->ExtraEffectRG, fPage->RoundCentCB,
                                 fPage->SavingsLbl, fPage->LastPaymentLbl};
  for (const int points : {8, 14}) {
    SCOPED_TRACE(points);
    QFont font = fPage->font();
    font.setPointSize(points);
    // Set on the sheet itself: the tab control does not hand the page's font down.
    fPage->PC->widget(1)->setFont(font);
    fPage->resize(fPage->minimumSizeHint());
    QApplication::processEvents();
    EXPECT_GE(panel->height(), panel->minimumSizeHint().height());
    for (QWidget* w : parts) {
      SCOPED_TRACE(w->objectName().toStdString());
      const QRect r(w->mapTo(panel, QPoint(0, 0)), w->size());
      EXPECT_TRUE(w->isVisible());
      EXPECT_TRUE(panel->rect().contains(r));
      EXPECT_GE(w->width(), w->minimumSizeHint().width());
      for (QWidget* other : parts) {
        if (other == w) continue;
        EXPECT_FALSE(r.intersects(QRect(other->mapTo(panel, QPoint(0, 0)), other->size())))
            << other->objectName().toStdString();
      }
    }
    EXPECT_GE(fPage->ExtraAmt->width(), FieldGrid::FieldWidth(fPage->ExtraAmt));
    // The list shows a whole period and amount.
    const QFontMetrics fm(fPage->OneOffGrid->font());
    EXPECT_GE(fPage->OneOffGrid->columnWidth(1),
              fm.horizontalAdvance(QStringLiteral("-999,999,999,999.99")));
    EXPECT_GE(fPage->PeriodGrid->height(),
              3 * fPage->PeriodGrid->verticalHeader()->defaultSectionSize());
  }
}

}  // namespace
}  // namespace numora
