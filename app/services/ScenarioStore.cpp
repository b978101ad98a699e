#include "app/services/ScenarioStore.h"

#include "app/platform/MessageBox.h"
#include "app/platform/RegionalSettings.h"
#include "app/services/DataModule.h"
#include "core/Error.h"
#include "core/settings/SafeFile.h"

namespace numora {

TScenarioStore::TScenarioStore(String fileName, QObject* parent)
    : QObject(parent), fFileName(std::move(fileName)) {
  setObjectName(QStringLiteral("ScenarioStore"));
  if (!fFileName.empty()) Load();
}

void TScenarioStore::Load() {
  ScenarioFileContents kept;
  try {
    kept = ReadScenarioFile(fFileName);
  } catch (const Error& e) {
    fWritable = false;
    ShowErrorMessage(QString::fromUtf8(e.what()));
    return;
  }
  fBook = std::move(kept.book);
  if (!kept.damaged) return;
  // Never lose what the file held: the whole of it goes aside, what was read stays.
  try {
    const String aside = KeepDamagedFileAside(fFileName, "scenarios file");
    Write();
    ShowErrorMessage(QStringLiteral("The scenarios file \"%1\" was damaged. It was read up to the "
                                    "damage (%2 scenarios), and the whole file was kept as "
                                    "\"%3\".")
                         .arg(ToQString(fFileName))
                         .arg(fBook.Entries().size())
                         .arg(ToQString(aside)));
  } catch (const Error& e) {
    fWritable = false;
    ShowErrorMessage(QString::fromUtf8(e.what()));
  }
}

void TScenarioStore::SetList(ScenarioKind kind, const ScenarioList& list) {
  fBook.SetList(kind, list);
  Write();
  Q_EMIT Changed(kind);
}

void TScenarioStore::Write() {
  if (fFileName.empty() || !fWritable) return;
  try {
    WriteScenarioFile(fFileName, fBook);
    fFailureShown = false;
  } catch (const Error& e) {
    if (fFailureShown) return;
    fFailureShown = true;
    if (TOrvDM* dm = OrvDM()) {
      dm->ReportWriteError(e);
    } else {
      ShowErrorMessage(QString::fromUtf8(e.what()));
    }
  }
}

TScenarioStore* ScenarioStoreOf(TOrvDM& dm) {
  if (auto* store = dm.findChild<TScenarioStore*>(QString(), Qt::FindDirectChildrenOnly))
    return store;
  // Beside the log.
  return new TScenarioStore(dm.ConfigFolder() + dm.ConfigName() + u".scenarios", &dm);
}

}  // namespace numora
