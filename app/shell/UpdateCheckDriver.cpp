#include "app/shell/UpdateCheckDriver.h"

#include <QDir>
#include <QTimer>

#include "app/platform/RegionalSettings.h"
#include "app/platform/SecretStore.h"
#include "app/services/DataModule.h"
#include "app/settings/PrefUpdates.h"
#include "app/shell/UpdateCheck.h"
#include "core/dates/OrvKitDateTime.h"
#include "core/settings/GenPref.h"
#include "core/settings/VersionCheck.h"

namespace numora {

TUpdateCheckDriver::TUpdateCheckDriver(TOrvDM& dm) : QObject(&dm), fDM(dm) {
  setObjectName(QStringLiteral("UpdateCheckDriver"));
  SetCheckWebsiteHandler([this](TPrefUpdatesForm& page) { CheckWebsiteBtnClick(page); });
}

TUpdateCheckDriver::~TUpdateCheckDriver() {
  SetCheckWebsiteHandler(nullptr);
}

TUpdateCheckDriver& UpdateChecks(TOrvDM& dm) {
  auto* driver = dm.findChild<TUpdateCheckDriver*>(QString(), Qt::FindDirectChildrenOnly);
  return driver ? *driver : *new TUpdateCheckDriver(dm);
}

TUpdateCheck& TUpdateCheckDriver::HttpGet() {
  if (!fHttpGet) {
    fHttpGet = MakeUpdateCheck(this);
    fHttpGet->SetDestination(
        QDir(ToQString(fDM.ConfigFolder())).filePath(ToQString(kVersionFileName)));
    connect(fHttpGet, &TUpdateCheck::Finished, this,
            [this] { UpdateCheckDone(fHttpGet->WebVersion(), fHttpGet->FailureText()); });
  }
  return *fHttpGet;
}

bool TUpdateCheckDriver::CheckForUpdates() {
  if (UpdateCheckRunning()) return false;
  auto start = [this] {
    const TGenPrefs& p = Prefs();
    TUpdateProxy proxy;
    proxy.BrowserDefault = p.BrowserDefault;
    proxy.UseProxy = p.UseProxy;
    proxy.Host = ToQString(p.ProxyName);
    proxy.Port = p.ProxyPort;
    proxy.User = ToQString(p.ProxyUser);
    proxy.Password = ToQString(p.ProxyPassword);
    HttpGet().Start(proxy);
  };
  const TGenPrefs& p = Prefs();
  if (p.BrowserDefault || !p.UseProxy || fDM.ProxyPassword().Loaded()) {
    start();
    return true;
  }
  // The own proxy needs its password, which the secret store may still have to hand over.
  fCheckWaiting = true;
  fDM.ProxyPassword().Load([this, start] {
    if (!fCheckWaiting) return;
    fCheckWaiting = false;
    start();
  });
  return true;
}

void TUpdateCheckDriver::CancelUpdateCheck() {
  if (fCheckWaiting) {
    fCheckWaiting = false;
    UpdateCheckDone(QString(), ToQString(UpdateFailureText(TUpdateFailure::Cancelled)));
  } else if (fHttpGet) {
    fHttpGet->Cancel();
  }
}

bool TUpdateCheckDriver::UpdateCheckRunning() const {
  return fCheckWaiting || (fHttpGet && fHttpGet->Running());
}

void TUpdateCheckDriver::UpdateCheckDone(const QString& webVersion, const QString& failure) {
  fWebVersion = webVersion;
  fUpdateFailure = failure;
  Prefs().LastUpdate = Now();
  // The weekly check must not run again because the program was killed afterwards.
  fDM.StoreCtrl().WriteDate(u"Last Update", Prefs().LastUpdate);
  fDM.FlushSettings();
  if (TPrefUpdatesForm* page = fCheckPage) {
    fCheckPage = nullptr;
    page->SetCheckRunning(false);
    page->ShowCheckResult(fWebVersion, fUpdateFailure);
  }
  Q_EMIT UpdateCheckFinished();
}

void TUpdateCheckDriver::CheckWebsiteBtnClick(TPrefUpdatesForm& page) {
  if (UpdateCheckRunning()) {
    // The button of the page that shows the check cancels it; a page opened meanwhile takes
    // the running check over.
    if (fCheckPage == &page) {
      CancelUpdateCheck();
      return;
    }
    fCheckPage = &page;
    page.SetCheckRunning(true);
    return;
  }
  fCheckPage = &page;
  page.SetCheckRunning(true);
  CheckForUpdates();
}

void TUpdateCheckDriver::ScheduleWeeklyCheck(std::function<void()> onDifferent) {
  QTimer::singleShot(fWeeklyCheckDelay, this, [this, onDifferent = std::move(onDifferent)] {
    if (UpdateCheckRunning() || !WeeklyCheckDue(Prefs().UpdateCheck, Prefs().LastUpdate, Now()))
      return;
    auto once = std::make_shared<QMetaObject::Connection>();
    *once =
        connect(this, &TUpdateCheckDriver::UpdateCheckFinished, this, [this, once, onDifferent] {
          disconnect(*once);
          // Silence when the version is the same or the check failed.
          if (fUpdateFailure.isEmpty() && DifferentVersion(FromQString(fWebVersion)) && onDifferent)
            onDifferent();
        });
    CheckForUpdates();
  });
}

}  // namespace numora
