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
#include "lobby/Udiffere.h"
#include "lobby/Uinternet.h"
#include "lobby/UinternetWeb.h"
#include "lobby/Upreferencessurweb.h"
#include "net/Ulive.h"
#include "net/UliveScore.h"
#include "net/Ureseau.h"
#include "net/UreseauFenetres.h"
#include "net/Uvotretable.h"
#include "players/UIADLL.h"
#include "players/Udebug.h"
#include "players/Ualtern.h"
#include "players/Ufftia.h"
#include "players/UiaDispatch.h"
#include "players/Usimulation.h"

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
    ResetJeu();
    Ualtern::reset();
    Ureseau::reset();
    Ulive::reset();
    Uinternet::reset();
    Udiffere::reset();
    Upreferencessurweb::reset();
    Uia::resetDispatch();
    Ureseau::EnvoisRecents.clear();
    Usimulation::reset();
    Usons::reset();
    Uoptions::resetFenetre();
    UIADLL::reset();
    Udebug::reset();
    Umaj::reset();
    Ufftia::reset();
    UliveScore::reset();
    Uextensions::resetPref();
    UmatchScore::reset();
    UplacementJoueurs::reset();
    RaccordeModele();
}

void RaccordeModele()
{
    Uia::RaccordeJoueurs();
    Ureseau::RaccordeTable();
    Uextensions::Reseau.quittePartieSiMessagerie = Uinternet::quittePartieSiMessagerie;
    Uinternet::FermeSockets = [] {
        if (Umain::FermeTousLesSockets)
            Umain::FermeTousLesSockets();
    };
    Uinternet::RetourMenu = [] { Uinterface::lancemenu(); };
    Uinternet::AnnuleVotreTable = [] {
        if (Uvotretable::Visible())
            Uvotretable::BannulClick();
    };
    Uinternet::DetruitTable = [] { Ureseau::Fenetres.DestructionTable(); };
    Uinternet::ActiveBoutonsSalon = [] { Ureseau::Fenetres.BoutonsLobby(true); };
    Ureseau::Fenetres.AbandonneListe = Uinternet::AbandonneListe;
    Ureseau::Fenetres.DemandeAccordALaTable = Uinternet::DemandeAccordALaTable;
    Ureseau::Fenetres.AccepteFermetureMessageries = Uinternet::AccepteFermetureMessageries;
    Ureseau::Fenetres.MessageriesRefusees = [] {
        return !Uinternet::DemandeAccordMessageries(Ureseau::MaTable.accepteMessageries)
               || Uinternet::MessageriesRefusees();
    };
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
    UaideAuJeu::Installe();
    UVoirLesJeux::Installe();
}
