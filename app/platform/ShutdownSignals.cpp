// The signals a desktop sends to end a program.
#include "app/platform/ShutdownSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>

namespace numora {

namespace {

constexpr std::array<int, 3> kSignals = {SIGTERM, SIGINT, SIGHUP};
int gPipe[2] = {-1, -1};

extern "C" void OnShutdownSignal(int signal) {
  const int saved = errno;
  const auto byte = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t n = ::write(gPipe[1], &byte, 1);
  errno = saved;
}

}  // namespace

TShutdownSignals::TShutdownSignals(QObject* parent) : QObject(parent) {
  if (gPipe[0] >= 0 || ::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  fNotifier = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, this);
  connect(fNotifier, &QSocketNotifier::activated, this, &TShutdownSignals::ReadPipe);
  struct sigaction action {};
  action.sa_handler = OnShutdownSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  for (int s : kSignals) ::sigaction(s, &action, nullptr);
}

TShutdownSignals::~TShutdownSignals() {
  if (!fNotifier) return;
  for (int s : kSignals) std::signal(s, SIG_DFL);
  delete fNotifier;
  ::close(gPipe[0]);
  ::close(gPipe[1]);
  gPipe[0] = gPipe[1] = -1;
}

void TShutdownSignals::ReadPipe() {
  unsigned char byte = 0;
  while (::read(gPipe[0], &byte, 1) == 1) {
    fReceived = true;
    Q_EMIT SignalReceived(byte);
  }
}

}  // namespace numora
