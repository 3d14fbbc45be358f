/*
 * Pins down how cards are numbered, valued, stored and laid out for display, with a few start
 * values of a seat. The tests write the model's globals directly (the player count, the seat to
 * play, the hands, the person's seat) and then call functions that take few or no arguments and
 * read those globals. What a test sets must therefore be in place before the call, and the
 * fixture's reset keeps it from reaching the next test.
 */
#include "ModeleTest.h"

#include "game/Uextensions.h"
#include "game/Uia.h"

#include <cstring>

using namespace Uextensions;

namespace {

TEnsCartes ens(std::initializer_list<int> cartes)
{
    TEnsCartes s;
    for (int c : cartes)
        s.add(c);
    return s;
}

class Cartes : public ModeleTest {};

TEST_F(Cartes, SuitBoundaries)
{
    // The first and last card of each suit. Dividing by 14 alone would not do: trumps run past 14
    // cards, so 71 and up would land in a fifth suit, and the Excuse shares suit 4 with them.
    const std::pair<int, int> cases[] = {{1, 0},  {14, 0}, {15, 1}, {28, 1}, {29, 2}, {42, 2},
                                         {43, 3}, {56, 3}, {57, 4}, {77, 4}, {78, 4}};
    for (auto [carte, suit] : cases)
        EXPECT_EQ(SuiteDe(carte), suit) << carte;
}

TEST_F(Cartes, PointsAndTheDeckTotal)
{
    const std::pair<int, double> cases[] = {{57, 4.5}, {77, 4.5}, {78, 4.5}, {58, 0.5}, {76, 0.5},
                                            {14, 4.5}, {13, 3.5}, {12, 2.5}, {11, 1.5}, {10, 0.5},
                                            {1, 0.5},  {56, 4.5}, {43, 0.5}};
    for (auto [carte, pts] : cases)
        EXPECT_DOUBLE_EQ(PointsDe(carte), pts) << carte;
    double total = 0;
    for (int c = 1; c <= 78; ++c)
        total += PointsDe(c);
    // A side suit is worth 4.5 + 3.5 + 2.5 + 1.5 + 10 x 0.5 = 17, so four give 68. The three bouts
    // add 13.5 and the 19 other trumps 9.5, which makes 91.
    EXPECT_DOUBLE_EQ(total, 91.0);
}

TEST_F(Cartes, DealSizesCoverTheDeck)
{
    // Player counts outside 3 to 5 give a hand of 0 and a dog of 6, so the sum to 78 is checked
    // only where there is a hand.
    struct { int nombre, jeu, chien; } cases[] = {{3, 24, 6}, {4, 18, 6}, {5, 15, 3}, {2, 0, 6}, {6, 0, 6}, {0, 0, 6}};
    for (auto c : cases) {
        Uia::nombre = std::uint8_t(c.nombre);
        EXPECT_EQ(NbCartJeu(), c.jeu) << c.nombre;
        EXPECT_EQ(NbCartChien(), c.chien) << c.nombre;
        if (c.jeu) {
            EXPECT_EQ(c.jeu * c.nombre + c.chien, 78);
        }
    }
}

TEST_F(Cartes, HandfulSizeOfTheSeatToPlay)
{
    Uia::nombre = 4;
    // NbCartPoignee takes no seat: it reads the kind shown by seat encour, and the player count.
    encour = 2;
    EXPECT_EQ(NbCartPoignee(), 0);
    Uia::jou[2].genrePoignee = TGenrePoignee::Triple;
    EXPECT_EQ(NbCartPoignee(), 15);
    Uia::jou[2].genrePoignee = TGenrePoignee::Double;
    EXPECT_EQ(NbCartPoignee(), 13);
    Uia::jou[2].genrePoignee = TGenrePoignee::Simple;
    EXPECT_EQ(NbCartPoignee(), 10);
    // The seat's kind stays Simple from here on; only the player count moves the size from 10 to
    // 8, then to 13.
    Uia::nombre = 5;
    EXPECT_EQ(NbCartPoignee(), 8);
    Uia::nombre = 3;
    EXPECT_EQ(NbCartPoignee(), 13);
}

TEST_F(Cartes, CardSetUsesTheSavedFileBitLayout)
{
    // Card c is bit c % 8 of byte c / 8: card 1 is bit 1 of byte 0, card 8 is bit 0 of byte 1,
    // card 78 is bit 6 of byte 9.
    TEnsCartes s = ens({1, 8, 78});
    EXPECT_EQ(s.octets[0], 0x02);
    EXPECT_EQ(s.octets[1], 0x01);
    EXPECT_EQ(s.octets[9], 0x40);
    EXPECT_EQ(s.count(), 3);
    EXPECT_TRUE(s.has(78));
    s.remove(78);
    EXPECT_FALSE(s.has(78));
    EXPECT_TRUE((s - ens({1, 8})).empty());
    EXPECT_EQ(s | ens({2}), ens({1, 2, 8}));
    EXPECT_TRUE(bouts.has(57) && bouts.has(77) && bouts.has(78) && bouts.count() == 3);
}

TEST_F(Cartes, DealRecordIs194BytesInFileOrder)
{
    // The record is copied out raw, so its fields must stay in this order without padding: two
    // single bytes, the dog at 2, then hands of 32 bytes from 34. Seat 5 starts at 34 + 4 x 32 =
    // 162 and ends at 194.
    Tdonne d;
    d.encourp = 2;
    d.nombre = 5;
    d.chien.add(78);
    d.jeux[1].add(1);
    d.jeux[5].add(77);
    unsigned char raw[194];
    std::memcpy(raw, &d, sizeof raw);
    EXPECT_EQ(raw[0], 2);
    EXPECT_EQ(raw[1], 5);
    EXPECT_EQ(raw[2 + 78 / 8], 1 << (78 % 8));
    EXPECT_EQ(raw[34], 0x02);
    EXPECT_EQ(raw[34 + 4 * 32 + 77 / 8], 1 << (77 % 8));
}

// The stored byte is the seat before the dealer: the program writes 0..n-1, the deal editor n for
// dealer seat 1. The dealer read back is the seat the deal start moves the byte on to. A deal
// loaded alone offers the person the position of the file's seat 1 (the dealer at position 1, the
// next seat at 2), at a table the dealer's.
TEST_F(Cartes, DealerByteAndDealerSeatForEachPlayerCount)
{
    for (int n = 3; n <= 5; ++n) {
        for (int octet = 0; octet <= n; ++octet) {
            Tdonne d;
            d.nombre = std::uint8_t(n);
            d.encourp = std::uint8_t(octet);
            // Bytes 0 and n both mean dealer 1. With four players, byte 3 gives dealer 4 and byte
            // 4 gives dealer 1.
            const int donneur = octet == n ? 1 : octet + 1;
            EXPECT_EQ(d.donneur(), donneur) << n << ' ' << octet;
            Uia::nombre = std::uint8_t(n);
            // aug changes its argument in place and wraps at Uia::nombre, hence the copy and the
            // count set just before.
            std::uint8_t debut = d.encourp;
            aug(debut);
            EXPECT_EQ(debut, donneur) << n << ' ' << octet;
            // Adding n keeps the dividend positive. With four players and dealer 2, (1 - 2 + 4) %
            // 4 + 1 puts seat 1 at position 4.
            EXPECT_EQ(PositionParDefaut(n, octet, TChargementDonne::Seul), (1 - donneur + n) % n + 1)
                << n << ' ' << octet;
            EXPECT_EQ(PositionParDefaut(n, octet, TChargementDonne::ATable), 1) << n << ' ' << octet;

            Tdonne e;
            e.nombre = std::uint8_t(n);
            e.setDonneur(donneur);
            // Writing uses the 0-based form alone, so a record read with byte n goes back as 0:
            // another byte, the same dealer.
            EXPECT_EQ(e.encourp, donneur - 1) << n << ' ' << octet;
            EXPECT_EQ(e.donneur(), donneur);
        }
    }
}

TEST_F(Cartes, DisplayHandFollowsSuitOrderAndDirection)
{
    Uia::nombre = 4;
    Tjou &j = Uia::jou[1];
    j.jeu = ens({78, 77, 57, 60, 1, 14, 15, 43});
    InitCartes(1);
    const Tcarte asc[] = {1, 14, 15, 43, 57, 60, 77, 78};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(j.cartes[k + 1], asc[k]) << k;
    for (int k = 9; k <= 30; ++k)
        EXPECT_EQ(j.cartes[k], 0) << k;

    // Trumps first and descending: the Excuse precedes the 21; Coeur last.
    ordrecoul = {{4, 1, 2, 3, 0}};
    // Only the trumps turn round: the hearts still rise, 1 before 14.
    ordreinv[1] = true;
    InitCartes(1);
    const Tcarte desc[] = {78, 77, 60, 57, 15, 43, 1, 14};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(j.cartes[k + 1], desc[k]) << k;
}

TEST_F(Cartes, EighteenCardHandLeavesTheRestEmpty)
{
    Uia::nombre = 4;
    Tjou &j = Uia::jou[3];
    for (int c = 1; c <= 18; ++c)
        j.jeu.add(c);
    // 99 is no card, so the zeros found past slot 18 must have been written by InitCartes.
    j.cartes.fill(99);
    InitCartes(3);
    EXPECT_EQ(j.cartes[18], 18);
    for (int k = 19; k <= 30; ++k)
        EXPECT_EQ(j.cartes[k], 0);
}

// The drawn hand's size, its first empty slot looked for by words of eight slots: every size from
// none to the taker's 30 cards at three players, the top card (78) and the hand drawn for another
// seat than the person's.
TEST_F(Cartes, TheHandDrawnCountsItsCards)
{
    Uia::nombre = 3;
    Uia::mapos = 2;
    // 30 is the 24 cards dealt plus the dog of 6. Filling downwards from 78 keeps the top card in
    // each hand but the empty one.
    for (int n = 0; n <= 30; ++n) {
        Tjou &j = Uia::jou[2];
        j.jeu.clear();
        for (int c = 78; c > 78 - n; --c)
            j.jeu.add(c);
        InitCartes(2);
        EXPECT_EQ(NbCartesEnMain(), n);
        Uia::jou[1].jeu = ens({1, 2, 3});
        InitCartes(1);
        EXPECT_EQ(NbCartesEnMain(), n) << "another seat's hand drawn";
    }
    Uia::mapos = 0;
    EXPECT_EQ(NbCartesEnMain(), 0);
}

TEST_F(Cartes, StartValuesOfASeat)
{
    const Tjou &j = Uia::jou[1];
    for (int s = 1; s <= 4; ++s)
        EXPECT_EQ(j.longues[s], 255);
    for (int s = 0; s <= 3; ++s)
        EXPECT_FALSE(j.coupe[s]);
    EXPECT_TRUE(j.coupe[4]);
    EXPECT_EQ(j.maximum, 77);
    EXPECT_EQ(Uia::CarteAppelee(2), Roi(2));
    // The top bit asks for the queen in place of the king: suit 3 starts at 43, and its thirteenth
    // card is 55. The value 255 has that bit too, yet means no card at all.
    EXPECT_EQ(Uia::CarteAppelee(0x80 | 3), 55);
    EXPECT_EQ(Uia::CarteAppelee(255), 0);
    EXPECT_EQ(BoolToStr(true), "true");
    EXPECT_EQ(BoolToStr(false), "false");
}

} // namespace
