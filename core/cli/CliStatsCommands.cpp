// The subcommand of the Statistics page: one variable, or two with a fitted model and its
// predictions, from X[,Y[,third]] lines on standard input.
#include <cmath>

#include "core/cli/CliCommand.h"
#include "core/cli/CliInput.h"
#include "core/stats/Statistics.h"
#include "core/text/OrvKitConvert.h"

namespace numora {

namespace {

// Choice returns an index into these lists, which RunStats casts to StatThird and StatModel. So
// each list follows its enum's order, with index 0 as the default.
constexpr const char* kThirds[] = {"frequency", "weight"};
constexpr const char* kModels[] = {"linear", "logarithmic", "exponential", "power"};

// Each entry holds the option's name, the placeholder for its value and its help text.
constexpr CliOption kStatsOptions[] = {
    {"third", "WHAT",
     "what a third field holds: frequency (the default; the row counts that many times) or "
     "weight (it counts only in the weighted mean)"},
    {"model", "MODEL",
     "the curve fitted to X and Y: linear (the default), logarithmic, "
     "exponential or power"},
    {"for-x", "X", "an X whose Y the model predicts"},
    {"for-y", "Y", "a Y whose X the model predicts"},
};

// The page names rows; a file has lines.
String LineMessage(const String& message) {
  return message.starts_with(u"Row ") ? u"line " + message.substr(4) : message;
}

// Never returns, so the checks below need no else branch.
[[noreturn]] void RefuseLine(std::size_t line, const String& why) {
  throw CliUsageError("standard input", "line " + std::to_string(line) + ": " + ToUtf8(why));
}

// The sample of standard input with the checks of the page's grid; s.row holds each value's
// line number less one, so that a refusal of the fit names its line.
StatSample ReadStatLines(const CliEnvironment& environment, StatThird third) {
  const FormatSettings& settings = GlobalFormatSettings();
  CliDataLines lines(environment, settings);
  CliDataLine line;
  StatSample s;
  std::optional<std::size_t> firstWithY, firstWithoutY;
  // Reads one field of the current line, which the lambda captures by reference. A field that is
  // not a number is refused with its 1-based column; one whose size is beyond kMaxStatValue is
  // refused with its line.
  const auto number = [&](std::size_t column, const char* what) {
    const String& text = line.fields[column];
    const auto v = ReadPlainNumber(text, settings);
    if (!v) RefuseCell(line.number, column + 1, text, "a number");
    if (std::fabs(*v) > kMaxStatValue) {
      RefuseLine(line.number, u"the " + FromUtf8(what) + u" \"" + TrimText(text) +
                                  u"\" is beyond 1E+300 either side of zero.");
    }
    return *v;
  };
  while (lines.Next(line)) {
    std::vector<String>& f = line.fields;
    if (f.size() > 3) RefuseLine(line.number, u"more than three fields.");
    // Pads to three fields, so a missing Y or third field reads as an empty string.
    f.resize(3);
    if (TrimText(f[0]).empty()) RefuseLine(line.number, u"enter an X.");
    // Checked before the line is added, so kMaxStatRows lines pass and the next one is refused. A
    // line with a frequency still counts as one line here.
    if (s.x.size() == kMaxStatRows)
      throw CliUsageError("standard input", ToUtf8(TooManyStatRowsText()));
    const Extended x = number(0, "X");
    const bool hasY = !TrimText(f[1]).empty();
    (hasY ? firstWithY : firstWithoutY) = (hasY ? firstWithY : firstWithoutY).value_or(line.number);
    if (firstWithY && firstWithoutY) {
      RefuseLine(line.number, *firstWithY < *firstWithoutY
                                  ? String(u"enter a Y: the lines above have one.")
                                  : u"a Y is given here, but not on line " +
                                        Int64ToText(static_cast<std::int64_t>(*firstWithoutY)) +
                                        u": give every line a Y, or none.");
    }
    const bool hasThird = !TrimText(f[2]).empty();
    // The frequency is also 1 in weight mode, so every value counts once there.
    Extended frequency = 1;
    if (third == StatThird::Frequency && hasThird) {
      frequency = number(2, "frequency");
      // Only whole numbers from 1 to kMaxFrequency pass: 2.5 and 0 are refused.
      if (frequency != std::floor(frequency) || frequency < 1 || frequency > kMaxFrequency) {
        RefuseLine(line.number,
                   u"the frequency \"" + TrimText(f[2]) + u"\" is not a whole number from 1 to " +
                       Int64ToGroupedText(static_cast<std::int64_t>(kMaxFrequency), false) + u".");
      }
    }
    if (third == StatThird::Weight) {
      // A blank weight counts as 1, and 0 is accepted.
      const Extended w = hasThird ? number(2, "weight") : 1;
      if (w < 0) {
        RefuseLine(line.number,
                   u"the weight \"" + TrimText(f[2]) + u"\" is not a number of at least 0.");
      }
      s.w.push_back(w);
    }
    // Y is added only when given. Since mixed lines were refused, y is either empty or as long as
    // x.
    if (hasY) s.y.push_back(number(1, "Y"));
    s.x.push_back(x);
    s.f.push_back(frequency);
    s.row.push_back(line.number - 1);
  }
  // An input without any data line is refused.
  if (s.x.empty()) throw CliUsageError("standard input", "There is no data: enter at least one X.");
  return s;
}

CliReport RunStats(CliContext& c) {
  const CliArgs& a = c.args;
  // All options are parsed before the data lines are read.
  const auto third = static_cast<StatThird>(Choice(a, "third", kThirds, 0));
  const auto model = static_cast<StatModel>(Choice(a, "model", kModels, 0));
  const auto forX = OptionalAmount(a, "for-x");
  const auto forY = OptionalAmount(a, "for-y");
  const StatSample s = ReadStatLines(c.environment, third);
  // Without a Y, each of these three options is handed to NotWith with the reason shown.
  if (!s.HasY()) {
    for (const char* name : {"model", "for-x", "for-y"})
      NotWith(a, name, "without a Y on every line");
  }

  CliReport r;
  r.Text("thirdColumn", u"Third Column", third == StatThird::Weight ? u"Weight" : u"Frequency");
  const OneVarStats x = DescribeValues(s.x, s.f);
  r.Days("count", u"Count (n)", x.n);  // whole, grouped as the page shows it
  r.Number("sumX", u"Sum X", x.sum);
  r.Number("sumX2", u"Sum X²", x.sumSquares);
  r.Number("meanX", u"Mean X", x.mean);
  String note;
  // WeightedMean may set a note, which is reworded from rows to lines.
  r.Number("weightedMean", u"Weighted Mean", WeightedMean(s, note));
  if (!note.empty()) r.notes.push_back(LineMessage(note));
  r.Number("sampleSd", u"Sample SD", x.sampleSd);
  r.Number("populationSd", u"Population SD", x.populationSd);
  r.Number("sampleVariance", u"Sample Variance", x.sampleVariance);
  r.Number("populationVariance", u"Population Variance", x.populationVariance);
  // An empty sample SD, as with a single value, adds this note; the sample figures above then
  // print empty.
  if (!x.sampleSd) r.notes.push_back(u"The sample figures need at least two values.");
  r.Number("minimum", u"Minimum", x.min);
  r.Number("firstQuartile", u"First Quartile", x.q1);
  r.Number("median", u"Median", x.median);
  r.Number("thirdQuartile", u"Third Quartile", x.q3);
  r.Number("maximum", u"Maximum", x.max);
  // A run without Y ends after the figures of X.
  if (!s.HasY()) return r;

  // The pair sums are computed once, handed to FitModel and reused for the Y figures below.
  const PairSums p = SumPairs(s.x, s.y, s.f);
  const StatFitResult fit = FitModel(s, model, &p);
  // A failed fit aborts the whole run with its message, rows renamed to lines.
  if (!fit.Ok()) throw CliRefusal(ToUtf8(LineMessage(fit.error)));
  r.Text("model", u"Model", ModelName(model));
  r.Text("formula", u"Formula", ModelFormula(model));
  r.Number("a", u"a", fit.fit.a);
  r.Number("b", u"b", fit.fit.b);
  r.Number("r", u"r", fit.fit.r);
  r.Number("r2", u"r²", fit.fit.r2);
  // An empty r adds this note.
  if (!fit.fit.r) r.notes.push_back(u"r is not defined: every Y is the same.");
  r.Number("meanY", u"Mean Y", p.meanY);
  r.Number("sampleSdY", u"Sample SD Y",
           p.n >= 2 ? std::optional<Extended>(std::sqrt(p.syy / (p.n - 1))) : std::nullopt);
  r.Number("populationSdY", u"Population SD Y", std::sqrt(p.syy / p.n));
  r.Number("sumY", u"Sum Y", p.sumY);
  r.Number("sumY2", u"Sum Y²", p.sumY2);
  r.Number("sumXY", u"Sum XY", p.sumXY);
  // One error string serves both predictions. It is cleared before the second prediction so that
  // the first one's note is not added twice.
  String error;
  if (forX) {
    r.Number("forX", u"For X", *forX);
    r.Number("predictedY", u"Predicted Y", PredictY(fit.fit, *forX, error));
    if (!error.empty()) r.notes.push_back(error);
  }
  if (forY) {
    error.clear();
    r.Number("forY", u"For Y", *forY);
    r.Number("predictedX", u"Predicted X", PredictX(fit.fit, *forY, error));
    if (!error.empty()) r.notes.push_back(error);
  }
  return r;
}

// The single command of this file, with its usage, help text, option table and handler.
constexpr CliCommand kStatsCommands[] = {
    {"stats", "statistics of one or two variables and a fitted curve (Statistics)",
     "[options] < DATA",
     "Reads one row a line from standard input: X, then Y (on every line or on none), then a\n"
     "frequency or a weight, separated as for cashflows; a first line without digits is a\n"
     "heading and blank lines are skipped. Every field is a plain number. At most 1,000,000\n"
     "rows. Shows the count, sums, means, spreads and quartiles of X; with Y, the model's a,\n"
     "b, r and r², the figures of Y and, on request, a prediction each way.",
     kStatsOptions, 0, false, RunStats},
};

}  // namespace

// Returns a span over the static table, valid for the whole run of the program.
std::span<const CliCommand> StatsCommands() {
  return kStatsCommands;
}

}  // namespace numora
