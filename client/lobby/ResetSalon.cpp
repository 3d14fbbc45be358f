/*
 * Restarts three lobby units and, separately, fills function hooks that run in both directions
 * between the lobby and the game and table units. The lambdas capture nothing, so what they read
 * is the state at the time of the call.
 */
#include "lobby/ResetSalon.h"

#include "game/UextensionsMode.h"
#include "game/UreseauTable.h"
#include "lobby/Udiffere.h"
#include "lobby/Uinternet.h"
#include "lobby/UinternetWeb.h"
#include "lobby/Upreferencessurweb.h"
#include "net/UreseauFenetres.h"
#include "net/Uvotretable.h"

void ResetSalon()
{
    Uinternet::reset();
    Udiffere::reset();
    Upreferencessurweb::reset();
}

void RaccordeSalon()
{
    Uextensions::Reseau.quittePartieSiMessagerie = Uinternet::quittePartieSiMessagerie;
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
        // The order counts: MessageriesRefusees() is asked only once the agreement call has
        // returned true; a false there already means refused.
        return !Uinternet::DemandeAccordMessageries(Ureseau::MaTable.accepteMessageries)
               || Uinternet::MessageriesRefusees();
    };
}
