#include "app/calculator/OrvKitCalcForm.h"

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <QWindow>
#include <algorithm>

#include "app/calculator/OrvKitCalcGlyphs.h"
#include "app/controls/OrvKitSpinEdit.h"
#include "app/platform/RegionalSettings.h"
#include "core/text/FormatSettings.h"

namespace numora {

namespace {

constexpr int kBtnWidth = 30;
constexpr int kBtnHeight = 22;
constexpr int kDisplayHeight = 24;
constexpr int kGlyphSize = 16;

QLabel* MakeDisplay(QWidget* parent, const char* name, const QString& hint) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setAccessibleName(hint);
  l->setToolTip(hint);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  l->setAutoFillBackground(true);
  QPalette pal = l->palette();
  pal.setColor(QPalette::Window, Qt::white);
  pal.setColor(QPalette::WindowText, Qt::black);
  l->setPalette(pal);
  l->setContentsMargins(2, 0, 4, 0);
  return l;
}

}  // namespace

TOrvCalcForm::TOrvCalcForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      fCalcEngine(CreateCalcEngine()) {
  setObjectName(QStringLiteral("OrvCalcForm"));
  setWindowTitle(QStringLiteral("Calculator"));
  QFont f(QStringLiteral("Arial"));
  f.setPointSize(8);
  f.setBold(true);
  setFont(f);
  CreateControls();
  SetFontName(QStringLiteral("Arial"));

  fCalcEngine->AllClear();
  fCalcEngine->SetOnDisplayChange(
      [this](IOrvCalcEngine& e) { ValueDisplay->setText(ToQString(e.GetDisplayStr())); });
  fCalcEngine->SetOnMemoryChange(
      [this](IOrvCalcEngine& e) { MemoryDisplay->setText(ToQString(e.GetMemoryContents())); });
  fCalcEngine->SetOnDecimalPlacesChange([this](IOrvCalcEngine& e) {
    fSpinFromEngine = true;
    DPSpin->SetValue(e.GetDecimalPlaces());
    fSpinFromEngine = false;
  });
  fCalcEngine->SetOnAngleModeChange(
      [this](IOrvCalcEngine& e) { RadBtn->setText(ToQString(e.GetAngleModeStr())); });
  RefreshDisplays();
  RedrawCalc();
}

TOrvCalcForm::~TOrvCalcForm() {
  // The engine may outlive the window through a shared reference: drop the callbacks first.
  fCalcEngine->SetOnDisplayChange({});
  fCalcEngine->SetOnMemoryChange({});
  fCalcEngine->SetOnDecimalPlacesChange({});
  fCalcEngine->SetOnAngleModeChange({});
}

QToolButton* TOrvCalcForm::AddButton(const char* name, const QString& caption,
                                     const QString& hint) {
  auto* b = new QToolButton(Panel);
  b->setObjectName(QString::fromLatin1(name));
  b->setText(caption);
  b->setAccessibleName(caption.isEmpty() ? hint : caption);
  if (!hint.isEmpty()) b->setToolTip(hint);
  // Keys must keep reaching the window: the panel holds the focus.
  b->setFocusPolicy(Qt::NoFocus);
  b->setIconSize(QSize(kGlyphSize, kGlyphSize));
  b->installEventFilter(this);
  return b;
}

void TOrvCalcForm::CreateControls() {
  Panel = new QWidget(this);
  Panel->setObjectName(QStringLiteral("Panel"));
  Panel->setFocusPolicy(Qt::StrongFocus);
  Panel->setAutoFillBackground(true);
  Panel->installEventFilter(this);

  ValueDisplay = MakeDisplay(Panel, "ValueDisplay", QStringLiteral("Value"));
  MemoryDisplay = MakeDisplay(Panel, "MemoryDisplay", QStringLiteral("Memory"));

  auto glyphBtn = [this](const char* name, TOrvCalcGlyph glyph, const QString& hint) {
    QToolButton* b = AddButton(name, QString(), hint);
    b->setIcon(CalcGlyphIcon(glyph, kGlyphSize));
    return b;
  };
  auto& e = *fCalcEngine;

  CopyBtn = glyphBtn("CopyBtn", TOrvCalcGlyph::cgCopy, QStringLiteral("Copy Value to ClipBoard"));
  PasteBtn =
      glyphBtn("PasteBtn", TOrvCalcGlyph::cgPaste, QStringLiteral("Paste Value from Clipboard"));
  CancelBtn = glyphBtn("CancelBtn", TOrvCalcGlyph::cgCancel,
                       QStringLiteral("Exit and Do Not Transfer Result"));
  ExitBtn = glyphBtn("ExitBtn", TOrvCalcGlyph::cgExit, QStringLiteral("Exit and Transfer Result"));
  connect(CopyBtn, &QToolButton::clicked, this, &TOrvCalcForm::CopyBtnClick);
  connect(PasteBtn, &QToolButton::clicked, this, &TOrvCalcForm::PasteBtnClick);
  connect(CancelBtn, &QToolButton::clicked, this, &TOrvCalcForm::CancelBtnClick);
  connect(ExitBtn, &QToolButton::clicked, this, &TOrvCalcForm::ExitBtnClick);

  DPSpin = new TOrvPosSpinEdit(Panel);
  DPSpin->setObjectName(QStringLiteral("DPSpin"));
  DPSpin->setAccessibleName(QStringLiteral("Decimal Places"));
  DPSpin->setToolTip(QStringLiteral("Decimal Places"));
  DPSpin->SetMax(18);
  DPSpin->SetAlignment(Qt::AlignHCenter);
  // Typed characters are the calculator's keys: the spin edit is only stepped.
  DPSpin->SetEditorEnabled(false);
  DPSpin->ValueEdit()->installEventFilter(this);
  DPSpin->ValueEdit()->setFocusPolicy(Qt::ClickFocus);  // keys belong to the panel
  connect(DPSpin, &TOrvPosSpinEdit::OnChange, this, &TOrvCalcForm::DPSpinChange);

  auto textBtn = [&](const char* name, const QString& caption, const QString& hint,
                     void (IOrvCalcEngine::*op)()) {
    QToolButton* b = AddButton(name, caption, hint);
    if (op) connect(b, &QToolButton::clicked, this, [&e, op] { (e.*op)(); });
    return b;
  };
  auto picBtn = [&](const char* name, TOrvCalcGlyph glyph, const QString& hint,
                    void (IOrvCalcEngine::*op)()) {
    QToolButton* b = glyphBtn(name, glyph, hint);
    connect(b, &QToolButton::clicked, this, [&e, op] { (e.*op)(); });
    return b;
  };

  SinBtn = textBtn("SinBtn", QStringLiteral("sin"), QStringLiteral("Sine of Value"),
                   &IOrvCalcEngine::DoSin);
  CosBtn = textBtn("CosBtn", QStringLiteral("cos"), QStringLiteral("Cosine of Value"),
                   &IOrvCalcEngine::DoCos);
  TanBtn = textBtn("TanBtn", QStringLiteral("tan"), QStringLiteral("Tangent of Value"),
                   &IOrvCalcEngine::DoTan);
  PercentBtn = textBtn("PercentBtn", QStringLiteral("%"), QStringLiteral("x Percent of y"),
                       &IOrvCalcEngine::DoPercent);
  RadBtn = textBtn("RadBtn", QStringLiteral("rad"), QStringLiteral("Radians or Degrees"), nullptr);
  connect(RadBtn, &QToolButton::clicked, this, &TOrvCalcForm::RadBtnClick);
  InvBtn = textBtn("InvBtn", QStringLiteral("inv"), QStringLiteral("Inverse Operation"),
                   &IOrvCalcEngine::DoInv);
  PowerBtn = picBtn("PowerBtn", TOrvCalcGlyph::cgPower, QStringLiteral("Raised to the Power of"),
                    &IOrvCalcEngine::DoPower);
  SquareBtn = picBtn("SquareBtn", TOrvCalcGlyph::cgSquare, QStringLiteral("Squares the Value"),
                     &IOrvCalcEngine::DoSquare);
  SqRootBtn = picBtn("SqRootBtn", TOrvCalcGlyph::cgSqRoot, QStringLiteral("Square Roots the Value"),
                     &IOrvCalcEngine::DoSqRoot);
  InvertBtn = picBtn("InvertBtn", TOrvCalcGlyph::cgInvert, QStringLiteral("Inverts the Value"),
                     &IOrvCalcEngine::DoInvert);
  LogBtn = textBtn("LogBtn", QStringLiteral("log"), QStringLiteral("Logarithm to Base 10"),
                   &IOrvCalcEngine::DoLog);
  LNBtn = textBtn("LNBtn", QStringLiteral("ln"), QStringLiteral("Natural Logarithm"),
                  &IOrvCalcEngine::DoLN);

  static const char* const kDigitNames[10] = {"ZeroBtn",  "OneBtn",  "TwoBtn", "ThreeBtn",
                                              "FourBtn",  "FiveBtn", "SixBtn", "SevenBtn",
                                              "EightBtn", "NineBtn"};
  for (int d = 0; d < 10; ++d) {
    DigitBtn[d] = AddButton(kDigitNames[d], QString::number(d), QString());
    connect(DigitBtn[d], &QToolButton::clicked, this,
            [&e, d] { e.InputDigit(static_cast<TOrvZeroToNine>(d)); });
  }
  MultiplyBtn = picBtn("MultiplyBtn", TOrvCalcGlyph::cgMultiply, QStringLiteral("Multiply"),
                       &IOrvCalcEngine::DoMultiply);
  DivideBtn = picBtn("DivideBtn", TOrvCalcGlyph::cgDivide, QStringLiteral("Divide"),
                     &IOrvCalcEngine::DoDivide);
  AddBtn = picBtn("AddBtn", TOrvCalcGlyph::cgAdd, QStringLiteral("Add"), &IOrvCalcEngine::DoAdd);
  SubtractBtn = picBtn("SubtractBtn", TOrvCalcGlyph::cgSubtract, QStringLiteral("Subtract"),
                       &IOrvCalcEngine::DoSubtract);
  AllClearBtn = textBtn("AllClearBtn", QStringLiteral("AC"), QStringLiteral("All Clear"),
                        &IOrvCalcEngine::AllClear);
  ClearBtn = textBtn("ClearBtn", QStringLiteral("C"), QStringLiteral("Clear"),
                     &IOrvCalcEngine::ClearDisplay);
  MemoryClearBtn = textBtn("MemoryClearBtn", QStringLiteral("MC"), QStringLiteral("Clear Memory"),
                           &IOrvCalcEngine::MemoryClear);
  MemoryAddBtn = textBtn("MemoryAddBtn", QStringLiteral("M+"), QStringLiteral("Add To Memory"),
                         &IOrvCalcEngine::MemoryAdd);
  MemorySubtractBtn =
      textBtn("MemorySubtractBtn", QStringLiteral("M-"), QStringLiteral("Subtract From Memory"),
              &IOrvCalcEngine::MemorySubtract);
  MemoryRecallBtn = textBtn("MemoryRecallBtn", QStringLiteral("MR"),
                            QStringLiteral("Memory Recall"), &IOrvCalcEngine::MemoryRecall);
  PiBtn = picBtn("PiBtn", TOrvCalcGlyph::cgPi, QStringLiteral("Pi (Constant)"),
                 &IOrvCalcEngine::InputPi);
  EBtn = textBtn("EBtn", QStringLiteral("e"), QStringLiteral("Natural Constant"),
                 &IOrvCalcEngine::InputNaturalConstant);
  PointBtn = textBtn("PointBtn", QString(QChar(GlobalFormatSettings().DecimalSeparator)), QString(),
                     &IOrvCalcEngine::InputDecimalSeparator);
  ChangeSignBtn = picBtn("ChangeSignBtn", TOrvCalcGlyph::cgChangeSign,
                         QStringLiteral("Change Sign"), &IOrvCalcEngine::DoChangeSign);
  LeftBracketBtn =
      textBtn("LeftBracketBtn", QStringLiteral("("), QString(), &IOrvCalcEngine::InputLeftBracket);
  RightBracketBtn = textBtn("RightBracketBtn", QStringLiteral(")"), QString(),
                            &IOrvCalcEngine::InputRightBracket);
  BackSpaceBtn = picBtn("BackSpaceBtn", TOrvCalcGlyph::cgBackSpace, QStringLiteral("BackSpace"),
                        &IOrvCalcEngine::InputBackspace);
  EqualsBtn = textBtn("EqualsBtn", QStringLiteral("="), QString(), &IOrvCalcEngine::DoEquals);
  setFocusProxy(Panel);
}

void TOrvCalcForm::SetFontName(const QString& name) {
  if (name.isEmpty()) return;
  QFont df(name);
  df.setPointSize(10);
  df.setBold(true);
  ValueDisplay->setFont(df);
  MemoryDisplay->setFont(df);
  for (QToolButton* b : Panel->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
    if (b->text().isEmpty()) continue;
    QFont bf = b->font();
    bf.setFamily(name);
    b->setFont(bf);
  }
}

void TOrvCalcForm::SetCalcFlat(bool value) {
  fFlat = value;
  for (QToolButton* b : Panel->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
    b->setAutoRaise(value);
  if (TOrvCompleteColorSet* set = DPSpin->ColorSet()) set->SetFlatBtns(value);
  DPSpin->Redraw();
}

void TOrvCalcForm::SetHideFnBtns(bool value) {
  if (fHideFnBtns == value) return;
  fHideFnBtns = value;
  RedrawCalc();
}

void TOrvCalcForm::StayOnTop(bool value) {
  if (fStayOnTop == value) return;
  fStayOnTop = value;
  const bool visible = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, value);
  // Changing the flags hides a shown window; show it again without activating it.
  if (visible) {
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    show();
    setAttribute(Qt::WA_ShowWithoutActivating, false);
  }
}

void TOrvCalcForm::SetReadOnlyDecimalPlaces(bool value) {
  DPSpin->SetReadOnly(value);
}

void TOrvCalcForm::SetPanelColor(const QColor& color) {
  QPalette pal = Panel->palette();
  pal.setColor(QPalette::Window, color);
  Panel->setPalette(pal);
}

void TOrvCalcForm::RefreshDisplays() {
  IOrvCalcEngine& e = *fCalcEngine;
  fSpinFromEngine = true;
  DPSpin->SetValue(e.GetDecimalPlaces());
  fSpinFromEngine = false;
  ValueDisplay->setText(ToQString(e.GetDisplayStr()));
  MemoryDisplay->setText(ToQString(e.GetMemoryContents()));
  RadBtn->setText(ToQString(e.GetAngleModeStr()));
}

void TOrvCalcForm::Place(QWidget* w, int col, int y, int cols) {
  w->setGeometry(5 + col * kBtnWidth, y, cols * kBtnWidth, kBtnHeight);
}

void TOrvCalcForm::RedrawCalc() {
  const int b = kBtnHeight;
  const int d = kDisplayHeight + 10;
  const int clientWidth = 6 * kBtnWidth + 10;
  const int clientHeight = fHideFnBtns ? 2 * d + 6 * b + 3 : 2 * d + 8 * b + 5;
  setFixedSize(clientWidth, clientHeight);
  Panel->setGeometry(0, 0, clientWidth, clientHeight);
  ValueDisplay->setGeometry(5, 5, clientWidth - 10, kDisplayHeight);

  Place(CopyBtn, 0, d);
  Place(PasteBtn, 1, d);
  Place(DPSpin, 2, d, 2);
  Place(CancelBtn, 4, d);
  Place(ExitBtn, 5, d);

  QToolButton* const fnButtons[] = {PiBtn,     EBtn,   SinBtn,   CosBtn,    TanBtn,
                                    RadBtn,    InvBtn, PowerBtn, SquareBtn, SqRootBtn,
                                    InvertBtn, LogBtn, LNBtn};
  for (QToolButton* btn : fnButtons) btn->setVisible(!fHideFnBtns);

  int keypad = d + b;
  if (!fHideFnBtns) {
    const int row1 = d + b;
    const int row2 = row1 + b;
    Place(SinBtn, 0, row1);
    Place(CosBtn, 1, row1);
    Place(TanBtn, 2, row1);
    Place(PercentBtn, 3, row1);
    Place(RadBtn, 4, row1);
    Place(InvBtn, 5, row1);
    Place(PowerBtn, 0, row2);
    Place(SquareBtn, 1, row2);
    Place(SqRootBtn, 2, row2);
    Place(InvertBtn, 3, row2);
    Place(LogBtn, 4, row2);
    Place(LNBtn, 5, row2);
    keypad = row2 + b + 2;
  }
  const int rows[5] = {keypad, keypad + b, keypad + 2 * b, keypad + 3 * b, keypad + 4 * b};
  Place(DigitBtn[7], 0, rows[0]);
  Place(DigitBtn[8], 1, rows[0]);
  Place(DigitBtn[9], 2, rows[0]);
  Place(MultiplyBtn, 3, rows[0]);
  Place(AllClearBtn, 4, rows[0]);
  Place(MemoryClearBtn, 5, rows[0]);
  Place(DigitBtn[4], 0, rows[1]);
  Place(DigitBtn[5], 1, rows[1]);
  Place(DigitBtn[6], 2, rows[1]);
  Place(DivideBtn, 3, rows[1]);
  Place(ClearBtn, 4, rows[1]);
  Place(MemoryAddBtn, 5, rows[1]);
  Place(DigitBtn[1], 0, rows[2]);
  Place(DigitBtn[2], 1, rows[2]);
  Place(DigitBtn[3], 2, rows[2]);
  Place(AddBtn, 3, rows[2]);
  Place(PiBtn, 4, rows[2]);
  Place(MemorySubtractBtn, 5, rows[2]);
  Place(DigitBtn[0], 0, rows[3]);
  Place(PointBtn, 1, rows[3]);
  Place(ChangeSignBtn, 2, rows[3]);
  Place(SubtractBtn, 3, rows[3]);
  Place(EBtn, 4, rows[3]);
  Place(MemoryRecallBtn, 5, rows[3]);
  Place(LeftBracketBtn, 0, rows[4]);
  Place(RightBracketBtn, 1, rows[4]);
  Place(BackSpaceBtn, 2, rows[4]);
  Place(EqualsBtn, 3, rows[4], 3);
  // The small calculator keeps "%" where pi was.
  if (fHideFnBtns) Place(PercentBtn, 4, rows[2]);
  MemoryDisplay->setGeometry(5, rows[4] + b + 5, clientWidth - 10, kDisplayHeight);
}

void TOrvCalcForm::CopyBtnClick() {
  QApplication::clipboard()->setText(ValueDisplay->text());
}

void TOrvCalcForm::PasteBtnClick() {
  const QString text = QApplication::clipboard()->text();
  if (!text.isEmpty()) fCalcEngine->InputString(FromQString(text));
}

void TOrvCalcForm::CancelBtnClick() {
  fCancelled = true;
  close();
}

void TOrvCalcForm::ExitBtnClick() {
  fCancelled = false;
  close();
}

void TOrvCalcForm::RadBtnClick() {
  fCalcEngine->ToggleAngleMode();
  RadBtn->setText(ToQString(fCalcEngine->GetAngleModeStr()));
}

void TOrvCalcForm::DPSpinChange() {
  if (fSpinFromEngine) return;
  fCalcEngine->SetDecimalPlaces(static_cast<std::uint8_t>(std::min(18u, DPSpin->Value())));
  ValueDisplay->setText(ToQString(fCalcEngine->GetDisplayStr()));
  MemoryDisplay->setText(ToQString(fCalcEngine->GetMemoryContents()));
}

bool TOrvCalcForm::HandleKey(QKeyEvent* event) {
  const int key = event->key();
  const Qt::KeyboardModifiers mods =
      event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const bool ctrl = mods & Qt::ControlModifier;

  // Keys that never reach the character table.
  if (key == Qt::Key_F10 && mods == Qt::NoModifier) {
    ExitBtn->click();
    return true;
  }
  if ((event->modifiers() & Qt::KeypadModifier) &&
      (key == Qt::Key_Period || key == Qt::Key_Comma)) {
    fCalcEngine->InputDecimalSeparator();
    return true;
  }
  if (key == Qt::Key_Delete && mods == Qt::NoModifier) {
    fCalcEngine->ClearDisplay();
    return true;
  }
  if ((ctrl && key == Qt::Key_C) || (ctrl && key == Qt::Key_Insert)) {
    CopyBtn->click();
    return true;
  }
  if ((ctrl && key == Qt::Key_V) || (mods == Qt::ShiftModifier && key == Qt::Key_Insert)) {
    PasteBtn->click();
    return true;
  }
  if (ctrl && key == Qt::Key_X) {
    ExitBtn->click();
    return true;
  }
  if (ctrl || (mods & Qt::AltModifier)) return false;

  QToolButton* target = nullptr;
  switch (key) {
    case Qt::Key_Backspace:
      target = BackSpaceBtn;
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      target = EqualsBtn;
      break;
    case Qt::Key_Escape:
      target = CancelBtn;
      break;
    default:
      break;
  }
  if (!target) {
    const QString text = event->text();
    if (text.isEmpty()) return false;
    const QChar c = text.at(0).toUpper();
    switch (c.unicode()) {
      case u'=':
        target = EqualsBtn;
        break;
      case u'(':
        target = LeftBracketBtn;
        break;
      case u')':
        target = RightBracketBtn;
        break;
      case u'*':
      case u'X':
        target = MultiplyBtn;
        break;
      case u'+':
        target = AddBtn;
        break;
      case u'-':
        target = SubtractBtn;
        break;
      case u'/':
        target = DivideBtn;
        break;
      case u'A':
        target = AllClearBtn;
        break;
      case u'C':
        target = ClearBtn;
        break;
      case u'I':
        target = InvertBtn;
        break;
      case u'P':
        target = PiBtn;
        break;
      case u'R':
        target = SqRootBtn;
        break;
      case u'^':
        target = PowerBtn;
        break;
      case u'_':
        target = ChangeSignBtn;
        break;
      case u'@':
        // The y-th root: inverse, then power.
        InvBtn->click();
        target = PowerBtn;
        break;
      default:
        if (c >= u'0' && c <= u'9') {
          target = DigitBtn[c.unicode() - u'0'];
        } else if (c.unicode() == GlobalFormatSettings().DecimalSeparator) {
          target = PointBtn;
        }
        break;
    }
  }
  if (!target) return false;
  target->click();
  return true;
}

bool TOrvCalcForm::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      // The window sees every key before its controls do.
      if (HandleKey(static_cast<QKeyEvent*>(event))) return true;
      break;
    case QEvent::MouseButtonPress:
      if (watched == Panel || qobject_cast<QToolButton*>(watched)) Panel->setFocus();
      break;
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

void TOrvCalcForm::keyPressEvent(QKeyEvent* event) {
  if (HandleKey(event)) return;
  // Enter and Esc are the calculator's; never the dialog's default handling.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
      event->key() == Qt::Key_Escape) {
    return;
  }
  QDialog::keyPressEvent(event);
}

void TOrvCalcForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Panel->setFocus();
}

void TOrvCalcForm::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // Minimising the calculator minimises the whole program.
  if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized)) {
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr) {
      owner->showMinimized();
    }
  }
}

// ---- the calculator without a component

namespace {

struct StandAloneState {
  bool Radians = true;
  Extended Memory = 0;
  QString DispFont = QStringLiteral("Arial");
};

StandAloneState& StandAlone() {
  static StandAloneState state;
  return state;
}

}  // namespace

bool CalcExecute(const QString& title, Extended& value, int left, int top, bool flat, int decimals,
                 const QString& fontName) {
  StandAloneState& s = StandAlone();
  if (!fontName.isEmpty()) s.DispFont = fontName;
  TOrvCalcForm form(QApplication::activeWindow());
  form.setWindowTitle(title);
  form.SetCalcFlat(flat);
  form.SetFontName(s.DispFont);
  IOrvCalcEngine& e = form.CalcEngine();
  e.SetDecimalPlaces(static_cast<std::uint8_t>(std::clamp(decimals, 0, 18)));
  e.SetAngleMode(s.Radians ? amRadians : amDegrees);
  e.SetMemory(s.Memory);
  e.InputValue(value);
  form.RefreshDisplays();
  if (left >= 0 && top >= 0) form.move(left, top);
  form.exec();
  s.Radians = e.GetAngleMode() == amRadians;
  s.Memory = e.GetMemoryValue();
  if (form.Cancelled()) return false;
  value = e.GetDisplayValue();
  return true;
}

}  // namespace numora
