#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "app/controls/OrvKitNumEdit.h"
#include "app/extras/NetUpdateCheck.h"
#include "app/settings/PrefUpdates.h"
#include "app/shell/UpdateCheck.h"
#include "app/shell/UpdateCheckDriver.h"
#include "app/widgets/OrvKitCheckBox.h"
#include "core/dates/OrvKitDateTime.h"
#include "tests/app/shell/ShellTestSupport.h"
#include "tests/app/shell/TestServers.h"

inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}

namespace numora {
namespace {

const QString kFailed = QStringLiteral("Could not check for a newer version: ");

struct TCertificates {
  QTemporaryDir Dir;
  std::optional<TTestCertificate> Trusted;
  std::optional<TTestCertificate> Untrusted;
};

// The program with its update check aimed at a local HTTPS server whose certificate only the
// check's own configuration trusts.
class UpdateCheckTest : public ShellTest {
 protected:
  static void SetUpTestSuite() {
    fCerts = new TCertificates;
    fCerts->Trusted = MakeTestCertificate(fCerts->Dir.path(), QStringLiteral("trusted"));
    fCerts->Untrusted = MakeTestCertificate(fCerts->Dir.path(), QStringLiteral("untrusted"));
  }
  static void TearDownTestSuite() {
    delete fCerts;
    fCerts = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(fCerts->Trusted && fCerts->Untrusted) << "openssl made no test certificate";
    TestSecrets() = TTestSecrets{};
    fServer = std::make_unique<TTestHttpsServer>(*fCerts->Trusted);
    ASSERT_TRUE(fServer->Listen());
  }

  TUpdateCheckDriver& Updates() { return UpdateChecks(*fDM); }

  // Program start with the settings in memory as the test left them.
  void StartProgram() {
    fDM = std::make_unique<TOrvDM>(Location());
    Aim(fServer->Url());
    Updates().SetWeeklyCheckDelay(0);
    fMain = std::make_unique<TMainForm>();
    fMain->show();
  }
  void Aim(const QUrl& url) {
    Updates().HttpGet().SetUrl(url);
    // The network check, which the test program links.
    static_cast<TNetUpdateCheck&>(Updates().HttpGet())
        .SetSslConfiguration(TrustOnly(fCerts->Trusted->Cert));
  }
  TPrefUpdatesForm* OpenUpdates() {
    fMain->DisplayVersionCheck(false);
    auto* page = qobject_cast<TPrefUpdatesForm*>(fMain->ActiveHostedForm());
    EXPECT_NE(page, nullptr);
    return page;
  }
  // Presses "Check Website" and waits for the outcome.
  void Check(TPrefUpdatesForm* page) {
    QTest::mouseClick(page->CheckWebsiteBtn, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Updates().UpdateCheckRunning(); }, 15000));
  }
  // The own proxy on this machine, for the user "me".
  static void SetOwnProxy(bool browserDefault, int port) {
    Prefs().BrowserDefault = browserDefault;
    Prefs().UseProxy = true;
    Prefs().ProxyName = u"127.0.0.1";
    Prefs().ProxyPort = port;
    Prefs().ProxyUser = u"me";
  }
  QString VersionFile() const { return fDir.filePath(QStringLiteral("numoraprover.txt")); }
  QByteArray VersionFileBytes() const {
    QFile f(VersionFile());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  QStringList FolderFiles() const { return QDir(fDir.path()).entryList(QDir::Files); }

  static TCertificates* fCerts;
  std::unique_ptr<TTestHttpsServer> fServer;
};

TCertificates* UpdateCheckTest::fCerts = nullptr;

TEST_F(UpdateCheckTest, ThePublishedFirstLineDecidesAndEveryCheckReachesTheServer) {
  ScopedFixedToday today(45300.5);
  StartProgram();
  TPrefUpdatesForm* page = OpenUpdates();
  QByteArray full = "Numora Pro v1.1.1\r\n";
  full += QByteArray(64 * 1024 - full.size(), 'x');  // exactly the limit
  struct Case {
    QByteArray file;
    QString label;
    QString web;
  };
  const Case cases[] = {
      {" \t Numora Pro v1.1.1  \r\nNumora Pro v9.9.9\r\n",
       QStringLiteral("You have the current version."), QStringLiteral("Numora Pro v1.1.1")},
      {"Numora Pro v1.2.0\n", QStringLiteral("You have a different version."),
       QStringLiteral("Numora Pro v1.2.0")},
      {"Numora Pro v1.0.9", QStringLiteral("You have a different version."),
       QStringLiteral("Numora Pro v1.0.9")},
      {"", QString(), QString()},
      {full, QStringLiteral("You have the current version."), QStringLiteral("Numora Pro v1.1.1")},
      {"NUMORA PRO V1.1.1", QStringLiteral("You have the current version."),
       QStringLiteral("NUMORA PRO V1.1.1")},
  };
  int checks = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.left(40).toStdString());
    fServer->Serve(c.file);
    Prefs().LastUpdate = 0;
    Check(page);
    ++checks;
    EXPECT_EQ(page->VersionCheckLbl->text(), c.label);
    EXPECT_EQ(page->WebSiteVersion->text(), c.web);
    EXPECT_EQ(Updates().WebVersion(), c.web);
    EXPECT_EQ(VersionFileBytes(), c.file);
    EXPECT_EQ(fServer->Requests.size(), checks);  // no cache answers in the server's place
    EXPECT_EQ(Prefs().LastUpdate, 45300.5);
  }
  EXPECT_EQ(FolderFiles(), QStringList({"numoraprover.txt", "tester.cfg"}));
  // The date of the check is in the file at once, at its place among every key.
  const QString cfg = ReadFile(ConfigFile());
  EXPECT_TRUE(cfg.contains(QStringLiteral("\r\nUpdate Check=0\r\nLast Update=20240109\r\n")))
      << cfg.toStdString();
  EXPECT_EQ(cfg.count(QLatin1Char('=')), 47);
  const QByteArray& request = fServer->Requests.constLast();
  EXPECT_TRUE(request.startsWith("GET /orvcalc/numoraprover.txt HTTP/1.1\r\n")) << request.data();
  EXPECT_TRUE(request.contains("\r\nReferer: Numora Pro Update")) << request.data();
  EXPECT_TRUE(request.contains("\r\nCache-Control: no-cache")) << request.data();
}

TEST_F(UpdateCheckTest, AFailedCheckSaysWhyInOneLineAndLeavesNoStaleResult) {
  TTestHttpsServer untrusted(*fCerts->Untrusted);
  ASSERT_TRUE(untrusted.Listen());
  const QByteArray tooBig(64 * 1024 + 1, 'x');
  const QString port = QString::number(fServer->Port());
  struct Case {
    const char* name;
    std::function<void()> arrange;
    QString reason;
  };
  const Case cases[] = {
      {"not found", [&] { fServer->Serve("Numora Pro v1.1.1", 404); },
       QStringLiteral("HTTP status 404")},
      {"no reply",
       [&] {
         fServer->Silent();
         Updates().HttpGet().SetTimeout(300);
       },
       QStringLiteral("timed out")},
      {"too big, announced", [&] { fServer->Serve(tooBig); },
       QStringLiteral("the reply is over 64 KiB")},
      {"too big, unannounced", [&] { fServer->Serve(tooBig, 200, false); },
       QStringLiteral("the reply is over 64 KiB")},
      {"untrusted certificate", [&] { Aim(untrusted.Url()); },
       QStringLiteral("certificate not trusted")},
      {"redirect to plain HTTP",
       [&] {
         fServer->Redirect("http://127.0.0.1:" + port.toLatin1() + "/orvcalc/numoraprover.txt");
       },
       QStringLiteral("redirected to a less safe address")},
      {"closed port",
       [&] { Aim(QUrl(QStringLiteral("https://127.0.0.1:1/orvcalc/numoraprover.txt"))); },
       QStringLiteral("no connection")},
      {"plain HTTP address",
       [&] { Aim(QUrl(QStringLiteral("http://127.0.0.1:%1/orvcalc/numoraprover.txt").arg(port))); },
       QStringLiteral("the address is not HTTPS")},
  };
  StartProgram();
  TPrefUpdatesForm* page = OpenUpdates();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Aim(fServer->Url());
    Updates().HttpGet().SetTimeout(TUpdateCheck::kDefaultTimeoutMs);
    fServer->Serve("Numora Pro v1.2.0\r\n");
    Check(page);
    ASSERT_EQ(page->VersionCheckLbl->text(), QStringLiteral("You have a different version."));
    Prefs().LastUpdate = 0;

    c.arrange();
    Check(page);
    EXPECT_EQ(page->VersionCheckLbl->text(), kFailed + c.reason);
    EXPECT_TRUE(page->WebSiteVersion->text().isEmpty());
    EXPECT_TRUE(Updates().WebVersion().isEmpty());
    EXPECT_NE(Prefs().LastUpdate, 0);
    // The earlier file stays as it was, and no part of the failed download is left behind.
    EXPECT_EQ(VersionFileBytes(), QByteArray("Numora Pro v1.2.0\r\n"));
    EXPECT_EQ(FolderFiles(), QStringList({"numoraprover.txt", "tester.cfg"}));
  }
  EXPECT_TRUE(untrusted.Requests.isEmpty());
}

TEST_F(UpdateCheckTest, TheButtonCancelsARunningCheckWithoutFreezingTheWindow) {
  StartProgram();
  TPrefUpdatesForm* page = OpenUpdates();
  fServer->Serve("Numora Pro v1.1.1");
  Check(page);
  fServer->Silent();
  Click(page->CheckWebsiteBtn);
  // The click returned while the server says nothing: the window goes on.
  ASSERT_TRUE(Updates().UpdateCheckRunning());
  EXPECT_TRUE(QTest::qWaitFor([this] { return fServer->Requests.size() == 2; }, 10000));
  EXPECT_TRUE(Updates().UpdateCheckRunning());
  EXPECT_EQ(page->CheckWebsiteBtn->text(), QStringLiteral("Cancel Check"));
  EXPECT_EQ(page->cursor().shape(), Qt::BusyCursor);
  EXPECT_EQ(fMain->cursor().shape(), Qt::ArrowCursor);  // the page only
  EXPECT_EQ(page->VersionCheckLbl->text(), QStringLiteral("Checking the website..."));

  Click(page->CheckWebsiteBtn);
  EXPECT_TRUE(QTest::qWaitFor([this] { return !Updates().UpdateCheckRunning(); }, 2000));
  EXPECT_EQ(page->VersionCheckLbl->text(), kFailed + QStringLiteral("cancelled"));
  EXPECT_EQ(page->CheckWebsiteBtn->text(), QStringLiteral("Check Website"));
  EXPECT_FALSE(page->testAttribute(Qt::WA_SetCursor));
  EXPECT_TRUE(Updates().WebVersion().isEmpty());
  EXPECT_EQ(VersionFileBytes(), QByteArray("Numora Pro v1.1.1"));
  EXPECT_EQ(FolderFiles(), QStringList({"numoraprover.txt", "tester.cfg"}));
}

// The check belongs to the program: leaving the page during a slow reply neither ends nor
// hides it, and the page shows it (running, then its result) whenever it is next seen.
TEST_F(UpdateCheckTest, ACheckGoesOnWhileTheUserLooksElsewhereAndShowsOnReturn) {
  StartProgram();
  TPrefUpdatesForm* page = OpenUpdates();
  fServer->Silent();
  Click(page->CheckWebsiteBtn);
  ASSERT_TRUE(QTest::qWaitFor([this] { return fServer->Requests.size() == 1; }, 10000));

  fMain->OptionsHints();
  EXPECT_EQ(qobject_cast<TPrefUpdatesForm*>(fMain->ActiveHostedForm()), nullptr);
  EXPECT_TRUE(Updates().UpdateCheckRunning());
  page = OpenUpdates();
  EXPECT_EQ(page->CheckWebsiteBtn->text(), QStringLiteral("Cancel Check"));
  EXPECT_EQ(page->VersionCheckLbl->text(), QStringLiteral("Checking the website..."));

  // The reply comes while the user is on another page.
  fMain->OptionsUI();
  fServer->Answer("Numora Pro v1.2.0\r\n");
  ASSERT_TRUE(QTest::qWaitFor([this] { return !Updates().UpdateCheckRunning(); }, 10000));
  EXPECT_EQ(Updates().WebVersion(), QStringLiteral("Numora Pro v1.2.0"));
  // Not seen on the page, a different version shows in the notice line.
  EXPECT_TRUE(fMain->UpdateNoticeBtn->isVisible());
  page = OpenUpdates();
  EXPECT_EQ(page->WebSiteVersion->text(), QStringLiteral("Numora Pro v1.2.0"));
  EXPECT_EQ(page->VersionCheckLbl->text(), QStringLiteral("You have a different version."));
  EXPECT_EQ(page->CheckWebsiteBtn->text(), QStringLiteral("Check Website"));
  EXPECT_FALSE(page->testAttribute(Qt::WA_SetCursor));
  EXPECT_FALSE(fMain->UpdateNoticeBtn->isVisible());
  EXPECT_EQ(fServer->Requests.size(), 1);

  // A check the page shows leaves no notice, and a later result replaces an earlier one.
  fServer->Serve("Numora Pro v1.1.1");
  Check(page);
  EXPECT_EQ(page->VersionCheckLbl->text(), QStringLiteral("You have the current version."));
  EXPECT_FALSE(fMain->UpdateNoticeBtn->isVisible());
  EXPECT_TRUE(fMessages.Requests().empty());
}

// The weekly check shows on the Updates page when that is on show, as a check of the page's
// own does, and the notice line stays quiet.
TEST_F(UpdateCheckTest, TheWeeklyCheckShowsOnTheUpdatesPageWhenItIsOnShow) {
  ScopedFixedToday today(45300.25);
  Prefs().UpdateCheck = true;
  Prefs().LastUpdate = 45290;
  fServer->Silent();
  fDM = std::make_unique<TOrvDM>(Location());
  Aim(fServer->Url());
  Updates().SetWeeklyCheckDelay(0);
  fMain = std::make_unique<TMainForm>();
  fMain->show();
  ASSERT_TRUE(QTest::qWaitFor([this] { return fServer->Requests.size() == 1; }, 10000));
  TPrefUpdatesForm* page = OpenUpdates();
  EXPECT_EQ(page->CheckWebsiteBtn->text(), QStringLiteral("Cancel Check"));
  fServer->Answer("Numora Pro v1.2.0");
  ASSERT_TRUE(QTest::qWaitFor([this] { return !Updates().UpdateCheckRunning(); }, 10000));
  EXPECT_EQ(page->VersionCheckLbl->text(), QStringLiteral("You have a different version."));
  EXPECT_EQ(page->WebSiteVersion->text(), QStringLiteral("Numora Pro v1.2.0"));
  EXPECT_FALSE(fMain->UpdateNoticeBtn->isVisible());
}

TEST_F(UpdateCheckTest, BrowserSettingsIgnoreTheOwnProxyWhichOtherwiseCarriesTheCheck) {
  TTestProxy proxy("me", "pw");
  ASSERT_TRUE(proxy.Listen());
  TestSecrets().Entries.insert(QStringLiteral("Proxy Password"), QStringLiteral("pw"));
  SetOwnProxy(true, proxy.Port());
  StartProgram();
  TPrefUpdatesForm* page = OpenUpdates();
  fServer->Serve("Numora Pro v1.1.1");

  Check(page);
  EXPECT_EQ(page->VersionCheckLbl->text(), QStringLiteral("You have the current version."));
  EXPECT_EQ(proxy.Connections, 0);
  EXPECT_EQ(TestSecrets().Reads, 0);  // the store is not asked for a password not in use
  EXPECT_EQ(fServer->Requests.size(), 1);

  // Without the browser's settings the own proxy carries the check, with the password from
  // the secret store.
  Click(page->UseBrowserCB);
  ASSERT_TRUE(page->ProxyPassword->isEnabled());
  EXPECT_EQ(page->ProxyPassword->displayText(), QStringLiteral("**"));
  Check(page);
  EXPECT_EQ(page->VersionCheckLbl->text(), QStringLiteral("You have the current version."));
  EXPECT_GE(proxy.Connections, 1);
  ASSERT_FALSE(proxy.Requests.isEmpty());
  const QByteArray connect = "CONNECT 127.0.0.1:" + QByteArray::number(fServer->Port());
  EXPECT_TRUE(proxy.Requests.constLast().startsWith(connect)) << proxy.Requests.constLast().data();
  EXPECT_EQ(fServer->Requests.size(), 2);
}

TEST_F(UpdateCheckTest, AProxyThatRefusesSaysSo) {
  TTestProxy proxy("me", "pw");
  ASSERT_TRUE(proxy.Listen());
  SetOwnProxy(false, proxy.Port());
  StartProgram();
  TPrefUpdatesForm* page = OpenUpdates();
  fServer->Serve("Numora Pro v1.1.1");
  struct Case {
    int port;
    const char* password;
    QString reason;
  };
  const Case cases[] = {
      {1, "pw", QStringLiteral("proxy refused")},
      {proxy.Port(), "wrong", QStringLiteral("proxy refused the user name or password")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason.toStdString());
    TypeInto(page->ProxyPort, QString::number(c.port));
    TypeInto(page->ProxyPassword, QString::fromLatin1(c.password));
    Check(page);
    EXPECT_EQ(page->VersionCheckLbl->text(), kFailed + c.reason);
  }
  EXPECT_TRUE(fServer->Requests.isEmpty());
}

TEST_F(UpdateCheckTest, ThePasswordGoesToTheSecretStoreOrStaysInMemoryWithANote) {
  TTestProxy proxy("me", "s3cret");
  ASSERT_TRUE(proxy.Listen());
  for (const bool answers : {true, false}) {
    SCOPED_TRACE(answers ? "store answers" : "no store");
    TestSecrets() = TTestSecrets{};
    TestSecrets().Answers = answers;
    Prefs() = TGenPrefs{};
    SetOwnProxy(false, proxy.Port());
    StartProgram();
    TPrefUpdatesForm* page = OpenUpdates();
    ASSERT_TRUE(ShowAndActivate(fMain.get()));
    EXPECT_EQ(page->ProxyPasswordNote->isVisible(), !answers);
    TypeInto(page->ProxyPassword, QStringLiteral("s3cret"));
    EXPECT_EQ(Prefs().ProxyPassword, u"s3cret");
    EXPECT_EQ(TestSecrets().Entries.value(QStringLiteral("Proxy Password")),
              answers ? QStringLiteral("s3cret") : QString());
    EXPECT_EQ(page->ProxyPasswordNote->isVisible(), !answers);
    fServer->Serve("Numora Pro v1.1.1");
    Check(page);
    EXPECT_EQ(page->VersionCheckLbl->text(), QStringLiteral("You have the current version."));
    Stop();
    EXPECT_FALSE(ReadFile(ConfigFile()).contains(QStringLiteral("s3cret")));
  }
}

// The program starts without the network library; a missing module makes the check fail with
// the reason, and the secret store answer as none, keeping the password in memory.
TEST_F(UpdateCheckTest, WithoutItsModuleTheCheckSaysWhyAndThePasswordStaysInMemory) {
  const QString missing = fDir.filePath(QStringLiteral("libnumora-extras.so"));
  ExtrasFromFile extras(missing);
  Start();
  EXPECT_EQ(fDM->findChild<TUpdateCheck*>(), nullptr);
  ASSERT_TRUE(Updates().CheckForUpdates());
  EXPECT_TRUE(QTest::qWaitFor([this] { return !Updates().UpdateCheckRunning(); }, 5000));
  EXPECT_EQ(Updates().UpdateFailure(),
            kFailed + missing +
                QStringLiteral(": cannot open shared object file: No such file or directory"));

  TProxyPasswordKeeper keeper(MakeDesktopSecretStore());
  keeper.Save(u"secret");
  EXPECT_TRUE(keeper.MemoryOnly());
  EXPECT_EQ(Prefs().ProxyPassword, u"secret");
}

// A check makes its network objects when it starts, not before.
TEST_F(UpdateCheckTest, NoNetworkObjectBeforeACheckStarts) {
  StartProgram();
  EXPECT_EQ(fDM->findChild<QNetworkAccessManager*>(), nullptr);
  ASSERT_TRUE(Updates().CheckForUpdates());
  EXPECT_NE(fDM->findChild<QNetworkAccessManager*>(), nullptr);
  EXPECT_TRUE(QTest::qWaitFor([this] { return !Updates().UpdateCheckRunning(); }, 15000));
}

TEST_F(UpdateCheckTest, TheWeeklyCheckRunsQuietlyAndOnlyADifferentVersionLeavesANotice) {
  const DateValue today = 45300.25;
  struct Case {
    bool updateCheck;
    int daysAgo;
    QByteArray file;
    int status;
    bool checks;
    bool notice;
  };
  const Case cases[] = {
      {true, 7, "Numora Pro v1.2.0", 200, true, true},
      {true, 9, "Numora Pro v1.1.1", 200, true, false},
      {true, 9, "Numora Pro v1.2.0", 404, true, false},
      {true, 6, "Numora Pro v1.2.0", 200, false, false},
      {false, 30, "Numora Pro v1.2.0", 200, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.updateCheck << " " << c.daysAgo << " " << c.status);
    ScopedFixedToday fixed(today);
    Prefs() = TGenPrefs{};
    Prefs().UpdateCheck = c.updateCheck;
    Prefs().LastUpdate = today - c.daysAgo - 0.2;  // calendar days count, not hours
    fServer->Requests.clear();
    fServer->Serve(c.file, c.status);
    QFile::remove(ConfigFile());  // a new user: the settings in memory count
    StartProgram();
    QTest::qWait(100);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Updates().UpdateCheckRunning(); }, 10000));
    EXPECT_EQ(fServer->Requests.size(), c.checks ? 1 : 0);
    EXPECT_EQ(Prefs().LastUpdate == today, c.checks);
    EXPECT_EQ(fMain->UpdateNoticeBtn->isVisible(), c.notice);
    EXPECT_EQ(fMain->NoticeLbl->isVisible(), !c.notice);
    EXPECT_TRUE(fMessages.Requests().empty());
    if (c.notice) {
      EXPECT_EQ(fMain->UpdateNoticeBtn->text(),
                QStringLiteral("A different version is on the website: Numora Pro v1.2.0"));
      Click(fMain->UpdateNoticeBtn);
      auto* page = qobject_cast<TPrefUpdatesForm*>(fMain->ActiveHostedForm());
      ASSERT_NE(page, nullptr);
      EXPECT_EQ(page->WebSiteVersion->text(), QStringLiteral("Numora Pro v1.2.0"));
      EXPECT_EQ(page->VersionCheckLbl->text(), QStringLiteral("You have a different version."));
      EXPECT_FALSE(fMain->UpdateNoticeBtn->isVisible());
      EXPECT_TRUE(fMain->NoticeLbl->isVisible());
    }
    Stop();
  }
}

TEST(UpdateCheckAddress, TheEnvironmentOverridesTheProductSite) {
  const QByteArray saved = qgetenv("NUMORA_UPDATE_URL");
  qputenv("NUMORA_UPDATE_URL", "https://127.0.0.1:8443/test/version.txt");
  EXPECT_EQ(TUpdateCheck::DefaultUrl().toString(),
            QStringLiteral("https://127.0.0.1:8443/test/version.txt"));
  qunsetenv("NUMORA_UPDATE_URL");
  EXPECT_EQ(TUpdateCheck::DefaultUrl().toString(),
            QStringLiteral("https://www.numorapro.example/orvcalc/numoraprover.txt"));
  qputenv("NUMORA_UPDATE_URL", saved);
}

}  // namespace
}  // namespace numora
