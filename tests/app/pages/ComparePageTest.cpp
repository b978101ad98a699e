#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLineSeries>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/controls/OrvKitCalEdit.h"
#include "app/extras/QtChartPlot.h"
#include "app/frame/CompareSheet.h"
#include "app/frame/ScheduleModel.h"
#include "app/pages/Investments.h"
#include "app/pages/Loans.h"
#include "app/report/Report.h"
#include "app/widgets/OrvKitCheckBox.h"
#include "app/widgets/OrvKitMessageLbl.h"
#include "core/finance/Scenarios.h"
#include "core/text/OrvKitConvert.h"
#include "tests/app/frame/PageTest.h"

namespace numora {
namespace {

class ComparePageTest : public PageTest<TLoanForm> {
 protected:
  TCompareSheet* Sheet() const { return fPage->CompareSheet; }
  void ShowCompare() { ShowTab(fPage->PC->indexOf(Sheet())); }
  // The loan of the page: 200,000.00 over `years` at `ratePA` % a year, paid monthly.
  void Loan(const QString& ratePA, const QString& periods) {
    TypeInto(fPage->PV, QStringLiteral("200000"));
    TypeInto(fPage->RatePA, ratePA);
    TypeInto(fPage->Periods, periods);
  }
  // Alt+K, as the tool bar's hint says.
  void Keep() {
    QTest::keyClick(Editor(fPage->PV), Qt::Key_K, Qt::AltModifier);
    QApplication::processEvents();
  }
  QString CompareCell(const QString& caption, int column) const {
    const QAbstractItemModel* m = Sheet()->CompareGrid->model();
    for (int r = 0; r < m->rowCount(); ++r) {
      if (m->index(r, 0).data().toString() == caption) return m->index(r, column).data().toString();
    }
    ADD_FAILURE() << "no row " << caption.toStdString();
    return {};
  }
  QStringList Names() const {
    QStringList names;
    const QAbstractItemModel* m = Sheet()->CompareGrid->model();
    for (int c = 1; c < m->columnCount(); ++c) names << m->headerData(c, Qt::Horizontal).toString();
    return names;
  }
  // The figure as the page shows it, at its two decimals.
  static Extended Shown(TOrvFloatEdit* field) { return ShownValue(field->AsFloat(), 2); }
};

// 30 years at 6.5 % against 15 years at 6 %: the Compare tab's difference in interest is the
// difference of the figures the page showed for each.
TEST_F(ComparePageTest, TwoLoansSideBySideDifferAsThePageFigures) {
  Loan(QStringLiteral("6.5"), QStringLiteral("360"));
  const Extended interestA = Shown(fPage->IntAmount);
  const QString paymentA = fPage->Payment->Text();
  Keep();
  EXPECT_TRUE(fPage->WarningLbl->Message().contains(QStringLiteral("\"A\" (1 of 6)")))
      << fPage->WarningLbl->Message().toStdString();
  Loan(QStringLiteral("6"), QStringLiteral("180"));
  const Extended interestB = Shown(fPage->IntAmount);
  Keep();
  EXPECT_EQ(Messages(), QString());

  ShowCompare();
  EXPECT_EQ(Names(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
  EXPECT_EQ(CompareCell(QStringLiteral("Payment"), 1), paymentA);
  EXPECT_EQ(CompareCell(QStringLiteral("Rate Per Annum"), 2), QStringLiteral("6.00%"));
  EXPECT_EQ(CompareCell(QStringLiteral("Number of Periods"), 2), QStringLiteral("180"));
  EXPECT_EQ(CompareCell(QStringLiteral("Total Interest vs. A"), 2),
            ToQString(FloatToGroupedText(interestB - interestA, 2, false)));
  EXPECT_LT(interestB, interestA);
  EXPECT_EQ(CompareCell(QStringLiteral("Cheapest Total Cost"), 2), QStringLiteral("Cheapest"));
  EXPECT_EQ(CompareCell(QStringLiteral("Cheapest Total Cost"), 1), QString());

  // Copy, the log line and the printed report take the comparison.
  fPage->CopyBtn->click();
  EXPECT_TRUE(Clipboard().startsWith(QStringLiteral("Scenario\tA\tB\r")))
      << Clipboard().toStdString();
  EXPECT_TRUE(Clipboard().contains(QStringLiteral("Total Interest vs. A\t\t-")));
  EXPECT_TRUE(
      CalcPage::Hint(fPage->CopyBtn).startsWith(QStringLiteral("<b>Copies</b> the comparison")));
  const QString line = fPage->SettledLogInfo().value_or(QString());
  EXPECT_TRUE(line.startsWith(QStringLiteral("Compare Loans: A Pay: ") + paymentA))
      << line.toStdString();
  EXPECT_TRUE(line.endsWith(QStringLiteral("; Cheapest: B"))) << line.toStdString();

  const QString csv = fDir.filePath(QStringLiteral("compare.csv"));
  fPage->SaveComparisonCsv(csv);
  QFile file(csv);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  EXPECT_TRUE(text.startsWith(QStringLiteral("Scenario,A,B\r\n"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Total Interest vs. A,,-"))) << text.toStdString();

  const QString pdf = fDir.filePath(QStringLiteral("compare.pdf"));
  {
    SaveDialogAnswer answer(pdf);
    fPage->PdfBtnClick();
  }
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString printed = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(printed.contains(QStringLiteral("Loans Comparison"))) << printed.toStdString();
  EXPECT_TRUE(
      printed.contains(QRegularExpression(QStringLiteral("Cheapest Total Cost\\s+Cheapest"))))
      << printed.toStdString();
}

// The values go back as they were kept, not as their fields showed them rounded.
TEST_F(ComparePageTest, ChoosingAScenarioRestoresItsInputsExactly) {
  TypeInto(fPage->PV, QStringLiteral("1234.5678"));
  TypeInto(fPage->Rate, QStringLiteral("6.5/12"));
  Choose(fPage->PTypeRG, 0);
  const Extended pv = fPage->PV->AsFloat();
  const Extended rate = fPage->Rate->AsPercentage();
  const Extended ratePA = fPage->RatePA->AsPercentage();
  const Extended payment = fPage->Payment->AsFloat();
  ASSERT_EQ(pv, 1234.5678L);
  ASSERT_NE(fPage->PV->Text(), QStringLiteral("1,234.5678"));
  Keep();
  fPage->ClearBtn->click();
  Choose(fPage->PTypeRG, 1);
  Choose(fPage->SolveRG, 1);
  Keep();  // B: another loan, chosen below by the keyboard

  ShowCompare();
  Sheet()->CompareGrid->setFocus();
  Sheet()->ChooseScenario(1);
  QTest::keyClick(Sheet()->CompareGrid, Qt::Key_Left);
  EXPECT_EQ(Sheet()->ScenarioNameEdit->text(), QStringLiteral("A"));
  QTest::keyClick(Sheet()->CompareGrid, Qt::Key_Return);
  EXPECT_EQ(fPage->PC->currentIndex(), 0);
  EXPECT_EQ(fPage->PV->AsFloat(), pv);
  EXPECT_EQ(fPage->Rate->AsPercentage(), rate);
  EXPECT_EQ(fPage->RatePA->AsPercentage(), ratePA);
  EXPECT_EQ(fPage->Payment->AsFloat(), payment);
  EXPECT_EQ(fPage->SolveRG->ItemIndex(), 0);
  EXPECT_EQ(fPage->PTypeRG->ItemIndex(), 0);
  EXPECT_TRUE(fPage->Payment->ReadOnly());
  EXPECT_FALSE(fPage->PV->ReadOnly());
  EXPECT_EQ(Messages(), QString());
}

TEST_F(ComparePageTest, ExtrasAndCompoundingGoBackToo) {
  Loan(QStringLiteral("6"), QStringLiteral("240"));
  TypeInto(fPage->CompoundsPA, QStringLiteral("2"));
  ShowTab(1);
  TypeInto(fPage->ExtraAmt, QStringLiteral("150.25"));
  TypeIntoCell(fPage->OneOffGrid, 0, 0, QStringLiteral("12"));
  TypeIntoCell(fPage->OneOffGrid, 0, 1, QStringLiteral("5000.5"));
  ShowTab(0);
  const QString copied = [this] {
    fPage->CopyBtn->click();
    return Clipboard();
  }();
  Keep();
  fPage->ClearBtn->click();
  ShowCompare();
  EXPECT_EQ(CompareCell(QStringLiteral("Compounds Per Year"), 1), QStringLiteral("2"));
  EXPECT_EQ(CompareCell(QStringLiteral("One-off Extras"), 1), QStringLiteral("5,000.50 at 12"));
  Sheet()->UseScenarioBtn->click();
  fPage->CopyBtn->click();
  EXPECT_EQ(Clipboard(), copied);
  EXPECT_EQ(fPage->OneOffGrid->item(0, 1)->text(), QStringLiteral("5000.5"));
}

// Rate changes, interest-only periods and the first payment date are kept with the rest, shown
// in the comparison and brought back: the page then copies the same figures.
TEST_F(ComparePageTest, RateChangesAndDatesGoBackToo) {
  Loan(QStringLiteral("6"), QStringLiteral("240"));
  ShowTab(1);
  fPage->DetailsPC->setCurrentIndex(1);
  TypeIntoCell(fPage->RateGrid, 0, 0, QStringLiteral("25"));
  TypeIntoCell(fPage->RateGrid, 0, 1, QStringLiteral("7.5"));
  Choose(fPage->RateEffectRG, 1);
  TypeInto(fPage->InterestOnlySE, QStringLiteral("3"));
  TypeInto(fPage->FirstPaymentDate, QStringLiteral("31/01/2027"));
  ShowTab(0);
  const QString copied = [this] {
    fPage->CopyBtn->click();
    return Clipboard();
  }();
  ASSERT_TRUE(copied.contains(QStringLiteral("7.50% from 25"))) << copied.toStdString();
  const QString interest = fPage->IntAmount->Text();
  Keep();
  fPage->ClearBtn->click();
  EXPECT_EQ(fPage->RateGrid->item(0, 0)->text(), QString());
  ShowCompare();
  EXPECT_EQ(CompareCell(QStringLiteral("Rate Changes"), 1), QStringLiteral("7.50% from 25"));
  EXPECT_EQ(CompareCell(QStringLiteral("At a Change"), 1), QStringLiteral("Term follows"));
  EXPECT_EQ(CompareCell(QStringLiteral("Interest Only Periods"), 1), QStringLiteral("3"));
  // The kept loan solved with its change: the page's own interest.
  EXPECT_EQ(CompareCell(QStringLiteral("Total Interest"), 1), interest);
  EXPECT_EQ(CompareCell(QStringLiteral("First Payment Date"), 1),
            fPage->FirstPaymentDate->Text().isEmpty() ? QStringLiteral("31/01/2027")
                                                      : fPage->FirstPaymentDate->Text());
  Sheet()->UseScenarioBtn->click();
  fPage->CopyBtn->click();
  EXPECT_EQ(Clipboard(), copied);
  EXPECT_EQ(fPage->RateEffectRG->ItemIndex(), 1);
  EXPECT_EQ(Messages(), QString());
}

TEST_F(ComparePageTest, ASeventhIsRefusedNamingTheLimit) {
  for (int i = 0; i < 6; ++i) Keep();
  EXPECT_EQ(Messages(), QString());
  Keep();
  EXPECT_TRUE(Messages().contains(QStringLiteral("At most 6 scenarios")))
      << Messages().toStdString();
  ShowCompare();
  EXPECT_EQ(Names().size(), 6);
  // Removing one makes room again, under the free letter.
  Sheet()->ChooseScenario(2);
  Sheet()->RemoveScenarioBtn->click();
  fMessages.Clear();
  ShowTab(0);
  Keep();
  ShowCompare();
  EXPECT_EQ(Names().join(u','), QStringLiteral("A,B,D,E,F,C"));
}

// Remove asks nothing, so Ctrl+Z brings the scenario back to its place, kept in the file too.
TEST_F(ComparePageTest, RemoveIsUndoneByCtrlZ) {
  for (const char* pv : {"100000", "200000", "300000"}) {
    TypeInto(fPage->PV, QString::fromUtf8(pv));
    Keep();
  }
  ShowCompare();
  Sheet()->ChooseScenario(1);
  Sheet()->RemoveScenarioBtn->click();
  Sheet()->ChooseScenario(0);
  Sheet()->RemoveScenarioBtn->click();
  EXPECT_EQ(Names().join(u','), QStringLiteral("C"));
  EXPECT_TRUE(Sheet()->CompareNoteLbl->Message().contains(QStringLiteral("Ctrl+Z")))
      << Sheet()->CompareNoteLbl->Message().toStdString();
  Sheet()->CompareGrid->setFocus();
  QTest::keyClick(Sheet()->CompareGrid, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Names().join(u','), QStringLiteral("A,C"));
  QTest::keyClick(Sheet()->CompareGrid, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Names().join(u','), QStringLiteral("A,B,C"));
  EXPECT_EQ(CompareCell(QStringLiteral("Present Value"), 2), QStringLiteral("200,000.00"));
  EXPECT_EQ(Sheet()->ChosenScenario(), 1);
  EXPECT_EQ(fPage->Scenarios().Count(), 3);
  // Nothing more to undo.
  QTest::keyClick(Sheet()->CompareGrid, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Names().join(u','), QStringLiteral("A,B,C"));
  EXPECT_EQ(Messages(), QString());
}

// Scenarios are in their file as soon as they are kept: a new run reads them, renamed, and one
// that no longer solves shows why in its own column.
TEST_F(ComparePageTest, ScenariosSurviveARestartAndADamagedFileIsKeptAside) {
  Loan(QStringLiteral("6.5"), QStringLiteral("360"));
  Keep();
  Loan(QStringLiteral("6"), QStringLiteral("180"));
  Keep();
  ShowCompare();
  Sheet()->ChooseScenario(1);
  Sheet()->ScenarioNameEdit->setFocus();
  Sheet()->ScenarioNameEdit->selectAll();
  QTest::keyClicks(Sheet()->ScenarioNameEdit, QStringLiteral("15 years"));
  QTest::keyClick(Sheet()->ScenarioNameEdit, Qt::Key_Return);
  EXPECT_EQ(Names().join(u','), QStringLiteral("A,15 years"));
  const QString kept = CompareCell(QStringLiteral("Total Paid"), 2);

  const TConfigLocation location{FromQString(fDir.path() + "/"), u"tester"};
  const QString file = fDir.filePath(QStringLiteral("tester.scenarios"));
  auto restart = [&] {
    fPage.reset();
    fDM.reset();
    fDM = std::make_unique<TOrvDM>(location);
    fPage = std::make_unique<TLoanForm>();
    fPage->resize(900, 500);
    ASSERT_TRUE(ShowAndActivate(fPage.get()));
    ShowCompare();
  };
  restart();
  EXPECT_EQ(Names().join(u','), QStringLiteral("A,15 years"));
  EXPECT_EQ(CompareCell(QStringLiteral("Total Paid"), 2), kept);
  EXPECT_EQ(Messages(), QString());

  // A later version's key is kept; a value that no longer reads fails its scenario alone; a
  // cut line after the end is damage.
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray bytes = f.readAll();
  f.close();
  const qsizetype pv = bytes.indexOf("PV=200000\r\n");  // A's
  ASSERT_GE(pv, 0);
  bytes.replace(pv, 9, "Later=1\r\nPV=oops");
  bytes += "[Loa";
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
  f.close();
  restart();
  EXPECT_TRUE(Messages().contains(QStringLiteral("was damaged"))) << Messages().toStdString();
  EXPECT_TRUE(QFile::exists(file + QStringLiteral(".damaged")));
  EXPECT_EQ(Names().join(u','), QStringLiteral("A,15 years"));
  EXPECT_EQ(CompareCell(QStringLiteral("Payment"), 1),
            QStringLiteral("The kept value of PV cannot be read: \"oops\""));
  EXPECT_EQ(CompareCell(QStringLiteral("Total Paid"), 2), kept);
  QFile rewritten(file);
  ASSERT_TRUE(rewritten.open(QIODevice::ReadOnly));
  EXPECT_TRUE(rewritten.readAll().contains("Later=1\r\n"));
}

TEST_F(ComparePageTest, TheChartDrawsTheKeptBalances) {
  Loan(QStringLiteral("6.5"), QStringLiteral("360"));
  Keep();
  Loan(QStringLiteral("6"), QStringLiteral("180"));
  Keep();
  const int chart = fPage->PC->indexOf(fPage->ChartView->parentWidget());
  ShowTab(chart);
  auto* plot = static_cast<TQtChartPlot*>(fPage->ChartPlot());
  ASSERT_NE(plot, nullptr);
  EXPECT_TRUE(plot->OverlaySeries().empty());
  QTest::mouseClick(fPage->OverlayCB, Qt::LeftButton, {},
                    QPoint(4, fPage->OverlayCB->height() / 2));
  ASSERT_TRUE(fPage->OverlayCB->Checked());
  plot = static_cast<TQtChartPlot*>(fPage->ChartPlot());
  ASSERT_EQ(plot->OverlaySeries().size(), 2u);
  EXPECT_EQ(plot->OverlaySeries()[0]->name(), QStringLiteral("A"));
  EXPECT_EQ(plot->Data().overlays[0].balance.size(), 361u);
  EXPECT_EQ(plot->Data().overlays[1].balance.size(), 181u);
}

class CompareInvestmentsTest : public PageTest<TInvForm> {};

TEST_F(CompareInvestmentsTest, KeepsAndRestoresASavingsPlan) {
  TypeInto(fPage->Investment, QStringLiteral("250.125"));
  TypeInto(fPage->RatePA, QStringLiteral("5/3"));
  const Extended rate = fPage->Rate->AsPercentage();
  const QString fv = fPage->FV->Text();
  fPage->KeepBtn->click();
  EXPECT_TRUE(fPage->WarningLbl->Message().startsWith(QStringLiteral("Kept as scenario \"A\"")));
  fPage->ClearBtn->click();
  fPage->ComputeBtn->click();
  EXPECT_EQ(fPage->WarningLbl->Message(), QString());  // the note lasts until the next compute
  fPage->KeepBtn->click();
  ShowTab(fPage->PC->indexOf(fPage->CompareSheet));
  const QAbstractItemModel* m = fPage->CompareSheet->CompareGrid->model();
  EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("Future Value"));
  fPage->CompareSheet->ChooseScenario(0);
  fPage->CompareSheet->UseScenarioBtn->click();
  EXPECT_EQ(fPage->Investment->AsFloat(), 250.125L);
  EXPECT_EQ(fPage->Rate->AsPercentage(), rate);
  EXPECT_EQ(fPage->FV->Text(), fv);
  EXPECT_EQ(Messages(), QString());
}

}  // namespace
}  // namespace numora
