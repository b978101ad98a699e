/*
 * A modal preview dialog that shows one sheet of its report at a time, painted only when shown.
 * SheetWidget holds references to the dialog's report and current sheet, so changing fSheet and
 * calling update repaints the new sheet. The spin box and the Previous and Next buttons all go
 * through ShowSheet, which clamps the index and keeps the spin box in step. Print and Export PDF
 * act on the same report the dialog holds.
 */
#include "app/report/ReportPreview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/platform/MessageBox.h"

namespace numora {

namespace {

// A sheet as white paper on a grey desk, as wide as the view allows.
class SheetWidget : public QWidget {
 public:
  // Both are references into the dialog, so the widget must not outlive it.
  SheetWidget(TReport& report, const int& sheet, QWidget* parent)
      : QWidget(parent), fReport(report), fSheet(sheet) {
    setObjectName(QStringLiteral("SheetView"));
    setMinimumSize(200, 260);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Mid));
    const QSizeF inches = fReport.PageSize().size(QPageSize::Inch);
    const int pad = 12;
    // The largest dots per inch at which the whole sheet fits inside 12 pixels of padding: a 640
    // by 860 widget and an 8.5 by 11 inch sheet give min(616 / 8.5, 836 / 11) = 72.5.
    const qreal dpi =
        std::min((width() - 2 * pad) / inches.width(), (height() - 2 * pad) / inches.height());
    const QSizeF paper(inches.width() * dpi, inches.height() * dpi);
    // The paper is centred across and placed at the top padding.
    const QPointF corner((width() - paper.width()) / 2, pad);
    p.fillRect(QRectF(corner, paper), Qt::white);
    p.translate(corner);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // PaintSheet expects the sheet's top-left corner at the origin, which the translate above
    // provides.
    fReport.PaintSheet(p, fSheet, dpi);
  }

 private:
  TReport& fReport;
  const int& fSheet;
};

}  // namespace

TReportPreview::TReportPreview(TReport report, QWidget* parent)
    : QDialog(parent), fReport(std::move(report)) {
  setObjectName(QStringLiteral("ReportPreview"));
  setWindowTitle(QStringLiteral("Print Preview - ") + fReport.GetContent().title);
  auto* bar = new QToolBar(this);
  auto addButton = [&](const char* name, const QString& caption) {
    auto* b = new QToolButton(bar);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setAccessibleName(caption);
    bar->addWidget(b);
    return b;
  };
  PrintBtn = addButton("PrintBtn", QStringLiteral("Print..."));
  PdfBtn = addButton("PdfBtn", QStringLiteral("Export PDF..."));
  bar->addSeparator();
  QToolButton* prev = addButton("PrevBtn", QStringLiteral("Previous"));
  SheetSE = new QSpinBox(bar);
  SheetSE->setObjectName(QStringLiteral("SheetSE"));
  SheetSE->setAccessibleName(QStringLiteral("Page"));
  bar->addWidget(SheetSE);
  SheetsLbl = new QLabel(bar);
  SheetsLbl->setObjectName(QStringLiteral("SheetsLbl"));
  bar->addWidget(SheetsLbl);
  QToolButton* next = addButton("NextBtn", QStringLiteral("Next"));
  bar->addSeparator();
  QToolButton* close = addButton("CloseBtn", QStringLiteral("Close"));

  // The report and the sheet index are passed by reference, so ShowSheet only needs to call
  // update.
  SheetView = new SheetWidget(fReport, fSheet, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(bar);
  layout->addWidget(SheetView, 1);

  // The spin box counts sheets from 1, while fSheet counts from 0.
  const int sheets = fReport.SheetCount();
  SheetSE->setRange(1, sheets);
  SheetsLbl->setText(QStringLiteral(" of %1 ").arg(sheets));
  connect(SheetSE, &QSpinBox::valueChanged, this, [this](int n) { ShowSheet(n - 1); });
  connect(prev, &QToolButton::clicked, this, [this] { ShowSheet(fSheet - 1); });
  connect(next, &QToolButton::clicked, this, [this] { ShowSheet(fSheet + 1); });
  connect(close, &QToolButton::clicked, this, &QDialog::reject);
  connect(PrintBtn, &QToolButton::clicked, this,
          [this] { RunGuarded([this] { PrintReport(fReport, this); }); });
  connect(PdfBtn, &QToolButton::clicked, this,
          [this] { RunGuarded([this] { ExportPdf(fReport, this); }); });
  // A sheet's proportions, at a size that reads on the screen.
  const QSizeF inches = fReport.PageSize().size(QPageSize::Inch);
  // 80 pixels an inch, plus 24 for the 12-pixel padding on both sides, plus the toolbar's height.
  resize(qRound(inches.width() * 80) + 24,
         qRound(inches.height() * 80) + 24 + bar->sizeHint().height());
}

void TReportPreview::ShowSheet(int sheet) {
  // Previous on the first sheet or Next on the last is clamped back, leaving the sheet unchanged.
  const int clamped = std::clamp(sheet, 0, fReport.SheetCount() - 1);
  if (clamped != fSheet) {
    fSheet = clamped;
    SheetView->update();
  }
  // When the buttons change the sheet, this moves the spin box; its valueChanged then finds the
  // same sheet and changes nothing further.
  if (SheetSE->value() != fSheet + 1) SheetSE->setValue(fSheet + 1);
}

void PreviewReport(TReport report, QWidget* parent) {
  // exec blocks until the dialog closes; the preview owns the report it was given.
  TReportPreview preview(std::move(report), parent);
  preview.exec();
}

}  // namespace numora
