#include "app/widgets/OrvKitMessageLbl.h"

#include <QAccessibleWidget>
#include <QCoreApplication>

#include "app/widgets/OrvKitAccessible.h"

namespace numora {

namespace {

// A notification to the accessibility bus: a screen reader speaks one when it shows, which is
// how a message that appears away from the focus reaches the user.
class TMessageLblAccessible : public QAccessibleWidget {
 public:
  explicit TMessageLblAccessible(TOrvMessageLbl* line)
      : QAccessibleWidget(line, QAccessible::Notification) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return Line()->SpokenText();
    if (t == QAccessible::Value) return Line()->Message();
    return QAccessibleWidget::text(t);
  }

 private:
  TOrvMessageLbl* Line() const { return static_cast<TOrvMessageLbl*>(widget()); }
};

void InstallMessageLblAccessibility() {
  InstallAccessibleFactory<TOrvMessageLbl, TMessageLblAccessible>();
}
Q_COREAPP_STARTUP_FUNCTION(InstallMessageLblAccessibility)

}  // namespace

TOrvMessageLbl::TOrvMessageLbl(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setFocusPolicy(Qt::NoFocus);
}

void TOrvMessageLbl::SetCaption(const QString& caption) {
  fCaption = caption;
}

QString TOrvMessageLbl::SpokenText() const {
  if (fCaption.isEmpty()) return text();
  if (text().isEmpty()) return fCaption;
  return fCaption + QLatin1Char(' ') + text();
}

void TOrvMessageLbl::SetHideWhenEmpty(bool value) {
  fHideWhenEmpty = value;
  if (value) setVisible(!text().isEmpty());
}

void TOrvMessageLbl::SetMessage(const QString& message) {
  const bool changed = message != text();
  setText(message);
  const bool shown = !message.isEmpty();
  // Selectable lines take the focus by themselves; the policy comes after the flags.
  setTextInteractionFlags(shown ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                : Qt::NoTextInteraction);
  setFocusPolicy(shown ? Qt::StrongFocus : Qt::NoFocus);
  if (fHideWhenEmpty) setVisible(shown);
  if (!changed) return;
  QAccessibleEvent named(this, QAccessible::NameChanged);
  SendAccessibleEvent(named);
  if (shown && isVisible()) {
    // Shown anew, so that the bus tells the screen reader to speak it.
    QAccessibleEvent appeared(this, QAccessible::ObjectShow);
    SendAccessibleEvent(appeared);
  }
}

}  // namespace numora
