#include "app/settings/PrefColours.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRandomGenerator>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/calculator/OrvKitCalculator.h"
#include "app/controls/OrvKitNumEdit.h"
#include "app/controls/OrvKitSpinEdit.h"
#include "app/frame/PageStyle.h"
#include "app/platform/MessageBox.h"
#include "app/platform/RegionalSettings.h"
#include "app/widgets/OrvKitCheckBox.h"
#include "app/widgets/OrvKitColorComboBox.h"
#include "app/widgets/OrvKitFontComboBox.h"
#include "app/widgets/OrvKitGroupCtrls.h"
#include "core/settings/GenPref.h"
#include "core/settings/OrvKitUICtrl.h"
#include "core/settings/PrefDefaults.h"

namespace numora {

namespace {

constexpr int kUIHelpContext = 10800;
constexpr int kSampleRows = 4;
constexpr int kSampleColumns = 4;

TOrvCheckBox* AddCheckBox(QWidget* parent, QVBoxLayout* layout, const char* name,
                          const QString& caption, const QString& hint) {
  auto* box = new TOrvCheckBox(caption, parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setAccessibleName(caption);
  TPrefPage::SetHint(box, hint);
  box->SetTransparent(true);
  layout->addWidget(box);
  return box;
}

// Both schemes: the grouped one follows the main one, and is set too so that it never lags.
template <class F>
void SetBothSchemes(TOrvUICtrl* ui, TOrvUICtrl* grp, F set) {
  if (ui) set(ui->ColorSet());
  if (grp) set(grp->ColorSet());
}

}  // namespace

TPrefColoursForm::TPrefColoursForm(QWidget* parent)
    : TPrefPage(QStringLiteral(" User Interface  "), kUIHelpContext, parent) {
  setObjectName(QStringLiteral("PrefColoursForm"));
  auto* colours = new QWidget(Body());
  colours->setObjectName(QStringLiteral("ColoursPanel"));
  auto* left = new QGridLayout(colours);
  auto* leftBox = new QVBoxLayout;
  leftBox->addWidget(colours);
  leftBox->addStretch(1);

  auto* right = new QWidget(Body());
  right->setObjectName(QStringLiteral("SwitchesPanel"));
  auto* body = new QHBoxLayout(Body());
  body->setContentsMargins(12, 12, 12, 12);
  body->setSpacing(24);
  body->addLayout(leftBox);
  body->addWidget(right, 1);

  CreateColourControls(left);
  CreateSwitches(right);
  FillSampleGrid();
  FormCreate();
}

TPrefColoursForm::~TPrefColoursForm() = default;

void TPrefColoursForm::CreateColourControls(QGridLayout* grid) {
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setVerticalSpacing(6);
  ROCCB =
      AddColorRow(grid, 0, "ROCCB", QStringLiteral("Read Only Colour"),
                  QStringLiteral("Background <b>Colour</b> of fields<br>that cannot be typed in."));
  FocusCCB =
      AddColorRow(grid, 1, "FocusCCB", QStringLiteral("Focus Colour"),
                  QStringLiteral("Background <b>Colour</b> of the field<br>being typed in."));
  HotCCB = AddColorRow(grid, 2, "HotCCB", QStringLiteral("Hot Colour"),
                       QStringLiteral("Background <b>Colour</b> of a field<br>under the mouse."));
  FormCCB = AddColorRow(grid, 3, "FormCCB", QStringLiteral("Form Colour"),
                        QStringLiteral("<b>Colour</b> of the pages and panels."));
  GridCCB =
      AddColorRow(grid, 4, "GridCCB", QStringLiteral("List/Grid Colour"),
                  QStringLiteral("Background <b>Colour</b> of the log<br>and the schedules."));
  GridTextCCB = AddColorRow(grid, 5, "GridTextCCB", QStringLiteral("List/Grid Text Colour"),
                            QStringLiteral("Text <b>Colour</b> of the log<br>and the schedules."));

  QWidget* parent = grid->parentWidget();
  GridFCB = new TOrvFontComboBox(parent);
  GridFCB->setObjectName(QStringLiteral("GridFCB"));
  GridFCB->SetUICtrl(UICtrl());
  GridFCB->SetFontSample(QStringLiteral("AaBb"));
  SetHint(GridFCB, QStringLiteral("<b>Font</b> of the log and the schedules."));
  AddCaption(grid, 6, GridFCB, QStringLiteral("List/Grid Font"));
  grid->addWidget(GridFCB, 6, 1);
  GridFontSize = new TOrvIntSpinEdit(parent);
  GridFontSize->setObjectName(QStringLiteral("GridFontSize"));
  GridFontSize->setAccessibleName(QStringLiteral("List/Grid Font Size"));
  GridFontSize->SetUICtrl(UICtrl());
  GridFontSize->SetMin(1);
  GridFontSize->SetMax(99);
  SetHint(GridFontSize, QStringLiteral("<b>Font Size</b> of the log and the schedules."));
  FitWidth(GridFontSize, QStringLiteral("0000"), 30);
  grid->addWidget(GridFontSize, 6, 2, 1, 2, Qt::AlignLeft);

  LogHeight = new TOrvIntSpinEdit(parent);
  LogHeight->setObjectName(QStringLiteral("LogHeight"));
  LogHeight->SetUICtrl(UICtrl());
  LogHeight->SetMin(1);
  LogHeight->SetMax(20);
  SetHint(LogHeight, QStringLiteral("How many lines of the <b>Log</b><br>show below the page."));
  FitWidth(LogHeight, QStringLiteral("0000"), 30);
  AddCaption(grid, 7, LogHeight, QStringLiteral("Height of Log in lines:"));
  grid->addWidget(LogHeight, 7, 1, Qt::AlignLeft);

  WhenChanged(ROCCB, &TOrvColorComboBox::OnChange, [this] { ROCCBChange(); });
  WhenChanged(FocusCCB, &TOrvColorComboBox::OnChange, [this] { FocusCCBChange(); });
  WhenChanged(HotCCB, &TOrvColorComboBox::OnChange, [this] { HotCCBChange(); });
  WhenChanged(FormCCB, &TOrvColorComboBox::OnChange, [this] { FormCCBChange(); });
  WhenChanged(GridCCB, &TOrvColorComboBox::OnChange, [this] { GridCCBChange(); });
  WhenChanged(GridTextCCB, &TOrvColorComboBox::OnChange, [this] { GridTextCCBChange(); });
  WhenChanged(GridFCB, &TOrvFontComboBox::OnChange, [this] { GridFCBChange(); });
  WhenChanged(GridFontSize, &TOrvIntSpinEdit::OnChange, [this] { GridFontSizeChange(); });
  WhenChanged(LogHeight, &TOrvIntSpinEdit::OnChange, [this] { LogHeightChange(); });
}

void TPrefColoursForm::CreateSwitches(QWidget* column) {
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  FocusCB = AddCheckBox(
      column, layout, "FocusCB", QStringLiteral("Enable Colour Changing when Edit receives Focus?"),
      QStringLiteral("The field being typed in<br>takes the <b>Focus Colour</b>."));
  HotCB = AddCheckBox(column, layout, "HotCB", QStringLiteral("Enable Hot Tracking in Edits?"),
                      QStringLiteral("A field under the mouse<br>takes the <b>Hot Colour</b>."));
  TrimZeroesCB =
      AddCheckBox(column, layout, "TrimZeroesCB", QStringLiteral("Trim Trailing Zeroes?"),
                  QStringLiteral("Leaves out <b>zeroes</b> at the end of decimals."));
  TrimZeroesCB->hide();
  PrefixFnCB = AddCheckBox(
      column, layout, "PrefixFnCB", QStringLiteral("Prefix Operation for Functions?"),
      QStringLiteral("The calculator's <b>functions</b> act on<br>the number typed after them."));
  PrecedenceCB = AddCheckBox(
      column, layout, "PrecedenceCB", QStringLiteral("Normal Precedence for Operators?"),
      QStringLiteral("The calculator works <b>* and /</b> before <b>+ and -</b>;<br>"
                     "otherwise from left to right."));
  for (TOrvCheckBox* box : {FocusCB, HotCB, TrimZeroesCB, PrefixFnCB, PrecedenceCB})
    box->SetUICtrl(GrpUICtrl());

  const QStringList items = {QStringLiteral("No Thousands Separators"),
                             QStringLiteral("Show Thousands Separators"),
                             QStringLiteral("Use Lakh Formatting")};
  ThousSepRG = new TOrvRadioGroup(QStringLiteral("Thousands Separators"), items, column);
  ThousSepRG->setObjectName(QStringLiteral("ThousSepRG"));
  ThousSepRG->SetUICtrl(GrpUICtrl());
  SetHint(ThousSepRG,
          QStringLiteral("Controls how <b>Thousands<br>Separators</b> are displayed.<br>"
                         "<b>Lakh Formatting</b> is a special type<br>of grouping used in "
                         "India<br>and elsewhere."));
  // Room for the caption line and three rows of buttons.
  const QFontMetrics fm(ThousSepRG->font());
  ThousSepRG->setMinimumSize(fm.horizontalAdvance(items[1]) + 60, 5 * fm.height() + 16);
  layout->addSpacing(6);
  layout->addWidget(ThousSepRG);

  CreateSamplePanel();
  layout->addSpacing(6);
  layout->addWidget(SamplePanel, 1);

  WhenChanged(FocusCB, &TOrvCheckBox::OnStateChange, [this] { FocusCBClick(); });
  WhenChanged(HotCB, &TOrvCheckBox::OnStateChange, [this] { HotCBClick(); });
  WhenChanged(TrimZeroesCB, &TOrvCheckBox::OnStateChange, [this] { TrimZeroesCBClick(); });
  WhenChanged(PrefixFnCB, &TOrvCheckBox::OnStateChange, [this] { PrefixFnCBClick(); });
  WhenChanged(PrecedenceCB, &TOrvCheckBox::OnStateChange, [this] { PrecedenceCBClick(); });
  WhenChanged(ThousSepRG, &TOrvRadioGroup::OnStateChange, [this] { ThousSepRGClick(); });
}

void TPrefColoursForm::CreateSamplePanel() {
  SamplePanel = new TOrvGroupBox(QStringLiteral("Sample Controls"));
  SamplePanel->setObjectName(QStringLiteral("SamplePanel"));
  SamplePanel->SetUICtrl(GrpUICtrl());
  auto* grid = new QGridLayout(SamplePanel);
  grid->setContentsMargins(10, 6, 10, 10);

  SampleEdit = new TOrvKitEdit(SamplePanel);
  SampleEdit->setObjectName(QStringLiteral("SampleEdit"));
  SampleEdit->SetUICtrl(UICtrl());
  FitWidth(SampleEdit, QStringLiteral("-999,999,999.999999"), 16);
  SetHint(SampleEdit, QStringLiteral("A <b>field</b> in the colours chosen."));
  AddCaption(grid, 0, SampleEdit, QStringLiteral("Normal Edit:"));
  grid->addWidget(SampleEdit, 0, 1, Qt::AlignLeft);

  SampleROEdit = new TOrvFloatEdit(SamplePanel);
  SampleROEdit->setObjectName(QStringLiteral("SampleROEdit"));
  SampleROEdit->SetUICtrl(UICtrl());
  SampleROEdit->SetReadOnly(true);
  SampleROEdit->SetAlignment(Qt::AlignRight);
  SampleROEdit->SetDecimalPlaces(6);
  FitWidth(SampleROEdit, QStringLiteral("-99,99,99,999.999999"), 16);
  SetHint(SampleROEdit, QStringLiteral("A <b>read-only field</b> in the colours chosen."));
  AddCaption(grid, 1, SampleROEdit, QStringLiteral("ReadOnly Edit:"));
  grid->addWidget(SampleROEdit, 1, 1, Qt::AlignLeft);

  SampleGrid = new QTableWidget(kSampleRows, kSampleColumns, SamplePanel);
  SampleGrid->setObjectName(QStringLiteral("SampleGrid"));
  SampleGrid->setAccessibleName(QStringLiteral("Sample Grid"));
  SetHint(SampleGrid, QStringLiteral("A <b>schedule</b> in the colours and font chosen."));
  SampleGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SampleGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  SampleGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid->addWidget(SampleGrid, 2, 0, 1, 3);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(2, 1);
}

void TPrefColoursForm::FillSampleGrid() {
  // The first row and column are the grid's fixed cells: column and row titles.
  QStringList columns, rows;
  for (int c = 1; c <= kSampleColumns; ++c) columns << QStringLiteral("Col %1").arg(c);
  for (int r = 1; r <= kSampleRows; ++r) rows << QStringLiteral("Row %1").arg(r);
  SampleGrid->setHorizontalHeaderLabels(columns);
  SampleGrid->setVerticalHeaderLabels(rows);
  for (int r = 0; r < kSampleRows; ++r)
    for (int c = 0; c < kSampleColumns; ++c) {
      auto* item = new QTableWidgetItem(QString::number(QRandomGenerator::global()->bounded(101)));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      SampleGrid->setItem(r, c, item);
    }
}

void TPrefColoursForm::UpdateChanges() {
  TLoading loading(*this);
  const TGenPrefs& p = Prefs();
  if (TOrvUICtrl* ui = UICtrl()) {
    const TOrvCompleteColorSet& s = ui->ColorSet();
    ROCCB->SetSelectColor(s.ROColor());
    FocusCCB->SetSelectColor(s.FocusColor());
    HotCCB->SetSelectColor(s.HotColor());
    FocusCB->SetChecked(s.ShowFocus());
    HotCB->SetChecked(s.HotTracking());
  }
  FormCCB->SetSelectColor(p.FormColor);
  GridCCB->SetSelectColor(p.GridColor);
  GridTextCCB->SetSelectColor(p.GridFontColor);
  GridFCB->SetSelectedFont(ToQString(p.GridFont));
  GridFontSize->SetValue(p.GridFontSize);
  LogHeight->SetValue(p.LogLines);
  TrimZeroesCB->SetChecked(p.TrimTrailingZeroes);
  PrefixFnCB->SetChecked(OrvCalculator1().PrefixFunctions());
  PrecedenceCB->SetChecked(OrvCalculator1().Precedence());
}

void TPrefColoursForm::UpdatePreferences() {
  TPrefPage::UpdatePreferences();
  PaintInFormColor(SamplePanel);
  RestyleSampleGrid();
  {
    TLoading loading(*this);
    const TOrvCalculator& calc = OrvCalculator1();
    const int item = !calc.ShowThousandsSeparators() ? 0 : calc.LakhFormatting() ? 2 : 1;
    ThousSepRG->SetItemIndex(item);
  }
  RefreshSampleEdit();
}

void TPrefColoursForm::RefreshSampleEdit() {
  SampleROEdit->SetShowThousandSeparators(OrvCalculator1().ShowThousandsSeparators());
  SampleROEdit->SetLakhFormatting(OrvCalculator1().LakhFormatting());
  SampleROEdit->SetDecimalPlaces(6);
  SampleROEdit->SetAsFloat(123456789.1234L);
  SampleROEdit->Display();
}

void TPrefColoursForm::RestyleSampleGrid() {
  ApplyGridStyle(SampleGrid);
  SampleGrid->verticalHeader()->setFont(SampleGrid->font());
}

void TPrefColoursForm::ApplyDefaults(TPrefDefaults set) {
  TOrvUICtrl* ui = UICtrl();
  TOrvUICtrl* grp = GrpUICtrl();
  TOrvUICtrl spareUI, spareGrp;  // without a data module the schemes are not live
  ApplyUIDefaults(set, Prefs(), ui ? *ui : spareUI, grp ? *grp : spareGrp, CalcOptions());
  UpdateChanges();
  UpdatePreferences();
  ReapplyMainWindow();
}

void TPrefColoursForm::ROCCBChange() {
  const TColor c = ROCCB->SelectColor();
  SetBothSchemes(UICtrl(), GrpUICtrl(), [c](TOrvCompleteColorSet& s) { s.SetROColor(c); });
}

void TPrefColoursForm::FocusCCBChange() {
  const TColor c = FocusCCB->SelectColor();
  SetBothSchemes(UICtrl(), GrpUICtrl(), [c](TOrvCompleteColorSet& s) { s.SetFocusColor(c); });
  UpdatePreferences();
}

void TPrefColoursForm::HotCCBChange() {
  const TColor c = HotCCB->SelectColor();
  SetBothSchemes(UICtrl(), GrpUICtrl(), [c](TOrvCompleteColorSet& s) { s.SetHotColor(c); });
  UpdatePreferences();
}

void TPrefColoursForm::FormCCBChange() {
  Prefs().FormColor = FormCCB->SelectColor();
  if (TOrvUICtrl* ui = UICtrl()) ui->ColorSet().SetHeadingBkColor(Prefs().FormColor);
  UpdatePreferences();
  ReapplyMainWindow();
}

void TPrefColoursForm::GridCCBChange() {
  Prefs().GridColor = GridCCB->SelectColor();
  RestyleSampleGrid();
  ReapplyMainWindow();
}

void TPrefColoursForm::GridTextCCBChange() {
  Prefs().GridFontColor = GridTextCCB->SelectColor();
  RestyleSampleGrid();
  ReapplyMainWindow();
}

void TPrefColoursForm::GridFCBChange() {
  const QString font = GridFCB->SelectedFont();
  if (font.isEmpty()) return;
  Prefs().GridFont = FromQString(font);
  RestyleSampleGrid();
  ReapplyMainWindow();
}

void TPrefColoursForm::GridFontSizeChange() {
  Prefs().GridFontSize = GridFontSize->Value();
  RestyleSampleGrid();
  ReapplyMainWindow();
}

void TPrefColoursForm::LogHeightChange() {
  // The log window takes the new height at its next layout.
  Prefs().LogLines = LogHeight->Value();
}

void TPrefColoursForm::FocusCBClick() {
  const bool on = FocusCB->Checked();
  SetBothSchemes(UICtrl(), GrpUICtrl(), [on](TOrvCompleteColorSet& s) { s.SetShowFocus(on); });
}

void TPrefColoursForm::HotCBClick() {
  const bool on = HotCB->Checked();
  SetBothSchemes(UICtrl(), GrpUICtrl(), [on](TOrvCompleteColorSet& s) { s.SetHotTracking(on); });
}

void TPrefColoursForm::TrimZeroesCBClick() {
  Prefs().TrimTrailingZeroes = TrimZeroesCB->Checked();
}

void TPrefColoursForm::PrefixFnCBClick() {
  OrvCalculator1().SetPrefixFunctions(PrefixFnCB->Checked());
}

void TPrefColoursForm::PrecedenceCBClick() {
  OrvCalculator1().SetPrecedence(PrecedenceCB->Checked());
}

void TPrefColoursForm::ThousSepRGClick() {
  const int item = ThousSepRG->ItemIndex();
  if (item < 0) return;
  // Lakh formatting is a way of grouping, so it turns the separators on too.
  OrvCalculator1().SetShowThousandsSeparators(item >= 1);
  OrvCalculator1().SetLakhFormatting(item == 2);
  RefreshSampleEdit();
  ReapplyMainWindow();
}

}  // namespace numora
