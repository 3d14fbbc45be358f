#pragma once

// Puts the game model's module-level state back to its start values: those of base/ (ResetBase),
// then the units of game/.
// The hooks that connect the model to the units above are left as they are (see
// app/ResetModele.h, which resets the whole program and connects them again).
void ResetJeu();
