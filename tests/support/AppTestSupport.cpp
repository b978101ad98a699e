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

TTestSecrets& TestSecrets() {
  static TTestSecrets secrets;
  return secrets;
}

namespace {

class TTestSecretStore : public TSecretStore {
 public:
  void Read(const QString& key, TReadDone done) override {
    ++TestSecrets().Reads;
    done(TestSecrets().Answers,
         TestSecrets().Answers ? TestSecrets().Entries.value(key) : QString());
  }
  void Write(const QString& key, const QString& secret, TWriteDone done) override {
    ++TestSecrets().Writes;
    if (TestSecrets().Answers) {
      if (secret.isEmpty())
        TestSecrets().Entries.remove(key);
      else
        TestSecrets().Entries.insert(key, secret);
    }
    done(TestSecrets().Answers);
  }
};

}  // namespace

std::unique_ptr<TSecretStore> MakeTestSecretStore() {
  return std::make_unique<TTestSecretStore>();
}

bool ShowAndActivate(QWidget* w) {
  w->show();
  w->activateWindow();
  return QTest::qWaitForWindowActive(w);
}

}  // namespace numora
