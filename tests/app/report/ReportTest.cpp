#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/controls/OrvKitSpinEdit.h"
#include "app/pages/Loans.h"
#include "app/report/ReportPreview.h"
#include "app/widgets/OrvKitCheckBox.h"
#include "core/Error.h"
#include "tests/app/frame/PageTest.h"
#include "tests/app/report/PdfText.h"

namespace numora {
namespace {

// A row of cells as the PDF lays them out: the cells in order, blanks between them.
bool HasRow(const QString& text, const QStringList& cells) {
  QStringList escaped;
  for (const QString& c : cells) escaped << QRegularExpression::escape(c);
  return text.contains(QRegularExpression(QStringLiteral("(^|\\n)\\s*") +
                                          escaped.join(QStringLiteral("\\s+")) +
                                          QStringLiteral("\\s*(\\n|$)")));
}

class ReportTest : public PageTest<TLoanForm> {
 protected:
  ReportTest() {
    // Fixed settings: a test must not depend on the machine's font or paper.
    Prefs().PrinterFont = u"DejaVu Sans";
    Prefs().PrinterFontSize = 10;
    Prefs().MarginTop = Prefs().MarginBottom = Prefs().MarginLeft = 50;
  }
  TReport LoanReport() {
    TReport r = PageReport(*fPage);
    r.SetPageSize(QPageSize(QPageSize::Letter));
    return r;
  }
  QString Path(const QString& name) const { return fDir.filePath(name); }
};

// 1,000.00 at 1 % over 12 periods: the page as it opens.
TEST_F(ReportTest, PdfOfTheLoansPageReadsBack) {
  TReport report = LoanReport();
  ASSERT_TRUE(WritePdf(report, Path(QStringLiteral("loan.pdf")), fPage.get()));
  const QString text = PdfText(Path(QStringLiteral("loan.pdf")));
  EXPECT_TRUE(text.contains(QStringLiteral("Numora Pro"))) << text.toStdString();
  EXPECT_TRUE(HasRow(text, {QStringLiteral("Loans")})) << text.toStdString();
  EXPECT_TRUE(HasRow(text, {QStringLiteral("Payment Per Period:"), QStringLiteral("88.85")}));
  EXPECT_TRUE(HasRow(text, {QStringLiteral("Period"), QStringLiteral("Payment"),
                            QStringLiteral("Cum. Payment"), QStringLiteral("Interest"),
                            QStringLiteral("Cum. Interest"), QStringLiteral("Balance")}));
  EXPECT_TRUE(HasRow(text, {QStringLiteral("Opening"), QStringLiteral("1,000.00")}));
  EXPECT_TRUE(
      HasRow(text, {QStringLiteral("1"), QStringLiteral("-88.85"), QStringLiteral("-88.85"),
                    QStringLiteral("10.00"), QStringLiteral("10.00"), QStringLiteral("921.15")}))
      << text.toStdString();
  EXPECT_TRUE(HasRow(text, {QStringLiteral("Total"), QStringLiteral("-1,066.18"),
                            QStringLiteral("66.18"), QStringLiteral("0.00")}));
  EXPECT_TRUE(HasRow(text, {QStringLiteral("Page 1 of %1").arg(report.SheetCount())}));
}

// The printout gives back the loan: every input of the page with its caption as the page
// shows it, money and rates with every digit they hold, then the results.
TEST_F(ReportTest, LoansPdfHoldsEveryInputAtFullPrecision) {
  TypeInto(fPage->PV, QStringLiteral("350000.1234"));
  TypeInto(fPage->RatePA, QStringLiteral("6.5"));
  TypeInto(fPage->Periods, QStringLiteral("360"));
  TypeInto(fPage->CompoundsPA, QStringLiteral("12"));
  ShowTab(1);
  TypeInto(fPage->ExtraAmt, QStringLiteral("100"));
  TypeInto(fPage->ExtraEverySE, QStringLiteral("3"));
  TypeInto(fPage->ExtraFromSE, QStringLiteral("4"));
  TypeIntoCell(fPage->OneOffGrid, 0, 0, QStringLiteral("60"));
  TypeIntoCell(fPage->OneOffGrid, 0, 1, QStringLiteral("20000"));
  QTest::mouseClick(fPage->RoundCentCB, Qt::LeftButton);
  ShowTab(0);
  ASSERT_EQ(fPage->PV->Text(), QStringLiteral("350,000.12"));
  ASSERT_EQ(fPage->Rate->Text(), QStringLiteral("0.54%"));

  TReport report = LoanReport();
  ASSERT_TRUE(WritePdf(report, Path(QStringLiteral("inputs.pdf")), fPage.get()));
  const QString text = PdfText(Path(QStringLiteral("inputs.pdf")));
  const QStringList rows[] = {
      {QStringLiteral("Present Value:"), QStringLiteral("350,000.1234")},
      {QStringLiteral("Future Value:"), QStringLiteral("0.00")},
      {QStringLiteral("Rate Per Period:"), QStringLiteral("0.541667%")},
      {QStringLiteral("Number of Periods:"), QStringLiteral("360")},
      {QStringLiteral("Rate Per Annum:"), QStringLiteral("6.50%")},
      {QStringLiteral("Periods Per Year:"), QStringLiteral("12")},
      {QStringLiteral("Compounds Per Year:"), QStringLiteral("12")},
      {QStringLiteral("Solve For?"), QStringLiteral("Payment")},
      {QStringLiteral("Payment at End of Period")},
      {QStringLiteral("Extra Payment:"), QStringLiteral("100.00")},
      {QStringLiteral("Every n-th Period:"), QStringLiteral("3")},
      {QStringLiteral("From Period:"), QStringLiteral("4")},
      {QStringLiteral("One-off Extras:"), QStringLiteral("20,000.00 at 60")},
      {QStringLiteral("Extra Payments Give"), QStringLiteral("Shorter term")},
      {QStringLiteral("Round each period to the cent"), QStringLiteral("Yes")},
      {QStringLiteral("Payment Per Period:"), fPage->Payment->Text()},
      {QStringLiteral("Amount of Interest:"), fPage->IntAmount->Text()},
      {QStringLiteral("Annual Percentage Rate:"), QStringLiteral("6.697185%")},
  };
  for (const QStringList& row : rows) {
    EXPECT_TRUE(HasRow(text, row)) << row.join(u' ').toStdString() << "\n" << text.toStdString();
  }
  // The inputs come before the results, and no caption is cut short.
  EXPECT_LT(text.indexOf(QStringLiteral("Round each period")),
            text.indexOf(QStringLiteral("Amount of Interest:")));
  EXPECT_FALSE(text.contains(QStringLiteral("APR:")));
  EXPECT_EQ(Messages(), QString());
}

// The chart comes after the fields and before the schedule, its legend and axes as text.
TEST_F(ReportTest, ChartGoesBetweenTheFieldsAndTheSchedule) {
  TReport report = LoanReport();
  ASSERT_TRUE(report.GetContent().chart);
  ASSERT_TRUE(WritePdf(report, Path(QStringLiteral("chart.pdf")), fPage.get()));
  const QString text = PdfText(Path(QStringLiteral("chart.pdf")));
  const qsizetype fields = text.indexOf(QStringLiteral("Annual Percentage Rate:"));
  const qsizetype legend = text.indexOf(QStringLiteral("Balance Owed"));
  const qsizetype parts = text.indexOf(QStringLiteral("Principal"));
  const qsizetype schedule = text.indexOf(QStringLiteral("Cum. Interest"));
  EXPECT_LT(fields, legend) << text.toStdString();
  EXPECT_LT(legend, parts);
  EXPECT_LT(parts, schedule);
}

TEST_F(ReportTest, HeaderRowAndFooterOnEverySheet) {
  TypeInto(fPage->Periods, QStringLiteral("360"));
  TReport report = LoanReport();
  const int sheets = report.SheetCount();
  ASSERT_GT(sheets, 3);
  const Schedule& s = report.GetContent().schedule;
  QStringList total;  // the non-empty cells of the last row
  for (int c = 0; c < s.ColumnCount(); ++c) {
    const QString cell = ToQString(s.CellText(s.RowCount() - 1, c, 2));
    if (!cell.isEmpty()) total << cell;
  }
  ASSERT_TRUE(WritePdf(report, Path(QStringLiteral("long.pdf")), fPage.get()));
  const QStringList pages = PdfText(Path(QStringLiteral("long.pdf"))).split(QChar(u'\f'));
  for (int n = 1; n <= sheets; ++n) {
    const QString& page = pages.value(n - 1);
    EXPECT_TRUE(page.contains(QStringLiteral("Cum. Interest"))) << "sheet " << n;
    EXPECT_TRUE(HasRow(page, {QStringLiteral("Page %1 of %2").arg(n).arg(sheets)})) << n;
  }
  EXPECT_TRUE(HasRow(pages.value(sheets - 1), total)) << pages.value(sheets - 1).toStdString();
}

// A file that cannot be written is reported with its path and the reason, and no file (nor a
// temporary one) is left behind.
TEST_F(ReportTest, UnwritablePathReportsWhyAndLeavesNoFile) {
  QFile plain(Path(QStringLiteral("plain")));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  const QString bad = Path(QStringLiteral("plain/loan.pdf"));
  const TSaveDialogHook saved = SetSaveDialogHook([&](const TSaveDialogRequest& r) {
    EXPECT_EQ(r.DefaultExt, QStringLiteral("pdf"));
    return std::optional<QString>(bad);
  });
  // Through the tool bar: the Print button's arrow offers the PDF.
  QAction* exportPdf = nullptr;
  for (QAction* a : fPage->PrintBtn->menu()->actions()) {
    if (a->text() == QStringLiteral("Export &PDF...")) exportPdf = a;
  }
  ASSERT_NE(exportPdf, nullptr);
  exportPdf->trigger();
  SetSaveDialogHook(saved);
  EXPECT_TRUE(Messages().contains(bad)) << Messages().toStdString();
  EXPECT_TRUE(Messages().contains(QStringLiteral("Not a directory"))) << Messages().toStdString();
  EXPECT_EQ(QDir(fDir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("plain")});
}

TEST_F(ReportTest, LogPrintsItsText) {
  TReport report = LogReport(
      {QStringLiteral("Loan(0/1)  PV: 1,000.00Pay: 88.85"), QStringLiteral("Second entry")});
  ASSERT_TRUE(WritePdf(report, Path(QStringLiteral("log.pdf")), fPage.get()));
  const QString text = PdfText(Path(QStringLiteral("log.pdf")));
  EXPECT_TRUE(text.contains(QStringLiteral("Calculation Log")));
  EXPECT_TRUE(HasRow(text, {QStringLiteral("Loan(0/1)"), QStringLiteral("PV:"),
                            QStringLiteral("1,000.00Pay:"), QStringLiteral("88.85")}))
      << text.toStdString();
  EXPECT_TRUE(HasRow(text, {QStringLiteral("Second entry")}));
  EXPECT_TRUE(HasRow(text, {QStringLiteral("Page 1 of 1")}));
}

TEST_F(ReportTest, PreviewShowsOneSheetAtATime) {
  TypeInto(fPage->Periods, QStringLiteral("360"));
  TReportPreview preview(LoanReport());
  const int sheets = preview.Report().SheetCount();
  EXPECT_EQ(preview.SheetsLbl->text(), QStringLiteral(" of %1 ").arg(sheets));
  preview.show();
  preview.SheetView->repaint();
  preview.findChild<QToolButton*>(QStringLiteral("NextBtn"))->click();
  EXPECT_EQ(preview.Sheet(), 1);
  EXPECT_EQ(preview.SheetSE->value(), 2);
  preview.SheetSE->setValue(sheets);
  EXPECT_EQ(preview.Sheet(), sheets - 1);
  preview.findChild<QToolButton*>(QStringLiteral("NextBtn"))->click();
  EXPECT_EQ(preview.Sheet(), sheets - 1);
  preview.SheetView->repaint();
}

}  // namespace
}  // namespace numora
