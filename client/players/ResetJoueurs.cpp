/*
 * Runs six units' own resets in turn, holding no state itself.
 */
#include "players/ResetJoueurs.h"

#include "players/UIADLL.h"
#include "players/Ualtern.h"
#include "players/Udebug.h"
#include "players/Ufftia.h"
#include "players/UiaDispatch.h"
#include "players/Usimulation.h"

void ResetJoueurs()
{
    Ualtern::reset();
    Uia::resetDispatch();
    Usimulation::reset();
    // Restores file name and digests; closing the loaded library is resetComplet's step.
    UIADLL::reset();
    Udebug::reset();
    Ufftia::reset();
}
