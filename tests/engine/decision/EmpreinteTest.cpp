// Digests of the whole engine state over many random deals, questions and seats, recorded once:
// any change to what the card question or the per-card inference leaves in any table shows
// here, so that work on the replay's speed can prove it changes no answer and no deduction.
// A change of the rules themselves must record new digests (run with VELMORIN_EMPREINTE=1 to
// print them).
#include <gtest/gtest.h>

#include <cstdint>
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

int poser(Moteur &m, const Donne &d, int siege, int n, bool ecartConnu, int question, int indice)
{
    std::array<int, 78> joues;
    joues.fill(99);
    for (int k = 0; k < n; ++k) joues[k] = d.joues[k];
    std::array<int, 6> ecart = d.ecart;
    if (siege != d.preneur && !ecartConnu) ecart.fill(99);
    return m.Carte(siege, d.donneur, d.preneur, d.chien.data(), d.contrat, d.mains[siege].data(),
                   joues.data(), ecart.data(), d.montrees, 0, d.poignees.data(), d.chelem, question,
                   indice);
}

std::vector<int> mainJouee(const Donne &d, int siege)
{
    std::vector<int> main(d.mains[siege].begin(), d.mains[siege].end());
    if (siege == d.preneur && d.contrat <= GARDE) {
        main.insert(main.end(), d.chien.begin(), d.chien.end());
        for (int c : d.ecart) main.erase(std::find(main.begin(), main.end(), c));
    }
    return main;
}

}  // namespace

// Every question of every position of the deal, the handful questions of the first trick, and
// the complete deal replayed from each seat: the answer and the whole state left.
TEST(Empreinte, CardQuestionsLeaveTheRecordedStates)
{
    std::mt19937 rng(1812);
    auto m = std::make_unique<Moteur>();
    Empreinte questions, completes, poignees;
    for (int donne = 0; donne < 120; ++donne) {
        const Donne d = donne_test::tirer(rng);
        for (int n = 0; n < 72; ++n) {
            const int r = poser(*m, d, d.qui[n], n, n % 3 != 0, 0, 99);
            ASSERT_NE(99, r) << "deal " << donne << " card " << n;
            questions.ajoute(static_cast<uint32_t>(r));
            questions.ajoute(*m);
            if (n < 4)
                for (int indice : {0, 1, 5, 12}) {
                    poignees.ajoute(static_cast<uint32_t>(poser(*m, d, d.qui[n], n, true, 1, indice)));
                    poignees.ajoute(*m);
                }
        }
        for (int siege = 1; siege <= 4; ++siege) {
            ASSERT_EQ(18, poser(*m, d, siege, 72, donne % 2 == 0, 0, 99));
            completes.ajoute(*m);
        }
    }
    if (afficher())
        std::printf("questions %#llx completes %#llx poignees %#llx\n",
                    static_cast<unsigned long long>(questions.h),
                    static_cast<unsigned long long>(completes.h),
                    static_cast<unsigned long long>(poignees.h));
    EXPECT_EQ(0x1b5dd931a8c12e58ull, questions.h);
    EXPECT_EQ(0x1ed3f7b005075848ull, completes.h);
    EXPECT_EQ(0x984ba89d35f6712full, poignees.h);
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
            rejeu_test::Rejeu r(moi, d.preneur, premier, mainJouee(d, moi), cartes, d.contrat,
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
