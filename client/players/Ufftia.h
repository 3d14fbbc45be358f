#pragma once
// The signalling player: its bookkeeping, fed by the per-deal tracking, its option, and its play.

#include "game/Types.h"

namespace Ufftia {

extern bool Montante;  // the "tenue montante" variant (preferences)

// Whether the signalling player is built in; while it is not, the dispatcher asks the classic
// player in its place.
bool Disponible();

void FFTInit();
void FFTmaj(std::uint8_t seat, Tcarte c);
// The seat's handful at three and four players (flags and cards).
void FFTchoisiPoignee(std::uint8_t seat);
Tcarte FFTjoue(std::uint8_t seat);

void reset();

} // namespace Ufftia
