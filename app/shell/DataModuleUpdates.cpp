// TOrvDM, continued: the update check, the proxy password and the weekly check.
#include <QDir>
#include <QTimer>

#include "app/platform/RegionalSettings.h"
#include "app/platform/SecretStore.h"
#include "app/settings/PrefUpdates.h"
#include "app/shell/DataModule.h"
#include "app/shell/UpdateCheck.h"
#include "core/dates/OrvKitDateTime.h"
#include "core/settings/GenPref.h"
#include "core/settings/VersionCheck.h"

namespace numora {

void TOrvDM::CreateUpdateCheck() {
  fProxyPassword = new TProxyPasswordKeeper(MakeSecretStore(), this);
  SetCheckWebsiteHandler([this](TPrefUpdatesForm& page) { CheckWebsiteBtnClick(page); });
  SetCheckPageShownHandler([this](TPrefUpdatesForm& page) { CheckPageShown(page); });
}

TUpdateCheck& TOrvDM::HttpGet() {
  if (!fHttpGet) {
    fHttpGet = MakeUpdateCheck(this);
    fHttpGet->SetDestination(
        QDir(ToQString(fLocation.Folder)).filePath(ToQString(kVersionFileName)));
    connect(fHttpGet, &TUpdateCheck::Finished, this,
            [this] { UpdateCheckDone(fHttpGet->WebVersion(), fHttpGet->FailureText()); });
  }
  return *fHttpGet;
}

bool TOrvDM::CheckForUpdates() {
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
  if (p.BrowserDefault || !p.UseProxy || fProxyPassword->Loaded()) {
    start();
    return true;
  }
  // The own proxy needs its password, which the secret store may still have to hand over.
  fCheckWaiting = true;
  fProxyPassword->Load([this, start] {
    if (!fCheckWaiting) return;
    fCheckWaiting = false;
    start();
  });
  return true;
}

void TOrvDM::CancelUpdateCheck() {
  if (fCheckWaiting) {
    fCheckWaiting = false;
    UpdateCheckDone(QString(), ToQString(UpdateFailureText(TUpdateFailure::Cancelled)));
  } else if (fHttpGet) {
    fHttpGet->Cancel();
  }
}

bool TOrvDM::UpdateCheckRunning() const {
  return fCheckWaiting || (fHttpGet && fHttpGet->Running());
}

void TOrvDM::UpdateCheckDone(const QString& webVersion, const QString& failure) {
  fWebVersion = webVersion;
  fUpdateFailure = failure;
  fHasCheckResult = true;
  Prefs().LastUpdate = Now();
  // The weekly check must not run again because the program was killed afterwards.
  fStoreCtrl->WriteDate(u"Last Update", Prefs().LastUpdate);
  FlushSettings();
  if (TPrefUpdatesForm* page = fCheckPage) {
    page->SetCheckRunning(false);
    page->ShowCheckResult(fWebVersion, fUpdateFailure);
  }
  Q_EMIT UpdateCheckFinished();
}

void TOrvDM::CheckPageShown(TPrefUpdatesForm& page) {
  // The check goes on while the user looks elsewhere; the page now on show follows it.
  fCheckPage = &page;
  if (UpdateCheckRunning())
    page.SetCheckRunning(true);
  else if (fHasCheckResult)
    page.ShowCheckResult(fWebVersion, fUpdateFailure);
}

bool TOrvDM::UpdateCheckOnShow() const {
  return fCheckPage && fCheckPage->isVisible();
}

void TOrvDM::CheckWebsiteBtnClick(TPrefUpdatesForm& page) {
  fCheckPage = &page;
  // While a check runs the button reads "Cancel Check": only that cancels it.
  if (UpdateCheckRunning())
    CancelUpdateCheck();
  else
    CheckForUpdates();
}

void TOrvDM::ScheduleWeeklyCheck() {
  QTimer::singleShot(fWeeklyCheckDelay, this, [this] {
    if (UpdateCheckRunning() || !WeeklyCheckDue(Prefs().UpdateCheck, Prefs().LastUpdate, Now()))
      return;
    CheckForUpdates();
  });
}

bool TOrvDM::DifferentVersionFound() const {
  return fHasCheckResult && fUpdateFailure.isEmpty() && DifferentVersion(FromQString(fWebVersion));
}

}  // namespace numora
