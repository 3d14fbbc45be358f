#pragma once

// Puts the module-level state of players/ back to its start values: the units of players/ only.
// The game model's hooks into the computer players are set by Uia::RaccordeJoueurs.
void ResetJoueurs();
