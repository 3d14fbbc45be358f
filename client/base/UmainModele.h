#pragma once
// The main window unit's part that the layers below it read: the program's folders. The window
// itself is in app/Umain.h.

#include <QString>

namespace Umain {

// Folders, each ending with '/'.
extern QString pgpath;       // the program file's folder
extern QString appdatapath;  // per-user data: tarot.ini, debug.txt, saved deals
extern QString pgdatapath;   // shared data: places.ini, card pictures, themes, sounds

// Sets the three folders. The per-user folder is VELMORIN_APPDATA when set, else
// <generic data>/Velmorin/, created when missing; the program folder when it cannot be made.
// The shared folder is the first that exists of VELMORIN_DATA, <program>/../share/velmorin/
// and each <generic data>/velmorin/; else the program folder.
void FixeDossiers();

} // namespace Umain
