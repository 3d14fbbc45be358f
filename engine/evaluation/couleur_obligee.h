// The defender's reckoning of the side suit the taker must still hold, one step of calculs.
#pragma once

namespace velmorin64 {

struct Moteur;

// Rebuilds oblig[moi] and reste[1..4] for the card calculs is processing; only for an
// engine that defends.
void couleur_obligee(Moteur &e);

}  // namespace velmorin64
