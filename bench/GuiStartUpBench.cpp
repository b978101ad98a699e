// Start-up to the first painted main window, beside an empty Qt window of the same size started
// the same way: each run spawns the program with NUMORA_QUIT_AFTER_FIRST_PAINT set and times it
// until it reports its first paint. The two are run in turn, so that a busy machine slows both
// alike, and compared by their medians. Target: the main window, showing its stored page,
// within 1.3 times the empty one. Measure under a display (xvfb-run with QT_QPA_PLATFORM=xcb);
// offscreen is the default.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
  double seconds = -1;  // negative on failure
  std::string size;     // "WxH", as the window reported it
};

// Spawns `argv` and times it to the line it prints after its first paint.
Run RunToFirstPaint(std::vector<std::string> argv) {
  Run run;
  int out[2];
  if (pipe(out) != 0) return run;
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
  if (!failed) {
    std::string seen;
    char buffer[64];
    ssize_t n = 0;
    const auto line = [&seen] {
      const std::size_t at = seen.find("painted");
      return at != std::string::npos && seen.find('\n', at) != std::string::npos;
    };
    while (!line() && (n = read(out[0], buffer, sizeof buffer)) > 0)
      seen.append(buffer, static_cast<std::size_t>(n));
    if (line()) {
      run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
      // Builds before the size was reported print "painted" alone.
      const std::size_t at = seen.find("painted") + 7;
      const std::size_t end = seen.find('\n', at);
      run.size = end > at ? seen.substr(at + 1, end - at - 1) : std::string();
    }
    int status = 0;
    waitpid(pid, &status, 0);
  }
  close(out[0]);
  return run;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_StartUpToFirstPaint(benchmark::State& state) {
  // A configuration folder of its own: the first run creates its files and stores its page,
  // which every timed run then opens.
  QTemporaryDir home;
  setenv("HOME", QDir::toNativeSeparators(home.path()).toLocal8Bit().constData(), 1);
  setenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toLocal8Bit().constData(),
         1);
  if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("NUMORA_QUIT_AFTER_FIRST_PAINT", "1", 1);
  // NUMORA_BENCH_PROGRAM times another build of the program (an older one, to compare), and
  // NUMORA_BENCH_SIZE gives the empty window's size where that build does not report its own.
  const char* other = getenv("NUMORA_BENCH_PROGRAM");
  const std::vector<std::string> program = {other ? other : NUMORA_PROGRAM};
  Run first = RunToFirstPaint(program);
  if (const char* size = getenv("NUMORA_BENCH_SIZE"); size && first.size.empty()) first.size = size;
  const std::size_t x = first.size.find('x');
  if (first.seconds < 0 || x == std::string::npos) {
    state.SkipWithError("the program did not report its first paint");
    return;
  }
  const std::vector<std::string> empty = {NUMORA_EMPTY_WINDOW, first.size.substr(0, x),
                                          first.size.substr(x + 1)};
  if (RunToFirstPaint(empty).seconds < 0) {
    state.SkipWithError("the empty window did not report its first paint");
    return;
  }
  std::vector<double> programTimes;
  std::vector<double> emptyTimes;
  for (auto _ : state) {
    const Run e = RunToFirstPaint(empty);
    const Run p = RunToFirstPaint(program);
    if (e.seconds < 0 || p.seconds < 0) {
      state.SkipWithError("a program did not report its first paint");
      return;
    }
    emptyTimes.push_back(e.seconds);
    programTimes.push_back(p.seconds);
    state.SetIterationTime(p.seconds);
  }
  const double mainMedian = Median(programTimes);
  const double emptyMedian = Median(emptyTimes);
  state.counters["main_median_ms"] = mainMedian * 1000;
  state.counters["empty_median_ms"] = emptyMedian * 1000;
  state.counters["ratio"] = emptyMedian > 0 ? mainMedian / emptyMedian : 0;
  state.SetLabel(first.size);
}
BENCHMARK(BM_StartUpToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
