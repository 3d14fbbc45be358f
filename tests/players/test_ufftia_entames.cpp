// The signalling player's leads, for a defender and for the taker, and the card choosers they
// share, on situations laid out by hand at four players with seat 1 the taker of a garde.

#include "SignalisationTest.h"

#include "players/Ufftia.h"
#include "players/UiaDispatch.h"
#include "game/UiaSuivi.h"

using namespace joueurs;
using Ufftia::Aucune;

namespace {

class Entames : public GardeAQuatre {
protected:
    // The seat gets the hand, its suits by length, and leads the trick.
    void main(std::uint8_t seat, std::initializer_list<int> cartes)
    {
        donneMain(seat, ens(cartes));
        Uia::initlongues(seat);
    }
    void entame(std::uint8_t seat) { Uia::entame = seat; }

    // Every card that is in no hand counts as played.
    void resteJoue()
    {
        TEnsCartes mains;
        for (int s = 1; s <= 4; ++s)
            mains |= Uia::jou[s].jeu;
        for (int c = 1; c <= NbCartes; ++c)
            if (!mains.has(c))
                Uia::dejajoue.add(c);
    }
};

// ---- Card choosers -------------------------------------------------------------------------

TEST_F(Entames, ChoisicoulSelonLesHonneursEtLeTour)
{
    struct Cas {
        const char *nom;
        std::initializer_list<int> main;
        Tcarte attendu;
    };
    const Cas cas[] = {
        // Roi and dame together are no signal: the lowest card of 6..12 on the first round.
        {"roi et dame", {C(0, 3), C(0, 7), C(0, 9), Dame(0), Roi(0)}, C(0, 7)},
        // One honour of the two: a small card 1..5 signals it.
        {"dame seule", {C(0, 3), C(0, 8), Dame(0)}, C(0, 3)},
        {"roi seul", {C(0, 4), C(0, 2), C(0, 11), Roi(0)}, C(0, 2)},
        // Neither honour and nothing from 6 to 12: nothing to lead on a first round.
        {"rien de 6 a 12", {C(0, 2), C(0, 13 - 9)}, Aucune},
    };
    for (const auto &k : cas) {
        main(2, k.main);
        EXPECT_EQ(Ufftia::choisicoul(2, 0), k.attendu) << k.nom;
    }
}

TEST_F(Entames, ChoisicoulRepondAuSignalRoiDameDuJoueur)
{
    main(2, {C(0, 3), C(0, 8), Roi(0)});
    Ufftia::FFTJou[2].RoiDame[0] = true;
    EXPECT_EQ(Ufftia::choisicoul(2, 0), Roi(0));
    EXPECT_FALSE(Ufftia::FFTJou[2].RoiDame[0]);
}

TEST_F(Entames, JoucoulMaitreSaufSiQuelquUnCoupe)
{
    main(2, {C(1, 2), C(1, 5), C(1, 12)});
    Uia::dejajoue = ens({Roi(1), Dame(1)});
    EXPECT_EQ(Ufftia::joucoul(1, 2), C(1, 12));
    // The taker void in spades and still with trumps: the honour is kept back.
    Uia::jou[1].coupe[1] = true;
    EXPECT_EQ(Ufftia::joucoul(1, 2), C(1, 2));
    // No master: the lowest card.
    Uia::jou[1].coupe[1] = false;
    Uia::dejajoue.clear();
    EXPECT_EQ(Ufftia::joucoul(1, 2), C(1, 2));
}

TEST_F(Entames, AtoutsChoisis)
{
    main(2, {A(3), A(4), A(6), A(7), A(15)});
    // The lowest even trump 2..12 above the card winning the trick.
    EXPECT_EQ(Ufftia::petitatout(2), A(4));
    Uia::forte = A(5);
    EXPECT_EQ(Ufftia::petitatout(2), A(6));
    // No even one: the lowest trump above, raised to the top of its run (the 8 is played).
    Uia::forte = A(6);
    Uia::dejajoue = ens({A(8)});
    EXPECT_EQ(Ufftia::petitatout(2), A(7));
    // A run through played trumps: 9, (10), 11, (12), 13 are one.
    main(2, {A(9), A(11), A(13), A(15)});
    Uia::dejajoue = ens({A(8), A(10), A(12)});
    EXPECT_EQ(Ufftia::petitatout(2), A(13));
    Uia::forte = 0;
    EXPECT_EQ(Ufftia::lancimpair(2), A(13));
    EXPECT_EQ(Ufftia::lancpair(2), Aucune);
    main(2, {A(4), A(9), A(14)});
    EXPECT_EQ(Ufftia::lancpair(2), A(4));
    EXPECT_EQ(Ufftia::lancimpair(2), A(9));
    main(2, {A(15), A(17), Petit});
    EXPECT_EQ(Ufftia::lancpair(2), Aucune);
    EXPECT_EQ(Ufftia::lancimpair(2), A(15));
}

TEST_F(Entames, LePreneurEntameLImpairSousSonPlusGrosAtoutPair)
{
    main(1, {A(13), A(15), A(16), A(20)});
    entame(1);
    // The 19, 18 and 17 are played: the 15 stands right under the 20... but the 16 is held.
    Uia::dejajoue = ens({A(19), A(18), A(17)});
    EXPECT_EQ(Ufftia::jouatout(1), A(20));
    Uia::dejajoue.add(A(16));
    main(1, {A(13), A(15), A(20)});
    EXPECT_EQ(Ufftia::jouatout(1), A(15));
    // A defender leads its highest as it is.
    main(2, {A(15), A(20)});
    entame(2);
    EXPECT_EQ(Ufftia::jouatout(2), A(20));
}

// ---- A defender's lead --------------------------------------------------------------------

TEST_F(Entames, LePetitSeSignaleAvantLeSauvetage)
{
    main(1, {A(10), A(11), A(12), C(0, 1)});
    main(2, {VingtEtUn, Petit, C(0, 2), C(0, 7), C(0, 9), C(1, 4)});
    entame(2);
    EXPECT_EQ(Ufftia::FFTdebute(2), C(0, 7));
    EXPECT_FALSE(Ufftia::ambulanceok);
}

TEST_F(Entames, LeMaitreAtoutVaAuSecoursDuPetit)
{
    main(3, {VingtEtUn, A(4), A(6), C(0, 2)});
    entame(3);
    EXPECT_EQ(Ufftia::FFTdebute(3), VingtEtUn);
    EXPECT_TRUE(Ufftia::ambulanceok);
    // With the 20 as well and few trumps, the two masters are kept.
    Ufftia::ambulanceok = false;
    main(3, {VingtEtUn, A(20), A(6), C(0, 2)});
    EXPECT_NE(Ufftia::FFTdebute(3), VingtEtUn);
}

TEST_F(Entames, BaieDesCochonsDuPartenaire)
{
    Uia::jou[1].coupe[2] = true;
    Ufftia::FFTJou[3].baiedescochons = true;
    main(2, {C(0, 3), C(0, 8), C(2, 4), C(2, 9)});
    entame(2);
    EXPECT_EQ(Ufftia::FFTdebute(2), C(2, 9));
}

TEST_F(Entames, DeuxPourUnDansLesCoupesDuPreneur)
{
    Ufftia::ambulanceok = true;
    Uia::jou[1].coupe[1] = true;
    Uia::jou[1].coupe[3] = true;
    Ufftia::FFTJou[3].DeuxPour1 = true;
    main(2, {C(0, 8), C(1, 3), C(1, 11), C(3, 5)});
    entame(2);
    // Spades and clubs count one small card each; the exchange pass puts clubs after spades.
    EXPECT_EQ(Ufftia::FFTdebute(2), C(3, 5));
}

TEST_F(Entames, SansAtoutChezLePreneurOnEnferme)
{
    Ufftia::ambulanceok = true;
    Uia::jou[1].pisse = true;
    main(2, {C(0, 3), Roi(3)});
    entame(2);
    EXPECT_EQ(Ufftia::onenferme(2), Roi(3));
    EXPECT_EQ(Ufftia::FFTdebute(2), Roi(3));
}

TEST_F(Entames, SansAtoutAuDessusDuPetitLaRegleNeLaisseAucuneCarte)
{
    Ufftia::ambulanceok = true;
    main(1, {Roi(0), C(1, 3)});
    main(2, {C(0, 2), C(0, 5), C(0, 9), Petit});
    main(3, {C(1, 4)});
    main(4, {C(1, 5)});
    resteJoue();
    entame(2);
    // The Petit is the last trump: the seat dominates the trumps with nothing to lead above
    // it; the rule's none replaces the card of the earlier rules, and the fallback plays.
    EXPECT_TRUE(Ufftia::deborde(2));
    EXPECT_EQ(Ufftia::jouatout(2), Aucune);
    EXPECT_EQ(Ufftia::FFTdebute(2), Aucune);
    const Tcarte c = Ufftia::FFTjoue(2);
    EXPECT_EQ(c, Ufftia::nimporte(2));
    EXPECT_TRUE(Uia::jou[2].jeu.has(c));
}

// The taker has no trump left and the seat none either: the trump rule of the closing finds
// nothing and replaces the master card of the first rule; no later rule applies here (clubs,
// the seat's only suit, is the taker's).
TEST_F(Entames, OnEnfermeSansAtoutRemplaceLaCarteMaitre)
{
    Ufftia::ambulanceok = true;
    Uia::jou[1].pisse = true;
    Uia::LesPlis[1] = Tpli{1, {{C(3, 2), C(3, 3), C(3, 4), C(3, 5), 0}}};
    Uia::dejajoue = ens({C(3, 2), C(3, 3), C(3, 4), C(3, 5)});
    Uia::nbplis = 2;
    Uia::couljouee[3] = 1;
    main(1, {C(0, 1), C(3, 6)});
    main(2, {Roi(3), C(3, 7)});
    main(3, {A(5), C(1, 1)});
    main(4, {A(6), C(2, 1)});
    entame(2);
    ASSERT_TRUE(Ufftia::restepaseul(2));
    EXPECT_EQ(Ufftia::onenferme(2), Aucune);
    EXPECT_EQ(Ufftia::FFTdebute(2), Aucune);
}

TEST_F(Entames, LaDefenseRejoueSaCouleur)
{
    Ufftia::ambulanceok = true;
    // Trick 1: seat 3 led diamonds; trick 2: the taker led hearts.
    Uia::LesPlis[1] = Tpli{3, {{C(2, 2), C(2, 5), C(2, 12), C(2, 7), 0}}};
    Uia::LesPlis[2] = Tpli{1, {{C(0, 9), C(0, 4), C(0, 6), C(0, 10), 0}}};
    Uia::dejajoue = ens({C(2, 2), C(2, 5), C(2, 12), C(2, 7), C(0, 9), C(0, 4), C(0, 6), C(0, 10)});
    Uia::nbplis = 3;
    Uia::couljouee[0] = 1;
    Uia::couljouee[2] = 1;
    main(2, {C(0, 2), C(0, 3), C(0, 5), C(0, 11), C(2, 3), C(2, 9), A(2)});
    entame(2);
    EXPECT_TRUE(Ufftia::appartient(true, 2));
    // Diamonds were led before: the lowest card of them.
    EXPECT_EQ(Ufftia::FFTdebute(2), C(2, 3));
}

TEST_F(Entames, LeRetourDeLaMainForte)
{
    Ufftia::ambulanceok = true;
    Ufftia::mainforte = 4;
    Uia::LesPlis[1] = Tpli{4, {{C(3, 7), C(3, 3), C(3, 12), C(3, 2), 0}}};
    Uia::dejajoue = ens({C(3, 7), C(3, 3), C(3, 12), C(3, 2)});
    Uia::nbplis = 2;
    Uia::couljouee[3] = 1;
    main(2, {C(0, 2), C(0, 6), C(0, 8), C(3, 4), C(3, 10)});
    entame(2);
    EXPECT_EQ(Ufftia::FFTdebute(2), C(3, 4));
}

// ---- The taker's lead ---------------------------------------------------------------------

TEST_F(Entames, ChelemAnnonceMaisPetitCacheOnChasse)
{
    Uia::jou[1].chelem = true;
    main(1, {A(2), A(3), A(4), A(5), A(6), A(7), A(8), A(9), A(10), A(11), A(12), A(13), A(14), Roi(0),
             C(0, 5)});
    entame(1);
    // The slam rule would lead the 13 under the 14; the hunt gives nothing yet, so the long
    // suit is led instead.
    EXPECT_EQ(Ufftia::chasse(1), Aucune);
    EXPECT_EQ(Ufftia::attdebute(1), Roi(0));
    // Holding the Petit there is no hunt: the slam rule stands.
    main(1, {Petit, A(2), A(3), A(4), A(5), A(6), A(7), A(8), A(9), A(10), A(11), A(12), A(13), A(14),
             Roi(0)});
    EXPECT_EQ(Ufftia::attdebute(1), A(13));
}

TEST_F(Entames, ChasseSansAtoutEnDefense)
{
    main(1, {Petit, A(5), A(18), VingtEtUn, C(0, 3)});
    main(2, {C(0, 4)});
    main(3, {C(0, 5)});
    main(4, {C(0, 6)});
    resteJoue();
    entame(1);
    EXPECT_EQ(Ufftia::chasse(1), VingtEtUn);
    // Everybody else known without trumps: nobody left to draw.
    Uia::jou[2].pisse = Uia::jou[3].pisse = Uia::jou[4].pisse = true;
    EXPECT_EQ(Ufftia::chasse(1), Aucune);
}

TEST_F(Entames, PerdantesBorneesParLesPlisRestants)
{
    main(1, {C(0, 1), C(0, 2), C(1, 1), C(1, 2), C(2, 1), C(2, 2), C(3, 1), C(3, 2), Excuse});
    // Two small cards under the roi and dame of each suit, and the Excuse: nine, but never
    // more than half the tricks still to play.
    struct Cas {
        int pli, perdantes;
    };
    for (const Cas k : {Cas{1, 8}, Cas{10, 4}, Cas{16, 1}, Cas{17, 0}, Cas{18, 0}}) {
        Uia::nbplis = std::uint8_t(k.pli);
        EXPECT_EQ(Ufftia::compteperdantes(1), k.perdantes) << "pli " << k.pli;
    }
    Uia::nbplis = 1;
    main(1, {C(0, 1), Excuse});
    EXPECT_EQ(Ufftia::compteperdantes(1), 2);
}

TEST_F(Entames, LExcuseEmpecheDeFermer)
{
    main(1, {A(20), VingtEtUn, Roi(0), Dame(0), Excuse});
    main(2, {C(0, 2)});
    main(3, {C(1, 2)});
    main(4, {C(2, 2)});
    resteJoue();
    EXPECT_FALSE(Ufftia::fermeture(1));
    main(1, {A(20), VingtEtUn, Roi(0), Dame(0), C(3, 1)});
    resteJoue();
    // The clubs ace loses to nothing left out: only the hearts 2 is out, below the dame.
    EXPECT_TRUE(Ufftia::fermeture(1));
}

TEST_F(Entames, LaFermetureCommenceAuDixiemePli)
{
    // Everything out is below the taker's cards but a spade.
    main(1, {A(19), A(20), VingtEtUn, Roi(0), C(1, 3), C(1, 4)});
    main(2, {Petit, C(1, 10), C(0, 2)});
    main(3, {C(0, 3), C(2, 5)});
    main(4, {C(0, 4), C(3, 5)});
    resteJoue();
    entame(1);
    ASSERT_TRUE(Ufftia::possiblefermer(1));
    for (int pli : {9, 10}) {
        Uia::nbplis = std::uint8_t(pli);
        const Tcarte c = Ufftia::attdebute(1);
        // The Petit is out: the hunt takes the lead while two seats may hold trumps.
        EXPECT_EQ(c, Ufftia::chasse(1)) << "pli " << pli;
    }
    Uia::jou[3].pisse = Uia::jou[4].pisse = true;
    main(2, {C(1, 10), C(0, 2)});
    resteJoue();
    // Before trick 10 the long suit is led from the bottom; from trick 10 the hand is played
    // out, the hearts roi first.
    Uia::nbplis = 9;
    EXPECT_EQ(Ufftia::attdebute(1), C(1, 3));
    Uia::nbplis = 10;
    EXPECT_EQ(Ufftia::attdebute(1), Roi(0));
}

} // namespace
