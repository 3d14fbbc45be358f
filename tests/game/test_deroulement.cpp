// Whole deals played headless through the deal's state machine, every seat's choice scripted.

#include "ModeleTest.h"

#include "app/Uoptions.h"
#include "game/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/Ufinpartie.h"
#include "game/UinterfaceEtat.h"
#include "game/Usimulation.h"
#include "net/Ureseau.h"
#include "players/Uia.h"
#include "players/UiaSuivi.h"

#include <vector>

using namespace Uextensions;

namespace {

// The rules of play written out on their own, to check every card the deal accepts.
bool carteLegale(std::uint8_t seat, Tcarte c)
{
    // Reads the trick as it stands before the card is laid: places 1 to NumTour - 1 are filled,
    // and the seat still holds c.
    const TEnsCartes &main = Uia::jou[seat].jeu;
    if (!main.has(c))
        return false;
    // Comes before the other rules, so the Excuse may be led even in the first trick at five
    // players.
    if (c == Excuse)
        return true;
    int demandee = -1;
    int plusHautAtout = 0;
    for (int i = 1; i < NumTour; ++i) {
        const Tcarte p = pli[i];
        // The Excuse sets no suit. If it was led, the second card decides, and while it lies alone
        // the next seat is still free to choose.
        if (p == Excuse)
            continue;
        if (demandee < 0)
            demandee = CouleurDe(p);
        if (p >= Petit && p <= VingtEtUn)
            plusHautAtout = std::max<int>(plusHautAtout, p);
    }
    auto tient = [&](auto pred) {
        for (int k = 1; k <= 78; ++k)
            if (main.has(k) && pred(k))
                return true;
        return false;
    };
    auto estAtout = [](int k) { return k >= Petit && k <= VingtEtUn; };
    if (demandee < 0) {
        // At five players the called suit may not open the first trick, except with the called
        // card itself. The mask drops the bit that marks a queen, leaving the suit.
        if (Uia::nombre == 5 && Uia::nbplis == 1) {
            const int s = Uia::appelee & 0x7F;
            if (CouleurDe(c) == s && c != Uia::CarteAppelee(Uia::appelee))
                return false;
        }
        return true;
    }
    // Trumps asked for (4) skip this step and go straight to the trump rules below.
    if (demandee < 4 && tient([&](int k) { return k <= 56 && CouleurDe(k) == demandee; }))
        return CouleurDe(c) == demandee;
    // estAtout leaves out the Excuse, so a seat holding it as its only card above 56 may discard
    // freely.
    if (!tient(estAtout))
        return true;
    if (!estAtout(c))
        return false;
    // With 60 and 70 in the trick, a hand with 65 and 72 must play 72; with 65 alone, any trump it
    // holds will do. When no trump has been played the height is 0, and any trump beats it.
    if (tient([&](int k) { return estAtout(k) && k > plusHautAtout; }))
        return c > plusHautAtout;
    return true;
}

// Plain choices, with every card checked against the rules above and counted.
class ChoixVerifies : public Usimulation::TChoixSimples {
public:
    Tcarte Carte(std::uint8_t seat) override
    {
        // The choice is passed on even when it breaks a rule: it is only counted, and the test
        // checks the count after its last deal.
        const Tcarte c = TChoixSimples::Carte(seat);
        if (!carteLegale(seat, c))
            ++illegales;
        ++cartes;
        return c;
    }
    int illegales = 0;
    int cartes = 0;
};

class Deroulement : public ModeleTest {
protected:
    void SetUp() override
    {
        // The reset comes first, as it puts the units back to their start values and could undo
        // the two settings below.
        ModeleTest::SetUp();
        Uia::SourceChoix = &choix;
        // Each question box gets its default answer, so no deal waits for a person.
        Uboites::setRepondeur([](const Uboites::Boite &b) { return b.parDefaut; });
    }

    // Starts a local deal and plays it to the end.
    void joue(int nombre, std::uint32_t graine)
    {
        // The count and the seed must be set before nouvellePartie, so that a seed names the same
        // deal on each run.
        Uia::nombre = std::uint8_t(nombre);
        FixeGraine(graine);
        nouvellePartie();
        ASSERT_TRUE(Usimulation::JoueDonne()) << "state " << int(AttenteDe);
    }

    void verifieDonne()
    {
        const int n = Uia::nombre;
        const int H = NbCartJeu();
        // The 78 cards: every trick holds n cards, and tricks and the discard hold each card once.
        TEnsCartes vues = Uia::chien;
        // The set drops duplicates and the counter does not, so both reaching 78 proves that no
        // card is missing or played twice.
        int total = Uia::chien.count();
        for (int t = 1; t <= H; ++t) {
            for (int i = 1; i <= n; ++i) {
                const Tcarte c = Uia::LesPlis[t].cartes[i];
                ASSERT_TRUE(EstCarte(c)) << "trick " << t;
                vues.add(c);
                ++total;
            }
        }
        EXPECT_EQ(total, 78);
        EXPECT_EQ(vues.count(), 78);
        // Won cards: the same 78 again, each with one seat or in the discard.
        TEnsCartes gagnees = Uia::chien;
        int nbGagnees = Uia::chien.count();
        double points = 0;
        int plis = 0;
        // The seats' points leave out the discard, so it is added here once to reach the deck's
        // 91.
        Uia::chien.pourChaque([&](Tcarte c) { points += nbpoints(c); });
        for (int i = 1; i <= n; ++i) {
            gagnees |= Uia::jou[i].gagne;
            nbGagnees += Uia::jou[i].gagne.count();
            points += Uia::jou[i].points;
            plis += Uia::jou[i].Plis;
            // The end of the deal restores the hands as dealt, and stores the deal.
            EXPECT_EQ(DonneEnCours.jeux[i], Uia::jou[i].jeu) << "seat " << i;
            EXPECT_EQ(Uia::jou[i].jeu.count(), H) << "seat " << i;
        }
        TEnsCartes donnees = DonneEnCours.chien;
        for (int i = 1; i <= n; ++i)
            donnees |= DonneEnCours.jeux[i];
        // With H cards in each hand, a union of 78 also shows that hands and dog share no card: 4
        // x 18 + 6 at four players.
        EXPECT_EQ(donnees.count(), 78);
        EXPECT_EQ(DonneEnCours.nombre, n);
        EXPECT_EQ(nbGagnees, 78);
        EXPECT_EQ(gagnees.count(), 78);
        EXPECT_DOUBLE_EQ(points, 91.0);
        EXPECT_EQ(plis, H);
        int somme = 0;
        for (int i = 1; i <= n; ++i)
            somme += Ufinpartie::Explication.scores[i];
        // What some seats win the others lose, whatever the contract.
        EXPECT_EQ(somme, 0);
    }

    ChoixVerifies choix;
};

class DonnesEntieres : public Deroulement, public ::testing::WithParamInterface<int> {};

TEST_P(DonnesEntieres, SeJouentJusquAuScoreSansCarteIllegale)
{
    const int n = GetParam();
    int prises = 0;
    for (std::uint32_t graine = 1; graine <= 60; ++graine) {
        joue(n, graine);
        SCOPED_TRACE(graine);
        verifieDonne();
        // A fatal failure inside joue or verifieDonne leaves only that helper, so the test has to
        // stop itself here.
        if (HasFatalFailure())
            return;
        EXPECT_EQ(AttenteDe, 0);
        EXPECT_FALSE(PartieEnCours);
        prises += Cmax > 0;
    }
    EXPECT_EQ(choix.illegales, 0);
    // Without this, zero illegal cards could also mean that Carte was never asked.
    EXPECT_GT(choix.cartes, 0);
    EXPECT_EQ(prises, 60);
}

INSTANTIATE_TEST_SUITE_P(Joueurs, DonnesEntieres, ::testing::Values(3, 4, 5));

} // namespace
