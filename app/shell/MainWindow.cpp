// TMainForm: the main window, with the module list, the page host and the calculator.
#include "app/shell/MainWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QToolBox>
#include <QVBoxLayout>
#include <QtMath>

#include "app/calculator/OrvKitCalculator.h"
#include "app/platform/Colors.h"
#include "app/platform/ConfigLocation.h"
#include "app/platform/MessageBox.h"
#include "app/platform/RegionalSettings.h"
#include "app/services/DataModule.h"
#include "app/services/HelpViewer.h"
#include "app/services/HintCtrl.h"
#include "app/services/ShellIcons.h"
#include "app/settings/PrefColours.h"
#include "app/settings/PrefHints.h"
#include "app/settings/PrefPrinting.h"
#include "app/settings/PrefUpdates.h"
#include "app/shell/About.h"
#include "app/shell/LogWindow.h"
#include "app/shell/OrvFileViewer.h"
#include "app/shell/ShellWidgets.h"
#include "app/shell/UpdateCheckDriver.h"
#include "app/widgets/OrvKitUrlLabel.h"
#include "core/settings/ConfigFolder.h"
#include "core/settings/GenPref.h"

namespace numora {

namespace {

// The classic sizes; a larger font widens or heightens them.
constexpr int kNavWidth = 190;
constexpr int kBottomHeight = 46;
constexpr QSize kMinimumSize(950, 650);
constexpr QSize kLargestStart(1366, 720);

struct NavItem {
  TNavPanel Panel;
  const char* Caption;
  int Tag;
};

// The calculation modules come first, from the page registry.
constexpr NavItem kNavItems[] = {
    {npSetup, "User Interface", 201},
    {npSetup, "ToolTips (Hints)", 203},
    {npSetup, "Printing", 202},
    {npSetup, "Updates", 204},
    {npInfo, "Readme", 302},
    {npInfo, "What's New", 303},
    {npInfo, "Help", 304},
    {npInfo, "About", 305},
};

// A navigation item: its large picture centred above its caption, across the whole bar.
class NavDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    s.setHeight(std::max(s.height(), 74));
    return s;
  }

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->decorationPosition = QStyleOptionViewItem::Top;
    option->decorationAlignment = Qt::AlignHCenter | Qt::AlignVCenter;
    option->displayAlignment = Qt::AlignHCenter | Qt::AlignTop;
    option->features |= QStyleOptionViewItem::WrapText;
  }
};

TMainForm*& Instance() {
  static TMainForm* instance = nullptr;
  return instance;
}

QMap<int, THostedFormCreator>& HostedCreators() {
  static QMap<int, THostedFormCreator> creators;
  return creators;
}

// The first five modules sit on "Calculations", the business worksheets on "Business", the
// others on "Other Calculations".
TNavPanel PanelOfModule(TModule module) {
  if (module <= mdDepreciation) return npCalculations;
  return module <= mdStatistics ? npOtherCalculations : npBusiness;
}

TModule StoredModule() {
  return ModuleOfNumber(Prefs().Module).value_or(mdSimpleInterest);
}

bool IsOpenKey(const QKeyEvent* key) {
  if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
}

QString ItemCaption(int tag) {
  if (const std::optional<TModule> m = ModuleOfNavTag(tag)) return ModuleCaption(*m);
  for (const NavItem& item : kNavItems)
    if (item.Tag == tag) return QString::fromUtf8(item.Caption);
  return {};
}

// Stands in for a window that this version does not have yet.
QWidget* NoticeForm(int tag) {
  auto* w = new QWidget;
  w->setObjectName(QStringLiteral("HostedNotice%1").arg(tag));
  auto* label = new QLabel(
      QStringLiteral("<b>%1</b><br>This part of the program is not available in this version.")
          .arg(ItemCaption(tag).toHtmlEscaped()),
      w);
  label->setAlignment(Qt::AlignCenter);
  auto* layout = new QVBoxLayout(w);
  layout->addWidget(label);
  return w;
}

// The windows the program hosts itself; the rest show a notice.
QWidget* BuiltInHostedForm(int tag) {
  switch (tag) {
    case 201:
      return new TPrefColoursForm;
    case 202:
      return new TPrefPrintingForm;
    case 203:
      return new TPrefHintsForm;
    case 204:
      return new TPrefUpdatesForm;
    case 302:
    case 303:
      return new TFileViewerForm;
    case 305:
      return new TAboutForm;
    default:
      return NoticeForm(tag);
  }
}

// Gives the hosted file viewer, if that is what is shown, a file shipped with the program.
void AssignShippedFile(QWidget* hosted, const QString& name, const QString& title) {
  if (auto* viewer = qobject_cast<TFileViewerForm*>(hosted))
    viewer->AssignFile(ShippedTextFile(name), title);
}

QString NoticeText() {
  QFile f(QStringLiteral(":/text/notice.txt"));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll()).trimmed();
}

}  // namespace

TMainForm* MainForm() {
  return Instance();
}

THostedFormCreator SetHostedFormCreator(int tag, THostedFormCreator creator) {
  THostedFormCreator previous = HostedCreators().value(tag);
  if (creator)
    HostedCreators().insert(tag, std::move(creator));
  else
    HostedCreators().remove(tag);
  return previous;
}

QString ShippedTextFile(const QString& name) {
  const QDir program(ToQString(ProgramFolder()));
  const QString candidates[] = {
      program.filePath(name),
      program.filePath(QStringLiteral("../share/numora-pro/") + name),
  };
  for (const QString& c : candidates)
    if (QFileInfo::exists(c)) return QDir::cleanPath(c);
  return QStringLiteral(":/text/") + name;
}

TMainForm::TMainForm(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MainForm"));
  setAccessibleName(QStringLiteral("Numora Pro"));
  setWindowIcon(ProgramIcon());
  setMinimumSize(kMinimumSize);
  // The window keeps the application's font, the desktop's or the one the user chose: a family
  // the system lacks would cost a search for a substitute at every start.
  SetHelpContext(this, kMainHelpContext);

  CreateNavigation();
  FD = new QStackedWidget(this);
  FD->setObjectName(QStringLiteral("FD"));
  CreateBottomPanel();

  auto* right = new QVBoxLayout;
  right->setContentsMargins(0, 0, 0, 0);
  right->setSpacing(0);
  right->addWidget(FD, 1);
  right->addWidget(BottomPanel);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(IBar);
  layout->addLayout(right, 1);

  Instance() = this;
  fHelpFilter = new THelpKeyFilter(this);
  qApp->installEventFilter(this);
  FormCreate();
  if (TOrvDM* dm = OrvDM()) {
    UpdateChecks(*dm);
    connect(dm, &TOrvDM::PreferencesChanged, this, &TMainForm::UpdatePreferences);
    connect(dm, &TOrvDM::HintSettingsChanged, this, &TMainForm::UpdateHintSettings);
  }
}

TMainForm::~TMainForm() {
  qApp->removeEventFilter(this);
  FormDestroy();
  if (Instance() == this) Instance() = nullptr;
}

void TMainForm::CreateNavigation() {
  IBar = new QToolBox(this);
  IBar->setObjectName(QStringLiteral("IBar"));
  IBar->setAccessibleName(QStringLiteral("Navigation"));
  const QString panels[] = {QStringLiteral("Calculations"), QStringLiteral("Other Calculations"),
                            QStringLiteral("Business"), QStringLiteral("Setup"),
                            QStringLiteral("Info")};
  const char* names[] = {"CalculationsPanel", "OtherCalculationsPanel", "BusinessPanel",
                         "SetupPanel", "InfoPanel"};
  for (int i = 0; i < 5; ++i) {
    auto* list = new QListWidget(IBar);
    list->setObjectName(QString::fromLatin1(names[i]));
    list->setAccessibleName(panels[i]);
    list->setViewMode(QListView::ListMode);
    list->setIconSize(QSize(40, 40));
    list->setWordWrap(true);
    list->setSpacing(2);
    list->setItemDelegate(new NavDelegate(list));
    list->setFrameShape(QFrame::NoFrame);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setProperty("panelTag", i == npCalculations ? 100 : 0);
    IBar->addItem(list, panels[i]);
    connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
      const int tag = item->data(Qt::UserRole).toInt();
      RunGuarded([&] { IBarItemClick(tag); });
    });
  }
  for (const TModuleInfo& m : kModules) {
    auto* item = new QListWidgetItem(NavIcon(m.NavTag), ModuleCaption(m.Module),
                                     PanelList(PanelOfModule(m.Module)));
    item->setData(Qt::UserRole, m.NavTag);
    const QString caption = QStringLiteral("<b>%1</b>").arg(item->text().toHtmlEscaped());
    item->setToolTip(
        m.Module <= kHighestShortcutModule
            ? caption +
                  QStringLiteral("<br>ShortCut: [Ctrl-%1]").arg(static_cast<int>(m.Module) % 10)
            : caption);
  }
  for (const NavItem& n : kNavItems) {
    auto* item =
        new QListWidgetItem(NavIcon(n.Tag), QString::fromUtf8(n.Caption), PanelList(n.Panel));
    item->setData(Qt::UserRole, n.Tag);
  }
  // The tool box wraps each list in a scroll area that would be an unnamed tab stop of its own.
  for (auto* scroll : IBar->findChildren<QScrollArea*>()) scroll->setFocusPolicy(Qt::NoFocus);
  UpdateNavWidth();
  connect(IBar, &QToolBox::currentChanged, this, [this](int index) {
    if (fPanelGuard == 0) RunGuarded([&] { IBarPanelOpen(index); });
  });
}

void TMainForm::CreateBottomPanel() {
  BottomPanel = new QWidget(this);
  BottomPanel->setObjectName(QStringLiteral("BottomPanel"));
  BottomPanel->setMinimumHeight(kBottomHeight);
  BottomPanel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  HelpLbl = new QLabel(
      QStringLiteral(
          "Hold your Mouse over the various fields to receive Hints about what is happening."),
      BottomPanel);
  HelpLbl->setObjectName(QStringLiteral("HelpLbl"));
  // A narrow window or a large font wraps the line rather than cutting it off.
  HelpLbl->setWordWrap(true);
  NoticeLbl = new QLabel(BottomPanel);
  NoticeLbl->setObjectName(QStringLiteral("NoticeLbl"));
  NoticeLbl->setWordWrap(true);
  QFont bold = NoticeLbl->font();
  bold.setBold(true);
  NoticeLbl->setFont(bold);
  WebLbl = new TOrvUrlLabel(QStringLiteral("www.numorapro.example"), BottomPanel);
  WebLbl->setObjectName(QStringLiteral("WebLbl"));
  WebLbl->setAccessibleName(QStringLiteral("Numora Pro web site"));
  WebLbl->SetURL(QStringLiteral("www.numorapro.example"));
  WebLbl->SetURLType(urlHTTPS);
  WebLbl->setCursor(Qt::PointingHandCursor);
  WebLbl->setToolTip(QStringLiteral("Visit the <b>Numora Pro</b> web site."));

  // Takes the place of the notice line; looks like a link.
  UpdateNoticeBtn = new QPushButton(BottomPanel);
  UpdateNoticeBtn->setObjectName(QStringLiteral("UpdateNoticeBtn"));
  UpdateNoticeBtn->setFlat(true);
  UpdateNoticeBtn->setStyleSheet(QStringLiteral(
      "QPushButton { border: none; padding: 0; text-align: left; color: palette(link);"
      " text-decoration: underline; font-weight: bold; }"));
  UpdateNoticeBtn->setCursor(Qt::PointingHandCursor);
  UpdateNoticeBtn->setVisible(false);
  connect(UpdateNoticeBtn, &QPushButton::clicked, this,
          [this] { RunGuarded([this] { UpdateNoticeBtnClick(); }); });

  auto* text = new QVBoxLayout;
  text->setSpacing(2);
  text->addWidget(HelpLbl);
  text->addWidget(NoticeLbl);
  text->addWidget(UpdateNoticeBtn, 0, Qt::AlignLeft);
  auto* layout = new QHBoxLayout(BottomPanel);
  layout->setContentsMargins(8, 4, 12, 4);
  layout->addLayout(text, 1);
  layout->addWidget(WebLbl, 0, Qt::AlignRight | Qt::AlignVCenter);
}

void TMainForm::UpdateNavWidth() {
  // Captions wrap at spaces: the bar fits the longest word and the panel titles.
  const QFontMetrics fm(font());  // the bar takes it after this window
  int widest = 0;
  for (int p = 0; p < IBar->count(); ++p) {
    widest = std::max(widest, fm.horizontalAdvance(IBar->itemText(p)));
    const QListWidget* list = PanelList(static_cast<TNavPanel>(p));
    for (int i = 0; i < list->count(); ++i)
      for (const QString& word : list->item(i)->text().split(QLatin1Char(' ')))
        widest = std::max(widest, fm.horizontalAdvance(word));
  }
  IBar->setFixedWidth(std::max(kNavWidth, widest + 6 * fm.averageCharWidth()));
}

QSize TMainForm::StartSize(const QSize& screen) const {
  // The pages are laid out to show whole in the minimum size at a 12-pixel font; at a larger
  // one they need about as much more room as the font's line is higher.
  QFont reference = font();
  reference.setPixelSize(12);
  const qreal scale =
      std::max<qreal>(1, QFontMetricsF(font()).height() / QFontMetricsF(reference).height());
  const QSize grown(qCeil(kMinimumSize.width() * scale), qCeil(kMinimumSize.height() * scale));
  return grown.boundedTo(kLargestStart).boundedTo(screen).expandedTo(minimumSize());
}

void TMainForm::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange && IBar) UpdateNavWidth();
}

bool TMainForm::OpenNavItem(QObject* watched) {
  for (int p = 0; p < IBar->count(); ++p) {
    QListWidget* list = PanelList(static_cast<TNavPanel>(p));
    if (watched != list) continue;
    QListWidgetItem* item = list->currentItem();
    if (!item) return false;
    const int row = list->row(item);
    RunGuarded([&] { IBarItemClick(item->data(Qt::UserRole).toInt()); });
    // Showing a page clears the panel's highlight: the keyboard user keeps their place.
    if (IBar->currentWidget() == list) list->setCurrentRow(row);
    return true;
  }
  return false;
}

QListWidget* TMainForm::PanelList(TNavPanel panel) const {
  return static_cast<QListWidget*>(IBar->widget(panel));
}

void TMainForm::FormCreate() {
  fFirstTime = false;
  if (TOrvDM* dm = OrvDM()) {
    LoadSettings(dm->StoreCtrl(), dm->UICtrl());
    // Every key in the store's image, in table order, with the value just loaded: a single
    // key written at once later (the update check's date) then keeps its place in the file.
    SaveSettings(dm->StoreCtrl(), dm->UICtrl());
  }
  const TGenPrefs& p = Prefs();
  move(p.WinLeft, p.WinTop);
  if (p.WinWidth <= 0 || p.WinHeight <= 0) {
    const QScreen* where = screen();
    resize(StartSize(where ? where->availableGeometry().size() : kLargestStart));
  } else {
    resize(std::max(p.WinWidth, minimumWidth()), std::max(p.WinHeight, minimumHeight()));
  }
  if (TOrvDM* dm = OrvDM()) dm->SaveDialog().InitialDir = SaveFolder();
  BringPanel(npCalculations);
}

void TMainForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!fFirstTime) FormActivate();
}

void TMainForm::FormActivate() {
  fFirstTime = true;
  UpdateCaption();
  fLog = new TDoCalcsForm(FD);
  FD->insertWidget(0, fLog);
  FD->setCurrentIndex(0);
  OrvCalculator1().SetRadians(Prefs().CalcInRadians);
  fLog->FormResize();
  fLog->Process();
  // Shown, the log window has chosen the stored page already; choosing it again would only
  // repeat the colours and settings, which UpdatePreferences applies next.
  if (fLog->ActiveModule() == StoredModule()) {
    BringPanel(PanelOfModule(StoredModule()));
  } else {
    ShowCalcs(StoredModule());
  }
  UpdatePreferences();
  if (Prefs().WinMaximized) setWindowState(windowState() | Qt::WindowMaximized);
  if (TOrvDM* dm = OrvDM()) {
    connect(&UpdateChecks(*dm), &TUpdateCheckDriver::UpdateCheckFinished, this,
            [this] { UpdateCheckFinished(); });
    UpdateChecks(*dm).ScheduleWeeklyCheck();
  }
}

void TMainForm::FormDestroy() {
  RemoveActiveForm();
  if (fLog) {
    delete fLog;
    fLog = nullptr;
  }
  TGenPrefs& p = Prefs();
  p.CalcInRadians = OrvCalculator1().Radians();
  p.WinMaximized = isMaximized();
  if (!p.WinMaximized) {
    p.WinLeft = x();
    p.WinTop = y();
    p.WinWidth = width();
    p.WinHeight = height();
  }
  if (TOrvDM* dm = OrvDM()) SaveSettings(dm->StoreCtrl(), dm->UICtrl());
}

void TMainForm::BringPanel(TNavPanel panel, int tag) {
  ++fPanelGuard;
  IBar->setCurrentIndex(panel);
  --fPanelGuard;
  QListWidget* list = PanelList(panel);
  list->clearSelection();
  list->setCurrentItem(nullptr);
  for (int i = 0; tag != 0 && i < list->count(); ++i) {
    if (list->item(i)->data(Qt::UserRole).toInt() == tag) list->setCurrentRow(i);
  }
}

void TMainForm::IBarPanelOpen(int index) {
  if (index < 0 || IBar->widget(index)->property("panelTag").toInt() != 100) return;
  // With Days Apart or Coupon Dates stored, showing that page would close the panel the user
  // just opened: show the log window as it is instead.
  const TModule module = StoredModule();
  if (PanelOfModule(module) == npCalculations) {
    ShowCalcs(module);
  } else {
    RemoveActiveForm();
    if (fLog) FD->setCurrentWidget(fLog);
  }
}

void TMainForm::IBarItemClick(int tag) {
  if (const std::optional<TModule> module = ModuleOfNavTag(tag)) {
    ShowCalcs(*module);
    return;
  }
  switch (tag) {
    case 201:
      OptionsUI();
      break;
    case 202:
      OptionsPrinting();
      break;
    case 203:
      OptionsHints();
      break;
    case 204:
      OptionsUpdates();
      break;
    case 302:
      DisplayReadme();
      break;
    case 303:
      DisplayWhatsnew();
      break;
    case 304:
      ContextHelp();
      break;
    case 305:
      DisplayAbout();
      break;
    default:
      break;
  }
}

void TMainForm::ShowCalcs(TModule vCalcMode) {
  TWaitCursor wait;
  RemoveActiveForm();
  BringPanel(PanelOfModule(vCalcMode));
  if (!fLog) return;
  FD->setCurrentWidget(fLog);
  fLog->ChooseCalculator(vCalcMode);
}

void TMainForm::RemoveActiveForm() {
  QWidget* hosted = ActiveHostedForm();
  if (!hosted) return;
  // Colour changes made on the user-interface page reach every window.
  if (fHostedTag == 201) UpdatePreferences();
  FD->removeWidget(hosted);
  delete hosted;
  fHostedTag = 0;
  if (fLog) FD->setCurrentWidget(fLog);
}

QWidget* TMainForm::ActiveHostedForm() const {
  for (int i = 0; i < FD->count(); ++i)
    if (FD->widget(i) != fLog) return FD->widget(i);
  return nullptr;
}

void TMainForm::HostForm(int tag, QWidget* form) {
  TWaitCursor wait;
  RemoveActiveForm();
  form->setParent(FD);
  FD->addWidget(form);
  FD->setCurrentWidget(form);
  fHostedTag = tag;
}

void TMainForm::ShowHosted(int tag) {
  const THostedFormCreator creator = HostedCreators().value(tag);
  QWidget* form = creator ? creator(*this) : BuiltInHostedForm(tag);
  if (form) HostForm(tag, form);
}

void TMainForm::OptionsUI() {
  ShowHosted(201);
}
void TMainForm::OptionsPrinting() {
  ShowHosted(202);
}
void TMainForm::OptionsHints() {
  ShowHosted(203);
}
void TMainForm::OptionsUpdates() {
  ShowHosted(204);
  HideUpdateNotice();  // the page shows what the notice says
}
void TMainForm::DisplayReadme() {
  ShowHosted(302);
  AssignShippedFile(ActiveHostedForm(), QStringLiteral("readme.txt"),
                    QStringLiteral("<b>Readme</b> for <b>Numora Pro</b>"));
}
void TMainForm::DisplayWhatsnew() {
  ShowHosted(303);
  AssignShippedFile(ActiveHostedForm(), QStringLiteral("whatsnew.txt"),
                    QStringLiteral("<b>What's New</b> with <b>Numora Pro</b>"));
}
void TMainForm::DisplayAbout() {
  ShowHosted(305);
}

void TMainForm::DisplayVersionCheck(bool AutoCheck) {
  BringPanel(npSetup, 204);
  QApplication::processEvents();
  OptionsUpdates();
  if (!AutoCheck) return;
  if (QWidget* page = ActiveHostedForm()) {
    // The update page's check button runs the check.
    if (auto* check = page->findChild<QAbstractButton*>(QStringLiteral("CheckWebsiteBtn")))
      check->click();
  }
}

void TMainForm::ShowUpdateNotice() {
  TOrvDM* dm = OrvDM();
  if (!dm) return;
  // The text comes from the web site: plain text, and no longer than a line.
  QString version = QFontMetrics(UpdateNoticeBtn->font())
                        .elidedText(UpdateChecks(*dm).WebVersion(), Qt::ElideRight, 240);
  version.replace(QLatin1Char('&'), QStringLiteral("&&"));
  UpdateNoticeBtn->setText(QStringLiteral("A different version is on the website: ") + version);
  UpdateNoticeBtn->setAccessibleName(UpdateNoticeBtn->text());
  UpdateNoticeBtn->setToolTip(QStringLiteral("Opens the Updates page."));
  NoticeLbl->setVisible(false);
  UpdateNoticeBtn->setVisible(true);
}

void TMainForm::UpdateNoticeBtnClick() {
  HideUpdateNotice();
  DisplayVersionCheck(false);  // the page shows the check's result
}

void TMainForm::HideUpdateNotice() {
  UpdateNoticeBtn->setVisible(false);
  NoticeLbl->setVisible(true);
}

void TMainForm::UpdateCheckFinished() {
  TOrvDM* dm = OrvDM();
  if (!dm) return;
  const TUpdateCheckDriver& checks = UpdateChecks(*dm);
  // The notice and the Updates page tell the same: the notice stands for a different version
  // that the user has not seen on the page.
  if (checks.DifferentVersionFound() && !checks.UpdateCheckOnShow())
    ShowUpdateNotice();
  else
    HideUpdateNotice();
}

void TMainForm::UpdatePreferences() {
  TWaitCursor wait;
  const QColor form = ToQColor(Prefs().FormColor);
  PaintWidget(this, form);
  PaintWidget(FD, form);
  PaintWidget(BottomPanel, form);
  for (int i = 0; i < IBar->count(); ++i) {
    PaintList(IBar->widget(i), form);
  }
  NoticeLbl->setText(NoticeText());
  UpdateHintSettings();
  if (fLog) fLog->UpdatePreferences();
}

void TMainForm::UpdateHintSettings() {
  TOrvDM* dm = OrvDM();
  if (!dm) return;
  const TGenPrefs& p = Prefs();
  TOrvHintCtrl& hints = dm->HintCtrl();
  hints.SetDelays(p.HintPause, p.HintHidePause, p.HintShortPause);
  hints.SetColors(ToQColor(p.HintColour), ToQColor(p.HintFontColour));
  hints.SetHintFont(ToQString(p.HintFont), p.HintFontSize);
  hints.SetShowHints(p.HintState != 0);
}

void TMainForm::UpdateCaption() {
  QString caption = QStringLiteral("Numora Pro v1.1.1");
  if (PortableBuild) caption += QStringLiteral(" [Portable]");
  setWindowTitle(caption);
}

bool TMainForm::HandleKey(int key, Qt::KeyboardModifiers mods) {
  // Ctrl+1 to Ctrl+9 open the modules of those numbers, Ctrl+0 the tenth.
  const bool digit = key >= Qt::Key_0 && key <= Qt::Key_9;
  if (const std::optional<TModule> module =
          digit ? ModuleOfNumber(key == Qt::Key_0 ? 10 : key - Qt::Key_0) : std::nullopt;
      mods == Qt::ControlModifier && module) {
    BringPanel(PanelOfModule(*module), ModuleInfo(*module).NavTag);
    QApplication::processEvents();
    ShowCalcs(*module);
    return true;
  }
  if (mods == Qt::NoModifier && key == Qt::Key_F10) {
    BringPanel(npInfo, 305);
    QApplication::processEvents();
    DisplayAbout();
    return true;
  }
  if (mods != Qt::ShiftModifier) return false;
  switch (key) {
    case Qt::Key_F2:
      BringPanel(npCalculations);
      QApplication::processEvents();
      ShowCalcs(StoredModule());
      return true;
    case Qt::Key_F3:
      BringPanel(npSetup, 201);
      QApplication::processEvents();
      OptionsUI();
      return true;
    case Qt::Key_F4:
      BringPanel(npSetup, 203);
      QApplication::processEvents();
      OptionsHints();
      return true;
    case Qt::Key_F5:
      BringPanel(npSetup, 202);
      QApplication::processEvents();
      OptionsPrinting();
      return true;
    case Qt::Key_F6:
      DisplayVersionCheck(false);
      return true;
    case Qt::Key_F9:
      BringPanel(npInfo, 303);
      QApplication::processEvents();
      DisplayWhatsnew();
      return true;
    case Qt::Key_F10:
      BringPanel(npInfo, 302);
      QApplication::processEvents();
      DisplayReadme();
      return true;
    default:
      return false;
  }
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  // The window sees its shortcut keys before any of its controls.
  if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == this) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (IsOpenKey(key) && OpenNavItem(watched)) return true;
    bool handled = false;
    RunGuarded([&] { handled = HandleKey(key->key(), key->modifiers() & ~Qt::KeypadModifier); });
    if (handled) return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace numora
