#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <ostream>

#include "core/settings/OrvKitUICtrl.h"
#include "tests/support/AppTestSupport.h"

// gtest prints texts readably.
inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}

namespace numora {

// A form whose fields are stacked in tab order, shown and active, with the program's two
// UI controls at hand.
class FormTest : public WidgetTest {
 protected:
  FormTest() {
    ConfigureProgramUICtrls(fUICtrl, fGrpUICtrl);
    fForm = std::make_unique<QWidget>();
    fLayout = new QVBoxLayout(fForm.get());
  }

  template <class T>
  T* Add(const char* name) {
    auto* w = new T(fForm.get());
    w->setObjectName(QString::fromLatin1(name));
    w->setAccessibleName(QString::fromLatin1(name));
    fLayout->addWidget(w);
    return w;
  }

  void Show() { ASSERT_TRUE(ShowAndActivate(fForm.get())); }

  // Tabbing into a field selects its text, so typing replaces it.
  static void TabInto(QWidget* w) {
    w->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // The first field already has the focus once the form is shown.
    if (auto* edit = qobject_cast<QLineEdit*>(Focused())) edit->selectAll();
  }
  static void Type(QWidget* w, const char* text) { QTest::keyClicks(w, QString::fromUtf8(text)); }
  static void Key(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(w, key, mods);
  }
  // Leaves by Tab and lets a focus handed back arrive.
  static void Leave(QWidget* w) {
    QTest::keyClick(w, Qt::Key_Tab);
    QCoreApplication::processEvents();
  }
  static QWidget* Focused() { return QApplication::focusWidget(); }

  TOrvUICtrl fUICtrl;
  TOrvUICtrl fGrpUICtrl;
  std::unique_ptr<QWidget> fForm;
  QVBoxLayout* fLayout;
};

}  // namespace numora
