#pragma once
// The lobby's unit. Teacher mode is in the deal's mode record, under this unit's name; the URL
// encoder is with the game model, which builds the web requests (game/UinternetHTTP.h).

#include "game/UextensionsMode.h"
#include "game/UinternetHTTP.h"

#include <QByteArray>

#include <cstdint>

namespace Uinternet {

inline bool &modeprof = Uextensions::ModeDonne.modeprof; // teacher mode
extern std::uint8_t LastID;      // identifier of the next hosted table
extern int NbIgnore;
extern QByteArray Pbuff;         // reply buffer of the login requests and the fault report

void reset();

// The instant-messenger check of tables that forbid them: true when it has just ended the game.
bool quittePartieSiMessagerie();

} // namespace Uinternet
