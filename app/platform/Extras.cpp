#include "app/platform/Extras.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "core/Error.h"

// Where the module is installed, relative to the program's folder.
#ifndef NUMORA_EXTRAS_DIR
#define NUMORA_EXTRAS_DIR "../lib/numora"
#endif

namespace numora {

namespace {

constexpr char kModuleFile[] = "libnumora-extras.so";

struct TLoaderState {
  const TExtrasTable* Table = nullptr;  // the linked table, or the loaded module's
  QString TestFile;
};

TLoaderState& State() {
  static TLoaderState state;
  return state;
}

// Only these two places, both fixed by the program's own location: installed, or beside the
// program in the build folder. Nothing from outside chooses the file.
QString ModuleFile() {
  if (!State().TestFile.isEmpty()) return State().TestFile;
  const QDir bin(QCoreApplication::applicationDirPath());
  const QString installed =
      QDir::cleanPath(bin.filePath(QStringLiteral(NUMORA_EXTRAS_DIR "/") + kModuleFile));
  const QString beside = bin.filePath(QString::fromLatin1(kModuleFile));
  return !QFileInfo::exists(installed) && QFileInfo::exists(beside) ? beside : installed;
}

const TExtrasTable* Load(QString* why) {
  const QString file = ModuleFile();
  // Every symbol is bound now: a module that does not fit this program fails here, not in
  // the middle of an action.
  void* handle = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    *why = QString::fromLocal8Bit(dlerror());
    return nullptr;
  }
  using TEntry = const TExtrasTable* (*)();
  const auto entry = reinterpret_cast<TEntry>(dlsym(handle, "numora_extras_table"));
  const TExtrasTable* table = entry ? entry() : nullptr;
  if (!table || table->Version != TExtrasTable::kVersion) {
    *why = table ? QStringLiteral("%1 is version %2, this program needs version %3")
                       .arg(file)
                       .arg(table->Version)
                       .arg(TExtrasTable::kVersion)
                 : file + QStringLiteral(" is not this program's module");
    dlclose(handle);
    return nullptr;
  }
  // Stays loaded for the rest of the run: its objects live on in the program.
  return table;
}

}  // namespace

const TExtrasTable* TryExtras(QString* why) {
  TLoaderState& s = State();
  if (!s.Table) s.Table = Load(why);
  return s.Table;
}

const TExtrasTable& Extras(const QString& need) {
  QString why;
  const TExtrasTable* table = TryExtras(&why);
  if (!table) throw Error((need + QStringLiteral(": ") + why).toStdString());
  return *table;
}

void UseLinkedExtras(const TExtrasTable* table) {
  State().TestFile.clear();
  State().Table = table;
}

void SetExtrasFileForTest(const QString& path) {
  State().TestFile = path;
  State().Table = nullptr;
}

}  // namespace numora
