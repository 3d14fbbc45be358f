#pragma once
// The signalling player's services that the deal flow calls, and the computer replay of a
// finished deal.

#include <cstdint>

namespace Ualtern {

extern double totptsmatch;        // the person's match points summed over the replays
extern bool iareplayencours;      // a computer replay of the finished deal is running

// The signalling player's bid (0..4) over the highest bid so far, and its discard (into
// Uia::chien, out of the taker's hand). Asked only while Ufftia::Disponible() holds.
std::uint8_t evalue(std::uint8_t seat, std::uint8_t cmax);
void faitecart(std::uint8_t seat);

// Whether some computer seat would bid on the deal just dealt.
bool test();
// Boldness update after a deal.
void gain(std::uint8_t preneur, bool gagne);
void iareplaycalcule();
void IAReplay();

void reset();

} // namespace Ualtern
