// The optional defender's leads of the lead chain (saving the Petit, the trump lead once the
// Petit has fallen, the special leads) on replayed situations; the inference's marks a rule
// reads are set by each case on top of the replay. A decline leaves poub at 99 and the hand as
// it was; a lead copies the card into poub and takes it from the hand.
#include <gtest/gtest.h>

#include <functional>

#include "support/Menees.h"

using namespace velmorin64;
using namespace velmorin64::essai;

namespace {

using Routine = void (Moteur::*)();

struct Cas {
    const char *nom;
    std::function<Rejouee()> donne;
    std::function<void(Moteur &)> marques;
    int attendu;  // 99: the routine declines
};

void verifie(Routine routine, const std::vector<Cas> &cas)
{
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        Rejouee r = c.donne();
        Moteur &m = r.rejoue();
        sansMarques(m);
        c.marques(m);
        const std::vector<int> avant(&m.az[m.jr][1], &m.az[m.jr][19 - m.pli]);
        m.poub = AUCUNE;
        m.cx = -1;
        (m.*routine)();
        std::vector<int> apres(&m.az[m.jr][1], &m.az[m.jr][19 - m.pli]);
        if (c.attendu == AUCUNE) {
            EXPECT_EQ(AUCUNE, m.poub);
            EXPECT_EQ(-1, m.cx);
            EXPECT_EQ(avant, apres);
        } else {
            EXPECT_EQ(c.attendu, m.cx);
            EXPECT_EQ(m.cx, m.poub);
            EXPECT_FALSE(parmi(apres, c.attendu));
            EXPECT_EQ(1, static_cast<int>(std::count(apres.begin(), apres.end(), AUCUNE)));
        }
    }
}

void rien(Moteur &) {}

// ---- Saving the Petit --------------------------------------------------------------------------

// The taker (seat 1) leads the 21 and the 5 to the first two tricks; the engine (seat 2) plays
// the 2 under the first and takes the second with its 20. It keeps the Petit, five spades, four
// hearts, four clubs and the two diamonds given.
Rejouee petitEtDoubleton(const std::vector<int> &carreaux)
{
    std::vector<int> main = {PETIT, 2, 20, pique(2), pique(3), pique(4), pique(5), pique(6),
                             coeur(2), coeur(3), coeur(4), coeur(5), trefle(2), trefle(3), trefle(4), trefle(5)};
    main = plus(main, carreaux);
    while (main.size() < 18) main.push_back(trefle(static_cast<int>(main.size()) - 10));
    Rejouee r(2, 1);
    r.main(main).joues({21, 2, 3, 4, 5, 20, 6, 7});
    return r;
}

// The engine (seat 2) on the first lead, without the Petit.
Rejouee premiere(const std::vector<int> &main)
{
    std::vector<int> m = main;
    for (int k = 1; m.size() < 18; ++k) m.push_back(k <= 14 ? carreau(k) : trefle(k - 14));
    Rejouee r(2, 1);
    r.premier(2).main(m);
    return r;
}

void petitChezDum(Moteur &m) { m.petit_anno = 3; }

// The taker (seat 1) leads the 21 and the 5; the engine (seat 2), without the Petit, plays the 2
// under the first and takes the second with its 20. It keeps `atout`, seven diamonds, and
// spades and hearts to fill the hand.
Rejouee sansLePetit(int atout, const std::vector<int> &carreaux)
{
    std::vector<int> main = plus({2, atout, 20}, carreaux);
    for (int k = 1; main.size() < 18; ++k) main.push_back(k <= 4 ? pique(k + 1) : coeur(k - 3));
    Rejouee r(2, 1);
    r.main(main).joues({21, 2, 3, 4, 5, 20, 6, 7});
    return r;
}

const std::vector<int> sixCarreaux = {carreau(2), carreau(3), carreau(4), carreau(6), carreau(7), carreau(8)};

// Past the trump and partner rules: the taker's trump leads allow a lead under a garde sans.
void preneurSansPetit(Moteur &m) { m.bip[1] = 1; }

TEST(EntreesSpeciales, SavingThePetit)
{
    verifie(&Moteur::sauve_petit, {
        {"15: doubleton king and 4: the king", [] { return petitEtDoubleton({carreau(4), carreau(14)}); }, rien,
         carreau(14)},
        {"15: 7 and 10: the 10", [] { return petitEtDoubleton({carreau(7), carreau(10)}); }, rien, carreau(10)},
        {"15: 3 and queen: the 3", [] { return petitEtDoubleton({carreau(3), carreau(13)}); }, rien, carreau(3)},
        {"15: knight and queen: the knight", [] { return petitEtDoubleton({carreau(12), carreau(13)}); }, rien,
         carreau(12)},
        {"15: the taker void in diamonds: no doubleton, no holder believed: declines",
         [] { return petitEtDoubleton({carreau(12), carreau(13)}); },
         [](Moteur &m) { m.cpe[2][1][CARREAU] = 1; }, AUCUNE},
        {"13: a singleton first", [] { return petitEtDoubleton({carreau(5)}); }, rien, carreau(5)},
        {"1: nobody left to hold it: declines", [] { return petitEtDoubleton({carreau(5)}); },
         [](Moteur &m) { m.bip[2] = m.bip[3] = m.bip[4] = 1; }, AUCUNE},
        {"19: the Petit believed at dum: the master trump", [] { return premiere({21, 12, pique(5), pique(9)}); },
         petitChezDum, 21},
        {"20a: without it, a suit dum is void in: its lowest card", [] { return premiere({12, pique(5), pique(9)}); },
         [](Moteur &m) {
             petitChezDum(m);
             m.cpe[2][3][PIQUE] = 1;
         },
         pique(5)},
        {"20a: the taker void there too: declines", [] { return premiere({12, pique(5), pique(9)}); },
         [](Moteur &m) {
             petitChezDum(m);
             m.cpe[2][3][PIQUE] = m.cpe[2][1][PIQUE] = 1;
         },
         AUCUNE},
        {"4: dum has already played to the trick: declines", [] { return premiere({21, 12}); },
         [](Moteur &m) {
             petitChezDum(m);
             m.dumj = 1;
         },
         AUCUNE},
        {"6: the Petit played: declines", [] { return petitEtDoubleton({carreau(4), carreau(14)}); },
         [](Moteur &m) { m.bp = 1; }, AUCUNE},
        {"13: a singleton of a suit led twice is not led, and nobody else is believed: declines",
         [] { return petitEtDoubleton({carreau(5)}); }, [](Moteur &m) { m.ntour[CARREAU] = 2; }, AUCUNE},
        {"17: the taker led trumps first and last: the master trump",
         [] { return sansLePetit(19, plus(sixCarreaux, {carreau(9)})); }, rien, 19},
        {"17: the first trump lead not the taker's: declines",
         [] { return sansLePetit(19, plus(sixCarreaux, {carreau(9)})); },
         [](Moteur &m) { m.ent[ATOUT] = 3; }, AUCUNE},
        {"28: seven diamonds with the king: the king",
         [] { return sansLePetit(18, plus(sixCarreaux, {carreau(14)})); }, preneurSansPetit, carreau(14)},
        {"28: with the queen, not the king: the lowest",
         [] { return sansLePetit(18, plus(sixCarreaux, {carreau(13)})); }, preneurSansPetit, carreau(2)},
        {"28: neither: the lowest from the 6", [] { return sansLePetit(18, plus(sixCarreaux, {carreau(9)})); },
         preneurSansPetit, carreau(6)},
        {"21: a garde sans with the taker still a holder: declines",
         [] { return sansLePetit(18, plus(sixCarreaux, {carreau(14)})); }, rien, AUCUNE},
    });
}

// ---- The trump lead once the Petit has fallen ------------------------------------------------------

// The taker (seat 1) led the 2 of spades, won by dum's king; dum led the 7 (dev dropped the
// Petit under it) and the engine (seat 2) took it with the 20. It keeps `garde`.
Rejouee apresLePetit(const std::vector<int> &garde, int contrat = GARDE_SANS)
{
    std::vector<int> main = plus({pique(3), 20}, garde);
    for (int k = 1; main.size() < 18; ++k) main.push_back(coeur(k));
    Rejouee r(2, 1);
    r.contrat(contrat).main(main).joues({pique(2), pique(3), pique(14), pique(4), 7, PETIT, 8, 20});
    return r;
}

void signal(Moteur &m) { m.impair = 1; }

TEST(EntreesSpeciales, TheTrumpLeadOnceThePetitHasFallen)
{
    verifie(&Moteur::tenue, {
        {"the odd-trump signal, the master held: the master", [] { return apresLePetit({12, 21}); }, signal, 21},
        {"the second and third held, the master maybe the taker's: the third",
         [] { return apresLePetit({12, 18, 19}); },
         [](Moteur &m) {
             signal(m);
             m.max[2][1] = 21;
         },
         18},
        {"the taker cannot hold the master: the lowest trump from the 2", [] { return apresLePetit({12, 18, 19}); },
         [](Moteur &m) {
             signal(m);
             m.max[2][1] = 17;
         },
         12},
        {"no signal, void in the taker's spades and no guard there: declines",
         [] { return apresLePetit({12, 18, 19}); }, rien, AUCUNE},
        {"the engine the strong hand: the taker's suit, void in it: declines", [] { return apresLePetit({12, 21}); },
         [](Moteur &m) {
             signal(m);
             m.mf = 2;
         },
         AUCUNE},
        {"a closing mark: declines", [] { return apresLePetit({12, 21}); },
         [](Moteur &m) {
             signal(m);
             m.fer[2] = 1;
         },
         AUCUNE},
        {"a suit the taker opened is out, a partner guards spades: the master trump",
         [] { return apresLePetit({12, 21}); },
         [](Moteur &m) {
             m.ten[PIQUE] = 3;
             m.ent[TREFLE] = 1;
             m.tot[TREFLE] = 14;
         },
         21},
        {"the same with an unled suit's king in the dog: declines", [] { return apresLePetit({12, 21}); },
         [](Moteur &m) {
             m.ten[PIQUE] = 3;
             m.ent[TREFLE] = 1;
             m.tot[TREFLE] = 14;
             m.roi[CARREAU] = 1;
         },
         AUCUNE},
    });
    // While the Petit is out the routine always declines.
    verifie(&Moteur::tenue, {{"the Petit still out", [] { return premiere({12, 21}); }, signal, AUCUNE}});
}

// ---- The special leads ---------------------------------------------------------------------------

// The engine (seat 2, or dev in seat 4) on the first lead without trumps, holding the Excuse.
Rejouee excuseSansAtout(int moi)
{
    std::vector<int> main = {EXCUSE};
    for (int k = 1; main.size() < 18; ++k) main.push_back(k <= 14 ? coeur(k) : trefle(k - 14));
    Rejouee r(moi, 1);
    r.premier(moi).main(main);
    return r;
}

void signalDeDum(Moteur &m)
{
    m.impair = 1;
    m.jr_impair = 3;
}

// The engine (seat 2) led the 21 (the others dropping the Petit, the 2 and the 3) and its
// three heart honours, on which the others discarded clubs; it keeps the clubs `gardes` (two
// by default) and trumps from the 4 up to fill the hand. `trefles`: the clubs discarded.
Rejouee deuxTrefles(const std::vector<int> &trefles, const std::vector<int> &gardes = {trefle(10), trefle(11)})
{
    const std::vector<int> menes = {21, coeur(14), coeur(13), coeur(12)};
    std::vector<int> main = plus(plus(menes, gardes), suite(4, 17 - static_cast<int>(gardes.size())));
    std::vector<int> suivies = plus({PETIT, 2, 3}, trefles);
    Rejouee r(2, 1);
    r.premier(2).main(main).joues(menees(menes, suivies));
    return r;
}

void obligeTrefle(Moteur &m)
{
    m.oblig[2] = TREFLE;
    m.nbce[2] = 1;
}

// After the Petit's trick, with a garde: the engine holds only trumps and spades.
Rejouee piquesEtAtouts()
{
    return apresLePetit({9, 12, 16, pique(5), pique(6), pique(7), pique(8), pique(9), pique(10), pique(11),
                         pique(12), pique(13), pique(1), 15, 17},
                        GARDE);
}

// The taker void in one suit, a partner's trump lead under the signal from dev.
void signalOuvert(Moteur &m)
{
    m.impair = 1;
    m.jr_impair = 0;
    m.nbc[2] = 1;
    m.cpe[2][1][CARREAU] = 1;
}

TEST(EntreesSpeciales, TheSpecialLeads)
{
    const auto trefles = suite(trefle(1), trefle(9));
    verifie(&Moteur::preentame, {
        {"step 6: dum's odd-trump signal, duf without trumps: the closing choice hands over the Excuse",
         [] { return excuseSansAtout(2); }, signalDeDum, EXCUSE},
        {"the same as dev, the taker next: declines", [] { return excuseSansAtout(4); }, signalDeDum, AUCUNE},
        {"8.2: two clubs left of the forced suit, five out, under the third: the lower",
         [trefles] { return deuxTrefles(trefles); }, obligeTrefle, trefle(10)},
        {"8.2: six out: not led, and a garde sans declines",
         [trefles] { return deuxTrefles(plus({trefles.begin(), trefles.end() - 1}, {carreau(2)})); }, obligeTrefle,
         AUCUNE},
        {"8.2: three clubs left, six out, under the third: the middle one",
         [] {
             return deuxTrefles(plus(suite(trefle(1), trefle(8)), {carreau(2)}), {trefle(9), trefle(10), trefle(11)});
         },
         obligeTrefle, trefle(10)},
        {"step 7: the Petit still out: declines", [] { return premiere({9, 12, pique(5)}); }, rien, AUCUNE},
        {"step 13: nothing against a trump lead: the lowest odd trump", piquesEtAtouts, signalOuvert, 9},
        // enfume holds a suit; the decline tests it against 1, so spades only.
        {"10.1: smoked out in spades: declines", piquesEtAtouts,
         [](Moteur &m) {
             signalOuvert(m);
             m.enfume[2] = PIQUE;
         },
         AUCUNE},
        {"10.1: smoked out in hearts: no decline", piquesEtAtouts,
         [](Moteur &m) {
             signalOuvert(m);
             m.enfume[2] = COEUR;
         },
         9},
        {"10.5: three trumps estimated at the taker's: no decline", piquesEtAtouts,
         [](Moteur &m) {
             signalOuvert(m);
             m.nbrechezpreneur = 3.0f;
         },
         9},
        {"10.5: three and a half: declines", piquesEtAtouts,
         [](Moteur &m) {
             signalOuvert(m);
             m.nbrechezpreneur = 3.5f;
         },
         AUCUNE},
        {"13.9: an unled suit's king in the dog, none held: declines", piquesEtAtouts,
         [](Moteur &m) {
             signalOuvert(m);
             m.roi[TREFLE] = 1;
         },
         AUCUNE},
        {"12: the taker void in three suits, the fourth open: the closing choice", piquesEtAtouts,
         [](Moteur &m) {
             signalOuvert(m);
             m.nbc[2] = 3;
             m.cpe[2][1][COEUR] = m.cpe[2][1][TREFLE] = 1;
             m.cpe[2][1][CARREAU] = 0;
             m.cpe[2][1][PIQUE] = 1;
         },
         9},
        {"12: both partners void in the fourth: declines", piquesEtAtouts,
         [](Moteur &m) {
             signalOuvert(m);
             m.nbc[2] = 3;
             m.cpe[2][1][CARREAU] = 0;
             m.cpe[2][1][PIQUE] = m.cpe[2][1][COEUR] = m.cpe[2][1][TREFLE] = 1;
             m.cpe[2][3][CARREAU] = m.cpe[2][4][CARREAU] = 1;
         },
         AUCUNE},
    });
}

// The taker can draw trumps at will (both partners out of trumps, one trump in hand): with the
// defence's last lead a trump, a taker's last lead of the Excuse makes the lead; before his first
// lead (der_entame 99) the rules reading his last suit's count do not apply.
TEST(EntreesSpeciales, TheTakersLastSuitUnsetReadsNoCount)
{
    for (int der : {COUL_EXCUSE, AUCUNE}) {
        SCOPED_TRACE(der);
        Rejouee r = premiere({9, pique(5), pique(6)});
        r.contrat(GARDE);
        Moteur &m = r.rejoue();
        sansMarques(m);
        m.nbce[2] = 2;
        m.derdef = ATOUT;
        m.der_entame = der;
        m.poub = AUCUNE;
        m.preentame();
        EXPECT_EQ(1, m.cantyveu);
        EXPECT_EQ(der == COUL_EXCUSE ? 9 : AUCUNE, m.poub);
    }
}

}  // namespace
