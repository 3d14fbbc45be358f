// The general lead's last ranges: the master trump, the taker's and the unopened suits, the
// suit of his last lead, the middle trump of trick 15 and the lowest card.
#include <gtest/gtest.h>

#include "Entame.h"

using namespace velmorin64;
using namespace velmorin64::essai;

namespace {

class DernieresPlages : public ::testing::TestWithParam<Cas> {};

TEST_P(DernieresPlages, HandsOver)
{
    const Cas &c = GetParam();
    Entame e(c.moi, c.main);
    if (c.regle) c.regle(e);
    const Remise r = e.lit(e.m.e3DernieresPlages(1));
    EXPECT_EQ(r, c.attendu);
}

// Every side suit of the hand opened by duf: rules 2 and 3 find nothing, rule 5 decides.
void ouvertesParDuf(Entame &e)
{
    for (int s = 1; s <= 4; ++s) e.m.ent[s] = DUF;
}

// Both partners cleared of the Petit, every other seat's trumps below none of the taker's; the
// closed end game of a garde: the taker void everywhere and holding nearly all that is out.
void finFermee(Entame &e)
{
    ouvertesParDuf(e);
    e.m.bip[DUF] = e.m.bip[DUM] = 1;
    e.m.fer[DEV] = 2;
    for (int s = 1; s <= 4; ++s) e.vide(PRN, s);
}
const std::vector<int> MAITRE = std::vector<int>{4, 9, 21} + de(C, {2, 6}) + de(T, {3});

INSTANTIATE_TEST_SUITE_P(
    Cas, DernieresPlages,
    ::testing::Values(
        // Rule 1: the master trump for a partner who may hold the Petit, whatever the taker holds.
        Cas{"MaitrePourLePetit", DEV, MAITRE,
            [](Entame &e) {
                ouvertesParDuf(e);
                e.m.max[DEV][PRN] = 5;
            },
            haute(21)},
        Cas{"FinFermee", DEV, MAITRE, finFermee, basse(4)},
        Cas{"FinFermeeGardeSans", DEV, MAITRE, [](Entame &e) { finFermee(e), e.m.cp = GARDE_SANS; }, fente(4)},
        Cas{"FinFermeeGardeSansPoignee", DEV, MAITRE,
            [](Entame &e) {
                finFermee(e);
                e.m.cp = GARDE_SANS;
                e.m.poiprn = PRN;
            },
            basse(4)},
        Cas{"FinFermeeAtoutsDuPreneurBas", DEV, MAITRE, [](Entame &e) { finFermee(e), e.m.max[DEV][PRN] = 19; },
            fente(4)},
        Cas{"FinFermeeUnSeulAtoutDehors", DEV, MAITRE,
            [](Entame &e) {
                finFermee(e);
                e.m.fer[DEV] = 1;
                e.m.nbce[DEV] = 2;
            },
            fente(4)},
        Cas{"FinFermeePli15", DEV, std::vector<int>{4, 9, 21}, finFermee, basse(4)},
        Cas{"FinFermeePli16", DEV, std::vector<int>{4, 21}, finFermee, fente(4)},
        Cas{"MaitreAvecLePetit", DEV, std::vector<int>{1, 9, 21} + de(C, {2, 6}) + de(T, {3}),
            [](Entame &e) { finFermee(e); }, fente(9)},
        // Rule 2: the taker's suit, the card below the highest when it is at most the 10...
        Cas{"OuverteParLePreneurNeuf", DEV, de(C, {3, 9, CAV}) + std::vector<int>{5},
            [](Entame &e) { e.m.ent[C] = PRN; }, fente(carte(C, 9))},
        // ...else the lowest card.
        Cas{"OuverteParLePreneurDameValet", DEV, de(C, {4, VALET, DAME}) + std::vector<int>{5},
            [](Entame &e) { e.m.ent[C] = PRN; }, basse(carte(C, 4))},
        Cas{"OuverteParLePreneurSequence", DEV, de(C, {4, VALET, CAV, DAME, ROI}) + std::vector<int>{5},
            [](Entame &e) { e.m.ent[C] = PRN; }, haute(carte(C, VALET))},
        Cas{"OuverteParLePreneurMaitre", DEV, de(C, {4, 9, ROI}) + std::vector<int>{5},
            [](Entame &e) { e.m.ent[C] = PRN; }, haute(carte(C, ROI))},
        // A suit nobody opened without sequence or master passes; the suit the taker must hold
        // counts whoever opened it.
        Cas{"JamaisOuverte", DEV, de(C, {3, 9, CAV}) + std::vector<int>{5}, nullptr, fente(5)},
        Cas{"CouleurObligee", DEV, de(C, {3, 9, CAV}) + std::vector<int>{5},
            [](Entame &e) {
                e.m.ent[C] = DUF;
                e.m.oblig[DEV] = C;
            },
            fente(carte(C, 9))},
        Cas{"OuverteParDuf", DEV, de(C, {3, 9, CAV}) + std::vector<int>{5}, [](Entame &e) { e.m.ent[C] = DUF; },
            fente(5)},
        // Rule 3: the suit of the taker's last lead, whoever opened it.
        Cas{"DerniereDuPreneur", DEV, de(C, {3, 9, CAV}) + std::vector<int>{5},
            [](Entame &e) {
                e.m.ent[C] = DUF;
                e.m.der_entame = C;
            },
            fente(carte(C, 9))},
        // Rule 4: trick 15, three trumps, fifteen played, a garde: the middle trump.
        Cas{"Pli15TroisAtouts", DEV, std::vector<int>{4, 9, 13}, [](Entame &e) { e.m.nbat = 15; }, fente(9)},
        Cas{"Pli15TroisAtoutsGardeSans", DEV, std::vector<int>{4, 9, 13},
            [](Entame &e) {
                e.m.nbat = 15;
                e.m.cp = GARDE_SANS;
            },
            fente(4)},
        // Rule 5: the lowest card, passing over the Petit; the Excuse is led.
        Cas{"DernierePetit", DEV, std::vector<int>{1, 9} + de(C, {2}), ouvertesParDuf, fente(9)},
        Cas{"DerniereExcuse", DEV, std::vector<int>{0, 1, 9} + de(C, {2}), ouvertesParDuf, fente(EXCUSE)}),
    nomDe);

}  // namespace
