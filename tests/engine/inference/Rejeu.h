// A replay of a card sequence through the per-card bookkeeping and inference, card by card as
// the card question does it, without the play decision at the end: the state left is what the
// replay deduced. A spy may look at the state around the inference of every card.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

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

enum class Etape { AvantMaitres, ApresMaitres, ApresAnnonces, ApresMainforte, ApresCarte };

struct Rejeu {
    std::unique_ptr<Moteur> m = std::make_unique<Moteur>();
    std::vector<int> qui;  // seat of every card replayed
    std::function<void(Etape, int, Moteur &)> espion;

    // `main`: cards of the engine's seat `moi`; completed to 18 with small diamonds, clubs,
    // hearts, spades and middle trumps that the sequence does not play.
    Rejeu(int moi, int preneur, int premier, std::vector<int> main, const std::vector<int> &cartes,
          int contrat = GARDE)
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
        for (int s = 1; s <= 4 && main.size() < 18; ++s)
            for (int r = 1; r <= 10 && main.size() < 18; ++r) {
                const int c = carte(5 - s, r);
                if (!joue(cartes, c) && !joue(main, c)) main.push_back(c);
            }
        for (int c = 10; c <= 18 && main.size() < 18; ++c)
            if (!joue(cartes, c) && !joue(main, c)) main.push_back(c);
        std::sort(main.begin(), main.end());
        for (int k = 0; k < 18; ++k) e.az[moi][k + 1] = main[k];
        for (int c : main) {
            e.nb[couleurDe(c)][moi] += 1;
            e.nbi[couleurDe(c)][moi] += 1;
        }
        for (int s = 0; s <= 5; ++s)
            if (e.nb[s][moi] == 0) e.cpe[moi][moi][s] = 1;
        for (size_t k = 0; k < cartes.size() && k < 72; ++k) e.tn[k + 1] = cartes[k];
        e.jr = e.dtr;
        e.mtrini = premier;
        e.maitravant = premier;
        if (premier == preneur) e.mainpren = 1;
    }

    static bool joue(const std::vector<int> &v, int c) { return std::find(v.begin(), v.end(), c) != v.end(); }

    // Replays every card of the sequence.
    Moteur &rejoue()
    {
        Moteur &e = *m;
        bool nouveauSiege = true;
        for (int n = 0; n < 72 && e.tn[n + 1] != AUCUNE; ++n) {
            if (nouveauSiege) e.jr = siegeApres(e.jr);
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
            if (e.moi == e.prn) e.coupesuppoprn();
            e.mainforte();
            if (espion) espion(Etape::ApresMainforte, n, e);
            e.detect_petit();
            e.test_chasse();
            if (espion) espion(Etape::ApresCarte, n, e);

            nouveauSiege = e.crt < 4;
            if (nouveauSiege) continue;
            e.compterPli();
            if (e.mtr == e.prn) {
                e.aa += 1;
                e.mainpren = 1;
            }
            e.mtrini = siegeApres(e.jr);
            e.pli += 1;
            if (e.pli == 18) break;
            e.jr = e.mtr;
            e.maitravant = e.mtr;
            e.mtr = 0;
            e.crt = 0;
            e.pj = e.dumj = e.devj = e.dufj = 0;
            for (int s = 0; s <= 4; ++s) e.gmaitre[s] = e.gmtr2[s] = 0;
        }
        return e;
    }
};

}  // namespace rejeu_test
