#pragma once
// The registry of hosted Internet tables on the game's web server ("jeu."): register, update,
// unregister and re-register a table, the two timers that keep the entry current, and the game
// reports of a hosted Internet game ("parties."). No reply of these scripts is read.

#include "game/UreseauTable.h"
#include "base/Uweb.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace Uweb {
class Client;
struct Reponse;
}

namespace Ureseau {

// The table's description as the registry keeps it (8-bit): address, 0xFF, the id byte, 0xFF,
// the host's name, 0xFE, the four seats' names (empty when free), each followed by 0xFF, then
// player count and state as one byte each, the comment, "f"/"n", "h"/"c", the entry mode and
// the port, separated by 0xFF.
QByteArray Body(const table &t);
// The body last sent by an update or a re-registration.
extern QByteArray LastBodyTableMaj;

// The "jeu." request of kind koa (1 register, 2 update, 3 unregister, 4 re-register) for
// MaTable; iatype goes with the registration only.
Uweb::Requete RequeteRegistre(int koa, const QByteArray &iatype = {});
// The "parties." report of the hosted game with a state code.
Uweb::Requete RequetePartie(std::uint8_t etat);

// The creation window's client (registration and re-registration), made on first use.
Uweb::Client &ClientCreationTable();

// The end of a registration or re-registration: a failure is told in a box and in the status bar.
void InscriptionFinie(const Uweb::Reponse &r);

void NewMajTable();
void RegenereTable();
// The host of an Internet table takes it off the registry (nothing for a guest or a
// local-network table); the program's close waits for that request.
void DestructionTable();
bool DestructionEnCours();

// Periods of the two timers (ms, 0 stops one) and whether each runs; the server list sets them.
extern int PeriodeMaj;
extern int PeriodeRegeneration;
extern bool MajActive;
extern bool RegenerationActive;
// The timer handlers.
void MAJdeTablesTimer();
void RegenerateurDeTableTimer();
// Starts or stops the two timers as the settings above say.
void ArmeMinuteriesRegistre();

void resetRegistre();

} // namespace Ureseau
