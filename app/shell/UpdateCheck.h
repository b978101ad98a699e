#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include "core/settings/VersionCheck.h"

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
// overall time limit, and the file in the folder replaced only by a complete download. The
// network side lives in the extras module (MakeUpdateCheck).
class TUpdateCheck : public QObject {
  Q_OBJECT
 public:
  static constexpr int kDefaultTimeoutMs = 20000;

  explicit TUpdateCheck(QObject* parent = nullptr);

  // The file on the product's web site, or NUMORA_UPDATE_URL when that is set.
  static QUrl DefaultUrl();

  QUrl Url() const { return fUrl; }
  void SetUrl(const QUrl& url) { fUrl = url; }
  // Where the file is kept: the configuration folder and the file name.
  void SetDestination(const QString& filePath) { fDestination = filePath; }
  void SetTimeout(int ms) { fTimeoutMs = ms; }

  // Starts one check; false while one runs. Finished follows in every case, never from
  // within Start.
  virtual bool Start(const TUpdateProxy& proxy) = 0;
  // Ends the running check as cancelled; the file in the folder stays as it was.
  virtual void Cancel() = 0;
  bool Running() const { return fRunning; }

  // The outcome of the last check: the published version text, empty after a failure.
  const QString& WebVersion() const { return fWebVersion; }
  TUpdateFailure Failure() const { return fFailure; }
  // One line for the user, empty after success.
  QString FailureText() const;

 Q_SIGNALS:
  void Finished();

 protected:
  // Keeps the outcome (`webVersion` only counts after success) and says Finished.
  void Conclude(TUpdateFailure failure, const QString& webVersion, int httpStatus = 0,
                const QString& detail = {});

  QUrl fUrl;
  QString fDestination;
  int fTimeoutMs = kDefaultTimeoutMs;
  bool fRunning = false;

 private:
  QString fWebVersion;
  TUpdateFailure fFailure = TUpdateFailure::None;
  int fHttpStatus = 0;
  QString fDetail;
};

// The network check from the extras module; when the module cannot be loaded, a check whose
// every start fails with the reason.
TUpdateCheck* MakeUpdateCheck(QObject* parent);

}  // namespace numora
