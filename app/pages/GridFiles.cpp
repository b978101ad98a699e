#include "app/pages/GridFiles.h"

#include <QFileDialog>
#include <QStandardPaths>
#include <QTimer>
#include <cstring>
#include <string>

#include "app/platform/MessageBox.h"
#include "app/platform/RegionalSettings.h"
#include "app/services/DataModule.h"
#include "core/Error.h"
#include "core/Utf8.h"
#include "core/settings/SafeFile.h"

namespace numora {

namespace {
// Typing pauses this long before the file is written: a paste of a million rows is written
// once, not once a keystroke.
constexpr int kWriteDelayMs = 1500;
}  // namespace

TGridKeeper::TGridKeeper(const char16_t* suffix, std::function<std::string()> bytes,
                         QObject* parent)
    : QObject(parent), fBytes(std::move(bytes)), fTimer(new QTimer(this)) {
  if (TOrvDM* dm = OrvDM())
    fFileName = ToQString(dm->ConfigFolder() + dm->ConfigName() + u"." + suffix);
  fTimer->setSingleShot(true);
  fTimer->setInterval(kWriteDelayMs);
  connect(fTimer, &QTimer::timeout, this, [this] { WriteNow(); });
}

TGridKeeper::~TGridKeeper() {
  try {
    WriteNow();
  } catch (...) {  // the page is going: nothing may escape
  }
}

std::optional<QString> TGridKeeper::Kept() const {
  if (fFileName.isEmpty()) return std::nullopt;
  std::string bytes;
  bool exists = false;
  int err = 0;
  if (!ReadWholeFile(FromQString(fFileName), bytes, exists, err) || !exists || !IsValidUtf8(bytes))
    return std::nullopt;
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

void TGridKeeper::Changed() {
  if (fFileName.isEmpty()) return;
  fDirty = true;
  fTimer->start();
}

void TGridKeeper::WriteNow() {
  fTimer->stop();
  if (!fDirty || fFileName.isEmpty()) return;
  fDirty = false;
  try {
    ReplaceFile(FromQString(fFileName), fBytes(), "grid file");
    fFailureShown = false;
  } catch (const Error& e) {
    if (fFailureShown) return;
    fFailureShown = true;
    if (TOrvDM* dm = OrvDM()) dm->ReportWriteError(e);
  }
}

std::optional<QString> ChooseColumnsFile(QWidget* parent, const QString& title) {
  const QString file = QFileDialog::getOpenFileName(
      parent, title, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
      QStringLiteral("CSV and text files (*.csv *.txt *.tsv);;All files (*)"));
  if (file.isEmpty()) return std::nullopt;
  return file;
}

QString ReadColumnsFile(const QString& fileName) {
  std::string bytes;
  bool exists = false;
  int err = 0;
  if (!ReadWholeFile(FromQString(fileName), bytes, exists, err) || !exists)
    throw Error("Cannot read \"" + fileName.toStdString() +
                "\": " + (exists ? std::string(std::strerror(err)) : std::string("no such file")));
  // A spreadsheet's UTF-8 file may start with a byte order mark.
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
  if (!IsValidUtf8(bytes))
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::optional<QString> ChooseCsvToSave(QWidget* parent, const QString& name) {
  return ChooseFileToSave(parent, [&name](TOrvSaveDialog& dialog) {
    dialog.Title = QStringLiteral("Save as CSV");
    dialog.Filter = QStringLiteral("CSV File (*.csv)");
    dialog.DefaultExt = QStringLiteral("csv");
    dialog.FileName = name;
    dialog.OverwritePrompt = true;
  });
}

}  // namespace numora
