#pragma once
// The signalling player's bookkeeping, fed by the per-deal tracking.

#include "game/Types.h"

namespace Ufftia {

void FFTInit();
void FFTmaj(std::uint8_t seat, Tcarte c);

} // namespace Ufftia
