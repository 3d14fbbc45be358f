#pragma once
// The computer replay of a finished deal.

namespace Ualtern {

extern double totptsmatch;   // the person's match points summed over the replays

void reset();

} // namespace Ualtern
