// The first trick's announcements: the rule of the handful (its sizes by player count, the cards it
// may show) and the rule of the misères (the hands that allow them, the tables that allow them).

#include "ResetCouches.h"
#include "game/Uextensions.h"
#include "game/UextensionsCoups.h"
#include "game/UextensionsMode.h"
#include "game/Uia.h"
#include "game/Uoptions.h"
#include "game/UreseauTable.h"

#include <gtest/gtest.h>

#include <initializer_list>

using namespace Uextensions;

namespace {

TEnsCartes ens(std::initializer_list<int> cartes)
{
    TEnsCartes e;
    for (int c : cartes)
        e.add(c);
    return e;
}

// The trumps from the 2 up, `n` of them (n <= 20).
TEnsCartes atouts(int n)
{
    TEnsCartes e;
    for (int k = 0; k < n; ++k)
        e.add(58 + k);
    return e;
}

// Cards: 1..14 hearts, 15..28 spades, 29..42 diamonds, 43..56 clubs, 57 the Petit .. 77 the 21,
// 78 the Excuse.

// Each kind's size at each player count, and the biggest kind a count of trumps reaches.
TEST(RegleDeLaPoignee, TaillesParNombreDeJoueurs)
{
    const struct {
        const char *nom;
        int nombre;
        TGenrePoignee genre;
        int taille;
    } cas[] = {
        {"simple a trois", 3, TGenrePoignee::Simple, 13},
        {"double a trois", 3, TGenrePoignee::Double, 15},
        {"triple a trois", 3, TGenrePoignee::Triple, 18},
        {"simple a quatre", 4, TGenrePoignee::Simple, 10},
        {"double a quatre", 4, TGenrePoignee::Double, 13},
        {"triple a quatre", 4, TGenrePoignee::Triple, 15},
        {"simple a cinq", 5, TGenrePoignee::Simple, 8},
        {"double a cinq", 5, TGenrePoignee::Double, 10},
        {"triple a cinq", 5, TGenrePoignee::Triple, 13},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(TaillePoignee(c.genre, c.nombre), c.taille);
        EXPECT_EQ(PoigneePour(c.taille, c.nombre), c.genre);
        EXPECT_LT(int(PoigneePour(c.taille - 1, c.nombre)), int(c.genre));
    }
    EXPECT_EQ(TaillePoignee(TGenrePoignee::Aucune, 4), 0);
    EXPECT_EQ(TaillePoignee(TGenrePoignee::Simple, 6), 0);
}

// A handful judged against the hand it is shown from.
TEST(RegleDeLaPoignee, PoigneesJugees)
{
    const TEnsCartes couleurs = ens({1, 2, 3, 15, 16});
    const auto plus = [](TEnsCartes e, std::initializer_list<int> cartes) {
        for (int c : cartes)
            e.add(c);
        return e;
    };
    const struct {
        const char *nom;
        int nombre;
        TGenrePoignee genre;
        TEnsCartes main, montree;
        bool valide;
    } cas[] = {
        {"simple a quatre", 4, TGenrePoignee::Simple, couleurs | atouts(12), atouts(10), true},
        {"double a quatre", 4, TGenrePoignee::Double, couleurs | atouts(13), atouts(13), true},
        {"simple a trois", 3, TGenrePoignee::Simple, couleurs | atouts(14), atouts(13), true},
        {"triple a cinq", 5, TGenrePoignee::Triple, atouts(13), atouts(13), true},
        {"un atout de moins que la taille", 4, TGenrePoignee::Simple, couleurs | atouts(12), atouts(9), false},
        {"un atout de plus que la taille", 4, TGenrePoignee::Simple, couleurs | atouts(12), atouts(11), false},
        {"l'Excuse quand les atouts manquent", 4, TGenrePoignee::Simple, plus(couleurs | atouts(9), {Excuse}),
         plus(atouts(9), {Excuse}), true},
        {"l'Excuse alors qu'un atout reste cache", 4, TGenrePoignee::Simple, plus(couleurs | atouts(10), {Excuse}),
         plus(atouts(9), {Excuse}), false},
        {"l'Excuse a cinq, les atouts epuises", 5, TGenrePoignee::Double, plus(atouts(9), {Excuse}),
         plus(atouts(9), {Excuse}), true},
        {"un atout non tenu", 4, TGenrePoignee::Simple, couleurs | atouts(12), plus(atouts(9), {70}), false},
        {"une carte de couleur", 4, TGenrePoignee::Simple, couleurs | atouts(12), plus(atouts(9), {1}), false},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Uia::PoigneeValide(c.main, c.montree, TaillePoignee(c.genre, c.nombre)), c.valide);
    }
}

// The misères a hand allows. The taker's discard counts for the misère de tête only after a
// petite or a garde, when the dog went through the taker's hand.
TEST(RegleDesMiseres, MainsJugees)
{
    const TEnsCartes basses = ens({1, 2, 3, 4, 15, 16, 17, 29, 30, 43, 44});
    const TEnsCartes roi = ens({14});
    const TEnsCartes petitesAuChien = ens({5, 6, 7, 8, 9, 18});
    const struct {
        const char *nom;
        TEnsCartes main, ecart;
        bool preneur;
        std::uint8_t contrat;
        bool atout, tete;
    } cas[] = {
        {"ni atout ni honneur", basses, {}, false, Passe, true, true},
        {"l'Excuse seule compte comme un atout", basses | ens({Excuse}), {}, false, Passe, false, false},
        {"un petit atout", basses | ens({58}), {}, false, Passe, false, true},
        {"le Petit", basses | ens({Petit}), {}, false, Passe, false, false},
        {"le 21", basses | ens({VingtEtUn}), {}, false, Passe, false, false},
        {"un valet", basses | ens({11}), {}, false, Passe, true, false},
        {"une dame de trefle", basses | ens({55}), {}, false, Passe, true, false},
        {"un dix n'est pas une tete", basses | ens({10, 24}), {}, false, Passe, true, true},
        {"roi ecarte apres une petite", basses, roi, true, Petite, true, false},
        {"roi ecarte apres une garde", basses, roi, true, Garde, true, false},
        {"roi au chien d'une garde sans", basses, roi, true, GardeSans, true, true},
        {"roi au chien d'une garde contre", basses, roi, true, GardeContre, true, true},
        {"un ecart sans tete apres une garde", basses, petitesAuChien, true, Garde, true, true},
        {"le chien ne compte pas pour la defense", basses, roi, false, Garde, true, true},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Uia::MisereAtout(c.main), c.atout);
        EXPECT_EQ(Uia::MisereTete(c.main, c.ecart, c.preneur, c.contrat), c.tete);
    }
}

// Whether the table lets a seat announce them: at a network table its rule, alone the player's
// option; the move entry refuses them where they are not allowed, whatever the hand.
TEST(RegleDesMiseres, TablesQuiLesPermettent)
{
    const struct {
        const char *nom;
        bool reseau, regleTable, option, permises;
    } cas[] = {
        {"seul, l'option cochee", false, false, true, true},
        {"seul, l'option decochee", false, false, false, false},
        {"seul, apres une table qui les permettait", false, true, false, false},
        {"a une table qui les permet", true, true, false, true},
        {"a une table qui les interdit", true, false, false, false},
        {"a une table qui les interdit, l'option cochee", true, false, true, false},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        ResetCouches();
        ModeDonne.JeuReseau = c.reseau;
        ModeDonne.IsServ = c.reseau;
        Ureseau::MaTable.MiseresAutorisees = c.regleTable;
        Uoptions::MiseresAutorisees = c.option;
        // Seat 2 of four plays the first card, with neither trump nor honour.
        Uia::nombre = 4;
        Uia::nbplis = 1;
        encour = 2;
        Uia::jou[2].jeu = ens({1, 2, 3, 4, 15, 16, 17, 29, 30, 43, 44, 45, 46, 47, 48, 49, 50, 51});
        EXPECT_EQ(MiseresAutorisees(), c.permises);
        EXPECT_EQ(MiserePermise(2, true, true), c.permises);
    }
    ResetCouches();
}

} // namespace
