/*
 * Clears the program's module-level state, then sets the hooks through which the lower layers call
 * up into the windows. Clearing and connecting are separate functions, so the hooks can also be
 * set without losing any state. The connecting half mostly stores callbacks, which run later, when
 * the game, the network or the lobby needs them.
 */
#include "app/ResetModele.h"

#include "app/UextensionsPref.h"
#include "app/UfinpartieFenetre.h"
#include "app/UfinpartieWeb.h"
#include "app/Uinterface.h"
#include "app/Umain.h"
#include "app/UmainDiffere.h"
#include "app/UmainFichiers.h"
#include "app/UmainPreferences.h"
#include "app/UmainReseau.h"
#include "app/UmainTournoi.h"
#include "app/Umaj.h"
#include "app/UoptionsFenetre.h"
#include "app/Uressources.h"
#include "app/Usons.h"
#include "app/UVoirLesJeux.h"
#include "app/UaideAuJeu.h"
#include "app/UchoisiPosition.h"
#include "app/Uediteur.h"
#include "app/Ulegende.h"
#include "app/UmatchScore.h"
#include "app/UplacementJoueurs.h"
#include "app/Uscores.h"
#include "game/ResetJeu.h"
#include "game/UextensionsMode.h"
#include "lobby/ResetSalon.h"
#include "lobby/Uinternet.h"
#include "net/ResetReseau.h"
#include "net/Ureseau.h"
#include "players/ResetJoueurs.h"
#include "players/UiaDispatch.h"

void ResetModele()
{
    // The windows first: they may still show the model's state.
    Ufinpartie::resetFenetre();
    Umain::resetFichiers();
    Uressources::reset();
    Umain::reset();
    Umain::resetTournoi();
    Umain::resetPreferencesWeb();
    Ufinpartie::resetEnvoisWeb();
    Uinterface::reset();
    // Then the layers below, bottom up.
    ResetJeu();
    ResetReseau();
    ResetJoueurs();
    ResetSalon();
    Usons::reset();
    Uoptions::resetFenetre();
    Umaj::reset();
    Uextensions::resetPref();
    UmatchScore::reset();
    UplacementJoueurs::reset();
    RaccordeModele();
}

void RaccordeModele()
{
    Ureseau::RaccordeTable();
    Uia::RaccordeJoueurs();
    RaccordeSalon();
    // The lobby's calls up into the program.
    Uinternet::FermeSockets = [] {
        // Tested at each call, not when the hook is set: the target may be filled in or emptied
        // later, and while it is empty the call does nothing.
        if (Umain::FermeTousLesSockets)
            Umain::FermeTousLesSockets();
    };
    Uinternet::RetourMenu = [] { Uinterface::lancemenu(); };
    Uinterface::RaccordeVue();
    Uoptions::InstalleOptions();
    Umain::RaccordeReseau();
    Umain::RaccordeDiffere();
    // The small game windows.
    Uediteur::Installe();
    UchoisiPosition::Installe();
    UplacementJoueurs::Installe();
    UmatchScore::Installe();
    Uscores::Installe();
    Ulegende::Installe();
    // This step and the next make no window. Each registers a function that creates its window
    // later, and a refresh hook in Uinterface::Vue that does nothing while that window does not
    // exist.
    UaideAuJeu::Installe();
    UVoirLesJeux::Installe();
}
