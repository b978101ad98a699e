#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

#include "app/frame/CalcPage.h"
#include "app/platform/RegionalSettings.h"
#include "app/services/DataModule.h"
#include "app/services/HelpViewer.h"
#include "app/shell/LogWindow.h"
#include "app/shell/MainWindow.h"
#include "core/settings/GenPref.h"
#include "tests/support/AppTestSupport.h"

namespace numora {

// A program run in a test: its own configuration folder, the settings at their start values,
// help requests recorded instead of opening the viewer.
class ShellTest : public WidgetTest {
 protected:
  ShellTest() {
    fPreviousHelp = SetHelpHook([this](int context) { fHelp.push_back(context); });
  }
  ~ShellTest() override {
    Stop();
    SetHelpHook(std::move(fPreviousHelp));
    Prefs() = TGenPrefs{};
    CalcOptions() = TOrvCalcOptions{};
  }

  TConfigLocation Location() const { return {FromQString(fDir.path() + "/"), u"tester"}; }
  QString ConfigFile() const { return fDir.filePath(QStringLiteral("tester.cfg")); }

  // Program start with the settings in memory reset, as a new process has them.
  void Start() {
    Prefs() = TGenPrefs{};
    CalcOptions() = TOrvCalcOptions{};
    fDM = std::make_unique<TOrvDM>(Location());
    fMain = std::make_unique<TMainForm>();
    fMain->show();
  }
  // Program end: the main window saves the settings, the data module writes the file.
  void Stop() {
    fMain.reset();
    fDM.reset();
  }

  TDoCalcsForm& Log() { return *fMain->LogForm(); }

  QTemporaryDir fDir;
  std::unique_ptr<TOrvDM> fDM;
  std::unique_ptr<TMainForm> fMain;
  std::vector<int> fHelp;
  THelpHook fPreviousHelp;
};

inline void Click(QWidget* w) {
  QTest::mouseClick(w, Qt::LeftButton);
}

// Replaces an edit's text as a user does, and leaves the edit with Tab.
inline void TypeInto(QWidget* edit, const QString& text) {
  edit->setFocus(Qt::TabFocusReason);
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(edit, text);
  QTest::keyClick(edit, Qt::Key_Tab);
}

inline QString ReadFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<missing>");
  return QString::fromUtf8(f.readAll());
}

}  // namespace numora
