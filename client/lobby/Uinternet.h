#pragma once
// Lobby state that the game model reads, and the one URL encoder of the program.

#include <QByteArray>

#include <cstdint>

namespace Uinternet {

extern bool modeprof;            // teacher mode
extern std::uint8_t LastID;      // identifier of the next hosted table
extern int NbIgnore;
extern QByteArray Pbuff;         // reply buffer of the login requests and the fault report

// URL encoding of 8-bit text read in the system code page: letters, digits and ! $ ' ( ) * - . @ _
// stay, a blank becomes "+", every other character becomes "%XX" per byte of its UTF-8 form.
QByteArray HTTPEncode(const QByteArray &ansi);

void reset();

// The instant-messenger check of tables that forbid them: true when it has just ended the game.
bool quittePartieSiMessagerie();

} // namespace Uinternet
