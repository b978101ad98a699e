#pragma once

#include <string>
#include <string_view>

#include "core/Error.h"
#include "core/Types.h"

namespace numora {

// Reads a whole file into `bytes`. A missing file is no failure (`exists` then false); false
// when the file exists but cannot be read, `err` then holding the reason (an errno value).
bool ReadWholeFile(const String& fileName, std::string& bytes, bool& exists, int& err);

// A folder of a file's path that cannot be made.
class EFolderError : public Error {
 public:
  EFolderError(std::string message, String folder)
      : Error(std::move(message)), fFolder(std::move(folder)) {}
  const String& Folder() const { return fFolder; }

 private:
  String fFolder;
};

// Writes a temporary file beside the target, syncs it and renames it over the target, so a
// failure at any step leaves the old file as it was. The file is readable by its owner only;
// the missing folders of its path are made first (MakeFolders).
// Throws Error "Cannot write the <what> "<file>": <reason>", or, for a folder that cannot be
// made, EFolderError "Cannot write the <what> "<file>": cannot create the folder "<folder>":
// <reason>".
void ReplaceFile(const String& fileName, const std::string& bytes, std::string_view what);

// Writes a file the user chose to save (an export), as ReplaceFile does but for two things:
// the file takes the user's umask, as any editor's files do, and a folder that does not exist
// is refused with Error "The folder "<folder>" does not exist" instead of being made.
void SaveUserFile(const String& fileName, const std::string& bytes, std::string_view what);

// True when `folder` is an ordinary folder the user can write into: a directory, writable, and
// not on a kernel's pseudo file system (/proc, /sys, /dev and the like), where a file dialog
// would list, or even block reading, what is not a file.
bool IsOrdinaryWritableFolder(const String& folder);

// Makes every missing folder of `folder` with mode 0700, as per-user configuration folders
// are made; folders that exist are left as they are. Returns 0, or the errno of the first
// folder that cannot be made, whose path goes to `failed`.
int MakeFolders(const String& folder, String& failed);

// Renames a damaged file to the first free name "<file>.damaged", "<file>.damaged-2", ... and
// returns that name. Throws Error "Cannot keep the damaged <what> ..." naming the reason.
String KeepDamagedFileAside(const String& fileName, std::string_view what);

// The message of a failed write, in the form ReplaceFile throws.
std::string WriteErrorText(std::string_view what, const String& fileName, int err);

}  // namespace numora
