#pragma once

// The signals a desktop sends to end a program.

#include <QObject>

class QSocketNotifier;

namespace numora {

// SIGTERM, SIGINT and SIGHUP (logout, Ctrl+C, a closed terminal) end the program as closing
// its main window does. The handler only writes the signal's number to a pipe; the event loop
// reads it and emits Received, where the shutdown can run safely. A second signal of the same
// kind ends the program at once, for a shutdown that hangs.
class TShutdownSignals : public QObject {
  Q_OBJECT
 public:
  explicit TShutdownSignals(QObject* parent = nullptr);
  ~TShutdownSignals() override;  // the default handlers again

  // A signal has arrived (perhaps before the event loop ran).
  bool Received() const { return fReceived; }

 Q_SIGNALS:
  void SignalReceived(int signal);

 private:
  void ReadPipe();

  QSocketNotifier* fNotifier = nullptr;
  bool fReceived = false;
};

}  // namespace numora
