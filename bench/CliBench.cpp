// The command line on inputs as large as it takes: a batch of 1,000,000 loans (2 s or less on
// one core), and 1,000,000 cash flows and statistics rows read, solved and printed.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/cli/Cli.h"

namespace numora {
namespace {

// Standard input served a line at a time from memory, and standard output counted, not kept:
// what the run itself costs, in the memory of one line.
struct Pipe {
  std::vector<std::string> lines;
  std::size_t next = 0;
  std::size_t written = 0;
};

CliOutcome RunPiped(const std::vector<std::string>& words, Pipe& pipe) {
  CliEnvironment environment;
  environment.readLine = [&pipe](std::string& line) {
    if (pipe.next == pipe.lines.size()) return false;
    line = pipe.lines[pipe.next++];
    return true;
  };
  environment.writeOut = [&pipe](const std::string& text) { pipe.written += text.size(); };
  environment.writeErr = [&pipe](const std::string& text) { pipe.written += text.size(); };
  pipe.next = 0;
  return RunCli(words, environment);
}

// A book of loans: amounts, rates and terms that vary line by line.
std::vector<std::string> Loans(int count) {
  std::vector<std::string> lines = {"amount,rate,years"};
  for (int i = 0; i < count; ++i) {
    lines.push_back(std::to_string(50000 + (i % 997) * 500) + "," +
                    std::to_string(3 + (i % 41) / 10.0).substr(0, 4) + "," +
                    std::to_string(5 + i % 26));
  }
  return lines;
}

void BM_LoanBatch(benchmark::State& state) {
  Pipe pipe;
  pipe.lines = Loans(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const CliOutcome o = RunPiped({"loan", "--batch"}, pipe);
    if (o.exitCode != 0) state.SkipWithError("a line failed");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["bytes out"] = static_cast<double>(pipe.written) / state.iterations();
}
BENCHMARK(BM_LoanBatch)->Arg(1000000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CashFlowsMillion(benchmark::State& state) {
  Pipe pipe;
  pipe.lines.push_back("-1000000");
  for (int i = 1; i < 1000000; ++i) pipe.lines.push_back(std::to_string(900 + (i % 7) * 25));
  for (auto _ : state) {
    const CliOutcome o = RunPiped({"cashflows", "--format", "json"}, pipe);
    if (o.exitCode != 0) state.SkipWithError(o.err.c_str());
  }
}
BENCHMARK(BM_CashFlowsMillion)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_IrrMillion(benchmark::State& state) {
  std::vector<std::string> words = {"irr", "-1000000"};
  for (int i = 1; i < 1000000; ++i) words.push_back(std::to_string(900 + (i % 7) * 25));
  Pipe pipe;
  for (auto _ : state) {
    const CliOutcome o = RunPiped(words, pipe);
    if (o.exitCode != 0) state.SkipWithError(o.err.c_str());
  }
}
BENCHMARK(BM_IrrMillion)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StatsFitMillion(benchmark::State& state) {
  Pipe pipe;
  for (int i = 1; i <= 1000000; ++i) {
    pipe.lines.push_back(std::to_string(i % 5000) + "," +
                         std::to_string(3 + 2 * (i % 5000) + i % 7));
  }
  for (auto _ : state) {
    const CliOutcome o = RunPiped({"stats", "--model", "linear", "--for-x", "10"}, pipe);
    if (o.exitCode != 0) state.SkipWithError(o.err.c_str());
  }
}
BENCHMARK(BM_StatsFitMillion)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace numora
