#pragma once

#include <functional>

#include "app/settings/PrefPage.h"
#include "app/widgets/OrvKitMessageLbl.h"

class QPushButton;

namespace numora {

class TOrvCheckBox;
class TOrvKitEdit;
class TOrvPosEdit;
class TPrefUpdatesForm;

// Runs the update check for the page's "Check Website" button and reports back through the
// page's UpdateVersionCheckLbl. Set by the update check; without it the button does nothing.
using TCheckWebsiteHandler = std::function<void(TPrefUpdatesForm& page)>;
TCheckWebsiteHandler SetCheckWebsiteHandler(TCheckWebsiteHandler handler);
// Runs when a page has been built: the check belongs to the program, not to a page, so a page
// shows the check still running or the outcome of the last one.
TCheckWebsiteHandler SetCheckPageShownHandler(TCheckWebsiteHandler handler);

// The "Updates" page: the weekly check, the proxy for it, and the version check.
class TPrefUpdatesForm : public TPrefPage {
  Q_OBJECT
 public:
  explicit TPrefUpdatesForm(QWidget* parent = nullptr);
  ~TPrefUpdatesForm() override;

  void UpdateChanges() override;

 protected:
  void ApplyDefaults(TPrefDefaults set) override;

 public:
  // "Use Proxy" only without the browser's settings, the proxy fields only with "Use Proxy".
  void UpdateProxyDisplay();
  // Shows the version text fetched from the web site and what it means.
  void UpdateVersionCheckLbl(const QString& webVersion);
  void CheckWebsiteBtnClick();
  // While a check runs the button cancels it and the page shows a busy cursor.
  void SetCheckRunning(bool running);
  // The outcome of a check: the version found, or why there is none (one line).
  void ShowCheckResult(const QString& webVersion, const QString& failure);

  TOrvCheckBox* UpdateCheckCB = nullptr;
  TOrvCheckBox* UseBrowserCB = nullptr;
  TOrvCheckBox* UseProxyCB = nullptr;
  TOrvKitEdit* ProxyName = nullptr;
  TOrvPosEdit* ProxyPort = nullptr;
  TOrvKitEdit* ProxyUser = nullptr;
  TOrvKitEdit* ProxyPassword = nullptr;
  TOrvKitEdit* CurrentVersion = nullptr;
  TOrvKitEdit* WebSiteVersion = nullptr;
  QPushButton* CheckWebsiteBtn = nullptr;
  TOrvMessageLbl* VersionCheckLbl = nullptr;
  // Beside the password when no secret store answered: it lasts until the program ends.
  QLabel* ProxyPasswordNote = nullptr;

 private:
  void CreateProxyControls(QGridLayout* grid);
  void CreateVersionControls(QGridLayout* grid);
  // The proxy switch and fields as shown, into the settings.
  void StoreProxyFields();

  void CheckBoxClick();
  void ProxyFieldExit();
  // The password from the secret store, and whether the store answers.
  void ShowStoredPassword();

  // The captions of the proxy name, port, user and password.
  QLabel* fProxyLabels[4] = {};
};

}  // namespace numora
