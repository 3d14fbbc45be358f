#pragma once
// The signalling player's bookkeeping, fed by the per-deal tracking, and its option.

#include "game/Types.h"

namespace Ufftia {

extern bool Montante;  // the "tenue montante" variant (preferences)

void FFTInit();
void FFTmaj(std::uint8_t seat, Tcarte c);

void reset();

} // namespace Ufftia
