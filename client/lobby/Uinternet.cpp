#include "lobby/Uinternet.h"

namespace Uinternet {

std::uint8_t LastID = 122;
int NbIgnore;
QByteArray Pbuff;

void reset()
{
    modeprof = false;
    LastID = 122;
    NbIgnore = 0;
    Pbuff.clear();
}

} // namespace Uinternet
