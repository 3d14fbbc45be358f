#pragma once
// Puts the layers a test program links back to their start values and connects them again, so
// that each test starts clean: up to the layer the program tests (VELMORIN_COUCHE_TESTEE: 0 base,
// 1 game, 2 net, 3 players, 4 lobby, 5 app), with no header of a layer above it.

#ifndef VELMORIN_COUCHE_TESTEE
#define VELMORIN_COUCHE_TESTEE 5
#endif

#if VELMORIN_COUCHE_TESTEE >= 5
#include "app/ResetModele.h"
#else
#include "base/ResetBase.h"
#if VELMORIN_COUCHE_TESTEE >= 1
#include "game/ResetJeu.h"
#endif
#if VELMORIN_COUCHE_TESTEE >= 2
#include "net/ResetReseau.h"
#include "net/Ureseau.h"
#endif
#if VELMORIN_COUCHE_TESTEE >= 3
#include "players/ResetJoueurs.h"
#include "players/UiaDispatch.h"
#endif
#if VELMORIN_COUCHE_TESTEE >= 4
#include "lobby/ResetSalon.h"
#endif
#endif

// The same steps, in the same order, as the whole program's reset (app/ResetModele.h) for the
// layers below app/.
inline void ResetCouches()
{
#if VELMORIN_COUCHE_TESTEE >= 5
    ResetModele();
#elif VELMORIN_COUCHE_TESTEE == 0
    ResetBase();
#else
    ResetJeu();
#if VELMORIN_COUCHE_TESTEE >= 2
    ResetReseau();
#endif
#if VELMORIN_COUCHE_TESTEE >= 3
    ResetJoueurs();
#endif
#if VELMORIN_COUCHE_TESTEE >= 4
    ResetSalon();
#endif
#if VELMORIN_COUCHE_TESTEE >= 2
    Ureseau::RaccordeTable();
#endif
#if VELMORIN_COUCHE_TESTEE >= 3
    Uia::RaccordeJoueurs();
#endif
#if VELMORIN_COUCHE_TESTEE >= 4
    RaccordeSalon();
#endif
#endif
}
