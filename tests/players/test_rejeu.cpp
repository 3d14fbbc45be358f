// The computer replay of a finished deal, headless: the match points, the pace it takes, and
// the real deal and the person's pacing put back whether the replay ends or is left.

#include "ArbitreDonne.h"
#include "DonnesEssai.h"
#include "JoueursTest.h"

#include "game/Uextensions.h"
#include "game/UextensionsCoups.h"
#include "game/UextensionsDonne.h"
#include "game/Ufinpartie.h"
#include "game/Uia.h"
#include "game/UinterfaceEtat.h"
#include "game/Uoptions.h"
#include "players/Ualtern.h"
#include "players/UiaDispatch.h"
#include "players/Usimulation.h"

#include <vector>

using namespace Uextensions;

namespace {

TEST(PointsDeMatch, TheDifferenceBecomesItsSquareRootCutToTwoDecimals)
{
    struct Cas {
        int reel, rejoue;
        double pm;
        const char *texte;
    };
    const Cas cas[] = {
        {25, 0, 5, "5"},          // nobody bids in the replay: the real value alone
        {-25, 0, -5, "-5"},
        {40, 40, 0, "0"},         // equal values
        {30, 25, 2.23, "2,23"},   // a difference of 5: cut, not rounded to 2.24
        {25, 30, -2.23, "-2,23"}, // the real attack did worse than the replay's
        {-60, 40, -10, "-10"},
        {0, 2, -1.41, "-1,41"},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(testing::Message() << c.reel << " / " << c.rejoue);
        const double m = Ualtern::EcartPM(c.reel, c.rejoue);
        EXPECT_DOUBLE_EQ(m, c.pm);
        EXPECT_EQ(Ualtern::TextePM(m), QString::fromLatin1(c.texte));
    }
    EXPECT_EQ(Ualtern::TextePM(2.23 + 5 - 1.41), QStringLiteral("5,82"));
}

// Plain choices, with a garde for the person whatever its hand.
class GardeDeLaPersonne : public Usimulation::TChoixSimples {
public:
    std::uint8_t Contrat(std::uint8_t seat) override
    {
        return seat == 1 && Cmax < Garde ? Garde : Usimulation::TChoixSimples::Contrat(seat);
    }
};

// A local deal played to its end without windows: seat 1 is the person, answered by plain
// choices, every other seat by the computer players.
class Rejeu : public JoueursTest {
protected:
    Usimulation::TChoixSimples choix;

    struct Reel {
        Arr<Tpli, 1, 24> plis;
        Tdonne donne;
        TEnsCartes chien;
        std::uint8_t preneur, contrat, appele, nbplis;
        Arr<TEnsCartes, 1, 5> mains;
        int defense;
    };

    void SetUp() override
    {
        JoueursTest::SetUp();
        choix.premiereCarte = true;
        Uia::SourceChoix = &choix;
    }

    // Plays deals from the seed on until one is taken; keeps what the end-of-deal window shows.
    Reel joue(int nombre, std::uint32_t graine)
    {
        for (;; ++graine) {
            Uia::nombre = std::uint8_t(nombre);
            FixeGraine(graine);
            nouvellePartie();
            EXPECT_TRUE(Usimulation::JoueDonne());
            if (Cmeneur != 0)
                break;
        }
        Reel r{Uia::LesPlis, DonneEnCours, Uia::chien, Cmeneur, Cmax, Uia::appele, Uia::nbplis, {}, 0};
        for (int i = 1; i <= 5; ++i)
            r.mains[i] = Uia::jou[i].jeu;
        r.defense = Ufinpartie::Explication.scoreDefense;
        return r;
    }

    static void verifieReel(const Reel &r)
    {
        for (int t = 1; t <= 24; ++t) {
            EXPECT_EQ(Uia::LesPlis[t].entame, r.plis[t].entame) << t;
            EXPECT_TRUE(Uia::LesPlis[t].cartes == r.plis[t].cartes) << t;
        }
        EXPECT_TRUE(DonneEnCours == r.donne);
        EXPECT_EQ(Uia::chien, r.chien);
        EXPECT_EQ(Cmeneur, r.preneur);
        EXPECT_EQ(Cmax, r.contrat);
        EXPECT_EQ(Uia::appele, r.appele);
        EXPECT_EQ(Uia::nbplis, r.nbplis);
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(Uia::jou[i].jeu, r.mains[i]) << i;
        EXPECT_EQ(Ufinpartie::Explication.scoreDefense, r.defense);
        EXPECT_EQ(Uia::mapos2, 1);
        EXPECT_EQ(AttenteDe, Uextensions::Attente::AucuneDonne);
        EXPECT_FALSE(PartieEnCours);
        EXPECT_TRUE(DoitDistribuer);
    }

    // The person's own pacing: slow, with every click wait on.
    static void reglagesDeLaPersonne()
    {
        Uoptions::DelaiPli = 9;
        Uoptions::DelaiCarte = 1;
        Uoptions::DelaiContrat = 5;
        Uoptions::AttPliClick = Uoptions::AttCartClick = Uoptions::AttContratClick = true;
    }

    static void verifieReglages(int pli, int carte, int contrat, bool clics)
    {
        EXPECT_EQ(Uoptions::DelaiPli, pli);
        EXPECT_EQ(Uoptions::DelaiCarte, carte);
        EXPECT_EQ(Uoptions::DelaiContrat, contrat);
        EXPECT_EQ(Uoptions::AttPliClick, clics);
        EXPECT_EQ(Uoptions::AttCartClick, clics);
        EXPECT_EQ(Uoptions::AttContratClick, clics);
    }
};

// Each speed sets the replay's pace; leaving the replay where it is puts back the person's
// pacing and the real deal, and nothing of the replay runs afterwards.
TEST_F(Rejeu, TheSpeedSetsThePaceAndLeavingPutsTheRealDealBack)
{
    const Reel reel = joue(4, 3);
    struct Cas {
        int vitesse, pli, carte, contrat;
    };
    for (const Cas &c : {Cas{1, 9, 1, 5}, Cas{2, 4, 0, 2}, Cas{3, 2, 0, 0}}) {
        SCOPED_TRACE(c.vitesse);
        reglagesDeLaPersonne();
        Uoptions::VitessePM = c.vitesse;
        Ualtern::IAReplay();
        ASSERT_TRUE(Ualtern::iareplayencours);
        EXPECT_TRUE(Uinterface::Panneaux[1].contains(QStringLiteral("[IA]Comparaison en cours...")));
        verifieReglages(c.pli, c.carte, c.contrat, false);
        // Every seat is the computer's, the person's included.
        EXPECT_EQ(Uia::mapos2, 6);
        for (int i = 1; i <= 4; ++i)
            EXPECT_FALSE(Uia::jou[i].humain) << i;
        EXPECT_TRUE(PartieEnCours);
        EXPECT_EQ(Uia::nbplis, 1);
        // One card of the replay, then the window closes.
        ASSERT_TRUE(Usimulation::Etape());
        Ualtern::ArreteReplay();
        EXPECT_FALSE(Ualtern::iareplayencours);
        verifieReglages(9, 1, 5, true);
        verifieReel(reel);
        EXPECT_FALSE(attente.active);
        EXPECT_FALSE(Uia::CoupPrevu());
        EXPECT_TRUE(Uinterface::Panneaux[1].isEmpty());
        EXPECT_EQ(Ualtern::totptsmatch, 0);
    }

    // Speed 0: the status message only.
    reglagesDeLaPersonne();
    Uoptions::VitessePM = 0;
    Ualtern::IAReplay();
    EXPECT_FALSE(Ualtern::iareplayencours);
    EXPECT_TRUE(Uinterface::Panneaux[1].contains(QStringLiteral("[IA]Comparaison en cours...")));
    verifieReglages(9, 1, 5, true);
    verifieReel(reel);
}

// Played to its end, the replay shows its match points once and puts everything back; a second
// deal's points add to the first's.
TEST_F(Rejeu, ThePointsOfEachReplayAreShownAndSummed)
{
    struct Vu {
        bool positif;
        QString texte, bulle;
    };
    std::vector<Vu> vus;
    Ualtern::AffichePM = [&](bool positif, const QString &texte, const QString &bulle) {
        vus.push_back({positif, texte, bulle});
    };
    double total = 0;
    for (std::uint32_t graine : {3u, 8u}) {
        SCOPED_TRACE(graine);
        const Reel reel = joue(4, graine);
        reglagesDeLaPersonne();
        vus.clear();
        Ualtern::IAReplay();
        ASSERT_TRUE(Ualtern::iareplayencours);
        ASSERT_TRUE(Usimulation::JoueDonne());
        EXPECT_FALSE(Ualtern::iareplayencours);
        verifieReglages(9, 1, 5, true);
        verifieReel(reel);
        ASSERT_EQ(vus.size(), 1u);
        // The replay's own value stands in brackets, the difference before it.
        const QString entre = QStringLiteral(" PM (") + QString::number(-Ualtern::IARpts) + QLatin1Char(')');
        ASSERT_TRUE(vus[0].texte.endsWith(entre)) << vus[0].texte.toStdString();
        const double m = QLocale(QLocale::French).toDouble(vus[0].texte.chopped(entre.size()));
        EXPECT_EQ(vus[0].positif, m >= 0);
        total += m;
        EXPECT_NEAR(Ualtern::totptsmatch, total, 1e-9);
        EXPECT_EQ(vus[0].bulle, Ualtern::TextePM(Ualtern::totptsmatch) + QStringLiteral(" PM cumulés"));
        // Closing the window afterwards changes nothing more.
        Ualtern::ArreteReplay();
        verifieReglages(9, 1, 5, true);
        verifieReel(reel);
    }
    // The total starts again with the score tables.
    RAZscores();
    EXPECT_EQ(Ualtern::totptsmatch, 0);
}

// The replay runs the ordinary deal machinery, so the referee judges it as any deal, at every
// player count with the dealer turning: the real deal first, then its replay (whose bids, call,
// discard and handfuls are made without being announced: the seats' records stand for them).
TEST_F(Rejeu, LArbitreValideLaDonneEtSonRejeu)
{
    Uoptions::VitessePM = 3;
    TRecitDonne recit;
    for (int n : {3, 4, 5}) {
        int rejeux = 0;
        for (std::uint32_t graine = 1; graine <= 12; ++graine) {
            const std::string nom = std::to_string(n) + " joueurs, graine " + std::to_string(graine);
            joue(n, graine);
            auto fautes = jugeDonne(recit, nom);
            ASSERT_TRUE(fautes.empty()) << arbitre::Texte(fautes);
            Ualtern::IAReplay();
            if (!PartieEnCours) {
                Ualtern::ArreteReplay(); // nobody bid in the replay: the window closes
                continue;
            }
            ASSERT_TRUE(Usimulation::JoueDonne());
            ASSERT_FALSE(Ualtern::iareplayencours);
            arbitre::Options muets;
            muets.coupsMuets = true;
            fautes = jugeDonne(recit, nom + ", rejeu", muets);
            ASSERT_TRUE(fautes.empty()) << arbitre::Texte(fautes);
            ++rejeux;
        }
        EXPECT_GE(rejeux, 6) << n;
    }
}

// A replay in which seats announce miseres plays to its end under the fatal check: its labels
// say its own announcements, unheard. Seat 2 holds the trumps 4 to 21 and the dog the Excuse, so
// the three other seats hold no trump and each announces the misere d'atout with its first card.
TEST_F(Rejeu, UnRejeuAvecDesMiseresVaJusquAuBoutSousLeControle)
{
    Uoptions::MiseresAutorisees = true;
    Uoptions::VitessePM = 3;
    donnes::imposeGardeContre(2);
    lancePartie(donnes::donneDesAtouts(2));
    ASSERT_TRUE(Usimulation::JoueDonne());
    donnes::libereContrats();
    ASSERT_EQ(Cmeneur, 2);
    // As the end-of-deal window starts it: the computer players hold every seat.
    Uia::SourceChoix = nullptr;
    Ualtern::IAReplay();
    ASSERT_TRUE(Ualtern::iareplayencours);
    while (Uia::nbplis == 1)
        ASSERT_TRUE(Usimulation::Etape());
    for (int i : {1, 3, 4})
        EXPECT_TRUE(Uia::jou[i].misatout) << i;
    ASSERT_TRUE(Usimulation::JoueDonne());
    EXPECT_FALSE(Ualtern::iareplayencours);
    EXPECT_EQ(DerniereIncoherence, QString());
    Uia::SourceChoix = &choix;
}

// The worked cases, on deals whose replayed value is known: seat 2's imposed garde contre with
// the trumps 4 to 21 is worth 524 in the replay too (80 points with one oudler, (25 + 29) x 6
// and the slam nobody announced), against the real value the window shows; and a garde of the
// person that nobody takes in the replay.
TEST_F(Rejeu, TheWorkedCasesOfTheMatchPoints)
{
    struct Vu {
        bool positif;
        QString texte;
    };
    std::vector<Vu> vus;
    Ualtern::AffichePM = [&](bool positif, const QString &texte, const QString &) { vus.push_back({positif, texte}); };
    struct Cas {
        int reel;
        const char *texte;
        bool positif;
    };
    // The replay's taker is not the person: a difference in the attack's favour is against it.
    for (const Cas &c : {Cas{524, "0 PM (-524)", true}, Cas{529, "-2,23 PM (-524)", false},
                         Cas{519, "2,23 PM (-524)", true}}) {
        SCOPED_TRACE(c.reel);
        donnes::imposeGardeContre(2);
        lancePartie(donnes::donneDesAtouts(2));
        ASSERT_TRUE(Usimulation::JoueDonne());
        donnes::libereContrats();
        ASSERT_EQ(Cmeneur, 2);
        ASSERT_EQ(Cmax, GardeContre);
        ASSERT_EQ(Ufinpartie::Explication.scoreDefense, -524);
        Ufinpartie::Explication.scoreDefense = -c.reel;
        vus.clear();
        Ualtern::IAReplay();
        ASSERT_TRUE(Usimulation::JoueDonne());
        ASSERT_EQ(vus.size(), 1u);
        EXPECT_EQ(vus[0].texte, QString::fromUtf8(c.texte));
        EXPECT_EQ(vus[0].positif, c.positif);
    }

    // The person's garde on a weak hand: the computer passes in its place, so does everyone, and
    // the real value alone counts: 25 gives 5 PM.
    GardeDeLaPersonne garde;
    Uia::SourceChoix = &garde;
    const double avant = Ualtern::totptsmatch;
    lancePartie(donnes::donneFaible());
    ASSERT_TRUE(Usimulation::JoueDonne());
    ASSERT_EQ(Cmeneur, 1);
    Ufinpartie::Explication.scoreDefense = -25;
    vus.clear();
    Ualtern::IAReplay();
    ASSERT_EQ(vus.size(), 1u);
    EXPECT_EQ(vus[0].texte, QStringLiteral("5 PM"));
    EXPECT_TRUE(vus[0].positif);
    EXPECT_DOUBLE_EQ(Ualtern::totptsmatch, avant + 5);
    EXPECT_TRUE(Uinterface::Panneaux[1].isEmpty());
    EXPECT_EQ(Cmeneur, 1);
    EXPECT_EQ(Uia::nbplis, 18);
    Ualtern::ArreteReplay();
    Uia::SourceChoix = &choix;
}

} // namespace
