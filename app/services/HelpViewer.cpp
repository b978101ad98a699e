#include "app/services/HelpViewer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/services/ShellIcons.h"

namespace numora {

namespace {

const char* const kContextProperty = "numoraHelpContext";

THelpHook& Hook() {
  static THelpHook hook;
  return hook;
}

QPointer<THelpViewerForm>& Viewer() {
  static QPointer<THelpViewerForm> viewer;
  return viewer;
}

}  // namespace

void SetHelpContext(QWidget* w, int context) {
  if (w) w->setProperty(kContextProperty, context);
}

int HelpContextOf(const QWidget* w) {
  for (; w; w = w->parentWidget()) {
    const int c = w->property(kContextProperty).toInt();
    if (c != 0) return c;
    if (w->isWindow()) break;
  }
  return 0;
}

QUrl HelpTopicUrl(int context) {
  QString topic;
  switch (context) {
    case kMainHelpContext:
      topic = QStringLiteral("main.html");
      break;
    case kLogPanelHelpContext:
      topic = QStringLiteral("log.html");
      break;
    case kLogToolBarHelpContext:
      topic = QStringLiteral("log.html#toolbar");
      break;
    case kCommentsHelpContext:
      topic = QStringLiteral("comments.html");
      break;
    case 36000:
      topic = QStringLiteral("simple-interest.html");
      break;
    case 36050:
      topic = QStringLiteral("compound-interest.html");
      break;
    case 36100:
      topic = QStringLiteral("investments.html");
      break;
    case 36150:
      topic = QStringLiteral("loans.html");
      break;
    case 36200:
      topic = QStringLiteral("depreciation.html");
      break;
    case 36250:
      topic = QStringLiteral("days-apart.html");
      break;
    case 36300:
      topic = QStringLiteral("coupon-dates.html");
      break;
    case 36350:
      topic = QStringLiteral("cash-flows.html");
      break;
    case 36400:
      topic = QStringLiteral("bonds.html");
      break;
    case 36450:
      topic = QStringLiteral("statistics.html");
      break;
    case 36500:
      topic = QStringLiteral("interest-conversion.html");
      break;
    case 36550:
      topic = QStringLiteral("percent-change.html");
      break;
    case 36600:
      topic = QStringLiteral("breakeven.html");
      break;
    case 36650:
      topic = QStringLiteral("profit-margin.html");
      break;
    case 10800:
      topic = QStringLiteral("user-interface.html");
      break;
    case 10900:
      topic = QStringLiteral("tooltips.html");
      break;
    case 30100:
      topic = QStringLiteral("updates.html");
      break;
    case 90100:
      topic = QStringLiteral("preferences.html");
      break;
    case 60100:
      topic = QStringLiteral("file-viewer.html");
      break;
    case 60120:
      topic = QStringLiteral("file-viewer.html#wrap");
      break;
    case 60130:
      topic = QStringLiteral("file-viewer.html#font");
      break;
    case 9000:
      topic = QStringLiteral("about.html");
      break;
    default:
      topic = QStringLiteral("index.html");
      break;
  }
  return QUrl(QStringLiteral("qrc:/help/") + topic);
}

THelpHook SetHelpHook(THelpHook hook) {
  THelpHook previous = std::move(Hook());
  Hook() = std::move(hook);
  return previous;
}

void ShowHelp(int context) {
  if (Hook()) {
    Hook()(context);
    return;
  }
  // Owned by the window that asked, so that a modal dialog does not block it and the
  // viewer goes away with its owner.
  QWidget* owner = QApplication::activeModalWidget();
  if (!owner) owner = QApplication::activeWindow();
  if (owner && Viewer() && owner == Viewer().data()) owner = Viewer()->parentWidget();
  if (Viewer() && Viewer()->parentWidget() != owner) delete Viewer().data();
  if (!Viewer()) {
    Viewer() = new THelpViewerForm(owner);
    if (!owner) Viewer()->setAttribute(Qt::WA_DeleteOnClose);
  }
  Viewer()->ShowContext(context);
  Viewer()->show();
  Viewer()->raise();
  Viewer()->activateWindow();
}

void ContextHelp() {
  QWidget* w = QApplication::focusWidget();
  if (!w) w = QApplication::activeWindow();
  const int context = HelpContextOf(w);
  ShowHelp(context != 0 ? context : kMainHelpContext);
}

THelpViewerForm* HelpViewer() {
  return Viewer().data();
}

THelpViewerForm::THelpViewerForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("HelpViewerForm"));
  setWindowTitle(QStringLiteral("Numora Pro Help"));
  setWindowIcon(ShellGlyph(TShellGlyph::Help));
  resize(720, 560);

  auto* bar = new QToolBar(this);
  bar->setObjectName(QStringLiteral("ToolBar"));
  auto addButton = [&](QToolButton*& b, const char* name, const QString& caption) {
    b = new QToolButton(bar);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setAccessibleName(caption);
    bar->addWidget(b);
  };
  addButton(BackBtn, "BackBtn", QStringLiteral("Back"));
  addButton(ForwardBtn, "ForwardBtn", QStringLiteral("Forward"));
  addButton(ContentsBtn, "ContentsBtn", QStringLiteral("Contents"));

  Browser = new QTextBrowser(this);
  Browser->setObjectName(QStringLiteral("Browser"));
  Browser->setAccessibleName(QStringLiteral("Help Topic"));
  Browser->setOpenExternalLinks(true);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(Browser, 1);

  BackBtn->setEnabled(false);
  ForwardBtn->setEnabled(false);
  connect(BackBtn, &QToolButton::clicked, Browser, &QTextBrowser::backward);
  connect(ForwardBtn, &QToolButton::clicked, Browser, &QTextBrowser::forward);
  connect(ContentsBtn, &QToolButton::clicked, this, [this] { ShowContext(0); });
  connect(Browser, &QTextBrowser::backwardAvailable, BackBtn, &QToolButton::setEnabled);
  connect(Browser, &QTextBrowser::forwardAvailable, ForwardBtn, &QToolButton::setEnabled);
  connect(Browser, &QTextBrowser::sourceChanged, this, [this] {
    const QString t = Browser->documentTitle();
    setWindowTitle(t.isEmpty() ? QStringLiteral("Numora Pro Help")
                               : t + QStringLiteral(" - Numora Pro Help"));
  });
}

void THelpViewerForm::ShowContext(int context) {
  fContext = context;
  Browser->setSource(HelpTopicUrl(context));
}

THelpKeyFilter::THelpKeyFilter(QObject* parent) : QObject(parent) {
  qApp->installEventFilter(this);
}

THelpKeyFilter::~THelpKeyFilter() {
  qApp->removeEventFilter(this);
}

bool THelpKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
      // The first receiver is the control that has the focus.
      const int context = HelpContextOf(static_cast<QWidget*>(watched));
      if (context != 0) {
        ShowHelp(context);
        return true;
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace numora
