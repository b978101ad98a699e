/*
 * The shared frame of every calculation page: it builds the tool bar, the warning label and the
 * Solve sheet (inside a scroll area, and inside a tab widget with the schedule grid when the page
 * has period details), then drives computing. Process runs ProcessFigures, which locks and solves
 * the field the solve table gives for the chosen item and then calls ShowFigures; on a throw or
 * MarkRefused it clears the stale figures, and on success it records the inputs signature that
 * FiguresMatchInputs compares. ProcessOnce only beeps for a refusal already shown for the same
 * inputs. Copying, tab changes and the decimal places all compute through these paths, and
 * FormCreate must run once the page's controls exist.
 */
#include "app/frame/CalcPage.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/controls/OrvKitCalEdit.h"
#include "app/controls/OrvKitExprExitCheck.h"
#include "app/controls/OrvKitNumEdit.h"
#include "app/controls/OrvKitSpinEdit.h"
#include "app/frame/CompareSheet.h"
#include "app/frame/FieldGrid.h"
#include "app/frame/ScheduleModel.h"
#include "app/platform/MessageBox.h"
#include "app/platform/RegionalSettings.h"
#include "app/report/ReportPreview.h"
#include "app/services/DataModule.h"
#include "app/widgets/OrvKitCheckBox.h"
#include "app/widgets/OrvKitGroupCtrls.h"
#include "app/widgets/OrvKitMessageLbl.h"
#include "core/Error.h"
#include "core/calculator/OrvKitExpressions.h"
#include "core/settings/GenPref.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

const QString CalcPage::kCopyCalcHint = QStringLiteral(
    "<b>Copies</b> the current calculation<br>details to the Clipboard.<br>ShortCut: [Ctrl-C]");
const QString CalcPage::kCopyDetailsHint = QStringLiteral(
    "<b>Copies</b> the Sheet<br>to the Clipboard<br>with tab delimiters.<br>ShortCut: [Ctrl-C]");

namespace {

// Chosen by UpdateCopyHint while the Compare tab shows, since Copy then copies the comparison and
// not the calculation.
const QString kCopyComparisonHint = QStringLiteral(
    "<b>Copies</b> the comparison<br>to the Clipboard<br>with tab delimiters.<br>"
    "ShortCut: [Ctrl-C]");

// The page's title: it gives way first when the tool bar is short of room, shortened with an
// ellipsis, so that the controls beside it keep their whole size.
class TitleLabel : public QLabel {
 public:
  using QLabel::QLabel;
  // The blanks around the title keep it apart from its neighbours; the tool bar's spacing does
  // that here.
  QSize sizeHint() const override {
    // Measures the trimmed text, so a padded title such as " Loans " adds no width for its blanks;
    // the height stays QLabel's own.
    const QMargins m = contentsMargins();
    return {fontMetrics().horizontalAdvance(text().trimmed()) + m.left() + m.right() + 8,
            QLabel::sizeHint().height()};
  }
  // Lets the layout shrink the title to about three wide letters before the controls beside it
  // lose room; below its full width paintEvent elides it.
  QSize minimumSizeHint() const override {
    return {fontMetrics().horizontalAdvance(QStringLiteral("MMM")),
            QLabel::minimumSizeHint().height()};
  }

 protected:
  // Paints by hand rather than through QLabel, so a shrunk title ends in an ellipsis instead of
  // being clipped mid-letter.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // A little room to spare: a text measured to its exact width can still be elided.
    const QRect r = contentsRect().adjusted(2, 0, 0, 0);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(r, static_cast<int>(alignment()),
                     fontMetrics().elidedText(text().trimmed(), Qt::ElideRight, r.width()));
  }
};

}  // namespace

// Buttons take no focus, so clicking one leaves the focus in the field being edited. A hint is set
// only when one is given: Copy gets its hint from UpdateCopyHint, which follows the tab on show.
QToolButton* CalcPage::AddButton(const char* name, const QString& caption, const QString& hint) {
  QToolBar* bar = ToolBar;
  auto* b = new QToolButton(bar);
  b->setObjectName(QString::fromLatin1(name));
  b->setText(caption);
  b->setAccessibleName(caption);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  b->setFocusPolicy(Qt::NoFocus);
  if (!hint.isEmpty()) SetHint(b, hint);
  bar->addWidget(b);
  return b;
}

// Order matters: CreateSheets makes fSolve, which the FieldGrid lays out. Stretch 1 gives the
// tabs, or the bare scroll area on a page without period details, all the height left below the
// tool bar and warning.
CalcPage::CalcPage(const Frame& frame, QWidget* parent) : QWidget(parent), fFrame(frame) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  CreateToolBar();
  layout->addWidget(ToolBar);
  WarningLbl = new TOrvMessageLbl(this);
  WarningLbl->setObjectName(QStringLiteral("WarningLbl"));
  WarningLbl->setWordWrap(true);
  WarningLbl->setContentsMargins(8, 4, 8, 4);
  QFont bold = WarningLbl->font();
  bold.setBold(true);
  WarningLbl->setFont(bold);
  WarningLbl->SetHideWhenEmpty(true);
  layout->addWidget(WarningLbl);
  CreateSheets();
  fGrid = new FieldGrid(fSolve);
  layout->addWidget(PC ? static_cast<QWidget*>(PC) : fSolveScroll, 1);
  CreateKeys();
}

CalcPage::~CalcPage() = default;

// Width is the advance of "188" plus 21 for the arrows plus twice the style's frame width plus 12;
// for example, 21 px of text and a 1 px frame give 21 + 21 + 14 = 56.
void CalcPage::FitDecimalsSpin() {
  const QFontMetrics fm(DPSpin->font());
  const int frame = 2 * DPSpin->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 12;
  constexpr int kArrows = 21;
  DPSpin->setFixedWidth(fm.horizontalAdvance(QStringLiteral("188")) + kArrows + frame);
}

void CalcPage::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // DPSpin is checked because a font change can arrive before CreateToolBar has made it.
  if (event->type() == QEvent::FontChange && DPSpin) FitDecimalsSpin();
}

void CalcPage::SetPicture(const QIcon& picture) {
  // Kept in fFrame as well, so the page's picture survives beside the shown 24×24 pixmap; a null
  // icon empties the label.
  fFrame.picture = picture;
  Picture->setPixmap(picture.isNull() ? QPixmap() : picture.pixmap(24, 24));
}

void CalcPage::CreateToolBar() {
  ToolBar = new QToolBar(this);
  ToolBar->setObjectName(QStringLiteral("ToolBar"));
  ToolBar->setMovable(false);
  ToolBar->setFloatable(false);
  ToolBar->setAutoFillBackground(true);
  ToolBar->setBackgroundRole(QPalette::Window);  // the form's colour, which its texts read on

  Picture = new QLabel(ToolBar);
  Picture->setObjectName(QStringLiteral("Picture"));
  SetPicture(fFrame.picture);
  ToolBar->addWidget(Picture);

  TitleLbl = new TitleLabel(fFrame.title, ToolBar);
  TitleLbl->setObjectName(QStringLiteral("TitleLbl"));
  TitleLbl->setAccessibleName(fFrame.title);
  QFont titleFont = TitleLbl->font();
  titleFont.setBold(true);
  // The window font may be set in pixels, then the point size reads -1.
  if (titleFont.pixelSize() > 0) {
    // The title is 1.4 times the window font in the same unit: 15 px becomes 21 px, and 10 pt
    // becomes 14 pt.
    titleFont.setPixelSize(qRound(titleFont.pixelSize() * 1.4));
  } else {
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
  }
  TitleLbl->setFont(titleFont);
  ToolBar->addWidget(TitleLbl);
  ToolBar->addSeparator();

  CopyBtn = AddButton("CopyBtn", QStringLiteral("Copy"), QString());
  ClearBtn = AddButton("ClearBtn", QStringLiteral("Clear"),
                       QStringLiteral("<b>Clears</b> all the fields.<br>ShortCut: [Alt-L]"));
  ComputeBtn = AddButton("ComputeBtn", QStringLiteral("Compute"),
                         QStringLiteral("<b>Computes</b> all the values.<br> ShortCut: [Enter]"));
  PrintBtn = AddButton("PrintBtn", QStringLiteral("Print"),
                       QStringLiteral("<b>Previews</b> and <b>Prints</b> the page.<br>"
                                      "ShortCut: [Ctrl-P]"));
  ToolBar->addSeparator();

  DPLbl = new QLabel(QStringLiteral(" Decimal Places: "), ToolBar);
  DPLbl->setObjectName(QStringLiteral("DPLbl"));
  ToolBar->addWidget(DPLbl);
  DPSpin = new TOrvPosSpinEdit(ToolBar);
  DPSpin->setObjectName(QStringLiteral("DPSpin"));
  DPSpin->setAccessibleName(QStringLiteral("Decimal Places"));
  DPSpin->SetMin(0);
  // Decimal places run from 0 to 18.
  DPSpin->SetMax(18);
  // Never narrower than its value and arrows, and no wider: the title gives way instead.
  DPSpin->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  FitDecimalsSpin();
  SetHint(DPSpin, QStringLiteral("Number of Decimal Places"));
  DPLbl->setBuddy(DPSpin);
  ToolBar->addWidget(DPSpin);
  ToolBar->addSeparator();

  HideLogBtn = AddButton("HideLogBtn", QStringLiteral("Hide Log"),
                         QStringLiteral("Toggles the <b>Visibility</b><br> of the Log.<br>"
                                        "ShortCut: [F9]"));
  HideLogBtn->setCheckable(true);
  ToolBar->addSeparator();
  HelpBtn = AddButton("HelpBtn", QStringLiteral("Help"),
                      QStringLiteral("Display <b>Help</b>.<br>ShortCut: [F1]"));

  // Guarded shows an escaping error in the error box rather than letting it leave the slot; Hide
  // Log and Help only emit signals and are connected unguarded.
  connect(CopyBtn, &QToolButton::clicked, this, Guarded([this] { CopyBtnClick(); }));
  connect(PrintBtn, &QToolButton::clicked, this, Guarded([this] { PrintBtnClick(); }));
  // The button's arrow offers the PDF: a button of its own does not fit beside the others at
  // large fonts.
  auto* printMenu = new QMenu(PrintBtn);
  connect(printMenu->addAction(QStringLiteral("&Print Preview...")), &QAction::triggered, this,
          Guarded([this] { PrintBtnClick(); }));
  connect(printMenu->addAction(QStringLiteral("Export &PDF...")), &QAction::triggered, this,
          Guarded([this] { PdfBtnClick(); }));
  PrintBtn->setMenu(printMenu);
  // The button itself previews; only its arrow opens the menu.
  PrintBtn->setPopupMode(QToolButton::MenuButtonPopup);
  // A choice still settling is solved first: Clear itself computes nothing, and nothing may
  // compute after it.
  connect(ClearBtn, &QToolButton::clicked, this, Guarded([this] {
            SettleChoices();
            ClearBtnClick();
          }));
  connect(ComputeBtn, &QToolButton::clicked, this, Guarded([this] { ComputeBtnClick(); }));
  connect(HideLogBtn, &QToolButton::clicked, this, [this] { HideLogBtnClick(); });
  connect(HelpBtn, &QToolButton::clicked, this, [this] { HelpBtnClick(); });
  connect(DPSpin, &TOrvPosSpinEdit::OnChange, this, Guarded([this] { DPSpinChange(); }));
}

void CalcPage::CreateSheets() {
  fSolve = new QWidget;
  fSolve->setObjectName(QStringLiteral("Solve"));
  fSolve->setAutoFillBackground(true);
  // A window smaller than the sheet at a large font scrolls it rather than squeezing fields.
  fSolveScroll = new QScrollArea(this);
  fSolveScroll->setObjectName(QStringLiteral("SolveScroll"));
  fSolveScroll->setFrameShape(QFrame::NoFrame);
  fSolveScroll->setWidgetResizable(true);
  fSolveScroll->setFocusPolicy(Qt::NoFocus);  // tabbing into a field scrolls it into view
  fSolveScroll->setWidget(fSolve);
  // Without period details the page has no tabs, so PC, fPeriodDetails, PeriodGrid and fGridModel
  // stay null, and the methods that use them check for that.
  if (!fFrame.periodDetails) return;

  PC = new QTabWidget(this);
  PC->setObjectName(QStringLiteral("PC"));
  // Its tab bar is the stop; the frame around the sheets is none, and unnamed.
  PC->setFocusPolicy(Qt::NoFocus);
  PC->addTab(fSolveScroll, QStringLiteral("Solve"));
  fPeriodDetails = new QWidget(PC);
  fPeriodDetails->setObjectName(QStringLiteral("PeriodDetails"));
  PC->addTab(fPeriodDetails, QStringLiteral("Period Details"));

  PeriodGrid = new QTableView(fPeriodDetails);
  PeriodGrid->setObjectName(QStringLiteral("PeriodGrid"));
  PeriodGrid->setAccessibleName(QStringLiteral("Period Details"));
  fGridModel = new ScheduleModel(PeriodGrid);
  // Bolding asks the virtual IsBoldRow, so a page's override decides which rows are bold.
  fGridModel->SetBoldRows([this](int row) { return IsBoldRow(row); });
  PeriodGrid->setModel(fGridModel);
  PeriodGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  PeriodGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  PeriodGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  PeriodGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  PeriodGrid->setWordWrap(false);
  PeriodGrid->verticalHeader()->hide();
  // Sizing rows to their contents would measure every row of a long schedule.
  PeriodGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  PeriodGrid->verticalHeader()->setDefaultSectionSize(PeriodGrid->fontMetrics().height() + 6);
  PeriodGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  PeriodGrid->horizontalHeader()->setHighlightSections(false);
  // The page watches the grid for its resizes, to share the columns again, and for Ctrl+C.
  PeriodGrid->installEventFilter(this);
  auto* gridLayout = new QVBoxLayout(fPeriodDetails);
  gridLayout->setContentsMargins(0, 0, 0, 0);
  gridLayout->addWidget(PeriodGrid);
  CreateCsvControls(gridLayout);
  CreateChartSheet();

  connect(PC, &QTabWidget::currentChanged, this, [this](int index) { OnTabChanged(index); });
}

void CalcPage::AddDetailsPanel(QWidget* panel) {
  // Inserted at index 0, above the grid; it needs a page with period details, since fPeriodDetails
  // is null otherwise.
  static_cast<QVBoxLayout*>(fPeriodDetails->layout())->insertWidget(0, panel);
}

// The table's entries must follow the group's item order, since ProcessFigures and
// ClearStaleFigures index the table by ItemIndex.
void CalcPage::SetSolveTable(TOrvCustomRadioGroup* solveFor, std::vector<SolveChoice> table) {
  fSolveFor = solveFor;
  fSolveTable = std::move(table);
}

void CalcPage::Process() {
  // Cleared first, so the figures never count as current while solving or after a failure; the
  // signature is recorded only when solving succeeds without a refusal.
  fSolvedInputs.reset();
  fRefused = false;
  try {
    ProcessFigures();
  } catch (...) {
    ClearStaleFigures();
    throw;
  }
  if (fRefused) {
    ClearStaleFigures();
    return;
  }
  fSolvedInputs = InputsSignature();
}

bool CalcPage::FiguresMatchInputs() const {
  return fSolvedInputs && *fSolvedInputs == InputsSignature();
}

// Returns true at once when the figures already belong to the inputs; otherwise recomputes through
// ProcessOnce, whose refusal shown before for these inputs returns false.
bool CalcPage::EnsureCurrentFigures() {
  // A field still holding text it refused stands for a value it does not show; its message
  // was shown when it was refused.
  for (const TOrvExprExitCheck* check : findChildren<TOrvExprExitCheck*>()) {
    if (check->HoldsRefusedText()) {
      QApplication::beep();
      return false;
    }
  }
  return FiguresMatchInputs() || ProcessOnce();
}

// Collects the chosen choice's locked fields, which hold the solved figure, plus every result
// field on the Solve sheet; a button panel is cleared through its inner edit, and widgets that are
// neither are skipped.
void CalcPage::ClearStaleFigures() {
  std::vector<QWidget*> stale;
  if (fSolveFor) {
    const int index = fSolveFor->ItemIndex();
    if (index >= 0 && index < static_cast<int>(fSolveTable.size()))
      stale = fSolveTable[static_cast<std::size_t>(index)].locked;
  }
  for (QWidget* w : fSolve->findChildren<QWidget*>()) {
    if (IsResultField(w)) stale.push_back(w);
  }
  for (QWidget* w : stale) {
    if (auto* panel = qobject_cast<TOrvCustomBtnPanel*>(w)) {
      panel->InnerEdit()->Clear();
    } else if (auto* edit = qobject_cast<TOrvCustomEdit*>(w)) {
      edit->Clear();
    }
  }
  if (fGridModel) fGridModel->SetSchedule(Schedule());
}

void CalcPage::ProcessFigures() {
  // A note recorded under kKeptNoteProperty is taken out of the warning before each solve, leaving
  // the rest of the warning as it was.
  if (const QString kept = WarningLbl->property(kKeptNoteProperty).toString(); !kept.isEmpty()) {
    QString warning = WarningLbl->Message();
    warning.remove(kept);
    SetWarning(warning.trimmed());
    WarningLbl->setProperty(kKeptNoteProperty, QString());
  }
  if (fSolveFor) {
    // Every choice's fields are unlocked first, so a field locked under the previous choice
    // becomes editable again. When no valid item is chosen (index -1), nothing is locked or
    // solved, but ShowFigures still runs.
    for (const SolveChoice& choice : fSolveTable) {
      for (QWidget* field : choice.locked) SetFieldReadOnly(field, false);
    }
    const int index = fSolveFor->ItemIndex();
    if (index >= 0 && index < static_cast<int>(fSolveTable.size())) {
      const SolveChoice& chosen = fSolveTable[static_cast<std::size_t>(index)];
      // Locked before solving, so the field stays read-only when solving fails.
      for (QWidget* field : chosen.locked) SetFieldReadOnly(field, true);
      if (chosen.solve) chosen.solve();
    }
  }
  ShowFigures();
}

// Each exit check validates its field's text; the first that fails stops the compute, and its
// message was shown by CheckNow.
void CalcPage::ComputeBtnClick() {
  for (TOrvExprExitCheck* check : findChildren<TOrvExprExitCheck*>()) {
    if (!check->CheckNow()) return;
  }
  // Asked for by name: a refusal is shown again, and remembered as shown.
  fLastRefusal.clear();
  ProcessOnce();
}

// For example, leaving a field twice with the same unsolvable inputs shows the error the first
// time and only beeps the second, since both the message and the signature match; a success
// forgets the last refusal.
bool CalcPage::ProcessOnce() {
  try {
    Process();
  } catch (const std::exception& e) {
    const QString message = QString::fromUtf8(e.what());
    const QString inputs = InputsSignature();
    if (message == fLastRefusal && inputs == fLastRefusedInputs) {
      QApplication::beep();
      return false;
    }
    fLastRefusal = message;
    fLastRefusedInputs = inputs;
    throw;
  }
  fLastRefusal.clear();
  return true;
}

// Only editable line edits count, so writing a solved or result field does not change the
// signature. The parts are joined with the unit separator 0x1F so that texts cannot run together:
// "1" then "23" never equals "12" then "3".
QString CalcPage::InputsSignature() const {
  QStringList parts;
  for (const QLineEdit* edit : findChildren<QLineEdit*>()) {
    if (!edit->isReadOnly()) parts << edit->text();
  }
  for (const QAbstractButton* button : findChildren<QAbstractButton*>()) {
    if (button->isCheckable()) parts << QString(QChar(button->isChecked() ? u'1' : u'0'));
  }
  return parts.join(QChar(0x1f));
}

void CalcPage::LinkColourControllers() {
  TOrvDM* dm = OrvDM();
  // Without a data module the controllers are left unset.
  if (!dm) return;
  // Fields take the main controller; choices and date fields the grouped-fields one, which
  // forbids Ctrl+N, so the keyboard cannot empty a "Solve For?" choice.
  for (auto* panel : findChildren<TOrvCustomBtnPanel*>()) {
    panel->SetUICtrl(qobject_cast<TOrvCalEdit*>(panel) ? &dm->GrpUICtrl() : &dm->UICtrl());
  }
  for (auto* edit : findChildren<TOrvCustomStartEdit*>()) {
    // A start edit inside a button panel is skipped, since its panel already carries the
    // controller.
    if (!qobject_cast<TOrvCustomBtnPanel*>(edit->parentWidget())) edit->SetUICtrl(&dm->UICtrl());
  }
  for (auto* box : findChildren<TOrvCustomCheckBox*>()) box->SetUICtrl(&dm->GrpUICtrl());
  for (auto* group : findChildren<TOrvGroupBox*>()) group->SetUICtrl(&dm->GrpUICtrl());
}

void CalcPage::FormCreate() {
  // fCreated is set only at the end, so the change DPSpin->SetValue may signal does not run
  // DPSpinChange before the page is ready.
  fFirst = true;
  LinkColourControllers();
  DPSpin->SetValue(static_cast<std::uint32_t>(Prefs().DecimalPlaces));
  UpdateControls();
  UpdatePreferences();
  UpdateCopyHint();
  // Every text field of the page, now that they exist, hands Ctrl+C to the page when it has
  // nothing selected.
  for (QLineEdit* edit : findChildren<QLineEdit*>()) edit->installEventFilter(this);
  fGrid->Refresh();
  // Guarded: a first compute that fails shows its error but still leaves the page created.
  RunGuardedHandler([this] { Process(); });
  fCreated = true;
}

void CalcPage::FormActivate() {
  // Only the first show selects the Solve tab; later shows keep the tab the user left.
  if (!fFirst) return;
  if (PC) PC->setCurrentIndex(0);
  fFirst = false;
}

void CalcPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FormActivate();
}

bool CalcPage::IsPeriodDetailsShowing() const {
  return PC && PC->currentIndex() == 1;
}

void CalcPage::OnTabChanged(int index) {
  // Reverting calls setCurrentIndex, which signals currentChanged again; this flag makes that call
  // do nothing.
  if (fRevertingTab) return;
  // Qt has no veto before a tab changes: do the work now, before the tab is painted, and go
  // back to the previous tab when it fails, as a refused change would.
  bool ok = false;
  // ok stays false when PCChanging throws, since RunGuarded shows the error, so an error reverts
  // the tab as a refusal does.
  RunGuarded([&] { ok = PCChanging(index); });
  if (!ok) {
    fRevertingTab = true;
    PC->setCurrentIndex(fShownTab);
    fRevertingTab = false;
    return;
  }
  fShownTab = index;
  PCChange();
}

bool CalcPage::PCChanging(int newIndex) {
  SettleChoices();
  // Index 1 is "Period Details", as CreateSheets adds it second; the grid and the chart need
  // current figures, the comparison solves its own scenarios.
  if (newIndex == 1) {
    if (!ProcessOnce()) return false;
    UpdateGrid();
  } else if (fChartSheet && newIndex == PC->indexOf(fChartSheet)) {
    if (!ProcessOnce()) return false;
    UpdateChart();
  } else if (fCompareTab && newIndex == PC->indexOf(fCompareTab)) {
    UpdateComparison();
  }
  return true;
}

void CalcPage::PCChange() {
  UpdateCopyHint();
}

void CalcPage::DPSpinChange() {
  // Ignored until FormCreate ends; then the shared preference is written, the fields redisplayed,
  // the page solved again when SolvesOnDecimals, and whichever of the grid, chart or comparison is
  // on show rebuilt.
  if (!fCreated) return;
  Prefs().DecimalPlaces = static_cast<std::int32_t>(DPSpin->Value());
  UpdateControls();
  if (fGridModel) fGridModel->SetDecimalPlaces(Prefs().DecimalPlaces);
  if (SolvesOnDecimals()) Process();
  if (IsPeriodDetailsShowing()) UpdateGrid();
  if (IsChartShowing()) UpdateChart();
  if (IsCompareShowing()) UpdateComparison();
}

void CalcPage::SetDecimalPlaces(int decimals) {
  DPSpin->SetValue(static_cast<std::uint32_t>(decimals));
}

void CalcPage::UpdateCopyHint() {
  SetHint(CopyBtn, IsCompareShowing()         ? kCopyComparisonHint
                   : IsPeriodDetailsShowing() ? kCopyDetailsHint
                                              : kCopyCalcHint);
}

void CalcPage::CopyBtnClick() {
  SettleChoices();
  // The comparison is copied without checking the page's own figures, which it does not use.
  if (IsCompareShowing()) {
    UpdateComparison();
    QApplication::clipboard()->setText(CompareSheet->Model()->CopyText());
    return;
  }
  // Figures that do not belong to the inputs beside them are never copied.
  if (!EnsureCurrentFigures()) return;
  if (IsPeriodDetailsShowing()) {
    CopyDetails();
  } else {
    CopyCalc();
  }
}

void CalcPage::CopyCalc() {
  // CR LF: every editor and spreadsheet reads the lines apart.
  QApplication::clipboard()->setText(CalcLines().join(QStringLiteral("\r\n")));
}

void CalcPage::CopyDetails() {
  if (!fGridModel) return;
  // WaitCursor restores the cursor on leaving, including when building the text throws.
  WaitCursor wait;
  QApplication::clipboard()->setText(fGridModel->CopyText());
}

void CalcPage::PrintBtnClick() {
  PreviewReport(IsCompareShowing() ? ComparisonReport() : PageReport(*this), this);
}

void CalcPage::PdfBtnClick() {
  ExportPdf(IsCompareShowing() ? ComparisonReport() : PageReport(*this), this);
}

void CalcPage::HideLogBtnClick() {
  Q_EMIT HideLogRequested(HideLogBtn->isChecked());
}

void CalcPage::HelpBtnClick() {
  Q_EMIT HelpRequested(fFrame.helpContext);
}

void CalcPage::UpdateGrid() {
  if (!fGridModel) return;
  WaitCursor wait;
  // Decimals are set before the schedule, so the new rows format at the current places; FormResize
  // then shares the columns.
  fGridModel->SetDecimalPlaces(Prefs().DecimalPlaces);
  fGridModel->SetSchedule(BuildSchedule());
  FormResize();
}

// Row 0 and the last row are bold.
bool CalcPage::IsBoldRow(int row) const {
  return row == 0 || (fGridModel && row == fGridModel->rowCount() - 1);
}

// Each column gets an equal unit times its share. For example, a 600 px grid with a 1 px border,
// grid lines, a 16 px scroll bar and five columns of share 1: client 598, unit (598 − 5 − 16 − 2)
// / 5 = 115. When the unit is zero or less, the widths are left as they were.
void CalcPage::FormResize() {
  if (!PeriodGrid || !fGridModel) return;
  const int columns = fGridModel->columnCount();
  if (columns <= 0) return;
  const int gridLine = PeriodGrid->showGrid() ? 1 : 0;
  const int scrollBar = PeriodGrid->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const int border = PeriodGrid->frameWidth();
  const int client = PeriodGrid->width() - 2 * border;
  int shares = 0;
  for (int c = 0; c < columns; ++c) shares += ColumnShare(c);
  const int width = (client - columns * gridLine - scrollBar - 2 * border) / shares;
  if (width <= 0) return;
  for (int c = 0; c < columns; ++c) PeriodGrid->setColumnWidth(c, width * ColumnShare(c));
}

void CalcPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FormResize();
}

bool CalcPage::eventFilter(QObject* watched, QEvent* event) {
  // A Ctrl+C that copies the page is consumed here; everything else goes on to QWidget's filter.
  if (CopyKeyInField(watched, event)) return true;
  if (watched == PeriodGrid && event->type() == QEvent::Resize) FormResize();
  return QWidget::eventFilter(watched, event);
}

}  // namespace numora
