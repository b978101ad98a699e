#include <gtest/gtest.h>

#include "app/shell/CommandLine.h"

namespace numora {
namespace {

using TAction = TCommandLine::TAction;

TEST(CommandLineTest, ActionsAndExitCodes) {
  struct TCase {
    QStringList Args;
    TAction Action;
    int Exit;
  };
  const TCase cases[] = {
      {{"numora"}, TAction::Run, 0},
      {{"numora", "-style", "Fusion"}, TAction::Run, 0},  // Qt's options stay Qt's
      {{"numora", "-platform", "offscreen", "-reverse"}, TAction::Run, 0},
      {{"numora", "--version"}, TAction::Version, 0},
      {{"numora", "-v"}, TAction::Version, 0},
      {{"numora", "--help"}, TAction::Help, 0},
      {{"numora", "-h"}, TAction::Help, 0},
      {{"numora", "--bogus"}, TAction::Error, 2},
      {{"numora", "-x"}, TAction::Error, 2},
      {{"numora", "-style"}, TAction::Error, 2},  // a Qt option missing its value
      {{"numora", "loan.txt"}, TAction::Error, 2},
  };
  for (const TCase& c : cases) {
    const TCommandLine line = ParseCommandLine(c.Args);
    EXPECT_EQ(line.Action, c.Action) << c.Args.join(' ').toStdString();
    EXPECT_EQ(line.ExitCode(), c.Exit) << c.Args.join(' ').toStdString();
    if (c.Action == TAction::Error) {
      EXPECT_FALSE(line.Text.contains('\n')) << line.Text.toStdString();
      EXPECT_TRUE(line.Text.startsWith("numora: ")) << line.Text.toStdString();
    }
  }
}

TEST(CommandLineTest, HelpNamesOurOptionsOnlyAndVersionIsTheProgramsOwn) {
  const QString help = ParseCommandLine({"/usr/bin/numora", "--help"}).Text;
  EXPECT_TRUE(help.startsWith("Usage: numora [options]")) << help.toStdString();
  EXPECT_TRUE(help.contains("--version"));
  EXPECT_FALSE(help.contains("platform"));
  EXPECT_FALSE(help.contains("<executable_name>"));
  EXPECT_EQ(ParseCommandLine({"numora", "--version"}).Text, QStringLiteral("Numora Pro 1.1.1"));
  // The option as typed, dashes and all.
  EXPECT_EQ(ParseCommandLine({"numora", "--bogus"}).Text,
            QStringLiteral("numora: Unknown option '--bogus'. Try 'numora --help'."));
  EXPECT_EQ(ParseCommandLine({"numora", "-q=1"}).Text,
            QStringLiteral("numora: Unknown option '-q'. Try 'numora --help'."));
}

}  // namespace
}  // namespace numora
