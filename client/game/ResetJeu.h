#pragma once

// Puts the game model's module-level state back to its start values: the units of game/ only.
// The hooks that connect the model to the units above are left as they are (see
// app/ResetModele.h, which resets the whole program and connects them again).
void ResetJeu();
