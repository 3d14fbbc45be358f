// Whole random deals replayed from every seat's view: the trick winner matches an independent
// count, and what the laws of play force (a seat void in a suit, out of trumps, or capped in
// trumps) is never contradicted by the cards the seat plays later. Random play follows no
// convention, so the deductions drawn from signals are left out here.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "decision/DonneAleatoire.h"
#include "inference/Rejeu.h"

using namespace rejeu_test;

namespace {

struct Marques {
    int cpe[NS][NS][NS];
    int max[NS][NS];
};

}  // namespace

TEST(InferenceRejeu, WhatTheLawsOfPlayForceHoldsForTheRestOfTheDeal)
{
    std::mt19937 rng(611);
    int marquesVerifiees = 0, couleursComptees = 0;
    for (int donne = 0; donne < 400; ++donne) {
        const donne_test::Donne d = donne_test::tirer(rng);
        const std::vector<int> cartes(d.joues.begin(), d.joues.begin() + 72);
        const int premier = d.chelem == 1 ? d.preneur : donne_test::suivant(d.donneur);
        for (int moi = 1; moi <= 4; ++moi) {
            SCOPED_TRACE(testing::Message() << "deal " << donne << " seat " << moi);
            Rejeu r(moi, d.preneur, premier, mainJouee(d, moi), cartes, d.contrat,
                    {d.chien.begin(), d.chien.end()}, {d.ecart.begin(), d.ecart.end()});
            Marques avant{};
            r.espion = [&](Etape etape, int n, Moteur &e) {
                if (etape == Etape::AvantMaitres) {
                    std::memcpy(avant.cpe, e.cpe, sizeof avant.cpe);
                    std::memcpy(avant.max, e.max, sizeof avant.max);
                    return;
                }
                if (etape == Etape::ApresCarte && e.crt == 4) {
                    ASSERT_EQ(d.gagnant[n / 4], e.mtr) << "trick " << n / 4;
                }
                if (etape == Etape::ApresAnnonces && e.moi == e.prn) {
                    // An engine taker that accounts for the 14 cards of a suit (his discard, the
                    // cards played, his hand) knows every defender void in it.
                    // Only where the cards themselves bear the count out: the engine's own count
                    // also takes in cards it presumes gone from voids that random play need not
                    // respect.
                    for (int f = 1; f <= 4; ++f) {
                        if (e.totpr[f] + e.tot[f] + e.nb[f][e.prn] != 14) continue;
                        int vues = e.nb[f][e.prn];
                        for (int k = 0; k <= n; ++k)
                            if (donne_test::couleur(d.joues[k]) == f) ++vues;
                        if (d.contrat <= GARDE)
                            for (int c : d.ecart)
                                if (donne_test::couleur(c) == f) ++vues;
                        if (vues != 14) continue;
                        for (int x : {e.duf, e.dum, e.dev}) {
                            ASSERT_EQ(1, e.cpe[e.prn][x][f]);
                            ++couleursComptees;
                            for (int k = n + 1; k < 72; ++k) {
                                if (d.qui[k] != x) continue;
                                ASSERT_NE(f, donne_test::couleur(d.joues[k])) << "suit counted out at card " << n;
                            }
                        }
                    }
                }
                if (etape != Etape::ApresMaitres) return;
                ASSERT_EQ(d.qui[n], e.jr);
                // The Excuse played late and a trump given under a higher one only give
                // presumptions.
                const bool presomptions = e.cx == EXCUSE;
                for (int v = 1; v <= 4; ++v)
                    for (int x = 1; x <= 4; ++x) {
                        for (int s = 0; s <= 4; ++s) {
                            if (e.cpe[v][x][s] == avant.cpe[v][x][s]) continue;
                            if (presomptions || (s == ATOUT && estAtout(e.cx))) continue;
                            ++marquesVerifiees;
                            for (int k = n + 1; k < 72; ++k) {
                                if (d.qui[k] != x) continue;
                                ASSERT_NE(s, donne_test::couleur(d.joues[k]))
                                    << "seat " << x << " shown void in suit " << s << " at card "
                                    << n << " plays " << d.joues[k];
                            }
                        }
                        if (e.max[v][x] < avant.max[v][x]) {
                            ++marquesVerifiees;
                            for (int k = n + 1; k < 72; ++k) {
                                if (d.qui[k] != x || !estAtout(d.joues[k])) continue;
                                ASSERT_LE(d.joues[k], e.max[v][x]) << "seat " << x << " capped at card " << n;
                            }
                        }
                    }
            };
            r.rejoue();
            ASSERT_EQ(18, r.m->pli);
            // The winner of every trick led the next one.
            for (int t = 1; t < 18; ++t) ASSERT_EQ(d.entameur[t], r.qui[4 * t]);
            // The strong defender and the Petit's holders are seats or none.
            for (int v : {r.m->mf, r.m->petit_anno, r.m->petit_anno2, r.m->mfduroi})
                ASSERT_TRUE(v >= 0 && v <= 4);
        }
    }
    EXPECT_GT(marquesVerifiees, 10000);
    EXPECT_GT(couleursComptees, 100);
}
