#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

#include "core/settings/VersionCheck.h"

class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;
class QTimer;

namespace numora {

// The proxy one check goes through, as the settings stand when it starts.
struct TUpdateProxy {
  bool BrowserDefault = true;  // the system's settings; the own proxy is then ignored
  bool UseProxy = false;
  QString Host;
  int Port = 0;
  QString User;
  QString Password;
};

// Downloads the version file without blocking the event loop: HTTPS only with the system's
// certificate checks, no redirect to a less safe address, at most kVersionFileLimit bytes, an
// overall time limit, and the file in the folder replaced only by a complete download.
class TUpdateCheck : public QObject {
  Q_OBJECT
 public:
  static constexpr int kDefaultTimeoutMs = 20000;

  explicit TUpdateCheck(QObject* parent = nullptr);
  ~TUpdateCheck() override;

  // The file on the product's web site, or NUMORA_UPDATE_URL when that is set.
  static QUrl DefaultUrl();

  QUrl Url() const { return fUrl; }
  void SetUrl(const QUrl& url) { fUrl = url; }
  // Where the file is kept: the configuration folder and the file name.
  void SetDestination(const QString& filePath) { fDestination = filePath; }
  void SetTimeout(int ms) { fTimeoutMs = ms; }
  // The certificates trusted instead of the system's (tests trust only their own).
  void SetSslConfiguration(const QSslConfiguration& config) { fSsl = config; }

  // Starts one check; false while one runs. Finished follows in every case, never from
  // within Start.
  bool Start(const TUpdateProxy& proxy);
  // Ends the running check as cancelled; the file in the folder stays as it was.
  void Cancel();
  bool Running() const { return fRunning; }

  // The outcome of the last check: the published version text, empty after a failure.
  const QString& WebVersion() const { return fWebVersion; }
  TUpdateFailure Failure() const { return fFailure; }
  // One line for the user, empty after success.
  QString FailureText() const;

 Q_SIGNALS:
  void Finished();

 private:
  void ReplyData();
  void ReplyHeaders();
  void ReplyFinished();
  void Abort(TUpdateFailure reason);
  void Finish(TUpdateFailure failure, int httpStatus = 0, const QString& detail = {});
  TUpdateFailure FailureOf(QNetworkReply* reply, int* httpStatus, QString* detail) const;

  QUrl fUrl;
  QString fDestination;
  int fTimeoutMs = kDefaultTimeoutMs;
  std::optional<QSslConfiguration> fSsl;

  bool fRunning = false;
  QNetworkAccessManager* fManager = nullptr;
  QPointer<QNetworkReply> fReply;
  std::unique_ptr<QSaveFile> fFile;
  QByteArray fData;
  QTimer* fDeadline = nullptr;
  TUpdateFailure fAbortReason = TUpdateFailure::None;
  bool fSslErrors = false;
  bool fOwnProxy = false;

  QString fWebVersion;
  TUpdateFailure fFailure = TUpdateFailure::None;
  int fHttpStatus = 0;
  QString fDetail;
};

}  // namespace numora
