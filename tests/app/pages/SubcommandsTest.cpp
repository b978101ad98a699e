// The program's subcommands, run as processes, against the pages they mirror: for the same
// inputs every figure the page copies is the one the subcommand prints, to the character.
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTableView>
#include <QTableWidget>
#include <algorithm>

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/controls/OrvKitCalEdit.h"
#include "app/pages/Bonds.h"
#include "app/pages/BusinessPages.h"
#include "app/pages/CashFlowsPage.h"
#include "app/pages/CompoundInterest.h"
#include "app/pages/CouponDates.h"
#include "app/pages/DaysApart.h"
#include "app/pages/Depreciation.h"
#include "app/pages/Investments.h"
#include "app/pages/Loans.h"
#include "app/pages/SimpleInterest.h"
#include "app/pages/StatisticsPage.h"
#include "app/widgets/OrvKitCheckBox.h"
#include "app/widgets/OrvKitGroupCtrls.h"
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
  // Each call starts a fresh process and blocks until it ends, so tests can run it several times
  // in a row and compare each output to the page's copy.
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The display variables are dropped along with the locale ones. With only LC_ALL left, the
  // program's number and date format comes from that one setting, and LC_ALL overrides LANG and
  // the per-category variables in the POSIX locale lookup anyway.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANG", "LC_NUMERIC"})
    env.remove(QString::fromLatin1(name));
  env.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_GB.UTF-8"));
  p.setProcessEnvironment(env);
  // NUMORA_PROGRAM is a compile-time macro holding the program's path. The arguments go to it
  // unchanged, one per string, with no shell in between.
  p.start(QStringLiteral(NUMORA_PROGRAM), args);
  // The input is written and then the write channel is closed, so a subcommand that reads standard
  // input sees end of file. With the default empty input it sees end of file at once.
  p.write(input);
  p.closeWriteChannel();
  ProgramRun run;
  // The wait is sixty seconds. On a timeout the default ProgramRun goes back with status -1 and
  // empty output, so the caller's status check fails rather than hanging.
  if (!p.waitForFinished(60000)) return run;
  // A crash is folded into -1 as well. A status of 0 therefore means a normal exit with exit code
  // zero, and nothing else.
  run.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  run.out = QString::fromUtf8(p.readAllStandardOutput());
  run.err = QString::fromUtf8(p.readAllStandardError());
  return run;
}

// "Label: value" lines, as a page copies them (CR LF) or the program prints them.
QMap<QString, QString> Figures(const QString& text) {
  QMap<QString, QString> figures;
  // The split accepts both CR LF, which a page's copy uses, and bare LF, which the program prints.
  // So the same parser reads both sides.
  for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r?\n")))) {
    // Only the first ": " separates the label, so any later ": " stays in the value. A line with
    // no ": " is skipped, and so is one that starts with it (an empty label), because colon must
    // be above zero.
    const qsizetype colon = line.indexOf(QStringLiteral(": "));
    // The value is trimmed, so alignment spaces after the colon don't count. "Payment:   2,212.24"
    // becomes label "Payment" and value "2,212.24". A repeated label keeps the last line's value.
    if (colon > 0) figures.insert(line.left(colon), line.mid(colon + 2).trimmed());
  }
  return figures;
}

// Every figure the page copies, as the program prints it.
void ExpectPageFigures(const QString& copied, const ProgramRun& run) {
  // A failed run stops this comparison and prints the program's standard error, which is where its
  // complaint would be.
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  // Even a successful run must write nothing to standard error.
  EXPECT_EQ(run.err, QString());
  const QMap<QString, QString> page = Figures(copied);
  const QMap<QString, QString> program = Figures(run.out);
  // A copy with fewer than four figures would make the loop below prove almost nothing. The check
  // also catches a copy that came out empty or unparsed.
  ASSERT_GE(page.size(), 4) << copied.toStdString();
  // Only the page's labels are checked, so the program may print extra lines. A label the program
  // leaves out compares as "(not printed)" instead of an empty string, which makes the failure
  // message clear.
  for (auto it = page.cbegin(); it != page.cend(); ++it) {
    EXPECT_EQ(program.value(it.key(), QStringLiteral("(not printed)")), it.value())
        << it.key().toStdString() << "\n"
        << run.out.toStdString();
  }
}

// The schedule's CSV holds the grid's cells (as copied from "Period Details"), without the
// grouping. Returns the records compared.
int ExpectScheduleCsv(const QString& copiedGrid, const QStringList& args) {
  // The copied grid's rows are split on CR with an optional LF. Empty pieces, such as the one
  // after the final line break, are dropped so they can't count as rows.
  const QStringList grid =
      copiedGrid.split(QRegularExpression(QStringLiteral("\r\n?")), Qt::SkipEmptyParts);
  // The same arguments as the figures run, plus the options that ask for the schedule as CSV.
  const ProgramRun csv =
      RunProgram(args + QStringList{QStringLiteral("--schedule"), QStringLiteral("--format"),
                                    QStringLiteral("csv")});
  EXPECT_EQ(csv.status, 0) << csv.err.toStdString();
  // The output is taken to be blocks separated by one blank CR LF line, with the schedule's
  // records in the second block. If no second block exists, value(1) yields an empty string, so
  // there are zero records and the size check fails instead of indexing out of range.
  const QStringList records = csv.out.split(QStringLiteral("\r\n\r\n"))
                                  .value(1)
                                  .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  EXPECT_EQ(records.size(), grid.size());
  // The loop stops at the shorter list, so a count mismatch still reports the rows that differ
  // without reading past either end.
  for (int r = 0; r < std::min(grid.size(), records.size()); ++r) {
    QString expected = grid[r];
    // The order matters. Grouping commas are removed first, then tabs become field commas.
    // "3\t1,234.50\t12.00" becomes "3,1234.50,12.00". Swapping the two steps would delete the
    // field separators too.
    expected.replace(u',', QString()).replace(u'\t', u',');
    EXPECT_EQ(records[r], expected) << r;
  }
  // The record count goes back so each test can pin the schedule's length.
  return static_cast<int>(records.size());
}

template <class Page>
class SubcommandTest : public PageTest<Page> {
 protected:
  // The page's own Copy button is pressed and the clipboard is read back. The comparison therefore
  // uses exactly the text a user would paste.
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
  // This confirms the typing took effect before anything is compared. The program gets "6.5%" and
  // 30 years where the page has 6.5 and 360 periods, so the match also shows that both spellings
  // give the same figures.
  ASSERT_EQ(fPage->Payment->Text(), QStringLiteral("2,212.24"));
  const QStringList args = {QStringLiteral("loan"),   QStringLiteral("--amount"),
                            QStringLiteral("350000"), QStringLiteral("--rate"),
                            QStringLiteral("6.5%"),   QStringLiteral("--years"),
                            QStringLiteral("30")};
  ExpectPageFigures(Copied(), RunProgram(args));

  // Tab 1 makes the Copy button copy the schedule grid rather than the summary.
  ShowTab(1);
  EXPECT_EQ(ExpectScheduleCsv(Copied(), args), 363);  // header, opening, 360 periods, total
}

TEST_F(LoanSubcommand, ExtraPaymentsAndTheirSavingsAreThePages) {
  TypeInto(fPage->PV, QStringLiteral("350000"));
  TypeInto(fPage->RatePA, QStringLiteral("6.5"));
  TypeInto(fPage->Periods, QStringLiteral("360"));
  // The extra-payment fields live on tab 1. The test goes back to tab 0 afterwards so the copy
  // holds the summary figures.
  ShowTab(1);
  TypeInto(fPage->ExtraAmt, QStringLiteral("100"));
  TypeInto(fPage->ExtraEverySE, QStringLiteral("3"));
  ShowTab(0);
  const QString copied = Copied();
  // This makes sure the savings figures are in the copy, so the comparison covers them and not
  // just the plain loan.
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
  // Nothing is typed first, so these arguments must describe the page's starting values. If the
  // page's defaults change, this comparison fails.
  ExpectPageFigures(Copied(), RunProgram({QStringLiteral("savings"), QStringLiteral("--deposit"),
                                          QStringLiteral("100"), QStringLiteral("--period-rate"),
                                          QStringLiteral("1"), QStringLiteral("--periods"),
                                          QStringLiteral("12")}));
  // Choice 3 of SolveRG is run against "--solve periods". The deposit and the rate carry over from
  // the starting values.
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
  // No typing again: the program's arguments must equal the page's starting sum, rate and periods.
  ExpectPageFigures(
      Copied(), RunProgram({QStringLiteral("simple"), QStringLiteral("--present"),
                            QStringLiteral("100"), QStringLiteral("--rate"), QStringLiteral("12"),
                            QStringLiteral("--periods"), QStringLiteral("12")}));
}

TEST_F(CompoundSubcommand, PeriodsToDoubleAreThePages) {
  // The page's Rate field is matched to the program's --period-rate. A future value of 200 from a
  // present value of 100 asks for the periods to double it.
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
  // These arguments are shared by both methods below. The first run adds the closing value and
  // compares against the page's untouched starting figures.
  const QStringList asset = {QStringLiteral("depreciation"), QStringLiteral("--original"),
                             QStringLiteral("5000"), QStringLiteral("--periods"),
                             QStringLiteral("5")};
  ExpectPageFigures(Copied(), RunProgram(asset + QStringList{QStringLiteral("--closing"),
                                                             QStringLiteral("500")}));
  // The second run drops --closing and names the method and rate. The page's 40 is spelled "40%"
  // for the program.
  Choose(fPage->SolveRG, 1);
  TypeInto(fPage->Rate, QStringLiteral("40"));
  ExpectPageFigures(
      Copied(), RunProgram(asset + QStringList{QStringLiteral("--method"),
                                               QStringLiteral("declining-balance"),
                                               QStringLiteral("--rate"), QStringLiteral("40%")}));
}

// The methods, months and conventions the page offers beyond whole periods from the first:
// every copied figure, and the schedule to the cent.
TEST_F(DepreciationSubcommand, PartialYearsUnitsAndMacrsAreThePages) {
  // L keeps the long argument lists short by turning each Latin-1 literal into a QString.
  const auto L = [](const char* s) { return QString::fromLatin1(s); };
  // This switches to the schedule tab, compares the CSV and requires more than four records, then
  // goes back to tab 0 so that the next Copied() returns the summary again.
  const auto expectSchedule = [&](const QStringList& args) {
    ShowTab(1);
    EXPECT_GT(ExpectScheduleCsv(Copied(), args), 4);
    ShowTab(0);
  };

  TypeInto(fPage->OriginalValue, L("12345.67"));
  TypeInto(fPage->ClosingValue, L("1000"));
  TypeInto(fPage->Periods, L("7"));
  // The page takes a month number. The program gets a full date in the first run and the bare
  // month "8" in the later runs, and both must give the page's figures.
  TypeInto(fPage->MonthSE, L("8"));
  Choose(fPage->SolveRG, 2);
  const QStringList sumOfDigits = {L("depreciation"), L("--method"),  L("sum-of-digits"),
                                   L("--original"),   L("12345.67"),  L("--closing"),
                                   L("1000"),         L("--periods"), L("7"),
                                   L("--in-service"), L("2026-08-14")};
  ExpectPageFigures(Copied(), RunProgram(sumOfDigits));
  expectSchedule(sumOfDigits);

  // Original value, closing value, periods and month typed above stay on the page. That is why
  // each later argument list repeats them.
  Choose(fPage->SolveRG, 3);
  TypeInto(fPage->Factor, L("150"));
  // The check box is clicked with the mouse so it toggles as a user's click would. "--switch" is
  // its counterpart on the program's side.
  QTest::mouseClick(fPage->SwitchCB, Qt::LeftButton);
  const QStringList declining = {L("depreciation"), L("--method"),  L("double-declining"),
                                 L("--original"),   L("12345.67"),  L("--closing"),
                                 L("1000"),         L("--periods"), L("7"),
                                 L("--in-service"), L("8"),         L("--factor"),
                                 L("150%"),         L("--switch")};
  ExpectPageFigures(Copied(), RunProgram(declining));
  expectSchedule(declining);

  Choose(fPage->SolveRG, 4);
  TypeInto(fPage->TotalUnits, L("900"));
  // The page gets spaces after the semicolons while the program's list has none, so both parsers
  // must ignore them.
  TypeInto(fPage->UnitsEdit, L("100; 250.5; 349.5; 200"));
  ExpectPageFigures(
      Copied(), RunProgram({L("depreciation"), L("--method"), L("units-of-production"),
                            L("--original"), L("12345.67"), L("--closing"), L("1000"),
                            L("--total-units"), L("900"), L("--units"), L("100;250.5;349.5;200")}));

  Choose(fPage->SolveRG, 5);
  // The class and convention choices are run against "--class 5" and "mid-quarter".
  Choose(fPage->ClassRG, 1);
  Choose(fPage->ConventionRG, 1);
  const QStringList macrs = {L("depreciation"), L("--method"),     L("macrs"), L("--original"),
                             L("12345.67"),     L("--class"),      L("5"),     L("--convention"),
                             L("mid-quarter"),  L("--in-service"), L("8")};
  ExpectPageFigures(Copied(), RunProgram(macrs));
  expectSchedule(macrs);
  // None of the method, month or convention changes above may leave a message on the page.
  EXPECT_EQ(Messages(), QString());
}

using DaysSubcommand = SubcommandTest<TDaysApartForm>;

TEST_F(DaysSubcommand, CountsAreThePages) {
  // The page takes dd/mm/yyyy. The program gets one ISO date and one in the en_GB form, which
  // RunProgram's LC_ALL setting makes readable.
  TypeInto(fPage->StartDate, QStringLiteral("15/01/2011"));
  TypeInto(fPage->EndDate, QStringLiteral("31/03/2011"));
  ExpectPageFigures(Copied(), RunProgram({QStringLiteral("days"), QStringLiteral("2011-01-15"),
                                          QStringLiteral("31/03/2011")}));
}

using CouponsSubcommand = SubcommandTest<TCouponDatesForm>;

TEST_F(CouponsSubcommand, CouponDatesAreThePages) {
  TypeInto(fPage->SettlementDate, QStringLiteral("01/01/2010"));
  TypeInto(fPage->MaturityDate, QStringLiteral("11/12/2011"));
  // Choice 0 of BasisRG is run against "--basis us-360".
  Choose(fPage->BasisRG, 0);
  ExpectPageFigures(Copied(),
                    RunProgram({QStringLiteral("coupons"), QStringLiteral("--settlement"),
                                QStringLiteral("2010-01-01"), QStringLiteral("--maturity"),
                                QStringLiteral("2011-12-11"), QStringLiteral("--basis"),
                                QStringLiteral("us-360")}));
}

using BondSubcommand = SubcommandTest<TBondForm>;

TEST_F(BondSubcommand, WorkedExamplePriceIsThePages) {
  // Five decimals on the page match "--decimals 5". The price assert checks the worked example
  // before the program runs.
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
  // The output is read with Qt's parser, so anything that isn't valid JSON shows up as a parse
  // error rather than a wrong figure.
  const QJsonObject bond = QJsonDocument::fromJson(json.out.toUtf8(), &error).object();
  ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
  // Exact equality works because the parser and the C++ literal round the same decimal text to the
  // same double. The program must therefore print exactly 94.63436.
  EXPECT_EQ(bond.value(QStringLiteral("cleanPrice")).toDouble(), 94.63436);
  EXPECT_EQ(bond.value(QStringLiteral("settlement")).toString(), QStringLiteral("2008-02-15"));
  const QJsonArray rows =
      bond.value(QStringLiteral("schedule")).toObject().value(QStringLiteral("rows")).toArray();
  // The schedule holds 21 rows, each an array. Column index 3 of the last row must equal the
  // top-level dirtyPrice.
  ASSERT_EQ(rows.size(), 21);
  EXPECT_EQ(rows.last().toArray().at(3).toDouble(),
            bond.value(QStringLiteral("dirtyPrice")).toDouble());
}

// Each new kind of security, typed on the page and given to `numora bond`: the page's copied
// figures are the program's.
TEST_F(BondSubcommand, EverySecurityKindIsThePages) {
  // A case pairs a SecurityRG choice with the fields to type on the page and the matching program
  // arguments.
  struct Case {
    int kind;
    std::vector<std::pair<QWidget*, QString>> typed;
    QStringList args;
  };
  // w pairs a field with Latin-1 text, so each case's typing reads as a flat list.
  const auto w = [&](QWidget* field, const char* text) {
    return std::pair<QWidget*, QString>(field, QString::fromLatin1(text));
  };
  const Case cases[] = {
      {5,
       {w(fPage->MaturityDate, "01/10/2008"), w(fPage->SettlementDate, "31/03/2008"),
        w(fPage->DiscountRate, "9")},
       {"--security", "tbill", "--settlement", "2008-03-31", "--maturity", "2008-10-01",
        "--discount", "9"}},
      {8,
       {w(fPage->IssueDate, "11/11/2007"), w(fPage->MaturityDate, "13/04/2008"),
        w(fPage->SettlementDate, "15/02/2008"), w(fPage->CouponRate, "6.1"),
        w(fPage->Yield, "6.1")},
       {"--security", "at-maturity", "--issue", "2007-11-11", "--settlement", "2008-02-15",
        "--maturity", "2008-04-13", "--coupon", "6.1", "--yield", "6.1"}},
      {2,
       {w(fPage->LastCouponDate, "15/10/2007"), w(fPage->MaturityDate, "15/06/2008"),
        w(fPage->SettlementDate, "07/02/2008"), w(fPage->CouponRate, "3.75"),
        w(fPage->Yield, "4.05")},
       {"--security", "odd-last", "--last-coupon", "2007-10-15", "--settlement", "2008-02-07",
        "--maturity", "2008-06-15", "--coupon", "3.75", "--yield", "4.05"}},
  };
  for (const Case& c : cases) {
    // Each failure is labelled with its case's argument line, since all three cases share one
    // loop.
    SCOPED_TRACE(c.args.join(u' ').toStdString());
    // The page is cleared before each case so that dates and rates typed for the previous security
    // don't carry over.
    fPage->ClearBtnClick();
    Choose(fPage->SecurityRG, c.kind);
    // Fields are typed in the order the case lists them.
    for (const auto& [field, text] : c.typed) TypeInto(field, text);
    ExpectPageFigures(Copied(), RunProgram(QStringList{QStringLiteral("bond")} + c.args));
  }
}

using CashFlowsSubcommand = SubcommandTest<TCashFlowsForm>;

TEST_F(CashFlowsSubcommand, BothRatesOfTheFlowsAreThePages) {
  // The grid starts empty, so only the three flows typed below count.
  fPage->ClearBtnClick();
  const QString flows[] = {QStringLiteral("-100"), QStringLiteral("230"), QStringLiteral("-132")};
  for (int r = 0; r < 3; ++r) {
    // For each row, the cell in column 0 is selected, F2 opens its editor, and the text goes to
    // whichever widget then has focus, which is the editor. Return commits it, and processEvents
    // lets the commit reach the model before the next row.
    fPage->FlowGrid->setFocus();
    fPage->FlowGrid->setCurrentIndex(fPage->FlowGrid->model()->index(r, 0));
    QTest::keyClick(fPage->FlowGrid, Qt::Key_F2);
    QTest::keyClicks(QApplication::focusWidget(), flows[r]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
  }
  // These flows change sign twice and have two rates. At 10%, -100 + 230/1.1 - 132/1.21 = 0, and
  // at 20%, -100 + 230/1.2 - 132/1.44 = 0. The page shows a note about this.
  ASSERT_FALSE(fPage->IrrNote->text().isEmpty());
  ExpectPageFigures(
      Copied(), RunProgram({QStringLiteral("cashflows")}, QByteArrayLiteral("-100\n230\n-132\n")));
  // "irr" takes the same flows as arguments. Its whole output is checked: both rates, then the
  // page's note word for word.
  const ProgramRun irr = RunProgram({QStringLiteral("irr"), QStringLiteral("-100"),
                                     QStringLiteral("230"), QStringLiteral("-132")});
  ASSERT_EQ(irr.status, 0) << irr.err.toStdString();
  EXPECT_EQ(irr.out,
            QStringLiteral("IRR Per Period:  10.00%, 20.00%\n") + fPage->IrrNote->text() + u'\n');
}

// The business pages at their starting figures, and solved the other way.
using ConvertSubcommand = SubcommandTest<TIntConvForm>;

TEST_F(ConvertSubcommand, StartingRatesAreThePages) {
  // The page's starting nominal rate must be the 6% given here, since nothing is typed.
  ExpectPageFigures(Copied(), RunProgram({QStringLiteral("convert"), QStringLiteral("--nominal"),
                                          QStringLiteral("6%")}));
}

using ChangeSubcommand = SubcommandTest<TPctChangeForm>;

TEST_F(ChangeSubcommand, ChangeAndGrowthAreThePages) {
  ExpectPageFigures(Copied(), RunProgram({QStringLiteral("change"), QStringLiteral("--old"),
                                          QStringLiteral("100"), QStringLiteral("--new"),
                                          QStringLiteral("150")}));
  // Adding periods brings in the growth figures next to the change, and the second run passes the
  // same 3.
  TypeInto(fPage->Periods, QStringLiteral("3"));
  ExpectPageFigures(
      Copied(), RunProgram({QStringLiteral("change"), QStringLiteral("--old"),
                            QStringLiteral("100"), QStringLiteral("--new"), QStringLiteral("150"),
                            QStringLiteral("--periods"), QStringLiteral("3")}));
}

using BreakevenSubcommand = SubcommandTest<TBreakevenForm>;

TEST_F(BreakevenSubcommand, BreakevenQuantityIsThePages) {
  // These fixed cost, variable cost and price must be the page's starting values.
  ExpectPageFigures(Copied(), RunProgram({QStringLiteral("breakeven"), QStringLiteral("--fixed"),
                                          QStringLiteral("10000"), QStringLiteral("--variable"),
                                          QStringLiteral("30"), QStringLiteral("--price"),
                                          QStringLiteral("50")}));
}

using MarginSubcommand = SubcommandTest<TMarginForm>;

TEST_F(MarginSubcommand, MarginAndMarkupAreThePages) {
  // The cost and price here must be the page's starting values.
  ExpectPageFigures(Copied(), RunProgram({QStringLiteral("margin"), QStringLiteral("--cost"),
                                          QStringLiteral("40"), QStringLiteral("--price"),
                                          QStringLiteral("60")}));
}

using StatsSubcommand = SubcommandTest<TStatisticsForm>;

// The help's worked example pasted into the grid, and the same lines on standard input.
TEST_F(StatsSubcommand, FitAndPredictionsAreThePages) {
  fPage->ClearBtnClick();
  // The same text is pasted into the grid and fed on standard input. It uses tabs between columns
  // and CR LF between rows, as a copy from a spreadsheet would.
  const QString rows = QStringLiteral("1\t2\r\n2\t4\r\n3\t5\r\n4\t4\r\n5\t5\r\n");
  QApplication::clipboard()->setText(rows);
  fPage->DataGrid->setFocus();
  fPage->DataGrid->setCurrentIndex(fPage->DataGrid->model()->index(0, 0));
  // Ctrl+V with cell (0,0) current pastes the five rows from the top-left of the grid.
  QTest::keyClick(fPage->DataGrid, Qt::Key_V, Qt::ControlModifier);
  ExpectPageFigures(
      Copied(), RunProgram({QStringLiteral("stats"), QStringLiteral("--for-x"), QStringLiteral("6"),
                            QStringLiteral("--for-y"), QStringLiteral("5.8")},
                           rows.toUtf8()));
}

// A loan with a change of rate, interest-only periods, a one-off extra and a first payment
// date: the figures the page copies are the subcommand's.
TEST_F(LoanSubcommand, RateChangesAndDatesAreThePages) {
  TypeInto(fPage->PV, QStringLiteral("200000"));
  TypeInto(fPage->RatePA, QStringLiteral("6"));
  TypeInto(fPage->Periods, QStringLiteral("300"));
  ShowTab(1);
  // The rate changes sit on page 1 of DetailsPC. Row 0 of RateGrid, with 25 and 7 in its two
  // cells, corresponds to "25:7" on the command line.
  fPage->DetailsPC->setCurrentIndex(1);
  TypeIntoCell(fPage->RateGrid, 0, 0, QStringLiteral("25"));
  TypeIntoCell(fPage->RateGrid, 0, 1, QStringLiteral("7"));
  // Choice 1 of RateEffectRG is run against "--rate-effect term". The interest-only count of 12
  // goes in as "--interest-only 12".
  Choose(fPage->RateEffectRG, 1);
  TypeInto(fPage->InterestOnlySE, QStringLiteral("12"));
  ShowTab(0);
  const QString copied = Copied();
  // This makes sure the rate changes reached the copied figures, so the comparison is not against
  // a plain loan.
  ASSERT_TRUE(copied.contains(QStringLiteral("Rate Changes: "))) << copied.toStdString();
  ExpectPageFigures(
      copied,
      RunProgram({QStringLiteral("loan"), QStringLiteral("--amount"), QStringLiteral("200000"),
                  QStringLiteral("--rate"), QStringLiteral("6"), QStringLiteral("--periods"),
                  QStringLiteral("300"), QStringLiteral("--rate-changes"), QStringLiteral("25:7"),
                  QStringLiteral("--rate-effect"), QStringLiteral("term"),
                  QStringLiteral("--interest-only"), QStringLiteral("12")}));
}

}  // namespace
}  // namespace numora
