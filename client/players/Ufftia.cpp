// Until the signalling player is built its bookkeeping keeps nothing.

#include "players/Ufftia.h"

namespace Ufftia {

void FFTInit() {}
void FFTmaj(std::uint8_t, Tcarte) {}

} // namespace Ufftia
