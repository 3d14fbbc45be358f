// The legality sweep: whole four-player deals of every contract, with the taker's dog and the
// engine's own discard and handfuls, where every seat is asked the card question at every place.
// Each answer must be a card of the seat's remaining hand that the laws of play allow, checked
// against this test's own statement of the laws. It reports, per routine, how many answers still
// came from the shared fallback, and how many questions each route took.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "decision/DonneAleatoire.h"
#include "model/Moteur.h"

using namespace velmorin64;
using donne_test::couleur;
using donne_test::suivant;

namespace {

// The cards a seat holding `main` may play on the trick `pli` (its first `n` cards): follow the
// suit of the first card that is not the Excuse; without it trump, higher than every trump in
// the trick when the hand can; without trumps anything. The Excuse goes on anything.
std::vector<int> legales(const std::vector<int> &main, const int *pli, int n)
{
    int demandee = -1, plusHaut = 0;
    for (int k = 0; k < n; ++k) {
        if (pli[k] == 0) continue;
        if (demandee < 0) demandee = couleur(pli[k]);
        if (donne_test::atout(pli[k])) plusHaut = std::max(plusHaut, pli[k]);
    }
    auto ont = [&](auto ok) { return std::any_of(main.begin(), main.end(), ok); };
    std::vector<int> r;
    auto garder = [&](auto ok) {
        for (int c : main)
            if (c == 0 || ok(c)) r.push_back(c);
    };
    const bool aCouleur = demandee > 0 && ont([&](int c) { return c != 0 && couleur(c) == demandee; });
    const bool aAtout = ont(donne_test::atout);
    const bool peutMonter = ont([&](int c) { return donne_test::atout(c) && c > plusHaut; });
    if (demandee < 0)
        garder([](int) { return true; });
    else if (aCouleur)
        garder([&](int c) { return couleur(c) == demandee; });
    else if (aAtout)
        garder([&](int c) { return donne_test::atout(c) && (!peutMonter || c > plusHaut); });
    else
        garder([](int) { return true; });
    return r;
}

const char *const NOMS_REPLIS[Moteur::NB_REPLIS] = {"entame3", "entamepren", "fournipre",
                                                    "fourniture3", "atoutprn", "atoutdef",
                                                    "defauss", "defauss_prn", "debord"};
const char *const NOMS_ROUTES[Moteur::NB_ROUTES] = {
    "none", "handful", "last two cards", "taker leads", "defender leads", "taker's Excuse led",
    "taker follows", "defender follows", "taker trumps", "defender trumps", "taker discards",
    "defender discards"};

struct Bilan {
    long questions = 0, fautes = 0;
    std::array<long, Moteur::NB_REPLIS> replis{};
    std::array<long, Moteur::NB_ROUTES> routes{};

    void compte(const Moteur &m)
    {
        ++questions;
        for (int r = 0; r < Moteur::NB_REPLIS; ++r) replis[static_cast<std::size_t>(r)] += m.replis[r];
        if (m.route >= 0 && m.route < Moteur::NB_ROUTES) ++routes[static_cast<std::size_t>(m.route)];
    }
};

// One deal: dealt, bid by the draw, discarded and shown by the engine, then played out, every
// seat asking the engine at its turn. `joueMoteur`: the engine's answers are played; otherwise
// a random legal card is, so that the places asked do not all follow the engine's own play.
void joueDonne(Moteur &m, std::mt19937 &rng, int numero, bool joueMoteur, Bilan &bilan)
{
    std::array<int, 78> paquet;
    for (int c = 0; c < 78; ++c) paquet[static_cast<std::size_t>(c)] = c;
    std::shuffle(paquet.begin(), paquet.end(), rng);
    std::array<std::array<int, 18>, 5> mains{};
    for (int s = 1; s <= 4; ++s)
        std::copy_n(paquet.begin() + 18 * (s - 1), 18, mains[static_cast<std::size_t>(s)].begin());
    std::array<int, 6> chien;
    std::copy_n(paquet.begin() + 72, 6, chien.begin());
    const int donneur = 1 + static_cast<int>(rng() % 4);
    const int preneur = 1 + static_cast<int>(rng() % 4);
    const int contrat = 1 + numero % 4;
    const int chelem = rng() % 25 == 0 ? 1 : 0;

    // What each seat holds; the taker's discard is the engine's own.
    std::array<std::vector<int>, 5> jeu;
    for (int s = 1; s <= 4; ++s) jeu[static_cast<std::size_t>(s)].assign(mains[static_cast<std::size_t>(s)].begin(), mains[static_cast<std::size_t>(s)].end());
    std::array<int, 6> ecart;
    ecart.fill(99);
    if (contrat <= GARDE) {
        std::vector<int> &p = jeu[static_cast<std::size_t>(preneur)];
        std::array<int, 24> vingtQuatre;
        std::copy(p.begin(), p.end(), vingtQuatre.begin());
        std::copy(chien.begin(), chien.end(), vingtQuatre.begin() + 18);
        p.insert(p.end(), chien.begin(), chien.end());
        for (int k = 0; k < 6; ++k) {
            ecart[static_cast<std::size_t>(k)] = m.faire_ecart(chien.data(), vingtQuatre.data(), k + 1);
            auto it = std::find(p.begin(), p.end(), ecart[static_cast<std::size_t>(k)]);
            ASSERT_NE(it, p.end()) << "the discard is not the taker's";
            p.erase(it);
        }
    }
    const bool ecartConnu = numero % 3 != 0;
    auto ecartDe = [&](int s) {
        std::array<int, 6> e = ecart;
        if (s != preneur && !ecartConnu) e.fill(99);
        return e;
    };

    std::array<int, 78> joues;
    joues.fill(99);
    std::array<int, 88> poignees;
    poignees.fill(99);
    int montrees = 0;
    auto question = [&](int s, int q, int indice) {
        const std::array<int, 6> e = ecartDe(s);
        return m.Carte(s, donneur, preneur, chien.data(), contrat, mains[static_cast<std::size_t>(s)].data(),
                       joues.data(), e.data(), montrees, 0, poignees.data(), chelem, q, indice);
    };

    int entame = chelem == 1 ? preneur : suivant(donneur);
    for (int t = 0; t < 18; ++t) {
        for (int k = 0; k < 4; ++k) {
            const int s = suivant(entame, k);
            std::vector<int> &main = jeu[static_cast<std::size_t>(s)];
            if (t == 0 && montrees < 2) {
                // The handful question before the seat's first card; a handful shown is kept
                // for the questions after, as the program passes it.
                const int montrer = question(s, 1, 0);
                ASSERT_TRUE(montrer == 100 || montrer == 200) << montrer;
                if (montrer == 200) {
                    std::vector<int> h;
                    for (int i = 1; i <= 19; ++i) {
                        const int c = question(s, 1, i);
                        if (c == 99) break;
                        h.push_back(c);
                    }
                    ASSERT_TRUE(h.size() == 10 || h.size() == 13 || h.size() == 15) << h.size();
                    for (int c : h) {
                        ASSERT_LE(c, 21);
                        ASSERT_NE(std::find(main.begin(), main.end(), c), main.end());
                    }
                    std::copy(h.begin(), h.end(), poignees.begin() + 22 * (s - 1));
                    ++montrees;
                }
            }
            const int r = question(s, 0, 99);
            bilan.compte(m);
            const int *pli = &joues[static_cast<std::size_t>(4 * t)];
            const std::vector<int> permises = legales(main, pli, k);
            int c = r;
            if (std::find(permises.begin(), permises.end(), r) == permises.end()) {
                if (++bilan.fautes <= 10)
                    ADD_FAILURE() << "deal " << numero << ", trick " << t << ", place " << k << ", seat " << s
                                  << (s == preneur ? " (taker)" : "") << ": answered " << r
                                  << ", not a card the seat may play (route "
                                  << NOMS_ROUTES[m.route >= 0 && m.route < Moteur::NB_ROUTES ? m.route : 0] << ")";
                c = permises.front();
            } else if (!joueMoteur) {
                c = permises[rng() % permises.size()];
            }
            main.erase(std::find(main.begin(), main.end(), c));
            joues[static_cast<std::size_t>(4 * t + k)] = c;
        }
        entame = donne_test::gagnantPli(&joues[static_cast<std::size_t>(4 * t)], entame);
    }
    EXPECT_EQ(18, question(suivant(entame), 0, 99)) << "a complete deal";
}

}  // namespace

TEST(Legalite, EverySeatAnswersACardItMayPlayAtEveryPlace)
{
    std::mt19937 rng(24);
    auto m = std::make_unique<Moteur>();
    Bilan bilan;
    for (int donne = 0; donne < 1000; ++donne) {
        joueDonne(*m, rng, donne, donne % 2 == 0, bilan);
        if (testing::Test::HasFatalFailure()) return;
    }
    EXPECT_EQ(0, bilan.fautes);
    EXPECT_EQ(72000, bilan.questions);

    std::printf("%ld card questions; answers left to the shared fallback, by routine:\n", bilan.questions);
    for (int r = 0; r < Moteur::NB_REPLIS; ++r)
        std::printf("  %-12s %6ld\n", NOMS_REPLIS[r], bilan.replis[static_cast<std::size_t>(r)]);
    std::printf("questions by route:\n");
    for (int r = 1; r < Moteur::NB_ROUTES; ++r)
        std::printf("  %-20s %6ld\n", NOMS_ROUTES[r], bilan.routes[static_cast<std::size_t>(r)]);
}
