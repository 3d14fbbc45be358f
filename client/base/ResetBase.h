#pragma once

// Puts the module-level state of base/ back to its start values: the message boxes, the debug
// log, the friends lists and the web addresses. Tests run it between cases; game/ResetJeu.h runs
// it first.
void ResetBase();
