// The classic player's own decisions, situation by situation: the bid reckoning, the call, the
// discard, the five-player handful and a few leads. The live table's generator makes the draws
// known in advance.

#include "JoueursTest.h"

#include <vector>

#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "net/Ulive.h"
#include "game/Uia.h"
#include "players/UiaClassique.h"
#include "players/UiaDispatch.h"
#include "game/UiaSuivi.h"

using namespace Uextensions;

namespace {

void donneMain(std::uint8_t seat, const TEnsCartes &main)
{
    Tjou &j = Uia::jou[seat];
    j.jeu = main;
    j.coul = {};
    main.pourChaque([&](Tcarte c) { ++j.coul[SuiteDe(c)]; });
}

// The next draw of getIArandom(100) gives r (the live table's sequence).
void prochainTirage100(int r)
{
    Ulive::IsLive = true;
    Uia::lastIArandom = (r + 87) % 100;
}

class Classique : public JoueursTest {};

// ---- Bid ----------------------------------------------------------------------------------------

TEST_F(Classique, LeCompteDeLaMainDonneLeContrat)
{
    Uia::nombre = 4;
    // The 21, the Petit, the Excuse, trumps 2 to 8, king, queen, ace and 2 of hearts, ace and 2
    // of spades and of diamonds, no club: 65, then 54, 41, and 45 with the void: a garde sans.
    donneMain(1, ens({atout(21), atout(1), Excuse, atout(2), atout(3), atout(4), atout(5), atout(6), atout(7),
                      atout(8), coeur(14), coeur(13), coeur(1), coeur(2), pique(1), pique(2), carreau(1),
                      carreau(2)}));
    EXPECT_EQ(Uia::compteMain(1, 0, 0), 45);
    EXPECT_EQ(Uia::prend(1, 0), GardeSans);
    EXPECT_EQ(Uia::prend(1, Garde), GardeSans);
    // A bid not above the best so far is a pass.
    EXPECT_EQ(Uia::prend(1, GardeSans), Passe);
    // The adjustment moves the count.
    EXPECT_EQ(Uia::compteMain(1, 0, 7), 52);
    EXPECT_EQ(Uia::prendAjuste(1, 0, 7), GardeContre);
    EXPECT_EQ(Uia::compteMain(1, 0, -50), 45); // not applied: the count would fall to zero or below
}

TEST_F(Classique, LesBornesDesContrats)
{
    const struct {
        int compte;
        std::uint8_t contrat;
    } cas[] = {{0, Passe},      {25, Passe},     {26, Petite},      {32, Petite},      {33, Garde},
               {41, Garde},     {42, GardeSans}, {50, GardeSans},   {51, GardeContre}, {200, GardeContre},
               {201, Passe},    {255, Passe}};
    for (const auto &c : cas)
        EXPECT_EQ(Uia::contratPourCompte(c.compte), c.contrat) << c.compte;
}

TEST_F(Classique, ACinqUnRoiVautMoinsQuandQuelquUnAPris)
{
    Uia::nombre = 5;
    donneMain(1, ens({coeur(14), pique(14), carreau(14), trefle(14), coeur(13), pique(13), atout(21), atout(1),
                      Excuse, atout(15), atout(16), atout(17), atout(18), atout(19), atout(20)}));
    EXPECT_EQ(Uia::compteMain(1, 0, 0) - Uia::compteMain(1, Petite, 0), 8);
}

TEST_F(Classique, UnPetitSansAtoutsEtDesCouleursLongues)
{
    Uia::nombre = 4;
    // The Petit with 3 trumps in all loses 5; a suit of 7 cards adds 4.
    donneMain(1, ens({atout(1), atout(2), atout(3), coeur(1), coeur(2), coeur(3), coeur(4), coeur(5), coeur(6),
                      coeur(7), pique(14), pique(13), pique(12), carreau(14), carreau(13), carreau(12),
                      trefle(14), trefle(13)}));
    // 14 + 2 * 2 + 3 * 12 - 2 = 52; -5 = 47; +4 = 51; -11 = 40; -11 = 29; few trumps: -6 = 23.
    EXPECT_EQ(Uia::compteMain(1, 0, 0), 23);
}

// ---- Call ---------------------------------------------------------------------------------------

struct CasAppel {
    const char *nom;
    std::uint8_t contrat;
    int r;
    std::vector<int> main;
    std::uint8_t attendu;
};

// Its name in gtest's messages, not its bytes.
void PrintTo(const CasAppel &c, std::ostream *os) { *os << c.nom; }

class Appel : public Classique, public ::testing::WithParamInterface<CasAppel> {};

TEST_P(Appel, ChoisitLaCouleur)
{
    const CasAppel &c = GetParam();
    Uia::nombre = 5;
    TEnsCartes main;
    for (int k : c.main)
        main.add(k);
    donneMain(1, main);
    prochainTirage100(c.r);
    EXPECT_EQ(Uia::faitappel(1, c.contrat), c.attendu);
}

// Hands of 15 cards; the trumps only fill them.
INSTANTIATE_TEST_SUITE_P(
    Cas, Appel,
    ::testing::Values(
        // Singletons of hearts and clubs without their kings: a low draw stops at hearts...
        CasAppel{"singletonCoeur", GardeSans, 10,
                 {coeur(3), trefle(5), pique(1), pique(2), pique(3), pique(14), carreau(1), carreau(2),
                  carreau(3), carreau(14), atout(2), atout(3), atout(4), atout(5), atout(6)},
                 Coeur},
        // ...a high one keeps the last singleton.
        CasAppel{"singletonTrefle", GardeContre, 80,
                 {coeur(3), trefle(5), pique(1), pique(2), pique(3), pique(14), carreau(1), carreau(2),
                  carreau(3), carreau(14), atout(2), atout(3), atout(4), atout(5), atout(6)},
                 Trefle},
        // Draws 48 to 50 skip the singleton scan: the short-suit rule takes the shortest suit
        // without its king.
        CasAppel{"sansSingleton", GardeSans, 49,
                 {coeur(3), coeur(4), pique(1), pique(2), pique(3), pique(14), carreau(1), carreau(2),
                  carreau(3), trefle(1), atout(2), atout(3), atout(4), atout(5), atout(6)},
                 Trefle},
        // At a garde the shortest suit holds its king: the next shortest.
        CasAppel{"courteAvecRoi", Garde, 50,
                 {pique(14), coeur(14), coeur(1), coeur(2), coeur(3), coeur(4), carreau(1), carreau(2),
                  trefle(1), trefle(2), trefle(3), atout(2), atout(3), atout(4), atout(5)},
                 Carreau},
        // At a garde sans a void suit is not called; a low draw leaves only the two longest.
        CasAppel{"videExclue", GardeSans, 3,
                 {coeur(1), coeur(2), coeur(3), coeur(4), coeur(5), pique(1), pique(2), pique(3), pique(14),
                  carreau(1), carreau(2), atout(2), atout(3), atout(4), atout(5)},
                 Coeur},
        // All four kings: five draws of the suit, the last whatever it holds ((10 + 5) mod 4).
        CasAppel{"quatreRois", Petite, 10,
                 {coeur(14), pique(14), carreau(14), trefle(14), coeur(1), pique(1), carreau(1), trefle(1),
                  atout(2), atout(3), atout(4), atout(5), atout(6), atout(7), atout(8)},
                 Trefle}),
    [](const auto &info) { return std::string(info.param.nom); });

// ---- Discard ------------------------------------------------------------------------------------

TEST_F(Classique, AQuatreLaDameSecheEtLesPetitesCartesVontAuChien)
{
    Uia::nombre = 4;
    donneMain(1, ens({coeur(13), pique(14), pique(2), pique(3), pique(4), pique(5), pique(6), carreau(7),
                      carreau(8), carreau(9), trefle(14), trefle(13), trefle(12), trefle(11), trefle(10),
                      trefle(9), atout(21), atout(1), Excuse, atout(5), atout(6), atout(7), atout(8), atout(9)}));
    Uia::faitchien(1);
    EXPECT_EQ(Uia::chien, ens({coeur(13), carreau(7), carreau(8), carreau(9), trefle(13), trefle(11)}));
    EXPECT_EQ(Uia::jou[1].jeu.count(), 18);
    EXPECT_EQ(Uia::jou[1].coul[Coeur], 0);
    EXPECT_EQ(Uia::jou[1].coul[Trefle], 4);
}

TEST_F(Classique, ACinqLaCouleurAppeleeCourteGardeSonRoi)
{
    Uia::nombre = 5;
    Uia::appelee = Coeur;
    const TEnsCartes main = ens({coeur(14), coeur(13), coeur(2), pique(1), pique(2), pique(3), pique(4), carreau(1),
                                 carreau(2), carreau(3), carreau(4), trefle(1), trefle(2), trefle(3), trefle(4),
                                 atout(5), atout(6), atout(7)});
    const struct {
        int r;
        TEnsCartes chien;
    } cas[] = {
        // A high draw gives up the queen too; the king is never walked.
        {90, ens({coeur(13), coeur(2), trefle(4)})},
        // Otherwise the first card (the queen) stays with the king.
        {50, ens({coeur(2), trefle(4), trefle(3)})},
        // A low draw leaves the called suit alone.
        {5, ens({trefle(4), trefle(3), trefle(2)})},
    };
    for (const auto &c : cas) {
        donneMain(1, main);
        Uia::chien.clear();
        prochainTirage100(c.r);
        Uia::faitchien(1);
        EXPECT_EQ(Uia::chien, c.chien) << c.r;
        EXPECT_TRUE(Uia::jou[1].jeu.has(coeur(14)));
    }
}

TEST_F(Classique, SansAutreCarteLeChienPrendDesAtoutsMaisNiRoiNiBout)
{
    for (bool live : {false, true}) {
        Uia::nombre = 4;
        Ulive::IsLive = live;
        Uia::lastIArandom = 1;
        donneMain(1, ens({coeur(14), pique(14), carreau(14), trefle(14), coeur(13), pique(12), atout(1), atout(2),
                          atout(3), atout(4), atout(5), atout(6), atout(7), atout(8), atout(9), atout(10),
                          atout(11), atout(12), atout(13), atout(14), atout(15), atout(16), atout(21), Excuse}));
        Uia::chien.clear();
        Uia::faitchien(1);
        SCOPED_TRACE(live);
        EXPECT_EQ(Uia::chien.count(), 6);
        EXPECT_TRUE(Uia::chien.has(coeur(13)));
        EXPECT_TRUE(Uia::chien.has(pique(12)));
        Uia::chien.pourChaque([](Tcarte c) {
            EXPECT_FALSE(EstBout(c)) << int(c);
            EXPECT_FALSE(c <= 56 && c % 14 == 0) << int(c);
        });
        EXPECT_EQ(Uia::jou[1].jeu.count(), 18);
        EXPECT_EQ(Uia::jou[1].coul[Atout], 14);
    }
}

// ---- Five-player handful -------------------------------------------------------------------------

class Poignee : public Classique {
protected:
    void SetUp() override
    {
        Classique::SetUp();
        Uia::nombre = 5;
        Uia::nbplis = 1;
        Cmeneur = 1;
        Cmax = Garde;
    }
};

TEST_F(Poignee, UnDefenseurAvecHuitAtoutsEtLExcuseNeMontreRien)
{
    FixeGraine(3);
    for (int essai = 0; essai < 50; ++essai) {
        Tjou &j = Uia::jou[2];
        j = Tjou{};
        j.camp = 2;
        donneMain(2, ens({atout(1), atout(2), atout(3), atout(4), atout(5), atout(6), atout(7), atout(8), Excuse,
                          coeur(1), coeur(2), coeur(3), pique(1), pique(2), pique(3)}));
        Uia::IAchoisiPoignee(2);
        EXPECT_EQ(j.genrePoignee, TGenrePoignee::Aucune);
        EXPECT_TRUE(j.poignee.empty());
    }
}

TEST_F(Poignee, LePreneurMontreSelonLeDernierTirage)
{
    const struct {
        const char *nom;
        TEnsCartes main;
        int tirage;                    // the draw of max 2
        bool simple;
        TEnsCartes montres;
    } cas[] = {
        {"neufAtoutsTirage0",
         ens({atout(2), atout(3), atout(4), atout(5), atout(6), atout(7), atout(8), atout(9), atout(10), coeur(1),
              coeur(2), coeur(3), pique(1), pique(2), pique(3)}),
         0, true, ens({atout(2), atout(3), atout(4), atout(5), atout(6), atout(7), atout(8), atout(9)})},
        {"neufAtoutsTirage1",
         ens({atout(2), atout(3), atout(4), atout(5), atout(6), atout(7), atout(8), atout(9), atout(10), coeur(1),
              coeur(2), coeur(3), pique(1), pique(2), pique(3)}),
         1, false, TEnsCartes{}},
        // Eight trumps with the Petit and the Excuse: the eight trumps, the Petit among them.
        {"huitAtoutsEtExcuse",
         ens({atout(1), atout(3), atout(4), atout(5), atout(6), atout(7), atout(8), atout(9), Excuse, coeur(1),
              coeur(2), coeur(3), pique(1), pique(2), pique(3)}),
         0, true, ens({atout(1), atout(3), atout(4), atout(5), atout(6), atout(7), atout(8), atout(9)})},
        // Nine trumps with the Petit: the Petit stays hidden.
        {"neufAtoutsDontLePetit",
         ens({atout(1), atout(3), atout(4), atout(5), atout(6), atout(7), atout(8), atout(9), atout(10), Excuse,
              coeur(1), coeur(2), coeur(3), pique(1), pique(2)}),
         0, true, ens({atout(3), atout(4), atout(5), atout(6), atout(7), atout(8), atout(9), atout(10)})},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        Tjou &j = Uia::jou[1];
        j = Tjou{};
        j.camp = 1;
        donneMain(1, c.main);
        Ulive::IsLive = true;
        Uia::lastIArandom = c.tirage == 0 ? 1 : 0; // (3 x + 13) mod 2
        Uia::IAchoisiPoignee(1);
        EXPECT_EQ(j.genrePoignee, c.simple ? TGenrePoignee::Simple : TGenrePoignee::Aucune);
        EXPECT_EQ(j.poignee, c.montres);
    }
}

// ---- Lead ---------------------------------------------------------------------------------------

class Entame : public Classique {
protected:
    void SetUp() override
    {
        Classique::SetUp();
        Uia::nombre = 4;
        Cmeneur = 1;
        Cmax = Garde;
        for (int i = 1; i <= 4; ++i) {
            Uia::jou[i].camp = i == 1 ? 1 : 2;
            Uia::jou[i].ami = Uia::jou[i].camp;
        }
        Uia::couleur = 255;
        NumTour = 1;
    }
};

TEST_F(Entame, LExcuseAvantLeDernierPli)
{
    Uia::nbplis = 17;
    Uia::jou[1].Plis = 5;
    donneMain(2, ens({Excuse, coeur(3)}));
    EXPECT_EQ(Uia::debut(2), Excuse);
    // When the taker has won every trick, a master card goes instead.
    Uia::jou[1].Plis = 16;
    donneMain(2, ens({Excuse, coeur(14)}));
    EXPECT_EQ(Uia::debut(2), coeur(14));
}

TEST_F(Entame, SeulementDesAtoutsEtLExcuse)
{
    Uia::nbplis = 10;
    const struct {
        int r;
        Tcarte attendu;
    } cas[] = {{30, Excuse}, {21, Excuse}, {20, atout(15)}, {0, atout(15)}};
    for (const auto &c : cas) {
        donneMain(3, ens({Excuse, atout(3), atout(9), atout(15)}));
        prochainTirage100(c.r);
        EXPECT_EQ(Uia::debut(3), c.attendu) << c.r;
    }
}

TEST_F(Entame, LeTirageAuHasardNEntamePasLePetitAvantLaFin)
{
    // Only the Petit and low hearts, nothing any rule picks for a seat opposite the taker: the
    // draw never leads the Petit.
    FixeGraine(11);
    Uia::nbplis = 5;
    for (int essai = 0; essai < 100; ++essai) {
        donneMain(3, ens({atout(1), coeur(2), coeur(3)}));
        EXPECT_NE(Uia::debut(3), Petit);
    }
}

// The suit order is the one set at the deal's set-up: a hand shortened since then still leads
// from the suit that was longest. Hearts were six and spades three; four hearts have gone.
TEST_F(Entame, LOrdreDesCouleursEstCeluiDeLaDonne)
{
    Uia::nbplis = 5;
    donneMain(1, ens({coeur(2), coeur(3), coeur(4), coeur(5), coeur(6), coeur(7), pique(2), pique(3), pique(4),
                      atout(2)}));
    Uia::initlongues(1);
    for (int r = 4; r <= 7; ++r) {
        Uia::enleve(1, coeur(r));
        Uia::dejajoue.add(coeur(r));
    }
    Uia::couljouee[0] = 2;
    ASSERT_EQ(Uia::jou[1].longues[1], 0);
    // The taker's long suit is still hearts, whose lowest card below the knight goes.
    EXPECT_EQ(Uia::debut(1), coeur(2));
    EXPECT_EQ(Uia::jou[1].longues[1], 0);
}

TEST_F(Entame, LePreneurSansAtoutEntameSaTroisiemeCouleurOuUneMaitresse)
{
    Uia::nbplis = 12;
    for (int i = 2; i <= 4; ++i)
        Uia::jou[i].pisse = true;
    // Nobody can trump: with a master in hand, the third suit by length when he holds one...
    // (each hand ordered by length as the deal's set-up does)
    donneMain(1, ens({coeur(2), coeur(3), coeur(14), pique(5), pique(6), carreau(5)}));
    Uia::initlongues(1);
    EXPECT_EQ(Uia::debut(1), carreau(5));
    // ...and the master otherwise.
    donneMain(1, ens({coeur(2), coeur(3), coeur(14), pique(5), pique(6)}));
    Uia::initlongues(1);
    EXPECT_EQ(Uia::debut(1), coeur(14));
    // Without a master, his long suit from the bottom.
    donneMain(1, ens({coeur(2), coeur(3), coeur(4), pique(5), pique(6), carreau(5)}));
    Uia::initlongues(1);
    EXPECT_EQ(Uia::debut(1), coeur(2));
}

} // namespace
