// The program's subcommands, run as processes, against the pages they mirror: for the same
// inputs every figure the page copies is the one the subcommand prints, to the character.
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTableWidget>

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/controls/OrvKitCalEdit.h"
#include "app/pages/Bonds.h"
#include "app/pages/CashFlowsPage.h"
#include "app/pages/CompoundInterest.h"
#include "app/pages/CouponDates.h"
#include "app/pages/DaysApart.h"
#include "app/pages/Depreciation.h"
#include "app/pages/Investments.h"
#include "app/pages/Loans.h"
#include "app/pages/SimpleInterest.h"
#include "tests/app/frame/PageTest.h"

namespace numora {
namespace {

struct ProgramRun {
  int status = -1;
  QString out;
  QString err;
};

// The program without a display, in the regional format the page tests use (en_GB: "." and
// ",", dd/mm/yyyy).
ProgramRun RunProgram(const QStringList& args, const QByteArray& input = {}) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANG", "LC_NUMERIC"})
    env.remove(QString::fromLatin1(name));
  env.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_GB.UTF-8"));
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(NUMORA_PROGRAM), args);
  p.write(input);
  p.closeWriteChannel();
  ProgramRun run;
  if (!p.waitForFinished(60000)) return run;
  run.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  run.out = QString::fromUtf8(p.readAllStandardOutput());
  run.err = QString::fromUtf8(p.readAllStandardError());
  return run;
}

// "Label: value" lines, as a page copies them (CR LF) or the program prints them.
QMap<QString, QString> Figures(const QString& text) {
  QMap<QString, QString> figures;
  for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r?\n")))) {
    const qsizetype colon = line.indexOf(QStringLiteral(": "));
    if (colon > 0) figures.insert(line.left(colon), line.mid(colon + 2).trimmed());
  }
  return figures;
}

// Every figure the page copies, as the program prints it.
void ExpectPageFigures(const QString& copied, const ProgramRun& run) {
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_EQ(run.err, QString());
  const QMap<QString, QString> page = Figures(copied);
  const QMap<QString, QString> program = Figures(run.out);
  ASSERT_GE(page.size(), 4) << copied.toStdString();
  for (auto it = page.cbegin(); it != page.cend(); ++it) {
    EXPECT_EQ(program.value(it.key(), QStringLiteral("(not printed)")), it.value())
        << it.key().toStdString() << "\n"
        << run.out.toStdString();
  }
}

template <class Page>
class SubcommandTest : public PageTest<Page> {
 protected:
  QString Copied() {
    this->fPage->CopyBtn->click();
    return this->Clipboard();
  }
};

using LoanSubcommand = SubcommandTest<TLoanForm>;

TEST_F(LoanSubcommand, MortgageFiguresAndScheduleAreThePages) {
  TypeInto(fPage->PV, QStringLiteral("350000"));
  TypeInto(fPage->RatePA, QStringLiteral("6.5"));
  TypeInto(fPage->Periods, QStringLiteral("360"));
  ASSERT_EQ(fPage->Payment->Text(), QStringLiteral("2,212.24"));
  const QStringList args = {QStringLiteral("loan"),   QStringLiteral("--amount"),
                            QStringLiteral("350000"), QStringLiteral("--rate"),
                            QStringLiteral("6.5%"),   QStringLiteral("--years"),
                            QStringLiteral("30")};
  ExpectPageFigures(Copied(), RunProgram(args));

  // The schedule's CSV holds the grid's cells, without the grouping.
  ShowTab(1);
  const QStringList grid =
      Copied().split(QRegularExpression(QStringLiteral("\r\n?")), Qt::SkipEmptyParts);
  const ProgramRun csv =
      RunProgram(args + QStringList{QStringLiteral("--schedule"), QStringLiteral("--format"),
                                    QStringLiteral("csv")});
  ASSERT_EQ(csv.status, 0) << csv.err.toStdString();
  const QStringList records = csv.out.split(QStringLiteral("\r\n\r\n"))
                                  .value(1)
                                  .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(records.size(), grid.size());
  ASSERT_EQ(records.size(), 363);  // header, opening, 360 periods, total
  for (int r = 0; r < grid.size(); ++r) {
    QString expected = grid[r];
    expected.replace(u',', QString()).replace(u'\t', u',');
    EXPECT_EQ(records[r], expected) << r;
  }
}

TEST_F(LoanSubcommand, ExtraPaymentsAndTheirSavingsAreThePages) {
  TypeInto(fPage->PV, QStringLiteral("350000"));
  TypeInto(fPage->RatePA, QStringLiteral("6.5"));
  TypeInto(fPage->Periods, QStringLiteral("360"));
  ShowTab(1);
  TypeInto(fPage->ExtraAmt, QStringLiteral("100"));
  TypeInto(fPage->ExtraEverySE, QStringLiteral("3"));
  ShowTab(0);
  const QString copied = Copied();
  ASSERT_TRUE(copied.contains(QStringLiteral("Periods Saved: "))) << copied.toStdString();
  ExpectPageFigures(
      copied,
      RunProgram({QStringLiteral("loan"), QStringLiteral("--amount"), QStringLiteral("350000"),
                  QStringLiteral("--rate"), QStringLiteral("6.5"), QStringLiteral("--periods"),
                  QStringLiteral("360"), QStringLiteral("--extra"), QStringLiteral("100"),
                  QStringLiteral("--extra-every"), QStringLiteral("3")}));
}

using SavingsSubcommand = SubcommandTest<TInvForm>;

TEST_F(SavingsSubcommand, StartingPlanIsThePages) {
  ExpectPageFigures(Copied(), RunProgram({QStringLiteral("savings"), QStringLiteral("--deposit"),
                                          QStringLiteral("100"), QStringLiteral("--period-rate"),
                                          QStringLiteral("1"), QStringLiteral("--periods"),
                                          QStringLiteral("12")}));
  Choose(fPage->SolveRG, 3);
  TypeInto(fPage->FV, QStringLiteral("5000"));
  ExpectPageFigures(Copied(), RunProgram({QStringLiteral("savings"), QStringLiteral("--deposit"),
                                          QStringLiteral("100"), QStringLiteral("--future"),
                                          QStringLiteral("5000"), QStringLiteral("--period-rate"),
                                          QStringLiteral("1"), QStringLiteral("--solve"),
                                          QStringLiteral("periods")}));
}

using SimpleSubcommand = SubcommandTest<TSIForm>;
using CompoundSubcommand = SubcommandTest<TCIForm>;

TEST_F(SimpleSubcommand, StartingSumIsThePages) {
  ExpectPageFigures(
      Copied(), RunProgram({QStringLiteral("simple"), QStringLiteral("--present"),
                            QStringLiteral("100"), QStringLiteral("--rate"), QStringLiteral("12"),
                            QStringLiteral("--periods"), QStringLiteral("12")}));
}

TEST_F(CompoundSubcommand, PeriodsToDoubleAreThePages) {
  Choose(fPage->SolveRG, 3);
  TypeInto(fPage->FV, QStringLiteral("200"));
  TypeInto(fPage->Rate, QStringLiteral("6"));
  ExpectPageFigures(Copied(), RunProgram({QStringLiteral("compound"), QStringLiteral("--present"),
                                          QStringLiteral("100"), QStringLiteral("--future"),
                                          QStringLiteral("200"), QStringLiteral("--period-rate"),
                                          QStringLiteral("6"), QStringLiteral("--solve"),
                                          QStringLiteral("periods")}));
}

using DepreciationSubcommand = SubcommandTest<TDepForm>;

TEST_F(DepreciationSubcommand, StraightLineAndDecliningBalanceAreThePages) {
  const QStringList asset = {QStringLiteral("depreciation"), QStringLiteral("--original"),
                             QStringLiteral("5000"), QStringLiteral("--periods"),
                             QStringLiteral("5")};
  ExpectPageFigures(Copied(), RunProgram(asset + QStringList{QStringLiteral("--closing"),
                                                             QStringLiteral("500")}));
  Choose(fPage->SolveRG, 1);
  TypeInto(fPage->Rate, QStringLiteral("40"));
  ExpectPageFigures(
      Copied(), RunProgram(asset + QStringList{QStringLiteral("--method"),
                                               QStringLiteral("declining-balance"),
                                               QStringLiteral("--rate"), QStringLiteral("40%")}));
}

using DaysSubcommand = SubcommandTest<TDaysApartForm>;

TEST_F(DaysSubcommand, CountsAreThePages) {
  TypeInto(fPage->StartDate, QStringLiteral("15/01/2011"));
  TypeInto(fPage->EndDate, QStringLiteral("31/03/2011"));
  ExpectPageFigures(Copied(), RunProgram({QStringLiteral("days"), QStringLiteral("2011-01-15"),
                                          QStringLiteral("31/03/2011")}));
}

using CouponsSubcommand = SubcommandTest<TCouponDatesForm>;

TEST_F(CouponsSubcommand, CouponDatesAreThePages) {
  TypeInto(fPage->SettlementDate, QStringLiteral("01/01/2010"));
  TypeInto(fPage->MaturityDate, QStringLiteral("11/12/2011"));
  Choose(fPage->BasisRG, 0);
  ExpectPageFigures(Copied(),
                    RunProgram({QStringLiteral("coupons"), QStringLiteral("--settlement"),
                                QStringLiteral("2010-01-01"), QStringLiteral("--maturity"),
                                QStringLiteral("2011-12-11"), QStringLiteral("--basis"),
                                QStringLiteral("us-360")}));
}

using BondSubcommand = SubcommandTest<TBondForm>;

TEST_F(BondSubcommand, WorkedExamplePriceIsThePages) {
  fPage->DPSpin->SetValue(5);
  TypeInto(fPage->SettlementDate, QStringLiteral("15/02/2008"));
  TypeInto(fPage->MaturityDate, QStringLiteral("15/11/2017"));
  TypeInto(fPage->CouponRate, QStringLiteral("5.75"));
  TypeInto(fPage->Yield, QStringLiteral("6.5"));
  ASSERT_EQ(fPage->Price->Text(), QStringLiteral("94.63436"));
  const QStringList args = {QStringLiteral("bond"),       QStringLiteral("--settlement"),
                            QStringLiteral("2008-02-15"), QStringLiteral("--maturity"),
                            QStringLiteral("2017-11-15"), QStringLiteral("--coupon"),
                            QStringLiteral("5.75%"),      QStringLiteral("--yield"),
                            QStringLiteral("6.5%"),       QStringLiteral("--decimals"),
                            QStringLiteral("5")};
  ExpectPageFigures(Copied(), RunProgram(args));

  // JSON: numbers as numbers, read by Qt's own parser.
  const ProgramRun json =
      RunProgram(args + QStringList{QStringLiteral("--format"), QStringLiteral("json"),
                                    QStringLiteral("--schedule")});
  QJsonParseError error;
  const QJsonObject bond = QJsonDocument::fromJson(json.out.toUtf8(), &error).object();
  ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
  EXPECT_EQ(bond.value(QStringLiteral("cleanPrice")).toDouble(), 94.63436);
  EXPECT_EQ(bond.value(QStringLiteral("settlement")).toString(), QStringLiteral("2008-02-15"));
  const QJsonArray rows =
      bond.value(QStringLiteral("schedule")).toObject().value(QStringLiteral("rows")).toArray();
  ASSERT_EQ(rows.size(), 21);
  EXPECT_EQ(rows.last().toArray().at(3).toDouble(),
            bond.value(QStringLiteral("dirtyPrice")).toDouble());
}

using CashFlowsSubcommand = SubcommandTest<TCashFlowsForm>;

TEST_F(CashFlowsSubcommand, BothRatesOfTheFlowsAreThePages) {
  fPage->ClearBtnClick();
  const QString flows[] = {QStringLiteral("-100"), QStringLiteral("230"), QStringLiteral("-132")};
  for (int r = 0; r < 3; ++r) {
    fPage->FlowGrid->setFocus();
    fPage->FlowGrid->setCurrentIndex(fPage->FlowGrid->model()->index(r, 0));
    QTest::keyClick(fPage->FlowGrid, Qt::Key_F2);
    QTest::keyClicks(QApplication::focusWidget(), flows[r]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
  }
  ASSERT_FALSE(fPage->IrrNote->text().isEmpty());
  ExpectPageFigures(
      Copied(), RunProgram({QStringLiteral("cashflows")}, QByteArrayLiteral("-100\n230\n-132\n")));
  const ProgramRun irr = RunProgram({QStringLiteral("irr"), QStringLiteral("-100"),
                                     QStringLiteral("230"), QStringLiteral("-132")});
  ASSERT_EQ(irr.status, 0) << irr.err.toStdString();
  EXPECT_EQ(irr.out,
            QStringLiteral("IRR Per Period:  10.00%, 20.00%\n") + fPage->IrrNote->text() + u'\n');
}

}  // namespace
}  // namespace numora
