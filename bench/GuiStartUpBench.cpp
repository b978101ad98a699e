// Start-up to the first painted main window, beside an empty window of the same size started
// the same way: each run spawns the program with NUMORA_QUIT_AFTER_FIRST_PAINT set and times
// it until it reports its first paint. Target: the main window within 1.15 times the empty one.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Seconds from spawning `argv` to the line it prints after its first paint; negative on failure.
double SecondsToFirstPaint(std::vector<std::string> argv) {
  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  double seconds = -1;
  if (!failed) {
    std::string seen;
    char buffer[64];
    ssize_t n = 0;
    while (seen.find("painted\n") == std::string::npos &&
           (n = read(out[0], buffer, sizeof buffer)) > 0)
      seen.append(buffer, static_cast<std::size_t>(n));
    if (seen.find("painted\n") != std::string::npos)
      seconds = std::chrono::duration<double>(Clock::now() - start).count();
    int status = 0;
    waitpid(pid, &status, 0);
  }
  close(out[0]);
  return seconds;
}

void BM_StartUpToFirstPaint(benchmark::State& state) {
  // A configuration folder of its own; the first run of the program creates its files.
  QTemporaryDir home;
  setenv("HOME", QDir::toNativeSeparators(home.path()).toLocal8Bit().constData(), 1);
  setenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toLocal8Bit().constData(),
         1);
  if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("NUMORA_QUIT_AFTER_FIRST_PAINT", "1", 1);
  const std::vector<std::string> program = {NUMORA_PROGRAM};
  const std::vector<std::string> empty = {NUMORA_EMPTY_WINDOW, "950", "650"};
  if (SecondsToFirstPaint(program) < 0 || SecondsToFirstPaint(empty) < 0) {
    state.SkipWithError("a program did not report its first paint");
    return;
  }
  double programTotal = 0;
  double emptyTotal = 0;
  for (auto _ : state) {
    // Side by side, so that a busy machine slows both alike.
    const double e = SecondsToFirstPaint(empty);
    const double p = SecondsToFirstPaint(program);
    if (e < 0 || p < 0) {
      state.SkipWithError("a program did not report its first paint");
      return;
    }
    emptyTotal += e;
    programTotal += p;
    state.SetIterationTime(p);
  }
  state.counters["main_ms"] =
      benchmark::Counter(programTotal * 1000, benchmark::Counter::kAvgIterations);
  state.counters["empty_ms"] =
      benchmark::Counter(emptyTotal * 1000, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = emptyTotal > 0 ? programTotal / emptyTotal : 0;
}
BENCHMARK(BM_StartUpToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
