// Digests of the whole engine state over many random deals, questions and seats, recorded once:
// any change to what the card question or the per-card inference leaves in any table shows
// here, so that work on the replay's speed can prove it changes no answer and no deduction.
// The decision's answers are digests of their own, by route. A change of the rules themselves
// must record new digests (run with VELMORIN_EMPREINTE=1 to print them).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "decision/DonneAleatoire.h"
#include "inference/Rejeu.h"
#include "model/Moteur.h"

using namespace velmorin64;
using donne_test::Donne;

namespace {

struct Empreinte {
    uint64_t h = 0xcbf29ce484222325ull;
    void ajoute(uint32_t mot)
    {
        h ^= mot;
        h *= 0x100000001b3ull;
        h ^= h >> 29;
    }
    void ajoute(const Etat &e)
    {
        static_assert(sizeof(Etat) % sizeof(uint32_t) == 0);
        uint32_t mots[sizeof(Etat) / sizeof(uint32_t)];
        std::memcpy(mots, &e, sizeof mots);
        for (uint32_t mot : mots) ajoute(mot);
    }
};

bool afficher() { return std::getenv("VELMORIN_EMPREINTE") != nullptr; }

// The card question up to its decision (true: the decision is due), on checked arguments.
bool rejouer(Moteur &m, const Donne &d, int siege, int n, bool ecartConnu, int question, int indice)
{
    std::array<int, 78> joues;
    joues.fill(99);
    for (int k = 0; k < n; ++k) joues[k] = d.joues[k];
    std::array<int, 6> ecart = d.ecart;
    if (siege != d.preneur && !ecartConnu) ecart.fill(99);
    EXPECT_TRUE(Moteur::argumentsValides(siege, d.donneur, d.preneur, d.chien.data(), d.contrat,
                                         d.mains[siege].data(), joues.data(), ecart.data(), d.montrees,
                                         d.poignees.data(), d.chelem, question, indice));
    return m.rejeu(siege, d.donneur, d.preneur, d.chien.data(), d.contrat, d.mains[siege].data(),
                   joues.data(), ecart.data(), d.montrees, d.poignees.data(), d.chelem, question, indice);
}

}  // namespace

// Every question of every position of the deal, the handful questions of the first trick, and
// the complete deal replayed from each seat. The state the decision starts from is one digest
// (the replay's work); the decision's answers are kept apart, one digest per route, so that a
// routine built later changes the answers of its own route only.
TEST(Empreinte, CardQuestionsLeaveTheRecordedStates)
{
    std::mt19937 rng(1812);
    auto m = std::make_unique<Moteur>();
    Empreinte questions, completes, poignees;
    std::array<Empreinte, Moteur::NB_ROUTES> reponses;
    auto decide = [&](int cle) {
        m->sub2000();
        ASSERT_GT(m->route, Moteur::ROUTE_AUCUNE);
        Empreinte &e = reponses[static_cast<std::size_t>(m->route)];
        e.ajoute(static_cast<uint32_t>(cle));
        e.ajoute(static_cast<uint32_t>(m->cx));
    };
    for (int donne = 0; donne < 120; ++donne) {
        const Donne d = donne_test::tirer(rng);
        for (int n = 0; n < 72; ++n) {
            ASSERT_TRUE(rejouer(*m, d, d.qui[n], n, n % 3 != 0, 0, 99)) << "deal " << donne << " card " << n;
            questions.ajoute(*m);
            decide(100 * donne + n);
            if (n < 4)
                for (int indice : {0, 1, 5, 12}) {
                    ASSERT_TRUE(rejouer(*m, d, d.qui[n], n, true, 1, indice));
                    poignees.ajoute(*m);
                    decide(10000 * indice + 100 * donne + n);
                }
        }
        for (int siege = 1; siege <= 4; ++siege) {
            ASSERT_FALSE(rejouer(*m, d, siege, 72, donne % 2 == 0, 0, 99));
            completes.ajoute(*m);
        }
    }
    if (afficher()) {
        std::printf("questions %#llx completes %#llx poignees %#llx\nreponses", static_cast<unsigned long long>(questions.h),
                    static_cast<unsigned long long>(completes.h), static_cast<unsigned long long>(poignees.h));
        for (const Empreinte &e : reponses) std::printf(" %#llx", static_cast<unsigned long long>(e.h));
        std::printf("\n");
    }
    EXPECT_EQ(0xede325ac9cc304feull, questions.h);
    EXPECT_EQ(0x1ed3f7b005075848ull, completes.h);
    EXPECT_EQ(0xf56e4c414b06fcdfull, poignees.h);

    // The answers by route, to be recorded anew by the change that builds the route's routine.
    const uint64_t attendues[Moteur::NB_ROUTES] = {
        0xcbf29ce484222325ull,  // no route: never taken
        0x8f05fa883d1b6274ull,  // handful question
        0xaa45b19ba69b3695ull,  // the last two cards
        0x59dd9426e4e5ef47ull,  // the taker's lead
        0x4792071975d1e0b9ull,  // a defender's lead
        0xc2eb4981c867149ull,  // the taker led the Excuse (debord)
        0x7161f6fc67b81f0bull,  // the taker follows
        0xf9b51c10250f9bf3ull,  // a defender follows
        0x7c26a33c9b8447d4ull,  // the taker trumps
        0x8f699672fb86ec65ull,  // a defender trumps
        0xeed8e0af1f3a408bull,  // the taker discards
        0x3df11d2cfd80ec0cull,  // a defender discards
    };
    for (int r = 0; r < Moteur::NB_ROUTES; ++r) EXPECT_EQ(attendues[r], reponses[static_cast<std::size_t>(r)].h) << "route " << r;
}

// The state after every card of the replay, from every seat, with the routines run one by one.
TEST(Empreinte, EveryReplayedCardLeavesTheRecordedState)
{
    std::mt19937 rng(2718);
    Empreinte etapes;
    for (int donne = 0; donne < 40; ++donne) {
        const Donne d = donne_test::tirer(rng);
        const std::vector<int> cartes(d.joues.begin(), d.joues.begin() + 72);
        const int premier = d.chelem == 1 ? d.preneur : donne_test::suivant(d.donneur);
        for (int moi = 1; moi <= 4; ++moi) {
            rejeu_test::Rejeu r(moi, d.preneur, premier, rejeu_test::mainJouee(d, moi), cartes, d.contrat,
                                {d.chien.begin(), d.chien.end()}, {d.ecart.begin(), d.ecart.end()});
            r.espion = [&](rejeu_test::Etape etape, int, Moteur &e) {
                if (etape != rejeu_test::Etape::AvantMaitres) etapes.ajoute(e);
            };
            r.rejoue();
        }
    }
    if (afficher())
        std::printf("etapes %#llx\n", static_cast<unsigned long long>(etapes.h));
    EXPECT_EQ(0x29f82b3604a472d7ull, etapes.h);
}
