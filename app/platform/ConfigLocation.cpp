#include "app/platform/ConfigLocation.h"

#include <pwd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/platform/RegionalSettings.h"
#include "core/settings/SafeFile.h"

namespace numora {

namespace {

String FolderOf(QStandardPaths::StandardLocation location) {
  const QString path = QStandardPaths::writableLocation(location);
  if (path.isEmpty()) return {};
  return FromQString(path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/'));
}

}  // namespace

String LoginName() {
  if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name && *pw->pw_name)
    return FromUtf8(pw->pw_name);
  for (const char* var : {"LOGNAME", "USER"}) {
    const QString name = qEnvironmentVariable(var);
    if (!name.isEmpty()) return FromQString(name);
  }
  return {};
}

String ProgramFolder() {
  QString dir = QCoreApplication::applicationDirPath();
  if (dir.isEmpty()) dir = QDir::currentPath();
  if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
  return FromQString(dir);
}

TConfigLocation ConfigLocation() {
  TConfigLocation location = ChooseConfigLocation(
      PortableBuild, FolderOf(QStandardPaths::GenericConfigLocation), ProgramFolder(), LoginName());
  // Every missing level, so that a fresh account keeps its settings; a failure is reported
  // when the file is written, where it matters.
  String failed;
  if (!PortableBuild) MakeFolders(location.Folder, failed);
  return location;
}

QString SaveFolder() {
  // The documents folder is named even where it was never made; proposing it then fails.
  const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!docs.isEmpty() && QFileInfo(docs).isDir()) return docs;
  return QDir::homePath();
}

TOrvSpecialFolders PlatformSpecialFolders() {
  TOrvSpecialFolders f;
  f.AppDir = ProgramFolder();
  f.AppDataDir = FolderOf(QStandardPaths::GenericConfigLocation);
  f.DocDir = FolderOf(QStandardPaths::DocumentsLocation);
  f.PictureDir = FolderOf(QStandardPaths::PicturesLocation);
  f.MusicDir = FolderOf(QStandardPaths::MusicLocation);
  f.TempDir = FolderOf(QStandardPaths::TempLocation);
  f.UserName = LoginName();
  return f;
}

}  // namespace numora
