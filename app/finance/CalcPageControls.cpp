// The frame's builders of the fields most pages share: labels, the rate and period fields, the
// rate-per-annum box, the APR field and the radio groups.
#include <QFontMetrics>
#include <QGroupBox>
#include <QStyle>
#include <algorithm>

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/controls/OrvKitNumEdit.h"
#include "app/controls/OrvKitSpinEdit.h"
#include "app/finance/CalcPage.h"
#include "app/widgets/OrvKitGroupCtrls.h"
#include "app/widgets/OrvKitLabel.h"

namespace numora {

namespace {

// Fields start at x=170. Row r sits at y = 12 + 28r, so row 3 is at y = 96.
constexpr int kEditLeft = 170;
// The narrowest a field is ever made.
constexpr int kEditWidth = 130;
constexpr int kRowHeight = 28;
constexpr int kTop = 12;
// The width of the radio groups; the sheet is kept 30 pixels wider than this.
constexpr int kSheetWidth = 740;
// The calculator button beside a money field.
constexpr int kCalcButtonWidth = 21;

}  // namespace

// Shared by every rate field, the depreciation page's included.
const QString CalcPage::kRateHint = QStringLiteral(
    "The <b>Interest Rate</b> per period.<br>Can use values to the right to "
    "compute<br>from a yearly rate.");

// Searches only the direct children of the control's parent for a label attached to its left.
// Returns null when there is none.
TOrvKitLabel* CalcPage::CaptionLabel(const QWidget* control) {
  for (auto* label :
       control->parentWidget()->findChildren<TOrvKitLabel*>(Qt::FindDirectChildrenOnly)) {
    if (label->AttachToControl() == control && label->AttachType() == elaLeft) return label;
  }
  return nullptr;
}

int CalcPage::FieldWidth(const QWidget* field) {
  // Wide enough for the widest value the field can hold, at the field's own font: a number cut
  // off at the left reads as another number.
  const QFontMetrics fm(field->font());
  // Two frame widths plus 12 pixels of slack around the text.
  const int frame = 2 * field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 12;
  int text = 0;
  // Money fields also make room for their calculator button. Field types not listed here keep text
  // at 0 and get kEditWidth.
  if (qobject_cast<const TOrvCalcEdit*>(field)) {
    text = fm.horizontalAdvance(QStringLiteral("-999,999,999,999.99")) + kCalcButtonWidth;
  } else if (qobject_cast<const TOrvPercentEdit*>(field)) {
    text = fm.horizontalAdvance(QStringLiteral("-99,999.999999%"));
  } else if (qobject_cast<const TOrvPosFloatEdit*>(field)) {
    text = fm.horizontalAdvance(QStringLiteral("-999,999,999,999.99"));
  }
  return std::max(kEditWidth, text + frame);
}

// The row sets y as 12 + 28 × row. The width comes from FieldWidth and the height from the field's
// own size hint.
void CalcPage::PlaceField(QWidget* field, int row, int left) {
  field->move(left, kTop + row * kRowHeight);
  field->resize(FieldWidth(field), field->sizeHint().height());
}

TOrvPercentEdit* CalcPage::CreateRateEdit(QWidget* parent, int row) {
  auto* rate = CreatePercentEdit("Rate", QStringLiteral("Rate Per Period:"), kRateHint, parent);
  PlaceField(rate, row);
  WireRateField(rate);
  return rate;
}

TOrvIntSpinEdit* CalcPage::CreatePeriodsEdit(QWidget* parent, int row) {
  auto* periods =
      CreateIntSpinEdit("Periods", QStringLiteral("Number of Periods:"),
                        QStringLiteral("Number of <b>Periods</b> to consider."), 1, 100000, parent);
  PlaceField(periods, row);
  return periods;
}

// The fields are placed in the box's coordinates, at x=160 in rows 0 and 1. They are handed back
// through the reference parameters.
QGroupBox* CalcPage::CreateRatePerAnnum(QWidget* sheet, TOrvPercentEdit*& ratePA,
                                        TOrvIntSpinEdit*& periodsPA) {
  auto* box = new QGroupBox(sheet);
  box->setObjectName(QStringLiteral("RateBox"));
  box->setGeometry(440, 90, 310, 80);
  ratePA = CreatePercentEdit("RatePA", QStringLiteral("Rate Per Annum:"),
                             QStringLiteral("The <b>Interest Rate</b> per Year.<br>Used with the "
                                            "periods per year field below<br>can than calculate "
                                            "the <b>Interest Rate</b><br>per Period."),
                             box);
  PlaceField(ratePA, 0, 160);
  WireRateField(ratePA);
  periodsPA = CreateIntSpinEdit("PeriodsPA", QStringLiteral("Periods Per Year:"),
                                QStringLiteral("The <b>Periods</b> per Year.<br>Used with the "
                                               "<b>Interest Rate</b> per Year field above<br>can "
                                               "than calculate the <b>Interest Rate</b><br>per "
                                               "Period."),
                                1, 100, box);
  PlaceField(periodsPA, 1, 160);
  return box;
}

// The APR is a result field, placed at x=600 in the given row.
TOrvPercentEdit* CalcPage::CreateAPREdit(QWidget* sheet, int row) {
  auto* apr = CreatePercentEdit("APR", QStringLiteral("Annual Percentage Rate:"),
                                QStringLiteral("Annual Percentage Rate<br>also known as "
                                               "<b>APR</b><br>describes the interest rate for a "
                                               "whole year rather than per period."),
                                sheet);
  MakeResultField(apr);
  PlaceField(apr, row, 600);
  return apr;
}

// The first item starts selected. The group is 50 pixels tall with four columns and 70 otherwise.
// It starts 8 pixels below its row, so row 6 is at y = 188. The sheet's minimum size grows to keep
// the group's bottom plus 12 pixels in view.
TOrvRadioGroup* CalcPage::CreateSolveGroup(const QStringList& items, int row, QWidget* sheet,
                                           const QString& caption, int columns,
                                           const QString& hint) {
  auto* group = new TOrvRadioGroup(sheet);
  group->setObjectName(QStringLiteral("SolveRG"));
  group->SetCaption(caption);
  group->setAccessibleName(caption);
  group->SetColumns(columns);
  group->SetItems(items);
  group->SetItemIndex(0);
  SetHint(group, hint);
  group->setGeometry(12, kTop + row * kRowHeight + 8, kSheetWidth, columns == 4 ? 50 : 70);
  sheet->setMinimumSize(kSheetWidth + 30, group->geometry().bottom() + 12);
  return group;
}

// Placed 8 pixels under `below`, on the same parent, which then grows to fit the group.
TOrvRadioGroup* CalcPage::CreateTimingGroup(const QStringList& items, int index, QWidget* below) {
  QWidget* sheet = below->parentWidget();
  auto* group = new TOrvRadioGroup(sheet);
  group->setObjectName(QStringLiteral("PTypeRG"));
  group->SetColumns(2);
  group->SetItems(items);
  group->SetItemIndex(index);
  SetHint(group, QStringLiteral("There is a difference in calculation if the Investment is made "
                                "at the Start of the Period<br> or at the End of the "
                                "Period,<br>so pick which one."));
  group->setGeometry(12, below->geometry().bottom() + 8, kSheetWidth, 40);
  sheet->setMinimumSize(kSheetWidth + 30, group->geometry().bottom() + 12);
  return group;
}

}  // namespace numora
