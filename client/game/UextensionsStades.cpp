// The deal's stages: what a deal's steps and whatever else puts a deal in a state do alike.

#include "game/UextensionsStades.h"

#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Uia.h"
#include "game/UiaSuivi.h"
#include "game/UinterfaceEtat.h"

namespace Uextensions {

TStade StadeDeLaDonne()
{
    if (Uia::nbplis >= 1)
        return TStade::Jeu;
    if (Cmeneur >= 1 && Cmeneur <= 5 && Uia::jou[Cmeneur].ami == 1)
        return TStade::Ecart;
    return TStade::Encheres;
}

void RetientEnchere(std::uint8_t seat, std::uint8_t contrat)
{
    if (contrat > Cmax) {
        Cmeneur = seat;
        Cmax = contrat;
    }
}

void NommePreneur()
{
    Uia::jou[Cmeneur].ami = 1;
}

void MetChienDeCote()
{
    if (!ChienMisDeCote(Cmax))
        return;
    if (!Uia::chiendeb.empty())
        Uia::chien = Uia::chiendeb;
    else
        chiencrypte = chiendebcrypte;
}

void ChienDansLaMain(const std::function<void()> &ensuite, TMainsDuChien mains)
{
    const bool toutes = mains == TMainsDuChien::Toutes;
    if (toutes)
        DecrypteJeux();
    DecrypteChienDeb();
    Uia::jou[Cmeneur].jeu |= Uia::chiendeb;
    if (ensuite)
        ensuite();
    if (toutes)
        CrypteJeux();
    Uia::initcoul();
}

void CommencePli()
{
    Uia::couleur = 255;
    prec = pli;
    NumTour = 1;
    if (Uia::nbplis > 0 && Uia::nbplis <= 24) {
        Tpli &p = Uia::LesPlis[Uia::nbplis];
        p.entame = Uia::entame;
        p.cartes = pli;
    }
    ++Uia::nbplis;
    entameprec = Uia::entame;
    Uia::entame = encour;
    for (int i = 1; i <= Uia::nombre; ++i) {
        pli[i] = 0;
        Uia::jou[i].carte = 0;
        Uia::jou[i].joue = false;
    }
}

void RetientChelem()
{
    Uia::QuiChelem = 0;
    Uia::chelem = false;
    for (int i = 1; i <= Uia::nombre; ++i) {
        if (Uia::jou[i].chelem) {
            Uia::chelem = true;
            Uia::QuiChelem = std::uint8_t(i);
            break;
        }
    }
}

void FixeLesCamps()
{
    const Tcarte appelee = Uia::nombre == 5 ? Uia::CarteAppelee(Uia::appelee) : Tcarte(0);
    for (int i = 1; i <= Uia::nombre; ++i) {
        Tjou &j = Uia::jou[i];
        if (i == Cmeneur) {
            j.camp = 1;
        } else if (Uia::nombre == 5) {
            j.camp = (appelee && j.jeu.has(appelee)) ? 1 : 2;
        } else {
            j.camp = 2;
            j.ami = 2;
        }
    }
}

void PoseCarte(std::uint8_t seat, Tcarte carte)
{
    Tjou &j = Uia::jou[seat];
    j.carte = carte;
    j.joue = true;
    // In the trick before the accounting: the trick's last card is counted with the others.
    pli[NumTour] = carte;
    Uia::IAinitvarCarte();
}

// ---- The person asked -----------------------------------------------------------------------------

void DemandeContrat()
{
    Uinterface::CaseChelem = false;
    RendVisibleBoutonsContrat();
    Uinterface::GroupeContrat = true;
    AttenteDe = Attente::ContratPersonne;
}

void DemandeEcart()
{
    NbCartesEnMain = std::uint8_t(NbCartesEnMain + NbCartChien());
    InitCartes(Uia::mapos);
    Uinterface::affjeu();
    Uinterface::DebutSelectionEcart(Uia::jou[Cmeneur]);
    AttenteDe = Attente::EcartPersonne;
}

void DemandeCarte()
{
    AttenteDe = Attente::CartePersonne;
    if (Uia::nbplis == 1)
        RendVisibleBoutonsPoignee();
}

} // namespace Uextensions
