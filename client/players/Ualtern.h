#pragma once
// The signalling player's bidding and discard, the boldness that adapts each seat's bidding to
// its results, and the computer replay of a finished deal.

#include "game/Types.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace Ualtern {

extern double totptsmatch;        // the person's match points summed over the replays
extern bool iareplayencours;      // a computer replay of the finished deal is running

extern Arr<std::int8_t, 1, 5> temerite;   // boldness per seat, -10..10; lowers every bid threshold
// Per seat: [0] deals lost as taker, [1] deals won as taker.
extern Arr<std::array<std::int32_t, 2>, 1, 5> resultats;

// The seat's bid: 0 unless its evaluation beats best; also decides its slam announcement.
std::uint8_t evalue(std::uint8_t seat, std::uint8_t best);
std::uint8_t eval3(std::uint8_t seat, std::uint8_t best);
std::uint8_t eval4(std::uint8_t seat, std::uint8_t best);
std::uint8_t eval5(std::uint8_t seat, std::uint8_t best);
// Sets the seat's slam flag when its hand can take every trick (never clears it).
void chelempossible(std::uint8_t seat);
// Whether some seat would bid on the deal just dealt (with its boldness raised by 5).
bool test();
// Whether the hand is strong enough for a garde sans or garde contre at a tournament table.
bool surcontratpossible(std::uint8_t seat);
// The taker's discard: six cards out of hand and dog into Uia::chien.
void faitecart(std::uint8_t seat);
// Boldness update after a deal.
void gain(std::uint8_t preneur, bool gagne);
void raz();

// ---- The computer replay of a finished local deal ----------------------------------------------
// The end-of-deal window starts it; the deal's machinery plays it out with every seat a computer
// seat and shortened pauses, and the difference with the real deal becomes the person's match
// points ("PM"). The real deal and the pacing options come back afterwards.

extern std::uint8_t SavDelaiPli, SavDelaiCarte, SavDelaiContrat;
extern bool SavAttPliClick, SavAttCartClick, SavAttContratClick;
extern Arr<Tpli, 1, 24> Savlesplis;
extern Tdonne savdonneencours;
extern TEnsCartes savchien;
extern std::uint8_t savcmeneur, savcmax;
extern Arr<std::uint8_t, 1, 5> IARcontrat;   // each seat's bid in the real deal
extern std::int32_t IARpts;                   // the replayed deal's value from the attack's side

// Starts the replay (at the replay speed Uoptions::VitessePM; 0 shows only the status message).
void IAReplay();
// Ends it after its last trick: the match points shown and summed, everything put back.
void iareplaycalcule();
// The match points of the replayed deal against the real one.
double IARcalculepoints();
// The end-of-deal window closes: a replay still running stops where it is and the real deal
// and the pacing options come back.
void ArreteReplay();

// Match points between two attack values: the square root of their difference, cut to two
// decimals, negative when the real value is below the replayed one.
double EcartPM(std::int32_t reel, std::int32_t rejoue);
// A number of match points as the window writes it (French decimals).
QString TextePM(double m);
// Shows a result on the end-of-deal window: its colour (green when positive or nil), its text
// and the running total's hint (empty: unchanged). Set by the window.
extern std::function<void(bool positif, const QString &texte, const QString &bulle)> AffichePM;

void reset();

} // namespace Ualtern
