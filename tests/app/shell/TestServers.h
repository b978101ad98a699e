#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QUrl>
#include <optional>

namespace numora {

// A throw-away self-signed certificate for 127.0.0.1, made by openssl in `folder`.
struct TTestCertificate {
  QSslCertificate Cert;
  QSslKey Key;
};
std::optional<TTestCertificate> MakeTestCertificate(const QString& folder, const QString& name);

// A configuration that trusts only `cert`: what the update check of a test uses instead of
// the system's certificates.
QSslConfiguration TrustOnly(const QSslCertificate& cert);

// An HTTPS server on 127.0.0.1 in the test's own process, answering every request as told.
class TTestHttpsServer : public QObject {
 public:
  explicit TTestHttpsServer(const TTestCertificate& cert);
  bool Listen() { return fServer.listen(QHostAddress::LocalHost, 0); }
  quint16 Port() const { return fServer.serverPort(); }
  QUrl Url() const;

  // A reply with this status and body; without a length the end of the body closes the
  // connection.
  void Serve(const QByteArray& body, int status = 200, bool withLength = true);
  // Reads the request and never answers, until Answer.
  void Silent() { fMode = eSilent; }
  // Serves `body` from now on, also to the requests kept waiting by Silent: a slow reply.
  void Answer(const QByteArray& body);
  void Redirect(const QByteArray& location);

  // The head of every request received, in order.
  QList<QByteArray> Requests;

 private:
  void Accept(QSslSocket* socket);
  void Respond(QSslSocket* socket);

  enum TMode { eServe, eSilent, eRedirect };
  QSslServer fServer;
  TMode fMode = eServe;
  QByteArray fBody;
  int fStatus = 200;
  bool fWithLength = true;
  QByteArray fLocation;
  QList<QPointer<QSslSocket>> fWaiting;
};

// An HTTP proxy on 127.0.0.1 that asks for a user and password and then tunnels to
// 127.0.0.1 only.
class TTestProxy : public QObject {
 public:
  TTestProxy(const QByteArray& user, const QByteArray& password);
  bool Listen() { return fServer.listen(QHostAddress::LocalHost, 0); }
  quint16 Port() const { return fServer.serverPort(); }

  int Connections = 0;
  // The head of every request received, in order.
  QList<QByteArray> Requests;

 private:
  void Accept(QTcpSocket* client);

  QTcpServer fServer;
  QByteArray fAuthorization;
};

}  // namespace numora
