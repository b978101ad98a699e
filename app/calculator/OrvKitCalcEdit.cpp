#include "app/calculator/OrvKitCalcEdit.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QToolButton>
#include <optional>

#include "app/calculator/OrvKitCalcForm.h"
#include "app/calculator/OrvKitCalcGlyphs.h"
#include "app/calculator/OrvKitCalculator.h"
#include "app/controls/OrvKitExprExitCheck.h"
#include "app/controls/OrvKitNumEdit.h"
#include "app/platform/RegionalSettings.h"
#include "core/settings/GenPref.h"
#include "core/text/FormatSettings.h"

namespace numora {

namespace {

constexpr int kBtnWidth = 21;
// The calculator window's outer size, for placing it beside the screen's edges.
constexpr int kCalcWidth = 196;
constexpr int kCalcHeight = 266;

// The inner edit; it lets the expression handler read the stored value without converting
// the text again.
class TOrvCalcValueEdit : public TOrvFloatEdit {
 public:
  using TOrvFloatEdit::TOrvFloatEdit;
  Extended StoredScaledValue() const { return ScaledValue(); }
};

TOrvCalcGlyph BuiltInGlyph(TOrvCalcGlyphType type) {
  switch (type) {
    case TOrvCalcGlyphType::ecgCalc1:
      return TOrvCalcGlyph::cgCalc1;
    case TOrvCalcGlyphType::ecgCalc2:
      return TOrvCalcGlyph::cgCalc2;
    case TOrvCalcGlyphType::ecgCalcGlyFX:
      break;
  }
  return TOrvCalcGlyph::cgCalcFX;
}

}  // namespace

TOrvCalcEdit::TOrvCalcEdit(QWidget* parent) : TOrvCustomBtnPanel(parent) {
  auto* edit = new TOrvCalcValueEdit(this);
  fValueEdit = edit;
  fValueEdit->setObjectName(QStringLiteral("ValueEdit"));
  fValueEdit->SetAlignment(Qt::AlignRight);
  fCalcBtn = new QToolButton(this);
  fCalcBtn->setObjectName(QStringLiteral("CalcBtn"));
  fCalcBtn->setAccessibleName(QStringLiteral("Calculator"));
  fCalcBtn->setFocusPolicy(Qt::NoFocus);
  fCalcBtn->setAutoRaise(true);
  fCalcBtn->setIconSize(QSize(16, 16));
  setFocusPolicy(Qt::NoFocus);
  setFocusProxy(fValueEdit);

  connect(fCalcBtn, &QToolButton::clicked, this, [this] { Popup(); });
  connect(fValueEdit, &TOrvBaseEdit::OnChange, this, &TOrvCalcEdit::OnChange);
  connect(fValueEdit, &TOrvCustomStartEdit::OnEnter, this, &TOrvCalcEdit::OnEnter);
  connect(fValueEdit, &TOrvCustomStartEdit::OnExit, this, &TOrvCalcEdit::OnExit);
  connect(fValueEdit, &TOrvCustomEdit::OnNull, this, &TOrvCalcEdit::OnNull);
  connect(fValueEdit, &TOrvBaseNumericEdit::OnSignChange, this, &TOrvCustomBtnPanel::OnSignChange);
  ConnectInnerEdit();

  fValueEdit->SetOnKeyPress([this](QObject*, QChar& key) {
    if (fOnKeyPress) fOnKeyPress(this, key);
    // Without the editor only the calculator changes the value.
    if (!fEditorEnabled && key.unicode() >= 32) key = QChar();
  });
  fValueEdit->SetOnKeyDown([this](QObject*, int& key, Qt::KeyboardModifiers mods) {
    if (fReadOnly) return;
    if (fOnKeyDown) fOnKeyDown(this, key, mods);
    if (key == Qt::Key_Down && (mods & Qt::AltModifier)) {
      key = 0;
      Popup();
    }
  });

  RedrawGlyph();
  resize(87, fValueEdit->sizeHint().height());
  ApplyLayout();
}

TOrvCalcEdit::~TOrvCalcEdit() {
  if (fCalculator) fCalculator->RemoveFromNotifyGlyphChanges(this);
}

// ---- own properties

void TOrvCalcEdit::SetCalculatorControl(TOrvCalculator* value) {
  if (value == fCalculator) return;
  if (fCalculator) {
    fCalculator->RemoveFromNotifyGlyphChanges(this);
    disconnect(fCalculatorGone);
  }
  fCalculator = value;
  if (fCalculator) {
    fCalculator->AddToNotifyGlyphChanges(this);
    fCalculatorGone =
        connect(fCalculator, &QObject::destroyed, this, [this] { OnCalculatorDestroyed(); });
  }
  RedrawGlyph();
}

void TOrvCalcEdit::OnCalculatorDestroyed() {
  fCalculator = nullptr;
  RedrawGlyph();
}

void TOrvCalcEdit::SetAllowExpressions(bool value) {
  if (fAllowExpressions == value) return;
  fAllowExpressions = value;
  fValueEdit->SetAllowAllChars(value);
  if (!value) {
    fValueEdit->SetOnConvert({});
    delete fExprCheck;
    fExprCheck = nullptr;
    return;
  }
  auto* edit = static_cast<TOrvCalcValueEdit*>(fValueEdit);
  // Every conversion goes through the evaluator; text that cannot be evaluated keeps the
  // value the field had, and leaving the field with it is refused.
  fValueEdit->SetOnConvert([edit](QObject*, const QString& text, Extended& value) {
    String error;
    const Extended x = EvaluateWithPrivateEngine(FromQString(text), error);
    value = error.empty() ? x : edit->StoredScaledValue();
  });
  fExprCheck = CheckExpressionOnExit(fValueEdit);
}

void TOrvCalcEdit::SetCalcGlyphType(TOrvCalcGlyphType value) {
  fCalcGlyphType = value;
  RedrawGlyph();
}

void TOrvCalcEdit::SetReadOnly(bool value) {
  fReadOnly = value;
  fValueEdit->SetReadOnly(value);
  fCalcBtn->setEnabled(isEnabled() && !value);
}

void TOrvCalcEdit::SetAutoSize(bool value) {
  fAutoSize = value;
  ApplyLayout();
}

Qt::Alignment TOrvCalcEdit::Alignment() const {
  return fValueEdit->Alignment();
}
void TOrvCalcEdit::SetAlignment(Qt::Alignment value) {
  fValueEdit->SetAlignment(value);
}

bool TOrvCalcEdit::TabStop() const {
  return fValueEdit->focusPolicy() & Qt::TabFocus;
}
void TOrvCalcEdit::SetTabStop(bool value) {
  fValueEdit->setFocusPolicy(value ? Qt::StrongFocus : Qt::ClickFocus);
}

void TOrvCalcEdit::SetEnabled(bool value) {
  fValueEdit->setEnabled(value);
  fCalcBtn->setEnabled(value && !fReadOnly);
}

// ---- passed through

Extended TOrvCalcEdit::AsFloat() const {
  return fValueEdit->AsFloat();
}
void TOrvCalcEdit::SetAsFloat(Extended value) {
  fValueEdit->SetAsFloat(value);
}
int TOrvCalcEdit::DecimalPlaces() const {
  return fValueEdit->DecimalPlaces();
}
void TOrvCalcEdit::SetDecimalPlaces(int value) {
  fValueEdit->SetDecimalPlaces(value);
}
bool TOrvCalcEdit::FullAccuracy() const {
  return fValueEdit->FullAccuracy();
}
void TOrvCalcEdit::SetFullAccuracy(bool value) {
  fValueEdit->SetFullAccuracy(value);
}
bool TOrvCalcEdit::FullAccuracyEdit() const {
  return fValueEdit->FullAccuracyEdit();
}
void TOrvCalcEdit::SetFullAccuracyEdit(bool value) {
  fValueEdit->SetFullAccuracyEdit(value);
}
bool TOrvCalcEdit::TrimTrailingZeroes() const {
  return fValueEdit->TrimTrailingZeroes();
}
void TOrvCalcEdit::SetTrimTrailingZeroes(bool value) {
  fValueEdit->SetTrimTrailingZeroes(value);
}
bool TOrvCalcEdit::AutoSelectClick() const {
  return fValueEdit->AutoSelectClick();
}
void TOrvCalcEdit::SetAutoSelectClick(bool value) {
  fValueEdit->SetAutoSelectClick(value);
}
bool TOrvCalcEdit::AutoSelect() const {
  return fValueEdit->property("AutoSelect").toBool();
}
void TOrvCalcEdit::SetAutoSelect(bool value) {
  fValueEdit->setProperty("AutoSelect", value);
}
bool TOrvCalcEdit::AllowKbdNull() const {
  return fValueEdit->AllowKbdNull();
}
void TOrvCalcEdit::SetAllowKbdNull(bool value) {
  fValueEdit->SetAllowKbdNull(value);
}
bool TOrvCalcEdit::BlankWhenZero() const {
  return fValueEdit->BlankWhenZero();
}
void TOrvCalcEdit::SetBlankWhenZero(bool value) {
  fValueEdit->SetBlankWhenZero(value);
}
bool TOrvCalcEdit::BlankWhenNull() const {
  return fValueEdit->BlankWhenNull();
}
void TOrvCalcEdit::SetBlankWhenNull(bool value) {
  fValueEdit->SetBlankWhenNull(value);
}
bool TOrvCalcEdit::BlankIsNull() const {
  return fValueEdit->BlankIsNull();
}
void TOrvCalcEdit::SetBlankIsNull(bool value) {
  fValueEdit->SetBlankIsNull(value);
}
bool TOrvCalcEdit::AutoAdvance() const {
  return fValueEdit->AutoAdvance();
}
void TOrvCalcEdit::SetAutoAdvance(bool value) {
  fValueEdit->SetAutoAdvance(value);
}
int TOrvCalcEdit::MaxLength() const {
  return fValueEdit->MaxLength();
}
void TOrvCalcEdit::SetMaxLength(int value) {
  fValueEdit->SetMaxLength(value);
}
bool TOrvCalcEdit::Null() const {
  return fValueEdit->Null();
}
void TOrvCalcEdit::SetNull(bool value) {
  fValueEdit->SetNull(value);
}
QString TOrvCalcEdit::NullStr() const {
  return fValueEdit->NullStr();
}
void TOrvCalcEdit::SetNullStr(const QString& value) {
  fValueEdit->SetNullStr(value);
}
TOrvSeparatorStyle TOrvCalcEdit::ThousandSeparators() const {
  return fValueEdit->ThousandSeparators();
}
void TOrvCalcEdit::SetThousandSeparators(TOrvSeparatorStyle value) {
  fValueEdit->SetThousandSeparators(value);
}
bool TOrvCalcEdit::ShowThousandSeparators() const {
  return fValueEdit->ShowThousandSeparators();
}
void TOrvCalcEdit::SetShowThousandSeparators(bool value) {
  fValueEdit->SetShowThousandSeparators(value);
}
bool TOrvCalcEdit::LakhFormatting() const {
  return fValueEdit->LakhFormatting();
}
void TOrvCalcEdit::SetLakhFormatting(bool value) {
  fValueEdit->SetLakhFormatting(value);
}
bool TOrvCalcEdit::ZeroPad() const {
  return fValueEdit->ZeroPad();
}
void TOrvCalcEdit::SetZeroPad(bool value) {
  fValueEdit->SetZeroPad(value);
}
bool TOrvCalcEdit::AllowNegInput() const {
  return fValueEdit->AllowNegInput();
}
void TOrvCalcEdit::SetAllowNegInput(bool value) {
  fValueEdit->SetAllowNegInput(value);
}
bool TOrvCalcEdit::NegAsBrackets() const {
  return fValueEdit->NegAsBrackets();
}
void TOrvCalcEdit::SetNegAsBrackets(bool value) {
  fValueEdit->SetNegAsBrackets(value);
}
bool TOrvCalcEdit::CustomSeparators() const {
  return fValueEdit->CustomSeparators();
}
void TOrvCalcEdit::SetCustomSeparators(bool value) {
  fValueEdit->SetCustomSeparators(value);
}
QChar TOrvCalcEdit::CustomDecimal() const {
  return fValueEdit->CustomDecimal();
}
void TOrvCalcEdit::SetCustomDecimal(QChar value) {
  fValueEdit->SetCustomDecimal(value);
}
QChar TOrvCalcEdit::CustomThousands() const {
  return fValueEdit->CustomThousands();
}
void TOrvCalcEdit::SetCustomThousands(QChar value) {
  fValueEdit->SetCustomThousands(value);
}
bool TOrvCalcEdit::Focused() const {
  return fValueEdit->hasFocus();
}

// ---- drawing and layout

void TOrvCalcEdit::Redraw() {
  const TOrvCompleteColorSet* set = ColorSetInForce();
  if (set && fCalcBtn) fCalcBtn->setAutoRaise(set->FlatBtns());
  TOrvCustomBtnPanel::Redraw();
}

void TOrvCalcEdit::RedrawGlyph() {
  if (fCalculator && fCalculator->UseGlyph()) {
    const QPixmap& glyph = fCalculator->CalcEditGlyph();
    // A strip of square pictures: the first is the normal one.
    const int side = std::max(1, glyph.height());
    const int count = std::max(1, glyph.width() / side);
    fCalcBtn->setIcon(QIcon(count > 1 ? glyph.copy(0, 0, glyph.width() / count, side) : glyph));
  } else {
    fCalcBtn->setIcon(CalcGlyphIcon(BuiltInGlyph(fCalcGlyphType), 16));
  }
}

QSize TOrvCalcEdit::sizeHint() const {
  return QSize(87, fValueEdit->sizeHint().height());
}

void TOrvCalcEdit::ApplyLayout() {
  const int h = fAutoSize ? fValueEdit->sizeHint().height() : height();
  // The parts are placed at once: a resize of a hidden control may deliver its resize event
  // only once, so waiting for it could leave the value part at an old width.
  if (fAutoSize && h != height()) resize(width(), h);
  const int editWidth = std::max(0, width() - kBtnWidth);
  fValueEdit->setGeometry(0, 0, editWidth, h);
  fCalcBtn->setGeometry(editWidth, 0, kBtnWidth, h);
}

void TOrvCalcEdit::resizeEvent(QResizeEvent* event) {
  TOrvCustomBtnPanel::resizeEvent(event);
  ApplyLayout();
}

void TOrvCalcEdit::focusInEvent(QFocusEvent* event) {
  TOrvCustomBtnPanel::focusInEvent(event);
  fValueEdit->setFocus(event->reason());
}

void TOrvCalcEdit::changeEvent(QEvent* event) {
  TOrvCustomBtnPanel::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    fValueEdit->setFont(font());
    ApplyLayout();
  } else if (event->type() == QEvent::EnabledChange) {
    fCalcBtn->setEnabled(isEnabled() && !fReadOnly);
  }
}

// ---- the drop-down

void TOrvCalcEdit::DoPopup() {
  fValueEdit->setFocus(Qt::OtherFocusReason);
  Popup();
}

void TOrvCalcEdit::Popup() {
  if (fReadOnly || fInPopup) return;
  fInPopup = true;
  Q_EMIT OnCalcClick();
  fPopupCancelled = false;
  Extended v = AsFloat();
  if (fOnStartPopup) fOnStartPopup(this, v);

  fCalcBtn->setEnabled(false);
  fValueEdit->setEnabled(false);
  std::optional<ScopedFormatSettings> separators;
  if (CustomSeparators()) {
    FormatSettings custom = GlobalFormatSettings();
    custom.DecimalSeparator = CustomDecimal().unicode();
    custom.ThousandSeparator = CustomThousands().unicode();
    separators.emplace(custom);
  }
  // Enabled again on every path, also when the calculator throws.
  struct Restore {
    TOrvCalcEdit* self;
    ~Restore() {
      self->fCalcBtn->setEnabled(self->isEnabled() && !self->fReadOnly);
      self->fValueEdit->setEnabled(true);
      self->fInPopup = false;
    }
  };
  {
    Restore restore{this};
    if (fOnPopupCalc) {
      fOnPopupCalc(this, v);
      SetAsFloat(v);
    } else {
      if (fCalculator) {
        fCalculator->SetValue(v);
        if (!fCalculator->OverrideDecimalPlaces()) {
          fCalculator->SetDecimalPlaces(static_cast<std::uint8_t>(DecimalPlaces()));
          fCalculator->SetTrimTrailingZeroes(TrimTrailingZeroes());
        }
      }
      bool transfer = false;
      Extended result = v;
      if (fCalcCenter) {
        transfer = fCalculator
                       ? fCalculator->Execute()
                       : CalcExecute(fCalcTitle, result, -1, -1, fFlatCalc, DecimalPlaces());
      } else {
        QWidget* origin = parentWidget() ? parentWidget() : this;
        QPoint p = parentWidget() ? origin->mapToGlobal(QPoint(x(), y() + height()))
                                  : mapToGlobal(QPoint(0, height()));
        QScreen* screen = this->screen();
        const QRect area = screen ? screen->geometry() : QRect(0, 0, 1 << 20, 1 << 20);
        // Near the bottom it opens above the field; near the right edge it moves left.
        if (area.y() + area.height() < p.y() + kCalcHeight) p.ry() -= height() + kCalcHeight;
        if (area.x() + area.width() < p.x() + kCalcWidth) {
          p.setX(area.x() + area.width() - kCalcWidth);
        }
        transfer = fCalculator
                       ? fCalculator->ExecutePos(p.x(), p.y())
                       : CalcExecute(fCalcTitle, result, p.x(), p.y(), fFlatCalc, DecimalPlaces());
      }
      if (transfer) {
        if (fCalculator) {
          if (fCalculator->ReturnDecimalPlaces()) SetDecimalPlaces(fCalculator->DecimalPlaces());
          result = fCalculator->Value();
        }
        SetAsFloat(result);
        v = result;
      } else {
        fPopupCancelled = true;
      }
    }
  }
  separators.reset();
  if (fOnEndPopup) {
    fOnEndPopup(this, v);
    SetAsFloat(v);
  }
  Q_EMIT OnCalcClickEnd();
  fValueEdit->setFocus(Qt::OtherFocusReason);
}

// ---- display settings applied by the pages

void UpdateCalcEdit(TOrvCalcEdit* edit, int decimals) {
  edit->SetTrimTrailingZeroes(Prefs().TrimTrailingZeroes);
  edit->SetDecimalPlaces(decimals < 0 ? Prefs().DecimalPlaces : decimals);
  edit->SetShowThousandSeparators(OrvCalculator1().ShowThousandsSeparators());
  edit->SetLakhFormatting(OrvCalculator1().LakhFormatting());
}

void UpdateFloatEdit(TOrvFloatEdit* edit) {
  edit->SetTrimTrailingZeroes(Prefs().TrimTrailingZeroes);
  edit->SetDecimalPlaces(Prefs().DecimalPlaces);
  edit->SetShowThousandSeparators(OrvCalculator1().ShowThousandsSeparators());
  edit->SetLakhFormatting(OrvCalculator1().LakhFormatting());
}

void UpdatePercentEdit(TOrvPercentEdit* edit) {
  edit->SetTrimTrailingZeroes(Prefs().TrimTrailingZeroes);
  edit->SetDecimalPlaces(Prefs().DecimalPlaces);
  edit->SetShowThousandSeparators(OrvCalculator1().ShowThousandsSeparators());
  edit->SetLakhFormatting(OrvCalculator1().LakhFormatting());
  edit->SetAllowAllChars(true);
}

}  // namespace numora
