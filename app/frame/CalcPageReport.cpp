// The frame's part of the printed report: the page's fields with their captions, exact enough
// to enter the calculation again; and rates in the log that never round to nothing.
#include <algorithm>

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/controls/OrvKitCalEdit.h"
#include "app/controls/OrvKitNumEdit.h"
#include "app/controls/OrvKitSpinEdit.h"
#include "app/frame/CalcPage.h"
#include "app/platform/RegionalSettings.h"
#include "app/report/ChartPlot.h"
#include "app/report/PaperRows.h"
#include "app/report/Report.h"
#include "app/widgets/OrvKitCheckBox.h"
#include "app/widgets/OrvKitGroupCtrls.h"
#include "core/settings/GenPref.h"
#include "core/text/FieldText.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

namespace {

// Money is held to four decimals, rates to as many as they need, up to six.
constexpr int kMoneyDecimals = 4;
constexpr int kRateDecimals = 6;

QString Precise(Extended value, int pageDecimals, int most) {
  return ToQString(FloatToPreciseText(value, pageDecimals, std::max(pageDecimals, most)));
}

bool IsReadOnly(QWidget* control) {
  if (auto* e = qobject_cast<TOrvCalcEdit*>(control)) return e->ReadOnly();
  if (auto* e = qobject_cast<TOrvBaseSpinEdit*>(control)) return e->ReadOnly();
  if (auto* e = qobject_cast<TOrvCalEdit*>(control)) return e->ReadOnly();
  if (auto* e = qobject_cast<TOrvCustomEdit*>(control)) return e->ReadOnly();
  return false;
}

}  // namespace

ReportField CalcPage::OwnReportField(QWidget* control) const {
  return {FromQString(control->accessibleName()), {}};
}

std::vector<ReportField> CalcPage::ReportFields() {
  SettleChoices();
  if (!ReportsEveryField()) {
    std::vector<String> lines;
    for (const QString& l : CalcLines()) lines.push_back(FromQString(l));
    return SplitFieldLines(lines);
  }
  const int decimals = Prefs().DecimalPlaces;
  std::vector<ReportField> inputs;
  std::vector<ReportField> results;
  for (QWidget* control : fReportControls) {
    // A field the page hides or disables (one its current method does not use) is no part of
    // the calculation.
    if (control->isHidden() || !control->isEnabled()) continue;
    const TOrvKitLabel* label = CaptionLabel(control);
    const String caption = FromQString(label ? label->text() : control->accessibleName());
    const bool result = IsResultField(control) || IsReadOnly(control);
    QString value;
    ReportField field{caption, {}};
    if (auto* money = qobject_cast<TMoneyEdit*>(control)) {
      value = money->Text();
      if (!result && !value.isEmpty()) value = Precise(money->AsFloat(), decimals, kMoneyDecimals);
    } else if (auto* rate = qobject_cast<TOrvPercentEdit*>(control)) {
      value = rate->Text();
      if (!value.isEmpty()) {
        value = Precise(rate->AsPercentage(), decimals, kRateDecimals) + QStringLiteral("%");
      }
    } else if (auto* number = qobject_cast<TOrvPosFloatEdit*>(control)) {
      value = number->Text();
      if (!result && !value.isEmpty()) value = Precise(number->AsFloat(), decimals, kRateDecimals);
    } else if (auto* spin = qobject_cast<TOrvBaseSpinEdit*>(control)) {
      value = spin->Text();
    } else if (auto* date = qobject_cast<TOrvCalEdit*>(control)) {
      value = date->Text();
    } else if (auto* group = qobject_cast<TOrvCustomRadioGroup*>(control)) {
      const QString chosen = group->Items().value(group->ItemIndex());
      // A choice without a caption is its chosen item alone.
      if (group->Caption().trimmed().isEmpty()) {
        inputs.push_back({FromQString(chosen), {}});
        continue;
      }
      field.caption = FromQString(group->Caption().trimmed());
      value = chosen;
    } else if (auto* check = qobject_cast<TOrvCustomCheckBox*>(control)) {
      field.caption = FromQString(check->text());
      value = check->Checked() ? QStringLiteral("Yes") : QStringLiteral("No");
    } else {
      field = OwnReportField(control);
      value = ToQString(field.value);
    }
    field.value = FromQString(value);
    (result ? results : inputs).push_back(std::move(field));
  }
  inputs.insert(inputs.end(), results.begin(), results.end());
  std::vector<String> notes;
  for (const QString& l : ReportNotes()) notes.push_back(FromQString(l));
  for (ReportField& f : SplitFieldLines(notes)) inputs.push_back(std::move(f));
  return inputs;
}

QString CalcPage::LogRateText(TOrvPercentEdit* rate) {
  const QString shown = rate->Text();
  const Extended percent = rate->AsPercentage();
  const int decimals = rate->DecimalPlaces();
  if (shown.isEmpty() || percent == 0 || ShownValue(percent, decimals) != 0) return shown;
  // The first decimal that is not zero, and those after it up to the report's six.
  int first = decimals;
  while (first < 18 && ShownValue(percent, first) == 0) ++first;
  return Precise(percent, decimals, std::max(first, kRateDecimals)) + QStringLiteral("%");
}

TReport PageReport(CalcPage& page) {
  QString title = page.ReportTitle();
  std::vector<ReportField> fields = page.ReportFields();
  Schedule schedule = page.ReportSchedule();
  if (const auto* rows = page.findChild<TPaperRows*>(QString(), Qt::FindDirectChildrenOnly))
    schedule = rows->Rows();
  return PageReport(title, std::move(fields), page.ReportChart(), std::move(schedule));
}

}  // namespace numora
