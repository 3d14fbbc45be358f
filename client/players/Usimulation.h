#pragma once
// A table without windows: plays the person's part as the main window's input would, fires the
// continuation timer at once and runs the computer seats' planned moves, so that whole deals run
// headless (tests, benchmarks, replays). With a choice source (Uia::SourceChoix) every seat's
// choices come from it; without one the person's seat too is handed to the computer players,
// as the computer replay does, and the whole deal is played by the dispatcher.

#include "game/Types.h"
#include "players/UiaDispatch.h"

#include <cstdint>

namespace Usimulation {

// Takes the one action the current waiting state expects. False when nothing headless can move
// the deal on (no deal, or a remote seat is awaited).
bool Etape();

// Runs steps until the deal ends (waiting state 0) or stalls; at most maxEtapes steps.
// True when the deal ended.
bool JoueDonne(int maxEtapes = 100000);

// Plain choices: bids by trump strength, the first king missing from the hand, the smallest
// plain cards to the dog, a random legal card (from the program's seeded generator).
class TChoixSimples : public Uia::TSourceChoix {
public:
    std::uint8_t Contrat(std::uint8_t seat) override;
    std::uint8_t Appel(std::uint8_t seat) override;
    TEnsCartes Ecart(std::uint8_t seat) override;
    Tcarte Carte(std::uint8_t seat) override;
    bool premiereCarte = false;   // play the lowest legal card instead of a random one
};

void reset();

} // namespace Usimulation
