#pragma once
// The signalling player's bidding and discard, the boldness that adapts each seat's bidding to
// its results, and the computer replay of a finished deal.

#include "game/Types.h"

#include <cstdint>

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

void iareplaycalcule();
void IAReplay();

void reset();

} // namespace Ualtern
