#pragma once
// Deferred-tournament state that the game model reads.

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace Udiffere {

extern bool isdiffere;                   // a deferred tournament is being played
extern std::uint8_t preneurobligatoire;  // the seat that must take in the current deal
extern bool contratlibre;                // that seat may choose its contract (else a garde)
extern std::uint8_t numencours;          // the current deferred deal's number
extern QString sqlid;                    // the current deferred tournament's identifier
extern QByteArray DiffereBuff;           // download buffer
extern int LenDiffereBuff;

void reset();

} // namespace Udiffere
