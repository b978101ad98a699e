#include "app/shell/About.h"

#include <gnu/libc-version.h>

#include <QtCharts/qtchartsversion.h>  // its version macros only; the program does not link it
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>
#include <optional>

#include "app/frame/PageStyle.h"
#include "app/platform/Colors.h"
#include "app/platform/RegionalSettings.h"
#include "app/services/DataModule.h"
#include "app/services/HelpViewer.h"
#include "app/settings/PrefPage.h"
#include "app/shell/ShellWidgets.h"
#include "app/widgets/OrvKitMessageLbl.h"
#include "app/widgets/OrvKitUrlLabel.h"
#include "core/settings/GenPref.h"

#ifndef NUMORA_CMAKE_VERSION
#define NUMORA_CMAKE_VERSION ""
#endif
#ifndef NUMORA_NINJA_VERSION
#define NUMORA_NINJA_VERSION ""
#endif
#ifndef NUMORA_QTKEYCHAIN_VERSION
#define NUMORA_QTKEYCHAIN_VERSION ""
#endif
#ifndef NUMORA_GLVND_VERSION
#define NUMORA_GLVND_VERSION ""
#endif

namespace numora {

namespace {

const QString kProductVersion = QStringLiteral("Numora Pro v1.1.1");
const QString kReleased = QStringLiteral("v1.1.1") + QStringLiteral(" - released on ") +
                          QStringLiteral("2 February 2011");

QString ResourceText(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll()).trimmed();
}

QString CompilerVersion() {
#if defined(__clang__)
  return QString::fromLatin1(__clang_version__).section(QLatin1Char(' '), 0, 0);
#else
  return QString::fromLatin1(__VERSION__).section(QLatin1Char(' '), 0, 0);
#endif
}

QString OrUnknown(const char* version) {
  const QString v = QString::fromLatin1(version).trimmed();
  return v.isEmpty() ? QStringLiteral("unknown") : v;
}

QLabel* WrappedLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setTextFormat(Qt::RichText);
  return label;
}

TOrvUrlLabel* LinkLabel(const QString& caption, const QString& url, TOrvUrlType type,
                        QWidget* parent) {
  auto* link = new TOrvUrlLabel(caption, parent);
  link->setAccessibleName(caption);
  link->SetURL(url);
  link->SetURLType(type);
  return link;
}

}  // namespace

std::vector<TProductUsed> ProductsUsed() {
  std::vector<TProductUsed> products = {
    {QStringLiteral("Qt"), QString::fromLatin1(qVersion()),
     QStringLiteral("LGPL-3.0-only OR GPL-2.0-only OR GPL-3.0-only"),
     QStringLiteral("https://www.qt.io"),
     QStringLiteral("Core, GUI, Widgets, Network, D-Bus, Print Support and SVG modules")},
    // Offered under the GPL version 3 or a commercial licence; used here under the GPL.
    {QStringLiteral("Qt Charts"), QStringLiteral(QTCHARTS_VERSION_STR),
     QStringLiteral("GPL-3.0-only"), QStringLiteral("https://doc.qt.io/qt-6/qtcharts-index.html"),
     QStringLiteral("The charts of the pages with a schedule")},
    {QStringLiteral("QtKeychain"), OrUnknown(NUMORA_QTKEYCHAIN_VERSION),
     QStringLiteral("BSD-2-Clause"), QStringLiteral("https://github.com/frankosterfeld/qtkeychain"),
     QStringLiteral("The desktop's password store, for the proxy password")},
    {QStringLiteral("libglvnd"), OrUnknown(NUMORA_GLVND_VERSION), QStringLiteral("MIT"),
     QStringLiteral("https://gitlab.freedesktop.org/glvnd/libglvnd"),
     QStringLiteral("OpenGL and GLX dispatch, linked for Qt GUI")},
#if defined(__GLIBCXX__)
    {QStringLiteral("GCC run-time libraries"),
#if defined(__clang__)
     QString::number(_GLIBCXX_RELEASE),
#else
     CompilerVersion(),
#endif
     QStringLiteral("GPL-3.0-or-later WITH GCC-exception-3.1"),
     QStringLiteral("https://gcc.gnu.org"),
     QStringLiteral("The C++ standard library (libstdc++) and libgcc")},
#endif
    {QStringLiteral("GNU C Library"), QString::fromLatin1(gnu_get_libc_version()),
     QStringLiteral("LGPL-2.1-or-later"), QStringLiteral("https://www.gnu.org/software/libc/"),
     QStringLiteral("The C and maths libraries")},
#if defined(__clang__)
    {QStringLiteral("Clang"), CompilerVersion(), QStringLiteral("Apache-2.0 WITH LLVM-exception"),
     QStringLiteral("https://clang.llvm.org"), QStringLiteral("The C++ compiler"), true},
#else
    {QStringLiteral("GCC"), CompilerVersion(), QStringLiteral("GPL-3.0-or-later"),
     QStringLiteral("https://gcc.gnu.org"), QStringLiteral("The C++ compiler"), true},
#endif
    {QStringLiteral("CMake"), OrUnknown(NUMORA_CMAKE_VERSION), QStringLiteral("BSD-3-Clause"),
     QStringLiteral("https://cmake.org"), QStringLiteral("Build configuration"), true},
  };
  if (const QString ninja = QString::fromLatin1(NUMORA_NINJA_VERSION); !ninja.isEmpty())
    products.push_back({QStringLiteral("Ninja"), ninja, QStringLiteral("Apache-2.0"),
                        QStringLiteral("https://ninja-build.org"), QStringLiteral("Build runner"),
                        true});
  return products;
}

TAboutForm::TAboutForm(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("AboutForm"));
  setAccessibleName(QStringLiteral("About"));
  SetHelpContext(this, kAboutHelpContext);

  // Hosted in the main window the caption has no title bar to stand in.
  CaptionLbl = new QLabel(this);
  CaptionLbl->setObjectName(QStringLiteral("CaptionLbl"));
  CaptionLbl->setAlignment(Qt::AlignCenter);
  QFont bold = ScaledFont(CaptionLbl->font(), 1.3);
  bold.setBold(true);
  CaptionLbl->setFont(bold);

  PC = new QTabWidget(this);
  PC->setObjectName(QStringLiteral("PC"));
  // Its tab bar is the stop; the frame around the sheets is none.
  PC->setFocusPolicy(Qt::NoFocus);
  CreateAboutSheet();
  CreateProductsSheet();
  CreateCreditsSheet();
  CreateToComeSheet();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(CaptionLbl);
  layout->addWidget(PC, 1);
  FormCreate();
}

void TAboutForm::CreateAboutSheet() {
  AboutTS = new QWidget(PC);
  AboutTS->setObjectName(QStringLiteral("AboutTS"));
  PC->addTab(AboutTS, QStringLiteral("About"));

  ProductLbl = new QLabel(QStringLiteral("Numora Pro"), AboutTS);
  ProductLbl->setObjectName(QStringLiteral("ProductLbl"));
  QFont name = ProductLbl->font();
  name.setBold(true);
  name.setPixelSize(16);
  ProductLbl->setFont(name);
  ProductLbl->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  ProductLbl->setAlignment(Qt::AlignCenter);
  ProductLbl->setMargin(6);

  ReleasedLbl = new QLabel(AboutTS);
  ReleasedLbl->setObjectName(QStringLiteral("ReleasedLbl"));
  ReleasedLbl->setAlignment(Qt::AlignCenter);
  NoticeLbl = WrappedLabel(QString(), AboutTS);
  NoticeLbl->setObjectName(QStringLiteral("NoticeLbl"));
  NoticeLbl->setTextFormat(Qt::PlainText);

  WebLbl = LinkLabel(QStringLiteral("www.numorapro.example"),
                     QStringLiteral("www.numorapro.example"), urlHTTPS, AboutTS);
  WebLbl->setObjectName(QStringLiteral("WebLbl"));
  TPrefPage::SetHint(WebLbl, QStringLiteral("Visit the <b>Numora Pro</b> web site."));
  SupportLbl = LinkLabel(QStringLiteral("support@numorapro.example"),
                         QStringLiteral("support@numorapro.example"), urlMailTo, AboutTS);
  SupportLbl->setObjectName(QStringLiteral("SupportLbl"));
  TPrefPage::SetHint(SupportLbl, QStringLiteral("E-mail <b>Numora Pro</b> support."));

  ConfigCaptionLbl = new QLabel(QStringLiteral("Configuration Data is stored at:"), AboutTS);
  ConfigCaptionLbl->setObjectName(QStringLiteral("ConfigCaptionLbl"));
  ConfigLbl = new TOrvMessageLbl(AboutTS);
  ConfigLbl->setObjectName(QStringLiteral("ConfigLbl"));
  ConfigLbl->SetCaption(ConfigCaptionLbl->text());
  ConfigCaptionLbl->setBuddy(ConfigLbl);

  auto* links = new QGridLayout;
  links->addWidget(new QLabel(QStringLiteral("Web site:"), AboutTS), 0, 0);
  links->addWidget(WebLbl, 0, 1, Qt::AlignLeft);
  links->addWidget(new QLabel(QStringLiteral("Support:"), AboutTS), 1, 0);
  links->addWidget(SupportLbl, 1, 1, Qt::AlignLeft);
  links->setColumnStretch(1, 1);

  auto* layout = new QVBoxLayout(AboutTS);
  layout->setContentsMargins(16, 16, 16, 16);
  layout->setSpacing(10);
  layout->addWidget(ProductLbl);
  layout->addWidget(ReleasedLbl);
  layout->addWidget(NoticeLbl);
  layout->addLayout(links);
  layout->addSpacing(12);
  layout->addWidget(ConfigCaptionLbl);
  layout->addWidget(ConfigLbl);
  layout->addStretch(1);
}

void TAboutForm::CreateProductsSheet() {
  ProductsTS = new QWidget(PC);
  ProductsTS->setObjectName(QStringLiteral("ProductsTS"));
  PC->addTab(ProductsTS, QStringLiteral("Products Used"));

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(16);
  grid->setVerticalSpacing(8);
  const QString heads[] = {QStringLiteral("Product"), QStringLiteral("Version"),
                           QStringLiteral("Licence"), QStringLiteral("Web Site")};
  for (int c = 0; c < 4; ++c)
    grid->addWidget(WrappedLabel(QStringLiteral("<b>%1</b>").arg(heads[c]), ProductsTS), 0, c);
  int row = 1;
  int n = 0;
  std::optional<bool> group;  // libraries first, then tools
  for (const TProductUsed& p : ProductsUsed()) {
    if (group != p.Tool) {
      group = p.Tool;
      grid->addWidget(WrappedLabel(p.Tool ? QStringLiteral("<i>Used to build it</i>")
                                          : QStringLiteral("<i>Linked into the program</i>"),
                                   ProductsTS),
                      row++, 0, 1, 4);
    }
    ++n;
    QLabel* name = WrappedLabel(
        QStringLiteral("<b>%1</b><br>%2").arg(p.Name.toHtmlEscaped(), p.Use.toHtmlEscaped()),
        ProductsTS);
    name->setObjectName(QStringLiteral("Product%1Lbl").arg(n));
    grid->addWidget(name, row, 0);
    grid->addWidget(new QLabel(p.Version, ProductsTS), row, 1, Qt::AlignTop);
    grid->addWidget(WrappedLabel(p.Licence.toHtmlEscaped(), ProductsTS), row, 2, Qt::AlignTop);
    QString shown = p.Site;
    shown.remove(QStringLiteral("https://"));
    TOrvUrlLabel* site = LinkLabel(shown, p.Site, urlCustom, ProductsTS);
    site->setObjectName(QStringLiteral("Product%1Site").arg(n));
    grid->addWidget(site, row, 3, Qt::AlignTop | Qt::AlignLeft);
    ++row;
  }
  grid->setColumnStretch(0, 3);
  grid->setColumnStretch(2, 2);
  grid->setColumnStretch(3, 2);

  auto* layout = new QVBoxLayout(ProductsTS);
  layout->setContentsMargins(16, 16, 16, 16);
  layout->addWidget(WrappedLabel(
      QStringLiteral(
          "<b>Numora Pro</b> is built with these products, all free software. The "
          "program itself is licensed under GPL-3.0-or-later; it uses Qt Charts under the GPL "
          "version 3."),
      ProductsTS));
  layout->addSpacing(8);
  layout->addLayout(grid);
  layout->addStretch(1);
}

void TAboutForm::CreateCreditsSheet() {
  CreditsTS = new QWidget(PC);
  CreditsTS->setObjectName(QStringLiteral("CreditsTS"));
  PC->addTab(CreditsTS, QStringLiteral("Credits"));
  QLabel* credits = WrappedLabel(ResourceText(QStringLiteral(":/text/credits.html")), CreditsTS);
  credits->setObjectName(QStringLiteral("CreditsLbl"));
  credits->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  auto* layout = new QVBoxLayout(CreditsTS);
  layout->setContentsMargins(16, 16, 16, 16);
  layout->addWidget(credits, 1);
}

void TAboutForm::CreateToComeSheet() {
  // Hidden: kept out of the tabs, where a screen reader would still announce it.
  ToComeTS = new QWidget(PC);
  ToComeTS->setObjectName(QStringLiteral("ToComeTS"));
  ToComeTS->setAccessibleName(QStringLiteral("Still To Come"));
  ToComeTS->hide();
  QLabel* text = WrappedLabel(
      QStringLiteral("Printing of the calculation log, with its own printer font and margins."),
      ToComeTS);
  auto* layout = new QVBoxLayout(ToComeTS);
  layout->addWidget(text);
  layout->addStretch(1);
}

void TAboutForm::FormCreate() {
  fActivated = false;
  const TGenPrefs& p = Prefs();
  for (QWidget* w : {static_cast<QWidget*>(WebLbl), static_cast<QWidget*>(SupportLbl)})
    w->setToolTip(p.HintState != 0 ? TPrefPage::Hint(w) : QString());
  PaintWidget(this, ToQColor(p.FormColor));
  ApplyPageControlStyle(PC);

  if (TOrvDM* dm = OrvDM()) ConfigLbl->SetMessage(ToQString(dm->ConfigFolder()));
  setWindowTitle(QStringLiteral("Info about ") + kProductVersion);
  CaptionLbl->setText(windowTitle());
  ReleasedLbl->setText(kReleased);
  NoticeLbl->setText(ResourceText(QStringLiteral(":/text/about-notice.txt")));
}

void TAboutForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (isWindow() && parentWidget()) {
    // Centred on its owner.
    const QRect owner = parentWidget()->window()->frameGeometry();
    move(owner.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
  }
  if (!fActivated) FormActivate();
}

void TAboutForm::FormActivate() {
  fActivated = true;
  PC->setCurrentIndex(0);
}

}  // namespace numora
