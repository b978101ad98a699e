#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/controls/OrvKitSpinEdit.h"
#include "app/frame/FieldGrid.h"
#include "app/pages/Loans.h"
#include "app/widgets/OrvKitCheckBox.h"
#include "tests/app/frame/PageTest.h"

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
    TypeIntoCell(fPage->OneOffGrid, row, column, text);
  }
  QString FromEnd(int back, int column) const { return Cell(GridRows() - back, column); }
  QStringList CsvLines() {
    const QString path = fDir.filePath(QStringLiteral("schedule.csv"));
    fPage->SaveDetailsCsv(path);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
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
  EXPECT_EQ(Cell(12, 1), QStringLiteral("-88.83"));  // settled without the rounding too
  EXPECT_EQ(Cell(13, 5), QStringLiteral("0.00"));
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

// Extras and the rounding act in sight: "Solve" names them on a line the keyboard reaches
// that leads to them, the log line and the copied fields say the same, and Clear empties them.
TEST_F(LoansExtrasPageTest, ExtrasInForceAreNamedOnSolveInTheLogAndCleared) {
  EXPECT_FALSE(fPage->InForceLbl->isVisible());
  ShowTab(1);
  TypeCell(0, 0, QStringLiteral("2"));
  TypeCell(0, 1, QStringLiteral("200"));
  TypeInto(fPage->ExtraAmt, QStringLiteral("25"));
  TypeInto(fPage->ExtraEverySE, QStringLiteral("3"));
  ShowTab(0);
  const QString extras = QStringLiteral("25.00 every 3 periods from 1, 200.00 at 2 (Shorter term)");
  EXPECT_TRUE(fPage->InForceLbl->isVisible());
  EXPECT_EQ(fPage->InForceLbl->text(),
            QStringLiteral("Extra payments: ") + extras + QStringLiteral(" - see Period Details"));
  EXPECT_TRUE(fPage->GetLogInfo().endsWith(QStringLiteral(" NoPer: 12 Extra: ") + extras))
      << fPage->GetLogInfo().toStdString();

  ShowTab(1);
  QTest::mouseClick(fPage->RoundCentCB, Qt::LeftButton);
  ShowTab(0);
  EXPECT_EQ(fPage->InForceLbl->text(),
            QStringLiteral("Extra payments: ") + extras +
                QStringLiteral("; each period rounded to the cent - see Period Details"));
  EXPECT_TRUE(fPage->GetLogInfo().endsWith(extras + QStringLiteral(" Rounded to the cent")));
  fPage->CopyBtn->click();
  EXPECT_TRUE(Clipboard().contains(QStringLiteral("\r\nExtra Payments: ") + extras + u'\r'));
  EXPECT_TRUE(Clipboard().contains(QStringLiteral("\r\nEach period rounded to the cent\r\n")))
      << Clipboard().toStdString();

  // Tab reaches the line after the timing of the payments, and Space follows it.
  fPage->PTypeRG->Button(1)->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), fPage->InForceLbl);
  QTest::keyClick(fPage->InForceLbl, Qt::Key_Space);
  EXPECT_EQ(fPage->PC->currentIndex(), 1);
  EXPECT_EQ(QApplication::focusWidget(), Editor(fPage->ExtraAmt));

  // Clear empties the extras with the other amounts; the choices stay.
  ShowTab(0);
  fPage->ClearBtn->click();
  EXPECT_EQ(fPage->ExtraAmt->Text(), QString());
  EXPECT_EQ(fPage->ExtraEverySE->Value(), 1);
  for (int row = 0; row < fPage->OneOffGrid->rowCount(); ++row) {
    EXPECT_EQ(fPage->OneOffGrid->item(row, 0)->text(), QString()) << row;
    EXPECT_EQ(fPage->OneOffGrid->item(row, 1)->text(), QString()) << row;
  }
  EXPECT_FALSE(fPage->GetLogInfo().contains(QStringLiteral("Extra:")));
  EXPECT_EQ(fPage->InForceLbl->text(),
            QStringLiteral("Each period rounded to the cent - see Period Details"));
  QTest::mouseClick(fPage->RoundCentCB, Qt::LeftButton);
  EXPECT_FALSE(fPage->InForceLbl->isVisible());
  EXPECT_EQ(Messages(), QString());
}

// A count out of its range is refused with the range, and the count from before stays; the
// extra is never set to begin after the loan's last period.
TEST_F(LoansExtrasPageTest, CountsOutOfRangeAreRefusedWithTheirRange) {
  struct Case {
    const char* field;
    QString good, bad, message;
    int tab;
  } cases[] = {
      {"ExtraEverySE", QStringLiteral("3"), QStringLiteral("0"),
       QStringLiteral("'0' is not a whole number from 1 to 1200"), 1},
      {"ExtraFromSE", QStringLiteral("4"), QStringLiteral("0"),
       QStringLiteral("'0' is not a period from 1 to 12"), 1},
      {"ExtraFromSE", QStringLiteral("4"), QStringLiteral("99"),
       QStringLiteral("'99' is not a period from 1 to 12"), 1},
      {"CompoundsPA", QStringLiteral("2"), QStringLiteral("0"),
       QStringLiteral("'0' is not a whole number from 1 to 366"), 0},
  };
  ShowTab(1);
  TypeInto(fPage->ExtraAmt, QStringLiteral("10"));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.bad.toStdString());
    auto* spin = fPage->findChild<TOrvIntSpinEdit*>(QString::fromLatin1(c.field));
    ASSERT_NE(spin, nullptr);
    ShowTab(c.tab);
    TypeInto(spin, c.good);
    const QString log = fPage->GetLogInfo();
    const QString rate = fPage->Rate->Text();
    fMessages.Clear();
    TypeInto(spin, c.bad);
    EXPECT_EQ(Messages(), c.message);
    EXPECT_EQ(spin->Value(), c.good.toInt());
    EXPECT_EQ(fPage->GetLogInfo(), log);
    EXPECT_EQ(fPage->Rate->Text(), rate);
    // Mended, it is taken again.
    fMessages.Clear();
    TypeInto(spin, c.good);
    EXPECT_EQ(Messages(), QString());
  }
  // The arrows cannot pass the last period either.
  ShowTab(1);
  TypeInto(fPage->ExtraFromSE, QStringLiteral("12"));
  fMessages.Clear();
  QTest::mouseClick(fPage->ExtraFromSE->UpBtn(), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(Messages(), QStringLiteral("'13' is not a period from 1 to 12"));
  EXPECT_EQ(fPage->ExtraFromSE->Value(), 12);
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

// The last payment settles the loan: every schedule ends at 0.00, and the "Solve" tab, the
// total row, the CSV file and the note below the extras tell the same figures to the cent.
TEST_F(LoansExtrasPageTest, EveryScheduleEndsAtZeroAndEveryViewAgrees) {
  struct Case {
    const char* name;
    std::function<void()> enter;
    int rows;          // opening, the periods paid, total
    QString interest;  // on "Solve", in the total row and the CSV
    QString paid;      // the total row's payments
    QString csvTotal;  // the CSV's total row
    QString note;      // below the extras
  } cases[] = {
      {"start values", [] {}, 14, QStringLiteral("66.18"), QStringLiteral("-1,066.18"),
       QStringLiteral("Total,-1066.18,,66.18,,0.00"),
       QStringLiteral("Last payment: 88.83, 0.02 less than the others")},
      {"the mortgage",
       [this] {
         TypeInto(fPage->PV, QStringLiteral("350000"));
         TypeInto(fPage->RatePA, QStringLiteral("6.5"));
         TypeInto(fPage->Periods, QStringLiteral("360"));
       },
       362, QStringLiteral("446,404.28"), QStringLiteral("-796,404.28"),
       QStringLiteral("Total,-796404.28,,446404.28,,0.00"),
       QStringLiteral("Last payment: 2,210.12, 2.12 less than the others")},
      // The payment rounded up repays the loan two periods before its last.
      {"100,000 periods",
       [this] {
         TypeInto(fPage->PV, QStringLiteral("1000000"));
         TypeInto(fPage->Rate, QStringLiteral("0.001"));
         TypeInto(fPage->Periods, QStringLiteral("100000"));
       },
       100000, QStringLiteral("581,967.89"), QStringLiteral("-1,581,967.89"),
       QStringLiteral("Total,-1581967.89,,581967.89,,0.00"),
       QStringLiteral("Last payment: 15.35 in period 99,998, 0.47 less than the others")},
      // Against the payment just before it (60.30), not the first one (88.85).
      {"lower payment",
       [this] {
         ShowTab(1);
         TypeCell(0, 0, QStringLiteral("2"));
         TypeCell(0, 1, QStringLiteral("200"));
         TypeCell(1, 0, QStringLiteral("5"));
         TypeCell(1, 1, QStringLiteral("50"));
         Choose(fPage->ExtraEffectRG, 1);
         QApplication::processEvents();
       },
       14, QStringLiteral("53.00"), QStringLiteral("-803.00"),
       QStringLiteral("Total,-803.00,-250.00,,53.00,,0.00"),
       QStringLiteral("Last payment: 60.31, 0.01 more than the others")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fPage = std::make_unique<TLoanForm>();
    fPage->resize(900, 500);
    ASSERT_TRUE(ShowAndActivate(fPage.get()));
    c.enter();
    const QString interest = fPage->IntAmount->Text();
    ShowTab(1);
    const int balance = fPage->PeriodGrid->model()->columnCount() - 1;
    EXPECT_EQ(GridRows(), c.rows);
    EXPECT_EQ(FromEnd(2, balance), QStringLiteral("0.00"));
    EXPECT_EQ(FromEnd(1, balance), QStringLiteral("0.00"));
    EXPECT_EQ(interest, c.interest);
    EXPECT_EQ(FromEnd(1, balance - 2), c.interest);
    EXPECT_EQ(FromEnd(1, 1), c.paid);
    EXPECT_EQ(CsvLines().last(), c.csvTotal);
    EXPECT_EQ(fPage->LastPaymentLbl->text(), c.note);
    EXPECT_TRUE(fPage->LastPaymentLbl->isVisible());
    EXPECT_EQ(Messages(), QString());
  }
}

// A rate that shows as 0.00 % at two decimals is logged with the digits that make it a rate.
TEST_F(LoansExtrasPageTest, LogNeverRoundsARateToNothing) {
  TypeInto(fPage->Rate, QStringLiteral("0.001"));
  EXPECT_EQ(fPage->Rate->Text(), QStringLiteral("0.00%"));
  EXPECT_TRUE(fPage->GetLogInfo().contains(QStringLiteral(" Rate: 0.001% NoPer: 12")))
      << fPage->GetLogInfo().toStdString();
  // A rate the field shows keeps its form.
  TypeInto(fPage->Rate, QStringLiteral("0.5416667"));
  EXPECT_TRUE(fPage->GetLogInfo().contains(QStringLiteral(" Rate: 0.54% NoPer: 12")));
}

}  // namespace
}  // namespace numora
