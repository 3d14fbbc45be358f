#pragma once
// The rule of play every caller relies on, and the classic player's card when it follows.

#include "game/Types.h"

namespace Uia {

// Whether the seat may play the card in the current trick: follow suit, trump, over-trump,
// the Excuse, and at five players the called suit at the first trick. Changes nothing.
bool peutjouer(std::uint8_t seat, Tcarte c);

// The classic player's card for a seat that does not lead (pos: its place in the trick).
Tcarte joue(std::uint8_t seat, std::uint8_t pos);

// The cards a seat may play now, in ascending order, on the caller's stack.
struct CartesJouables {
    std::array<Tcarte, 24> cartes{};
    int n = 0;
};
CartesJouables cartesJouables(std::uint8_t seat);

} // namespace Uia
