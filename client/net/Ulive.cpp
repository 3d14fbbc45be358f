#include "net/Ulive.h"

namespace Ulive {

bool IsLive;
bool generatingLiveFiles;
std::uint8_t liveID;
Tdonne2 liveDonne;

void reset()
{
    IsLive = false;
    generatingLiveFiles = false;
    liveID = 0;
    liveDonne = Tdonne2{};
}

} // namespace Ulive
