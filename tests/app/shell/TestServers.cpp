#include "tests/app/shell/TestServers.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslSocket>
#include <QStandardPaths>
#include <memory>
#include <utility>

namespace numora {

namespace {

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Splits the request heads off the front of `buffer`.
QList<QByteArray> TakeHeads(QByteArray& buffer) {
  QList<QByteArray> heads;
  qsizetype end = 0;
  while ((end = buffer.indexOf("\r\n\r\n")) >= 0) {
    heads << buffer.left(end);
    buffer.remove(0, end + 4);
  }
  return heads;
}

}  // namespace

std::optional<TTestCertificate> MakeTestCertificate(const QString& folder, const QString& name) {
  const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
  if (openssl.isEmpty()) return std::nullopt;
  const QDir dir(folder);
  const QString cert = dir.filePath(name + QStringLiteral(".crt"));
  const QString key = dir.filePath(name + QStringLiteral(".key"));
  QProcess p;
  p.start(openssl, {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                    QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                    QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                    QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                    QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                    QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"), key,
                    QStringLiteral("-out"), cert});
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return std::nullopt;
  TTestCertificate result{QSslCertificate(ReadAll(cert)), QSslKey(ReadAll(key), QSsl::Ec)};
  if (result.Cert.isNull() || result.Key.isNull()) return std::nullopt;
  return result;
}

QSslConfiguration TrustOnly(const QSslCertificate& cert) {
  QSslConfiguration c = QSslConfiguration::defaultConfiguration();
  c.setCaCertificates({cert});
  return c;
}

TTestHttpsServer::TTestHttpsServer(const TTestCertificate& cert) {
  QSslConfiguration c = QSslConfiguration::defaultConfiguration();
  c.setLocalCertificate(cert.Cert);
  c.setPrivateKey(cert.Key);
  c.setPeerVerifyMode(QSslSocket::VerifyNone);
  fServer.setSslConfiguration(c);
  connect(&fServer, &QTcpServer::pendingConnectionAvailable, this, [this] {
    while (QTcpSocket* s = fServer.nextPendingConnection()) Accept(static_cast<QSslSocket*>(s));
  });
}

QUrl TTestHttpsServer::Url() const {
  return QUrl(QStringLiteral("https://127.0.0.1:%1/orvcalc/numoraprover.txt").arg(Port()));
}

void TTestHttpsServer::Serve(const QByteArray& body, int status, bool withLength) {
  fMode = eServe;
  fBody = body;
  fStatus = status;
  fWithLength = withLength;
}

void TTestHttpsServer::Answer(const QByteArray& body) {
  Serve(body);
  for (const QPointer<QSslSocket>& socket : std::exchange(fWaiting, {}))
    if (socket) Respond(socket);
}

void TTestHttpsServer::Redirect(const QByteArray& location) {
  fMode = eRedirect;
  fLocation = location;
}

void TTestHttpsServer::Accept(QSslSocket* socket) {
  socket->setParent(this);
  auto buffer = std::make_shared<QByteArray>();
  connect(socket, &QSslSocket::readyRead, this, [this, socket, buffer] {
    *buffer += socket->readAll();
    for (const QByteArray& head : TakeHeads(*buffer)) {
      Requests << head;
      Respond(socket);
    }
  });
}

void TTestHttpsServer::Respond(QSslSocket* socket) {
  switch (fMode) {
    case eSilent:
      fWaiting << socket;
      return;
    case eRedirect:
      socket->write("HTTP/1.1 302 Found\r\nLocation: " + fLocation +
                    "\r\nContent-Length: 0\r\n\r\n");
      return;
    case eServe: {
      QByteArray head = "HTTP/1.1 " + QByteArray::number(fStatus) + " Test\r\n";
      head += "Content-Type: text/plain\r\n";
      if (fWithLength)
        head += "Content-Length: " + QByteArray::number(fBody.size()) + "\r\n";
      else
        head += "Connection: close\r\n";
      socket->write(head + "\r\n" + fBody);
      if (!fWithLength) socket->disconnectFromHost();
      return;
    }
  }
}

TTestProxy::TTestProxy(const QByteArray& user, const QByteArray& password)
    : fAuthorization("Proxy-Authorization: Basic " + (user + ':' + password).toBase64()) {
  connect(&fServer, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket* s = fServer.nextPendingConnection()) Accept(s);
  });
}

void TTestProxy::Accept(QTcpSocket* client) {
  ++Connections;
  client->setParent(this);
  auto buffer = std::make_shared<QByteArray>();
  auto tunnel = std::make_shared<QTcpSocket*>(nullptr);
  connect(client, &QTcpSocket::readyRead, this, [this, client, buffer, tunnel] {
    if (*tunnel) {
      (*tunnel)->write(client->readAll());
      return;
    }
    *buffer += client->readAll();
    for (const QByteArray& head : TakeHeads(*buffer)) {
      Requests << head;
      const QList<QByteArray> words = head.split(' ');
      const QByteArray target = words.size() > 1 ? words[1] : QByteArray();
      if (!head.contains(fAuthorization)) {
        client->write(
            "HTTP/1.1 407 Proxy Authentication Required\r\n"
            "Proxy-Authenticate: Basic realm=\"test\"\r\nContent-Length: 0\r\n\r\n");
        continue;
      }
      // Only this machine's loopback address is ever reached.
      if (words.value(0) != "CONNECT" || !target.startsWith("127.0.0.1:")) {
        client->write("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n");
        continue;
      }
      auto* upstream = new QTcpSocket(client);
      *tunnel = upstream;
      connect(upstream, &QTcpSocket::connected, client, [client, upstream, buffer] {
        client->write("HTTP/1.1 200 Connection established\r\n\r\n");
        if (!buffer->isEmpty()) upstream->write(*buffer);
        buffer->clear();
      });
      connect(upstream, &QTcpSocket::readyRead, client,
              [client, upstream] { client->write(upstream->readAll()); });
      connect(upstream, &QTcpSocket::disconnected, client,
              [client] { client->disconnectFromHost(); });
      upstream->connectToHost(QHostAddress::LocalHost, target.mid(10).toUShort());
      return;
    }
  });
}

}  // namespace numora
