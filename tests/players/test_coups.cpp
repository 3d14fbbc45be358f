// The deal's move entries on a dealt deal: a move the rules refuse changes nothing, and the check
// that the deal is whole finds a card lost or doubled and points that do not add up.

#include "ModeleTest.h"

#include "base/Uboites.h"
#include "game/Uextensions.h"
#include "game/UextensionsCoups.h"
#include "game/UextensionsDonne.h"
#include "game/Uia.h"
#include "game/UiaSuivi.h"
#include "game/UinterfaceEtat.h"
#include "game/Uoptions.h"
#include "game/UreseauTable.h"
#include "net/Ureseau.h"
#include "players/Usimulation.h"

#include <functional>
#include <utility>
#include <vector>

using namespace Uextensions;

namespace {

// The person (seat 1) takes a garde; the other seats pass.
class PersonnePrend : public Usimulation::TChoixSimples {
public:
    // Garde is bid only while Cmax is below it, so once another seat has bid that high the person
    // passes too.
    std::uint8_t Contrat(std::uint8_t seat) override { return seat == 1 && Cmax < Garde ? Garde : Passe; }
};

// What a refused move must leave as it was.
struct Instantane {
    std::uint8_t attente, encour, numTour, nbplis, couleur;
    Arr<Tcarte, 1, 5> pli;
    Arr<TEnsCartes, 1, 5> mains;
    Arr<std::uint8_t, 1, 5> contrats;
    Arr<Tcarte, 1, 5> cartes;
    TEnsCartes chien;
    std::uint8_t appelee;
    // Counts the lines in EnvoisRecents, so a move that is refused but still sent shows up as a
    // difference.
    qsizetype envois;

    static Instantane prend()
    {
        // The values follow the order in which the fields are declared, so a new field needs its
        // value at the same place here. The three empty braces are the per-seat arrays that the
        // loop fills.
        Instantane i{AttenteDe, Uextensions::encour, NumTour, Uia::nbplis, Uia::couleur, Uextensions::pli, {}, {}, {}, Uia::chien,
                     Uia::appelee, Ureseau::EnvoisRecents.size()};
        // Goes through all five entries although these deals have four seats, so a write to the
        // unused seat is noticed as well.
        for (int s = 1; s <= 5; ++s) {
            i.mains[s] = Uia::jou[s].jeu;
            i.contrats[s] = Uia::jou[s].contrat;
            i.cartes[s] = Uia::jou[s].carte;
        }
        return i;
    }
    // Compares member by member, so a field added above takes part in the check without any change
    // here.
    bool operator==(const Instantane &) const = default;
};

class Coups : public ModeleTest {
protected:
    void SetUp() override
    {
        ModeleTest::SetUp();
        // Every box is answered at once with its default, so no test waits for a user.
        Uboites::setRepondeur([](const Uboites::Boite &b) { return b.parDefaut; });
        Uoptions::AffPersonne = false;
        // Points into the fixture, so the choices can be asked for only while the test object
        // lives.
        Uia::SourceChoix = &choix;
        Uia::nombre = 4;
        // The seed is fixed before the game starts so that the tests, which need certain kinds of
        // hands to come up, meet the same ones on each run.
        FixeGraine(11);
        nouvellePartie();
    }
    // Plays on headless until the person is to act in the given state and the condition holds.
    bool jusqua(std::uint8_t etat, const std::function<bool()> &condition = [] { return true; })
    {
        // The bound turns a deal that never reaches the wanted state into a false result instead
        // of an endless loop.
        for (int k = 0; k < 2000; ++k) {
            // Tested before any step is played, so a deal already in the wanted state is left
            // where it is.
            if (AttenteDe == etat && condition())
                return true;
            if (AttenteDe == Uextensions::Attente::AucuneDonne || !Usimulation::Etape())
                return false;
        }
        return false;
    }
    // A card of the person's hand that the rule refuses now; 0 when none.
    static Tcarte carteInterdite()
    {
        Tcarte r = 0;
        // The visit goes on through the whole hand, but the test on r keeps the first refused
        // card. 0 can mean none because cards are numbered from 1.
        Uia::jou[Uia::mapos].jeu.pourChaque([&](Tcarte c) {
            if (!r && !Uia::peutjouer(Uia::mapos, c))
                r = c;
        });
        return r;
    }
    PersonnePrend choix;
};

TEST_F(Coups, UnCoupRefuseNeChangeRien)
{
    // Waiting for a hand that holds a refused card makes sure the first case below tries a real
    // card and not 0.
    ASSERT_TRUE(jusqua(3, [] { return carteInterdite() != 0; }));
    // The deal goes on as a hosted table's, so that what is sent shows.
    Ureseau::JeuReseau = true;
    Ureseau::IsServ = true;
    const std::uint8_t moi = Uia::mapos;
    // The next seat, wrapping round the table: with four players, 1 gives 2 and 4 gives 4 % 4 + 1
    // = 1.
    const std::uint8_t autre = moi % Uia::nombre + 1;
    const Tcarte ailleurs = [&] {
        Tcarte r = 0;
        Uia::jou[autre].jeu.pourChaque([&](Tcarte c) { r = r ? r : c; });
        return r;
    }();
    // The moves are lambdas, so each one runs only when the loop calls it. As a refused move
    // changes nothing, all the cases start from the same position.
    const struct {
        const char *nom;
        std::function<bool()> coup;
    } cas[] = {
        {"carte interdite", [&] { return CoupCarte(moi, carteInterdite(), TOrigine::Personne); }},
        {"carte d'une autre main", [&] { return CoupCarte(moi, ailleurs, TOrigine::Personne); }},
        {"pas une carte", [&] { return CoupCarte(moi, 0, TOrigine::Personne); }},
        {"pas son tour", [&] { return CoupCarte(autre, ailleurs, TOrigine::Ordinateur); }},
        {"enchere pendant le jeu", [&] { return CoupContrat(moi, Passe, TOrigine::Ordinateur); }},
        {"ecart pendant le jeu", [&] { return CoupChien(Cmeneur, {}, TOrigine::Ordinateur); }},
        {"appel a quatre", [&] { return CoupAppel(Cmeneur, 0, TOrigine::Ordinateur); }},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        // Taken afresh for each case, so a change is reported under the case that made it.
        const Instantane avant = Instantane::prend();
        EXPECT_FALSE(c.coup());
        EXPECT_TRUE(Instantane::prend() == avant);
    }
    // The legal card is played and sent.
    const qsizetype envois = Ureseau::EnvoisRecents.size();
    const Uia::CartesJouables j = Uia::cartesJouables(moi);
    // Stops the test here if no card is playable, since the first entry is read next.
    ASSERT_GT(j.n, 0);
    EXPECT_TRUE(CoupCarte(moi, j.cartes[0], TOrigine::Personne));
    EXPECT_EQ(Uia::jou[moi].carte, j.cartes[0]);
    EXPECT_EQ(Ureseau::EnvoisRecents.size(), envois + 1);
}

// A local deal has no table: none of its moves builds a protocol line.
TEST_F(Coups, UneDonneLocaleNEnvoieRien)
{
    // The deal must really have been played to its end, otherwise the empty list below would prove
    // nothing.
    ASSERT_TRUE(Usimulation::JoueDonne());
    EXPECT_TRUE(Ureseau::EnvoisRecents.isEmpty()) << Ureseau::EnvoisRecents.size() << " lines";
}

TEST_F(Coups, LEcartDuPreneurSuitLaRegle)
{
    ASSERT_TRUE(jusqua(4));
    ASSERT_EQ(Cmeneur, Uia::mapos);
    const TEnsCartes main = Uia::jou[Uia::mapos].jeu;
    // The discard chosen by the same source that plays the deal serves as the legal base; each
    // refused one below differs from it by a single card.
    const TEnsCartes bon = choix.Ecart(Uia::mapos);
    // A roi, an oudler, a trump while plain cards suffice, a card from elsewhere, a card short.
    const auto avec = [&](Tcarte ajout) {
        // Swaps the first card of the legal discard for the given one. The number of cards stays
        // the same, so a refusal comes from the added card and not from the count.
        TEnsCartes e = bon;
        Tcarte premiere = 0;
        e.pourChaque([&](Tcarte c) { premiere = premiere ? premiere : c; });
        e.remove(premiere);
        e.add(ajout);
        return e;
    };
    // Gives the first card of the hand that fits the test, or 0 when there is none; the cases for
    // a missing kind are then left out.
    const auto tenue = [&](auto pred) {
        Tcarte r = 0;
        main.pourChaque([&](Tcarte c) { r = !r && pred(c) ? c : r; });
        return r;
    };
    const Tcarte roi = tenue([](Tcarte c) { return EstCouleur(c) && RangDe(c) == 14; });
    const Tcarte bout = tenue([](Tcarte c) { return EstBout(c); });
    // The bounds are strict, which leaves out the Petit and the 21: those are oudlers and have
    // their own case.
    const Tcarte atout = tenue([](Tcarte c) { return c > Petit && c < VingtEtUn; });
    Tcarte dehors = 0;
    // Stops at the first card not in the hand: if 1 and 2 are held but 3 is not, dehors goes 0, 0,
    // 3.
    for (int c = 1; c <= NbCartes && !dehors; ++c)
        dehors = main.has(c) ? 0 : Tcarte(c);
    std::vector<std::pair<const char *, TEnsCartes>> refuses = {{"carte d'ailleurs", avec(dehors)}};
    if (roi)
        refuses.push_back({"roi", avec(roi)});
    if (bout)
        refuses.push_back({"bout", avec(bout)});
    // A trump is refused only if the hand has enough other cards, so the case is added only when
    // the rule asks for no trump in the discard.
    if (atout && Uia::AtoutsAuChien(main, NbCartChien()) == 0)
        refuses.push_back({"atout de trop", avec(atout)});
    TEnsCartes court = bon;
    // Only the first card goes: the counts are equal on the first call, and after it court is one
    // shorter, so the later calls pass 0, which is no card.
    bon.pourChaque([&](Tcarte c) { court.remove(court.count() == bon.count() ? c : 0); });
    refuses.push_back({"une carte de moins", court});
    for (const auto &[nom, ecart] : refuses) {
        SCOPED_TRACE(nom);
        const Instantane avant = Instantane::prend();
        EXPECT_FALSE(CoupChien(Uia::mapos, ecart, TOrigine::Personne));
        EXPECT_TRUE(Instantane::prend() == avant);
    }
    // The legal discard is tried last, from the same state, which also shows that the refusals did
    // not use up the person's turn.
    EXPECT_TRUE(CoupChien(Uia::mapos, bon, TOrigine::Personne));
    EXPECT_TRUE((Uia::jou[Uia::mapos].jeu & bon).empty());
}

TEST_F(Coups, LaVerificationTrouveUneDonneQuiNeTientPas)
{
    // Some tricks must be complete, so that there are played cards to put back in a hand.
    ASSERT_TRUE(jusqua(3, [] { return Uia::nbplis >= 3; }));
    // An empty text means the deal is whole. Checking it first ties each later finding to the
    // damage done by its case.
    ASSERT_EQ(DonneIncoherente(), QString());
    const std::uint8_t moi = Uia::mapos;
    Tcarte jouee = 0, tenue = 0;
    Uia::dejajoue.pourChaque([&](Tcarte c) { jouee = jouee ? jouee : c; });
    Uia::jou[moi].jeu.pourChaque([&](Tcarte c) { tenue = tenue ? tenue : c; });
    // Each repare undoes its abime exactly, so the next case starts from a whole deal; a new case
    // must keep to this.
    const struct {
        const char *nom;
        std::function<void()> abime, repare;
    } cas[] = {
        {"une carte perdue", [&] { Uia::jou[moi].jeu.remove(tenue); }, [&] { Uia::jou[moi].jeu.add(tenue); }},
        {"une carte jouee encore en main", [&] { Uia::jou[moi].jeu.add(jouee); },
         [&] { Uia::jou[moi].jeu.remove(jouee); }},
        {"une carte dans deux mains",
         [&] { Uia::jou[moi % Uia::nombre + 1].jeu.add(tenue); },
         [&] { Uia::jou[moi % Uia::nombre + 1].jeu.remove(tenue); }},
        {"des points en trop", [&] { Uia::jou[moi].points += 0.5; }, [&] { Uia::jou[moi].points -= 0.5; }},
        {"un pli de trop", [&] { ++Uia::jou[moi].Plis; }, [&] { --Uia::jou[moi].Plis; }},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        c.abime();
        EXPECT_NE(DonneIncoherente(), QString());
        c.repare();
        // Shows that the finding came from the damage alone and that nothing is left over for the
        // next case.
        EXPECT_EQ(DonneIncoherente(), QString());
    }
}

} // namespace
