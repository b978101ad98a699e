#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

#include "app/shell/About.h"
#include "app/widgets/OrvKitMessageLbl.h"
#include "app/widgets/OrvKitUrlLabel.h"
#include "tests/app/shell/ShellTestSupport.h"

namespace numora {
namespace {

class AboutTest : public ShellTest {
 protected:
  TAboutForm* Hosted() { return qobject_cast<TAboutForm*>(fMain->ActiveHostedForm()); }
};

TEST_F(AboutTest, F10ShowsVersionReleaseAndTheConfigurationFolderWithItsSeparator) {
  Start();
  QTest::keyClick(fMain.get(), Qt::Key_F10);
  TAboutForm* about = Hosted();
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->windowTitle(), QStringLiteral("Info about Numora Pro v1.1.1"));
  EXPECT_EQ(about->CaptionLbl->text(), about->windowTitle());
  EXPECT_EQ(about->ReleasedLbl->text(), QStringLiteral("v1.1.1 - released on 2 February 2011"));
  EXPECT_EQ(about->ConfigLbl->text(), fDir.path() + QStringLiteral("/"));
  EXPECT_TRUE(about->ConfigLbl->text().endsWith(QLatin1Char('/')));
  EXPECT_TRUE(about->NoticeLbl->text().contains(QStringLiteral("GPL-3.0-or-later")));
  EXPECT_EQ(about->WebLbl->URL(), QStringLiteral("www.numorapro.example"));
  EXPECT_EQ(about->SupportLbl->URL(), QStringLiteral("support@numorapro.example"));

  QStringList shown;
  for (int i = 0; i < about->PC->count(); ++i)
    if (about->PC->isTabVisible(i)) shown << about->PC->tabText(i);
  EXPECT_EQ(shown, (QStringList{"About", "Products Used", "Credits"}));
  EXPECT_EQ(about->PC->count(), 3);
  // "Still To Come" stays hidden: a sheet, but no tab for a screen reader to announce.
  EXPECT_TRUE(about->ToComeTS->isHidden());
  EXPECT_EQ(about->PC->indexOf(about->ToComeTS), -1);

  QTest::keyClick(about->PC, Qt::Key_F1);
  EXPECT_EQ(fHelp, std::vector<int>{kAboutHelpContext});
  EXPECT_NE(HelpTopicUrl(kAboutHelpContext).fileName(), QStringLiteral("index.html"));
}

TEST_F(AboutTest, ShowsItsFirstTabTheFirstTimeItBecomesActiveOnly) {
  Start();
  TAboutForm about(fMain.get());
  about.setWindowFlag(Qt::Dialog);
  about.PC->setCurrentIndex(2);
  ASSERT_TRUE(ShowAndActivate(&about));
  EXPECT_EQ(about.PC->currentIndex(), 0);
  // A box of its own stands centred on its owner.
  EXPECT_LE((about.frameGeometry().center() - fMain->frameGeometry().center()).manhattanLength(),
            2);
  about.PC->setCurrentIndex(1);
  about.hide();
  ASSERT_TRUE(ShowAndActivate(&about));
  EXPECT_EQ(about.PC->currentIndex(), 1);

  // F10 again replaces the box with a new one, back on its first tab.
  fMain->DisplayAbout();
  Hosted()->PC->setCurrentIndex(2);
  QTest::keyClick(fMain.get(), Qt::Key_F10);
  EXPECT_EQ(Hosted()->PC->currentIndex(), 0);
}

TEST_F(AboutTest, ProductsUsedNameTheLinkedLibrariesWithVersionLicenceAndSite) {
  std::vector<QString> opened;
  const TOrvUrlOpener previous = SetUrlOpener([&](const QUrl& url) {
    opened.push_back(url.toString());
    return true;
  });
  Start();
  QStringList names;
  for (const TProductUsed& p : ProductsUsed()) {
    SCOPED_TRACE(p.Name.toStdString());
    names << p.Name;
    EXPECT_FALSE(p.Version.isEmpty());
    EXPECT_NE(p.Version, QStringLiteral("unknown"));
    EXPECT_FALSE(p.Licence.isEmpty());
    EXPECT_TRUE(p.Site.startsWith(QStringLiteral("https://")));
  }
  for (const char* linked :
       {"Qt", "Qt Charts", "QtKeychain", "libglvnd", "GCC run-time libraries", "GNU C Library"})
    EXPECT_TRUE(names.contains(QString::fromLatin1(linked))) << linked;
  EXPECT_EQ(ProductsUsed().front().Version, QString::fromLatin1(qVersion()));

  fMain->DisplayAbout();
  TAboutForm* about = Hosted();
  about->PC->setCurrentWidget(about->ProductsTS);
  auto* qtSite = about->ProductsTS->findChild<TOrvUrlLabel*>(QStringLiteral("Product1Site"));
  ASSERT_NE(qtSite, nullptr);
  EXPECT_EQ(qtSite->text(), QStringLiteral("www.qt.io"));
  QTest::mouseClick(qtSite, Qt::LeftButton);
  EXPECT_EQ(opened, std::vector<QString>{"https://www.qt.io"});
  SetUrlOpener(previous);
}

}  // namespace
}  // namespace numora
