/*
 * Paints a frame whose top edge runs through a caption, taking colours, frame style and heading
 * style from the linked colour scheme and the current control state. Focus is followed for the
 * box's whole subtree through the application's focusChanged signal, which raises DoEnter or
 * DoExit only when focus crosses the subtree's border. The mouse state is tracked only for
 * hot-tracked colours. Derived boxes hook in through the virtual DoEnter, DoExit, SchemeChanged
 * and KeepsHotOnLeave, and through KeyPressConsumed, which gives OnKeyPress handlers the first
 * look at a typed character.
 */
#include "app/widgets/OrvKitGroupCtrls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

#include "app/platform/Colors.h"

namespace numora {
TOrvGroupBox::TOrvGroupBox(QWidget* parent) : TOrvGroupBox(QString(), parent) {}

TOrvGroupBox::TOrvGroupBox(const QString& caption, QWidget* parent) : QWidget(parent) {
  fCaptionFont = font();
  // An application-wide signal is used because a focus change between two children never reaches
  // the box's own focus events.
  fFocusConnection = connect(qApp, &QApplication::focusChanged, this, &TOrvGroupBox::FocusChanged);
  SetCaption(caption);
  UpdateMargins();
}

TOrvGroupBox::~TOrvGroupBox() {
  // This disconnects before the QWidget base deletes the children, so focus leaving a dying child
  // does not reach FocusChanged.
  StopFocusTracking();
}

void TOrvGroupBox::StopFocusTracking() {
  if (fFocusConnection) disconnect(fFocusConnection);
  fFocusConnection = {};
}

void TOrvGroupBox::SetCaption(const QString& caption) {
  fCaption = caption;
  setAccessibleName(WithoutMnemonics(caption));
  update();
}

void TOrvGroupBox::SetUICtrl(TOrvUICtrl* ctrl) {
  fScheme.SetUICtrl(ctrl);
}

void TOrvGroupBox::SetUIUsage(TOrvUIUsageTypes value) {
  fScheme.SetUIUsage(value);
  SchemeChanged();
}

void TOrvGroupBox::SetAlignCaption(TOrvAlignCaption value) {
  if (value == fAlignCaption) return;
  fAlignCaption = value;
  update();
}

void TOrvGroupBox::SetCaptionFont(const QFont& value) {
  fCaptionFont = value;
  update();
}

void TOrvGroupBox::SetCaptionMargin(int value) {
  if (value == fCaptionMargin) return;
  fCaptionMargin = value;
  update();
}

void TOrvGroupBox::SetReadOnly(bool value) {
  fReadOnly = value;
  update();
}

void TOrvGroupBox::SetTransparent(bool value) {
  if (value == fTransparent) return;
  fTransparent = value;
  update();
}

TOrvControlState TOrvGroupBox::ControlState() const {
  TOrvControlState s;
  s.Enabled = isEnabled();
  s.ReadOnly = fReadOnly;
  s.Focused = fFocused;
  s.Hot = fMouseOver;
  return s;
}

void TOrvGroupBox::SchemeChanged() {
  update();
  Q_EMIT OnColorSetChange();
}

void TOrvGroupBox::UpdateMargins() {
  // Children sit below one text line and inside the frame.
  setContentsMargins(2, fontMetrics().height(), 2, 2);
}

int TOrvGroupBox::FrameTop() const {
  if (fCaption.isEmpty()) return 2;
  return QFontMetrics(fCaptionFont).height() / 2 + 1;
}

QRect TOrvGroupBox::CaptionRect() const {
  if (fCaption.isEmpty()) return {};
  const TOrvHeadingColors heading = fScheme.ColorSet().GetHeadingColors(ControlState());
  const QFontMetrics fm(StyledFont(fCaptionFont, heading.FontStyle));
  // The trailing space widens the caption gap, and mnemonic markers are left out so that they take
  // no width.
  const int textWidth = fm.horizontalAdvance(WithoutMnemonics(fCaption + QLatin1Char(' ')));
  const int w = width();
  int left, right;
  // Right-to-left layout always puts the caption at the right. Example with width 200, margin 8
  // and text 50: right-aligned gives 141 to 193; left-aligned gives 7 to 59.
  if (fAlignCaption == eacCaptionRight || layoutDirection() == Qt::RightToLeft) {
    left = qMax(fCaptionMargin, w - textWidth - fCaptionMargin) - 1;
    right = w - fCaptionMargin + 1;
  } else {
    left = fCaptionMargin - 1;
    right = qMin(textWidth + fCaptionMargin, w) + 1;
  }
  // The width is kept at zero or more when the box is narrower than its margins.
  return QRect(left, 0, qMax(0, right - left), fm.height());
}

void TOrvGroupBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!fTransparent) p.fillRect(rect(), palette().color(backgroundRole()));
  const TOrvGroupColorSet& set = fScheme.ColorSet();
  const TOrvControlState state = ControlState();
  const int top = FrameTop();
  const QRect frame(0, top, width(), height() - top);
  const int penWidth = qMax(1, set.GroupFrameWidth());
  const QColor frameColor = SchemeColor(set.GetFrameColor(state));
  // Wide pens are inset by half their width so that the whole stroke stays inside the widget; a
  // 3-pixel pen is inset by 1.5.
  const qreal half = penWidth / 2.0;
  switch (set.GroupFrameStyle()) {
    case egfsNone:
      break;
    case egfsNormal:
      // Etched: a light frame with a dark one a pixel up and to the left.
      p.setPen(ToQColor(clBtnHighlight, palette()));
      p.drawRect(frame.adjusted(1, 1, -1, -1));
      p.setPen(ToQColor(clBtnShadow, palette()));
      p.drawRect(frame.adjusted(0, 0, -2, -2));
      break;
    case egfsSimple:
      p.setPen(QPen(frameColor, penWidth));
      p.drawRect(QRectF(frame).adjusted(half, half, -half, -half));
      break;
    case egfsRound:
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(QPen(frameColor, penWidth));
      p.drawRoundedRect(QRectF(frame).adjusted(half, half, -half, -half), 7.5, 7.5);
      // Antialiasing is switched off again before the caption is filled and drawn.
      p.setRenderHint(QPainter::Antialiasing, false);
      break;
  }
  if (fCaption.isEmpty()) return;
  const TOrvHeadingColors heading = set.GetHeadingColors(state);
  const QRect captionRect = CaptionRect();
  // Filling the caption's rectangle hides the frame line that runs behind the text.
  p.fillRect(captionRect, HeadingBackground());
  p.setFont(StyledFont(fCaptionFont, heading.FontStyle));
  const bool mnemonics = style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this);
  const int flags = Qt::AlignVCenter | Qt::AlignHCenter | Qt::TextSingleLine |
                    (mnemonics ? Qt::TextShowMnemonic : Qt::TextHideMnemonic);
  DrawStyledText(p, captionRect, flags, fCaption + QLatin1Char(' '), set.HeadingStyle(),
                 HeadingTextColor(), palette());
}

QColor TOrvGroupBox::HeadingBackground() const {
  const QColor bk = SchemeColor(fScheme.ColorSet().GetHeadingColors(ControlState()).BkColor);
  if (bk.isValid()) return bk;
  // Without a scheme colour, a transparent box takes the colour showing behind it, so the caption
  // blends in rather than showing its own palette.
  return fTransparent && parentWidget() ? BackgroundBehind(parentWidget())
                                        : palette().color(backgroundRole());
}

QColor TOrvGroupBox::HeadingTextColor() const {
  return TextColorOn(fScheme.ColorSet().GetHeadingColors(ControlState()).Color,
                     HeadingBackground());
}

void TOrvGroupBox::SetMouseOver(bool value) {
  if (value == fMouseOver) return;
  fMouseOver = value;
  // Hover changes colours only under hot tracking, so otherwise no repaint is needed.
  if (fScheme.ColorSet().HotTracking()) update();
}

void TOrvGroupBox::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  SetMouseOver(true);
  Q_EMIT OnMouseEnter();
}

void TOrvGroupBox::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  // A derived box may keep the hot state, such as a radio group while the mouse is on one of its
  // buttons.
  if (!KeepsHotOnLeave()) SetMouseOver(false);
  Q_EMIT OnMouseExit();
}

void TOrvGroupBox::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) UpdateMargins();
}

void TOrvGroupBox::FocusChanged(QWidget* old, QWidget* now) {
  auto inside = [this](QWidget* w) { return w && (w == this || isAncestorOf(w)); };
  // Example: focus moving from one child to another leaves both inside, so neither DoEnter nor
  // DoExit runs.
  const bool was = inside(old), is = inside(now);
  if (!was && is) DoEnter();
  if (was && !is) DoExit();
}

void TOrvGroupBox::DoEnter() {
  fFocused = true;
  update();
  Q_EMIT OnEnter();
}

void TOrvGroupBox::DoExit() {
  fFocused = false;
  update();
  Q_EMIT OnExit();
}

bool TOrvGroupBox::KeyPressConsumed(QKeyEvent* event) {
  const QString text = event->text();
  // Keys without text, such as arrows, are passed on without emitting.
  if (text.isEmpty()) return false;
  QChar key = text.at(0);
  Q_EMIT OnKeyPress(key);
  // A handler consumes the key by setting the referenced character to null; any other value lets
  // the key go on.
  if (!key.isNull()) return false;
  event->accept();
  return true;
}

}  // namespace numora
