#pragma once

#include <QFont>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/finance/Schedule.h"
#include "core/report/Pagination.h"

class QPainter;
class QPagedPaintDevice;
class QWidget;

namespace numora {

class TChartPlot;

// A page or the log on paper: the heading (program, title, date and time), the fields as
// caption and value, then the schedule with its header row on every sheet, or the log's
// lines; "Page n of m" at the foot of each sheet. Sheets are laid out in dots (1/1200 inch)
// and painted one at a time, so the first of thousands shows at once.
class TReport {
 public:
  struct Content {
    QString title;
    QString stamp;  // the date and time of the report
    std::vector<ReportField> fields;
    // Drawn below the fields, above the schedule, into a rectangle of chartShape's proportions;
    // none without a chart.
    std::function<void(QPainter&, const QRectF&)> chart;
    QSizeF chartShape;
    Schedule schedule;
    int decimals = 2;
    QStringList lines;  // the log's text, printed below the heading
  };

  // Takes the printer font, its size and the margins from the settings.
  explicit TReport(Content content);

  void SetFont(const QString& family, int pointSize);
  // Hundredths of an inch; the right margin is the left one.
  void SetMargins(int top, int bottom, int left);
  void SetPageSize(const QPageSize& size);
  const QPageSize& PageSize() const { return fPageSize; }
  const Content& GetContent() const { return fContent; }

  int SheetCount();
  // Paints sheet `sheet` (from 0) with the sheet's top-left corner at the painter's origin,
  // on a device of `dpi` dots per inch.
  void PaintSheet(QPainter& painter, int sheet, qreal dpi);
  // Every sheet onto a paged device; after each, `progress(done, total)` says whether to go
  // on. False when cancelled.
  bool PaintAll(QPagedPaintDevice& device,
                const std::function<bool(int done, int total)>& progress = {});
  // The whole report as a PDF file's bytes; nothing when cancelled.
  std::optional<QByteArray> PdfBytes(const std::function<bool(int, int)>& progress = {});

 private:
  void Layout();
  int Dots(qreal inches) const;

  Content fContent;
  QFont fFont;
  QFont fBold;
  QPageSize fPageSize;
  int fTop = 0, fBottom = 0, fLeft = 0;
  bool fLaidOut = false;
  // In dots, once laid out.
  int fLineHeight = 1;
  int fCaptionWidth = 0;
  int fChartHeight = 0;  // 0 without a chart
  int fChartLines = 0;   // the lines it takes, a blank one below included
  int fValueWidth = 0;
  std::vector<int> fColumnLeft;
  std::vector<int> fColumnWidth;
  std::optional<Pagination> fPages;
};

// A chart on paper: drawn into a rectangle of `shape`'s proportions; none when `draw` is empty.
struct PaperChart {
  std::function<void(QPainter&, const QRectF&)> draw;
  QSizeF shape;
};
PaperChart PaperChartOf(std::shared_ptr<TChartPlot> chart);

// The report of what a calculation page shows: its title, its fields as copied, its chart and
// its schedule (each may be empty); and the report of the log.
TReport PageReport(const QString& title, std::vector<ReportField> fields, PaperChart chart,
                   Schedule schedule);
TReport LogReport(const QStringList& entries);

// Writes the report as a PDF through a temporary file renamed into place, with a progress
// dialog that can cancel it. Throws Error naming the file and the reason; false when cancelled.
bool WritePdf(TReport& report, const QString& fileName, QWidget* parent);

// The user's commands: the preview (from which it prints), the save dialog for a PDF.
void PreviewReport(TReport report, QWidget* parent);
void ExportPdf(TReport report, QWidget* parent);
// The printer dialog, then every sheet with a progress dialog.
void PrintReport(TReport& report, QWidget* parent);

}  // namespace numora
