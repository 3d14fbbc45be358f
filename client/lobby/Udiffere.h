#pragma once
// The deferred tournaments' unit. Whether one is played, and the taker it imposes, are in the
// deal's mode record, under this unit's names.

#include "game/UextensionsMode.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace Udiffere {

inline bool &isdiffere = Uextensions::ModeDonne.isdiffere;                   // a deferred tournament is being played
inline std::uint8_t &preneurobligatoire = Uextensions::ModeDonne.preneurobligatoire; // the seat that must take
inline bool &contratlibre = Uextensions::ModeDonne.contratlibre;             // it may choose its contract (else a garde)
inline std::uint8_t &numencours = Uextensions::ModeDonne.numencours;         // the current deferred deal's number
extern QString sqlid;                    // the current deferred tournament's identifier
extern QByteArray DiffereBuff;           // download buffer
extern int LenDiffereBuff;

void reset();

} // namespace Udiffere
