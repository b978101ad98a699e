#pragma once

// The update check as the program drives it: the download, the "Check Website" button of the
// Updates page, the weekly check and what the last check found.

#include <QObject>
#include <QPointer>
#include <QString>

namespace numora {

class TOrvDM;
class TPrefUpdatesForm;
class TUpdateCheck;

class TUpdateCheckDriver : public QObject {
  Q_OBJECT
 public:
  // A child of the data module, whose configuration folder receives the version file.
  explicit TUpdateCheckDriver(TOrvDM& dm);
  ~TUpdateCheckDriver() override;

  // Downloads the version file into the configuration folder. Made on first use, which
  // loads the network library.
  TUpdateCheck& HttpGet();
  // Starts one check with the proxy settings as they stand, without waiting for it; false
  // while one runs. UpdateCheckFinished follows, and then WebVersion and "Last Update" hold
  // its outcome.
  bool CheckForUpdates();
  void CancelUpdateCheck();
  bool UpdateCheckRunning() const;
  // The version text found by the last check: empty before the first and after a failure.
  const QString& WebVersion() const { return fWebVersion; }
  // Why the last check failed, in one line; empty after success.
  const QString& UpdateFailure() const { return fUpdateFailure; }
  // The weekly check: a few seconds after this call, when "Update Check" is on and the last
  // check is a week old, one check, shown like any other.
  void ScheduleWeeklyCheck();
  // The last check of this run found a version other than the program's.
  bool DifferentVersionFound() const;
  // An Updates page is on show, and shows the check.
  bool UpdateCheckOnShow() const;
  void SetWeeklyCheckDelay(int ms) { fWeeklyCheckDelay = ms; }

 Q_SIGNALS:
  void UpdateCheckFinished();

 private:
  void UpdateCheckDone(const QString& webVersion, const QString& failure);
  void CheckWebsiteBtnClick(TPrefUpdatesForm& page);
  void CheckPageShown(TPrefUpdatesForm& page);

  TOrvDM& fDM;
  TUpdateCheck* fHttpGet = nullptr;
  int fWeeklyCheckDelay = 5000;
  bool fCheckWaiting = false;  // for the proxy password from the secret store
  QString fWebVersion;
  QString fUpdateFailure;
  bool fHasCheckResult = false;           // a check ended in this run
  QPointer<TPrefUpdatesForm> fCheckPage;  // the Updates page, while it lives
};

// The update check of `dm`, made on first use. The main window makes it as it opens, so that
// the Updates page's button reaches it.
TUpdateCheckDriver& UpdateChecks(TOrvDM& dm);

}  // namespace numora
