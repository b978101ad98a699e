#pragma once

// TNetUpdateCheck: the update check over the network (Qt Network), in the extras module.

#include <QByteArray>
#include <QPointer>
#include <QSslConfiguration>
#include <memory>
#include <optional>

#include "app/shell/UpdateCheck.h"

class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;
class QTimer;

namespace numora {

class TNetUpdateCheck : public TUpdateCheck {
 public:
  explicit TNetUpdateCheck(QObject* parent = nullptr);
  ~TNetUpdateCheck() override;

  // The certificates trusted instead of the system's (tests trust only their own).
  void SetSslConfiguration(const QSslConfiguration& config) { fSsl = config; }

  bool Start(const TUpdateProxy& proxy) override;
  void Cancel() override;

 private:
  void ReplyData();
  void ReplyHeaders();
  void ReplyFinished();
  void Abort(TUpdateFailure reason);
  void Finish(TUpdateFailure failure, int httpStatus = 0, const QString& detail = {});
  TUpdateFailure FailureOf(QNetworkReply* reply, int* httpStatus, QString* detail) const;

  std::optional<QSslConfiguration> fSsl;
  // Made when a check starts, not before.
  QNetworkAccessManager* fManager = nullptr;
  QPointer<QNetworkReply> fReply;
  std::unique_ptr<QSaveFile> fFile;
  QByteArray fData;
  QTimer* fDeadline = nullptr;
  TUpdateFailure fAbortReason = TUpdateFailure::None;
  bool fSslErrors = false;
  bool fOwnProxy = false;
};

}  // namespace numora
