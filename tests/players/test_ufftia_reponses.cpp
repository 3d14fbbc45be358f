// The signalling player's answers to a lead: following suit, trumping and answering a trump
// lead, on tricks laid out by hand at four players.

#include "SignalisationTest.h"

#include "players/Ufftia.h"
#include "players/UiaDispatch.h"
#include "game/UiaSuivi.h"

using namespace joueurs;
using Ufftia::Aucune;
using Uextensions::pli;

namespace {

// Lays out one trick at a time and asks the signalling player for its answer. A test gives the
// answering seat its hand with main(), then table() plays the cards before it, updating the
// winning card, the winning seat and the seats found void. The choosers read that shared state, so
// both must run before repondcoul, coupe or repondatout is called. table() adds to the state
// without clearing it, which is why several tests call SetUp() again between situations.
class Reponses : public JoueursTest {
protected:
    void SetUp() override
    {
        JoueursTest::SetUp();
        Uia::nombre = 4;
        preneur(1);
        Uextensions::Cmax = Garde;
        Uia::nbplis = 1;
        Uia::FFT = true;
        Ufftia::FFTInit();
    }

    void preneur(std::uint8_t seat) { Uextensions::Cmeneur = seat; }

    void main(std::uint8_t seat, std::initializer_list<int> cartes)
    {
        donneMain(seat, ens(cartes));
        Uia::initlongues(seat);
    }

    // The cards already on the table from the leader on; the next seat is to play.
    void table(std::uint8_t leader, std::initializer_list<int> cartes)
    {
        Uia::entame = leader;
        std::uint8_t q = leader;
        int pos = 1;
        int suite = -1;
        for (int c : cartes) {
            // Positions in the trick count from 1, in playing order and not by seat number.
            pli[pos++] = Tcarte(c);
            Tjou &j = Uia::jou[q];
            j.carte = Tcarte(c);
            j.joue = true;
            const int sc = SuiteDe(Tcarte(c));
            // The Excuse neither sets the suit led, nor shows its player void, nor takes the
            // trick. If it is led, the next card sets the suit.
            if (c != Excuse) {
                if (suite < 0)
                    suite = sc;
                else if (sc != suite)
                    j.coupe[suite] = true;
                const Tcarte f = Uia::forte;
                // The first card wins, then a higher one of the same suit, or a trump over a plain
                // card. Trumps are numbered from the Petit up, above the plain cards: after hearts
                // 5, trump 5, hearts 6 led by seat 2, the trump stays best and seat 3 is winning.
                if (f == 0 || (sc == SuiteDe(f) && c > f) || (c >= Petit && f < Petit)) {
                    Uia::forte = Tcarte(c);
                    Uia::meneur = q;
                }
            }
            // Seats go round 1 to 4: seat 4 is followed by seat 1.
            q = std::uint8_t(q % 4 + 1);
        }
        Uextensions::encour = q;
    }
};

// ---- Following suit ------------------------------------------------------------------------

TEST_F(Reponses, LePreneurSousUnAtoutGagnantDonneSaPlusBasse)
{
    // Seat 3's trump is winning, so neither the 10 nor the roi could take the trick.
    main(1, {C(0, 3), C(0, 10), Roi(0)});
    table(2, {C(0, 5), A(5), C(0, 6)});
    EXPECT_EQ(Ufftia::repondcoul(1, 0), C(0, 3));
}

TEST_F(Reponses, LePreneurRoiCavalierSurUnePremiereEntameBasse)
{
    struct Cas {
        std::uint8_t preneur;
        Tcarte attendu;
    };
    // The king, or the knight from the seat numbered like the player count.
    for (const Cas k : {Cas{1, Roi(0)}, Cas{4, C(0, 12)}}) {
        // SetUp() puts the taker back at seat 1, so the case's own taker must be set after it. The
        // leader is the seat after the taker, who thus plays last: leader 2 for taker 1, leader 1
        // for taker 4.
        SetUp();
        preneur(k.preneur);
        main(k.preneur, {C(0, 2), C(0, 12), Roi(0)});
        table(std::uint8_t(k.preneur % 4 + 1), {C(0, 3), C(0, 7), C(0, 9)});
        EXPECT_EQ(Ufftia::repondcoul(k.preneur, 0), k.attendu) << "preneur " << int(k.preneur);
    }
}

TEST_F(Reponses, LeCavalierNommeSansLeTenirLaisseJouerLeRepli)
{
    // The hand holds the dame but not the cavalier that repondcoul names. Its answer is therefore
    // no proof that the seat holds the card; FFTjoue ends on the hearts 2, which is in the hand.
    main(1, {C(0, 2), Dame(0), A(5)});
    table(2, {C(0, 3), C(0, 7), C(0, 9)});
    EXPECT_EQ(Ufftia::repondcoul(1, 0), C(0, 12));
    EXPECT_EQ(Ufftia::FFTjoue(1), C(0, 2));
}

TEST_F(Reponses, LExcusePlutotQueLaDameSousLeRoi)
{
    main(1, {Dame(0), Excuse, A(3)});
    table(2, {Roi(0), C(0, 4), C(0, 5)});
    EXPECT_EQ(Ufftia::repondcoul(1, 0), Excuse);
    // Only the hand changes: the trick led by the roi is still on the table.
    main(1, {Dame(0), A(3)});
    EXPECT_EQ(Ufftia::repondcoul(1, 0), Dame(0));
}

TEST_F(Reponses, LeDefenseurSignaleSonDoubletonParLaHaute)
{
    main(4, {C(1, 2), C(1, 8), C(0, 3)});
    table(3, {C(1, 5)});
    EXPECT_EQ(Ufftia::repondcoul(4, 1), C(1, 8));
}

TEST_F(Reponses, LeDefenseurSignaleSaTenueSurLaPremiereEntameDuPreneur)
{
    main(2, {C(1, 2), C(1, 4), C(1, 9), C(1, 11), C(1, 13)});
    table(1, {C(1, 6)});
    // A falling pair: the second lowest small card now, the lowest later.
    EXPECT_EQ(Ufftia::repondcoul(2, 1), C(1, 4));
    // Same hand, same trick: a rising pair starts from its lowest card, the 2.
    Ufftia::Montante = true;
    EXPECT_EQ(Ufftia::repondcoul(2, 1), C(1, 2));
}

TEST_F(Reponses, SequencemaxMonteAuxHonneursSeulement)
{
    struct Cas {
        const char *nom;
        std::initializer_list<int> main;
        std::initializer_list<int> joues;
        Tcarte depart, attendu;
    };
    // The run climbs through held and played cards alike: from the valet, the cavalier is held,
    // the dame played and the roi held, so it ends on the roi. With the dame still out it stops at
    // the cavalier.
    const Cas cas[] = {
        {"valet vers roi", {C(0, 11), C(0, 12), Roi(0)}, {Dame(0)}, C(0, 11), Roi(0)},
        {"sans le roi", {C(0, 11), C(0, 12)}, {}, C(0, 11), C(0, 12)},
        {"le 10 n'est pas un honneur", {C(0, 9), C(0, 10)}, {}, C(0, 9), C(0, 9)},
        {"aucune", {C(0, 9)}, {}, Aucune, Aucune},
    };
    for (const auto &k : cas) {
        main(2, k.main);
        Uia::dejajoue = ens(k.joues);
        EXPECT_EQ(Ufftia::sequencemax(2, k.depart, 0), k.attendu) << k.nom;
    }
}

// ---- Trumping ------------------------------------------------------------------------------

TEST_F(Reponses, LePreneurCoupeDuPetitQuIlNeMeneraPasAuBout)
{
    main(1, {Petit, A(3), C(1, 2)});
    table(2, {C(0, 5), C(0, 7), C(0, 9)});
    // The choice of the Petit is tested for a taker who does not expect to keep it for the last
    // trick.
    ASSERT_FALSE(Ufftia::petitaubout(1));
    EXPECT_EQ(Ufftia::coupe(1, 0), Petit);
}

TEST_F(Reponses, LePreneurDernierSansPointsPasseLExcuse)
{
    main(1, {A(3), Excuse, C(1, 2)});
    table(2, {C(0, 5), C(0, 7), C(0, 9)});
    EXPECT_EQ(Ufftia::coupe(1, 0), Excuse);
}

TEST_F(Reponses, LePreneurSousLAtoutAdverse)
{
    struct Cas {
        std::initializer_list<int> main;
        Tcarte attendu;
    };
    // The taker's trumps are all below the 15, so any he plays is lost. The Excuse spares them;
    // without it the 3 goes, not the Petit.
    const Cas cas[] = {
        {{Petit, A(3), A(7), Excuse, C(1, 2)}, Excuse},
        {{Petit, A(3), A(7), C(1, 2)}, A(3)},
    };
    for (const auto &k : cas) {
        SetUp();
        main(1, k.main);
        // Seat 4 trumps the hearts; the taker plays third, seat 2 after him.
        table(3, {C(0, 5), A(15)});
        EXPECT_EQ(Ufftia::coupe(1, 0), k.attendu);
    }
}

TEST_F(Reponses, LePetitSousLeVingtEtUnDuPartenaire)
{
    // Seat 2 defends alongside seat 3, and no trump beats its 21: the 4 and 8 need not go up, and
    // the Petit falls into the defence's trick.
    main(3, {Petit, A(4), A(8), C(0, 2)});
    table(1, {A(5), VingtEtUn});
    EXPECT_EQ(Ufftia::repondatout(3), Petit);
    // The taker winning: the Petit stays home.
    SetUp();
    main(3, {Petit, A(4), A(8), C(0, 2)});
    table(1, {VingtEtUn, A(2)});
    // Only the Petit is ruled out; the test leaves open which other trump is played.
    EXPECT_NE(Ufftia::repondatout(3), Petit);
}

TEST_F(Reponses, GrosAtoutEtMonteeNormaleSansAutreAtout)
{
    struct Cas {
        std::initializer_list<int> main;
        Tcarte gros, normal;
    };
    const Cas cas[] = {
        {{Excuse, Petit, C(0, 2)}, Excuse, Excuse},
        {{Petit, C(0, 2)}, Petit, Petit},
        {{A(4), A(9), Excuse}, A(9), A(9)},
    };
    for (const auto &k : cas) {
        main(2, k.main);
        // No SetUp() is needed between cases: the same 6 laid again does not beat itself, so it
        // stays the winning card, with seat 1 winning.
        table(1, {A(6)});
        EXPECT_EQ(Ufftia::metgros(2), k.gros);
        EXPECT_EQ(Ufftia::montenormal(2), k.normal);
    }
}

TEST_F(Reponses, LePetitSousLAtoutDuPreneurSeulementSansPouvoirMonter)
{
    struct Cas {
        std::initializer_list<int> main, joues;
        Tcarte poignee, attendu;
    };
    // The taker leads the 9; the highest trump left out is in his handful, below the seat's
    // other trump.
    const Cas cas[] = {
        // The 18 must overtrump the 9: the Petit may not be played.
        {{Petit, A(18), C(0, 2)}, {A(17), A(19), A(20), A(21)}, A(16), A(18)},
        // The 8 cannot: the Petit goes under the taker's trump.
        {{Petit, A(8), C(0, 2)},
         {A(10), A(11), A(12), A(13), A(14), A(15), A(16), A(17), A(18), A(19), A(20), A(21)},
         A(7),
         Petit},
    };
    for (const auto &k : cas) {
        SetUp();
        main(3, k.main);
        Uia::dejajoue = ens(k.joues);
        // In the first case the 17, 19, 20 and 21 are played and the seat holds the 18, so the 16
        // shown here is the highest trump left outside its hand.
        Uia::jou[1].poignee = ens({k.poignee});
        // Seat 2's diamond on a trump lead marks it void in trumps, leaving only seat 4 to play
        // after seat 3.
        table(1, {A(9), C(2, 5)});
        EXPECT_EQ(Ufftia::montenormal(3), k.attendu) << int(k.attendu);
    }
}

TEST_F(Reponses, NomsDesCartesDansLesTraces)
{
    // Trumps follow the 56 plain cards, so 69 is 56 + 13. Each plain suit takes 14 numbers: 26 is
    // 14 + 12, the spades cavalier.
    EXPECT_EQ(Ufftia::saikelkarte(69), QStringLiteral("13 d'atout"));
    EXPECT_EQ(Ufftia::saikelkarte(Petit), QStringLiteral("petit"));
    EXPECT_EQ(Ufftia::saikelkarte(26), QStringLiteral("cavalier de pique"));
    EXPECT_EQ(Ufftia::saikelkarte(Excuse), QStringLiteral("excuse"));
    EXPECT_EQ(Ufftia::saikelkarte(255), QStringLiteral("ERREUR"));
    EXPECT_EQ(Ufftia::saikelkarte(56), QString::fromUtf8("roi de trèfle"));
    EXPECT_EQ(Ufftia::saikissa(4), QStringLiteral("ouest"));
    EXPECT_EQ(Ufftia::saikissa(5), QString());
    EXPECT_EQ(Ufftia::coul2text(3), QString::fromUtf8("trèfle"));
    EXPECT_EQ(Ufftia::bool2text(false), QStringLiteral(" faux"));
}

} // namespace
