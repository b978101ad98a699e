// TOrvDM: the data module, holding the settings, the log file, dialogs and the update check.
#include "app/shell/DataModule.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <algorithm>

#include "app/calculator/OrvKitCalculator.h"
#include "app/controls/OrvKitCalendar.h"
#include "app/platform/ConfigLocation.h"
#include "app/platform/MessageBox.h"
#include "app/platform/RegionalSettings.h"
#include "app/settings/PrefUpdates.h"
#include "app/shell/HintCtrl.h"
#include "core/settings/GenPref.h"
#include "core/settings/SafeFile.h"

// The resources live in a static library: their registration must be pulled in by hand.
static void InitShellResources() {
  Q_INIT_RESOURCE(shell);
}

namespace numora {

namespace {

TOrvDM*& Instance() {
  static TOrvDM* dm = nullptr;
  return dm;
}

TSaveDialogHook& SaveHook() {
  static TSaveDialogHook hook;
  return hook;
}

}  // namespace

TPaperCommentsRec& PaperCommentsRec() {
  static TPaperCommentsRec rec;
  return rec;
}

TSaveDialogHook SetSaveDialogHook(TSaveDialogHook hook) {
  TSaveDialogHook previous = std::move(SaveHook());
  SaveHook() = std::move(hook);
  return previous;
}

std::optional<QString> ChooseFileToSave(QWidget* parent,
                                        const std::function<void(TOrvSaveDialog&)>& setUp) {
  static TOrvSaveDialog spare;
  TOrvSaveDialog& dialog = OrvDM() ? OrvDM()->SaveDialog() : spare;
  // The shared dialog keeps its other uses' filter and extension.
  const TOrvSaveDialog saved = dialog;
  setUp(dialog);
  const bool chosen = dialog.Execute(parent);
  const QString fileName = dialog.FileName;
  dialog = saved;
  if (!chosen) return std::nullopt;
  return fileName;
}

QString TOrvSaveDialog::StartPath() const {
  const QFileInfo proposed(FileName);
  auto ordinary = [](const QString& folder) {
    return !folder.isEmpty() && IsOrdinaryWritableFolder(FromQString(folder));
  };
  if (proposed.isAbsolute())
    return ordinary(proposed.absolutePath()) ? FileName
                                             : QDir(SaveFolder()).filePath(proposed.fileName());
  return QDir(ordinary(InitialDir) ? InitialDir : SaveFolder()).filePath(FileName);
}

bool TOrvSaveDialog::Execute(QWidget* parent) {
  const QString start = StartPath();
  TSaveDialogRequest r{parent,   Title,      Filter,          DefaultExt,
                       FileName, InitialDir, OverwritePrompt, start};
  std::optional<QString> chosen;
  if (SaveHook()) {
    chosen = SaveHook()(r);
  } else {
    QFileDialog dialog(parent, Title, start, Filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(DefaultExt);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !OverwritePrompt);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setSizeGripEnabled(true);
    dialog.selectFile(start);
    // A name typed without an extension takes the one of the file type chosen ("*.svg").
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& filter) {
                       const qsizetype star = filter.indexOf(QStringLiteral("*."));
                       const qsizetype end = filter.indexOf(QLatin1Char(')'), star);
                       if (star >= 0 && end > star + 2)
                         dialog.setDefaultSuffix(filter.mid(star + 2, end - star - 2));
                     });
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      chosen = dialog.selectedFiles().constFirst();
  }
  if (!chosen || chosen->isEmpty()) return false;
  QString path = *chosen;
  if (!DefaultExt.isEmpty() && QFileInfo(path).suffix().isEmpty())
    path += QLatin1Char('.') + DefaultExt;
  FileName = QFileInfo(path).absoluteFilePath();
  return true;
}

TOrvDM::TOrvDM(std::optional<TConfigLocation> location, QObject* parent) : QObject(parent) {
  InitShellResources();
  setObjectName(QStringLiteral("OrvDM"));
  fStoreCtrl = std::make_unique<TOrvStoreCtrl>();
  ConfigureProgramUICtrls(fUICtrl, fGrpUICtrl);
  fHintCtrl = std::make_unique<TOrvHintCtrl>();
  OrvCalculator1().SetUICtrl(&fUICtrl);
  OrvCalendar1().SetUICtrl(&fUICtrl);
  DataModuleCreate(std::move(location));
  CreateUpdateCheck();
  Instance() = this;
}

TOrvDM::~TOrvDM() {
  SetCheckWebsiteHandler(nullptr);
  SetCheckPageShownHandler(nullptr);
  if (Instance() == this) Instance() = nullptr;
  if (OrvCalculator1().UICtrl() == &fUICtrl) OrvCalculator1().SetUICtrl(nullptr);
  if (OrvCalendar1().UICtrl() == &fUICtrl) OrvCalendar1().SetUICtrl(nullptr);
  fHintCtrl.reset();
  // fStoreCtrl goes last (declaration order) and writes the configuration file.
}

void TOrvDM::DataModuleCreate(std::optional<TConfigLocation> location) {
  fLocation = location ? *location : ConfigLocation();
  if (location) {
    String failed;
    MakeFolders(fLocation.Folder, failed);
  }
  fStoreCtrl->SetRegIniType(eriBufferedIniFile);
  fStoreCtrl->SetIniSection(u"Defaults");
  fStoreCtrl->SetSpecialFolders(PlatformSpecialFolders());
  fStoreCtrl->SetIniFile(fLocation.FileName());
  // The user hears when the write at the end fails.
  fStoreCtrl->SetOnWriteError([this](const Error& e) { ReportWriteError(e); });

  fSaveDialog.Title = QStringLiteral("Save Log");
  fSaveDialog.Filter = QStringLiteral("Text File (*.txt)");
  fSaveDialog.DefaultExt = QStringLiteral("txt");
  fSaveDialog.FileName = QStringLiteral("Numora-log.txt");
  fSaveDialog.OverwritePrompt = true;

  TPaperCommentsRec& rec = PaperCommentsRec();
  rec = TPaperCommentsRec{};
  rec.Author = fLocation.Name;
}

void TOrvDM::FlushSettings() {
  try {
    fStoreCtrl->Flush();
  } catch (const Error& e) {
    ReportWriteError(e);
  }
}

void TOrvDM::SaveSettingsNow() {
  SaveSettings(*fStoreCtrl, fUICtrl);
  FlushSettings();
}

void TOrvDM::ReportWriteError(const Error& e) {
  if (const auto* folder = dynamic_cast<const EFolderError*>(&e)) {
    if (std::find(fFailedFolders.begin(), fFailedFolders.end(), folder->Folder()) !=
        fFailedFolders.end())
      return;
    fFailedFolders.push_back(folder->Folder());
  }
  ShowErrorMessage(QString::fromUtf8(e.what()));
}

TOrvDM* OrvDM() {
  return Instance();
}

}  // namespace numora
