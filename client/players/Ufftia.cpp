// Until the signalling player is built its bookkeeping keeps nothing.

#include "players/Ufftia.h"

namespace Ufftia {

bool Montante = false;

void FFTInit() {}
void FFTmaj(std::uint8_t, Tcarte) {}

void reset()
{
    Montante = false;
}

} // namespace Ufftia
