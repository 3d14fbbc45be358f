// The live-score window's unit. For now: its options and the place it opens at.
#pragma once

#include <cstdint>

namespace UliveScore {

extern bool liveOptionStayOnTop;
extern bool liveOptionCacheJointQuitte;  // hide the joins and leaves
// Where the window opens when first created.
extern std::int32_t DefaultLeft;
extern std::int32_t DefaultTop;
extern std::int32_t DefaultWidth;
extern std::int32_t DefaultHeight;

void reset();

} // namespace UliveScore
