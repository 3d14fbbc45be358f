// The rule of play: which cards a seat may play in the situation of the trick; the rule of the
// discard; and who leads the first trick.

#include "ResetCouches.h"
#include "game/Uextensions.h"
#include "game/Uia.h"
#include "game/UiaSuivi.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

struct Situation {
    const char *nom;
    int nombre;
    int couleur;                 // suit led: 0..4, 78 after a lone Excuse, 255 none yet
    int forte;                   // best card so far
    int nbplis;
    int appelee;                 // call byte (five players), 255 none
    std::vector<int> main;
    std::vector<int> legales;    // exactly the cards of the hand the seat may play
};

void PrintTo(const Situation &s, std::ostream *os)
{
    *os << s.nom;
}

class Legalite : public ::testing::TestWithParam<Situation> {
protected:
    void SetUp() override { ResetCouches(); }
    void TearDown() override { ResetCouches(); }
};

TEST_P(Legalite, CartesPermises)
{
    const Situation &s = GetParam();
    Uia::nombre = std::uint8_t(s.nombre);
    Uia::couleur = std::uint8_t(s.couleur);
    Uia::forte = Tcarte(s.forte);
    Uia::nbplis = std::uint8_t(s.nbplis);
    Uia::appelee = std::uint8_t(s.appelee);
    Tjou &j = Uia::jou[2];
    for (int c : s.main)
        j.jeu.add(c);
    std::vector<int> permises;
    for (int c : s.main)
        if (Uia::peutjouer(2, Tcarte(c)))
            permises.push_back(c);
    EXPECT_EQ(permises, s.legales);

    const Uia::CartesJouables cj = Uia::cartesJouables(2);
    EXPECT_EQ(std::vector<int>(cj.cartes.begin(), cj.cartes.begin() + cj.n), s.legales);
}

// Cards: 1..14 hearts, 15..28 spades, 29..42 diamonds, 43..56 clubs, 57 the Petit .. 77 the 21,
// 78 the Excuse.
const Situation situations[] = {
    {"On fournit la couleur demandee, quels que soient ses atouts", 4, 0, 5, 3, 255,
     {2, 13, 20, 60, 77, 78}, {2, 13, 78}},
    {"Sans la couleur, on coupe avec n'importe quel atout", 4, 1, 20, 3, 255, {2, 57, 60, 78}, {57, 60, 78}},
    {"Sans la couleur, on surcoupe quand on peut", 4, 1, 66, 3, 255, {2, 60, 68, 78}, {68, 78}},
    {"Sans atout plus fort, on sous-coupe", 4, 1, 70, 3, 255, {2, 60, 65}, {60, 65}},
    {"Ni la couleur ni atout: tout est permis", 4, 2, 30, 3, 255, {2, 20, 50, 78}, {2, 20, 50, 78}},
    {"L'Excuse seule ne compte pas comme atout", 4, 2, 66, 3, 255, {2, 20, 78}, {2, 20, 78}},
    {"Atout demande: monter quand on peut", 4, 4, 60, 3, 255, {5, 58, 65, 78}, {65, 78}},
    {"Atout demande sans atout plus fort: n'importe quel atout", 4, 4, 70, 3, 255, {5, 58, 65}, {58, 65}},
    {"Atout demande sans atout: tout est permis", 4, 4, 70, 3, 255, {5, 30, 78}, {5, 30, 78}},
    {"Apres une Excuse en entame, tout est permis", 4, 78, 0, 3, 255, {5, 30, 60}, {5, 30, 60}},
    {"Premiere carte d'un pli: tout est permis", 3, 255, 0, 1, 255, {5, 30, 60}, {5, 30, 60}},
    {"A cinq, au premier pli, la couleur appelee ne s'entame que par le roi", 5, 255, 0, 1, 1,
     {16, 27, 28, 40, 60}, {28, 40, 60}},
    {"A cinq, au second pli, la couleur appelee s'entame librement", 5, 255, 0, 2, 1,
     {16, 27, 28, 40, 60}, {16, 27, 28, 40, 60}},
    {"A cinq, une dame appelee: seule la dame ouvre la couleur", 5, 255, 0, 1, 0x80 | 1,
     {16, 27, 28, 40}, {27, 40}},
    {"A cinq, apres une Excuse au premier pli, la regle vaut encore", 5, 78, 0, 1, 2,
     {30, 42, 60}, {42, 60}},
    {"A cinq, au premier pli, la couleur appelee se defausse librement", 5, 0, 5, 1, 1,
     {16, 27, 40}, {16, 27, 40}},
};

INSTANTIATE_TEST_SUITE_P(Situations, Legalite, ::testing::ValuesIn(situations),
                         [](const ::testing::TestParamInfo<Situation> &i) {
                             return "situation" + std::to_string(i.index);
                         });

// The discard of six cards judged against the taker's hand and dog. The held cards: `petites`
// plain cards below the roi (hearts, then spades), the four rois, the trumps 2 to 20, the Petit,
// the 21 and the Excuse; the dog size less `petites` is how many trumps the discard must hold.
TEST(RegleDeLEcart, EcartsJuges)
{
    const auto tenues = [](int petites) {
        TEnsCartes t;
        for (int k = 0; k < petites; ++k)
            t.add(k < 13 ? 1 + k : 15 + k - 13);
        for (int roi : {14, 28, 42, 56})
            t.add(roi);
        for (int c = 57; c <= 78; ++c)
            t.add(c);
        return t;
    };
    const auto ens = [](std::initializer_list<int> cartes) {
        TEnsCartes e;
        for (int c : cartes)
            e.add(c);
        return e;
    };
    const struct {
        const char *nom;
        int petites;
        TEnsCartes ecart;
        int atoutsDus;
        bool valide;
    } cas[] = {
        {"six petites cartes", 8, ens({1, 2, 3, 4, 5, 6}), 0, true},
        {"un atout de trop", 8, ens({1, 2, 3, 4, 5, 58}), 0, false},
        {"un atout du", 5, ens({1, 2, 3, 4, 5, 58}), 1, true},
        {"un atout du, deux poses", 5, ens({1, 2, 3, 4, 58, 59}), 1, false},
        {"deux atouts dus", 4, ens({1, 2, 3, 4, 58, 59}), 2, true},
        {"deux atouts dus, trois poses", 4, ens({1, 2, 3, 58, 59, 60}), 2, false},
        {"un roi", 8, ens({1, 2, 3, 4, 5, 14}), 0, false},
        {"un roi, atouts dus", 0, ens({14, 58, 59, 60, 61, 62}), 6, false},
        {"le Petit", 4, ens({1, 2, 3, 4, 57, 58}), 2, false},
        {"le 21", 4, ens({1, 2, 3, 4, 58, 77}), 2, false},
        {"l'Excuse", 4, ens({1, 2, 3, 4, 58, 78}), 2, false},
        {"une carte non tenue", 8, ens({1, 2, 3, 4, 5, 9}), 0, false},
        {"cinq cartes", 8, ens({1, 2, 3, 4, 5}), 0, false},
        {"sept cartes", 8, ens({1, 2, 3, 4, 5, 6, 7}), 0, false},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        const TEnsCartes t = tenues(c.petites);
        EXPECT_EQ(Uia::AtoutsAuChien(t, 6), c.atoutsDus);
        EXPECT_EQ(Uia::EcartValide(t, c.ecart, 6), c.valide);
    }
}

// The first lead: the seat after the dealer, unless a seat announced a slam; of several, the
// lowest seat.
TEST(PremierEntameur, ParLeDonneurOuLeChelem)
{
    const struct {
        const char *nom;
        int nombre, donneur;
        std::vector<int> chelems;
        int entameur;
    } cas[] = {
        {"a trois", 3, 1, {}, 2},
        {"a trois, apres la derniere place", 3, 3, {}, 1},
        {"a quatre", 4, 2, {}, 3},
        {"a quatre, apres la derniere place", 4, 4, {}, 1},
        {"a cinq", 5, 4, {}, 5},
        {"a cinq, apres la derniere place", 5, 5, {}, 1},
        {"le chelem du donneur", 4, 2, {2}, 2},
        {"le chelem loin du donneur", 5, 1, {4}, 4},
        {"le chelem juste apres le donneur", 3, 2, {3}, 3},
        {"deux chelems: la plus petite place", 4, 3, {4, 2}, 2},
        {"deux chelems a cinq, donneur entre les deux", 5, 4, {5, 3}, 3},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        ResetCouches();
        Uia::nombre = std::uint8_t(c.nombre);
        for (int place : c.chelems)
            Uia::jou[place].chelem = true;
        EXPECT_EQ(Uia::PremierEntameur(std::uint8_t(c.donneur)), c.entameur);
    }
    ResetCouches();
}

} // namespace
