// Until the signalling player is built: every deal is accepted and nothing is learnt.

#include "players/Ualtern.h"

namespace Ualtern {

double totptsmatch;
bool iareplayencours = false;

void reset()
{
    totptsmatch = 0;
    iareplayencours = false;
}

std::uint8_t evalue(std::uint8_t, std::uint8_t) { return 0; }
void faitecart(std::uint8_t) {}
bool test() { return true; }
void gain(std::uint8_t, bool) {}
void iareplaycalcule() {}
void IAReplay() {}

} // namespace Ualtern
