#pragma once
// The classic player's card when it follows. The rule of play it relies on, Uia::peutjouer, is
// the game model's (game/Uia.h).

#include "game/Types.h"
#include "game/Uia.h"

namespace Uia {

// The classic player's card for a seat that does not lead (pos: its place in the trick).
Tcarte joue(std::uint8_t seat, std::uint8_t pos);

} // namespace Uia
