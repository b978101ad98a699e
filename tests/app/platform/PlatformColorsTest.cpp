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
