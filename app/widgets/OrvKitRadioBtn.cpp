#include "app/widgets/OrvKitRadioBtn.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

#include "app/platform/Colors.h"
#include "app/widgets/OrvKitAccessible.h"
#include "app/widgets/OrvKitGroupCtrls.h"

namespace numora {

namespace {

class TRadioBtnAccessible : public QAccessibleWidget {
 public:
  explicit TRadioBtnAccessible(TOrvRadioBtn* button)
      : QAccessibleWidget(button, QAccessible::RadioButton) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && Button()->accessibleName().isEmpty())
      return QString(Button()->text()).remove(QLatin1Char('&'));
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = Button()->isChecked();
    s.readOnly = Button()->ReadOnly();
    return s;
  }
  QStringList actionNames() const override {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action == pressAction() && Button()->isEnabled())
      Button()->click();
    else
      QAccessibleWidget::doAction(action);
  }

 private:
  TOrvRadioBtn* Button() const { return static_cast<TOrvRadioBtn*>(widget()); }
};

// Screen readers hear these buttons as radio buttons, not check boxes (Qt calls a checkable
// button that is not auto-exclusive a check box).
void InstallRadioBtnAccessibility() {
  InstallAccessibleFactory<TOrvRadioBtn, TRadioBtnAccessible>();
}
Q_COREAPP_STARTUP_FUNCTION(InstallRadioBtnAccessibility)

}  // namespace

TOrvRadioBtn::TOrvRadioBtn(QWidget* parent) : TOrvRadioBtn(QString(), parent) {}

TOrvRadioBtn::TOrvRadioBtn(const QString& caption, QWidget* parent) : QAbstractButton(parent) {
  setText(caption);
  setCheckable(true);
  // The group decides which button is checked; Qt's own exclusivity would fight it.
  setAutoExclusive(false);
  setFocusPolicy(Qt::StrongFocus);
}

void TOrvRadioBtn::SetReadOnly(bool value) {
  if (value == fReadOnly) return;
  fReadOnly = value;
  update();
}

void TOrvRadioBtn::SetTransparent(bool value) {
  if (value == fTransparent) return;
  fTransparent = value;
  update();
}

void TOrvRadioBtn::SetAlignCaption(TOrvAlignCaption value) {
  if (value == fAlignCaption) return;
  fAlignCaption = value;
  update();
}

void TOrvRadioBtn::SetItemGap(int value) {
  if (value == fItemGap) return;
  fItemGap = value;
  updateGeometry();
  update();
}

void TOrvRadioBtn::SetBoxWidth(int value) {
  if (value == fBoxWidth || value < 1) return;
  fBoxWidth = value;
  updateGeometry();
  update();
}

void TOrvRadioBtn::SetFocusPenStyle(Qt::PenStyle value) {
  if (value == fFocusPenStyle) return;
  fFocusPenStyle = value;
  update();
}

TOrvControlState TOrvRadioBtn::ControlState() const {
  TOrvControlState s;
  s.Enabled = isEnabled();
  s.ReadOnly = fReadOnly;
  s.Focused = hasFocus();
  s.Hot = fMouseOver;
  return s;
}

void TOrvRadioBtn::SchemeChanged() {
  update();
  Q_EMIT OnColorSetChange();
}

QSize TOrvRadioBtn::sizeHint() const {
  const QFontMetrics fm(font());
  const int textWidth = fm.horizontalAdvance(WithoutMnemonics(text()));
  return QSize(fBoxWidth + fItemGap + textWidth + 4, qMax(fm.height(), fBoxWidth) + 4);
}

QColor TOrvRadioBtn::CaptionColor() const {
  return TextColorOn(fScheme.ColorSet().GetItemColor(ControlState()).Color,
                     fTransparent && parentWidget() ? BackgroundBehind(parentWidget())
                                                    : palette().color(backgroundRole()));
}

void TOrvRadioBtn::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!fTransparent) p.fillRect(rect(), palette().color(backgroundRole()));
  const TOrvItemColorSet& set = fScheme.ColorSet();
  const TOrvControlState state = ControlState();
  const bool captionLeft =
      (fAlignCaption == eacCaptionLeft) != (layoutDirection() == Qt::RightToLeft);
  const TOrvItemGeometry g = LayoutItem(rect(), fBoxWidth, 1, fItemGap, captionLeft);

  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(g.Box).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setBrush(SchemeColor(set.GetEditColor(state)));
  if (set.Flat()) {
    p.setPen(QPen(SchemeColor(set.GetBoxFrameColor(state)), qMax(1, set.BoxFrameSize())));
    p.drawEllipse(box);
  } else {
    // Sunken: dark upper-left half, light lower-right half.
    p.setPen(Qt::NoPen);
    p.drawEllipse(box);
    const QColor dark = ToQColor(clBtnShadow, palette());
    p.setPen(dark);
    p.drawArc(box, 45 * 16, 180 * 16);
    p.setPen(isEnabled() ? ToQColor(clBtnHighlight, palette()) : dark);
    p.drawArc(box, 225 * 16, 180 * 16);
  }
  if (isChecked()) {
    const qreal inset = fBoxWidth / 4.0 + 0.5;
    p.setPen(Qt::NoPen);
    p.setBrush(SchemeColor(set.GetMarkColor(state)));
    p.drawEllipse(box.adjusted(inset, inset, -inset, -inset));
  }
  p.restore();

  if (text().isEmpty()) return;
  const TOrvItemColors item = set.GetItemColor(state);
  p.setFont(StyledFont(font(), item.FontStyle));
  const bool mnemonics = style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this);
  const int flags = Qt::AlignVCenter | (captionLeft ? Qt::AlignRight : Qt::AlignLeft) |
                    (mnemonics ? Qt::TextShowMnemonic : Qt::TextHideMnemonic);
  DrawStyledText(p, g.Caption, flags, text(), set.ItemStyle(), CaptionColor(), palette());
  if (hasFocus()) {
    const QRect textRect = p.fontMetrics().boundingRect(g.Caption, flags, text());
    DrawFocusRect(p, textRect.adjusted(-1, -1, 1, 1) & rect(),
                  SchemeColor(set.GetFocusFrameColor()), fFocusPenStyle);
  }
}

void TOrvRadioBtn::enterEvent(QEnterEvent* event) {
  QAbstractButton::enterEvent(event);
  fMouseOver = true;
  if (fScheme.ColorSet().HotTracking()) update();
  Q_EMIT OnMouseEnter();
}

void TOrvRadioBtn::leaveEvent(QEvent* event) {
  QAbstractButton::leaveEvent(event);
  fMouseOver = false;
  if (fScheme.ColorSet().HotTracking()) update();
  Q_EMIT OnMouseExit();
}

void TOrvRadioBtn::nextCheckState() {
  // A radio button is never unchecked by clicking it.
  if (!fReadOnly) setChecked(true);
}

TOrvGroupBtn::TOrvGroupBtn(TOrvCustomRadioGroup* group, int index)
    : TOrvRadioBtn(group), fGroup(group), fIndex(index) {}

void TOrvGroupBtn::keyPressEvent(QKeyEvent* event) {
  if (fGroup->GroupKeyPress(event)) return;
  if (fGroup->ArrowKey(fIndex, event)) return;
  TOrvRadioBtn::keyPressEvent(event);
}

void TOrvGroupBtn::enterEvent(QEnterEvent* event) {
  fGroup->ButtonMouseOver(true);
  TOrvRadioBtn::enterEvent(event);
}

void TOrvGroupBtn::leaveEvent(QEvent* event) {
  fGroup->ButtonMouseOver(false);
  TOrvRadioBtn::leaveEvent(event);
}

void TOrvGroupBtn::nextCheckState() {
  // The group checks the button when it takes the click.
}

}  // namespace numora
