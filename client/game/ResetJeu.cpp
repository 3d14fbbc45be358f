/*
 * Restores the game model by running each unit's own reset in turn, base first, and overwriting
 * directly a few variables that belong to those units.
 */
#include "game/ResetJeu.h"

#include "base/ResetBase.h"
#include "game/Uextensions.h"
#include "game/UextensionsCoups.h"
#include "game/UextensionsDonne.h"
#include "game/UextensionsMode.h"
#include "game/UextensionsTheme.h"
#include "game/Ufinpartie.h"
#include "game/Uia.h"
#include "game/UiaSuivi.h"
#include "game/UinterfaceEtat.h"
#include "game/Uoptions.h"
#include "game/UreseauTable.h"

void ResetJeu()
{
    ResetBase();
    Uextensions::resetCouleurs();
    Uextensions::reset();
    // Plain variables, assigned here without a reset function; {} gives ModeDonne its type's
    // default value.
    Uextensions::ModeDonne = {};
    Uextensions::DonneDistribuee = false;
    Uextensions::DerniereIncoherence.clear();
    Uia::reset();
    Ureseau::resetTable();
    Ulive::liveDonne = {};
    Uoptions::reset();
    Uextensions::resetDonne();
    Uinterface::resetEtat();
    Ufinpartie::reset();
    Uia::resetSuivi();
}
