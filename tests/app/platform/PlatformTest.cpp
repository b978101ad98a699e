#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <optional>
#include <stdexcept>

#include "app/extras/ExtrasParts.h"
#include "app/platform/RegionalSettings.h"
#include "core/settings/GenPref.h"
#include "tests/support/AppTestSupport.h"

namespace numora {
namespace {

TEST(RegionalSettings, GermanLocaleGivesItsSeparatorsAndTokens) {
  const FormatSettings fs = FormatSettingsFromLocale(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(fs.DecimalSeparator, u',');
  EXPECT_EQ(fs.ThousandSeparator, u'.');
  EXPECT_EQ(fs.DateSeparator, u'.');
  EXPECT_EQ(fs.ShortDateFormat, u"dd.mm.yy");
  EXPECT_EQ(fs.LongMonthNames[2], u"März");
}

TEST(RegionalSettings, QtTimeFormatBecomesTokens) {
  EXPECT_EQ(QtFormatToTokens(QStringLiteral("h:mm AP"), true), u"h:nn am/pm");
  EXPECT_EQ(QtFormatToTokens(QStringLiteral("HH:mm:ss"), true), u"hh:nn:ss");
  EXPECT_EQ(QtFormatToTokens(QStringLiteral("d MMMM yyyy"), false), u"d mmmm yyyy");
}

// Handlers run through RunGuarded: the message reaches the error box and nothing unwinds
// through the toolkit.
TEST(Application, GuardedHandlerShowsTheMessageAndTheProgramGoesOn) {
  MessageBoxRecorder messages;
  QPushButton button(QStringLiteral("Go"));
  int clicks = 0;
  QObject::connect(&button, &QPushButton::clicked, [&] {
    RunGuarded([&] {
      ++clicks;
      throw std::runtime_error("Rate cannot be <= 0");
    });
  });
  button.show();
  QTest::mouseClick(&button, Qt::LeftButton);
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(clicks, 2);
  ASSERT_EQ(messages.Texts().size(), 2);
  EXPECT_EQ(messages.Texts()[0], QStringLiteral("Rate cannot be <= 0"));
  EXPECT_EQ(messages.Requests()[0].icon, QMessageBox::Critical);
}

class ThrowingObject : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) throw std::runtime_error("Invalid Equation");
    return QObject::event(e);
  }
};

// The application object is the backstop for a handler that forgot the guard.
TEST(Application, ExceptionEscapingAnEventIsShownInTheErrorBox) {
  MessageBoxRecorder messages;
  ThrowingObject object;
  QEvent event(QEvent::User);
  QCoreApplication::sendEvent(&object, &event);
  EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("Invalid Equation")});
}

// Without a session bus (a fresh machine, a login without a desktop) the desktop's store says at
// once that it kept nothing and writes no file of its own; the proxy password then lasts until
// the program ends.
TEST(SecretStore, WithoutASessionBusNothingIsKeptAndThePasswordStaysInMemory) {
  const TGenPrefs saved = Prefs();
  const QString key = QStringLiteral("Proxy Password");
  const std::unique_ptr<TSecretStore> store = MakeKeychainSecretStore();
  std::optional<bool> wrote, read;
  store->Write(key, QStringLiteral("s3cret"), [&](bool ok) { wrote = ok; });
  store->Read(key, [&](bool ok, const QString&) { read = ok; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return wrote && read; }, 10000));
  EXPECT_FALSE(*wrote);
  EXPECT_FALSE(*read);
  for (QDirIterator it(QDir::homePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
       it.hasNext();) {
    QFile f(it.next());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    EXPECT_FALSE(f.readAll().contains("s3cret")) << f.fileName().toStdString();
  }

  TProxyPasswordKeeper keeper(MakeKeychainSecretStore());
  keeper.Save(u"s3cret");
  EXPECT_TRUE(QTest::qWaitFor([&] { return keeper.MemoryOnly(); }, 10000));
  EXPECT_EQ(Prefs().ProxyPassword, u"s3cret");
  Prefs() = saved;
}

}  // namespace
}  // namespace numora
