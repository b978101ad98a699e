#include "app/settings/PrefUpdates.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QVBoxLayout>

#include "app/controls/OrvKitNumEdit.h"
#include "app/platform/Colors.h"
#include "app/platform/MessageBox.h"
#include "app/platform/RegionalSettings.h"
#include "app/platform/SecretStore.h"
#include "app/widgets/OrvKitCheckBox.h"
#include "app/widgets/OrvKitMessageLbl.h"
#include "core/settings/GenPref.h"
#include "core/settings/PrefDefaults.h"
#include "core/settings/VersionCheck.h"

namespace numora {

namespace {

constexpr int kUpdatesHelpContext = 30100;
const QString kCheckCaption = QStringLiteral("Check Website");
const QString kCancelCaption = QStringLiteral("Cancel Check");

TCheckWebsiteHandler& CheckHandler() {
  static TCheckWebsiteHandler handler;
  return handler;
}

TCheckWebsiteHandler& ShownHandler() {
  static TCheckWebsiteHandler handler;
  return handler;
}

// The application's look, with "*" as the password character.
class StarPasswordStyle : public QProxyStyle {
 public:
  StarPasswordStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_LineEdit_PasswordCharacter) return u'*';
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

TOrvCheckBox* AddCheckBox(QGridLayout* grid, int row, const char* name, const QString& caption,
                          const QString& hint) {
  auto* box = new TOrvCheckBox(caption, grid->parentWidget());
  box->setObjectName(QString::fromLatin1(name));
  box->setAccessibleName(caption);
  TPrefPage::SetHint(box, hint);
  box->SetTransparent(true);
  grid->addWidget(box, row, 0, 1, 4);
  return box;
}

}  // namespace

TCheckWebsiteHandler SetCheckWebsiteHandler(TCheckWebsiteHandler handler) {
  TCheckWebsiteHandler previous = std::move(CheckHandler());
  CheckHandler() = std::move(handler);
  return previous;
}

TCheckWebsiteHandler SetCheckPageShownHandler(TCheckWebsiteHandler handler) {
  TCheckWebsiteHandler previous = std::move(ShownHandler());
  ShownHandler() = std::move(handler);
  return previous;
}

TPrefUpdatesForm::TPrefUpdatesForm(QWidget* parent)
    : TPrefPage(QStringLiteral(" Updates "), kUpdatesHelpContext, parent) {
  setObjectName(QStringLiteral("PrefUpdatesForm"));
  auto* proxyPanel = new QWidget(Body());
  proxyPanel->setObjectName(QStringLiteral("ProxyPanel"));
  auto* line = new QFrame(Body());
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  auto* versionPanel = new QWidget(Body());
  versionPanel->setObjectName(QStringLiteral("VersionPanel"));

  auto* body = new QVBoxLayout(Body());
  body->setContentsMargins(12, 12, 12, 12);
  body->setSpacing(12);
  body->addWidget(proxyPanel, 0, Qt::AlignLeft);
  body->addWidget(line);
  body->addWidget(versionPanel, 0, Qt::AlignLeft);
  body->addStretch(1);

  CreateProxyControls(new QGridLayout(proxyPanel));
  CreateVersionControls(new QGridLayout(versionPanel));
  FormCreate();
  if (TProxyPasswordKeeper* keeper = ProxyPasswordKeeper())
    connect(keeper, &TProxyPasswordKeeper::Changed, this, [this] { ShowStoredPassword(); });
  UpdateProxyDisplay();
  ShowStoredPassword();
  if (ShownHandler()) ShownHandler()(*this);
}

TPrefUpdatesForm::~TPrefUpdatesForm() = default;

void TPrefUpdatesForm::CreateProxyControls(QGridLayout* grid) {
  QWidget* panel = grid->parentWidget();
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setVerticalSpacing(6);
  grid->setHorizontalSpacing(8);
  UpdateCheckCB = AddCheckBox(
      grid, 0, "UpdateCheckCB",
      QStringLiteral("Use the Internet to check for Newer Version each Week?"),
      QStringLiteral("Once a week, shortly after the start,<br>asks the web site for the "
                     "<b>published version</b>."));
  grid->setRowMinimumHeight(1, 6);
  UseBrowserCB = AddCheckBox(
      grid, 2, "UseBrowserCB", QStringLiteral("Use Browser Settings (Default Behaviour)"),
      QStringLiteral("Reaches the web site as the <b>system's<br>proxy settings</b> say."));
  UseProxyCB =
      AddCheckBox(grid, 3, "UseProxyCB", QStringLiteral("Use Proxy"),
                  QStringLiteral("Reaches the web site through<br>the <b>proxy</b> below."));
  for (TOrvCheckBox* box : {UpdateCheckCB, UseBrowserCB, UseProxyCB}) box->SetUICtrl(GrpUICtrl());

  auto makeEdit = [&](auto* edit, const char* name, const QString& widest) {
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetUICtrl(UICtrl());
    FitWidth(edit, widest, 16);
    return edit;
  };
  ProxyName =
      makeEdit(new TOrvKitEdit(panel), "ProxyName", QStringLiteral("proxy.internal.example.com"));
  ProxyPort = makeEdit(new TOrvPosEdit(panel), "ProxyPort", QStringLiteral("999999"));
  ProxyPort->SetAlignment(Qt::AlignRight);
  ProxyUser =
      makeEdit(new TOrvKitEdit(panel), "ProxyUser", QStringLiteral("proxy.internal.example.com"));
  ProxyPassword = makeEdit(new TOrvKitEdit(panel), "ProxyPassword",
                           QStringLiteral("proxy.internal.example.com"));
  // One "*" per character, and the password kept exactly as typed (blanks included). The
  // style goes with the page, after the edit that uses it.
  ProxyPassword->setEchoMode(QLineEdit::Password);
  auto* stars = new StarPasswordStyle;
  stars->setParent(this);
  ProxyPassword->setStyle(stars);
  ProxyPassword->SetTrimTrailing(false);

  struct Field {
    QWidget* Edit;
    const char* Caption;
    int Row, Column;
    const char* Hint;
  };
  const Field fields[] = {
      {ProxyName, "Proxy Name:", 4, 0, "The <b>name</b> or address of the proxy."},
      {ProxyPort, "Port:", 4, 2, "The <b>port</b> the proxy listens on."},
      {ProxyUser, "Username:", 5, 0, "The <b>user name</b> the proxy asks for."},
      {ProxyPassword, "Password:", 5, 2, "The <b>password</b> the proxy asks for."}};
  int i = 0;
  for (const Field& f : fields) {
    auto* label = new QLabel(QString::fromLatin1(f.Caption), panel);
    label->setObjectName(f.Edit->objectName() + QStringLiteral("Lbl"));
    label->setBuddy(f.Edit);
    f.Edit->setAccessibleName(QString::fromLatin1(f.Caption).chopped(1));
    SetHint(f.Edit, QString::fromLatin1(f.Hint));
    grid->addWidget(label, f.Row, f.Column);
    grid->addWidget(f.Edit, f.Row, f.Column + 1, Qt::AlignLeft);
    fProxyLabels[i++] = label;
  }
  ProxyPasswordNote =
      new QLabel(QStringLiteral("Kept until the program ends: no secret store answered."), panel);
  ProxyPasswordNote->setObjectName(QStringLiteral("ProxyPasswordNote"));
  ProxyPasswordNote->setVisible(false);
  grid->addWidget(ProxyPasswordNote, 6, 3, 1, 2);

  for (TOrvCheckBox* box : {UpdateCheckCB, UseBrowserCB, UseProxyCB})
    WhenChanged(box, &TOrvCheckBox::OnStateChange, [this] { CheckBoxClick(); });
  for (TOrvCustomEdit* e :
       {static_cast<TOrvCustomEdit*>(ProxyName), static_cast<TOrvCustomEdit*>(ProxyPort),
        static_cast<TOrvCustomEdit*>(ProxyUser), static_cast<TOrvCustomEdit*>(ProxyPassword)})
    WhenChanged(e, &TOrvCustomEdit::OnExit, [this] { ProxyFieldExit(); });
}

void TPrefUpdatesForm::CreateVersionControls(QGridLayout* grid) {
  QWidget* panel = grid->parentWidget();
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setVerticalSpacing(6);
  grid->setHorizontalSpacing(8);
  const QString widest = QStringLiteral("Numora Pro v99.99.99 (beta)");
  CurrentVersion = new TOrvKitEdit(panel);
  CurrentVersion->setObjectName(QStringLiteral("CurrentVersion"));
  WebSiteVersion = new TOrvKitEdit(panel);
  WebSiteVersion->setObjectName(QStringLiteral("WebSiteVersion"));
  for (TOrvKitEdit* e : {CurrentVersion, WebSiteVersion}) {
    e->SetUICtrl(UICtrl());
    e->SetReadOnly(true);
    e->setFocusPolicy(Qt::ClickFocus);
    FitWidth(e, widest, 16);
  }
  SetHint(CurrentVersion, QStringLiteral("The <b>version</b> of this program."));
  SetHint(WebSiteVersion,
          QStringLiteral("The <b>version</b> the web site publishes,<br>as the last check found."));
  AddCaption(grid, 0, CurrentVersion, QStringLiteral("Current Version:"));
  grid->addWidget(CurrentVersion, 0, 1, Qt::AlignLeft);
  AddCaption(grid, 1, WebSiteVersion, QStringLiteral("Website Version:"));
  grid->addWidget(WebSiteVersion, 1, 1, Qt::AlignLeft);

  CheckWebsiteBtn = new QPushButton(kCheckCaption, panel);
  CheckWebsiteBtn->setObjectName(QStringLiteral("CheckWebsiteBtn"));
  CheckWebsiteBtn->setAccessibleName(CheckWebsiteBtn->text());
  SetHint(CheckWebsiteBtn, QStringLiteral("Asks the web site for the <b>published version</b>.<br>"
                                          "While it asks, cancels the check."));
  QFont big = CheckWebsiteBtn->font();
  big.setBold(true);
  big.setPixelSize(19);
  CheckWebsiteBtn->setFont(big);
  const QFontMetrics fm(big);
  const int captionWidth =
      std::max(fm.horizontalAdvance(kCheckCaption), fm.horizontalAdvance(kCancelCaption));
  CheckWebsiteBtn->setMinimumSize(captionWidth + 4 * fm.height(), 2 * fm.height() + 8);
  grid->addWidget(CheckWebsiteBtn, 0, 2, 2, 1, Qt::AlignVCenter);

  VersionCheckLbl = new TOrvMessageLbl(panel);
  VersionCheckLbl->setObjectName(QStringLiteral("VersionCheckLbl"));
  QFont bold = VersionCheckLbl->font();
  bold.setBold(true);
  VersionCheckLbl->setFont(bold);
  QPalette p = VersionCheckLbl->palette();
  p.setColor(QPalette::WindowText, ToQColor(clHotLight, p));
  VersionCheckLbl->setPalette(p);
  VersionCheckLbl->setMinimumWidth(
      QFontMetrics(bold).horizontalAdvance(QStringLiteral("You have a different version.  ")));
  grid->addWidget(VersionCheckLbl, 2, 1, 1, 2);

  connect(CheckWebsiteBtn, &QPushButton::clicked, this,
          [this] { RunGuarded([this] { CheckWebsiteBtnClick(); }); });
}

void TPrefUpdatesForm::UpdateChanges() {
  TLoading loading(*this);
  const TGenPrefs& p = Prefs();
  UpdateCheckCB->SetChecked(p.UpdateCheck);
  UseBrowserCB->SetChecked(p.BrowserDefault);
  UseProxyCB->SetChecked(p.UseProxy);
  ProxyName->SetText(ToQString(p.ProxyName));
  ProxyPort->SetAsInteger(p.ProxyPort);
  ProxyUser->SetText(ToQString(p.ProxyUser));
  ProxyPassword->SetText(ToQString(p.ProxyPassword));
  CurrentVersion->SetText(ToQString(kProgramVersionText));
  VersionCheckLbl->SetMessage({});
}

void TPrefUpdatesForm::UpdateProxyDisplay() {
  const bool browser = UseBrowserCB->Checked();
  UseProxyCB->setEnabled(!browser);
  const bool fields = !browser && UseProxyCB->Checked();
  for (QWidget* w : {static_cast<QWidget*>(ProxyName), static_cast<QWidget*>(ProxyPort),
                     static_cast<QWidget*>(ProxyUser), static_cast<QWidget*>(ProxyPassword)})
    w->setEnabled(fields);
  for (QLabel* label : fProxyLabels) label->setEnabled(fields);
  // The secret store is asked only once the password can be used.
  if (TProxyPasswordKeeper* keeper = ProxyPasswordKeeper(); keeper && fields) keeper->Load();
}

void TPrefUpdatesForm::UpdateVersionCheckLbl(const QString& webVersion) {
  VersionCheckLbl->SetMessage(ToQString(VersionCheckText(FromQString(webVersion))));
}

void TPrefUpdatesForm::CheckWebsiteBtnClick() {
  if (CheckHandler()) CheckHandler()(*this);
}

void TPrefUpdatesForm::SetCheckRunning(bool running) {
  CheckWebsiteBtn->setText(running ? kCancelCaption : kCheckCaption);
  CheckWebsiteBtn->setAccessibleName(CheckWebsiteBtn->text());
  if (running) {
    setCursor(Qt::BusyCursor);
    WebSiteVersion->SetText(QString());
    VersionCheckLbl->SetMessage(QStringLiteral("Checking the website..."));
  } else {
    unsetCursor();
  }
}

void TPrefUpdatesForm::ShowCheckResult(const QString& webVersion, const QString& failure) {
  WebSiteVersion->SetText(webVersion);
  if (failure.isEmpty())
    UpdateVersionCheckLbl(webVersion);
  else
    VersionCheckLbl->SetMessage(failure);
}

void TPrefUpdatesForm::ShowStoredPassword() {
  TProxyPasswordKeeper* keeper = ProxyPasswordKeeper();
  if (!keeper) return;
  // Never under the user's hands: what is being typed wins.
  if (!ProxyPassword->hasFocus()) {
    TLoading loading(*this);
    ProxyPassword->SetText(ToQString(Prefs().ProxyPassword));
  }
  ProxyPasswordNote->setVisible(keeper->MemoryOnly());
}

void TPrefUpdatesForm::StoreProxyFields() {
  Prefs().UseProxy = UseProxyCB->Checked();
  ProxyFieldExit();
}

void TPrefUpdatesForm::ApplyDefaults(TPrefDefaults set) {
  StoreProxyFields();
  ApplyUpdateDefaults(set, Prefs());
  UpdateChanges();
  UpdatePreferences();
  UpdateProxyDisplay();
}

void TPrefUpdatesForm::CheckBoxClick() {
  TGenPrefs& p = Prefs();
  p.UpdateCheck = UpdateCheckCB->Checked();
  p.BrowserDefault = UseBrowserCB->Checked();
  p.UseProxy = UseProxyCB->Checked();
  UpdateProxyDisplay();
}

void TPrefUpdatesForm::ProxyFieldExit() {
  TGenPrefs& p = Prefs();
  p.ProxyName = FromQString(ProxyName->Text());
  p.ProxyPort = ProxyPort->AsInteger();
  p.ProxyUser = FromQString(ProxyUser->Text());
  if (TProxyPasswordKeeper* keeper = ProxyPasswordKeeper())
    keeper->Save(FromQString(ProxyPassword->Text()));
  else
    p.ProxyPassword = FromQString(ProxyPassword->Text());
}

}  // namespace numora
