#include "net/UliveScore.h"

namespace UliveScore {

bool liveOptionStayOnTop, liveOptionCacheJointQuitte;
std::int32_t DefaultLeft, DefaultTop, DefaultWidth, DefaultHeight;

void reset()
{
    liveOptionStayOnTop = false;
    liveOptionCacheJointQuitte = false;
    DefaultLeft = 0;
    DefaultTop = 430;
    DefaultWidth = 397;
    DefaultHeight = 292;
}

namespace {
const bool initialise = (reset(), true);
}

} // namespace UliveScore
