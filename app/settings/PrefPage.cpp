#include "app/settings/PrefPage.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/platform/Colors.h"
#include "app/platform/MessageBox.h"
#include "app/services/DataModule.h"
#include "app/services/HelpViewer.h"
#include "app/widgets/OrvKitColorComboBox.h"
#include "app/widgets/OrvKitDrawing.h"
#include "app/widgets/OrvKitRadioBtn.h"
#include "core/settings/GenPref.h"

namespace numora {

namespace {

const char* const kHintProperty = "numoraHint";

bool HintsShown() {
  return Prefs().HintState != 0;
}

}  // namespace

const QString TPrefPage::kSaveHint = QStringLiteral(
    "<b>Saves</b> ALL the Settings to the Config File.<br>"
    "This also happens automatically when the program exits.");

TPrefPage::TPrefPage(const QString& title, int helpContext, QWidget* parent)
    : QWidget(parent), fHelpContext(helpContext) {
  setWindowTitle(QStringLiteral("Preferences"));
  setAccessibleName(title.trimmed());
  QFont f = QApplication::font();
  f.setPixelSize(11);
  setFont(f);
  SetHelpContext(this, helpContext);

  CreateToolBar(title);
  fBody = new QWidget(this);
  fBody->setObjectName(QStringLiteral("Body"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(ToolBar);
  layout->addWidget(fBody, 1);
}

TPrefPage::~TPrefPage() = default;

QToolButton* TPrefPage::AddButton(const char* name, const QString& caption, const QString& hint,
                                  bool wide) {
  auto* b = new QToolButton(ToolBar);
  b->setObjectName(QString::fromLatin1(name));
  b->setText(caption);
  b->setAccessibleName(caption);
  b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  b->setFocusPolicy(Qt::NoFocus);
  SetHint(b, hint);
  // Factory and Conservative are as wide as their captions need, Save and Restore square.
  const QFontMetrics fm(b->font());
  const int height = 4 * fm.height();
  const int text = fm.horizontalAdvance(wide ? QStringLiteral("Conservative") : caption);
  b->setFixedSize(std::max(text + 2 * fm.averageCharWidth(), wide ? height * 90 / 55 : height),
                  height);
  ToolBar->addWidget(b);
  return b;
}

void TPrefPage::CreateToolBar(const QString& title) {
  ToolBar = new QToolBar(this);
  ToolBar->setObjectName(QStringLiteral("ToolBar"));
  ToolBar->setMovable(false);
  ToolBar->setFloatable(false);
  ToolBar->setIconSize(QSize(24, 24));
  SetHelpContext(ToolBar, kPrefToolBarHelpContext);

  TitleLbl = new QLabel(title, ToolBar);
  TitleLbl->setObjectName(QStringLiteral("TitleLbl"));
  TitleLbl->setAccessibleName(title.trimmed());
  QFont bold = TitleLbl->font();
  bold.setBold(true);
  bold.setPixelSize(qRound(font().pixelSize() * 1.4));
  TitleLbl->setFont(bold);
  ToolBar->addWidget(TitleLbl);
  ToolBar->addSeparator();

  Def1Btn =
      AddButton("Def1Btn", QStringLiteral("Factory"),
                QStringLiteral("Sets this page's settings to the <b>Factory</b> values."), true);
  Def1Btn->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
  Def2Btn = AddButton("Def2Btn", QStringLiteral("Conservative"),
                      QStringLiteral("Sets this page's settings to plain,<br><b>Conservative</b> "
                                     "values."),
                      true);
  Def2Btn->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
  ToolBar->addSeparator();
  SaveBtn = AddButton("SaveBtn", QStringLiteral("Save"), kSaveHint, false);
  SaveBtn->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  RestoreBtn = AddButton(
      "RestoreBtn", QStringLiteral("Restore"),
      QStringLiteral("<b>Restores</b> ALL the Settings<br>as they were last saved."), false);
  RestoreBtn->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));

  connect(Def1Btn, &QToolButton::clicked, this, [this] { RunGuarded([this] { Def1BtnClick(); }); });
  connect(Def2Btn, &QToolButton::clicked, this, [this] { RunGuarded([this] { Def2BtnClick(); }); });
  connect(SaveBtn, &QToolButton::clicked, this, [this] { RunGuarded([this] { SaveBtnClick(); }); });
  connect(RestoreBtn, &QToolButton::clicked, this,
          [this] { RunGuarded([this] { RestoreBtnClick(); }); });
}

void TPrefPage::FormCreate() {
  UpdateChanges();
  UpdatePreferences();
}

void TPrefPage::SetHint(QWidget* w, const QString& hint) {
  w->setProperty(kHintProperty, hint);
  // Heard whether or not hints are shown on screen.
  w->setAccessibleDescription(HintAsPlainText(hint));
  // A group's choices are reached one by one: each carries the group's hint.
  for (TOrvRadioBtn* b : w->findChildren<TOrvRadioBtn*>())
    b->setAccessibleDescription(w->accessibleDescription());
  w->setToolTip(HintsShown() ? hint : QString());
}

QString TPrefPage::Hint(const QWidget* w) {
  return w->property(kHintProperty).toString();
}

void TPrefPage::UpdatePreferences() {
  const bool shown = HintsShown();
  for (QWidget* w : findChildren<QWidget*>()) {
    const QVariant hint = w->property(kHintProperty);
    if (hint.isValid()) w->setToolTip(shown ? hint.toString() : QString());
  }
  ReapplyHintSettings();
  PaintInFormColor(this);
  PaintInFormColor(ToolBar);
  PaintInFormColor(fBody);
}

void TPrefPage::PaintInFormColor(QWidget* w) {
  const QColor form = ToQColor(Prefs().FormColor);
  if (!form.isValid()) return;
  QPalette p = w->palette();
  p.setColor(QPalette::Window, form);
  w->setPalette(p);
  w->setAutoFillBackground(true);
  // The style draws tool bars in its own colour; only a style sheet overrides it.
  if (auto* bar = qobject_cast<QToolBar*>(w))
    bar->setStyleSheet(
        QStringLiteral("QToolBar { background: %1; border: none; }").arg(form.name()));
}

void TPrefPage::SaveBtnClick() {
  if (TOrvDM* dm = OrvDM()) dm->SaveSettingsNow();
}

void TPrefPage::RestoreBtnClick() {
  if (TOrvDM* dm = OrvDM()) LoadSettings(dm->StoreCtrl(), dm->UICtrl());
  UpdateChanges();
  UpdatePreferences();
  ReapplyMainWindow();
}

QLabel* TPrefPage::AddCaption(QGridLayout* grid, int row, QWidget* control,
                              const QString& caption) {
  auto* label = new QLabel(caption, control->parentWidget());
  label->setObjectName(control->objectName() + QStringLiteral("Lbl"));
  label->setBuddy(control);
  control->setAccessibleName(caption);
  grid->addWidget(label, row, 0);
  return label;
}

TOrvColorComboBox* TPrefPage::AddColorRow(QGridLayout* grid, int row, const char* name,
                                          const QString& caption, const QString& hint) {
  QWidget* parent = grid->parentWidget();
  auto* combo = new TOrvColorComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->SetUICtrl(UICtrl());
  SetHint(combo, hint);
  AddCaption(grid, row, combo, caption);
  grid->addWidget(combo, row, 1);

  auto* picker = new QToolButton(parent);
  picker->setObjectName(combo->objectName() + QStringLiteral("Btn"));
  picker->setText(QStringLiteral("..."));
  picker->setAccessibleName(caption + QStringLiteral(" ..."));
  SetHint(picker, QStringLiteral("Advanced Colour Selection"));
  grid->addWidget(picker, row, 2, Qt::AlignLeft);
  connect(picker, &QToolButton::clicked, combo, [combo] {
    combo->setFocus(Qt::OtherFocusReason);
    combo->ChooseCustomColor();
  });
  return combo;
}

void TPrefPage::FitWidth(QWidget* w, const QString& widest, int extra) {
  w->setFixedWidth(w->fontMetrics().horizontalAdvance(widest) + extra);
}

TOrvUICtrl* TPrefPage::UICtrl() {
  TOrvDM* dm = OrvDM();
  return dm ? &dm->UICtrl() : nullptr;
}

TOrvUICtrl* TPrefPage::GrpUICtrl() {
  TOrvDM* dm = OrvDM();
  return dm ? &dm->GrpUICtrl() : nullptr;
}

void TPrefPage::ReapplyMainWindow() {
  if (TOrvDM* dm = OrvDM()) Q_EMIT dm->PreferencesChanged();
}

void TPrefPage::ReapplyHintSettings() {
  if (TOrvDM* dm = OrvDM()) Q_EMIT dm->HintSettingsChanged();
}

}  // namespace numora
