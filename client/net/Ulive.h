#pragma once
// The live-server unit. The deal a live server imposes is in game/UreseauTable.h, and whether
// this is a live table in the deal's mode record.

#include "game/Types.h"
#include "game/UextensionsMode.h"
#include "game/UreseauTable.h"

#include <QString>

namespace Ulive {

inline bool &IsLive = Uextensions::ModeDonne.IsLive;                           // a table of a live server
inline bool &generatingLiveFiles = Uextensions::ModeDonne.generatingLiveFiles; // no hand scrambling meanwhile
extern std::uint8_t liveID;

void reset();

// Joins a live server (the lobby's join button on a live server's row): this program hosts its
// own table, whose other seats are its computer players; the server's join reply makes it a
// live table and shows the live-score sheet. Any name the server list gives is accepted as the
// address; a failed lookup or connection shows its box.
void RejointLive(const QString &ip, const QString &port);
// Opens the connection to a tournament server found by the tournament fetch (on PortCourant);
// the server then describes its next tournament.
void ConnecteTournoi(const QString &adresse);

// To the live server: a finished trick and this program's score of the deal.
void sendPli(const Arr<Tcarte, 1, 5> &pli, std::uint8_t entame);
void sendScore(int score);

} // namespace Ulive
