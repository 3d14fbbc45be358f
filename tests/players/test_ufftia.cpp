// The signalling player: signals read from the cards, its predicates, handfuls, card dispatch
// and discards, on deals laid out by hand.

#include "SignalisationTest.h"

#include "players/Ufftia.h"
#include "players/UiaDispatch.h"
#include "game/UiaSuivi.h"

using namespace joueurs;
using Uextensions::pli;

namespace {

// A four-player deal with seat 1 the taker of a garde, played card by card as the per-card
// update would: leader, suit count and winner as they stand when the signals are read.
class Signaux : public GardeAQuatre {
protected:
    // Appends card c to the trick for seat q. The order matters: lead state first, then FFTmaj,
    // then voids, winner and removal from the hand, so the signals are read while the card is
    // still held and before it can change the winner. The fourth card closes the trick through
    // finPli.
    void joue(std::uint8_t q, Tcarte c)
    {
        // The first zero in pli gives the position. This works because finPli zeroes the four
        // slots.
        int pos = 1;
        while (pos <= 4 && pli[pos] != 0)
            ++pos;
        pli[pos] = c;
        Tjou &j = Uia::jou[q];
        j.carte = c;
        // A card the test did not deal is slipped into the hand here and taken out again by enleve
        // below, so tests only lay out the hands they care about and those hands stay as given.
        if (!j.jeu.has(c))
            donneMain(q, j.jeu | ens({c}));
        const std::uint8_t suite = SuiteDe(c);
        // An Excuse lead leaves 78 as a placeholder; the second card then fixes the suit.
        if (pos == 1)
            Uia::couleur = c == Excuse ? 78 : suite;
        if (pos == 2 && pli[1] == Excuse)
            Uia::couleur = suite;
        // A plain or trump lead counts its suit and holds the trick before FFTmaj runs. An Excuse
        // lead does neither, so forte stays 0 until a real card comes.
        if (pos == 1) {
            Uia::entame = q;
            if (c != Excuse) {
                ++Uia::couljouee[suite];
                Uia::meneur = q;
                Uia::forte = c;
            }
        }
        Ufftia::FFTmaj(q, c);
        // After an Excuse lead the suit is counted only once FFTmaj has read the second card,
        // unlike an ordinary lead, which is counted beforehand.
        if (pos == 2 && pli[1] == Excuse)
            ++Uia::couljouee[suite];
        const std::uint8_t demandee = Ufftia::covleurencours();
        // Not following shows a void in the suit asked for. If the card is also plain (56 or
        // less), the seat had no trump to play either, hence pisse. The Excuse proves nothing.
        if (c != Excuse && pos > 1 && suite != demandee) {
            j.coupe[demandee] = true;
            if (c <= 56)
                j.pisse = true;
        }
        // A card takes the trick if none holds it yet, if it is higher in the same suit, or if it
        // is a trump over a plain card. A plain card of another suit never wins, even with a
        // higher number.
        if (c != Excuse && (Uia::forte == 0 || (suite == SuiteDe(Uia::forte) && c > Uia::forte)
                            || (c > 56 && Uia::forte <= 56))) {
            Uia::forte = c;
            Uia::meneur = q;
        }
        j.joue = true;
        Uia::enleve(q, c);
        if (pos == 4)
            finPli();
    }

    // Files the trick by order of play, not by seat, then clears the table so the next joue starts
    // at position 1. Voids, suit counts and meneur carry over. The next leader is whoever the test
    // plays next, not the winner computed here.
    void finPli()
    {
        Tpli &p = Uia::LesPlis[Uia::nbplis];
        p.entame = Uia::entame;
        for (int i = 1; i <= 4; ++i) {
            p.cartes[i] = pli[i];
            Uia::dejajoue.add(pli[i]);
            pli[i] = 0;
        }
        for (int s = 1; s <= 4; ++s) {
            Uia::jou[s].joue = false;
            Uia::jou[s].carte = 0;
        }
        Uia::forte = 0;
        Uia::couleur = 255;
        // Last, because nbplis is the index under which the trick was just stored.
        ++Uia::nbplis;
    }

    // Plays the cards in seat order from leader, seat 4 being followed by seat 1. Fewer than four
    // cards leave the trick open, or finish one already begun; several tests rely on both.
    void pliComplet(std::uint8_t leader, std::initializer_list<int> cartes)
    {
        std::uint8_t q = leader;
        for (int c : cartes) {
            joue(q, Tcarte(c));
            q = std::uint8_t(q % 4 + 1);
        }
    }

    Ufftia::TFFTJou &f(int q) { return Ufftia::FFTJou[q]; }
};

// A 3 led in an unplayed suit promises the roi or dame, here the dame. The second lead comes in a
// new trick, as seat 1's 9 was the fourth card.
TEST_F(Signaux, PetiteCarteEnPremierTourSignaleRoiOuDame)
{
    donneMain(2, ens({C(0, 3), Dame(0), C(0, 8)}));
    joue(2, C(0, 3));
    EXPECT_TRUE(f(2).RoiDame[0]);
    joue(3, C(0, 5));
    joue(4, C(0, 6));
    joue(1, C(0, 9));
    // Leading the dame later: the signalled honour is out.
    joue(2, Dame(0));
    EXPECT_FALSE(f(2).RoiDame[0]);
}

TEST_F(Signaux, SeulsLesSignauxDUnePersonneSontControles)
{
    // Neither roi nor dame of hearts in hand: the signal is false.
    Uia::jou[2].humain = true;
    // The false promise is counted because seat 2 is marked human.
    donneMain(2, ens({C(0, 3), C(1, 4)}));
    joue(2, C(0, 3));
    EXPECT_EQ(f(2).faux, 1);
    EXPECT_EQ(f(2).Vrai, 0);
    pliComplet(3, {C(0, 4), C(0, 5), C(0, 6)});

    // The same lead by a computer seat counts nothing.
    donneMain(3, ens({C(1, 3), C(1, 8)}));
    // Seat 3 has neither honour in this suit, yet RoiDame is still set: the signal is read from
    // the card, and only the true or false tally is reserved for persons.
    pliComplet(3, {C(1, 3), C(1, 5), C(1, 6), C(1, 7)});
    EXPECT_TRUE(f(3).RoiDame[1]);
    EXPECT_EQ(f(3).faux, 0);
    EXPECT_EQ(f(3).Vrai, 0);
}

TEST_F(Signaux, LePetitDuPreneurLeveLesRefus)
{
    // The refusals are planted directly rather than signalled, so the test isolates the effect of
    // the taker leading the Petit.
    f(2).RefusAtout = true;
    f(4).RefusAtout = true;
    f(2).AtoutImpair = true;
    pliComplet(1, {Petit, A(3), A(5), A(7)});
    EXPECT_TRUE(Ufftia::ambulanceok);
    for (int q = 1; q <= 4; ++q)
        EXPECT_FALSE(f(q).RefusAtout) << q;
}

TEST_F(Signaux, LesCartesDuPreneurNeSignalentRien)
{
    // The same 3 would signal from a defender, as in the first test, but seat 1 is the taker. 255
    // means that no strong hand has been named.
    donneMain(1, ens({C(0, 3), C(0, 9)}));
    joue(1, C(0, 3));
    EXPECT_FALSE(f(1).RoiDame[0]);
    EXPECT_EQ(Ufftia::mainforte, 255);
}

TEST_F(Signaux, DeuxTenuesDansLaMemeCouleurSAnnulent)
{
    // The taker opens hearts; seats 2 and 3 each play a falling pair over two rounds.
    pliComplet(1, {C(0, 2), C(0, 9), C(0, 8), C(0, 4)});
    // Seat 4 goes up from 4 to 5, so only seats 2 and 3 signal and the count is two.
    pliComplet(1, {C(0, 3), C(0, 7), C(0, 6), C(0, 5)});
    // Seat 2 signalled first (9 then 7), then seat 3 (8 then 6): an even count clears both.
    EXPECT_FALSE(f(2).Signaltenue[0]);
    EXPECT_FALSE(f(3).Signaltenue[0]);
}

TEST_F(Signaux, UneTenueSeuleResteSignalee)
{
    // Seat 2 falls from 9 to 7 while seats 3 and 4 rise (5 to 8, 6 to 10). A single signal is an
    // odd count and stands.
    pliComplet(1, {C(0, 2), C(0, 9), C(0, 5), C(0, 6)});
    pliComplet(1, {C(0, 3), C(0, 7), C(0, 8), C(0, 10)});
    EXPECT_TRUE(f(2).Signaltenue[0]);
    EXPECT_FALSE(f(3).Signaltenue[0]);
    EXPECT_TRUE(Ufftia::tenue());
}

TEST_F(Signaux, ExcuseAuPremierTourDAtoutSignaleLePetit)
{
    // Planted so that the loop below can show the Excuse wiping an earlier odd-trump request made
    // by another seat.
    f(3).AtoutImpair = true;
    joue(1, A(10));
    joue(2, Excuse);
    EXPECT_TRUE(f(2).RefusAtout);
    EXPECT_EQ(Ufftia::mainforte, 2);
    for (int q = 1; q <= 4; ++q)
        EXPECT_FALSE(f(q).AtoutImpair) << q;
}

TEST_F(Signaux, AtoutImpairDemandeLAtout)
{
    Uia::jou[2].humain = true;
    donneMain(2, ens({A(5), A(8), A(12)}));
    // The 5 is still in hand when FFTmaj counts, so the holding judged is three trumps, not two.
    joue(2, A(5));
    EXPECT_TRUE(f(2).AtoutImpair);
    EXPECT_EQ(Ufftia::mainforte, 2);
    // Three trumps only: a false request.
    EXPECT_EQ(f(2).faux, 1);
}

TEST_F(Signaux, DoubletonHautPuisBasSurUneCouleurOuverteParLaDefense)
{
    // High then low reads as a doubleton here because a defender opened the suit; in the two guard
    // tests above, the taker had opened it. Seat 1 also falls, from 8 to 2, and must be ignored.
    pliComplet(3, {C(2, 5), C(2, 9), C(2, 8), C(2, 13)});
    pliComplet(3, {C(2, 6), C(2, 3), C(2, 2), C(2, 14)});
    EXPECT_TRUE(f(4).SignalDoubleton[2]);  // 9 then 3
    EXPECT_FALSE(f(2).SignalDoubleton[2]); // dame then roi: the roi is no lower card
    EXPECT_FALSE(f(1).SignalDoubleton[2]); // the taker signals nothing
    EXPECT_FALSE(f(3).SignalDoubleton[2]); // nor the seat that opened the suit
}

// No fixture here, so the test resets the layers itself before and after. With nbplis at 1 no
// trick is on record and the suits keep their natural order.
TEST(Predicats, AvantToutPliLaHierarchieSuitLesCouleurs)
{
    ResetCouches();
    Uia::nombre = 4;
    Uextensions::Cmeneur = 1;
    Uia::nbplis = 1;
    Ufftia::hierarchiedescouleurs();
    EXPECT_EQ(Ufftia::hierarchie, (Arr<std::uint8_t, 0, 3>{{0, 1, 2, 3}}));
    ResetCouches();
}

// Seat 1 opened suit 1 and a defender suit 2, so the order is the defence's suit, the unopened 0
// and 3, then the taker's. The first argument of appartient picks the side: false for the taker,
// true for the defence. An unopened suit does not belong to the defence.
TEST_F(Signaux, LaHierarchieMetLesCouleursDuPreneurALaFin)
{
    pliComplet(1, {C(1, 2), C(1, 9), C(1, 8), C(1, 5)});
    pliComplet(3, {C(2, 2), C(2, 9), C(2, 8), C(2, 5)});
    Ufftia::hierarchiedescouleurs();
    EXPECT_EQ(Ufftia::hierarchie, (Arr<std::uint8_t, 0, 3>{{2, 0, 3, 1}}));
    EXPECT_TRUE(Ufftia::appartient(false, 1));
    EXPECT_TRUE(Ufftia::appartient(true, 2));
    EXPECT_FALSE(Ufftia::appartient(true, 0));
}

// Two leads by the taker in different suits: the later one replaces the first as his suit.
TEST_F(Signaux, UneCouleurOuverteUneFoisPuisQuitteeNEstPlusAuPreneur)
{
    pliComplet(1, {C(1, 2), C(1, 9), C(1, 8), C(1, 5)});
    pliComplet(1, {C(2, 2), C(2, 9), C(2, 8), C(2, 5)});
    EXPECT_FALSE(Ufftia::appartient(false, 1));
    EXPECT_TRUE(Ufftia::appartient(false, 2));
}

TEST_F(Signaux, PossedeRDVeutUnSeulDesDeux)
{
    // Suit 0 has both honours, suit 1 only the dame, suit 2 neither; exactly one is required.
    // Index 4 lies beyond the plain suits and gives false.
    donneMain(2, ens({Roi(0), Dame(0), Dame(1)}));
    EXPECT_FALSE(Ufftia::possedeRD(0, 2));
    EXPECT_TRUE(Ufftia::possedeRD(1, 2));
    EXPECT_FALSE(Ufftia::possedeRD(2, 2));
    EXPECT_FALSE(Ufftia::possedeRD(4, 2));
}

// ---- Handfuls ---------------------------------------------------------------------------------

struct CasPoignee {
    const char *nom;
    int joueurs;
    TEnsCartes main;
    // Trumps listed here are preferred among the cards shown when the hand has more than the
    // announced size.
    TEnsCartes chiendeb;
    int attendue;        // size announced, 0 none
    TEnsCartes montree;  // the cards shown
};

// Its name in gtest's messages, not its bytes.
void PrintTo(const CasPoignee &c, std::ostream *os) { *os << c.nom; }

// Trump v is card 56 + v. Zero stands for the Excuse and needs its own branch, since 56 would be a
// plain card.
TEnsCartes atouts(std::initializer_list<int> valeurs)
{
    TEnsCartes e;
    for (int v : valeurs)
        e.add(v == 0 ? Excuse : 56 + v);
    return e;
}

class Poignees : public JoueursTest, public ::testing::WithParamInterface<CasPoignee> {};

// Seat 2 is both the taker and the seat to play, in the first trick.
TEST_P(Poignees, AnnonceEtCartesMontrees)
{
    const CasPoignee &c = GetParam();
    Uia::nombre = std::uint8_t(c.joueurs);
    Uia::nbplis = 1;
    Uextensions::encour = 2;
    Uextensions::Cmeneur = 2;
    Uextensions::Cmax = Garde;
    Uia::chiendeb = c.chiendeb;
    donneMain(2, c.main);
    Ufftia::FFTchoisiPoignee(2);
    EXPECT_EQ(Uextensions::NbCartPoignee(), c.attendue);
    // Cases expecting no announcement leave montree empty, so the shown cards are compared only
    // when there is one.
    if (c.attendue) {
        EXPECT_EQ(Uia::jou[2].poignee, c.montree);
    }
}

// The sizes reached are 10 and 13 at four players and 13 at three, the Excuse counting as a trump.
// Any surplus is held back: twelve trumps at four show ten and keep the 10 and 11, but if the 11
// came from the dog it is shown and the 9 and 10 are kept.
INSTANTIATE_TEST_SUITE_P(
    Cas, Poignees,
    ::testing::Values(
        CasPoignee{"dix_sans_21_ni_deux_gros", 4, atouts({0, 1, 2, 3, 4, 5, 6, 7, 8, 18}), {}, 0, {}},
        CasPoignee{"dix_sans_21_avec_deux_gros", 4, atouts({0, 1, 2, 3, 4, 5, 6, 7, 19, 18}), {}, 10,
                   atouts({1, 2, 3, 4, 5, 6, 7, 18, 19, 0})},
        CasPoignee{"onze_21_sans_petit_ni_excuse", 4, atouts({21, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), {}, 0, {}},
        CasPoignee{"onze_21_20_19_sans_petit_ni_excuse", 4, atouts({21, 20, 19, 2, 3, 4, 5, 6, 7, 8, 9}), {}, 10,
                   atouts({21, 19, 2, 3, 4, 5, 6, 7, 8, 9})},
        CasPoignee{"neuf_et_excuse", 4, atouts({21, 2, 3, 4, 5, 6, 7, 8, 9, 0}), {}, 10,
                   atouts({21, 2, 3, 4, 5, 6, 7, 8, 9, 0})},
        CasPoignee{"douze_montre_les_plus_bas", 4, atouts({21, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), {}, 10,
                   atouts({21, 1, 2, 3, 4, 5, 6, 7, 8, 9})},
        CasPoignee{"douze_garde_les_atouts_du_chien", 4, atouts({21, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}),
                   atouts({11}), 10, atouts({21, 1, 2, 3, 4, 5, 6, 7, 8, 11})},
        CasPoignee{"treize_a_quatre_double", 4, atouts({21, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), {}, 13,
                   atouts({21, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})},
        CasPoignee{"douze_a_trois_rien", 3, atouts({21, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), {}, 0, {}},
        CasPoignee{"treize_a_trois_simple", 3, atouts({21, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0}), {}, 13,
                   atouts({21, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0})}),
    [](const auto &info) { return std::string(info.param.nom); });

// The hand is the one that announces ten in the table above, so only the trick number prevents it.
TEST_F(JoueursTest, PasDePoigneeApresLePremierPli)
{
    Uia::nombre = 4;
    Uia::nbplis = 2;
    Uextensions::encour = 2;
    donneMain(2, atouts({21, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    Ufftia::FFTchoisiPoignee(2);
    EXPECT_EQ(Uextensions::NbCartPoignee(), 0);
}

// ---- Card dispatch -----------------------------------------------------------------------------

TEST_F(Signaux, AvantDernierPliLExcuseSortQuandLaDefenseAGagne)
{
    // Trick 17 of 18, with seat 2 leading its last two cards. While no defender has won a card the
    // Excuse is kept for the last trick; one card in seat 3's pile is enough to release it now.
    Uia::nbplis = 17;
    Uia::entame = 2;
    donneMain(2, ens({Excuse, C(0, 4)}));
    EXPECT_EQ(Ufftia::FFTjoue(2), C(0, 4));
    Uia::jou[3].gagne.add(C(1, 1));
    EXPECT_EQ(Ufftia::FFTjoue(2), Excuse);
}

TEST_F(Signaux, RepliSurLaPlusBasseCarteLegaleSaufLePetit)
{
    // Seat 2 leads, so following suit does not restrict it. Lowest means by card number, not rank:
    // the 5 of suit 0 goes before the 1 of suit 1. The Petit is passed over even for the 21 and
    // goes only when alone.
    Uia::entame = 2;
    donneMain(2, ens({Petit, C(1, 1), C(0, 5), A(21)}));
    EXPECT_EQ(Ufftia::nimporte(2), C(0, 5));
    donneMain(2, ens({Petit, A(21)}));
    EXPECT_EQ(Ufftia::nimporte(2), A(21));
    donneMain(2, ens({Petit}));
    EXPECT_EQ(Ufftia::nimporte(2), Petit);
    donneMain(2, {});
    EXPECT_EQ(Ufftia::nimporte(2), Ufftia::Aucune);
}

// ---- Discards ---------------------------------------------------------------------------------

TEST_F(Signaux, LExcuseAvantLesHonneurs)
{
    donneMain(3, ens({Roi(0), Excuse, Dame(1)}));
    EXPECT_EQ(Ufftia::lachebasse(3), Excuse);
    donneMain(3, ens({Roi(0), Dame(1)}));
    EXPECT_EQ(Ufftia::lachebasse(3), Dame(1));
}

TEST_F(Signaux, EntreDeuxPetitesEgalesLaCouleurAbandonneeEnDernier)
{
    // Equal ranks leave the suit order to decide. With nothing opened the card of suit 1 goes;
    // once the taker has opened suit 0, which moves that suit to the end of the hierarchy, the
    // card of suit 0 goes.
    donneMain(3, ens({C(0, 2), C(1, 2)}));
    // Guards in both suits keep rule 1 from choosing.
    f(3).Signaltenue[0] = true;
    f(3).Signaltenue[1] = true;
    EXPECT_EQ(Ufftia::lachebasse(3), C(1, 2));
    // Once the taker opened hearts, hearts is given up last.
    pliComplet(1, {C(0, 5), C(0, 6), C(0, 7), C(0, 8)});
    // Set again because FFTmaj has read four more cards since, and the guards must hold for this
    // second check too.
    f(3).Signaltenue[0] = true;
    f(3).Signaltenue[1] = true;
    EXPECT_EQ(Ufftia::lachebasse(3), C(0, 2));
}

TEST_F(Signaux, UneTenueSignaleeProtegeLaCouleurDuPreneur)
{
    // Without a guard signal the low card of the taker's suit is the discard. The flag alone, with
    // the same hand, turns the choice to the other suit.
    pliComplet(1, {C(0, 5), C(0, 6), C(0, 7), C(0, 8)});
    donneMain(3, ens({C(0, 3), C(1, 4)}));
    EXPECT_EQ(Ufftia::lachebasse(3), C(0, 3));
    f(3).Signaltenue[0] = true;
    EXPECT_EQ(Ufftia::lachebasse(3), C(1, 4));
}

TEST_F(Signaux, LePreneurDernierJetteLExcuseSurUnPliPauvre)
{
    // Only three cards, so the trick stays open with the taker to play last.
    pliComplet(2, {C(0, 5), C(0, 6), C(0, 7)});
    donneMain(1, ens({Excuse, C(1, 3)}));
    EXPECT_EQ(Ufftia::lachebasse(1), Excuse);
    // With a roi on the table he keeps it.
    ResetCouches();
    // The reset also wipes the fixture's deal, so SetUp must lay it out again before more cards
    // are played.
    SetUp();
    pliComplet(2, {Roi(0), C(0, 6), C(0, 7)});
    donneMain(1, ens({Excuse, C(1, 3)}));
    EXPECT_EQ(Ufftia::lachebasse(1), C(1, 3));
}

struct CasDcnonposee {
    const char *nom;
    TEnsCartes main;
    bool roiJoue;
    Tcarte attendue;
};

// Its name in gtest's messages, not its bytes.
void PrintTo(const CasDcnonposee &c, std::ostream *os) { *os << c.nom; }

class Dcnonposee : public Signaux, public ::testing::WithParamInterface<CasDcnonposee> {};

TEST_P(Dcnonposee, HonneurNonAssure)
{
    const CasDcnonposee &c = GetParam();
    // With the roi already out, an honour has one fewer card above it and needs one fewer small
    // card as guard.
    if (c.roiJoue)
        Uia::dejajoue.add(Roi(0));
    donneMain(3, c.main);
    EXPECT_EQ(Ufftia::dcnonposee(3), c.attendue);
}

// An honour counts as guarded with as many small cards as there are higher ones still out: one for
// the dame, two for the cavalier, one for the cavalier once the roi has fallen. Aucune means
// nothing is exposed.
INSTANTIATE_TEST_SUITE_P(
    Cas, Dcnonposee,
    ::testing::Values(CasDcnonposee{"dame_seche", ens({Dame(0)}), false, Dame(0)},
                      CasDcnonposee{"dame_seconde", ens({Dame(0), C(0, 2)}), false, Ufftia::Aucune},
                      CasDcnonposee{"cavalier_second", ens({C(0, 12), C(0, 2)}), false, C(0, 12)},
                      CasDcnonposee{"cavalier_troisieme", ens({C(0, 12), C(0, 2), C(0, 3)}), false, Ufftia::Aucune},
                      CasDcnonposee{"roi_tombe_cavalier_second", ens({C(0, 12), C(0, 2)}), true, Ufftia::Aucune},
                      CasDcnonposee{"roi_tombe_cavalier_sec", ens({C(0, 12)}), true, C(0, 12)}),
    [](const auto &info) { return std::string(info.param.nom); });

TEST_F(Signaux, RdcattaqueDonneLeRoiSousLaDame)
{
    // Makes suit 0 the taker's. In both hands the highest card of that suit is expected: the roi
    // over the dame, then the 12 over the 11 and 10.
    pliComplet(1, {C(0, 5), C(0, 6), C(0, 7), C(0, 8)});
    donneMain(3, ens({Roi(0), Dame(0), C(1, 3)}));
    EXPECT_EQ(Ufftia::rdcattaque(3), Roi(0));
    donneMain(3, ens({C(0, 11), C(0, 10), C(0, 12)}));
    EXPECT_EQ(Ufftia::rdcattaque(3), C(0, 12));
}

TEST_F(Signaux, SansAtoutChezLePreneurLaDefenseLacheSesPerdantes)
{
    // The taker opened hearts and has shown he has no trump left.
    pliComplet(1, {C(0, 5), C(0, 6), C(0, 7), C(0, 8)});
    // Set by hand, since the trick above was followed by everyone and revealed no void.
    Uia::jou[1].pisse = true;
    // Seat 3 to play on a spades lead, holding no spade and no trump.
    donneMain(3, ens({C(0, 2), C(0, 10), C(2, 1)}));
    donneMain(2, ens({C(1, 5)}));
    joue(2, C(1, 5));
    // The 2 of the taker's suit goes although the 1 of suit 2 is lower in rank. The next check
    // confirms that FFTjoue reaches the same discard.
    EXPECT_EQ(Ufftia::lacheperdantes(3), C(0, 2));
    EXPECT_EQ(Ufftia::FFTjoue(3), C(0, 2));
}

TEST_F(Signaux, PointsSurLaTable)
{
    // Three cards only, since a fourth would make finPli clear the table. The totals use a scale
    // of their own: roi, dame and cavalier give 12, where ordinary tarot scoring gives 10.5.
    pliComplet(2, {Petit, A(21), Excuse});
    EXPECT_EQ(Ufftia::pointsurtable(), 10);
    ResetCouches();
    SetUp();
    pliComplet(2, {Roi(0), Dame(0), C(0, 12)});
    EXPECT_EQ(Ufftia::pointsurtable(), 12);
}

} // namespace
