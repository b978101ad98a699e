/*
 * Reads and writes named values in one section of an ini file, with helpers that expand folder and
 * user macros in the file and section names. Storage opens lazily: each read or write calls
 * EnsureOpen, which parses the whole file into fIni. Writes change that copy and set fDirty, and
 * Flush replaces the file with the serialized text, right after each write when the type is
 * eriIniFile. Changing the type or file name closes the storage so the next access reopens it.
 * Unsaved writes survive a reopen of the same file and are saved before a different file is
 * loaded.
 */
#include "core/settings/OrvKitStoreCtrl.h"

#include <array>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "core/settings/SafeFile.h"
#include "core/text/FormatSettings.h"
#include "core/dates/OrvKitDateTime.h"

namespace numora {

namespace {

namespace fs = std::filesystem;

fs::path ToPath(const String& s) {
  return fs::path(ToUtf8(s));
}

bool StartsWithNoCase(const String& s, std::u16string_view prefix) {
  return s.size() >= prefix.size() &&
         SameIniText(std::u16string_view(s).substr(0, prefix.size()), prefix);
}

String WithSlash(String folder) {
  if (!folder.empty() && folder.back() != u'/') folder.push_back(u'/');
  return folder;
}

// Replaces every %USER% regardless of case, using "orv" when the user name is empty. The search
// resumes after the inserted text, so a name that contains %USER% is not expanded again.
String ReplaceUser(String text, const String& userName) {
  const String user = userName.empty() ? String(u"orv") : userName;
  const std::u16string_view macro = u"%USER%";
  std::size_t pos = 0;
  while (pos + macro.size() <= text.size()) {
    if (SameIniText(std::u16string_view(text).substr(pos, macro.size()), macro)) {
      text.replace(pos, macro.size(), user);
      pos += user.size();
    } else {
      ++pos;
    }
  }
  return text;
}

}  // namespace

// Only a macro at the very start is expanded, and only the first match. The folder gets a trailing
// '/': with AppDataDir "/home/a/.config", "%APPDATADIR%orv.ini" becomes "/home/a/.config/orv.ini".
// %USER% is then replaced anywhere in the name.
String ExpandIniFile(const String& fileName, const TOrvSpecialFolders& folders) {
  struct Macro {
    std::u16string_view Name;
    const String* Folder;
  };
  const std::array<Macro, 6> macros = {{{u"%APPDIR%", &folders.AppDir},
                                        {u"%APPDATADIR%", &folders.AppDataDir},
                                        {u"%DOCDIR%", &folders.DocDir},
                                        {u"%PICTUREDIR%", &folders.PictureDir},
                                        {u"%MUSICDIR%", &folders.MusicDir},
                                        {u"%TEMPDIR%", &folders.TempDir}}};
  String result = fileName;
  for (const Macro& m : macros) {
    if (StartsWithNoCase(result, m.Name)) {
      result = WithSlash(*m.Folder) + result.substr(m.Name.size());
      break;
    }
  }
  return ReplaceUser(std::move(result), folders.UserName);
}

String ExpandIniSection(const String& section, const String& userName) {
  return ReplaceUser(section, userName);
}

// Saves pending writes even during destruction. A failed save is passed to fOnWriteError when it
// is set, and no exception escapes.
TOrvStoreCtrl::~TOrvStoreCtrl() {
  try {
    Flush();
  } catch (const Error& e) {
    if (fOnWriteError) fOnWriteError(e);
  } catch (...) {
  }
  CloseStorage();
}

void TOrvStoreCtrl::SetRegIniType(TOrvRegIniType value) {
  if (value == fRegIniType) return;
  CloseStorage();
  fRegIniType = value;
}

void TOrvStoreCtrl::SetIniFile(const String& value) {
  if (value == fIniFile) return;
  // CloseStorage only clears fOpened, so the next access runs OpenStorage with the new name.
  CloseStorage();
  if (!fDirty) fIni.reset();  // unsaved writes stay until OpenStorage writes them
  fIniFile = value;
}

void TOrvStoreCtrl::SetIniSection(const String& value) {
  fIniSection = value;
  // While the storage is open the expanded section takes effect at once; otherwise OpenStorage
  // expands it later.
  if (fOpened) fSection = ExpandIniSection(fIniSection, fFolders.UserName);
}

void TOrvStoreCtrl::OpenStorage() {
  CloseStorage();
  if (!UsesIni()) return;  // no registry on this platform: reads give defaults
  const String fileName = ExpandIniFile(fIniFile, fFolders);
  if (fIni && fDirty) {
    // Re-reading would drop the unsaved writes: keep them for the same file, save them
    // before switching to another one.
    if (fileName == fFileName) {
      fSection = ExpandIniSection(fIniSection, fFolders.UserName);
      fOpened = true;
      return;
    }
    if (!fReadFailed) Flush();  // a buffer over an unreadable file can never be written
  }
  fFileName = fileName;
  const fs::path path = ToPath(fFileName);
  std::string bytes;
  bool exists = false;
  int err = 0;
  // A failed read leaves an empty buffer and sets fReadFailed. Reads then give defaults, and Flush
  // refuses to overwrite the file.
  fReadFailed = !ReadWholeFile(fFileName, bytes, exists, err);
  fIni = std::make_unique<TOrvIniFile>(fReadFailed ? TOrvIniFile() : TOrvIniFile::Parse(bytes));
  fSection = ExpandIniSection(fIniSection, fFolders.UserName);
  fOpened = true;
}

void TOrvStoreCtrl::CloseStorage() {
  fOpened = false;
}

// If ReplaceFile throws, fDirty stays set, so the writes are still treated as unsaved.
void TOrvStoreCtrl::Flush() {
  if (!fIni) return;
  if (fReadFailed)
    throw Error("Cannot write the configuration file \"" + ToUtf8(fFileName) +
                "\": it exists but could not be read");
  ReplaceFile(fFileName, fIni->Serialize(), "configuration file");
  fDirty = false;
}

// Returns false when UsesIni is false, because OpenStorage then returns without setting fOpened.
bool TOrvStoreCtrl::EnsureOpen() {
  if (!fOpened) OpenStorage();
  return fOpened && fIni != nullptr;
}

void TOrvStoreCtrl::AfterWrite() {
  if (fRegIniType == eriIniFile) Flush();
}

bool TOrvStoreCtrl::ValueExists(const String& ident) {
  return EnsureOpen() && fIni->Find(fSection, ident).has_value();
}

String TOrvStoreCtrl::ReadString(const String& ident, const String& defaultValue) {
  if (!EnsureOpen()) return String();
  return fIni->Find(fSection, ident).value_or(defaultValue);
}

void TOrvStoreCtrl::WriteString(const String& ident, const String& value) {
  if (!EnsureOpen()) return;
  fIni->Set(fSection, ident, value);
  fDirty = true;
  AfterWrite();
}

std::int32_t TOrvStoreCtrl::ReadInteger(const String& ident, std::int32_t defaultValue) {
  if (!EnsureOpen()) return 0;
  const auto text = fIni->Find(fSection, ident);
  if (!text) return defaultValue;
  // A value that is present but not numeric also falls back to defaultValue. The current thousands
  // separator is skipped, so "1,000" reads as 1000 when it is ','.
  return ParseIniInteger(*text, GlobalFormatSettings().ThousandSeparator).value_or(defaultValue);
}

void TOrvStoreCtrl::WriteInteger(const String& ident, std::int32_t value) {
  // Sixteen characters hold any int32 in decimal, which needs at most 11, so to_chars has room.
  std::array<char, 16> buf{};
  auto [ptr, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value);
  (void)ec;
  WriteString(ident,
              FromUtf8(std::string_view(buf.data(), static_cast<std::size_t>(ptr - buf.data()))));
}

bool TOrvStoreCtrl::ReadBool(const String& ident, bool defaultValue) {
  if (!EnsureOpen()) return false;
  // Any non-zero number reads as true, and a non-numeric value gives defaultValue.
  return ReadInteger(ident, defaultValue ? 1 : 0) != 0;
}

void TOrvStoreCtrl::WriteBool(const String& ident, bool value) {
  WriteString(ident, value ? u"1" : u"0");
}

DateValue TOrvStoreCtrl::ReadDate(const String& ident, DateValue defaultValue) {
  if (!EnsureOpen()) return 0;
  // The default goes through its text form, so a missing key yields defaultValue after a round
  // trip through the YYYYMMDD conversion.
  return YYYYMMDDTextToDate(ReadString(ident, DateToYYYYMMDDText(defaultValue)));
}

void TOrvStoreCtrl::WriteDate(const String& ident, DateValue value) {
  WriteString(ident, DateToYYYYMMDDText(value));
}

}  // namespace numora
