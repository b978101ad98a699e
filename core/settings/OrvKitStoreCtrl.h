#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/Error.h"
#include "core/Types.h"
#include "core/settings/OrvKitColors.h"
#include "core/settings/OrvKitIniFile.h"

namespace numora {

enum TOrvRegIniType { eriNeither, eriRegistry, eriIniFile, eriBufferedIniFile };

// Folders the file-name macros stand for; each ends in "/" (empty when unknown).
struct TOrvSpecialFolders {
  String AppDir;      // %APPDIR%: the program folder
  String AppDataDir;  // %APPDATADIR%: the per-user configuration folder
  String DocDir;      // %DOCDIR%
  String PictureDir;  // %PICTUREDIR%
  String MusicDir;    // %MUSICDIR%
  String TempDir;     // %TEMPDIR%
  String UserName;    // %USER% ("orv" when empty)
};

// Replaces a leading folder macro (any case), then every %USER%.
String ExpandIniFile(const String& fileName, const TOrvSpecialFolders& folders);
// Sections are expanded for %USER% only.
String ExpandIniSection(const String& section, const String& userName);

// The settings store: a buffered ini file read whole on first use and written whole when the
// store is destroyed or flushed. The file is replaced atomically (temporary file beside it,
// then rename) and is readable by its owner only; the missing folders of its path are made
// first, each readable by its owner only.
class TOrvStoreCtrl {
 public:
  TOrvStoreCtrl() = default;
  ~TOrvStoreCtrl();  // flushes; a failure goes to OnWriteError (never thrown)
  TOrvStoreCtrl(const TOrvStoreCtrl&) = delete;
  TOrvStoreCtrl& operator=(const TOrvStoreCtrl&) = delete;

  static String Version() { return u"5.5.2"; }

  TOrvRegIniType RegIniType() const { return fRegIniType; }
  void SetRegIniType(TOrvRegIniType value);
  const String& IniFile() const { return fIniFile; }
  void SetIniFile(const String& value);
  const String& IniSection() const { return fIniSection; }
  void SetIniSection(const String& value);
  const TOrvSpecialFolders& SpecialFolders() const { return fFolders; }
  void SetSpecialFolders(const TOrvSpecialFolders& value) { fFolders = value; }

  bool Opened() const { return fOpened; }
  const String& Section() const { return fSection; }
  // The expanded file name in use (after OpenStorage).
  const String& FileName() const { return fFileName; }

  void OpenStorage();
  void CloseStorage();
  // Writes the memory image to the file. Throws Error when the file cannot be written; the
  // old file is then left as it was.
  void Flush();

  String ReadString(const String& ident, const String& defaultValue);
  void WriteString(const String& ident, const String& value);
  std::int32_t ReadInteger(const String& ident, std::int32_t defaultValue);
  void WriteInteger(const String& ident, std::int32_t value);
  bool ReadBool(const String& ident, bool defaultValue);
  void WriteBool(const String& ident, bool value);
  bool ReadBoolean(const String& ident, bool defaultValue) { return ReadBool(ident, defaultValue); }
  void WriteBoolean(const String& ident, bool value) { WriteBool(ident, value); }
  TColor ReadColor(const String& ident, TColor defaultValue) {
    return ReadInteger(ident, defaultValue);
  }
  void WriteColor(const String& ident, TColor value) { WriteInteger(ident, value); }
  // "YYYYMMDD"; the default is written the same way. A malformed value throws
  // EConvertError ("Invalid Date").
  DateValue ReadDate(const String& ident, DateValue defaultValue);
  void WriteDate(const String& ident, DateValue value);

  bool ValueExists(const String& ident);

  // Told when the destructor cannot write the file.
  void SetOnWriteError(std::function<void(const Error&)> handler) {
    fOnWriteError = std::move(handler);
  }

 private:
  bool UsesIni() const { return fRegIniType == eriIniFile || fRegIniType == eriBufferedIniFile; }
  bool EnsureOpen();
  void AfterWrite();

  TOrvRegIniType fRegIniType = eriBufferedIniFile;
  String fIniFile;
  String fIniSection = u"Defaults";
  TOrvSpecialFolders fFolders;
  std::unique_ptr<TOrvIniFile> fIni;
  String fSection;
  String fFileName;
  bool fOpened = false;
  bool fReadFailed = false;  // an existing file could not be read: never overwrite it
  bool fDirty = false;       // fIni holds writes not yet in the file
  std::function<void(const Error&)> fOnWriteError;
};

}  // namespace numora
