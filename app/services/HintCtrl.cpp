#include "app/services/HintCtrl.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QToolTip>
#include <QWidget>

#include "app/services/ShellIcons.h"

namespace numora {

namespace {

// The wake-up delay is a style hint in Qt, so the delays live in a proxy of the style.
class HintStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int fPause = 500;
  int fShortPause = 50;

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_ToolTip_WakeUpDelay) return QToolTip::isVisible() ? fShortPause : fPause;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }

  // Every tool bar asks for these when it is made; the style's own are image files, and the
  // first image file read loads every image format plugin, which would delay start-up.
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                     const QWidget* widget) const override {
    if (icon == SP_ToolBarHorizontalExtensionButton) return ToolBarExtensionIcon(false);
    if (icon == SP_ToolBarVerticalExtensionButton) return ToolBarExtensionIcon(true);
    return QProxyStyle::standardIcon(icon, option, widget);
  }
};

HintStyle* TheStyle() {
  if (auto* s = dynamic_cast<HintStyle*>(QApplication::style())) return s;
  QStyle* base = QStyleFactory::create(QApplication::style()->name());
  auto* s = new HintStyle(base);  // the application owns it
  QApplication::setStyle(s);
  return s;
}

}  // namespace

TOrvHintCtrl::TOrvHintCtrl(QObject* parent) : QObject(parent) {
  TheStyle();
  qApp->installEventFilter(this);
}

TOrvHintCtrl::~TOrvHintCtrl() {
  qApp->removeEventFilter(this);
}

void TOrvHintCtrl::SetShowHints(bool value) {
  fShowHints = value;
  if (!value) QToolTip::hideText();
}

void TOrvHintCtrl::SetDelays(int pause, int hidePause, int shortPause) {
  HintStyle* s = TheStyle();
  s->fPause = pause < 0 ? 0 : pause;
  s->fShortPause = shortPause < 0 ? 0 : shortPause;
  fHidePause = hidePause;
}

int TOrvHintCtrl::Pause() const {
  return TheStyle()->fPause;
}

int TOrvHintCtrl::ShortPause() const {
  return TheStyle()->fShortPause;
}

void TOrvHintCtrl::SetColors(const QColor& background, const QColor& text) {
  QPalette p = QToolTip::palette();
  if (background.isValid()) {
    p.setColor(QPalette::All, QPalette::ToolTipBase, background);
    p.setColor(QPalette::All, QPalette::Window, background);
  }
  if (text.isValid()) {
    p.setColor(QPalette::All, QPalette::ToolTipText, text);
    p.setColor(QPalette::All, QPalette::WindowText, text);
  }
  QToolTip::setPalette(p);
}

void TOrvHintCtrl::SetHintFont(const QString& name, int pointSize) {
  QFont f = QToolTip::font();
  if (!name.isEmpty()) f.setFamily(name);
  if (pointSize > 0) f.setPointSize(pointSize);
  QToolTip::setFont(f);
}

bool TOrvHintCtrl::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
    return QObject::eventFilter(watched, event);
  if (!fShowHints) return true;
  auto* w = static_cast<QWidget*>(watched);
  const QString tip = w->toolTip();
  // Widgets without a tip of their own (item views, tab bars) keep their own handling.
  if (tip.isEmpty() || fHidePause <= 0) return false;
  const auto* help = static_cast<QHelpEvent*>(event);
  QToolTip::showText(help->globalPos(), tip, w, QRect(), fHidePause);
  return true;
}

}  // namespace numora
