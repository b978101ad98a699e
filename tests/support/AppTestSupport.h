#pragma once

#include <QMap>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <vector>

#include "app/platform/Extras.h"
#include "app/platform/MessageBox.h"
#include "app/platform/SecretStore.h"
#include "app/services/DataModule.h"
#include "tests/support/CoreTestSupport.h"

namespace numora {

// Answers every message box of the program during a test and records what it said.
class MessageBoxRecorder {
 public:
  explicit MessageBoxRecorder(QMessageBox::StandardButton answer = QMessageBox::Ok);
  ~MessageBoxRecorder();
  MessageBoxRecorder(const MessageBoxRecorder&) = delete;
  MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

  const std::vector<MessageBoxRequest>& Requests() const { return fRequests; }
  QStringList Texts() const;
  void SetAnswer(QMessageBox::StandardButton answer) { fAnswer = answer; }
  void Clear() { fRequests.clear(); }

 private:
  std::vector<MessageBoxRequest> fRequests;
  QMessageBox::StandardButton fAnswer;
  MessageBoxHook fPrevious;
};

// Answers the save dialog with `path` while it lives, keeping what it was asked.
class SaveDialogAnswer {
 public:
  explicit SaveDialogAnswer(const QString& path)
      : fPrevious(SetSaveDialogHook([this, path](const TSaveDialogRequest& r) {
          fAsked = r;
          return std::optional<QString>(path);
        })) {}
  ~SaveDialogAnswer() { SetSaveDialogHook(std::move(fPrevious)); }
  const TSaveDialogRequest& Asked() const { return fAsked; }

 private:
  TSaveDialogHook fPrevious;
  TSaveDialogRequest fAsked;
};

// Points the loader of the extras module at `file` while it lives, as a missing or broken
// installation would; the linked-in table afterwards.
class ExtrasFromFile {
 public:
  explicit ExtrasFromFile(const QString& file) { SetExtrasFileForTest(file); }
  ~ExtrasFromFile() { UseLinkedExtras(numora_extras_table()); }
  ExtrasFromFile(const ExtrasFromFile&) = delete;
  ExtrasFromFile& operator=(const ExtrasFromFile&) = delete;
};

// A widget test: regional settings fixed, and any message box recorded (not shown).
class WidgetTest : public RegionalSettingsTest {
 protected:
  MessageBoxRecorder fMessages;
};

// What the secret store of the program holds in a test: every test program uses this stand-in.
struct TTestSecrets {
  QMap<QString, QString> Entries;
  bool Answers = true;  // false: behaves as a machine without a secret store
  int Reads = 0;
  int Writes = 0;
};
TTestSecrets& TestSecrets();
std::unique_ptr<TSecretStore> MakeTestSecretStore();

// Shows a top-level widget and waits until it is active, so it receives focus events offscreen.
bool ShowAndActivate(QWidget* w);

}  // namespace numora
