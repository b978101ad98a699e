#include "app/shell/CommandLine.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <cstdio>
#include <stdio.h>

#include <cstdio>

#include "app/platform/RegionalSettings.h"
#include "core/cli/Cli.h"

#ifndef NUMORA_VERSION
#define NUMORA_VERSION "1.1.1"
#endif

namespace numora {

namespace {

// The options QApplication takes for itself: accepted here, left for it to act on.
struct TQtOption {
  const char* Name;
  bool TakesValue;
};
constexpr TQtOption kQtOptions[] = {
    {"platform", true},        {"platformpluginpath", true},
    {"platformtheme", true},   {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true},
    {"qwindowtitle", true},    {"session", true},
    {"display", true},         {"geometry", true},
    {"style", true},           {"stylesheet", true},
    {"title", true},           {"name", true},
    {"qmljsdebugger", true},   {"reverse", false},
    {"widgetcount", false},    {"nograb", false},
    {"dograb", false},         {"sync", false},
};

}  // namespace

int RunSubcommand(int argc, char** argv) {
  CliEnvironment environment;
  // Qt's locale data reads LC_ALL, LC_NUMERIC and LANG as the window does, and needs no
  // display and no generated system locales.
  environment.settings = FormatSettingsFromLocale(QLocale::system());
  // A line at a time, so that a batch of any length runs in the memory of one line.
  environment.readLine = [](std::string& line) {
    static char* buffer = nullptr;
    static std::size_t capacity = 0;
    const ssize_t length = ::getline(&buffer, &capacity, stdin);
    if (length < 0) return false;
    line.assign(buffer, static_cast<std::size_t>(length));
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return true;
  };
  environment.writeOut = [](const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
  };
  environment.writeErr = [](const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
  };
  const CliOutcome outcome = RunCli(std::vector<std::string>(argv + 1, argv + argc), environment);
  std::fwrite(outcome.out.data(), 1, outcome.out.size(), stdout);
  std::fwrite(outcome.err.data(), 1, outcome.err.size(), stderr);
  return outcome.exitCode;
}

TCommandLine ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  // Qt's own options are single-dash words (-style Fusion): read them as long options.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(
      QStringLiteral("Numora Pro: loans, investments, interest, depreciation and date "
                     "calculations."));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Show this help and exit."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Show the version and exit."));
  parser.addOption(help);
  parser.addOption(version);
  for (const TQtOption& q : kQtOptions) {
    QCommandLineOption o(QString::fromLatin1(q.Name));
    if (q.TakesValue) o.setValueName(QStringLiteral("value"));
    o.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(o);
  }

  const QString program =
      arguments.isEmpty() ? QStringLiteral("numora") : QFileInfo(arguments.constFirst()).fileName();
  TCommandLine result;
  if (!parser.parse(arguments)) {
    result.Action = TCommandLine::TAction::Error;
    QString error = parser.errorText();
    // The parser names an unknown option without its dashes; the user typed them.
    if (!parser.unknownOptionNames().isEmpty()) {
      const QString name = parser.unknownOptionNames().constFirst();
      QString typed = QStringLiteral("--") + name;
      for (const QString& word : arguments.mid(1)) {
        const QString bare = word.section(u'=', 0, 0);
        if (bare.startsWith(u'-') &&
            QString(bare).remove(0, bare.startsWith(QStringLiteral("--")) ? 2 : 1) == name) {
          typed = bare;
          break;
        }
      }
      error = QStringLiteral("Unknown option '") + typed + QStringLiteral("'.");
    }
    result.Text = program + QStringLiteral(": ") + error + QStringLiteral(" Try '") + program +
                  QStringLiteral(" --help'.");
    return result;
  }
  if (parser.isSet(help)) {
    result.Action = TCommandLine::TAction::Help;
    // The usage line names the program as typed, with or without an application object.
    QString text = parser.helpText();
    text.replace(0, text.indexOf(QLatin1Char('\n')),
                 QStringLiteral("Usage: ") + program + QStringLiteral(" [options]"));
    result.Text = text + u'\n' + QString::fromStdString(CliCommandList());
    return result;
  }
  if (parser.isSet(version)) {
    result.Action = TCommandLine::TAction::Version;
    result.Text = QStringLiteral("Numora Pro " NUMORA_VERSION);
    return result;
  }
  if (!parser.positionalArguments().isEmpty()) {
    result.Action = TCommandLine::TAction::Error;
    result.Text = program + QStringLiteral(": unexpected argument '") +
                  parser.positionalArguments().constFirst() + QStringLiteral("'. Try '") + program +
                  QStringLiteral(" --help'.");
  }
  return result;
}

bool ReadCommandLine(int argc, char** argv, int* exitCode) {
  if (argc > 1 && IsCliCommand(argv[1])) {
    *exitCode = RunSubcommand(argc, argv);
    return false;
  }
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const TCommandLine line = ParseCommandLine(arguments);
  *exitCode = line.ExitCode();
  if (line.Action == TCommandLine::TAction::Run) return true;
  const QByteArray text = line.Text.toLocal8Bit();
  std::FILE* out = line.Action == TCommandLine::TAction::Error ? stderr : stdout;
  std::fputs(text.constData(), out);
  if (!text.endsWith('\n')) std::fputc('\n', out);
  return false;
}

}  // namespace numora
