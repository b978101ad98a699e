#include <gtest/gtest.h>

#include <QDir>
#include <QPalette>

#include "app/platform/Colors.h"
#include "app/platform/ConfigLocation.h"
#include "app/platform/RegionalSettings.h"

namespace numora {
namespace {

TEST(PlatformColors, SystemColoursComeFromThePalette) {
  QPalette palette;
  palette.setColor(QPalette::Active, QPalette::Base, QColor(1, 2, 3));
  palette.setColor(QPalette::Active, QPalette::ToolTipBase, QColor(4, 5, 6));
  palette.setColor(QPalette::Active, QPalette::Highlight, QColor(7, 8, 9));
  palette.setColor(QPalette::Disabled, QPalette::Text, QColor(10, 11, 12));
  EXPECT_EQ(ToQColor(clWindow, palette), QColor(1, 2, 3));
  EXPECT_EQ(ToQColor(-16777192, palette), QColor(4, 5, 6)) << "the stored tool-tip background";
  EXPECT_EQ(ToQColor(clHighlight, palette), QColor(7, 8, 9));
  EXPECT_EQ(ToQColor(clGrayText, palette), QColor(10, 11, 12));
}

TEST(PlatformColors, RgbNumbersAndReservedValues) {
  const QPalette palette;
  EXPECT_EQ(ToQColor(16777200, palette), QColor(240, 255, 255));
  EXPECT_EQ(ToQColor(2203937, palette), QColor(33, 161, 33));
  EXPECT_FALSE(ToQColor(clNone, palette).isValid());
  EXPECT_FALSE(ToQColor(clDefault, palette).isValid());
  EXPECT_EQ(FromQColor(QColor(255, 251, 240)), 15793151);
  EXPECT_EQ(FromQColor(QColor()), clNone);
}

TEST(ConfigLocation, PerUserFolderUnderTheConfigHome) {
  if (PortableBuild) GTEST_SKIP() << "a portable build keeps the file beside the program";
  const TConfigLocation location = ConfigLocation();
  const QString home = qEnvironmentVariable("XDG_CONFIG_HOME");
  ASSERT_FALSE(home.isEmpty());
  EXPECT_EQ(ToQString(location.Folder), QDir(home).filePath(QStringLiteral("Numora Pro")) + "/");
  EXPECT_TRUE(QDir(ToQString(location.Folder)).exists()) << "the folder is created";
  EXPECT_FALSE(location.Name.empty());
  EXPECT_EQ(location.Name, ChooseConfigName(LoginName()));
}

}  // namespace
}  // namespace numora

namespace numora {
namespace {

TEST(ReadableColorTest, ContrastAndTheSmallestMoveThatMakesTextReadable) {
  EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(Qt::white, Qt::black), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(QColor("#777777"), QColor("#777777")), 1.0, 1e-9);
  struct TCase {
    const char* Text;
    const char* Background;
    bool Kept;
  };
  const TCase cases[] = {
      {"#fcfcfc", "#2a2e32", true},  // light text on a dark window
      {"#000000", "#ffffff", true},
      {"#fcfcfc", "#3daee9", false},  // a dark desktop's light selection
      {"#1d99f3", "#2a2e32", false},  // a link just short of readable
      {"#000000", "#202020", false},  // dark text on a dark window
      {"#ffff80", "#ffffff", false},
  };
  for (const TCase& c : cases) {
    const QColor text(c.Text), background(c.Background);
    const QColor shown = ReadableOn(text, background);
    EXPECT_EQ(shown == text, c.Kept) << c.Text << " on " << c.Background;
    EXPECT_GE(ContrastRatio(shown, background), kReadableContrast)
        << c.Text << " on " << c.Background;
  }
  // Moved no further than needed: a blue link stays blue-ish rather than turning white.
  const QColor link = ReadableOn(QColor("#1d99f3"), QColor("#2a2e32"));
  EXPECT_GT(link.blue(), link.red());
}

}  // namespace
}  // namespace numora
