// The deal's stages: what a deal's steps and whatever else puts a deal in a state do alike.

#include "game/UextensionsStades.h"

#include "game/Uextensions.h"
#include "game/Uia.h"
#include "game/UiaSuivi.h"

namespace Uextensions {

void RetientEnchere(std::uint8_t seat, std::uint8_t contrat)
{
    if (contrat > Cmax) {
        Cmeneur = seat;
        Cmax = contrat;
    }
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

void PoseCarte(std::uint8_t seat, Tcarte carte)
{
    Tjou &j = Uia::jou[seat];
    j.carte = carte;
    j.joue = true;
    // In the trick before the accounting: the trick's last card is counted with the others.
    pli[NumTour] = carte;
    Uia::IAinitvarCarte();
}

} // namespace Uextensions
