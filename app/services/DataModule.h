#pragma once

// TOrvDM: the data module, holding the settings, the log file, the dialogs and the secret store.

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/Types.h"
#include "core/settings/ConfigFolder.h"
#include "core/settings/OrvKitStoreCtrl.h"
#include "core/settings/OrvKitUICtrl.h"

class QWidget;

namespace numora {

class TOrvHintCtrl;
class TProxyPasswordKeeper;

// The comment settings of the log window: live for the whole run, never stored.
struct TPaperCommentsRec {
  bool UseTitle = true;
  String Title;
  bool UseAuthor = true;
  String Author;
  std::int32_t TimeStampType = 0;  // 0 none, 1 date only, 2 date and time
};

TPaperCommentsRec& PaperCommentsRec();

// What the save dialog is asked to show; Filter is a Qt filter ("Text File (*.txt)").
struct TSaveDialogRequest {
  QWidget* Parent = nullptr;
  QString Title;
  QString Filter;
  QString DefaultExt;  // without the dot
  QString FileName;    // proposed: a bare name, or the full path chosen last time
  QString InitialDir;
  bool OverwritePrompt = true;
  QString Start;  // the path the dialog opens on: its folder is where it starts
};

// Answers the save dialog instead of showing it (tests): the chosen path, or nothing when the
// user cancels.
using TSaveDialogHook = std::function<std::optional<QString>(const TSaveDialogRequest&)>;
TSaveDialogHook SetSaveDialogHook(TSaveDialogHook hook);

// One save dialog for the whole run: after a confirmed save it proposes the file chosen.
class TOrvSaveDialog {
 public:
  QString Title;
  QString Filter;
  QString DefaultExt;
  QString FileName;
  QString InitialDir;
  bool OverwritePrompt = true;

  // True when the user chose a file; FileName then holds its full path.
  bool Execute(QWidget* parent);
  // Where the dialog opens: the file chosen last, or InitialDir, when that folder is an
  // ordinary folder the user can write; else the documents folder.
  QString StartPath() const;
};

// Runs the data module's shared save dialog (a spare one without a data module) as `setUp`
// prepares it, then gives the dialog back to its other uses as it was. The chosen path, or
// none when the user cancelled.
std::optional<QString> ChooseFileToSave(QWidget* parent,
                                        const std::function<void(TOrvSaveDialog&)>& setUp);

// The shared data module: the single instances every window uses. Creating it fixes the
// configuration folder and file; destroying it writes the configuration file, as Save and the
// update check's date do at once.
class TOrvDM : public QObject {
  Q_OBJECT
 public:
  // `location` replaces the platform's folder and name (tests).
  explicit TOrvDM(std::optional<TConfigLocation> location = std::nullopt,
                  QObject* parent = nullptr);
  ~TOrvDM() override;

  TOrvUICtrl& UICtrl() { return fUICtrl; }
  TOrvUICtrl& GrpUICtrl() { return fGrpUICtrl; }
  TOrvStoreCtrl& StoreCtrl() { return *fStoreCtrl; }
  TOrvSaveDialog& SaveDialog() { return fSaveDialog; }
  TOrvHintCtrl& HintCtrl() { return *fHintCtrl; }

  const String& ConfigFolder() const { return fLocation.Folder; }
  const String& ConfigName() const { return fLocation.Name; }
  String ConfigFile() const { return fLocation.FileName(); }
  // The calculation log kept between runs, beside the configuration file.
  String LogFile() const { return fLocation.Folder + fLocation.Name + u".log"; }

  // Keeps the proxy password from the desktop's secret store for the run.
  TProxyPasswordKeeper& ProxyPassword() { return *fProxyPassword; }

  // Writes the store's memory image to the configuration file now, through the same safe
  // replace as at the end; a failure goes to the error box.
  void FlushSettings();
  // Every setting into the store, and the store into the file (a preference page's Save).
  void SaveSettingsNow();

  // Shows a failed write in the error box. A folder that cannot be made fails every file in
  // it, but is reported once a run.
  void ReportWriteError(const Error& e);

 Q_SIGNALS:
  // A preference page changed settings that the main window, its log and the page it shows
  // apply; the window listens, as the pages sit below it.
  void PreferencesChanged();
  // The tool-tip settings changed.
  void HintSettingsChanged();

 private:
  void DataModuleCreate(std::optional<TConfigLocation> location);

  TConfigLocation fLocation;
  std::vector<String> fFailedFolders;
  // Declared before the parts below so that it is destroyed after them: its destructor writes
  // the file (reporting a failure through fFailedFolders, declared earlier still).
  std::unique_ptr<TOrvStoreCtrl> fStoreCtrl;
  TOrvUICtrl fUICtrl;
  TOrvUICtrl fGrpUICtrl;
  TOrvSaveDialog fSaveDialog;
  std::unique_ptr<TOrvHintCtrl> fHintCtrl;
  TProxyPasswordKeeper* fProxyPassword = nullptr;
};

// The data module of this run; null before it is created and after it is destroyed.
TOrvDM* OrvDM();

}  // namespace numora
