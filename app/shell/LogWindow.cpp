// TDoCalcsForm: the calculation log window that hosts each calculation page.
#include "app/shell/LogWindow.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdlib>

#include "app/frame/CalcPage.h"
#include "app/platform/Colors.h"
#include "app/platform/MessageBox.h"
#include "app/platform/RegionalSettings.h"
#include "app/report/ReportPreview.h"
#include "app/services/DataModule.h"
#include "app/services/HelpViewer.h"
#include "app/services/ShellIcons.h"
#include "app/shell/PaperComments.h"
#include "app/shell/ShellWidgets.h"
#include "core/Error.h"
#include "core/dates/OrvKitDateTime.h"
#include "core/settings/GenPref.h"
#include "core/settings/LogFile.h"
#include "core/settings/SafeFile.h"

namespace numora {

namespace {

// Every log line is the same height, derived from the list font.
class TrailDelegate : public QStyledItemDelegate {
 public:
  TrailDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), fHeight(height) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    s.setHeight(fHeight);
    return s;
  }

 private:
  int fHeight;
};

QString LogText(const QStringList& entries) {
  QString text;
  for (const QString& e : entries) text += e + QStringLiteral("\r\n");
  return text;
}

}  // namespace

TDoCalcsForm::TDoCalcsForm(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("DoCalcsForm"));
  setAccessibleName(QStringLiteral("Calculations"));
  SetHelpContext(this, kMainHelpContext);

  CalcFD = new QStackedWidget(this);
  CalcFD->setObjectName(QStringLiteral("CalcFD"));
  PaintWidget(CalcFD, ToQColor(Prefs().FormColor));
  CreateLogPanel();
  // The page host takes what the log panel leaves.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(CalcFD, 1);
  layout->addWidget(LogPanel);
  LoadLog();
  qApp->installEventFilter(this);
}

TDoCalcsForm::~TDoCalcsForm() {
  qApp->removeEventFilter(this);
  // Every change is in the file already, unless a write failed: try once more.
  if (fKeeper && !fKeeper->InSync()) KeepAll();
}

void TDoCalcsForm::LoadLog() {
  TOrvDM* dm = OrvDM();
  if (!dm) return;
  const String file = dm->LogFile();
  TLogFileContents kept;
  try {
    kept = ReadLogFile(file);
  } catch (const Error& e) {
    ShowErrorMessage(QString::fromUtf8(e.what()));
    return;
  }
  QStringList entries;
  entries.reserve(static_cast<qsizetype>(kept.Entries.size()));
  for (const String& e : kept.Entries) entries << ToQString(e);
  SetEntries(entries);
  if (!kept.Damaged) {
    fKeeper = std::make_unique<TLogFileKeeper>(file);
    return;
  }
  // Never lose what a crash left: the whole file goes aside, the valid part stays the log.
  try {
    const String aside = KeepDamagedLogAside(file);
    fKeeper = std::make_unique<TLogFileKeeper>(file);
    KeepAll();  // before the message, which waits for the user
    ShowErrorMessage(QStringLiteral("The log file \"%1\" was damaged. It was read up to the "
                                    "damage (%2 entries), and the whole file was kept as "
                                    "\"%3\".")
                         .arg(ToQString(file))
                         .arg(entries.size())
                         .arg(ToQString(aside)));
  } catch (const Error& e) {
    ShowErrorMessage(QString::fromUtf8(e.what()));
  }
}

void TDoCalcsForm::KeepAppended(const QStringList& added) {
  if (!fKeeper) return;
  std::vector<String> lines;
  lines.reserve(static_cast<std::size_t>(added.size()));
  for (const QString& e : added) lines.push_back(FromQString(e));
  try {
    fKeeper->Appended(lines, [this] {
      std::vector<String> all;
      for (const QString& e : Entries()) all.push_back(FromQString(e));
      return all;
    });
    fKeepFailureShown = false;
  } catch (const Error& e) {
    KeepFailed(e);
  }
}

void TDoCalcsForm::KeepAll() {
  if (!fKeeper) return;
  std::vector<String> all;
  for (const QString& e : Entries()) all.push_back(FromQString(e));
  try {
    fKeeper->Replaced(all);
    fKeepFailureShown = false;
  } catch (const Error& e) {
    KeepFailed(e);
  }
}

void TDoCalcsForm::KeepFailed(const Error& e) {
  if (fKeepFailureShown) return;
  fKeepFailureShown = true;
  if (TOrvDM* dm = OrvDM()) dm->ReportWriteError(e);
}

void TDoCalcsForm::CreateLogPanel() {
  LogPanel = new QWidget(this);
  LogPanel->setObjectName(QStringLiteral("LogPanel"));
  SetHelpContext(LogPanel, kLogPanelHelpContext);

  LogTB = new QToolBar(LogPanel);
  LogTB->setObjectName(QStringLiteral("LogTB"));
  LogTB->setAccessibleName(QStringLiteral("Log"));
  LogTB->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  LogTB->setIconSize(QSize(24, 24));
  SetHelpContext(LogTB, kLogToolBarHelpContext);

  LogLbl = new QLabel(QStringLiteral("Log: "), LogTB);
  LogLbl->setObjectName(QStringLiteral("LogLbl"));
  QFont bold = LogLbl->font();
  bold.setBold(true);
  LogLbl->setFont(bold);
  LogTB->addWidget(LogLbl);

  auto addButton = [this](const char* name, const QString& caption, TShellGlyph glyph,
                          const QString& hint, int width) {
    auto* b = new QToolButton(LogTB);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setAccessibleName(caption);
    b->setIcon(ShellGlyph(glyph));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setToolTip(hint);
    b->setMinimumSize(width, 55);  // larger fonts widen it
    b->setFocusPolicy(Qt::NoFocus);
    LogTB->addWidget(b);
    return b;
  };
  LogBtn = addButton("LogBtn", QStringLiteral("Log"), TShellGlyph::Log,
                     QStringLiteral("<b>Transfer</b> current calculation<br>to Log below.<br>"
                                    "ShortCut: [F4]"),
                     55);
  ClearLogBtn = addButton("ClearLogBtn", QStringLiteral("Clear"), TShellGlyph::Clear,
                          QStringLiteral("<b>Clear</b> all entries<br>from the Log below.<br>"
                                         "ShortCut: [F5]"),
                          55);
  CopyLogBtn = addButton("CopyLogBtn", QStringLiteral("Copy"), TShellGlyph::Copy,
                         QStringLiteral("<b>Copy</b> the entire Log<br>to the Clipboard.<br>"
                                        "ShortCut: [F6]"),
                         55);
  SaveLogBtn = addButton("SaveLogBtn", QStringLiteral("Save"), TShellGlyph::Save,
                         QStringLiteral("<b>Save</b> the Log<br>to a Text File.<br>"
                                        "ShortCut: [F8]"),
                         55);
  LogCommentsBtn =
      addButton("LogCommentsBtn", QStringLiteral("Comments"), TShellGlyph::Comments,
                QStringLiteral("Allows you to insert<br><b>Log Comments</b>, including<br>Title, "
                               "Date/Time<br>stamp, user, etc.<br>Shortcut: [Alt-M]"),
                70);
  PrintLogBtn = addButton(
      "PrintLogBtn", QStringLiteral("Print"), TShellGlyph::Log,
      QStringLiteral("<b>Previews</b> and <b>Prints</b><br>the Log.<br>ShortCut: [F7]"), 55);

  TrailLB = new QListWidget(LogPanel);
  TrailLB->setObjectName(QStringLiteral("TrailLB"));
  TrailLB->setAccessibleName(QStringLiteral("Log of Conversions"));
  TrailLB->setToolTip(QStringLiteral("Log of Conversions"));
  TrailLB->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
  TrailLB->setFrameShape(QFrame::NoFrame);
  TrailLB->setUniformItemSizes(true);
  QFont f = QApplication::font();
  f.setPixelSize(12);
  TrailLB->setFont(f);
  // The font height counts negative, as pixels: |h| + |h| div 2.
  const int h = std::abs(f.pixelSize());
  fItemHeight = h + h / 2;
  TrailLB->setItemDelegate(new TrailDelegate(fItemHeight, TrailLB));
  TrailLB->setContextMenuPolicy(Qt::CustomContextMenu);

  auto* layout = new QVBoxLayout(LogPanel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(LogTB);
  layout->addWidget(TrailLB, 1);

  LogPM = new QMenu(this);
  LogPM->setObjectName(QStringLiteral("LogPM"));
  auto addItem = [this](const char* name, const QString& caption, auto handler) {
    QAction* a = LogPM->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    connect(a, &QAction::triggered, this,
            [this, handler] { RunGuarded([&] { (this->*handler)(); }); });
    return a;
  };
  addItem("LogConversion1", QStringLiteral("&Log Conversion\tF4"), &TDoCalcsForm::LogBtnClick);
  addItem("ClearLog1", QStringLiteral("Cl&ear Log\tF5"), &TDoCalcsForm::ClearLogBtnClick);
  UndoClear1 =
      addItem("UndoClear1", QStringLiteral("&Undo Clear\tCtrl+Z"), &TDoCalcsForm::UndoClearLog);
  UndoClear1->setEnabled(false);
  addItem("CopyLog1", QStringLiteral("&Copy Log to Clipboard\tF6"), &TDoCalcsForm::CopyLogBtnClick);
  addItem("SaveLog1", QStringLiteral("&Save Log\tF8"), &TDoCalcsForm::SaveLogBtnClick);
  QAction* printLog =
      addItem("PrintLog1", QStringLiteral("&Print Log\tF7"), &TDoCalcsForm::PrintLogBtnClick);
  QAction* pdfLog =
      addItem("PdfLog1", QStringLiteral("Export &PDF..."), &TDoCalcsForm::PdfLogBtnClick);
  // The Print button's arrow offers the PDF: a button of its own does not fit beside the others
  // at large fonts.
  auto* printMenu = new QMenu(PrintLogBtn);
  printMenu->addAction(printLog);
  printMenu->addAction(pdfLog);
  PrintLogBtn->setMenu(printMenu);
  PrintLogBtn->setPopupMode(QToolButton::MenuButtonPopup);
  LogPM->addSeparator();
  addItem("HideLog1", QStringLiteral("&Hide Log"), &TDoCalcsForm::HideLog1Click);
  connect(TrailLB, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { LogPM->popup(TrailLB->viewport()->mapToGlobal(pos)); });

  auto guard = [this](void (TDoCalcsForm::*handler)()) {
    return [this, handler] { RunGuarded([&] { (this->*handler)(); }); };
  };
  connect(LogBtn, &QToolButton::clicked, this, guard(&TDoCalcsForm::LogBtnClick));
  connect(ClearLogBtn, &QToolButton::clicked, this, guard(&TDoCalcsForm::ClearLogBtnClick));
  connect(CopyLogBtn, &QToolButton::clicked, this, guard(&TDoCalcsForm::CopyLogBtnClick));
  connect(SaveLogBtn, &QToolButton::clicked, this, guard(&TDoCalcsForm::SaveLogBtnClick));
  connect(LogCommentsBtn, &QToolButton::clicked, this, guard(&TDoCalcsForm::LogCommentsBtnClick));
  connect(PrintLogBtn, &QToolButton::clicked, this, guard(&TDoCalcsForm::PrintLogBtnClick));
}

CalcPage* TDoCalcsForm::BuildPage(TModule module) {
  CalcPage*& page = fPages[module - 1];
  if (page) return page;
  page = CreateCalcPage(module, CalcFD);
  SetHelpContext(page, ModuleInfo(module).HelpContext);
  connect(page, &CalcPage::HideLogRequested, this, [this](bool down) { HideLogUpdate(down); });
  connect(page, &CalcPage::HelpRequested, this, [](int context) { ShowHelp(context); });
  CalcFD->addWidget(page);
  return page;
}

void TDoCalcsForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (fFirst) ChooseCalculator(ModuleOfNumber(Prefs().Module).value_or(mdSimpleInterest));
}

void TDoCalcsForm::ChooseCalculator(TModule vCalcMode) {
  Prefs().Module = vCalcMode;
  fFirst = false;
  CalcPage* page = BuildPage(vCalcMode);
  fActive = vCalcMode;
  CalcFD->setCurrentWidget(page);
  page->FormActivate();
  UpdatePreferences();
  UpdateSettings();
}

void TDoCalcsForm::UpdatePreferences() {
  TWaitCursor wait;
  const QColor form = ToQColor(Prefs().FormColor);
  PaintWidget(this, form);
  PaintWidget(CalcFD, form);
  PaintWidget(LogPanel, form);
  PaintToolBar(LogTB, form);
  const QColor grid = ToQColor(Prefs().GridColor);
  PaintList(TrailLB, grid, TextColorOn(Prefs().GridFontColor, grid));
  if (CalcPage* p = ActivePage()) p->UpdatePreferences();
}

void TDoCalcsForm::UpdateSettings() {
  CalcPage* p = ActivePage();
  if (!p) return;
  p->SetDecimalPlaces(Prefs().DecimalPlaces);
  if (p->HideLogBtn) p->HideLogBtn->setChecked(Prefs().HideLog);
  FormResize();
  if (fActive != mdDaysApart) {
    // The frame lays itself out on a resize event.
    QResizeEvent e(p->size(), p->size());
    QCoreApplication::sendEvent(p, &e);
  }
}

void TDoCalcsForm::HideLogUpdate(bool down) {
  Prefs().HideLog = down;
  FormResize();
}

void TDoCalcsForm::HideLog1Click() {
  CalcPage* p = ActivePage();
  if (!p) return;
  if (p->HideLogBtn) p->HideLogBtn->setChecked(true);
  HideLogUpdate(true);
}

void TDoCalcsForm::FormResize() {
  const bool hide = Prefs().HideLog;
  LogPanel->setVisible(!hide);
  if (!hide) {
    const int lines = Prefs().LogLines < 0 ? 0 : Prefs().LogLines;
    LogPanel->setFixedHeight(fItemHeight * lines + fItemHeight / 2 + LogTB->sizeHint().height());
  }
  layout()->activate();  // callers read the new geometry at once
}

void TDoCalcsForm::AddToLog(const QString& line) {
  AddLinesToLog({line});
}

void TDoCalcsForm::AddLinesToLog(const QStringList& lines) {
  if (lines.isEmpty()) return;
  TrailLB->addItems(lines);
  TrailLB->setCurrentRow(TrailLB->count() - 1);
  TrailLB->scrollToItem(TrailLB->item(TrailLB->count() - 1));
  KeepAppended(lines);
}

QStringList TDoCalcsForm::Entries() const {
  QStringList entries;
  entries.reserve(TrailLB->count());
  for (int i = 0; i < TrailLB->count(); ++i) entries << TrailLB->item(i)->text();
  return entries;
}

void TDoCalcsForm::LogBtnClick() {
  QString line;
  if (CalcPage* p = ActivePage()) {
    const std::optional<QString> info = p->SettledLogInfo();
    if (!info) return;
    line = *info;
  }
  AddToLog(line);
}

void TDoCalcsForm::ClearLogBtnClick() {
  // Clearing an empty log keeps what the last real clear removed.
  if (TrailLB->count() > 0) {
    fCleared = Entries();
    fCanUndoClear = true;
    UndoClear1->setEnabled(true);
  }
  TrailLB->clear();
  KeepAll();
}

void TDoCalcsForm::UndoClearLog() {
  if (!fCanUndoClear) return;
  SetEntries(fCleared + Entries());
  fCleared.clear();
  fCanUndoClear = false;
  UndoClear1->setEnabled(false);
  KeepAll();
}

void TDoCalcsForm::SetEntries(const QStringList& entries) {
  TrailLB->clear();
  TrailLB->addItems(entries);
  if (TrailLB->count() > 0) {
    TrailLB->setCurrentRow(TrailLB->count() - 1);
    TrailLB->scrollToItem(TrailLB->item(TrailLB->count() - 1));
  }
}

void TDoCalcsForm::CopyLogBtnClick() {
  QGuiApplication::clipboard()->setText(LogText(Entries()));
}

void TDoCalcsForm::SaveLogBtnClick() {
  static TOrvSaveDialog spare;  // only when no data module exists
  TOrvSaveDialog& dialog = OrvDM() ? OrvDM()->SaveDialog() : spare;
  if (!dialog.Execute(this)) return;
  // UTF-8 keeps every character the log holds.
  const QByteArray bytes = LogText(Entries()).toUtf8();
  try {
    SaveUserFile(FromQString(dialog.FileName),
                 std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                 "text file");
  } catch (const Error& e) {
    ShowErrorMessage(QString::fromUtf8(e.what()));
  }
}

void TDoCalcsForm::PrintLogBtnClick() {
  PreviewReport(LogReport(Entries()), this);
}

void TDoCalcsForm::PdfLogBtnClick() {
  ExportPdf(LogReport(Entries()), this);
}

void TDoCalcsForm::LogCommentsBtnClick() {
  TPaperCommentsRec& rec = PaperCommentsRec();
  if (!RunPaperComments(window(), rec)) return;
  AddLinesToLog(PaperCommentLines(rec, Now()));
}

bool TDoCalcsForm::HandleKey(QWidget* target, QKeyEvent* event) {
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  void (TDoCalcsForm::*handler)() = nullptr;
  if (mods == Qt::NoModifier) {
    switch (event->key()) {
      case Qt::Key_F4:
        handler = &TDoCalcsForm::LogBtnClick;
        break;
      case Qt::Key_F5:
        handler = &TDoCalcsForm::ClearLogBtnClick;
        break;
      case Qt::Key_F7:
        handler = &TDoCalcsForm::PrintLogBtnClick;
        break;
      case Qt::Key_F6:
        handler = &TDoCalcsForm::CopyLogBtnClick;
        break;
      case Qt::Key_F8:
        handler = &TDoCalcsForm::SaveLogBtnClick;
        break;
      default:
        break;
    }
  } else if (mods == Qt::AltModifier && event->key() == Qt::Key_M) {
    handler = &TDoCalcsForm::LogCommentsBtnClick;
  } else if (mods == Qt::ControlModifier && event->key() == Qt::Key_Z) {
    return UndoKey(target);
  }
  if (!handler) return false;
  RunGuarded([&] { (this->*handler)(); });
  return true;
}

bool TDoCalcsForm::UndoKey(QWidget* target) {
  if (!fCanUndoClear) return false;
  if (auto* edit = qobject_cast<QLineEdit*>(target);
      edit && !edit->isReadOnly() && edit->isUndoAvailable())
    return false;
  RunGuarded([this] { UndoClearLog(); });
  return true;
}

bool TDoCalcsForm::eventFilter(QObject* watched, QEvent* event) {
  // The window sees its keys before its controls, while it is the one on show.
  if (event->type() == QEvent::KeyPress && watched->isWidgetType() && isVisible()) {
    auto* w = static_cast<QWidget*>(watched);
    if (w->window() == window()) return HandleKey(w, static_cast<QKeyEvent*>(event));
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace numora
