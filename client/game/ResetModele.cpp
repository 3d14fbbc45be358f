/*
 * Calls one reset per unit, in a fixed sequence across game, players, network and lobby; each unit
 * restores its own state.
 */
#include "game/ResetModele.h"

#include "game/Uboites.h"
#include "game/Uextensions.h"
#include "game/Uinterface.h"
#include "lobby/Udiffere.h"
#include "lobby/Uinternet.h"
#include "lobby/Upreferencessurweb.h"
#include "net/Ulive.h"
#include "net/Ureseau.h"
#include "players/Ualtern.h"
#include "players/Uia.h"

// A unit absent from this list keeps its state.
void ResetModele()
{
    Uboites::reset();
    Uextensions::reset();
    Uinterface::reset();
    Uia::reset();
    Ualtern::reset();
    Ureseau::reset();
    Ulive::reset();
    Uinternet::reset();
    Udiffere::reset();
    Upreferencessurweb::reset();
}
