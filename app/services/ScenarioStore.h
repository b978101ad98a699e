#pragma once

#include <QObject>

#include "core/Types.h"
#include "core/finance/Scenarios.h"
#include "core/settings/ScenarioFile.h"

namespace numora {

class TOrvDM;

// The scenarios the pages keep for comparison, shared by them and kept in the scenarios file
// beside the log: every change replaces the file at once, as the log's file is kept. A file
// found damaged is read up to the damage, kept aside under another name and reported.
class TScenarioStore : public QObject {
  Q_OBJECT
 public:
  // Without a file name the scenarios last for the run only.
  explicit TScenarioStore(String fileName, QObject* parent = nullptr);

  const String& FileName() const { return fFileName; }
  ScenarioList List(ScenarioKind kind) const { return fBook.List(kind); }
  // The page's scenarios become `list`, in the file too; a failed write is reported once
  // until a write succeeds again, and the scenarios stay for the run meanwhile.
  void SetList(ScenarioKind kind, const ScenarioList& list);

 Q_SIGNALS:
  void Changed(ScenarioKind kind);

 private:
  void Load();
  void Write();

  String fFileName;
  ScenarioBook fBook;
  bool fWritable = true;  // false when the file could not be read: it is never overwritten
  bool fFailureShown = false;
};

// The store of the data module, made and read on first use.
TScenarioStore* ScenarioStoreOf(TOrvDM& dm);

}  // namespace numora
