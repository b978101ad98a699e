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
  SetCheckPageShownHandler([this](TPrefUpdatesForm& page) { CheckPageShown(page); });
}

TUpdateCheckDriver::~TUpdateCheckDriver() {
  SetCheckWebsiteHandler(nullptr);
  SetCheckPageShownHandler(nullptr);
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
  if (TPrefUpdatesForm* page = fCheckPage) page->SetCheckRunning(true);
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
  fHasCheckResult = true;
  Prefs().LastUpdate = Now();
  // The weekly check must not run again because the program was killed afterwards.
  fDM.StoreCtrl().WriteDate(u"Last Update", Prefs().LastUpdate);
  fDM.FlushSettings();
  if (TPrefUpdatesForm* page = fCheckPage) {
    page->SetCheckRunning(false);
    page->ShowCheckResult(fWebVersion, fUpdateFailure);
  }
  Q_EMIT UpdateCheckFinished();
}

void TUpdateCheckDriver::CheckPageShown(TPrefUpdatesForm& page) {
  // The check goes on while the user looks elsewhere; the page now on show follows it.
  fCheckPage = &page;
  if (UpdateCheckRunning())
    page.SetCheckRunning(true);
  else if (fHasCheckResult)
    page.ShowCheckResult(fWebVersion, fUpdateFailure);
}

bool TUpdateCheckDriver::UpdateCheckOnShow() const {
  return fCheckPage && fCheckPage->isVisible();
}

void TUpdateCheckDriver::CheckWebsiteBtnClick(TPrefUpdatesForm& page) {
  fCheckPage = &page;
  // While a check runs the button reads "Cancel Check": only that cancels it.
  if (UpdateCheckRunning())
    CancelUpdateCheck();
  else
    CheckForUpdates();
}

void TUpdateCheckDriver::ScheduleWeeklyCheck() {
  QTimer::singleShot(fWeeklyCheckDelay, this, [this] {
    if (UpdateCheckRunning() || !WeeklyCheckDue(Prefs().UpdateCheck, Prefs().LastUpdate, Now()))
      return;
    CheckForUpdates();
  });
}

bool TUpdateCheckDriver::DifferentVersionFound() const {
  return fHasCheckResult && fUpdateFailure.isEmpty() && DifferentVersion(FromQString(fWebVersion));
}

}  // namespace numora
