#include "app/settings/PrefPrinting.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "app/controls/OrvKitSpinEdit.h"
#include "app/platform/RegionalSettings.h"
#include "app/report/Report.h"
#include "app/widgets/OrvKitFontComboBox.h"
#include "core/settings/GenPref.h"
#include "core/settings/PrefDefaults.h"

namespace numora {

namespace {

// No topic of its own: the preference pages' topic.
constexpr int kPrintingHelpContext = kPrefToolBarHelpContext;

// The first sheet of a small loan's report at the chosen font and margins.
class SheetSample : public QWidget {
 public:
  explicit SheetSample(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PreviewPanel"));
    setAccessibleName(QStringLiteral("Preview"));
    const int h = fontMetrics().height();
    setMinimumSize(h * 17, h * 22);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    TReport report(SampleContent());
    QPainter p(this);
    const QSizeF inches = report.PageSize().size(QPageSize::Inch);
    const qreal dpi = std::min((width() - 2) / inches.width(), (height() - 2) / inches.height());
    const QSizeF paper(inches.width() * dpi, inches.height() * dpi);
    const QPointF corner((width() - paper.width()) / 2, 1);
    p.fillRect(QRectF(corner, paper), Qt::white);
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(QRectF(corner, paper).adjusted(-0.5, -0.5, 0.5, 0.5));
    p.translate(corner);
    p.setRenderHint(QPainter::TextAntialiasing);
    report.PaintSheet(p, 0, dpi);
  }

 private:
  static TReport::Content SampleContent() {
    TReport::Content c;
    c.title = QStringLiteral("Loans");
    c.stamp = QStringLiteral("Sample");
    c.fields = {{u"Present Value:", u"1,000.00"},
                {u"Payment:", u"88.85"},
                {u"Rate Per Period:", u"1.00%"},
                {u"Number of Periods:", u"12"}};
    c.schedule = Schedule({u"Period", u"Payment", u"Interest", u"Balance"});
    double balance = 1000;
    for (int n = 1; n <= 60; ++n) {
      const int r = c.schedule.AddRow();
      const double interest = balance * 0.01;
      balance += interest - 22.24;
      c.schedule.SetInteger(r, 0, n);
      c.schedule.SetMoney(r, 1, -22.24);
      c.schedule.SetMoney(r, 2, interest);
      c.schedule.SetMoney(r, 3, balance);
    }
    return c;
  }
};

}  // namespace

TPrefPrintingForm::TPrefPrintingForm(QWidget* parent)
    : TPrefPage(QStringLiteral(" Printing "), kPrintingHelpContext, parent) {
  setObjectName(QStringLiteral("PrefPrintingForm"));
  auto* panel = new QWidget(Body());
  panel->setObjectName(QStringLiteral("PrintingPanel"));
  PreviewPanel = new SheetSample(Body());
  auto* body = new QHBoxLayout(Body());
  body->setContentsMargins(12, 12, 12, 12);
  body->setSpacing(24);
  body->addWidget(panel, 0, Qt::AlignTop);
  body->addWidget(PreviewPanel, 0, Qt::AlignTop);
  body->addStretch(1);

  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setVerticalSpacing(6);
  PrinterFCB = new TOrvFontComboBox(panel);
  PrinterFCB->setObjectName(QStringLiteral("PrinterFCB"));
  PrinterFCB->SetUICtrl(UICtrl());
  SetHint(PrinterFCB, QStringLiteral("The <b>Font</b> of printed pages."));
  AddCaption(grid, 0, PrinterFCB, QStringLiteral("Printer Font"));
  grid->addWidget(PrinterFCB, 0, 1);
  PrinterFontSize = AddSpin(grid, 1, "PrinterFontSize", QStringLiteral("Font Size"), 1, 99,
                            QStringLiteral("Font Size in points"));
  grid->setRowMinimumHeight(2, 6);
  const QString hundredths = QStringLiteral("In hundredths of an inch:<br>50 is half an inch.");
  MarginTopSE = AddSpin(grid, 3, "MarginTopSE", QStringLiteral("Top Margin"), 0, 300, hundredths);
  MarginBottomSE =
      AddSpin(grid, 4, "MarginBottomSE", QStringLiteral("Bottom Margin"), 0, 300, hundredths);
  MarginLeftSE =
      AddSpin(grid, 5, "MarginLeftSE", QStringLiteral("Left Margin"), 0, 300, hundredths);
  auto* unit = new QLabel(QStringLiteral("Margins are in hundredths of an inch."), panel);
  unit->setObjectName(QStringLiteral("UnitLbl"));
  grid->addWidget(unit, 6, 0, 1, 2);

  WhenChanged(PrinterFCB, &TOrvFontComboBox::OnChange, [this] { PrinterFCBChange(); });
  const std::pair<TOrvIntSpinEdit*, std::int32_t TGenPrefs::*> spins[] = {
      {PrinterFontSize, &TGenPrefs::PrinterFontSize},
      {MarginTopSE, &TGenPrefs::MarginTop},
      {MarginBottomSE, &TGenPrefs::MarginBottom},
      {MarginLeftSE, &TGenPrefs::MarginLeft}};
  for (const auto& [spin, setting] : spins)
    WhenChanged(spin, &TOrvIntSpinEdit::OnChange, [this, spin = spin, setting = setting] {
      Prefs().*setting = spin->Value();
      PreviewPanel->update();
    });
  FormCreate();
}

TPrefPrintingForm::~TPrefPrintingForm() = default;

TOrvIntSpinEdit* TPrefPrintingForm::AddSpin(QGridLayout* grid, int row, const char* name,
                                            const QString& caption, int min, int max,
                                            const QString& hint) {
  auto* spin = new TOrvIntSpinEdit(grid->parentWidget());
  spin->setObjectName(QString::fromLatin1(name));
  spin->setAccessibleName(caption);
  spin->SetUICtrl(UICtrl());
  spin->SetMin(min);
  spin->SetMax(max);
  SetHint(spin, hint);
  FitWidth(spin, QStringLiteral("0000"), 30);
  AddCaption(grid, row, spin, caption);
  grid->addWidget(spin, row, 1, Qt::AlignLeft);
  return spin;
}

void TPrefPrintingForm::UpdateChanges() {
  TLoading loading(*this);
  const TGenPrefs& p = Prefs();
  PrinterFCB->SetSelectedFont(ToQString(p.PrinterFont));
  PrinterFontSize->SetValue(p.PrinterFontSize);
  MarginTopSE->SetValue(p.MarginTop);
  MarginBottomSE->SetValue(p.MarginBottom);
  MarginLeftSE->SetValue(p.MarginLeft);
  PreviewPanel->update();
}

void TPrefPrintingForm::ApplyDefaults(TPrefDefaults set) {
  ApplyPrintDefaults(set, Prefs());
  UpdateChanges();
  UpdatePreferences();
}

void TPrefPrintingForm::PrinterFCBChange() {
  // Only a font the user picks is stored: the box shows the installed stand-in of a font
  // this machine lacks, which must not replace the setting.
  const QString font = PrinterFCB->SelectedFont();
  if (!font.isEmpty()) Prefs().PrinterFont = FromQString(font);
  PreviewPanel->update();
}

}  // namespace numora
