#pragma once
// The uploads of a deal played at an Internet table this program hosts: the score request after
// every deal, and the whole deal, trick by trick, before it after a slam. Both go out without
// waiting on the main window's two clients; their replies are not read.

#include "base/Uweb.h"

#include <QString>

#include <cstdint>

namespace Ufinpartie {

// A seat's name for the uploads: seat 1's name, the name a person had at the deal's start, or
// "bot" and the seat number minus one for a computer seat.
QString LesIDs(std::uint8_t seat);
// The whole-deal request and the score request of the deal just scored.
Uweb::Requete PHPLaPartie();
Uweb::Requete RequeteScores();
// Sends the score request; after a slam the deal request goes first and the score request
// once it has ended. True once under way.
bool EnvoieLesScores();
// A score upload, or the deal upload before it, is still running (the closing waits for it).
bool ScoresEnCours();
// Hands the sending to the deal flow's scoring.
void InstalleEnvoisWeb();
// Drops the uploads under way (the program's reset).
void resetEnvoisWeb();

} // namespace Ufinpartie
