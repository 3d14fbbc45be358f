#pragma once
// The live-server unit. The deal a live server imposes is in game/UreseauTable.h, and whether
// this is a live table in the deal's mode record.

#include "game/Types.h"
#include "game/UextensionsMode.h"
#include "game/UreseauTable.h"

namespace Ulive {

inline bool &IsLive = Uextensions::ModeDonne.IsLive;                           // a table of a live server
inline bool &generatingLiveFiles = Uextensions::ModeDonne.generatingLiveFiles; // no hand scrambling meanwhile
extern std::uint8_t liveID;

void reset();

// To the live server: a finished trick and this program's score of the deal.
void sendPli(const Arr<Tcarte, 1, 5> &pli, std::uint8_t entame);
void sendScore(int score);

} // namespace Ulive
