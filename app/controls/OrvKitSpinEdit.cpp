#include "app/controls/OrvKitSpinEdit.h"

#include <QEvent>
#include <QKeyEvent>
#include <limits>

namespace numora {

namespace {
constexpr int kButtonWidth = 16;
}

// The value part: keeps the arrow keys for stepping, steps on the page keys, refuses typing
// when the editor is off, and repairs the value before its exit sequence.
template <class Edit>
class TOrvSpinValuePart final : public Edit {
 public:
  TOrvSpinValuePart() = default;
  void SetOwner(TOrvBaseSpinEdit* owner) { fOwner = owner; }

  bool ArrowsAsTab() const override {
    return (fOwner && fOwner->Arrows()) ? false : Edit::ArrowsAsTab();
  }

 protected:
  bool HandleKeyDown(QKeyEvent* event) override {
    if (Edit::HandleKeyDown(event)) return true;
    return fOwner && fOwner->ValueKeyDown(event);
  }
  bool HandleChar(QKeyEvent* event, QChar& c) override {
    if (fOwner && fOwner->RefusesTyping(c)) return true;
    return Edit::HandleChar(event, c);
  }
  void BeforeExitSequence() override {
    if (fOwner) fOwner->GetValue();
  }

 private:
  TOrvBaseSpinEdit* fOwner = nullptr;
};

// ---- TOrvBaseSpinEdit

TOrvBaseSpinEdit::TOrvBaseSpinEdit(TOrvPosEdit* valueEdit, std::int64_t widestMin,
                                   std::int64_t widestMax, QWidget* parent)
    : TOrvCustomBtnPanel(parent),
      fValueEdit(valueEdit),
      fUpBtn(new TOrvSpeedBtn(this)),
      fDownBtn(new TOrvSpeedBtn(this)),
      fWidestMin(widestMin),
      fWidestMax(widestMax) {
  fValueEdit->setParent(this);
  fValueEdit->setObjectName(QStringLiteral("ValueEdit"));
  fValueEdit->SetAlignment(Qt::AlignRight);
  fUpBtn->setObjectName(QStringLiteral("UpBtn"));
  fDownBtn->setObjectName(QStringLiteral("DownBtn"));
  fUpBtn->setArrowType(Qt::UpArrow);
  fDownBtn->setArrowType(Qt::DownArrow);
  fUpBtn->setAccessibleName(QStringLiteral("Up"));
  fDownBtn->setAccessibleName(QStringLiteral("Down"));
  for (TOrvSpeedBtn* b : {fUpBtn, fDownBtn}) {
    b->SetRepeatable(true);
    b->setIconSize(QSize(9, 7));
  }
  setFocusPolicy(Qt::NoFocus);
  setFocusProxy(fValueEdit);

  connect(fUpBtn, &QAbstractButton::clicked, this, [this] { UpClick(); });
  connect(fDownBtn, &QAbstractButton::clicked, this, [this] { DownClick(); });
  connect(fValueEdit, &TOrvBaseEdit::OnChange, this, &TOrvBaseSpinEdit::OnChange);
  connect(fValueEdit, &TOrvCustomEdit::OnNull, this, &TOrvBaseSpinEdit::OnNull);
  connect(fValueEdit, &TOrvBaseNumericEdit::OnSignChange, this, &TOrvBaseSpinEdit::OnSignChange);
  connect(fValueEdit, &TOrvCustomStartEdit::OnEnter, this, &TOrvBaseSpinEdit::OnEnter);
  connect(fValueEdit, &TOrvCustomStartEdit::OnExit, this, &TOrvBaseSpinEdit::OnExit);
  fValueEdit->SetOnKeyPress([this](QObject*, QChar& c) {
    if (fOnKeyPress) fOnKeyPress(this, c);
  });
  ConnectInnerEdit();

  resize(87, 21);
  FitHeight();
  LayoutParts();
  Redraw();
}

std::int64_t TOrvBaseSpinEdit::GetValue() {
  const std::int64_t v = fValueEdit->AsInt64();
  if (v < fMin) {
    fValueEdit->SetAsInt64(fMin);
    return fMin;
  }
  if (v > fMax) {
    fValueEdit->SetAsInt64(fMax);
    return fMax;
  }
  return v;
}

void TOrvBaseSpinEdit::SetValue(std::int64_t value) {
  WriteValue(std::clamp(value, fMin, fMax));
}

void TOrvBaseSpinEdit::WriteValue(std::int64_t value) {
  if (value != fValueEdit->AsInt64()) fValueEdit->SetAsInt64(value);
}

void TOrvBaseSpinEdit::SetMax64(std::int64_t value) {
  if (value == fMax) return;
  fMax = value;
  if (fValueEdit->AsInt64() > fMax) fValueEdit->SetAsInt64(fMax);
  if (fMax != fWidestMax) fUnbounded = false;
  if (fMax < fMin) fMin = fMax;
}

void TOrvBaseSpinEdit::SetMin64(std::int64_t value) {
  if (value == fMin) return;
  fMin = value;
  if (fValueEdit->AsInt64() < fMin) fValueEdit->SetAsInt64(fMin);
  if (fMin != fWidestMin) fUnbounded = false;
  if (fMax < fMin) fMax = fMin;
}

void TOrvBaseSpinEdit::SetUnbounded(bool value) {
  fUnbounded = value;
  if (value) {
    fMin = fWidestMin;
    fMax = fWidestMax;
  }
}

void TOrvBaseSpinEdit::SetInterval(int ms) {
  fUpBtn->SetInterval(ms);
  fDownBtn->SetInterval(ms);
}

void TOrvBaseSpinEdit::SetTabStop(bool value) {
  fTabStop = value;
  fValueEdit->setFocusPolicy(value ? Qt::StrongFocus : Qt::ClickFocus);
}

void TOrvBaseSpinEdit::SetAutoSize(bool value) {
  fAutoSize = value;
  FitHeight();
}

void TOrvBaseSpinEdit::UpClick() {
  if (ReadOnly()) return;
  fValueEdit->setFocus(Qt::OtherFocusReason);
  Q_EMIT OnUpClick();
  const std::int64_t v = GetValue();
  WriteValue(SpinStepUp(v, fStep, fMin, fMax, fWrap));
  Q_EMIT OnAfterUpClick();
}

void TOrvBaseSpinEdit::DownClick() {
  if (ReadOnly()) return;
  fValueEdit->setFocus(Qt::OtherFocusReason);
  Q_EMIT OnDownClick();
  const std::int64_t v = GetValue();
  WriteValue(SpinStepDown(v, fStep, fMin, fMax, fWrap));
  Q_EMIT OnAfterDownClick();
}

bool TOrvBaseSpinEdit::ValueKeyDown(QKeyEvent* event) {
  if (ReadOnly()) return false;
  int key = event->key();
  const Qt::KeyboardModifiers mods = event->modifiers();
  if (fOnKeyDown) {
    fOnKeyDown(this, key, mods);
    if (key == 0) return true;
  }
  const bool ctrl = mods & Qt::ControlModifier;
  switch (key) {
    case Qt::Key_PageUp:
      if (ctrl) {
        SetValue(fMax);
      } else {
        WriteValue(SpinStepUp(GetValue(), fPageStep, fMin, fMax, fWrap));
      }
      return true;
    case Qt::Key_PageDown:
      if (ctrl) {
        SetValue(fMin);
      } else {
        WriteValue(SpinStepDown(GetValue(), fPageStep, fMin, fMax, fWrap));
      }
      return true;
    case Qt::Key_Up:
      if (!ctrl) UpClick();
      return true;
    case Qt::Key_Down:
      if (!ctrl) DownClick();
      return true;
    default:
      return false;
  }
}

bool TOrvBaseSpinEdit::RefusesTyping(QChar& c) {
  if (fEditorEnabled || c.unicode() < 32) return false;
  if (fOnKeyPress) fOnKeyPress(this, c);
  return true;
}

void TOrvBaseSpinEdit::Redraw() {
  const TOrvCompleteColorSet* set = ColorSetInForce();
  const bool flat = set && set->FlatBtns();
  fUpBtn->SetFlat(flat);
  fDownBtn->SetFlat(flat);
  TOrvCustomBtnPanel::Redraw();
}

QSize TOrvBaseSpinEdit::sizeHint() const {
  return QSize(87, fAutoSize ? fValueEdit->sizeHint().height() : height());
}

void TOrvBaseSpinEdit::FitHeight() {
  if (fAutoSize) resize(width(), fValueEdit->sizeHint().height());
}

void TOrvBaseSpinEdit::LayoutParts() {
  const int h = height();
  const int editWidth = std::max(0, width() - kButtonWidth);
  fValueEdit->setGeometry(0, 0, editWidth, h);
  const int downHeight = h / 2;
  fUpBtn->setGeometry(editWidth, 0, kButtonWidth, h - downHeight);
  fDownBtn->setGeometry(editWidth, h - downHeight, kButtonWidth, downHeight);
}

void TOrvBaseSpinEdit::resizeEvent(QResizeEvent* event) {
  TOrvCustomBtnPanel::resizeEvent(event);
  if (fAutoSize && height() != fValueEdit->sizeHint().height()) {
    FitHeight();
    return;
  }
  LayoutParts();
}

void TOrvBaseSpinEdit::changeEvent(QEvent* event) {
  TOrvCustomBtnPanel::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    fValueEdit->setFont(font());
    FitHeight();
  }
}

// ---- TOrvIntSpinEdit, TOrvPosSpinEdit

namespace {

template <class Edit>
TOrvPosEdit* MakeValuePart() {
  return new TOrvSpinValuePart<Edit>();
}

}  // namespace

TOrvIntSpinEdit::TOrvIntSpinEdit(QWidget* parent)
    : TOrvBaseSpinEdit(MakeValuePart<TOrvIntEdit>(), std::numeric_limits<std::int32_t>::min(),
                       std::numeric_limits<std::int32_t>::max(), parent) {
  static_cast<TOrvSpinValuePart<TOrvIntEdit>*>(ValueEdit())->SetOwner(this);
}

std::int32_t TOrvIntSpinEdit::Min() const {
  return static_cast<std::int32_t>(
      std::max<std::int64_t>(Min64(), std::numeric_limits<std::int32_t>::min()));
}

std::int32_t TOrvIntSpinEdit::Max() const {
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(Max64(), std::numeric_limits<std::int32_t>::max()));
}

TOrvPosSpinEdit::TOrvPosSpinEdit(QWidget* parent)
    : TOrvBaseSpinEdit(MakeValuePart<TOrvPosEdit>(), 0, std::numeric_limits<std::uint32_t>::max(),
                       parent) {
  static_cast<TOrvSpinValuePart<TOrvPosEdit>*>(ValueEdit())->SetOwner(this);
}

std::uint32_t TOrvPosSpinEdit::Min() const {
  return static_cast<std::uint32_t>(std::max<std::int64_t>(Min64(), 0));
}

std::uint32_t TOrvPosSpinEdit::Max() const {
  return static_cast<std::uint32_t>(
      std::min<std::int64_t>(Max64(), std::numeric_limits<std::uint32_t>::max()));
}

}  // namespace numora
