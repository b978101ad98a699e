/*
 * Drives the loan page the way a user does, with focus changes, key clicks and mouse clicks. It
 * checks the text that the fields, schedule grid, clipboard, CSV file, log line and messages show.
 * The fixture fixes the shared number and calculator settings before it builds the page, so every
 * expected string has two decimals and thousands separators, and it restores the saved settings
 * afterwards. Most tests start either from the page's initial loan of 1,000.00 at 1% per period
 * over 12 periods or from the Mortgage helper's 350,000.00 loan. Each test follows one change
 * through the Solve tab and the schedule tab.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/calculator/OrvKitCalcForm.h"
#include "app/controls/OrvKitNumEdit.h"
#include "app/controls/OrvKitSpinEdit.h"
#include "app/frame/ScheduleModel.h"
#include "app/pages/Loans.h"
#include "app/services/DataModule.h"
#include "app/widgets/OrvKitGroupCtrls.h"
#include "app/widgets/OrvKitRadioBtn.h"
#include "core/settings/GenPref.h"
#include "tests/support/AppTestSupport.h"

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}
// Joins the items with | so that a failed list comparison prints every item on one line.
inline void PrintTo(const QStringList& l, std::ostream* os) {
  *os << '[' << l.join(QStringLiteral("|")).toStdString() << ']';
}

namespace numora {
namespace {

// Each test gets a fresh page, shown and activated, over settings that this fixture controls;
// fMessages holds the messages the page reported.
class LoansPageTest : public WidgetTest {
 protected:
  // The current settings are copied here before they are changed, so the destructor can put them
  // back.
  LoansPageTest() : fSavedPrefs(Prefs()), fSavedCalc(CalcOptions()) {
    Prefs().DecimalPlaces = 2;
    Prefs().TrimTrailingZeroes = false;
    Prefs().HintState = 1;
    CalcOptions().ShowThousandsSeparators = true;
    CalcOptions().LakhFormatting = false;
    // The page is created after the settings are fixed, because a page reads the shared decimal
    // setting when it is created (see DecimalPlacesChangeEveryFieldAndTheGrid).
    fPage = std::make_unique<TLoanForm>();
    fPage->resize(900, 500);
    EXPECT_TRUE(ShowAndActivate(fPage.get()));
  }
  ~LoansPageTest() override {
    // The page is destroyed first and the saved settings are restored next, so the next test
    // starts from the settings this one found.
    fPage.reset();
    Prefs() = fSavedPrefs;
    CalcOptions() = fSavedCalc;
  }

  // Types into a field and leaves it with Tab, as a user does.
  void TypeInto(QWidget* field, const QString& text) {
    // A composite field passes focus to an inner editor, and the keys must go to that editor.
    QWidget* edit = field->focusProxy() ? field->focusProxy() : field;
    edit->setFocus();
    // This assertion ends only the helper; the calling test goes on with the field untouched.
    ASSERT_TRUE(edit->hasFocus()) << edit->objectName().toStdString();
    // Ctrl+A selects the old text, so the typed text replaces it instead of being appended.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
    // Leaving with Tab is what makes the page take the value and recompute, as it would for a
    // user.
    QTest::keyClick(edit, Qt::Key_Tab);
  }
  void Choose(TOrvRadioGroup* group, int item) {
    // Clicking the button both selects the item and settles the choice, unlike arrow keys (see
    // ArrowKeysSolveOnceTheChoiceSettles).
    QTest::mouseClick(group->Button(item), Qt::LeftButton);
  }
  void ShowTab(int index) { fPage->PC->setCurrentIndex(index); }
  QString Clipboard() const { return QApplication::clipboard()->text(); }
  QString Messages() const { return fMessages.Texts().join(u'|'); }
  // The copied fields and the log line, as a user reads them after an action.
  QString Copied() {
    fPage->CopyBtn->click();
    return Clipboard();
  }
  // Drives the next drop-down calculator once it is open.
  void WhenCalculatorOpens(std::function<void(TOrvCalcForm&)> drive) {
    // The zero-delay timer runs on the event loop once the popup is showing, so the drive runs
    // inside the calculator's modal loop rather than before the calculator opens.
    QTimer::singleShot(0, [drive] {
      auto* form = qobject_cast<TOrvCalcForm*>(QApplication::activeModalWidget());
      // A failure here ends only the lambda, leaving the calculator open for the test's own
      // timeout to expose.
      ASSERT_NE(form, nullptr);
      drive(*form);
    });
  }
  // The 350,000.00 mortgage at 6.5 % a year, paid monthly.
  void Mortgage(const QString& months) {
    TypeInto(fPage->PV, QStringLiteral("350000"));
    TypeInto(fPage->RatePA, QStringLiteral("6.5"));
    TypeInto(fPage->Periods, months);
  }
  QString GridCell(int row, int column) const {
    const QAbstractItemModel* m = fPage->PeriodGrid->model();
    // A negative row counts from the end: -1 is the Total row and -2 the last period.
    return m->index(row < 0 ? m->rowCount() + row : row, column).data().toString();
  }

  // Copies taken before the constructor overwrites the shared settings.
  TGenPrefs fSavedPrefs;
  TOrvCalcOptions fSavedCalc;
  std::unique_ptr<TLoanForm> fPage;
};

// The payment for 1,000.00 at 1% over 12 periods is 88.8488, shown as 88.85.
TEST_F(LoansPageTest, InitialValuesSolveForThePayment) {
  EXPECT_EQ(fPage->Payment->Text(), QStringLiteral("88.85"));
  // The schedule's interest: twelve payments of 88.85 overpay by 0.02.
  EXPECT_EQ(fPage->IntAmount->Text(), QStringLiteral("66.18"));
  // 66.18 / 1,000.00 = 6.62%.
  EXPECT_EQ(fPage->PVPercent->Text(), QStringLiteral("6.62%"));
  // The effective yearly rate is 1.01^12 − 1 ≈ 12.68%.
  EXPECT_EQ(fPage->APR->Text(), QStringLiteral("12.68%"));
  EXPECT_EQ(fPage->PV->Text(), QStringLiteral("1,000.00"));
  EXPECT_TRUE(fPage->Payment->ReadOnly());
  EXPECT_FALSE(fPage->PV->ReadOnly());
  EXPECT_EQ(fPage->PC->currentIndex(), 0);
  // The log line has no space between the PV amount and "Pay:".
  EXPECT_EQ(fPage->GetLogInfo(),
            QStringLiteral("Loan(0/1)  PV: 1,000.00Pay: 88.85 FV: 0.00 Rate: 1.00% NoPer: 12"));
  EXPECT_TRUE(fMessages.Texts().isEmpty());
}

TEST_F(LoansPageTest, PaymentAtTheStartOfThePeriod) {
  // Item 0 moves the payments to the start of each period: 88.8488 / 1.01 ≈ 87.97. The type digit
  // in the log line drops from 1 to 0.
  Choose(fPage->PTypeRG, 0);
  EXPECT_EQ(fPage->Payment->Text(), QStringLiteral("87.97"));
  EXPECT_TRUE(fPage->GetLogInfo().startsWith(QStringLiteral("Loan(0/0)  PV: ")));
}

TEST_F(LoansPageTest, SolvingForTheRateSetsTheRatePerAnnum) {
  // Item 2 is the rate, so both rate fields become read-only and the payment becomes an input.
  Choose(fPage->SolveRG, 2);
  EXPECT_TRUE(fPage->Rate->ReadOnly());
  EXPECT_TRUE(fPage->RatePA->ReadOnly());
  EXPECT_FALSE(fPage->Payment->ReadOnly());
  // 88.8488 is the 1% payment to four places, so the rate solved from it should come back to 1%.
  TypeInto(fPage->Payment, QStringLiteral("88.8488"));
  EXPECT_EQ(fPage->Rate->Text(), QStringLiteral("1.00%"));
  // The text alone would hide an error of less than half a hundredth of a percent, so the stored
  // value is checked as well.
  EXPECT_NEAR(static_cast<double>(fPage->Rate->AsFloat()), 0.01, 1e-7);
  EXPECT_EQ(fPage->RatePA->Text(), QStringLiteral("12.00%"));
}

TEST_F(LoansPageTest, RateAboveTwentyPercentIsFound) {
  // The payment is first solved at 35% per period; solving the rate back from that payment must
  // find 35% again.
  TypeInto(fPage->Rate, QStringLiteral("35"));
  const QString payment = fPage->Payment->Text();
  Choose(fPage->SolveRG, 2);
  EXPECT_EQ(fPage->Payment->Text(), payment);
  EXPECT_EQ(fPage->Rate->Text(), QStringLiteral("35.00%"));
  EXPECT_TRUE(fMessages.Texts().isEmpty()) << fMessages.Texts().join(u'|').toStdString();
}

TEST_F(LoansPageTest, SolvingForThePeriodsReportsErrorsAndLeavesNoCount) {
  // Item 3 solves for the number of periods.
  Choose(fPage->SolveRG, 3);
  EXPECT_EQ(fPage->Periods->Text(), QStringLiteral("12"));
  // Solving n = −ln(1 − 0.01 × 1,000 / 100) / ln(1.01) gives about 10.59.
  TypeInto(fPage->Payment, QStringLiteral("100"));
  EXPECT_EQ(fPage->Periods->Text(), QStringLiteral("11"));  // 10.59 periods
  struct Step {
    QWidget* field;
    QString text;
  };
  struct Case {
    std::vector<Step> steps;  // the last one fails
    QString message;
  } cases[] = {
      // The payment does not cover the interest.
      {{{fPage->Payment, QStringLiteral("5")}}, QStringLiteral("Value must be > 0")},
      // About 921,000 periods: more than the field holds.
      {{{fPage->Rate, QStringLiteral("0.001")},
        {fPage->Payment, QStringLiteral("100.01")},
        {fPage->PV, QStringLiteral("10000000")}},
       QStringLiteral("Number of Periods out of range")},
  };
  // For the second case, 0.001% of 10,000,000 is 100.00 of interest a period, so a payment of
  // 100.01 repays only 0.01, and n = ln(10001) / ln(1.00001) comes to about 921,000.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    c.steps.front().field->setFocus();  // leaves a field that may still hold a failing value
    // This drops anything reported when focus left the previous case's field.
    fMessages.Clear();
    // Every step but the last sets up the inputs and must pass without a message.
    for (std::size_t i = 0; i + 1 < c.steps.size(); ++i)
      TypeInto(c.steps[i].field, c.steps[i].text);
    EXPECT_TRUE(fMessages.Texts().isEmpty()) << fMessages.Texts().join(u'|').toStdString();
    // The count the earlier steps left, which must not survive the refused input.
    const QString before = fPage->Periods->Text();
    const Step& last = c.steps.back();
    last.field->setFocus();
    fMessages.Clear();
    TypeInto(last.field, last.text);
    EXPECT_EQ(fMessages.Texts(), QStringList{c.message});
    // The count solved before does not stay beside the inputs that were refused.
    EXPECT_FALSE(before.isEmpty());
    // The solved field is emptied but stays read-only, since periods are still the unknown.
    EXPECT_EQ(fPage->Periods->Text(), QString());
    EXPECT_TRUE(fPage->Periods->ReadOnly());
  }
}

TEST_F(LoansPageTest, RateFieldsEvaluateExpressions) {
  struct Case {
    QString typed, rate, ratePA;
  } cases[] = {
      {QStringLiteral("12/12"), QStringLiteral("1.00%"), QStringLiteral("12.00%")},
      {QStringLiteral("1.5%"), QStringLiteral("1.50%"), QStringLiteral("18.00%")},
      {QStringLiteral("(1+2)*0.5"), QStringLiteral("1.50%"), QStringLiteral("18.00%")},
  };
  for (const auto& c : cases) {
    // Setting 7% first makes each typed expression a change from a known value.
    TypeInto(fPage->Rate, QStringLiteral("7"));
    ASSERT_EQ(fPage->Rate->Text(), QStringLiteral("7.00%"));
    TypeInto(fPage->Rate, c.typed);
    EXPECT_EQ(fPage->Rate->Text(), c.rate) << c.typed.toStdString();
    EXPECT_EQ(fPage->RatePA->Text(), c.ratePA) << c.typed.toStdString();
  }
  // A yearly rate sets the rate per period and recomputes.
  TypeInto(fPage->RatePA, QStringLiteral("24"));
  // A yearly 24% over 12 periods per year gives 2% per period, and 1,000.00 at 2% over 12 periods
  // pays 94.56.
  EXPECT_EQ(fPage->Rate->Text(), QStringLiteral("2.00%"));
  EXPECT_EQ(fPage->Payment->Text(), QStringLiteral("94.56"));
  EXPECT_TRUE(fMessages.Texts().isEmpty());
}

TEST_F(LoansPageTest, ScheduleOnPeriodDetails) {
  ShowTab(1);
  const QAbstractItemModel* model = fPage->PeriodGrid->model();
  // The model has 14 rows; the header row makes the 15 that a user sees.
  ASSERT_EQ(model->rowCount() + 1, 15);  // header, opening, 12 periods, total
  EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("Opening"));
  EXPECT_EQ(model->index(13, 0).data().toString(), QStringLiteral("Total"));
  // Boldness is read from column 1, the payment column.
  const auto bold = [&](int row) {
    return model->index(row, 1).data(Qt::FontRole).value<QFont>().bold();
  };
  EXPECT_TRUE(bold(0));
  EXPECT_TRUE(bold(13));
  EXPECT_FALSE(bold(1));
  EXPECT_FALSE(bold(11));
  EXPECT_TRUE(bold(12));  // the last payment, which settles the loan, differs from the others
  // Payments are shown negative, as money paid out.
  EXPECT_EQ(model->index(1, 1).data().toString(), QStringLiteral("-88.85"));
  EXPECT_EQ(model->index(13, 3).data().toString(), QStringLiteral("66.18"));

  // The grid follows the fields each time the tab is shown.
  ShowTab(0);
  // 24 periods plus the Opening and Total rows make 26 model rows.
  TypeInto(fPage->Periods, QStringLiteral("24"));
  ShowTab(1);
  EXPECT_EQ(model->rowCount(), 26);

  // Columns share the grid's width equally.
  const int w = fPage->PeriodGrid->columnWidth(0);
  // Checked first so that equal widths cannot pass with every column collapsed.
  EXPECT_GT(w, 20);
  for (int c = 1; c < 6; ++c) EXPECT_EQ(fPage->PeriodGrid->columnWidth(c), w);
}

TEST_F(LoansPageTest, CopyTakesTheFieldsOrTheGrid) {
  // The Copy button's hint names what it copies, which depends on the tab shown.
  EXPECT_EQ(CalcPage::Hint(fPage->CopyBtn), CalcPage::kCopyCalcHint);
  fPage->CopyBtn->click();
  EXPECT_EQ(Clipboard(), QStringLiteral("Present Value: 1,000.00\r\nPayment: 88.85\r\n"
                                        "Future Value: 0.00\r\nRate Per Period: 1.00%\r\n"
                                        "Number of Periods: 12\r\nAmount of Interest: 66.18\r\n"
                                        "% of Present Value: 6.62%\r\nAPR: 12.68%"));
  ShowTab(1);
  EXPECT_EQ(CalcPage::Hint(fPage->CopyBtn), CalcPage::kCopyDetailsHint);
  fPage->CopyBtn->click();
  const QString grid = Clipboard();
  EXPECT_TRUE(grid.startsWith(
      QStringLiteral("Period\tPayment\tCum. Payment\tInterest\tCum. Interest\tBalance\r\n"
                     "Opening\t\t\t\t\t1,000.00\r\n1\t-88.85\t-88.85\t10.00\t10.00\t921.15\r\n")));
  // The schedule charges the payment shown and the last one settles; the Solve tab's interest
  // is the schedule's.
  EXPECT_TRUE(grid.endsWith(QStringLiteral("Total\t-1,066.18\t\t66.18\t\t0.00\r\n")))
      << grid.right(60).toStdString();
  // Header, Opening, 12 periods and Total make 15 lines, each ending in CR LF.
  EXPECT_EQ(grid.count(QStringLiteral("\r\n")), 15);
  // An equal count of CRs proves that no CR appears apart from a line end.
  EXPECT_EQ(grid.count(u'\r'), 15);
}

TEST_F(LoansPageTest, SaveAsCsvHoldsTheGridsNumbersToTheCent) {
  QTemporaryDir dir;
  // The dialog is answered with "loan", but the file read below is "loan.csv", so the page adds
  // the extension.
  SaveDialogAnswer answer(dir.filePath(QStringLiteral("loan")));
  ShowTab(1);
  // Reached from the grid with Tab and pressed with Space.
  fPage->PeriodGrid->setFocus();
  QTest::keyClick(fPage->PeriodGrid, Qt::Key_Tab);
  ASSERT_TRUE(fPage->SaveCsvBtn->hasFocus());
  EXPECT_EQ(fPage->SaveCsvBtn->text(), QStringLiteral("Save as CSV..."));
  QTest::keyClick(fPage->SaveCsvBtn, Qt::Key_Space);
  EXPECT_EQ(Messages(), QString());
  // The name the page proposed in the save dialog.
  EXPECT_EQ(answer.Asked().FileName, QStringLiteral("Loans.csv"));

  QFile file(dir.filePath(QStringLiteral("loan.csv")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.takeLast(), QString());  // every line ends with CR LF, the last one too
  const QAbstractItemModel* grid = fPage->PeriodGrid->model();
  ASSERT_EQ(grid->rowCount(), 14);
  ASSERT_EQ(lines.size(), grid->rowCount() + 1);
  for (int c = 0; c < grid->columnCount(); ++c) {
    // The header line names the same columns as the grid's header.
    EXPECT_EQ(lines[0].split(u',').value(c), grid->headerData(c, Qt::Horizontal).toString());
  }
  for (int r = 0; r < grid->rowCount(); ++r) {
    const QStringList fields = lines[r + 1].split(u',');
    ASSERT_EQ(fields.size(), grid->columnCount()) << lines[r + 1].toStdString();
    for (int c = 0; c < grid->columnCount(); ++c) {
      const QString shown = GridCell(r, c);
      bool isNumber = false;
      // Thousands separators are removed so the number parses; text cells such as Opening or
      // Total, and empty cells, are compared as text.
      const double value = QString(shown).remove(u',').toDouble(&isNumber);
      if (!isNumber) {
        EXPECT_EQ(fields[c], shown) << "row " << r << " column " << c;
        continue;
      }
      bool read = false;
      // Both sides are compared as whole cents, so 1066.18 in the file matches 1,066.18 in the
      // grid.
      EXPECT_EQ(qRound64(fields[c].toDouble(&read) * 100), qRound64(value * 100))
          << "row " << r << " column " << c << ": " << fields[c].toStdString() << " shown as "
          << shown.toStdString();
      EXPECT_TRUE(read) << fields[c].toStdString();
    }
  }
  EXPECT_EQ(lines[2], QStringLiteral("1,-88.85,-88.85,10.00,10.00,921.15"));
  // The CSV has no thousands separators, since a comma there would split the field.
  EXPECT_EQ(lines.last(), QStringLiteral("Total,-1066.18,,66.18,,0.00"));
}

TEST_F(LoansPageTest, SaveAsCsvToAPathThatCannotBeWrittenSaysWhyAndLeavesNoFile) {
  QTemporaryDir dir;
  // "plain" is an ordinary file, so "plain/loan.csv" cannot be created under it.
  QFile plain(dir.filePath(QStringLiteral("plain")));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  const QString target = dir.filePath(QStringLiteral("plain/loan.csv"));
  SaveDialogAnswer answer(target);
  ShowTab(1);
  fPage->SaveCsvBtn->click();
  EXPECT_EQ(fMessages.Texts().size(), 1);
  EXPECT_TRUE(Messages().startsWith(QStringLiteral("Cannot write the CSV file \"") + target))
      << Messages().toStdString();
  // The message ends with the system's reason for the failure.
  EXPECT_TRUE(Messages().endsWith(QStringLiteral("Not a directory"))) << Messages().toStdString();
  EXPECT_FALSE(QFile::exists(target));
  // The directory holds only the file the test made, so nothing was left behind.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
            QStringList{QStringLiteral("plain")});
}

TEST_F(LoansPageTest, DecimalPlacesChangeEveryFieldAndTheGrid) {
  ShowTab(1);
  // The spin box writes the shared setting, and every field and the grid reformat at once.
  fPage->DPSpin->SetValue(4);
  EXPECT_EQ(Prefs().DecimalPlaces, 4);
  EXPECT_EQ(fPage->PV->Text(), QStringLiteral("1,000.0000"));
  EXPECT_EQ(fPage->Payment->Text(), QStringLiteral("88.8488"));
  EXPECT_EQ(fPage->Rate->Text(), QStringLiteral("1.0000%"));
  // Four decimals show the payment whole: the schedule charges 88.8488.
  EXPECT_EQ(fPage->IntAmount->Text(), QStringLiteral("66.1855"));
  EXPECT_EQ(fPage->APR->Text(), QStringLiteral("12.6825%"));
  EXPECT_EQ(fPage->PeriodGrid->model()->index(1, 1).data().toString(), QStringLiteral("-88.8488"));
  // Another page reads the shared setting when it is created.
  TLoanForm other;
  EXPECT_EQ(other.DPSpin->Value(), 4u);
  EXPECT_EQ(other.Payment->Text(), QStringLiteral("88.8488"));
}

// Money holds four decimals: places past them are zeros, never the noise of a binary value.
TEST_F(LoansPageTest, MoneyShowsNoDigitsItDoesNotHold) {
  Mortgage(QStringLiteral("360"));
  // With 14 places, ten places go past the four that money holds.
  fPage->DPSpin->SetValue(14);
  for (const QString& text :
       {fPage->IntAmount->Text(), fPage->Payment->Text(), fPage->PV->Text(), fPage->FV->Text()}) {
    // Four digits after the point followed by exactly ten zeros, at the end of the text.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\.\\d{4}0{10}$"))))
        << text.toStdString();
  }
}

TEST_F(LoansPageTest, ClearResetsTheFieldsWithoutComputing) {
  fPage->ClearBtn->click();
  EXPECT_EQ(fPage->PV->Text(), QString());
  EXPECT_EQ(fPage->Payment->Text(), QString());
  EXPECT_EQ(fPage->FV->Text(), QString());
  // The periods and rate fields fall back to fixed values; the amounts are emptied and nothing is
  // solved.
  EXPECT_EQ(fPage->Periods->Text(), QStringLiteral("1"));
  EXPECT_EQ(fPage->PeriodsPA->Text(), QStringLiteral("12"));
  EXPECT_EQ(fPage->RatePA->Text(), QStringLiteral("12.00%"));
  EXPECT_EQ(fPage->Rate->Text(), QStringLiteral("1.00%"));
  EXPECT_EQ(fPage->IntAmount->Text(), QString());
  EXPECT_EQ(fPage->PVPercent->Text(), QString());
  EXPECT_EQ(fPage->APR->Text(), QString());
}

TEST_F(LoansPageTest, NothingBorrowedLeavesTheShareEmpty) {
  TypeInto(fPage->PV, QStringLiteral("0"));
  EXPECT_EQ(fPage->Payment->Text(), QStringLiteral("0.00"));
  EXPECT_EQ(fPage->IntAmount->Text(), QStringLiteral("0.00"));
  // With no amount borrowed there is nothing to take a share of, so the share is left empty.
  EXPECT_EQ(fPage->PVPercent->Text(), QString());
  // The APR depends only on the rate and the periods per year, so it is unchanged.
  EXPECT_EQ(fPage->APR->Text(), QStringLiteral("12.68%"));
  EXPECT_TRUE(fMessages.Texts().isEmpty());
}

TEST_F(LoansPageTest, FailingRecomputeKeepsTheSolveTab) {
  Choose(fPage->SolveRG, 3);
  // Setting the value from code leaves no field, so the failing recompute waits until the tab
  // switch.
  fPage->Payment->SetAsFloat(5);
  fMessages.Clear();
  ShowTab(1);
  EXPECT_EQ(fMessages.Texts(), QStringList{QStringLiteral("Value must be > 0")});
  // The failed recompute keeps the page on tab 0, where the inputs can be corrected.
  EXPECT_EQ(fPage->PC->currentIndex(), 0);
}

TEST_F(LoansPageTest, HideLogAndHelpAskTheHost) {
  QSignalSpy hide(fPage.get(), &CalcPage::HideLogRequested);
  QSignalSpy help(fPage.get(), &CalcPage::HelpRequested);
  fPage->HideLogBtn->click();
  fPage->HideLogBtn->click();
  ASSERT_EQ(hide.count(), 2);
  // Each click toggles: the first asks to hide the log, the second to show it again.
  EXPECT_TRUE(hide.at(0).at(0).toBool());
  EXPECT_FALSE(hide.at(1).at(0).toBool());
  fPage->HelpBtn->click();
  QTest::keyClick(fPage->PV, Qt::Key_F1);
  ASSERT_EQ(help.count(), 2);
  // The button and F1 from a field send the same id.
  EXPECT_EQ(help.at(0).at(0).toInt(), 36150);
  EXPECT_EQ(help.at(1).at(0).toInt(), 36150);
}

TEST_F(LoansPageTest, HintsFollowTheHintState) {
  const QString pvHint =
      QStringLiteral("The <b>current</b> amount of money,<br>also known as <b>Present Value</b>.");
  EXPECT_EQ(fPage->PV->toolTip(), pvHint);
  // Hint state 0 removes the tooltips from fields and buttons alike; state 2 brings them back.
  Prefs().HintState = 0;
  fPage->UpdatePreferences();
  EXPECT_EQ(fPage->PV->toolTip(), QString());
  EXPECT_EQ(fPage->ClearBtn->toolTip(), QString());
  Prefs().HintState = 2;
  fPage->UpdatePreferences();
  EXPECT_EQ(fPage->PV->toolTip(), pvHint);
  // Updating the preferences leaves no busy cursor behind.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A value set with the drop-down calculator recomputes the page at once, so the copied text
// and the log line show the new amount beside the payment it gives.
TEST_F(LoansPageTest, DropDownCalculatorRecomputesThePageAtOnce) {
  struct Case {
    const char* typed;
    Qt::Key key;  // F10 or Ctrl+X transfer the value
    Qt::KeyboardModifiers mods;
    QString pv, payment;
  } cases[] = {
      {"*100=", Qt::Key_F10, Qt::NoModifier, QStringLiteral("100,000.00"),
       QStringLiteral("8,884.88")},
      {"*2=", Qt::Key_X, Qt::ControlModifier, QStringLiteral("200,000.00"),
       QStringLiteral("17,769.76")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The case is captured by reference; it outlives the popup because DoPopup has returned before
    // the loop moves on.
    WhenCalculatorOpens([&c](TOrvCalcForm& f) {
      QTest::keyClicks(f.Panel, QString::fromLatin1(c.typed));
      QTest::keyClick(f.Panel, c.key, c.mods);
    });
    fPage->PV->DoPopup();
    // 1,000.00 × 100 = 100,000.00, whose payment is 88.8488 × 100 = 8,884.88; the next case
    // doubles that amount to 200,000.00 and 17,769.76.
    EXPECT_EQ(fPage->PV->Text(), c.pv);
    EXPECT_EQ(fPage->Payment->Text(), c.payment);
    EXPECT_TRUE(Copied().startsWith(QStringLiteral("Present Value: ") + c.pv +
                                    QStringLiteral("\r\nPayment: ") + c.payment +
                                    QStringLiteral("\r\n")))
        << Clipboard().toStdString();
    EXPECT_EQ(fPage->GetLogInfo(), QStringLiteral("Loan(0/1)  PV: ") + c.pv +
                                       QStringLiteral("Pay: ") + c.payment +
                                       QStringLiteral(" FV: 0.00 Rate: 1.00% NoPer: 12"));
  }
  // A cancelled drop-down changes nothing.
  WhenCalculatorOpens([](TOrvCalcForm& f) {
    // Escape throws away the typed "*9=", so the page keeps 200,000.00.
    QTest::keyClicks(f.Panel, QStringLiteral("*9="));
    QTest::keyClick(f.Panel, Qt::Key_Escape);
  });
  fPage->PV->DoPopup();
  EXPECT_EQ(fPage->PV->Text(), QStringLiteral("200,000.00"));
  EXPECT_EQ(fPage->Payment->Text(), QStringLiteral("17,769.76"));
  EXPECT_TRUE(fMessages.Texts().isEmpty()) << fMessages.Texts().join(u'|').toStdString();
}

// Every derived field follows the inputs it derives from, whichever of them changed.
TEST_F(LoansPageTest, RatesAndTheAprFollowEachOther) {
  struct Step {
    QWidget* field;
    QString typed, rate, ratePA, apr;
  } steps[] = {
      {fPage->RatePA, QStringLiteral("6.5"), QStringLiteral("0.54%"), QStringLiteral("6.50%"),
       QStringLiteral("6.70%")},
      {fPage->Rate, QStringLiteral("1"), QStringLiteral("1.00%"), QStringLiteral("12.00%"),
       QStringLiteral("12.68%")},
      {fPage->PeriodsPA, QStringLiteral("4"), QStringLiteral("3.00%"), QStringLiteral("12.00%"),
       QStringLiteral("12.55%")},
      {fPage->Rate, QStringLiteral("2"), QStringLiteral("2.00%"), QStringLiteral("8.00%"),
       QStringLiteral("8.24%")},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.field->objectName().toStdString() + " " + step.typed.toStdString());
    // 6.5% a year gives 6.5 / 12 ≈ 0.54% a period and an APR of (1 + 0.065/12)^12 − 1 ≈ 6.70%.
    // With 4 periods a year, 12% a year gives 3% a period and 1.03^4 − 1 ≈ 12.55%. 2% a period
    // gives 8% a year and 1.02^4 − 1 ≈ 8.24%.
    TypeInto(step.field, step.typed);
    EXPECT_EQ(fPage->Rate->Text(), step.rate);
    EXPECT_EQ(fPage->RatePA->Text(), step.ratePA);
    EXPECT_EQ(fPage->APR->Text(), step.apr);
    EXPECT_TRUE(Copied().endsWith(QStringLiteral("\r\nAPR: ") + step.apr));
    EXPECT_TRUE(fPage->GetLogInfo().endsWith(QStringLiteral(" Rate: ") + step.rate +
                                             QStringLiteral(" NoPer: 12")));
  }
}

// Both tabs tell one story: the payment shown, and the interest its schedule charges.
TEST_F(LoansPageTest, SolveTabAndScheduleAgreeToTheCent) {
  Mortgage(QStringLiteral("360"));
  // 350,000.00 at 6.5 / 12% a month over 360 months.
  EXPECT_EQ(fPage->Payment->Text(), QStringLiteral("2,212.24"));
  // 360 × 2,212.24 − 350,000.00 = 446,406.40, and the last payment is 2.12 smaller, which leaves
  // 446,404.28.
  EXPECT_EQ(fPage->IntAmount->Text(), QStringLiteral("446,404.28"));
  // 446,404.28 / 350,000.00 ≈ 127.54%.
  EXPECT_EQ(fPage->PVPercent->Text(), QStringLiteral("127.54%"));
  EXPECT_TRUE(Copied().contains(QStringLiteral("\r\nAmount of Interest: 446,404.28\r\n")));
  EXPECT_EQ(fPage->GetLogInfo(), QStringLiteral("Loan(0/1)  PV: 350,000.00Pay: 2,212.24 FV: 0.00 "
                                                "Rate: 0.54% NoPer: 360"));
  // The warning stays hidden while the payment covers the interest.
  EXPECT_TRUE(fPage->WarningLbl->isHidden());

  ShowTab(1);
  EXPECT_EQ(GridCell(1, 1), QStringLiteral("-2,212.24"));
  // The cumulative interest in the last period's row matches the Total row and the Solve tab.
  EXPECT_EQ(GridCell(-2, 4), QStringLiteral("446,404.28"));
  EXPECT_EQ(GridCell(-1, 1), QStringLiteral("-796,404.28"));
  EXPECT_EQ(GridCell(-1, 3), QStringLiteral("446,404.28"));
  // The last payment is 2.12 less than the others, so nothing is overpaid.
  EXPECT_EQ(GridCell(-2, 1), QStringLiteral("-2,210.12"));
  // The balance ends at exactly zero.
  EXPECT_EQ(GridCell(-1, 5), QStringLiteral("0.00"));
  EXPECT_TRUE(fMessages.Texts().isEmpty()) << fMessages.Texts().join(u'|').toStdString();
}

// Over 100,000 months the payment rounds to less than the interest: the page says so, and the
// grid marks the amounts money cannot hold.
TEST_F(LoansPageTest, PaymentBelowTheInterestIsToldAndOverflowsAreMarked) {
  Mortgage(QStringLiteral("100000"));
  // A month's interest is 350,000 × 0.065 / 12 = 1,895.8333, and the payment rounds to 1,895.83,
  // just below it.
  EXPECT_EQ(fPage->Payment->Text(), QStringLiteral("1,895.83"));
  EXPECT_FALSE(fPage->WarningLbl->isHidden());
  EXPECT_EQ(fPage->WarningLbl->text(),
            QStringLiteral("The payment does not cover the interest: the balance grows"));
  // The interest total cannot be given, so both it and its share are left empty.
  EXPECT_EQ(fPage->IntAmount->Text(), QString());
  EXPECT_EQ(fPage->PVPercent->Text(), QString());
  EXPECT_TRUE(Copied().contains(QStringLiteral("\r\nAmount of Interest: \r\n")));

  ShowTab(1);
  EXPECT_TRUE(fPage->WarningLbl->isVisible());  // above the schedule too
  EXPECT_EQ(GridCell(1, 5), QStringLiteral("350,000.00"));
  // Each period leaves a fraction of a cent unpaid, so by period 2 the balance has grown by a
  // cent.
  EXPECT_EQ(GridCell(2, 5), QStringLiteral("350,000.01"));
  // The last payment settles a balance beyond the money range.
  EXPECT_EQ(GridCell(-1, 5), QStringLiteral("0.00"));
  // Amounts too large for money show as "Overflow" rather than as a number.
  EXPECT_EQ(GridCell(-1, 3), QStringLiteral("Overflow"));
  const QString grid = Copied();
  EXPECT_TRUE(grid.endsWith(QStringLiteral("Total\tOverflow\t\tOverflow\t\t0.00\r\n")))
      << grid.right(80).toStdString();
  // No amount falls back to exponent notation.
  EXPECT_FALSE(grid.contains(QStringLiteral("E+")));

  ShowTab(0);
  TypeInto(fPage->Periods, QStringLiteral("360"));
  // Back at 360 months the warning goes away and the interest shows again.
  EXPECT_TRUE(fPage->WarningLbl->isHidden());
  EXPECT_EQ(fPage->IntAmount->Text(), QStringLiteral("446,404.28"));
  EXPECT_TRUE(fMessages.Texts().isEmpty()) << fMessages.Texts().join(u'|').toStdString();
}

// The keys the tool bar's hints name act from any control of the page.
TEST_F(LoansPageTest, ToolBarKeysWorkFromAnywhereOnThePage) {
  QSignalSpy hide(fPage.get(), &CalcPage::HideLogRequested);
  QLineEdit* pv = fPage->PV->ValueEdit();
  pv->setFocus();
  // F9 toggles the log from inside a field and also from a radio button.
  QTest::keyClick(pv, Qt::Key_F9);
  QTest::keyClick(fPage->SolveRG->Button(0), Qt::Key_F9);
  ASSERT_EQ(hide.count(), 2);
  EXPECT_TRUE(hide.at(0).at(0).toBool());
  EXPECT_FALSE(hide.at(1).at(0).toBool());

  // Ctrl+C copies the page, except the selected text of a field.
  struct CopyCase {
    QWidget* target;
    bool selectAll;
    QString starts;
  } copies[] = {
      {pv, false, QStringLiteral("Present Value: 1,000.00\r\nPayment: 88.85\r\n")},
      {pv, true, QStringLiteral("1,000.00")},
      {fPage->SolveRG->Button(1), false, QStringLiteral("Present Value: 1,000.00\r\n")},
  };
  for (const CopyCase& c : copies) {
    // "old" is put on the clipboard so that a key press that copies nothing fails the check.
    QApplication::clipboard()->setText(QStringLiteral("old"));
    c.target->setFocus();
    // Only a line edit can hold a selection; radio buttons are copied as they are.
    if (auto* edit = qobject_cast<QLineEdit*>(c.target)) {
      if (c.selectAll)
        edit->selectAll();
      else
        edit->deselect();
    }
    QTest::keyClick(c.target, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(Clipboard().startsWith(c.starts)) << Clipboard().toStdString();
    if (c.selectAll) {
      EXPECT_EQ(Clipboard(), c.starts);
    }
  }
  ShowTab(1);
  fPage->PeriodGrid->setFocus();
  // Ctrl+C on the schedule tab copies the grid.
  QTest::keyClick(fPage->PeriodGrid, Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(Clipboard().startsWith(QStringLiteral("Period\tPayment\t")));
  ShowTab(0);

  // Enter leaves the field, so the page computes.
  pv->setFocus();
  pv->selectAll();
  QTest::keyClicks(pv, QStringLiteral("2000"));
  QTest::keyClick(pv, Qt::Key_Return);
  // Doubling the amount doubles the payment: 88.8488 × 2 = 177.6976, shown as 177.70.
  EXPECT_EQ(fPage->Payment->Text(), QStringLiteral("177.70"));

  fPage->Rate->setFocus();
  // Alt+L clears the page from a field, just as the Clear button does.
  QTest::keyClick(fPage->Rate, Qt::Key_L, Qt::AltModifier);
  EXPECT_EQ(fPage->PV->Text(), QString());
  EXPECT_EQ(fPage->Periods->Text(), QStringLiteral("1"));
}

// Crossing "Solve For?" with the arrow keys solves once, for the choice the user stops at.
TEST_F(LoansPageTest, ArrowKeysSolveOnceTheChoiceSettles) {
  TOrvRadioGroup* solve = fPage->SolveRG;
  // Lists the read-only fields, which shows what the page is solving for.
  auto solvedFor = [&] {
    QStringList readOnly;
    for (auto* f : {fPage->Payment, fPage->PV}) {
      if (f->ReadOnly()) readOnly << f->objectName();
    }
    if (fPage->Rate->ReadOnly()) readOnly << QStringLiteral("Rate");
    if (fPage->Periods->ReadOnly()) readOnly << QStringLiteral("Periods");
    return readOnly.join(u',');
  };
  solve->Button(0)->setFocus();
  // Two arrow presses move the selection to item 2 without solving on the way.
  QTest::keyClick(solve->Button(0), Qt::Key_Right);
  QTest::keyClick(solve->Button(1), Qt::Key_Right);
  EXPECT_EQ(solve->ItemIndex(), 2);
  EXPECT_EQ(solvedFor(), QStringLiteral("Payment")) << "nothing solved on the way";
  QTest::keyClick(solve->Button(2), Qt::Key_Tab);  // leaving the group settles it
  EXPECT_EQ(solvedFor(), QStringLiteral("Rate"));
  EXPECT_EQ(fPage->Rate->Text(), QStringLiteral("1.00%"));

  solve->Button(2)->setFocus();
  QTest::keyClick(solve->Button(2), Qt::Key_Right);
  EXPECT_EQ(solvedFor(), QStringLiteral("Rate"));
  QTest::qWait(900);  // a pause settles it
  EXPECT_EQ(solvedFor(), QStringLiteral("Periods"));
  EXPECT_EQ(fPage->Periods->Text(), QStringLiteral("12"));

  QTest::keyClick(solve->Button(3), Qt::Key_Left);
  QTest::keyClick(solve->Button(2), Qt::Key_Left);
  EXPECT_EQ(solvedFor(), QStringLiteral("Periods"));
  // Space picks the focused item and settles the choice at once.
  QTest::keyClick(solve->Button(1), Qt::Key_Space);
  EXPECT_EQ(solvedFor(), QStringLiteral("PV"));

  // Copying or logging a choice still settling solves for it first.
  QTest::keyClick(solve->Button(1), Qt::Key_Left);
  EXPECT_EQ(solvedFor(), QStringLiteral("PV"));
  // SettledLogInfo settles the pending choice before it returns the line, so Payment is the solved
  // field afterwards.
  EXPECT_TRUE(fPage->SettledLogInfo().value_or(QString()).startsWith(
      QStringLiteral("Loan(0/1)  PV: 1,000.00Pay: 88.85")));
  EXPECT_EQ(solvedFor(), QStringLiteral("Payment"));

  // Clear computes nothing, also not later for a choice made just before it.
  QTest::keyClick(solve->Button(0), Qt::Key_Right);
  // Clearing while a choice is still settling also drops the solve that was pending.
  QTest::keyClick(solve->Button(1), Qt::Key_L, Qt::AltModifier);
  EXPECT_EQ(fPage->PV->Text(), QString());
  // Waiting past the settling pause proves that no late solve fills the cleared fields.
  QTest::qWait(900);
  EXPECT_EQ(fPage->PV->Text(), QString());
  EXPECT_EQ(fPage->IntAmount->Text(), QString());
  EXPECT_TRUE(fMessages.Texts().isEmpty()) << fMessages.Texts().join(u'|').toStdString();
}

}  // namespace
}  // namespace numora
