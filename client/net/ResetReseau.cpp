/*
 * Runs three units' own resets in turn, emptying EnvoisRecents directly before the last.
 */
#include "net/ResetReseau.h"

#include "net/Ulive.h"
#include "net/UliveScore.h"
#include "net/Ureseau.h"

void ResetReseau()
{
    Ureseau::reset();
    Ulive::reset();
    Ureseau::EnvoisRecents.clear();
    UliveScore::reset();
}
