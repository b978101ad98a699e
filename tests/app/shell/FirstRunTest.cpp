#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <optional>

#include "app/platform/ConfigLocation.h"
#include "tests/app/shell/ShellTestSupport.h"

namespace numora {

namespace {

// A fresh account: HOME and XDG_CONFIG_HOME point into a temporary folder where neither
// exists yet. The variables are restored afterwards.
class FirstRunTest : public ShellTest {
 protected:
  FirstRunTest() : fSavedConfigHome(qgetenv("XDG_CONFIG_HOME")), fSavedHome(qgetenv("HOME")) {
    qputenv("HOME", Home().toUtf8());
    qputenv("XDG_CONFIG_HOME", ConfigHome().toUtf8());
  }
  ~FirstRunTest() override {
    Stop();
    qputenv("XDG_CONFIG_HOME", fSavedConfigHome);
    qputenv("HOME", fSavedHome);
  }

  QString Home() const { return fRoot.filePath(QStringLiteral("home/ann")); }
  QString ConfigHome() const { return Home() + QStringLiteral("/.config"); }
  QString ConfigFolder() const { return ConfigHome() + QStringLiteral("/Numora Pro"); }

  // A whole run of the program with its own configuration location; `work` runs before the
  // end.
  void RunOnce(const std::function<void()>& work = {}) {
    Prefs() = TGenPrefs{};
    CalcOptions() = TOrvCalcOptions{};
    fDM = std::make_unique<TOrvDM>();
    fMain = std::make_unique<TMainForm>();
    fMain->show();
    EXPECT_TRUE(fMessages.Texts().isEmpty()) << "nothing is reported at start";
    if (work) work();
    Stop();
  }

  static unsigned Mode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0u;
  }

  QTemporaryDir fRoot;
  QByteArray fSavedConfigHome;
  QByteArray fSavedHome;
};

// Under the usual umask the program's own files and folders are private, while a saved log
// is readable by others as any editor's file is.
TEST_F(FirstRunTest, MakesTheMissingFoldersAndKeepsEverySetting) {
  if (PortableBuild) GTEST_SKIP() << "a portable build keeps the file beside the program";
  const mode_t oldMask = ::umask(022);
  const QString saved = fRoot.filePath(QStringLiteral("saved.txt"));
  RunOnce([&] {
    const TSaveDialogHook previous =
        SetSaveDialogHook([&](const TSaveDialogRequest&) { return std::optional(saved); });
    Log().AddToLog(QStringLiteral("kept"));
    Log().SaveLogBtnClick();
    SetSaveDialogHook(previous);
  });
  ::umask(oldMask);
  EXPECT_TRUE(ReadFile(saved).endsWith(QStringLiteral("kept\r\n")))
      << ReadFile(saved).toStdString();
  EXPECT_EQ(Mode(saved), 0644u);
  EXPECT_TRUE(fMessages.Texts().isEmpty()) << fMessages.Texts().join('\n').toStdString();
  const QString file =
      ConfigFolder() + QLatin1Char('/') + ToQString(ChooseConfigName(LoginName())) + ".cfg";
  const QString text = ReadFile(file);
  ASSERT_TRUE(text.startsWith(QStringLiteral("[Defaults]\r\n"))) << text.toStdString();
  EXPECT_EQ(text.count(QLatin1Char('=')), 47) << "every key is written";
  EXPECT_TRUE(text.contains(QStringLiteral("\r\nModule=1\r\n")));
  EXPECT_EQ(Mode(file), 0600u);
  for (const QString& folder :
       {fRoot.filePath(QStringLiteral("home")), Home(), ConfigHome(), ConfigFolder()}) {
    EXPECT_EQ(Mode(folder), 0700u) << folder.toStdString();
  }
}

TEST_F(FirstRunTest, FolderThatCannotBeMadeIsReportedOnceAtTheEnd) {
  if (PortableBuild) GTEST_SKIP() << "a portable build keeps the file beside the program";
  // A file stands where the home folder should be.
  QFile blocker(fRoot.filePath(QStringLiteral("home")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  RunOnce();
  const QStringList texts = fMessages.Texts();
  ASSERT_EQ(texts.size(), 1) << texts.join('\n').toStdString();
  EXPECT_TRUE(texts[0].contains(QStringLiteral("cannot create the folder \"") +
                                fRoot.filePath(QStringLiteral("home")) + "\": Not a directory"))
      << texts[0].toStdString();
}

}  // namespace
}  // namespace numora
