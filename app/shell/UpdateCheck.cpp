#include "app/shell/UpdateCheck.h"

#include "app/platform/Extras.h"
#include "app/platform/RegionalSettings.h"

namespace numora {

namespace {

constexpr char kProductSite[] = "https://www.numorapro.example";

// Stands in for the network check when its module is missing or broken.
class TUnavailableUpdateCheck : public TUpdateCheck {
 public:
  TUnavailableUpdateCheck(QString why, QObject* parent)
      : TUpdateCheck(parent), fWhy(std::move(why)) {}

  bool Start(const TUpdateProxy&) override {
    if (fRunning) return false;
    fRunning = true;
    QMetaObject::invokeMethod(
        this, [this] { Conclude(TUpdateFailure::Other, QString(), 0, fWhy); },
        Qt::QueuedConnection);
    return true;
  }
  void Cancel() override {}

 private:
  QString fWhy;
};

}  // namespace

TUpdateCheck::TUpdateCheck(QObject* parent) : QObject(parent), fUrl(DefaultUrl()) {
  setObjectName(QStringLiteral("HttpGet"));
}

QUrl TUpdateCheck::DefaultUrl() {
  const QByteArray custom = qgetenv("NUMORA_UPDATE_URL");
  if (!custom.isEmpty()) return QUrl(QString::fromUtf8(custom), QUrl::StrictMode);
  return QUrl(QString::fromLatin1(kProductSite) + QString::fromLatin1(kVersionFilePath));
}

QString TUpdateCheck::FailureText() const {
  return ToQString(UpdateFailureText(fFailure, fHttpStatus, FromQString(fDetail)));
}

void TUpdateCheck::Conclude(TUpdateFailure failure, const QString& webVersion, int httpStatus,
                            const QString& detail) {
  fWebVersion = failure == TUpdateFailure::None ? webVersion : QString();
  fFailure = failure;
  fHttpStatus = httpStatus;
  fDetail = detail;
  fRunning = false;
  Q_EMIT Finished();
}

TUpdateCheck* MakeUpdateCheck(QObject* parent) {
  QString why;
  if (const TExtrasTable* extras = TryExtras(&why)) return extras->MakeUpdateCheck(parent);
  return new TUnavailableUpdateCheck(why, parent);
}

}  // namespace numora
