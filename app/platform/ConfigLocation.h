#pragma once

#include <QString>

#include "core/settings/ConfigFolder.h"
#include "core/settings/OrvKitStoreCtrl.h"

namespace numora {

// The login name of the current user; empty when it cannot be read.
String LoginName();

// The folder of the program file, ending in "/".
String ProgramFolder();

// The configuration folder and name of this run. The per-user folder is made with every
// missing parent; a failure shows only when the file is written.
TConfigLocation ConfigLocation();

// Where a save dialog starts: the user's documents folder when it exists, else the home folder.
QString SaveFolder();

// The folders the store's file-name macros stand for.
TOrvSpecialFolders PlatformSpecialFolders();

}  // namespace numora
