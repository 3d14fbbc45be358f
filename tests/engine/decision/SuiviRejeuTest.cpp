// The card question keeps running sets of the cards played and of its own hand while it
// replays. Once it has answered, every reading must follow the tables as they stand: tables
// changed by hand, or an Etat copied into another engine, never meet sets left from a replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "decision/DonneAleatoire.h"
#include "model/Moteur.h"

using namespace velmorin64;

namespace {

int poser(Moteur &m, const donne_test::Donne &d, int n)
{
    std::array<int, 78> joues;
    joues.fill(AUCUNE);
    std::copy_n(d.joues.begin(), n, joues.begin());
    return m.Carte(d.qui[n], d.donneur, d.preneur, d.chien.data(), d.contrat,
                   d.mains[d.qui[n]].data(), joues.data(), d.ecart.data(), d.montrees, 0,
                   d.poignees.data(), d.chelem, 0, 99);
}

// Every reading of the cards played and of the engine's hand, against the tables themselves.
void lecturesSuiventLesTables(const Moteur &m)
{
    int atouts = 0;
    unsigned long masque = 0;
    for (int k = 1; k <= m.vv; ++k)
        if (m.tc[k] <= 21) {
            ++atouts;
            masque |= 1ul << m.tc[k];
        }
    EXPECT_EQ(atouts, m.atoutsJoues());
    EXPECT_EQ(masque, m.jouesAtouts21());
    unsigned long enMain = 0;
    for (int k = 1; k <= 18 - m.pli && m.az[m.moi][k] <= 21; ++k) enMain |= 1ul << m.az[m.moi][k];
    EXPECT_EQ(enMain, m.mainAtouts21());
    for (int c = 0; c < NB_CARTES; ++c) {
        EXPECT_EQ(std::find(&m.tc[1], &m.tc[m.vv + 1], c) != &m.tc[m.vv + 1], m.jouee(c)) << c;
        const int *ligne = m.az[m.moi];
        EXPECT_EQ(std::find(&ligne[1], &ligne[19 - m.pli], c) != &ligne[19 - m.pli], m.tientCarte(m.moi, c)) << c;
    }
}

}  // namespace

TEST(SuiviRejeu, ReadingsAfterAQuestionFollowTheTablesAsTheyStand)
{
    std::mt19937 rng(4021);
    auto m = std::make_unique<Moteur>();
    auto copie = std::make_unique<Moteur>();
    for (int donne = 0; donne < 6; ++donne) {
        const donne_test::Donne d = donne_test::tirer(rng);
        const int n = 20 + 8 * donne;
        ASSERT_NE(AUCUNE, poser(*m, d, n));
        lecturesSuiventLesTables(*m);

        // The same number of cards played, one of them changed: the lowest played card gives
        // way to the lowest card nobody has played, and the engine's first card to a played one.
        int libre = 0;
        while (std::find(&m->tc[1], &m->tc[m->vv + 1], libre) != &m->tc[m->vv + 1]
               || std::find(&m->az[m->moi][1], &m->az[m->moi][19], libre) != &m->az[m->moi][19])
            ++libre;
        const int ancienne = m->tc[1];
        m->tc[1] = libre;
        std::sort(&m->tc[1], &m->tc[m->vv + 1]);
        m->az[m->moi][1] = ancienne;
        std::sort(&m->az[m->moi][1], &m->az[m->moi][19 - m->pli]);
        lecturesSuiventLesTables(*m);

        // The state alone copied into an engine that has just replayed another deal.
        ASSERT_NE(AUCUNE, poser(*copie, donne_test::tirer(rng), n));
        static_cast<Etat &>(*copie) = static_cast<const Etat &>(*m);
        lecturesSuiventLesTables(*copie);
    }
}

// The decision takes its card out of the hand and its routines may read the hand again: from
// the end of the replay on, the readings follow the hand as the decision leaves it.
TEST(SuiviRejeu, TheDecisionReadsTheHandAsItLeavesIt)
{
    std::mt19937 rng(77);
    auto m = std::make_unique<Moteur>();
    for (int donne = 0; donne < 6; ++donne) {
        const donne_test::Donne d = donne_test::tirer(rng);
        const int n = 9 + 7 * donne;
        std::array<int, 78> joues;
        joues.fill(AUCUNE);
        std::copy_n(d.joues.begin(), n, joues.begin());
        const int s = d.qui[n];
        ASSERT_TRUE(m->rejeu(s, d.donneur, d.preneur, d.chien.data(), d.contrat, d.mains[s].data(),
                             joues.data(), d.ecart.data(), d.montrees, d.poignees.data(), d.chelem, 0, 99));
        // As a routine that chooses does: the card leaves its slot.
        for (int f = 1; f <= 18 - m->pli; ++f) {
            const int c = m->az[m->moi][f];
            m->az[m->moi][f] = AUCUNE;
            EXPECT_FALSE(m->tientCarte(m->moi, c)) << c;
            lecturesSuiventLesTables(*m);
            m->az[m->moi][f] = c;
        }
    }
}
