// The main window's unit: the folders the program works in, the card size, the start-up
// decisions taken from the command line. The window class itself joins this unit later.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>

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

// Card size in pixels and the lift of a raised card, from the window size 1..3.
extern std::uint8_t lX;
extern std::uint8_t lY;
extern std::uint8_t decY;
void TailleCartes(std::uint8_t resolution);

// The screen's size in pixels; tests may impose one (an empty size goes back to the screen).
QSize TailleEcran();
void FixeTailleEcran(QSize taille);

// The listening port of a hosted table when none is set.
inline const QString PortDefaut = QStringLiteral("2201");

// Command line, program name first (as QCoreApplication::arguments()).
// The address of the last "/IP=" argument (any case), empty when there is none.
QString ArgumentIP(const QStringList &arguments);
// The saved deal named by the first argument when it ends in ".don" (any case), else empty.
QString DonneEnArgument(const QStringList &arguments);

} // namespace Umain
