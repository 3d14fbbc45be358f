#include "net/Ulive.h"

namespace Ulive {

std::uint8_t liveID;

void reset()
{
    IsLive = false;
    generatingLiveFiles = false;
    liveID = 0;
    liveDonne = Tdonne2{};
}

} // namespace Ulive
