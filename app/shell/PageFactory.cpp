#include "app/shell/PageFactory.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>

#include "app/finance/CalcPage.h"
#include "app/finance/CompoundInterest.h"
#include "app/finance/CouponDates.h"
#include "app/finance/DaysApart.h"
#include "app/finance/Depreciation.h"
#include "app/finance/Investments.h"
#include "app/finance/Loans.h"
#include "app/finance/SimpleInterest.h"
#include "app/shell/HelpViewer.h"
#include "core/settings/GenPref.h"

namespace numora {

namespace {

std::array<TCalcPageCreator, kModuleCount>& Creators() {
  static std::array<TCalcPageCreator, kModuleCount> creators;
  return creators;
}

bool ValidModule(int module) {
  return module >= 1 && module <= kModuleCount;
}

// What the log window needs, taken from the page frame every calculation page shares.
TCalcPageLink LinkCalcPage(CalcPage* page, const TCalcPageCallbacks& cb) {
  SetHelpContext(page, page->HelpContext());
  if (cb.HideLog) QObject::connect(page, &CalcPage::HideLogRequested, page, cb.HideLog);
  if (cb.Help) QObject::connect(page, &CalcPage::HelpRequested, page, cb.Help);
  TCalcPageLink link;
  link.Widget = page;
  link.GetLogInfo = [page] { return page->SettledLogInfo(); };
  link.UpdatePreferences = [page] { page->UpdatePreferences(); };
  link.SetDecimalPlaces = [page](int decimals) { page->SetDecimalPlaces(decimals); };
  link.SetHideLogDown = [page](bool down) {
    if (page->HideLogBtn) page->HideLogBtn->setChecked(down);
  };
  link.FormResize = [page] {
    // The frame lays itself out on a resize event.
    QResizeEvent e(page->size(), page->size());
    QCoreApplication::sendEvent(page, &e);
  };
  link.FormActivate = [page] { page->FormActivate(); };
  return link;
}

// The built-in pages: one line per page as it lands.
TCalcPageLink CreateBuiltInPage(int module, QWidget* parent, const TCalcPageCallbacks& cb) {
  switch (module) {
    case 1:
      return LinkCalcPage(new TSIForm(parent), cb);
    case 2:
      return LinkCalcPage(new TCIForm(parent), cb);
    case 3:
      return LinkCalcPage(new TInvForm(parent), cb);
    case 4:
      return LinkCalcPage(new TLoanForm(parent), cb);
    case 5:
      return LinkCalcPage(new TDepForm(parent), cb);
    case 6:
      return LinkCalcPage(new TDaysApartForm(parent), cb);
    case 7:
      return LinkCalcPage(new TCouponDatesForm(parent), cb);
    default:
      return CreatePlaceholderPage(module, parent, cb);
  }
}

}  // namespace

QString ModuleCaption(int module) {
  static const std::array<const char*, kModuleCount> captions = {"Simple Interest",
                                                                 "Compound Interest",
                                                                 "Investments (Annuities)",
                                                                 "Loans (Annuities / Amortization)",
                                                                 "Depreciation",
                                                                 "Days Apart",
                                                                 "Coupon Dates"};
  return ValidModule(module) ? QString::fromLatin1(captions[module - 1]) : QString();
}

int ModuleHelpContext(int module) {
  return ValidModule(module) ? 36000 + 50 * (module - 1) : 0;
}

TCalcPageLink CreateCalcPage(int module, QWidget* parent, const TCalcPageCallbacks& callbacks) {
  if (!ValidModule(module)) return {};
  if (const TCalcPageCreator& c = Creators()[module - 1]) return c(parent, callbacks);
  return CreateBuiltInPage(module, parent, callbacks);
}

TCalcPageCreator SetCalcPageCreator(int module, TCalcPageCreator creator) {
  if (!ValidModule(module)) return {};
  TCalcPageCreator previous = std::move(Creators()[module - 1]);
  Creators()[module - 1] = std::move(creator);
  return previous;
}

TCalcPageLink CreatePlaceholderPage(int module, QWidget* parent,
                                    const TCalcPageCallbacks& callbacks) {
  auto* page = new QWidget(parent);
  page->setObjectName(QStringLiteral("PlaceholderPage%1").arg(module));
  page->setAccessibleName(ModuleCaption(module));
  SetHelpContext(page, ModuleHelpContext(module));

  auto* bar = new QToolBar(page);
  bar->setObjectName(QStringLiteral("ToolBar"));
  auto* title = new QLabel(QLatin1Char(' ') + ModuleCaption(module) + QLatin1Char(' '), bar);
  title->setObjectName(QStringLiteral("TitleLbl"));
  QFont tf = title->font();
  tf.setBold(true);
  if (tf.pixelSize() > 0)
    tf.setPixelSize(tf.pixelSize() + 4);
  else
    tf.setPointSize(tf.pointSize() + 3);
  title->setFont(tf);
  bar->addWidget(title);
  bar->addSeparator();
  bar->addWidget(new QLabel(QStringLiteral(" Decimal Places: "), bar));
  auto* dp = new QSpinBox(bar);
  dp->setObjectName(QStringLiteral("DPSpin"));
  dp->setAccessibleName(QStringLiteral("Decimal Places"));
  dp->setRange(0, 18);
  dp->setValue(Prefs().DecimalPlaces);
  dp->setToolTip(QStringLiteral("Number of Decimal Places"));
  bar->addWidget(dp);
  bar->addSeparator();
  auto* hide = new QToolButton(bar);
  hide->setObjectName(QStringLiteral("HideLogBtn"));
  hide->setText(QStringLiteral("Hide Log"));
  hide->setAccessibleName(hide->text());
  hide->setCheckable(true);
  hide->setToolTip(
      QStringLiteral("Toggles the <b>Visibility</b><br> of the Log.<br>ShortCut: [F9]"));
  bar->addWidget(hide);
  bar->addSeparator();
  auto* help = new QToolButton(bar);
  help->setObjectName(QStringLiteral("HelpBtn"));
  help->setText(QStringLiteral("Help"));
  help->setAccessibleName(help->text());
  help->setToolTip(QStringLiteral("Display <b>Help</b>.<br>ShortCut: [F1]"));
  bar->addWidget(help);

  auto* note = new QLabel(QStringLiteral("The %1 page is not available in this version yet.")
                              .arg(ModuleCaption(module)),
                          page);
  note->setObjectName(QStringLiteral("PlaceholderNote"));
  note->setAlignment(Qt::AlignCenter);
  note->setWordWrap(true);

  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(bar);
  layout->addWidget(note, 1);

  QObject::connect(dp, &QSpinBox::valueChanged, page, [](int v) { Prefs().DecimalPlaces = v; });
  QObject::connect(hide, &QToolButton::clicked, page, [hide, cb = callbacks.HideLog] {
    if (cb) cb(hide->isChecked());
  });
  QObject::connect(help, &QToolButton::clicked, page, [module, cb = callbacks.Help] {
    if (cb) cb(ModuleHelpContext(module));
  });

  TCalcPageLink link;
  link.Widget = page;
  link.GetLogInfo = [] { return QString(); };
  link.UpdatePreferences = [] {};
  link.SetDecimalPlaces = [dp](int v) { dp->setValue(v); };
  link.SetHideLogDown = [hide](bool down) { hide->setChecked(down); };
  link.FormResize = [] {};
  link.FormActivate = [] {};
  return link;
}

}  // namespace numora
