#pragma once
// A headless guest at seat 3 of a four-player table, and an honest host for it: the host deals
// from a seed, sends the new deal, then the move of one of its seats (1, 2 and 4) whenever the
// guest's deal awaits one, as a host's program would send it. The guest's own seat plays through
// the headless table driver (Usimulation), its lines go nowhere.

#include "DonneDistribuee.h"

#include "game/Uextensions.h"
#include "game/UextensionsCoups.h"
#include "game/UextensionsDonne.h"
#include "game/Uia.h"
#include "game/UinterfaceEtat.h"
#include "net/Ureseau.h"
#include "net/UreseauProtocole.h"
#include "net/UreseauSockets.h"

#include <QString>

#include <cstdint>
#include <random>

// Seats this program at seat 3 of a table hosted on slot (a player's host, or a tournament or
// live server by the slot's kind), before its first deal.
inline void InviteAQuatre(std::uint8_t slot, std::uint8_t genre)
{
    using namespace Ureseau;
    JeuReseau = true;
    WhatToDo[slot] = genre;
    MaTable.nombre = 4;
    MaTable.Mapos = 3;
    MaTable.ServSock = slot;
    MaTable.NomServ = QStringLiteral("Hote");
    EtatReseau = TEtatReseau::Admis;
    LastData = 0;
    Uextensions::AttenteDe = Uextensions::Attente::AucuneDonne;
    IsReady = true;
    Ecrivain = [](std::uint8_t, const QByteArray &) { return true; };
}

class THoteHonnete {
public:
    // The deal numbered `numero`, dealt from the seed (one where no hand holds the petit sec,
    // which would cancel it): its new-deal line. Seat `preneur` takes a garde, the others pass.
    QByteArray Donne(std::uint32_t graine, std::uint8_t numero, std::uint8_t preneurVoulu = 4)
    {
        for (;; ++graine) {
            donne = DonneDistribueeAQuatre(graine, {1, numero}, 3);
            if (!petitSec())
                break;
        }
        for (int i = 1; i <= 4; ++i)
            mains[i] = Uextensions::EnsembleDe(donne.mains[i - 1]);
        chien = Uextensions::EnsembleDe(donne.chien);
        ecart.clear();
        preneur = preneurVoulu;
        return Ureseau::LigneNouvelleDonne(donne);
    }

    // The line of the move the guest's deal awaits now from one of the host's seats, or nothing
    // (a pause runs, the guest's own seat is to act, or the deal is over). The card is the first
    // legal one, or one at random with a generator.
    QByteArray Coup(std::mt19937 *alea = nullptr)
    {
        using namespace Uextensions;
        constexpr std::uint8_t Moi = 3;
        // The deal waits for nothing of the guest's own (a pause, a click, its person's move).
        if (!PartieEnCours || (AttenteDe != Attente::RienAttendu && AttenteDe != Attente::AucuneDonne))
            return {};
        TCoup c;
        c.origine = TOrigine::Distant;
        c.sequence = std::uint8_t(Ureseau::LastData + 1);
        if (Uia::nbplis == 0) {
            if (c.sequence >= 2 && c.sequence <= 5 && encour != Moi) {
                c.genre = TGenreCoup::Contrat;
                c.seat = encour;
                c.valeur = encour == preneur && Cmax < Garde ? Garde : Passe;
                return Ureseau::LigneCoup(c);
            }
            if (c.sequence == 7 && Cmeneur != Moi && Cmeneur >= 1 && Cmeneur <= 4 && Cmax < GardeSans) {
                ecart = ecartDe(mains[Cmeneur] | chien);
                c.genre = TGenreCoup::Chien;
                c.seat = Cmeneur;
                c.cartes = ecart;
                return Ureseau::LigneCoup(c);
            }
            return {};
        }
        if (encour == Moi || encour < 1 || encour > 4 || Uia::jou[encour].joue)
            return {};
        const TEnsCartes reste = Main(encour);
        Tcarte choisie = 0;
        int vues = 0;
        reste.pourChaque([&](Tcarte k) {
            if (!Uia::peutjouer(reste, k))
                return;
            ++vues;
            if (!choisie || (alea && std::uniform_int_distribution<int>(0, vues - 1)(*alea) == 0))
                choisie = k;
        });
        if (!choisie)
            return {};
        c.genre = TGenreCoup::Carte;
        c.seat = encour;
        c.valeur = choisie;
        c.declarations = Uia::nbplis == 1;
        return Ureseau::LigneCoup(c);
    }

    // A host's seat's hand now: as dealt, with the dog and less the discard for the taker, less
    // the cards played.
    TEnsCartes Main(std::uint8_t seat) const
    {
        using namespace Uextensions;
        TEnsCartes reste = mains[seat];
        if (seat == Cmeneur && Cmax < GardeSans)
            reste = (reste | chien) - ecart;
        reste -= Uia::dejajoue;
        for (int i = 1; i <= 4; ++i)
            reste.remove(pli[i]);
        return reste;
    }

    Ureseau::TNouvelleDonne donne;
    std::uint8_t preneur = 4;

private:
    bool petitSec() const
    {
        for (int i = 1; i <= 4; ++i) {
            int atouts = 0;
            Uia::jou[i].jeu.pourChaque([&](Tcarte c) { atouts += EstAtout(c); });
            if (Uia::jou[i].jeu.has(Petit) && atouts == 1)
                return true;
        }
        return false;
    }
    // The smallest plain cards but the kings, then the smallest trumps but the oudlers.
    static TEnsCartes ecartDe(const TEnsCartes &main)
    {
        TEnsCartes e;
        const int taille = Uextensions::NbCartChien();
        for (int rang = 1; rang <= 13 && e.count() < taille; ++rang)
            for (int s = 0; s <= 3 && e.count() < taille; ++s)
                if (main.has(CarteDe(s, rang)))
                    e.add(CarteDe(s, rang));
        for (int c = Petit + 1; c < VingtEtUn && e.count() < taille; ++c)
            if (main.has(c))
                e.add(c);
        return e;
    }

    Arr<TEnsCartes, 1, 4> mains;
    TEnsCartes chien, ecart;
};
