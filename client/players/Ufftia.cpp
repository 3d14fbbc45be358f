// Until the signalling player is built its bookkeeping keeps nothing and it is never asked.

#include "players/Ufftia.h"

namespace Ufftia {

bool Montante = false;

bool Disponible() { return false; }
void FFTInit() {}
void FFTmaj(std::uint8_t, Tcarte) {}
void FFTchoisiPoignee(std::uint8_t) {}
Tcarte FFTjoue(std::uint8_t) { return 0; }

void reset()
{
    Montante = false;
}

} // namespace Ufftia
