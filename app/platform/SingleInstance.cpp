// One program per user and configuration folder.
#include "app/platform/SingleInstance.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <cerrno>
#include <cstring>
#include <string>

namespace numora {

namespace {

const QString kObjectPath = QStringLiteral("/example/numorapro/NumoraPro");
const QString kInterface = QStringLiteral("example.numorapro.NumoraPro.Instance");
// How long a start waits for the bus, or for the running program to answer.
constexpr int kAnswerMs = 3000;
constexpr char kActivate[] = "activate\n";
constexpr char kDone[] = "ok\n";

QString FolderKey(const QString& folder) {
  const QFileInfo info(folder);
  QString path = info.canonicalFilePath();
  if (path.isEmpty()) path = QDir::cleanPath(info.absoluteFilePath());
  return QString::fromLatin1(
      QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex().left(24));
}

}  // namespace

TSingleInstance::TSingleInstance(const QString& configFolder, QObject* parent)
    : QObject(parent), fKey(FolderKey(configFolder)) {
  setObjectName(QStringLiteral("SingleInstance"));
}

TSingleInstance::~TSingleInstance() {
  if (fOnBus) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterService(BusName());
    bus.unregisterObject(kObjectPath);
  }
  if (fServer >= 0) {
    delete fServerNotifier;
    ::close(fServer);
    ::unlink(QFile::encodeName(SocketName()).constData());  // before the lock goes
  }
}

QString TSingleInstance::BusName() const {
  // A name element may not start with a digit.
  return QStringLiteral("example.numorapro.NumoraPro.F") + fKey;
}

QString TSingleInstance::LockFileName() const {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
      .filePath(QStringLiteral("numora-") + fKey + QStringLiteral(".lock"));
}

QString TSingleInstance::SocketName() const {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
      .filePath(QStringLiteral("numora-") + fKey + QStringLiteral(".socket"));
}

TSingleInstance::TClaim TSingleInstance::Claim() {
  const int onBus = ClaimOnBus();
  if (onBus >= 0) return static_cast<TClaim>(onBus);
  return ClaimByLock();
}

void TSingleInstance::Activate() {
  Q_EMIT ActivationRequested();
}

int TSingleInstance::ClaimOnBus() {
  // Without an address the bus library would try to start a bus of its own: no bus answers.
  if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") &&
      !QFileInfo::exists(qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/bus")))
    return -1;
  QDBusConnection bus = QDBusConnection::sessionBus();
  QDBusConnectionInterface* names = bus.isConnected() ? bus.interface() : nullptr;
  if (!names) return -1;
  names->setTimeout(kAnswerMs);
  // Answering before owning the name: a start that finds the name may call at once.
  if (!bus.registerObject(kObjectPath, this, QDBusConnection::ExportScriptableSlots)) return -1;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        names->registerService(BusName(), QDBusConnectionInterface::DontQueueService,
                               QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid()) break;  // the bus does not answer
    if (reply.value() == QDBusConnectionInterface::ServiceRegistered) {
      fOnBus = true;
      return ciFirst;
    }
    const QDBusMessage answer =
        bus.call(QDBusMessage::createMethodCall(BusName(), kObjectPath, kInterface,
                                                QStringLiteral("Activate")),
                 QDBus::Block, kAnswerMs);
    if (answer.type() == QDBusMessage::ReplyMessage) {
      bus.unregisterObject(kObjectPath);
      return ciOther;
    }
    // The owner ended meanwhile, or does not answer: ask for the name again.
    if (attempt == 2) {
      bus.unregisterObject(kObjectPath);
      return ciNoAnswer;
    }
  }
  bus.unregisterObject(kObjectPath);
  return -1;
}

TSingleInstance::TClaim TSingleInstance::ClaimByLock() {
  const QString folder = QFileInfo(LockFileName()).absolutePath();
  QDir().mkpath(folder);
  fLock = std::make_unique<QLockFile>(LockFileName());
  // Only a lock whose program is gone is stale, however old it is.
  fLock->setStaleLockTime(0);
  // Long enough for one more try after a program that was ending has gone.
  const QDeadlineTimer deadline(2 * kAnswerMs);
  for (;;) {
    if (fLock->tryLock(0)) {
      if (!Listen())
        qWarning("Numora Pro: cannot listen on %s: %s", qPrintable(SocketName()),
                 std::strerror(errno));
      return ciFirst;
    }
    // A runtime folder that cannot hold the lock cannot stop the program either.
    if (fLock->error() != QLockFile::LockFailedError) {
      qWarning("Numora Pro: cannot create the lock file %s", qPrintable(LockFileName()));
      return ciFirst;
    }
    if (ActivateOverSocket()) return ciOther;
    if (deadline.hasExpired()) return ciNoAnswer;
    QThread::msleep(50);  // the owner may be between its lock and its socket
  }
}

namespace {

bool SocketAddress(const QString& name, sockaddr_un& address) {
  const QByteArray path = QFile::encodeName(name);
  address = sockaddr_un{};
  address.sun_family = AF_UNIX;
  if (path.size() >= static_cast<qsizetype>(sizeof(address.sun_path))) {
    errno = ENAMETOOLONG;
    return false;
  }
  std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
  return true;
}

// Waits up to kAnswerMs for `fd`, then reads what came, up to a line end.
QByteArray ReadLine(int fd) {
  QByteArray line;
  char buffer[64];
  while (!line.endsWith('\n') && line.size() < 64) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, kAnswerMs) <= 0) break;
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    line.append(buffer, n);
  }
  return line;
}

}  // namespace

bool TSingleInstance::Listen() {
  sockaddr_un address;
  if (!SocketAddress(SocketName(), address)) return false;
  ::unlink(address.sun_path);  // left by a killed run
  fServer = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fServer < 0) return false;
  if (::bind(fServer, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::chmod(address.sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(fServer, 4) != 0) {
    const int err = errno;
    ::close(fServer);
    fServer = -1;
    errno = err;
    return false;
  }
  fServerNotifier = new QSocketNotifier(fServer, QSocketNotifier::Read, this);
  connect(fServerNotifier, &QSocketNotifier::activated, this, &TSingleInstance::AnswerSocket);
  return true;
}

bool TSingleInstance::ActivateOverSocket() {
  sockaddr_un address;
  if (!SocketAddress(SocketName(), address)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool done = false;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
      ::write(fd, kActivate, sizeof kActivate - 1) == static_cast<ssize_t>(sizeof kActivate - 1))
    done = ReadLine(fd) == kDone;
  ::close(fd);
  return done;
}

void TSingleInstance::AnswerSocket() {
  for (;;) {
    const int fd = ::accept4(fServer, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return;
    // The caller writes its line right after connecting.
    const bool activate = ReadLine(fd) == kActivate;
    if (activate) {
      [[maybe_unused]] const ssize_t n = ::write(fd, kDone, sizeof kDone - 1);
    }
    ::close(fd);
    if (activate) Q_EMIT ActivationRequested();
  }
}

void BringToFront(QWidget* window) {
  if (!window) return;
  if (window->isMinimized()) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->show();
  window->raise();
  // On X11 an activation carries the time of the last event the program saw; the user's start
  // of the other program is later, so the window system would ignore it. Touching the title
  // brings back an event of the present time first.
  const QString title = window->windowTitle();
  window->setWindowTitle(title + QLatin1Char(' '));
  window->setWindowTitle(title);
  QTimer::singleShot(100, window, [window] { window->activateWindow(); });
}

}  // namespace numora
