#include "app/settings/PrefHints.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/controls/OrvKitNumEdit.h"
#include "app/controls/OrvKitSpinEdit.h"
#include "app/platform/MessageBox.h"
#include "app/platform/RegionalSettings.h"
#include "app/widgets/OrvKitCheckBox.h"
#include "app/widgets/OrvKitColorComboBox.h"
#include "app/widgets/OrvKitFontComboBox.h"
#include "core/settings/GenPref.h"
#include "core/settings/PrefDefaults.h"

namespace numora {

namespace {

constexpr int kHintsHelpContext = 10900;

}  // namespace

TPrefHintsForm::TPrefHintsForm(QWidget* parent)
    : TPrefPage(QStringLiteral(" ToolTips (Hints) "), kHintsHelpContext, parent) {
  setObjectName(QStringLiteral("PrefHintsForm"));
  auto* panel = new QWidget(Body());
  panel->setObjectName(QStringLiteral("HintsPanel"));
  auto* body = new QVBoxLayout(Body());
  body->setContentsMargins(12, 12, 12, 12);
  body->addWidget(panel, 0, Qt::AlignLeft);
  body->addStretch(1);

  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setVerticalSpacing(6);
  ToolTipCB = new TOrvCheckBox(QStringLiteral("Show Tool Tips (Hints)"), panel);
  ToolTipCB->setObjectName(QStringLiteral("ToolTipCB"));
  ToolTipCB->setAccessibleName(ToolTipCB->text());
  SetHint(ToolTipCB,
          QStringLiteral("Shows <b>Tool Tips</b> like this one<br>over the fields and buttons."));
  ToolTipCB->SetUICtrl(GrpUICtrl());
  ToolTipCB->SetTransparent(true);
  grid->addWidget(ToolTipCB, 0, 0, 1, 3);
  grid->setRowMinimumHeight(1, 6);

  TTPause = AddPauseEdit(grid, 2, "TTPause", QStringLiteral("Pause (ms)"),
                         QStringLiteral("How long the mouse rests on a control<br>before its "
                                        "<b>Tool Tip</b> shows, in milliseconds."));
  TTHidePause =
      AddPauseEdit(grid, 3, "TTHidePause", QStringLiteral("Hide Pause (ms)"),
                   QStringLiteral("How long a <b>Tool Tip</b> stays,<br>in milliseconds."));
  TTShortPause =
      AddPauseEdit(grid, 4, "TTShortPause", QStringLiteral("Short Pause (ms)"),
                   QStringLiteral("The pause before the next <b>Tool Tip</b><br>while one shows, "
                                  "in milliseconds."));
  grid->setRowMinimumHeight(5, 6);

  HintCCB = AddColorRow(grid, 6, "HintCCB", QStringLiteral("Tool Tip Colour"),
                        QStringLiteral("Backgound Colour for <b>Tool Tips</b> or Hints."));
  HintFontCCB = AddColorRow(grid, 7, "HintFontCCB", QStringLiteral("Tool Tip Font Colour"),
                            QStringLiteral("Font Colour for <b>Tool Tips</b> or Hints."));
  HintFCB = new TOrvFontComboBox(panel);
  HintFCB->setObjectName(QStringLiteral("HintFCB"));
  HintFCB->SetUICtrl(UICtrl());
  SetHint(HintFCB, QStringLiteral("<b>Font</b> for <b>Tool Tips</b> or Hints."));
  AddCaption(grid, 8, HintFCB, QStringLiteral("Tool Tip Font"));
  grid->addWidget(HintFCB, 8, 1);
  HintFontSize = new TOrvIntSpinEdit(panel);
  HintFontSize->setObjectName(QStringLiteral("HintFontSize"));
  HintFontSize->setAccessibleName(QStringLiteral("Font Size"));
  HintFontSize->SetUICtrl(UICtrl());
  HintFontSize->SetMin(1);
  HintFontSize->SetMax(99);
  SetHint(HintFontSize, QStringLiteral("Font Size"));
  FitWidth(HintFontSize, QStringLiteral("0000"), 30);
  HintFontSize->hide();
  grid->addWidget(HintFontSize, 8, 2, Qt::AlignLeft);

  WhenChanged(ToolTipCB, &TOrvCheckBox::OnStateChange, [this] { ToolTipCBClick(); });
  const std::pair<TOrvPosEdit*, std::int32_t TGenPrefs::*> pauses[] = {
      {TTPause, &TGenPrefs::HintPause},
      {TTHidePause, &TGenPrefs::HintHidePause},
      {TTShortPause, &TGenPrefs::HintShortPause}};
  for (const auto& [edit, setting] : pauses)
    WhenChanged(edit, &TOrvPosEdit::OnExit,
                [this, edit = edit, setting = setting] { PauseExit(edit, setting); });
  WhenChanged(HintCCB, &TOrvColorComboBox::OnChange, [this] { HintCCBChange(); });
  WhenChanged(HintFontCCB, &TOrvColorComboBox::OnChange, [this] { HintFontCCBChange(); });
  WhenChanged(HintFCB, &TOrvFontComboBox::OnChange, [this] { HintFCBChange(); });
  WhenChanged(HintFontSize, &TOrvIntSpinEdit::OnChange, [this] { HintFontSizeChange(); });
  FormCreate();
}

TPrefHintsForm::~TPrefHintsForm() = default;

TOrvPosEdit* TPrefHintsForm::AddPauseEdit(QGridLayout* grid, int row, const char* name,
                                          const QString& caption, const QString& hint) {
  auto* edit = new TOrvPosEdit(grid->parentWidget());
  edit->setObjectName(QString::fromLatin1(name));
  edit->SetUICtrl(UICtrl());
  edit->SetAlignment(Qt::AlignRight);
  FitWidth(edit, QStringLiteral("999,999,999"), 16);
  SetHint(edit, hint);
  AddCaption(grid, row, edit, caption);
  grid->addWidget(edit, row, 1, Qt::AlignLeft);
  return edit;
}

void TPrefHintsForm::UpdateChanges() {
  TLoading loading(*this);
  const TGenPrefs& p = Prefs();
  ToolTipCB->SetChecked(p.HintState != 0);
  TTPause->SetAsInteger(p.HintPause);
  TTHidePause->SetAsInteger(p.HintHidePause);
  TTShortPause->SetAsInteger(p.HintShortPause);
  HintCCB->SetSelectColor(p.HintColour);
  HintFontCCB->SetSelectColor(p.HintFontColour);
  HintFCB->SetSelectedFont(ToQString(p.HintFont));
  HintFontSize->SetValue(p.HintFontSize);
}

void TPrefHintsForm::ApplyDefaults(TPrefDefaults set) {
  ApplyHintDefaults(set, Prefs());
  UpdateChanges();
  UpdatePreferences();
}

void TPrefHintsForm::ToolTipCBClick() {
  Prefs().HintState = ToolTipCB->Checked() ? 1 : 0;
  UpdatePreferences();
}

void TPrefHintsForm::PauseExit(TOrvPosEdit* edit, std::int32_t TGenPrefs::*setting) {
  Prefs().*setting = edit->AsInteger();
  ReapplyHintSettings();
}

void TPrefHintsForm::HintCCBChange() {
  Prefs().HintColour = HintCCB->SelectColor();
  ReapplyHintSettings();
}

void TPrefHintsForm::HintFontCCBChange() {
  Prefs().HintFontColour = HintFontCCB->SelectColor();
  ReapplyHintSettings();
}

void TPrefHintsForm::HintFCBChange() {
  const QString font = HintFCB->SelectedFont();
  if (font.isEmpty()) return;
  Prefs().HintFont = FromQString(font);
  ReapplyHintSettings();
}

void TPrefHintsForm::HintFontSizeChange() {
  Prefs().HintFontSize = HintFontSize->Value();
  ReapplyHintSettings();
}

}  // namespace numora
