#pragma once
// The engine library's binding: the state the deal flow reads, and the engine settings the
// preferences file keeps.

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

void reset();

} // namespace UIADLL
