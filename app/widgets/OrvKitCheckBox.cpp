#include "app/widgets/OrvKitCheckBox.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include "app/platform/Colors.h"
#include "app/widgets/OrvKitAccessible.h"
#include "app/widgets/OrvKitKeys.h"

namespace numora {
namespace {

// Draws a frame of the given style and width just inside r.
void DrawControlFrame(QPainter& p, const QRect& r, TOrvFrameStyle style, const QColor& color,
                      int width, const QPalette& palette) {
  const QColor light = ToQColor(clBtnHighlight, palette);
  const QColor dark = ToQColor(clBtnShadow, palette);
  for (int i = 0; i < width; ++i) {
    const QRect f = r.adjusted(i, i, -i - 1, -i - 1);
    switch (style) {
      case efsNone:
        return;
      case efsSimple:
        p.setPen(color);
        p.drawRect(f);
        break;
      case efsRaised:
      case efsSunken:
        p.setPen(style == efsRaised ? light : dark);
        p.drawLine(f.topLeft(), f.topRight());
        p.drawLine(f.topLeft(), f.bottomLeft());
        p.setPen(style == efsRaised ? dark : light);
        p.drawLine(f.bottomLeft(), f.bottomRight());
        p.drawLine(f.topRight(), f.bottomRight());
        break;
      case efsRound:
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(color);
        p.drawRoundedRect(QRectF(f).adjusted(0.5, 0.5, 0.5, 0.5), 4, 4);
        p.restore();
        break;
    }
  }
}

void DrawMark(QPainter& p, const QRect& box, TOrvCheckStyle style, const QColor& color) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const qreal s = box.width() / 12.0;
  p.setPen(QPen(color, qMax(1.5, 1.6 * s), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  const QPointF o = box.topLeft();
  if (style == ecsTick) {
    QPainterPath tick;
    tick.moveTo(o + QPointF(2.5, 6.0) * s);
    tick.lineTo(o + QPointF(5.0, 8.8) * s);
    tick.lineTo(o + QPointF(9.8, 3.2) * s);
    p.drawPath(tick);
  } else {
    p.drawLine(o + QPointF(3.2, 3.2) * s, o + QPointF(8.8, 8.8) * s);
    p.drawLine(o + QPointF(8.8, 3.2) * s, o + QPointF(3.2, 8.8) * s);
  }
  p.restore();
}

// Qt takes a button that is not checkable for a push button: a screen reader would never hear
// that the box is ticked.
class TCheckBoxAccessible : public QAccessibleWidget {
 public:
  explicit TCheckBoxAccessible(TOrvCustomCheckBox* box)
      : QAccessibleWidget(box, QAccessible::CheckBox) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && Box()->accessibleName().isEmpty())
      return WithoutMnemonics(Box()->text());
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = Box()->Checked();
    s.checkStateMixed = Box()->Null();
    s.readOnly = Box()->ReadOnly();
    return s;
  }
  QStringList actionNames() const override {
    return QStringList{toggleAction(), pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action == toggleAction() || action == pressAction()) {
      if (Box()->isEnabled() && !Box()->ReadOnly()) Box()->Toggle();
    } else {
      QAccessibleWidget::doAction(action);
    }
  }

 private:
  TOrvCustomCheckBox* Box() const { return static_cast<TOrvCustomCheckBox*>(widget()); }
};

void InstallCheckBoxAccessibility() {
  InstallAccessibleFactory<TOrvCustomCheckBox, TCheckBoxAccessible>();
}
Q_COREAPP_STARTUP_FUNCTION(InstallCheckBoxAccessibility)

}  // namespace

TOrvCustomCheckBox::TOrvCustomCheckBox(QWidget* parent) : TOrvCustomCheckBox(QString(), parent) {}

TOrvCustomCheckBox::TOrvCustomCheckBox(const QString& caption, QWidget* parent)
    : QAbstractButton(parent) {
  setText(caption);
  resize(100, 17);
  UpdateTabStop();
}

void TOrvCustomCheckBox::SetState(TCheckBoxState value) {
  if (value == fState) return;
  const TCheckBoxState was = fState;
  fState = value;
  NotifyStateChange(was);
  Q_EMIT OnClick();
  Redraw();
  Q_EMIT OnStateChange();
}

void TOrvCustomCheckBox::NotifyStateChange(TCheckBoxState was) {
  if (was == fState) return;
  QAccessible::State changed;
  changed.checked = (was == cbChecked) != (fState == cbChecked);
  changed.checkStateMixed = (was == cbGrayed) != (fState == cbGrayed);
  QAccessibleStateChangeEvent event(this, changed);
  SendAccessibleEvent(event);
}

void TOrvCustomCheckBox::Toggle() {
  SetState(fState == cbChecked ? cbUnchecked : cbChecked);
}

void TOrvCustomCheckBox::SetUICtrl(TOrvUICtrl* ctrl) {
  fScheme.SetUICtrl(ctrl);
  UpdateTabStop();
}

void TOrvCustomCheckBox::SetUIUsage(TOrvUIUsageTypes value) {
  fScheme.SetUIUsage(value);
  UpdateTabStop();
}

void TOrvCustomCheckBox::SetReadOnly(bool value) {
  if (value == fReadOnly) return;
  fReadOnly = value;
  UpdateTabStop();
  Redraw();
}

void TOrvCustomCheckBox::UpdateTabStop() {
  // A read-only box still takes the focus by click; it leaves the tab order only on request.
  const bool tabStop = !fReadOnly || !fScheme.NoTabStopOnReadOnly();
  setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void TOrvCustomCheckBox::SetLook(int& field, int value) {
  if (field == value) return;
  field = value;
  updateGeometry();
  Redraw();
}

void TOrvCustomCheckBox::SetLook(bool& field, bool value) {
  if (field == value) return;
  field = value;
  updateGeometry();
  Redraw();
}

void TOrvCustomCheckBox::SetAlignCaption(TOrvAlignCaption value) {
  if (value == fAlignCaption) return;
  fAlignCaption = value;
  Redraw();
}

void TOrvCustomCheckBox::SetBoxMargin(int value) {
  SetLook(fBoxMargin, value);
}

void TOrvCustomCheckBox::SetBoxOnFocus(bool value) {
  if (value == fBoxOnFocus) return;
  fBoxOnFocus = value;
  if (ColorSet().Flat()) Redraw();
}

void TOrvCustomCheckBox::SetCheckStyle(TOrvCheckStyle value) {
  if (value == fCheckStyle) return;
  fCheckStyle = value;
  Redraw();
}

void TOrvCustomCheckBox::SetFrameStyle(TOrvFrameStyle value) {
  if (value == fFrameStyle) return;
  fFrameStyle = value;
  updateGeometry();
  Redraw();
}

void TOrvCustomCheckBox::SetBoxWidth(int value) {
  if (value >= 1) SetLook(fBoxWidth, value);
}

void TOrvCustomCheckBox::SetCaptionGap(int value) {
  SetLook(fCaptionGap, value);
}

void TOrvCustomCheckBox::SetFrameGap(int value) {
  SetLook(fFrameGap, value);
}

void TOrvCustomCheckBox::SetWordWrap(bool value) {
  SetLook(fWordWrap, value);
}

void TOrvCustomCheckBox::SetTransparent(bool value) {
  SetLook(fTransparent, value);
}

void TOrvCustomCheckBox::SetFocusPenStyle(Qt::PenStyle value) {
  if (value == fFocusPenStyle) return;
  fFocusPenStyle = value;
  Redraw();
}

void TOrvCustomCheckBox::SetInGroupCtrl(bool value) {
  SetLook(fInGroupCtrl, value);
}

void TOrvCustomCheckBox::EndUpdate() {
  fInUpdate = false;
  Redraw();
}

void TOrvCustomCheckBox::Redraw() {
  if (!fInUpdate) update();
}

void TOrvCustomCheckBox::SchemeChanged() {
  UpdateTabStop();
  Redraw();
  Q_EMIT OnColorSetChange();
}

TOrvControlState TOrvCustomCheckBox::ControlState() const {
  TOrvControlState s;
  s.Enabled = isEnabled();
  s.ReadOnly = fReadOnly;
  s.Focused = fFocused;
  s.Hot = fMouseOver;
  s.Special = UsesSpecialColors();
  return s;
}

bool TOrvCustomCheckBox::UsesSpecialColors() const {
  switch (ColorSet().SpecialColorType()) {
    case escNone:
      return false;
    case escEvent: {
      if (fScheme.ControllerHasSpecialColorHandler()) return true;
      bool special = false;
      auto* self = const_cast<TOrvCustomCheckBox*>(this);
      if (isSignalConnected(QMetaMethod::fromSignal(&TOrvCustomCheckBox::OnSpecialColor)))
        Q_EMIT self->OnSpecialColor(self, special);
      return special;
    }
    case escPopup:
    case escAutoPopup:
      // Qt menus open by themselves, so both mean: the box has a pop-up menu.
      return contextMenuPolicy() == Qt::CustomContextMenu ||
             (contextMenuPolicy() == Qt::ActionsContextMenu && !actions().isEmpty());
  }
  return false;
}

QSize TOrvCustomCheckBox::sizeHint() const {
  const QFontMetrics fm(font());
  const int border = fInGroupCtrl || fFrameStyle == efsNone ? 0 : ColorSet().BorderSize();
  const int inset = 2 * (border + fFrameGap);
  const int textWidth =
      text().isEmpty() ? 0 : fCaptionGap + fm.horizontalAdvance(WithoutMnemonics(text())) + 2;
  return QSize(inset + fBoxMargin + fBoxWidth + textWidth,
               qMax(17, inset + qMax(fm.height(), fBoxWidth)));
}

QColor TOrvCustomCheckBox::CaptionColor() const {
  return TextColorOn(ColorSet().GetItemColor(ControlState()).Color,
                     fTransparent && parentWidget() ? BackgroundBehind(parentWidget())
                                                    : palette().color(backgroundRole()));
}

void TOrvCustomCheckBox::paintEvent(QPaintEvent*) {
  if (fInUpdate) return;
  QPainter p(this);
  if (!fTransparent) p.fillRect(rect(), palette().color(backgroundRole()));
  const TOrvItemColorSet& set = ColorSet();
  const TOrvControlState state = ControlState();
  QRect area = rect();
  if (!fInGroupCtrl && fFrameStyle != efsNone) {
    const int border = qMax(1, set.BorderSize());
    DrawControlFrame(p, area, fFrameStyle, SchemeColor(set.GetFrameColor(state)), border,
                     palette());
    area.adjust(border, border, -border, -border);
  }
  area.adjust(fFrameGap, fFrameGap, -fFrameGap, -fFrameGap);
  const bool captionLeft =
      (fAlignCaption == eacCaptionLeft) != (layoutDirection() == Qt::RightToLeft);
  const TOrvItemGeometry g = LayoutItem(area, fBoxWidth, fBoxMargin, fCaptionGap, captionLeft);

  if (!text().isEmpty()) {
    const TOrvItemColors item = set.GetItemColor(state);
    p.setFont(StyledFont(font(), item.FontStyle));
    const bool mnemonics = style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this);
    const int flags = Qt::AlignVCenter | (captionLeft ? Qt::AlignRight : Qt::AlignLeft) |
                      (fWordWrap ? Qt::TextWordWrap : Qt::TextSingleLine) |
                      (mnemonics ? Qt::TextShowMnemonic : Qt::TextHideMnemonic);
    DrawStyledText(p, g.Caption, flags, text(), set.ItemStyle(), CaptionColor(), palette());
    if (hasFocus()) {
      const QRect textRect = p.fontMetrics().boundingRect(g.Caption, flags, text());
      DrawFocusRect(p, textRect.adjusted(-1, -1, 1, 1) & area.adjusted(-1, -1, 1, 1),
                    SchemeColor(set.GetFocusFrameColor()), fFocusPenStyle);
    }
  }

  // A null box is filled in the null colour, so it differs from an unchecked one.
  const TColor fill = fState == cbGrayed ? set.BoxNullColor() : set.GetEditColor(state);
  p.fillRect(g.Box, SchemeColor(fill));
  if (fState == cbChecked) DrawMark(p, g.Box, fCheckStyle, SchemeColor(set.GetMarkColor(state)));

  if (!set.Flat()) {
    if (isEnabled()) {
      DrawControlFrame(p, g.Box.adjusted(-2, -2, 2, 2), efsSunken, QColor(), 1, palette());
      p.setPen(ToQColor(cl3DDkShadow, palette()));
      const QRect inner = g.Box.adjusted(-1, -1, 0, 0);
      p.drawLine(inner.topLeft(), inner.topRight());
      p.drawLine(inner.topLeft(), inner.bottomLeft());
    } else {
      p.setPen(ToQColor(clBtnShadow, palette()));
      p.drawRect(g.Box.adjusted(-1, -1, 0, 0));
    }
  } else if (!fBoxOnFocus || fFocused || fMouseOver) {
    p.setPen(SchemeColor(set.GetBoxFrameColor(state)));
    p.drawRect(g.Box.adjusted(-1, -1, 0, 0));
    if (set.BoxFrameSize() == 2) p.drawRect(g.Box.adjusted(-2, -2, 1, 1));
  }
}

bool TOrvCustomCheckBox::event(QEvent* e) {
  if (e->type() == QEvent::Shortcut) {
    // The accelerator focuses the box and, once it has the focus, toggles it.
    if (isEnabled()) {
      setFocus(Qt::ShortcutFocusReason);
      if (hasFocus() && !fReadOnly) Toggle();
    }
    return true;
  }
  return QAbstractButton::event(e);
}

void TOrvCustomCheckBox::keyPressEvent(QKeyEvent* event) {
  if (!event->text().isEmpty()) {
    QChar key = event->text().at(0);
    Q_EMIT OnKeyPress(key);
    if (key.isNull()) return event->accept();
  }
  if (IsEnterKey(event) && fScheme.EnterAsTab()) {
    focusNextChild();
    return event->accept();
  }
  if (IsEscKey(event) && fScheme.ESCAsUndo() && !fReadOnly) {
    // Undo quietly: the state returns to what it was on entry, as if never changed (a screen
    // reader still hears the box change back).
    const TCheckBoxState was = fState;
    fState = fOnEnterValue;
    NotifyStateChange(was);
    Redraw();
    return event->accept();
  }
  if (event->key() == Qt::Key_Space && IsPlainKey(event)) {
    if (!fReadOnly) Toggle();
    return event->accept();
  }
  if (IsCtrlN(event) && AllowKbdNull() && !fReadOnly) {
    SetNull(true);
    Q_EMIT OnNull();
    return event->accept();
  }
  event->ignore();
}

void TOrvCustomCheckBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return event->ignore();
  if (isEnabled()) setFocus(Qt::MouseFocusReason);
  setDown(true);
  event->accept();
}

void TOrvCustomCheckBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return event->ignore();
  setDown(false);
  if (isEnabled() && !fReadOnly && rect().contains(event->position().toPoint()))
    SetChecked(!Checked());
  event->accept();
}

void TOrvCustomCheckBox::focusInEvent(QFocusEvent* event) {
  QAbstractButton::focusInEvent(event);
  fOnEnterValue = fState;
  fFocused = true;
  Redraw();
  Q_EMIT OnEnter();
}

void TOrvCustomCheckBox::focusOutEvent(QFocusEvent* event) {
  QAbstractButton::focusOutEvent(event);
  fFocused = false;
  Redraw();
  Q_EMIT OnExit();
}

void TOrvCustomCheckBox::enterEvent(QEnterEvent* event) {
  QAbstractButton::enterEvent(event);
  fMouseOver = true;
  if (ColorSet().HotTracking()) Redraw();
  Q_EMIT OnMouseEnter();
}

void TOrvCustomCheckBox::leaveEvent(QEvent* event) {
  QAbstractButton::leaveEvent(event);
  fMouseOver = false;
  if (ColorSet().HotTracking()) Redraw();
  Q_EMIT OnMouseExit();
}

void TOrvCustomCheckBox::changeEvent(QEvent* event) {
  QAbstractButton::changeEvent(event);
  switch (event->type()) {
    case QEvent::EnabledChange:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::LayoutDirectionChange:
      Redraw();
      break;
    default:
      break;
  }
}

}  // namespace numora
