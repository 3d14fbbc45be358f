#pragma once
// A four-player deal dealt here from a fixed seed, and the new-deal message a host sends for it:
// the tests that play a guest's side feed it to the dispatcher.

#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Uia.h"
#include "net/UreseauProtocole.h"

#include <cstdint>

inline Ureseau::TNouvelleDonne DonneDistribueeAQuatre(std::uint32_t graine, Ureseau::TEtape etape,
                                                      std::uint8_t donneur)
{
    Uextensions::FixeGraine(graine);
    Uextensions::DoitDistribuer = true;
    Uia::nombre = 4;
    Uextensions::distribue();
    Uextensions::DecrypteJeux();
    Uextensions::DecrypteChienDeb();
    Ureseau::TNouvelleDonne d;
    d.etape = etape;
    d.donneur = donneur;
    for (int i = 1; i <= 4; ++i)
        d.mains << Ureseau::ListeCartes(Uia::jou[i].jeu);
    d.chien = Ureseau::ListeCartes(Uia::chiendeb);
    return d;
}
