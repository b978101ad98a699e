#pragma once

// One program per user and configuration folder.

#include <QObject>
#include <QString>
#include <memory>

class QLockFile;
class QSocketNotifier;

namespace numora {

// The first start for a configuration folder owns a well-known name on the session bus,
// derived from the folder; where no session bus answers, a lock file and a local socket in the
// runtime folder. A later start asks the first one to come to the front and ends. The bus frees
// the name of a killed program itself; a lock file left by one is taken over, and its socket
// replaced.
class TSingleInstance : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "example.numorapro.NumoraPro.Instance")
 public:
  enum TClaim {
    ciFirst,     // this process goes on; ActivationRequested tells of later starts
    ciOther,     // another process runs and was asked to come to the front
    ciNoAnswer,  // another process holds the folder but does not answer
  };

  explicit TSingleInstance(const QString& configFolder, QObject* parent = nullptr);
  ~TSingleInstance() override;

  TClaim Claim();
  // The bus name, or the lock file and socket, this folder's program uses.
  QString BusName() const;
  QString LockFileName() const;
  QString SocketName() const;
  // True once this process owns the name on the bus (false: the runtime folder's lock).
  bool OnBus() const { return fOnBus; }

 public Q_SLOTS:
  // Called by a later start over the bus.
  Q_SCRIPTABLE void Activate();

 Q_SIGNALS:
  void ActivationRequested();

 private:
  // -1: no bus answers; else one of TClaim.
  int ClaimOnBus();
  TClaim ClaimByLock();
  // The socket is a plain local one: Qt's local sockets would load the network library.
  bool Listen();
  bool ActivateOverSocket();
  void AnswerSocket();

  QString fKey;
  bool fOnBus = false;
  std::unique_ptr<QLockFile> fLock;
  int fServer = -1;
  QSocketNotifier* fServerNotifier = nullptr;
};

// Shows, raises and activates a window that another start asked for.
void BringToFront(class QWidget* window);

}  // namespace numora
