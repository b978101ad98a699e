/*
 * Builds a report from a Content, lays it out once in dots, and paints any sheet on demand onto
 * the preview, a printer or a PDF. SetFont, SetMargins and SetPageSize only clear fLaidOut;
 * SheetCount and PaintSheet call Layout first, which measures the line height, the column widths
 * and the chart's height, then gives the row count and the first sheet's space to Pagination.
 * PaintSheet scales from the device's dots per inch to report dots, so sheet breaks do not depend
 * on the device. PaintAll walks the sheets with a progress callback; PdfBytes, WritePdf, ExportPdf
 * and PrintReport wrap it, while PageReport and LogReport fill the Content.
 */
#include "app/report/Report.h"

#include <QApplication>
#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QProgressDialog>
#include <algorithm>
#include <cmath>
#include <memory>

#include "app/platform/Extras.h"
#include "app/platform/MessageBox.h"
#include "app/platform/RegionalSettings.h"
#include "app/report/ChartPlot.h"
#include "app/services/DataModule.h"
#include "core/dates/OrvKitDateTime.h"
#include "core/settings/GenPref.h"
#include "core/settings/SafeFile.h"

namespace numora {

namespace {

const QString kProgramName = QStringLiteral("Numora Pro");

// Space between the columns of the schedule and between a caption and its value.
constexpr qreal kGapInches = 0.2;
// Tables up to this many rows are measured whole.
constexpr int kMeasuredRows = 200;

// A chart with no lines on the first sheet has a sheet of its own, after the rows.
bool ChartAlone(int chartHeight, int chartLines) {
  // A height with no lines means Layout found the chart too big for the first sheet; a zero height
  // means there is no chart at all, so no extra sheet.
  return chartHeight > 0 && chartLines == 0;
}

QString NowStamp() {
  return ToQString(DateTimeToText(Now()));
}

// Letter or A4, as the system's default printer (or its locale) has it.
QPageSize DefaultPageSize() {
  // A static local, so the default size is asked for once a run; later reports reuse it.
  static const QPageSize size =
      Extras(QStringLiteral("The report cannot be made")).DefaultPageSize();
  return size;
}

// Cancellable progress for a job of many sheets; it shows only when the job takes a while.
class SheetProgress {
 public:
  SheetProgress(const QString& label, QWidget* parent)
      : fDialog(label, QStringLiteral("Cancel"), 0, 1, parent) {
    fDialog.setObjectName(QStringLiteral("ReportProgress"));
    fDialog.setWindowTitle(kProgramName);
    fDialog.setWindowModality(Qt::WindowModal);
    // The dialog appears only when the job is still running after 400 ms; with auto close and
    // reset off it keeps its cancelled state until it is destroyed.
    fDialog.setMinimumDuration(400);
    fDialog.setAutoClose(false);
    fDialog.setAutoReset(false);
  }
  // The lambda captures this, so it must not be called after the SheetProgress is gone;
  // processEvents lets a Cancel click be seen and repaints between sheets.
  std::function<bool(int, int)> Callback() {
    return [this](int done, int total) {
      fDialog.setMaximum(total);
      fDialog.setValue(done);
      fDialog.setLabelText(
          QStringLiteral("%1 of %2 sheets").arg(QString::number(done), QString::number(total)));
      QApplication::processEvents();
      return !fDialog.wasCanceled();
    };
  }

 private:
  QProgressDialog fDialog;
};

}  // namespace

// fPageSize is set before the setters run, and SetFont and SetMargins then fill in the font and
// the margins from the settings.
TReport::TReport(Content content) : fContent(std::move(content)), fPageSize(DefaultPageSize()) {
  SetFont(ToQString(Prefs().PrinterFont), Prefs().PrinterFontSize);
  SetMargins(Prefs().MarginTop, Prefs().MarginBottom, Prefs().MarginLeft);
}

void TReport::SetFont(const QString& family, int pointSize) {
  fFont = QFont(family);
  // In dots: the font keeps its size on every device, and so do the sheet breaks.
  fFont.setPixelSize(
      std::max(1, qRound(std::clamp(pointSize, 1, 200) * kReportDotsPerInch / 72.0)));
  fBold = fFont;
  fBold.setBold(true);
  // Clearing the flag makes the next SheetCount or PaintSheet lay the report out again.
  fLaidOut = false;
}

void TReport::SetMargins(int top, int bottom, int left) {
  fTop = MarginDots(top);
  fBottom = MarginDots(bottom);
  fLeft = MarginDots(left);
  fLaidOut = false;
}

void TReport::SetPageSize(const QPageSize& size) {
  fPageSize = size;
  fLaidOut = false;
}

int TReport::Dots(qreal inches) const {
  return qRound(inches * kReportDotsPerInch);
}

void TReport::Layout() {
  if (fLaidOut) return;
  const QFontMetricsF fm(fFont);
  const QFontMetricsF bm(fBold);
  // The taller of the regular and the bold spacing, rounded up and at least 1, so bold heading
  // rows keep the same pitch as the others.
  fLineHeight =
      std::max(1, static_cast<int>(std::ceil(std::max(fm.lineSpacing(), bm.lineSpacing()))));
  const int gap = Dots(kGapInches);
  const QSizeF sheet = fPageSize.size(QPageSize::Inch);
  // The right margin equals the left one, so the left margin is taken off twice.
  const int width = Dots(sheet.width()) - 2 * fLeft;

  fCaptionWidth = fValueWidth = 0;
  for (const ReportField& f : fContent.fields) {
    fCaptionWidth = std::max(fCaptionWidth, qCeil(fm.horizontalAdvance(ToQString(f.caption))));
    fValueWidth = std::max(fValueWidth, qCeil(fm.horizontalAdvance(ToQString(f.value))));
  }

  // The widest of the header, the first and the last row: the totals are at the end, and a
  // 100,000-row schedule is not measured whole. A short table (a comparison) is.
  const Schedule& s = fContent.schedule;
  const int columns = s.ColumnCount();
  fColumnWidth.assign(static_cast<std::size_t>(columns), 0);
  fColumnLeft.assign(static_cast<std::size_t>(columns), 0);
  for (int c = 0; c < columns; ++c) {
    qreal w = bm.horizontalAdvance(ToQString(s.Headers()[static_cast<std::size_t>(c)]));
    const auto measure = [&](int r) {
      w = std::max(w, fm.horizontalAdvance(ToQString(s.CellText(r, c, fContent.decimals))));
    };
    // Besides the header, a table of at most 200 rows has every row measured; a longer one has
    // only its first and last row measured.
    if (s.RowCount() <= kMeasuredRows) {
      for (int r = 0; r < s.RowCount(); ++r) measure(r);
    } else {
      measure(0);
      measure(s.RowCount() - 1);
    }
    // Each column gets the gap on top of its widest text; PaintSheet takes half of it off each
    // side as padding.
    fColumnWidth[static_cast<std::size_t>(c)] = qCeil(w) + gap;
  }
  int total = 0;
  for (int w : fColumnWidth) total += w;
  // When the columns are narrower than the sheet and each fits an equal share, all get that share:
  // 4 columns totalling 6000 dots on a 9000-dot width, widest 2000, each become 2250. A column
  // wider than the share keeps every width as measured.
  if (columns > 0 && total < width) {
    const int even = width / columns;
    if (*std::max_element(fColumnWidth.begin(), fColumnWidth.end()) <= even)
      std::fill(fColumnWidth.begin(), fColumnWidth.end(), even);
  }
  int x = fLeft;
  for (int c = 0; c < columns; ++c) {
    fColumnLeft[static_cast<std::size_t>(c)] = x;
    x += fColumnWidth[static_cast<std::size_t>(c)];
  }

  // Program, title, date and time, a blank line, then the fields and a blank line.
  const int introLines =
      4 + static_cast<int>(fContent.fields.size()) + (fContent.fields.empty() ? 0 : 1);

  // The chart keeps its shape in at most half a sheet. On the first sheet it takes what the
  // fields leave, above the footer and the table's header and first row; shrunk below a third
  // of a sheet it would not read, and goes on a sheet of its own after the rows.
  fChartHeight = fChartLines = 0;
  // The height between the top and bottom margins, in which the lines and the chart must fit.
  const int usable = Dots(sheet.height()) - fTop - fBottom;
  if (fContent.chart) {
    const QSizeF shape = fContent.chartShape;
    if (shape.width() > 0 && shape.height() > 0) {
      // The width scaled by the shape's proportions, capped at half the usable height: a 960 by
      // 640 shape on a 9000-dot width gives 6000 dots.
      fChartHeight = std::min(qRound(width * shape.height() / shape.width()), usable / 2);
      // The header row and first row of a schedule, or one log line, or nothing when there is
      // neither.
      const int tableLines = columns > 0 ? 2 : fContent.lines.empty() ? 0 : 1;
      // Whole lines that fit, less the footer, the intro, the table's lines and a blank line under
      // the chart: 60 lines with 10 intro lines and 2 table lines leave 46 lines, 9200 dots at 200
      // a line.
      const int room = (usable / fLineHeight - 1 - introLines - tableLines - 1) * fLineHeight;
      // The chart is shrunk to the room only when the room is at least the smaller of its height
      // and a third of the sheet; otherwise fChartLines stays 0 and ChartAlone gives it a sheet of
      // its own.
      if (room >= std::min(fChartHeight, usable / 3)) {
        fChartHeight = std::min(fChartHeight, room);
        // Lines rounded up, plus the blank line below: 6000 dots at 200 a line take 31 lines.
        fChartLines = (fChartHeight + fLineHeight - 1) / fLineHeight + 1;
      }  // else no lines on the first sheet: a sheet of its own
    }
  }

  SheetSpace space;
  space.sheetHeight = Dots(sheet.height());
  space.marginTop = fTop;
  space.marginBottom = fBottom;
  space.lineHeight = fLineHeight;
  // The chart's lines are given to Pagination with the intro lines, as space the first sheet
  // spends before its rows.
  space.introLines = introLines + fChartLines;
  space.headerRow = columns > 0;
  // The schedule's rows when it has columns, else the log's lines; emplace replaces the previous
  // layout's Pagination.
  fPages.emplace(columns > 0 ? s.RowCount() : static_cast<int>(fContent.lines.size()), space);
  fLaidOut = true;
}

int TReport::SheetCount() {
  Layout();
  return fPages->Sheets() + (ChartAlone(fChartHeight, fChartLines) ? 1 : 0);
}

void TReport::PaintSheet(QPainter& painter, int sheet, qreal dpi) {
  Layout();
  painter.save();
  // Everything below is drawn in report dots; a 96 dpi screen scales them by 96 / 1200 = 0.08.
  painter.scale(dpi / kReportDotsPerInch, dpi / kReportDotsPerInch);
  painter.setPen(Qt::black);
  const QSizeF size = fPageSize.size(QPageSize::Inch);
  const int sheetWidth = Dots(size.width());
  const int sheetHeight = Dots(size.height());
  const int width = sheetWidth - 2 * fLeft;
  const QFontMetricsF fm(fFont);
  int y = fTop;
  auto line = [&](int x, int w, const QString& text, Qt::Alignment align) {
    painter.drawText(QRect(x, y, w, fLineHeight), static_cast<int>(align | Qt::AlignVCenter), text);
  };
  // Only called when fChartHeight is positive, which Layout sets only for a shape of positive
  // width and height. save and restore keep the chart's drawing from changing the painter for the
  // text.
  auto chart = [&] {
    const qreal chartWidth = std::min<qreal>(
        width, fChartHeight * fContent.chartShape.width() / fContent.chartShape.height());
    painter.save();
    fContent.chart(painter, QRectF(fLeft, y, chartWidth, fChartHeight));
    painter.restore();
  };
  const int sheets = SheetCount();
  // The extra last sheet holds only the chart, at the top margin, and the footer.
  if (ChartAlone(fChartHeight, fChartLines) && sheet == sheets - 1) {
    chart();
    painter.setFont(fFont);
    y = sheetHeight - fBottom - fLineHeight;
    line(fLeft, width, ToQString(PageFooterText(sheet + 1, sheets)), Qt::AlignHCenter);
    painter.restore();
    return;
  }

  // The heading and fields appear on the first sheet only; the two lines after the stamp include
  // the blank line counted in introLines.
  if (sheet == 0) {
    painter.setFont(fBold);
    line(fLeft, width, kProgramName, Qt::AlignLeft);
    y += fLineHeight;
    line(fLeft, width, fContent.title, Qt::AlignLeft);
    y += fLineHeight;
    painter.setFont(fFont);
    line(fLeft, width, fContent.stamp, Qt::AlignLeft);
    y += 2 * fLineHeight;
    // Values sit right-aligned in a column after the widest caption and a gap.
    const int valueLeft = fLeft + fCaptionWidth + Dots(kGapInches);
    for (const ReportField& f : fContent.fields) {
      line(fLeft, fCaptionWidth, ToQString(f.caption), Qt::AlignLeft);
      line(valueLeft, fValueWidth, ToQString(f.value), Qt::AlignRight);
      y += fLineHeight;
    }
    if (!fContent.fields.empty()) y += fLineHeight;
    if (fChartLines > 0) {
      chart();
      y += fChartLines * fLineHeight;
    }
  }

  const Schedule& s = fContent.schedule;
  const int first = fPages->FirstRow(sheet);
  const int end = fPages->EndRow(sheet);
  if (s.ColumnCount() > 0) {
    auto cells = [&](const std::function<QString(int)>& text) {
      for (int c = 0; c < s.ColumnCount(); ++c) {
        const auto i = static_cast<std::size_t>(c);
        // Each cell is inset by half the gap on both sides; the first column is centred and the
        // rest right-aligned.
        const int pad = Dots(kGapInches) / 2;
        line(fColumnLeft[i] + pad, fColumnWidth[i] - 2 * pad, text(c),
             c == 0 ? Qt::AlignHCenter : Qt::AlignRight);
      }
      y += fLineHeight;
    };
    painter.setFont(fBold);
    cells([&](int c) { return ToQString(s.Headers()[static_cast<std::size_t>(c)]); });
    // The rule under the header runs to the last column's right edge, but never past the printable
    // width.
    painter.drawLine(fLeft, y,
                     fLeft + std::min(width, fColumnLeft.back() + fColumnWidth.back() - fLeft), y);
    painter.setFont(fFont);
    for (int r = first; r < end; ++r)
      cells([&](int c) { return ToQString(s.CellText(r, c, fContent.decimals)); });
  } else {
    for (int r = first; r < end; ++r) {
      // Log lines are cut with an ellipsis at the printable width, since a line is never wrapped
      // onto another.
      line(fLeft, width, fm.elidedText(fContent.lines[r], Qt::ElideRight, width), Qt::AlignLeft);
      y += fLineHeight;
    }
  }

  painter.setFont(fFont);
  // The footer always sits on the last line above the bottom margin, however far the rows reached.
  y = sheetHeight - fBottom - fLineHeight;
  line(fLeft, width, ToQString(PageFooterText(sheet + 1, sheets)), Qt::AlignHCenter);
  painter.restore();
}

// newPage is called before every sheet except the first; a failure stops the job with false. On
// cancel the painter is ended at once; otherwise its destructor ends it.
bool TReport::PaintAll(QPagedPaintDevice& device,
                       const std::function<bool(int done, int total)>& progress) {
  const int sheets = SheetCount();
  QPainter painter(&device);
  // The horizontal resolution serves for both axes in PaintSheet's scale.
  const qreal dpi = device.logicalDpiX();
  for (int sheet = 0; sheet < sheets; ++sheet) {
    if (sheet > 0 && !device.newPage()) return false;
    PaintSheet(painter, sheet, dpi);
    if (progress && !progress(sheet + 1, sheets)) {
      painter.end();
      return false;
    }
  }
  return true;
}

std::optional<QByteArray> TReport::PdfBytes(const std::function<bool(int, int)>& progress) {
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setCreator(kProgramName);
    writer.setTitle(fContent.title);
    // With the resolution set to report dots, logicalDpiX is 1200 and PaintSheet's scale is 1; the
    // layout has no margins because the report draws its own.
    writer.setResolution(kReportDotsPerInch);
    writer.setPageLayout(QPageLayout(fPageSize, QPageLayout::Portrait, QMarginsF()));
    if (!PaintAll(writer, progress)) return std::nullopt;
  }
  return bytes;
}

// The lambda holds the shared pointer, so the plot lives as long as the report's chart function;
// the shape is the plot's size at this call.
PaperChart PaperChartOf(std::shared_ptr<TChartPlot> chart) {
  if (!chart) return {};
  const QSizeF shape = chart->Size();
  return {[chart](QPainter& painter, const QRectF& target) { chart->Render(painter, target); },
          shape};
}

TReport PageReport(const QString& title, std::vector<ReportField> fields, PaperChart chart,
                   Schedule schedule) {
  TReport::Content c;
  c.title = title;
  c.stamp = NowStamp();
  c.fields = std::move(fields);
  // Without a draw function, chart and chartShape stay empty and Layout gives the chart no height.
  if (chart.draw) {
    c.chartShape = chart.shape;
    c.chart = std::move(chart.draw);
  }
  c.schedule = std::move(schedule);
  c.decimals = Prefs().DecimalPlaces;
  return TReport(std::move(c));
}

TReport LogReport(const QStringList& entries) {
  TReport::Content c;
  c.title = QStringLiteral("Calculation Log");
  c.stamp = NowStamp();
  // A log report fills only lines, printed one per row under the heading.
  c.lines = entries;
  return TReport(std::move(c));
}

bool WritePdf(TReport& report, const QString& fileName, QWidget* parent) {
  SheetProgress progress(QStringLiteral("Writing the PDF file..."), parent);
  const std::optional<QByteArray> bytes = report.PdfBytes(progress.Callback());
  // Cancelled: nothing is saved.
  if (!bytes) return false;
  SaveUserFile(FromQString(fileName),
               std::string(bytes->constData(), static_cast<std::size_t>(bytes->size())),
               "PDF file");
  return true;
}

void ExportPdf(TReport report, QWidget* parent) {
  const std::optional<QString> fileName =
      ChooseFileToSave(parent, [&report](TOrvSaveDialog& dialog) {
        dialog.Title = QStringLiteral("Export PDF");
        dialog.Filter = QStringLiteral("PDF files (*.pdf);;All files (*)");
        dialog.DefaultExt = QStringLiteral("pdf");
        dialog.FileName = report.GetContent().title + QStringLiteral(".pdf");
      });
  if (!fileName) return;
  RunGuarded([&] { WritePdf(report, *fileName, parent); });
}

void PrintReport(TReport& report, QWidget* parent) {
  const std::unique_ptr<QPagedPaintDevice> printer =
      Extras(QStringLiteral("The report cannot be printed"))
          .ChoosePrinter(report.GetContent().title, report.PageSize(), parent);
  if (!printer) return;
  // The chosen printer's paper replaces the report's page size, which clears the layout, so the
  // sheets are laid out for that paper before painting.
  report.SetPageSize(printer->pageLayout().pageSize());
  SheetProgress progress(QStringLiteral("Printing..."), parent);
  report.PaintAll(*printer, progress.Callback());
}

}  // namespace numora
