#include "tests/support/AppTestSupport.h"

#include <QTest>
#include <QWidget>

namespace numora {

MessageBoxRecorder::MessageBoxRecorder(QMessageBox::StandardButton answer) : fAnswer(answer) {
  fPrevious = SetMessageBoxHook([this](const MessageBoxRequest& r) {
    fRequests.push_back(r);
    return fAnswer;
  });
}

MessageBoxRecorder::~MessageBoxRecorder() {
  SetMessageBoxHook(std::move(fPrevious));
}

QStringList MessageBoxRecorder::Texts() const {
  QStringList out;
  for (const auto& r : fRequests) out << r.text;
  return out;
}

bool ShowAndActivate(QWidget* w) {
  w->show();
  w->activateWindow();
  return QTest::qWaitForWindowActive(w);
}

}  // namespace numora
