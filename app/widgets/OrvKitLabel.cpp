/*
 * Draws a QLabel's plain text through its own paintEvent with a label style, and can size itself
 * to the text. When attached to another widget, it places itself on one side of that widget with
 * alignment and margins. It follows the widget's moves and resizes through an event filter, and
 * its own moves, resizes and font changes re-run the fitting and placing. Hot tracking swaps in a
 * hover colour and underline and restores the saved ones on leave. A left-button release inside
 * the label raises OnClick.
 */
#include "app/widgets/OrvKitLabel.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include "app/platform/Colors.h"

namespace numora {

TOrvCustomLabel::TOrvCustomLabel(QWidget* parent) : TOrvCustomLabel(QString(), parent) {}

TOrvCustomLabel::TOrvCustomLabel(const QString& caption, QWidget* parent)
    : QLabel(caption, parent) {
  // Drawn by paintEvent as plain text; markup would be shown literally anyway.
  setTextFormat(Qt::PlainText);
  // The hover colour starts as the palette's highlight colour.
  fHotColor = palette().color(QPalette::Highlight);
  FitToText();
}

TOrvCustomLabel::~TOrvCustomLabel() {
  Detach();
}

void TOrvCustomLabel::SetCaption(const QString& caption) {
  QLabel::setText(caption);
  FitToText();
}

void TOrvCustomLabel::SetAutoSize(bool value) {
  fAutoSize = value;
  FitToText();
}

void TOrvCustomLabel::SetLabelStyle(TOrvLabelStyle value) {
  fLabelStyle = value;
  update();
}

void TOrvCustomLabel::SetTransparent(bool value) {
  fTransparent = value;
  update();
}

QColor TOrvCustomLabel::FontColor() const {
  return palette().color(QPalette::WindowText);
}

void TOrvCustomLabel::SetFontColor(const QColor& value) {
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, value);
  setPalette(pal);
}

void TOrvCustomLabel::SetAttachToControl(QWidget* control) {
  if (control == fAttachControl) return;
  // The old field's filter and link are dropped first, so only one field is ever watched.
  Detach();
  if (!control) return;
  fAttachControl = control;
  // The field may go first: drop the link so the label never touches a dead widget.
  fDestroyedConnection =
      connect(control, &QObject::destroyed, this, [this] { fAttachControl = nullptr; });
  control->installEventFilter(this);
  PlaceLabel();
  // As buddy, the field takes focus when the label's mnemonic is typed.
  setBuddy(control);
}

void TOrvCustomLabel::Detach() {
  if (fDestroyedConnection) disconnect(fDestroyedConnection);
  fDestroyedConnection = {};
  if (fAttachControl) fAttachControl->removeEventFilter(this);
  fAttachControl = nullptr;
  setBuddy(nullptr);
}

void TOrvCustomLabel::SetAttachMarginH(int value) {
  if (value == fMarginH) return;
  fMarginH = value;
  PlaceLabel();
}

void TOrvCustomLabel::SetAttachMarginV(int value) {
  if (value == fMarginV) return;
  fMarginV = value;
  PlaceLabel();
}

void TOrvCustomLabel::SetAttachType(TOrvLabelAttachType value) {
  if (value == fAttachType) return;
  fAttachType = value;
  PlaceLabel();
}

void TOrvCustomLabel::SetAttachAlignH(TOrvLabelAttachAlignH value) {
  if (value == fAttachAlignH) return;
  fAttachAlignH = value;
  // A new alignment starts from zero margin, since the old offset was measured from another edge.
  fMarginH = 0;
  PlaceLabel();
}

void TOrvCustomLabel::SetAttachAlignV(TOrvLabelAttachAlignV value) {
  if (value == fAttachAlignV) return;
  fAttachAlignV = value;
  fMarginV = 0;
  PlaceLabel();
}

QRect TOrvCustomLabel::FieldRect() const {
  const QRect r = fAttachControl->geometry();
  QWidget* fieldParent = fAttachControl->parentWidget();
  QWidget* ownParent = parentWidget();
  if (fieldParent == ownParent || !fieldParent || !ownParent) return r;
  // The field's position is converted through global coordinates when the two widgets have
  // different parents.
  return QRect(ownParent->mapFromGlobal(fieldParent->mapToGlobal(r.topLeft())), r.size());
}

void TOrvCustomLabel::PlaceLabel() {
  if (!fAttachControl || fPlacing) return;
  const QRect f = FieldRect();
  const int L = f.x(), T = f.y(), W = f.width(), H = f.height();
  const int w = width(), h = height();
  const int mh = fMarginH, mv = fMarginV;
  auto byAlignH = [&] {
    switch (fAttachAlignH) {
      case elhCenter:
        return L + (W - w) / 2 + mh;
      case elhRight:
        return L + W + mh - w;
      case elhLeft:
        break;
    }
    return L + mh;
  };
  auto byAlignV = [&] {
    switch (fAttachAlignV) {
      case elvCenter:
        return T + (H - h) / 2 + mv;
      case elvBottom:
        return T + H + mv - h;
      case elvTop:
        break;
    }
    return T + mv;
  };
  QPoint pos;
  switch (fAttachType) {
    case elaLeft:
      // Example: field at 100,50 sized 120×24, label 40×16, margin 4, centred: the label goes to
      // 56,54.
      pos = {L - w - mh, byAlignV()};
      break;
    case elaRight:
      pos = {L + W + mh, byAlignV()};
      break;
    case elaTop:
      pos = {byAlignH(), T - h - mv};
      break;
    case elaBottom:
      pos = {byAlignH(), T + H + mv};
      break;
  }
  // move raises the label's own moveEvent, which calls PlaceLabel again; the flag stops that loop.
  // A move made by other code is snapped back to the attached place.
  fPlacing = true;
  move(pos);
  fPlacing = false;
}

void TOrvCustomLabel::FitToText() {
  if (!fAutoSize) return;
  // Wrapped text keeps its width and grows in height; otherwise the label takes its natural size.
  if (wordWrap() && width() > 0)
    resize(width(), qMax(heightForWidth(width()), sizeHint().height()));
  else
    resize(sizeHint());
}

QSize TOrvCustomLabel::sizeHint() const {
  const QString t = text();
  const bool mnemonics = style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this);
  // An empty caption keeps the height of one line, so the label does not collapse.
  if (t.isEmpty() || (mnemonics && t == QStringLiteral("&"))) {
    const QFontMetrics fm(font());
    const QMargins m = contentsMargins();
    return QSize(fm.horizontalAdvance(QLatin1Char(' ')) + m.left() + m.right() + 2 * margin(),
                 fm.height() + m.top() + m.bottom() + 2 * margin());
  }
  return QLabel::sizeHint();
}

QSize TOrvCustomLabel::minimumSizeHint() const {
  return text().isEmpty() ? sizeHint() : QLabel::minimumSizeHint();
}

bool TOrvCustomLabel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == fAttachControl &&
      (event->type() == QEvent::Move || event->type() == QEvent::Resize))
    PlaceLabel();
  return QLabel::eventFilter(watched, event);
}

void TOrvCustomLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!fTransparent) p.fillRect(rect(), palette().color(backgroundRole()));
  const bool mnemonics = style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this);
  int flags = int(alignment()) | (mnemonics ? Qt::TextShowMnemonic : Qt::TextHideMnemonic);
  if (wordWrap()) flags |= Qt::TextWordWrap;
  const QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  // Disabled labels use the system grey text colour instead of the font colour.
  const QColor color = isEnabled() ? FontColor() : ToQColor(clGrayText, palette());
  DrawStyledText(p, r, flags, text(), fLabelStyle, color, palette());
}

void TOrvCustomLabel::enterEvent(QEnterEvent* event) {
  fMouseOver = true;
  if (fHotTrack) {
    // The current colour and underline are saved so that leaveEvent can restore them.
    fHoldColor = FontColor();
    fHoldUnderline = font().underline();
    SetFontColor(fHotColor);
    QFont f = font();
    f.setUnderline(fHotUnderline);
    setFont(f);
  }
  QLabel::enterEvent(event);
  Q_EMIT OnMouseEnter();
}

void TOrvCustomLabel::leaveEvent(QEvent* event) {
  fMouseOver = false;
  if (fHotTrack) {
    SetFontColor(fHoldColor);
    QFont f = font();
    f.setUnderline(fHoldUnderline);
    setFont(f);
  }
  QLabel::leaveEvent(event);
  Q_EMIT OnMouseExit();
}

void TOrvCustomLabel::moveEvent(QMoveEvent* event) {
  QLabel::moveEvent(event);
  // A label that has grown or moved is placed again, since the side and alignment depend on its
  // width and height.
  PlaceLabel();
}

void TOrvCustomLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  PlaceLabel();
}

void TOrvCustomLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  // Font and style changes alter the text's size, so an auto-sized label is fitted again.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) FitToText();
}

void TOrvCustomLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  // Releasing outside the label cancels the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    Q_EMIT OnClick();
}

}  // namespace numora
