#include "app/ResetModele.h"
#include "game/Uoptions.h"
#include "game/UextensionsDonne.h"
#include "game/Ufinpartie.h"
#include "game/UinterfaceEtat.h"
#include "players/Usimulation.h"
#include "players/UiaDispatch.h"
#include "game/UiaSuivi.h"

#include "app/UextensionsPref.h"
#include "app/UfinpartieFenetre.h"
#include "app/UfinpartieWeb.h"
#include "app/UmainFichiers.h"
#include "app/Umain.h"
#include "app/UmainTournoi.h"
#include "app/Uressources.h"
#include "app/Usons.h"

#include "game/Uboites.h"
#include "game/Uextensions.h"
#include "app/Uinterface.h"
#include "game/UextensionsTheme.h"
#include "lobby/Udiffere.h"
#include "lobby/Uinternet.h"
#include "lobby/Upreferencessurweb.h"
#include "net/Ulive.h"
#include "net/UliveScore.h"
#include "net/Ureseau.h"
#include "players/Ualtern.h"
#include "players/UIADLL.h"
#include "players/Ufftia.h"
#include "game/Uia.h"

void ResetModele()
{
    Ufinpartie::resetFenetre();
    Umain::resetFichiers();
    Uressources::reset();
    Umain::reset();
    Umain::resetTournoi();
    Ufinpartie::resetEnvoisWeb();
    Uextensions::resetCouleurs();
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
    Uoptions::reset();
    Uextensions::resetDonne();
    Uinterface::resetEtat();
    Ufinpartie::reset();
    Uia::resetDispatch();
    Uia::resetSuivi();
    Ureseau::EnvoisRecents.clear();
    Usimulation::reset();
    Usons::reset();
    UIADLL::reset();
    Ufftia::reset();
    UliveScore::reset();
    Uextensions::resetPref();
}
