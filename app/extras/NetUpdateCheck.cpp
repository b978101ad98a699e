#include "app/extras/NetUpdateCheck.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>

#include "app/platform/RegionalSettings.h"

namespace numora {

TNetUpdateCheck::TNetUpdateCheck(QObject* parent) : TUpdateCheck(parent) {
  fDeadline = new QTimer(this);
  fDeadline->setSingleShot(true);
  connect(fDeadline, &QTimer::timeout, this, [this] { Abort(TUpdateFailure::TimedOut); });
}

TNetUpdateCheck::~TNetUpdateCheck() {
  if (fReply) {
    fReply->disconnect(this);
    fReply->abort();
  }
  // An uncommitted file is discarded; the one in the folder stays as it was.
  fFile.reset();
}

bool TNetUpdateCheck::Start(const TUpdateProxy& proxy) {
  if (fRunning) return false;
  fRunning = true;
  fAbortReason = TUpdateFailure::None;
  fSslErrors = false;
  fData.clear();
  auto finishLater = [this](TUpdateFailure failure) {
    QMetaObject::invokeMethod(
        this, [this, failure] { Finish(failure); }, Qt::QueuedConnection);
  };
  // Only an encrypted, checked connection: the address may come from the environment.
  if (!fUrl.isValid() || fUrl.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 ||
      fUrl.host().isEmpty()) {
    finishLater(TUpdateFailure::NotHttps);
    return true;
  }
  fFile = std::make_unique<QSaveFile>(fDestination);
  if (fDestination.isEmpty() || !fFile->open(QIODevice::WriteOnly)) {
    finishLater(TUpdateFailure::NotSaved);
    return true;
  }

  // A manager of its own for every check: no connection, credential or proxy of an earlier
  // check is reused.
  fManager = new QNetworkAccessManager(this);
  QNetworkProxyFactory::setUseSystemConfiguration(proxy.BrowserDefault);
  fOwnProxy = !proxy.BrowserDefault && proxy.UseProxy;
  if (proxy.BrowserDefault) {
    fManager->setProxy(QNetworkProxy(QNetworkProxy::DefaultProxy));
  } else if (proxy.UseProxy) {
    fManager->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, proxy.Host,
                                     static_cast<quint16>(proxy.Port), proxy.User, proxy.Password));
  } else {
    fManager->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
  }

  QNetworkRequest request(fUrl);
  request.setRawHeader("Referer", "Numora Pro Update");
  request.setRawHeader("User-Agent", "Mozilla/4.0 (compatible; MSIE 5.01; Windows NT 5.0)");
  // Every check reloads the file from the server, past any cache on the way.
  request.setRawHeader("Cache-Control", "no-cache");
  request.setRawHeader("Pragma", "no-cache");
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  // The size limit counts the bytes as sent: nothing is unpacked on the way.
  request.setRawHeader("Accept-Encoding", "identity");
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
  if (fSsl) request.setSslConfiguration(*fSsl);

  fReply = fManager->get(request);
  connect(fReply, &QNetworkReply::metaDataChanged, this, &TNetUpdateCheck::ReplyHeaders);
  connect(fReply, &QNetworkReply::readyRead, this, &TNetUpdateCheck::ReplyData);
  connect(fReply, &QNetworkReply::sslErrors, this, [this] { fSslErrors = true; });
  connect(fReply, &QNetworkReply::finished, this, &TNetUpdateCheck::ReplyFinished);
  fDeadline->start(fTimeoutMs);
  return true;
}

void TNetUpdateCheck::Cancel() {
  if (fReply) Abort(TUpdateFailure::Cancelled);
}

void TNetUpdateCheck::ReplyHeaders() {
  const QVariant length = fReply->header(QNetworkRequest::ContentLengthHeader);
  if (length.isValid() && length.toLongLong() > static_cast<qint64>(kVersionFileLimit))
    Abort(TUpdateFailure::TooLarge);
}

void TNetUpdateCheck::ReplyData() {
  if (!fReply || fAbortReason != TUpdateFailure::None) return;
  const QByteArray chunk = fReply->readAll();
  if (fData.size() + chunk.size() > static_cast<qsizetype>(kVersionFileLimit)) {
    Abort(TUpdateFailure::TooLarge);
    return;
  }
  fData += chunk;
  if (fFile->write(chunk) != chunk.size()) Abort(TUpdateFailure::NotSaved);
}

void TNetUpdateCheck::Abort(TUpdateFailure reason) {
  if (!fReply || fAbortReason != TUpdateFailure::None) return;
  fAbortReason = reason;
  fReply->abort();  // finished follows
}

void TNetUpdateCheck::ReplyFinished() {
  fDeadline->stop();
  QNetworkReply* reply = fReply;
  if (!reply) return;
  fReply = nullptr;
  reply->disconnect(this);
  int status = 0;
  QString detail;
  TUpdateFailure failure = fAbortReason;
  if (failure == TUpdateFailure::None) failure = FailureOf(reply, &status, &detail);
  if (failure == TUpdateFailure::None) {
    const QByteArray rest = reply->readAll();
    if (fData.size() + rest.size() > static_cast<qsizetype>(kVersionFileLimit))
      failure = TUpdateFailure::TooLarge;
    else if (fFile->write(rest) != rest.size())
      failure = TUpdateFailure::NotSaved;
    else
      fData += rest;
  }
  reply->deleteLater();
  Finish(failure, status, detail);
}

TUpdateFailure TNetUpdateCheck::FailureOf(QNetworkReply* reply, int* httpStatus,
                                          QString* detail) const {
  const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  const int status = statusAttr.isValid() ? statusAttr.toInt() : 0;
  switch (reply->error()) {
    case QNetworkReply::NoError:
      break;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
      return TUpdateFailure::NoConnection;
    case QNetworkReply::HostNotFoundError:
      return TUpdateFailure::HostNotFound;
    case QNetworkReply::TimeoutError:
      return TUpdateFailure::TimedOut;
    case QNetworkReply::OperationCanceledError:
      return TUpdateFailure::Cancelled;
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::UnknownProxyError:
      return TUpdateFailure::ProxyRefused;
    case QNetworkReply::ProxyAuthenticationRequiredError:
      return TUpdateFailure::ProxyLogin;
    case QNetworkReply::InsecureRedirectError:
      return TUpdateFailure::LessSafeRedirect;
    case QNetworkReply::SslHandshakeFailedError:
      if (fSslErrors) return TUpdateFailure::Untrusted;
      *detail = reply->errorString();
      return TUpdateFailure::Other;
    default:
      if (status >= 300) break;
      // A refused tunnel through the own proxy arrives without a kind of its own.
      if (reply->error() == QNetworkReply::UnknownNetworkError && fOwnProxy)
        return TUpdateFailure::ProxyRefused;
      *detail = reply->errorString();
      return TUpdateFailure::Other;
  }
  // A redirect that was not followed counts as a failure like any other status.
  if (status != 0 && (status < 200 || status > 299)) {
    *httpStatus = status;
    return TUpdateFailure::HttpStatus;
  }
  return TUpdateFailure::None;
}

void TNetUpdateCheck::Finish(TUpdateFailure failure, int httpStatus, const QString& detail) {
  if (failure == TUpdateFailure::None && !fFile->commit()) failure = TUpdateFailure::NotSaved;
  QString webVersion;
  if (failure == TUpdateFailure::None) {
    webVersion = ToQString(PublishedVersionText(
        std::string_view(fData.constData(), static_cast<std::size_t>(fData.size()))));
  } else if (fFile) {
    fFile->cancelWriting();
  }
  fFile.reset();
  fData.clear();
  if (fManager) {
    fManager->deleteLater();
    fManager = nullptr;
  }
  Conclude(failure, webVersion, httpStatus, detail);
}

}  // namespace numora
