// A replay of a card sequence through the per-card bookkeeping and inference, card by card as
// the card question does it, without the play decision at the end: the state left is what the
// replay deduced. A spy may look at the state around the inference of every card.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "decision/DonneAleatoire.h"
#include "model/Moteur.h"

namespace rejeu_test {

using namespace velmorin64;

// Card of side suit s by rank: 1 the ace .. 10, 11 the jack, 12 knight, 13 queen, 14 king.
constexpr int carte(int s, int rang) { return 14 * s + 7 + rang; }
constexpr int pi(int rang) { return carte(PIQUE, rang); }
constexpr int co(int rang) { return carte(COEUR, rang); }
constexpr int tr(int rang) { return carte(TREFLE, rang); }
constexpr int ca(int rang) { return carte(CARREAU, rang); }
inline constexpr int VALET = 11, CAVALIER = 12, DAME = 13, ROI = 14;

enum class Etape { AvantMaitres, ApresMaitres, ApresAnnonces, ApresCoupesuppo, ApresCoupesuppoprn, ApresMainforte, ApresCarte };

struct Rejeu {
    std::unique_ptr<Moteur> m = std::make_unique<Moteur>();
    std::vector<int> qui;  // seat of every card replayed
    std::function<void(Etape, int, Moteur &)> espion;

    // The engine sits at `moi` and holds `main`, completed to 18 cards by the cards the
    // sequence has it play and then by small diamonds, clubs, hearts, spades and middle trumps
    // that the sequence does not play (never an honour, the Petit or the Excuse). `premier`
    // leads the first trick. With a petite or a garde, `chien` and `ecart` are the dog and the
    // discard, and a taker's `main` is what he kept.
    Rejeu(int moi, int preneur, int premier, std::vector<int> main, const std::vector<int> &cartes,
          int contrat = GARDE_SANS, std::vector<int> chien = {}, std::vector<int> ecart = {})
    {
        Moteur &e = *m;
        e.raz();
        e.moi = e.jr = moi;
        e.prn = preneur;
        e.cp = contrat;
        e.duf = siegeApres(preneur, 1);
        e.dum = siegeApres(preneur, 2);
        e.dev = siegeApres(preneur, 3);
        e.dtr = premier == 1 ? 4 : premier - 1;

        // Who plays each card, by an independent count of the tricks.
        int entame = premier;
        for (size_t k = 0; k < cartes.size(); ++k) {
            if (siegeApres(entame, static_cast<int>(k % 4)) == moi && !joue(main, cartes[k]))
                main.push_back(cartes[k]);
            if (k % 4 == 3) entame = donne_test::gagnantPli(&cartes[k - 3], entame);
        }
        for (int s = 1; s <= 4 && main.size() < 18; ++s)
            for (int r = 1; r <= 10 && main.size() < 18; ++r) {
                const int c = carte(5 - s, r);
                if (!joue(cartes, c) && !joue(main, c)) main.push_back(c);
            }
        for (int c = 10; c <= 18 && main.size() < 18; ++c)
            if (!joue(cartes, c) && !joue(main, c)) main.push_back(c);
        std::sort(main.begin(), main.end());
        for (size_t k = 0; k < main.size() && k < 18; ++k) e.az[moi][k + 1] = main[k];
        for (size_t k = 0; k < cartes.size() && k < 72; ++k) e.tn[k + 1] = cartes[k];

        // The set-up of the card question.
        if (contrat <= GARDE)
            for (size_t k = 0; k < 6 && k < chien.size() && k < ecart.size(); ++k) {
                e.chi[k + 1] = chien[k];
                e.eca[k + 1] = ecart[k];
            }
        e.traitpoignee();
        e.sub9000();
        if (contrat <= GARDE) e.test_chien();
        if (moi == preneur) {
            e.test_apecart();
            e.sub9000();
            e.force_main();
            e.longueforte();
        }
        e.jr = e.dtr;
        e.mtrini = premier;
        e.maitravant = premier;
        if (premier == preneur) e.mainpren = 1;
    }

    static bool joue(const std::vector<int> &v, int c) { return std::find(v.begin(), v.end(), c) != v.end(); }

    // Replays every card of the sequence, as the card question does before it decides.
    Moteur &rejoue()
    {
        Moteur &e = *m;
        bool nouveauSiege = true;
        for (int n = 0; n < 72 && e.tn[n + 1] != AUCUNE; ++n) {
            if (nouveauSiege) {
                e.jr = siegeApres(e.jr);
                e.test_def_petit();
            }
            e.ordre2();
            if (e.pli == 0) e.ordre1();
            e.cx = e.tn[n + 1];
            qui.push_back(e.jr);
            if (e.jr == e.moi)
                for (int k = 1; k <= 18 - e.pli; ++k)
                    if (e.az[e.jr][k] == e.cx) e.az[e.jr][k] = AUCUNE;
            e.vv += 1;
            e.tc[e.vv] = e.cx;
            e.calculs();
            if (e.moi == e.prn) e.calculprn();
            if (espion) espion(Etape::AvantMaitres, n, e);
            e.maitres();
            if (espion) espion(Etape::ApresMaitres, n, e);
            e.annonces();
            if (espion) espion(Etape::ApresAnnonces, n, e);
            e.coupesuppo();
            if (espion) espion(Etape::ApresCoupesuppo, n, e);
            if (e.moi == e.prn) {
                e.coupesuppoprn();
                if (espion) espion(Etape::ApresCoupesuppoprn, n, e);
            }
            e.mainforte();
            if (espion) espion(Etape::ApresMainforte, n, e);
            e.detect_petit();
            e.test_chasse();
            if (espion) espion(Etape::ApresCarte, n, e);
            nouveauSiege = e.crt < 4;
            if (!nouveauSiege && !e.finDePli()) break;
        }
        return e;
    }
};

// Replays a sequence and keeps the state at one step of its last card, before later routines
// of the same card change it.
struct Capture {
    Rejeu r;
    std::unique_ptr<Moteur> copie = std::make_unique<Moteur>();
    int dernier;

    Capture(int moi, int premier, const std::vector<int> &cartes, std::vector<int> main = {},
            int preneur = 1)
        : r(moi, preneur, premier, std::move(main), cartes), dernier(static_cast<int>(cartes.size()) - 1)
    {
    }
    Moteur &etat(Etape etape)
    {
        r.espion = [this, etape](Etape ici, int n, Moteur &e) {
            if (ici == etape && n == dernier) *copie = e;
        };
        r.rejoue();
        return *copie;
    }
};

// The hand a seat of a random deal plays from: the taker's with the dog and without the discard.
inline std::vector<int> mainJouee(const donne_test::Donne &d, int siege)
{
    std::vector<int> main(d.mains[siege].begin(), d.mains[siege].end());
    if (siege == d.preneur && d.contrat <= GARDE) {
        main.insert(main.end(), d.chien.begin(), d.chien.end());
        for (int c : d.ecart) main.erase(std::find(main.begin(), main.end(), c));
    }
    return main;
}

}  // namespace rejeu_test
