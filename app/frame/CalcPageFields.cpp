// The frame's handling of the page fields: creation, display settings, hints, rate
// expressions and solved periods.
#include <cmath>

#include <QApplication>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>

#include "app/calculator/OrvKitCalculator.h"
#include "app/controls/OrvKitExprExitCheck.h"
#include "app/controls/OrvKitNumEdit.h"
#include "app/controls/OrvKitSpinEdit.h"
#include "app/frame/CalcPage.h"
#include "app/frame/FieldGrid.h"

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/controls/OrvKitCalEdit.h"
#include "app/frame/PageStyle.h"
#include "app/platform/Colors.h"
#include "app/platform/MessageBox.h"
#include "app/platform/RegionalSettings.h"
#include "app/widgets/OrvKitDrawing.h"
#include "core/Error.h"
#include "core/calculator/OrvKitExpressions.h"
#include "core/finance/Currency.h"
#include "core/settings/GenPref.h"
#include "core/text/FieldText.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

namespace {

const char* const kHintProperty = "numoraHint";
const char* const kResultProperty = "numoraResult";

bool HintsShown() {
  return Prefs().HintState != 0;
}

void Name(QWidget* w, const char* name, const QString& caption) {
  w->setObjectName(QString::fromLatin1(name));
  w->setAccessibleName(caption);
}

// A rate field's text: every "%" removed, the rest evaluated by the shared calculator's engine
// in radians.
Extended EvaluateRate(const String& text, String& errorText) {
  return EvaluateFieldText(StripPercent(text), OrvCalculator1().GetCalcEngine(), 0, amRadians,
                           errorText);
}

// A plain number field's text: a separator that groups no thousands is refused with its
// message rather than read as another number.
Extended ReadPlainNumber(const String& text, String& errorText) {
  Extended value = 0;
  try {
    ParseFloatText(text, value);
  } catch (const std::exception& e) {
    errorText = FromUtf8(e.what());
  }
  return value;
}

}  // namespace

CalcPage::WaitCursor::WaitCursor() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

CalcPage::WaitCursor::~WaitCursor() {
  QApplication::restoreOverrideCursor();
}

void CalcPage::RunGuardedHandler(const std::function<void()>& f) {
  RunGuarded(f);
}

TOrvKitLabel* CalcPage::AttachLabel(QWidget* control, const QString& caption,
                                    TOrvLabelAttachType side) {
  auto* label = new TOrvKitLabel(caption, control->parentWidget());
  label->SetAttachType(side);
  label->SetAttachToControl(control);
  label->setBuddy(control);
  return label;
}

void CalcPage::SetHint(QWidget* w, const QString& hint) {
  w->setProperty(kHintProperty, hint);
  // Heard whether or not hints are shown on screen.
  w->setAccessibleDescription(HintAsPlainText(hint));
  w->setToolTip(HintsShown() ? hint : QString());
}

QString CalcPage::Hint(const QWidget* w) {
  return w->property(kHintProperty).toString();
}

TMoneyEdit* CalcPage::CreateMoneyEdit(const char* name, const QString& caption, const QString& hint,
                                      QWidget* parent) {
  auto* e = new TMoneyEdit(parent ? parent : fSolve);
  Name(e, name, caption);
  AttachLabel(e, caption);
  SetHint(e, hint);
  e->SetCalculatorControl(&OrvCalculator1());
  e->SetDecimalPlaces(2);
  e->ValueEdit()->SetExactDecimals(kCurrencyDecimals);
  e->SetFullAccuracy(true);
  e->SetAllowExpressions(true);
  RegisterMoneyEdit(e);
  RegisterReportControl(e);
  return e;
}

TOrvFloatEdit* CalcPage::CreateFloatEdit(const char* name, const QString& caption,
                                         const QString& hint, QWidget* parent) {
  auto* e = new TOrvFloatEdit(parent ? parent : fSolve);
  Name(e, name, caption);
  AttachLabel(e, caption);
  SetHint(e, hint);
  e->SetDecimalPlaces(2);
  e->SetFullAccuracy(true);
  e->SetAlignment(Qt::AlignRight);
  CheckExpressionOnExit(e, ReadPlainNumber);
  RegisterFloatEdit(e);
  RegisterReportControl(e);
  return e;
}

TOrvPercentEdit* CalcPage::CreatePercentEdit(const char* name, const QString& caption,
                                             const QString& hint, QWidget* parent) {
  auto* e = new TOrvPercentEdit(parent ? parent : fSolve);
  Name(e, name, caption);
  AttachLabel(e, caption);
  SetHint(e, hint);
  e->SetFullAccuracy(true);
  e->SetShowPercent(true);
  RegisterPercentEdit(e);
  RegisterReportControl(e);
  return e;
}

TOrvIntSpinEdit* CalcPage::CreateIntSpinEdit(const char* name, const QString& caption,
                                             const QString& hint, int min, int max, QWidget* parent,
                                             const String& what,
                                             std::function<std::int64_t()> maxNow) {
  auto* e = new TOrvIntSpinEdit(parent ? parent : fSolve);
  Name(e, name, caption);
  AttachLabel(e, caption);
  SetHint(e, hint);
  e->SetMin(min);
  e->SetMax(max);
  std::optional<CountRange> range;
  if (!what.empty()) {
    range = CountRange{what, [e] { return static_cast<std::int64_t>(e->Min()); },
                       maxNow ? std::move(maxNow) : std::function<std::int64_t()>([e] {
                         return static_cast<std::int64_t>(e->Max());
                       })};
  }
  WireIntegerField(e->ValueEdit(), range);
  RegisterReportControl(e);
  return e;
}

void CalcPage::SetFieldReadOnly(QWidget* field, bool readOnly) {
  if (auto* e = qobject_cast<TOrvCalcEdit*>(field)) {
    e->SetReadOnly(readOnly);
  } else if (auto* e = qobject_cast<TOrvBaseSpinEdit*>(field)) {
    e->SetReadOnly(readOnly);
  } else if (auto* e = qobject_cast<TOrvCalEdit*>(field)) {
    e->SetReadOnly(readOnly);
  } else if (auto* e = qobject_cast<TOrvCustomEdit*>(field)) {
    e->SetReadOnly(readOnly);
  }
}

void CalcPage::MakeResultField(QWidget* edit) {
  SetFieldReadOnly(edit, true);
  edit->setFocusPolicy(Qt::ClickFocus);
  edit->setProperty(kResultProperty, true);
}

bool CalcPage::IsResultField(const QWidget* edit) {
  return edit->property(kResultProperty).toBool();
}

void CalcPage::WireRateField(TOrvPercentEdit* edit) {
  // A changed text is evaluated; text the evaluator cannot read keeps the value and is refused
  // on leaving, with its message, instead of silently becoming a rate of 0 %.
  edit->SetOnConvert([edit](QObject*, const QString& text, Extended& value) {
    String error;
    const Extended x = EvaluateRate(FromQString(text), error);
    value = error.empty() ? x : edit->StoredPercentage();
  });
  // The value is shown again even when it did not change, so that a recompute triggered by
  // the same focus change reads it rather than the refused text.
  new TOrvExprExitCheck(
      edit, [edit] { return edit->AsFloat(); },
      [edit](Extended value) {
        edit->SetAsFloat(value);
        edit->Display();
      },
      EvaluateRate);
}

void CalcPage::WireIntegerField(TOrvPosEdit* edit, const std::optional<CountRange>& range) {
  // Counts take typed arithmetic too ("30*12"); a result that is not a whole number is refused
  // rather than read as another number ("12.7" is not 127), and one outside the range rather
  // than silently held to it.
  const auto evaluate = [range](const String& text, String& error) -> Extended {
    const Extended x = EvaluateWithPrivateEngine(text, error);
    if (error.empty() && (x != std::trunc(x) || std::fabs(x) > 2147483647.0L)) {
      error = u"'" + TrimText(text) + u"' is not a valid integer value";
    } else if (error.empty() && range) {
      const std::int64_t min = range->min();
      const std::int64_t max = range->max();
      if (x < min || x > max) error = OutOfRangeText(text, range->what, min, max);
    }
    return x;
  };
  edit->SetAllowAllChars(true);
  auto* check = new TOrvExprExitCheck(
      edit, [edit] { return static_cast<Extended>(edit->AsInt64()); },
      [edit](Extended value) {
        edit->SetAsInt64(static_cast<std::int64_t>(value));
        edit->Display();
      },
      evaluate);
  // Refused text read before it is mended stands for the value from before the typing.
  edit->SetOnConvert([evaluate, check](QObject*, const QString& text, Extended& value) {
    String error;
    const Extended x = evaluate(FromQString(text), error);
    if (error.empty()) {
      value = x;
    } else if (const std::optional<Extended> before = check->EnterValue()) {
      value = *before;
    }
  });
}

void CalcPage::SetSolvedPeriods(TOrvIntSpinEdit* periods, std::int64_t value) {
  // Holding the count to the edit's limits would show a wrong answer as if it were right.
  if (value < periods->Min() || value > periods->Max()) {
    throw EMathError("Number of Periods out of range");
  }
  periods->SetValue(static_cast<std::int32_t>(value));
}

void CalcPage::UpdateControls() {
  WaitCursor wait;
  const bool trim = Prefs().TrimTrailingZeroes;
  const int decimals = Prefs().DecimalPlaces;
  const bool grouping = OrvCalculator1().ShowThousandsSeparators();
  const bool lakh = OrvCalculator1().LakhFormatting();
  auto apply = [&](auto* e) {
    e->SetTrimTrailingZeroes(trim);
    e->SetDecimalPlaces(decimals);
    e->SetShowThousandSeparators(grouping);
    e->SetLakhFormatting(lakh);
  };
  for (TMoneyEdit* e : fMoneyEdits) apply(e);
  for (TOrvFloatEdit* e : fFloatEdits) apply(e);
  for (TOrvPercentEdit* e : fPercentEdits) {
    apply(e);
    e->SetAllowAllChars(true);
  }
  // More decimals need wider fields: a figure cut off reads as another.
  if (decimals != fFieldDecimals) {
    fFieldDecimals = decimals;
    for (FieldGrid* grid : findChildren<FieldGrid*>()) grid->Refresh();
  }
}

void CalcPage::UpdatePreferences() {
  WaitCursor wait;
  const bool shown = HintsShown();
  for (QWidget* w : findChildren<QWidget*>()) {
    const QVariant hint = w->property(kHintProperty);
    if (hint.isValid()) w->setToolTip(shown ? hint.toString() : QString());
  }
  const QColor formColor = ToQColor(Prefs().FormColor);
  for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(ToolBar), fSolve}) {
    QPalette p = w->palette();
    SetFormColors(p, formColor);
    w->setPalette(p);
    w->setAutoFillBackground(true);
  }
  UpdateControls();
  if (PC) ApplyPageControlStyle(PC);
  if (PeriodGrid) ApplyGridStyle(PeriodGrid);
  // The colours may have changed: the chart is drawn again when next shown.
  fChartKey.reset();
  if (IsChartShowing()) UpdateChart();
}

}  // namespace numora
