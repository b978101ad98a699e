// Whole runs of the program in child processes: killed, ended by a signal, started twice.
#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <memory>

#include "app/platform/ConfigLocation.h"
#include "app/shell/Program.h"
#include "tests/app/shell/ShellTestSupport.h"

namespace numora {

namespace {

void Say(const QString& line) {
  std::printf("child: %s\n", line.toUtf8().constData());
  std::fflush(stdout);
}

// The program as a child runs it: the steps of NUMORA_TEST_STEPS once its window is shown,
// each reported on standard output.
TEST(ProgramChild, DISABLED_Run) {
  qputenv("HOME", qgetenv("NUMORA_TEST_HOME"));
  qputenv("XDG_CONFIG_HOME", qgetenv("NUMORA_TEST_HOME") + "/.config");
  qputenv("XDG_RUNTIME_DIR", qgetenv("NUMORA_TEST_RUNTIME"));
  const QStringList steps = QString::fromUtf8(qgetenv("NUMORA_TEST_STEPS")).split(',');
  std::unique_ptr<QWidget> other;
  TProgramSteps run;
  run.Shown = [&](TMainForm& form) {
    for (const QString& e : form.LogForm()->Entries()) Say(QStringLiteral("entry ") + e);
    if (steps.contains(QStringLiteral("loans"))) form.ShowCalcs(mdLoans);
    if (steps.contains(QStringLiteral("log"))) {
      QTest::keyClick(form.LogForm()->ActivePage(), Qt::Key_F4);
      Say(QStringLiteral("logged ") + form.LogForm()->Entries().constLast());
    }
    if (steps.contains(QStringLiteral("behind"))) {
      // Another window in front, so that coming to the front shows.
      other = std::make_unique<QWidget>();
      other->resize(200, 100);
      EXPECT_TRUE(ShowAndActivate(other.get()));
      QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [&form] {
        if (form.isActiveWindow()) Say(QStringLiteral("front"));
      });
    }
    Say(QStringLiteral("shown"));
  };
  EXPECT_EQ(RunProgram(run), 0);
  Say(QStringLiteral("ended"));
}

// One run of the program in a child process.
class Child {
 public:
  Child(const QProcessEnvironment& env, const QString& steps) {
    QProcessEnvironment e = env;
    e.insert(QStringLiteral("NUMORA_TEST_STEPS"), steps);
    fProcess.setProcessEnvironment(e);
    fProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    fProcess.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_filter=ProgramChild.DISABLED_Run"),
                    QStringLiteral("--gtest_also_run_disabled_tests")});
  }
  ~Child() {
    if (fProcess.state() != QProcess::NotRunning) {
      fProcess.kill();
      fProcess.waitForFinished(10000);
    }
  }
  // Waits until the child says `line`; false when it ends or 30 s pass first.
  bool WaitFor(const QString& line) {
    const QDeadlineTimer deadline(30000);
    while (!Said(line)) {
      if (deadline.hasExpired()) return false;
      if (!fProcess.waitForReadyRead(100) && fProcess.state() == QProcess::NotRunning) {
        Read();
        return Said(line);
      }
      Read();
    }
    return true;
  }
  bool Said(const QString& line) const { return fLines.contains(line); }
  void Signal(int signal) { ::kill(static_cast<pid_t>(fProcess.processId()), signal); }
  // The exit status once it ends by itself; -1 when it is still running after 30 s or crashed.
  int Finish() {
    if (!fProcess.waitForFinished(30000)) return -1;
    Read();
    return fProcess.exitStatus() == QProcess::NormalExit ? fProcess.exitCode() : -1;
  }
  const QStringList& Lines() const { return fLines; }

 private:
  void Read() {
    while (fProcess.canReadLine()) {
      QString line = QString::fromUtf8(fProcess.readLine());
      while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r'))) line.chop(1);
      if (line.startsWith(QStringLiteral("child: "))) fLines << line.mid(7);
    }
  }
  QProcess fProcess;
  QStringList fLines;
};

// A private session bus, when this machine has the daemon.
class SessionBus {
 public:
  SessionBus() {
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty()) return;
    fProcess.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                            QStringLiteral("--print-address=1")});
    if (fProcess.waitForReadyRead(10000))
      fAddress = QString::fromUtf8(fProcess.readLine()).trimmed();
  }
  ~SessionBus() {
    fProcess.kill();
    fProcess.waitForFinished(10000);
  }
  const QString& Address() const { return fAddress; }

 private:
  QProcess fProcess;
  QString fAddress;
};

// Each case runs with a session bus of its own and without one (the runtime folder's lock).
class ProgramRunTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (PortableBuild) GTEST_SKIP() << "a portable build keeps its files beside the program";
    fEnv = QProcessEnvironment::systemEnvironment();
    fEnv.insert(QStringLiteral("NUMORA_TEST_HOME"), fHome.path());
    fEnv.insert(QStringLiteral("NUMORA_TEST_RUNTIME"), fRuntime.path());
    QFile::setPermissions(fRuntime.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (GetParam()) {
      fBus = std::make_unique<SessionBus>();
      if (fBus->Address().isEmpty()) GTEST_SKIP() << "no dbus-daemon on this machine";
      fEnv.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), fBus->Address());
    } else {
      fEnv.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                  QStringLiteral("unix:path=") + fRuntime.filePath(QStringLiteral("no-bus")));
    }
  }
  QString ConfigFile(const QString& extension) const {
    return fHome.filePath(QStringLiteral(".config/Numora Pro/")) +
           ToQString(ChooseConfigName(LoginName())) + extension;
  }
  // The files a run without a bus leaves in the runtime folder.
  QStringList RuntimeFiles() const {
    return QDir(fRuntime.path())
        .entryList({QStringLiteral("numora-*")}, QDir::System | QDir::Files);
  }

  QTemporaryDir fHome;
  QTemporaryDir fRuntime;
  std::unique_ptr<SessionBus> fBus;
  QProcessEnvironment fEnv;
};

// A logged line is in the file before the next key: a kill right after it loses nothing.
TEST_P(ProgramRunTest, ALineLoggedBeforeAKillIsBackAtTheNextStart) {
  QString logged;
  {
    Child first(fEnv, QStringLiteral("loans,log"));
    ASSERT_TRUE(first.WaitFor(QStringLiteral("shown"))) << first.Lines().join('\n').toStdString();
    logged = first.Lines().filter(QStringLiteral("logged ")).value(0).mid(7);
    ASSERT_FALSE(logged.isEmpty());
    first.Signal(SIGKILL);
    EXPECT_EQ(first.Finish(), -1);
  }
  if (!GetParam()) {
    EXPECT_EQ(RuntimeFiles().size(), 2) << "the killed run's lock and socket";
  }
  // The stale lock and socket, or the bus name the daemon freed, do not stop this start.
  Child second(fEnv, QString());
  ASSERT_TRUE(second.WaitFor(QStringLiteral("shown"))) << second.Lines().join('\n').toStdString();
  EXPECT_TRUE(second.Said(QStringLiteral("entry ") + logged));
  second.Signal(SIGTERM);
  EXPECT_EQ(second.Finish(), 0);
  EXPECT_TRUE(RuntimeFiles().isEmpty()) << RuntimeFiles().join(' ').toStdString();
}

// SIGTERM, as at logout, ends the program as a close does: the settings (here the page on
// show) and the log are written.
TEST_P(ProgramRunTest, SigtermEndsTheRunAsACloseDoes) {
  Child run(fEnv, QStringLiteral("loans,log"));
  ASSERT_TRUE(run.WaitFor(QStringLiteral("shown"))) << run.Lines().join('\n').toStdString();
  const QString logged = run.Lines().filter(QStringLiteral("logged ")).value(0).mid(7);
  EXPECT_FALSE(ReadFile(ConfigFile(QStringLiteral(".cfg"))).contains(QStringLiteral("Module=4")));
  run.Signal(SIGTERM);
  EXPECT_EQ(run.Finish(), 0);
  EXPECT_TRUE(run.Said(QStringLiteral("ended")));
  const QString cfg = ReadFile(ConfigFile(QStringLiteral(".cfg")));
  EXPECT_TRUE(cfg.contains(QStringLiteral("\r\nModule=4\r\n"))) << cfg.toStdString();
  EXPECT_TRUE(cfg.contains(QStringLiteral("\r\nWinWidth="))) << cfg.toStdString();
  EXPECT_EQ(ReadFile(ConfigFile(QStringLiteral(".log"))), logged + QStringLiteral("\r\n"));
}

// A second start shows no window of its own: the first comes to the front, the second ends.
TEST_P(ProgramRunTest, ASecondStartBringsTheFirstWindowToTheFront) {
  Child first(fEnv, QStringLiteral("behind"));
  ASSERT_TRUE(first.WaitFor(QStringLiteral("shown"))) << first.Lines().join('\n').toStdString();
  EXPECT_FALSE(first.Said(QStringLiteral("front")));
  Child second(fEnv, QString());
  EXPECT_EQ(second.Finish(), 0);
  EXPECT_FALSE(second.Said(QStringLiteral("shown")));
  EXPECT_TRUE(first.WaitFor(QStringLiteral("front"))) << first.Lines().join('\n').toStdString();
  first.Signal(SIGINT);
  EXPECT_EQ(first.Finish(), 0);
}

INSTANTIATE_TEST_SUITE_P(Claim, ProgramRunTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "SessionBus" : "RuntimeFolderLock";
                         });

}  // namespace
}  // namespace numora
