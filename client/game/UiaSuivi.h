#pragma once
// What the computer players know of the deal in progress, kept card by card for every seat,
// and the game's own trick accounting (won cards, card points, tricks), which the scoring reads.
// The signalling player keeps its own bookkeeping beside it (Uia::Joueurs.DebutDonne, ApresCarte).

#include "game/Types.h"
#include "game/UextensionsStades.h"

#include <QString>

namespace Uia {

extern Tcarte forte;                  // best card of the current trick so far; 0 between tricks
extern std::uint8_t nbatouts;         // trumps and Excuse in the completed tricks
extern Arr<bool, 1, 2> ambulance;     // a seat of that side (by ami) led a master trump; never cleared

void IAinitvarDebut();                // per-deal reset
// After the card jou[encour].carte of the seat encour, laid as `pose` says (PoseCarte): at the
// trick's last card the person's hand is counted as the table then holds it (none drawn: none).
void IAinitvarCarte(Uextensions::TPose pose = Uextensions::TPose::SansMain);
// End of trick: winner, card points, the Excuse, the Petit's prospects.
void IAinitvarPli(Uextensions::TPose pose = Uextensions::TPose::SansMain);
void IAinitTactiques();               // draws each seat's tactics for the Petit
void trouveAppele(std::uint8_t a);    // the called partner has shown himself
void enleve(std::uint8_t seat, Tcarte c);
void initcoul();
void initlongues(std::uint8_t seat);
bool estmaitre(std::uint8_t q, Tcarte c);
bool estmaitrecoul(std::uint8_t q, Tcarte c);
std::uint8_t qqncoupe(std::uint8_t suit);
std::uint8_t getCouleurAppelee();
QString Spoignee(const Tjou &j);

// Start values of the variables above (the program's start: ambulance included).
void resetSuivi();

} // namespace Uia
