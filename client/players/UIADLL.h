#pragma once
// The engine library's binding: the state the deal flow reads, the engine settings the
// preferences file keeps, and the questions the computer-seat dispatcher asks. Until the binding
// is built the engine is never available, so every question falls to the program's own players.

#include "game/Types.h"

#include <QString>
#include <cstdint>

namespace UIADLL {

extern QString envoyerBugIA;     // a pending automatic report of an engine fault
extern bool IAOnlineReady;       // the online engine service answers
extern int IAOnlineDelai;        // its last response time, ms

// The digest the shipped engine library has (lower-case hexadecimal); empty while the build
// does not provide one.
extern QString md5parDefaut;

extern QString md5officiel;      // the digest the library file must have
extern std::int32_t idofficiel;  // version id of the installed library
extern QString nomFichierDLL;    // the library's file name, in the program folder

// The engine can answer: the library is loaded, or the online service answers. garder: keep the
// library loaded after the check (else it is freed again when the check loaded it).
bool chargerDLL(bool garder);
// The engine's answers for a seat; only asked after chargerDLL answered true.
std::uint8_t EnchereDLL(std::uint8_t seat, std::uint8_t cmax, std::uint8_t minimum);
void EcartDLL(std::uint8_t seat);     // leaves the discard in Uia::chien, out of the taker's hand
void PoigneeDLL(std::uint8_t seat);   // sets the seat's handful flags and cards
Tcarte JeuDLL(std::uint8_t seat);

void reset();

} // namespace UIADLL
