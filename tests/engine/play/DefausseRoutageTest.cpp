// The defender's discard, the routing rules after the first ones, on tricks laid out in the
// state: each case names the section the routing hands over to, and the flags it leaves for
// the unloading core.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DefausseSituation.h"

using namespace velmorin64;
using namespace velmorin64::essai;

namespace {

struct Cas {
    const char *nom;
    int section;  // where the routing starts
    std::function<Defausse()> pose;
    int attendu;          // the section it hands over to
    int pasSure = -1;     // def_pas_sure afterwards, when the case says
    int fautposer = -1;   // fautposer afterwards, when the case says
};

void PrintTo(const Cas &c, std::ostream *os) { *os << c.nom; }

class DefausseRoutage : public ::testing::TestWithParam<Cas> {};

TEST_P(DefausseRoutage, HandsOverToItsSection)
{
    const Cas &c = GetParam();
    Defausse s = c.pose();
    EXPECT_EQ(c.attendu, s.section(c.section));
    if (c.pasSure >= 0) {
        EXPECT_EQ(c.pasSure, s.m.def_pas_sure);
    }
    if (c.fautposer >= 0) {
        EXPECT_EQ(c.fautposer, s.m.fautposer);
    }
}

// A defender's hand without trumps or hearts: spades, clubs and diamonds, one honour.
const std::vector<int> MAIN = {pi(2), pi(5), pi(VALET), tr(3), tr(6), tr(9), ca(4), ca(7)};

// A trick under way: the engine `moi` (the taker is seat 1), `cartes` from `meneur`.
Defausse pli(int moi, int meneur, const std::vector<int> &cartes, const std::vector<int> &main = MAIN)
{
    Defausse s(moi, 1);
    s.main(main).pli(meneur, cartes);
    return s;
}

constexpr int PRENEUR_A_JOUER = Moteur::DEF_PRENEUR_A_JOUER, PRENEUR_GAGNE = Moteur::DEF_PRENEUR_GAGNE,
              COMPTE = Moteur::DEF_COMPTE_COUPE, MAITRESSE = Moteur::DEF_CARTE_MAITRESSE,
              FIN = Moteur::DEF_FIN_ET_VIDES, PARTENAIRES = Moteur::DEF_ATOUTS_PARTENAIRES,
              COULEUR = Moteur::DEF_COULEUR_MENEE, GENERALE = Moteur::DEF_GENERALE,
              DECHARGE = Moteur::DEF_DECHARGE, PETITE = Moteur::DEF_PETITE_DECHARGE,
              PLUS_HAUT = Moteur::DEF_PLUS_HAUT, EXCUSE_OU_BAS = Moteur::DEF_EXCUSE_OU_BAS;

INSTANTIATE_TEST_SUITE_P(
    Cas, DefausseRoutage,
    ::testing::Values(
        // ---- While the taker is still to play --------------------------------------------
        Cas{"MaitreAtoutDUnPartenaire", PRENEUR_A_JOUER,
            [] {
                Defausse s = pli(3, 2, {21});
                s.m.gmaitre[ATOUT] = 2;
                return s;
            },
            DECHARGE},
        // At trick 16 with the Excuse still out, dev third after two cards that are not it.
        Cas{"SeizeExcuseDehors", PRENEUR_A_JOUER, [] { return pli(4, 2, {co(5), co(7)}, {pi(2), tr(3)}); },
            DECHARGE},
        Cas{"SeizeExcuseTombee", PRENEUR_A_JOUER,
            [] { return pli(4, 2, {co(5), co(7)}, {pi(2), tr(3)}).joues({EXCUSE}); }, GENERALE},
        // dum ruffed duf's heart and wins: small honours while the taker may follow; with him
        // void and a trump of dum's he may beat, the general discard.
        Cas{"DumCoupeEtGagne", PRENEUR_A_JOUER, [] { return pli(4, 2, {co(5), 8}).vide(3, COEUR); }, PETITE},
        Cas{"DumCoupeSousLePreneur", PRENEUR_A_JOUER,
            [] {
                Defausse s = pli(4, 2, {co(5), 8}).vide(3, COEUR).vide(1, COEUR);
                s.m.max[4][1] = 15;
                return s;
            },
            GENERALE},
        // The end game with the taker void in the suit led: at trick 15 the general discard,
        // at 16 the Excuse still out decides.
        Cas{"Fer2QuinzeVide", PRENEUR_A_JOUER,
            [] {
                Defausse s = pli(4, 2, {co(5), co(3)}, {pi(2), tr(3), ca(4)}).vide(1, COEUR);
                s.m.fer[4] = 2;
                return s;
            },
            GENERALE},
        Cas{"Fer2SeizeVide", PRENEUR_A_JOUER,
            [] {
                Defausse s = pli(4, 2, {co(5), co(3)}, {pi(2), tr(3)}).vide(1, COEUR);
                s.m.fer[4] = 2;
                return s;
            },
            DECHARGE},
        // duf has laid the master of a suit led at most twice: small honours, marked unsure.
        Cas{"MaitreDuPartenaire", PRENEUR_A_JOUER,
            [] {
                Defausse s = pli(3, 2, {co(ROI)});
                s.m.gmaitre[COEUR] = 2;
                s.m.ntour[COEUR] = 1;
                return s;
            },
            PETITE, 1},
        Cas{"MaitreDeLObligee", PRENEUR_A_JOUER,
            [] {
                Defausse s = pli(3, 2, {co(ROI)});
                s.m.gmaitre[COEUR] = 2;
                s.m.ntour[COEUR] = 1;
                s.m.oblig[3] = COEUR;
                return s;
            },
            DECHARGE, 0},
        Cas{"LePreneurAJoue", PRENEUR_A_JOUER, [] { return pli(2, 1, {co(5)}); }, PRENEUR_GAGNE},

        // ---- The taker wins the trick so far ----------------------------------------------
        Cas{"DernierFer2", PRENEUR_GAGNE,
            [] {
                Defausse s = pli(4, 1, {co(ROI), co(2), co(3)});
                s.m.fer[4] = 2;
                return s;
            },
            EXCUSE_OU_BAS},
        Cas{"Dernier", PRENEUR_GAGNE, [] { return pli(4, 1, {co(ROI), co(2), co(3)}); }, GENERALE},
        Cas{"MaitreAtoutDuPreneurFer2", PRENEUR_GAGNE,
            [] {
                Defausse s = pli(2, 1, {21});
                s.m.gmaitre[ATOUT] = 1;
                s.m.fer[2] = 2;
                return s;
            },
            GENERALE},
        // His trump below the second master at trick 15, every card of his in his handful.
        Cas{"MainMontree", PRENEUR_GAGNE,
            [] {
                Defausse s = pli(2, 1, {15}, {pi(2), tr(3), ca(4)});
                s.m.fer[2] = 2;
                s.m.poiprn = 1;
                s.m.nbpoi = 2;
                return s;
            },
            PLUS_HAUT},
        // A trump lead that neither partner can beat; then one that dev may beat.
        Cas{"AtoutHorsDePortee", PRENEUR_GAGNE,
            [] {
                Defausse s = pli(2, 1, {18});
                s.m.max[2][3] = 15;
                s.m.max[2][4] = 16;
                return s;
            },
            GENERALE},
        Cas{"DevPeutSurcouper", PRENEUR_GAGNE,
            [] {
                Defausse s = pli(2, 1, {18});
                s.m.max[2][1] = 19;
                s.m.max[2][4] = 20;
                return s;
            },
            DECHARGE},
        // The master of the suit led lay in the shown dog, partners out of trumps: the general
        // discard; without a dog shown the test never passes.
        Cas{"MaitreAuChien", PRENEUR_GAGNE,
            [] {
                Defausse s = pli(2, 1, {co(DAME)}).vide(3, ATOUT).vide(4, ATOUT);
                s.m.cp = GARDE;
                s.m.chi[1] = co(ROI);
                return s;
            },
            GENERALE},
        Cas{"SansChien", PRENEUR_GAGNE,
            [] { return pli(2, 1, {co(DAME)}).vide(3, ATOUT).vide(4, ATOUT); }, COMPTE},
        // The Petit watch: the general discard, honours or not, until the taker has led a side
        // suit first and every such suit more than twice.
        Cas{"SurveillanceDuPetit", PRENEUR_GAGNE,
            [] {
                Defausse s(2, 1);
                s.main(plus(MAIN, {co(ROI)})).joues(serie(2, 18)).pli(1, {20});
                return s;
            },
            GENERALE},
        Cas{"SurveillanceLevee", PRENEUR_GAGNE,
            [] {
                Defausse s(2, 1);
                s.main(plus(MAIN, {co(ROI)})).joues(serie(2, 18)).pli(1, {20});
                s.m.ent[PIQUE] = 1;
                s.m.ntour[PIQUE] = 3;
                return s;
            },
            COMPTE},

        // ---- The reckoning against his side-suit card -------------------------------------
        Cas{"AtoutMene", COMPTE, [] { return pli(2, 1, {15}); }, MAITRESSE},
        // Behind a handful holding the Excuse, dum able to ruff and dev out of trumps.
        Cas{"PoigneeAvecExcuse", COMPTE,
            [] {
                Defausse s = pli(2, 1, {co(7)}).vide(3, COEUR).vide(4, ATOUT);
                s.m.cp = GARDE;
                s.m.poiprn = 1;
                s.m.poi[1][1] = EXCUSE;
                s.m.nbpoi = 5;
                return s;
            },
            DECHARGE},
        // Without it, trumps enough for the tricks left decide, and mark the unloading urgent.
        Cas{"AtoutsPourLaFin", COMPTE,
            [] {
                Defausse s = pli(2, 1, {co(7)}).vide(3, COEUR).vide(4, ATOUT).joues(serie(1, 10));
                s.m.cp = GARDE;
                s.m.fer[2] = 1;
                return s;
            },
            DECHARGE, -1, 1},
        Cas{"TropPeuDAtouts", COMPTE,
            [] {
                Defausse s = pli(2, 1, {co(7)}).vide(3, COEUR).vide(4, ATOUT).joues(serie(1, 16));
                s.m.cp = GARDE;
                return s;
            },
            MAITRESSE},

        // ---- The taker has played the master card ----------------------------------------
        Cas{"MaitreAtout", MAITRESSE,
            [] {
                Defausse s = pli(2, 1, {21});
                s.m.gmaitre[ATOUT] = 1;
                return s;
            },
            GENERALE},
        Cas{"PersonneNeCoupe", MAITRESSE,
            [] {
                Defausse s = pli(2, 1, {co(ROI)}).vide(3, ATOUT).vide(4, ATOUT);
                s.m.gmaitre[COEUR] = 1;
                s.m.fer[2] = 2;
                return s;
            },
            GENERALE},
        Cas{"Fer2DumCoupe", MAITRESSE,
            [] {
                Defausse s = pli(2, 1, {co(ROI)}).vide(3, COEUR).vide(4, ATOUT);
                s.m.gmaitre[COEUR] = 1;
                s.m.fer[2] = 2;
                return s;
            },
            PLUS_HAUT},
        // dum may ruff: by the trumps it has spent, sure, unsure, then not at all.
        Cas{"DumPeuDepense", MAITRESSE,
            [] {
                Defausse s = pli(2, 1, {co(ROI)}).vide(3, COEUR);
                s.m.gmaitre[COEUR] = 1;
                s.m.ntour[ATOUT] = 2;
                return s;
            },
            DECHARGE, 0},
        Cas{"DumAssezDepense", MAITRESSE,
            [] {
                Defausse s = pli(2, 1, {co(ROI)}).vide(3, COEUR);
                s.m.gmaitre[COEUR] = 1;
                s.m.ntour[ATOUT] = 4;
                return s;
            },
            DECHARGE, 1},
        Cas{"DumTropDepense", MAITRESSE,
            [] {
                Defausse s = pli(2, 1, {co(ROI)}).vide(3, COEUR);
                s.m.gmaitre[COEUR] = 1;
                s.m.ntour[ATOUT] = 5;
                return s;
            },
            GENERALE, 0},
        // dev leads, the taker plays the master, duf third: thirteen cards of the suit known.
        Cas{"TreizeConnues", MAITRESSE,
            [] {
                Defausse s = pli(2, 4, {co(5), co(ROI)}).joues(plus(serie(co(1), co(4)), serie(co(6), co(CAVALIER))));
                s.m.gmaitre[COEUR] = 1;
                s.m.resteatoutendef = 1;
                return s;
            },
            DECHARGE},
        Cas{"PasLeMaitre", MAITRESSE, [] { return pli(2, 1, {co(7)}); }, FIN},

        // ---- The end game, the taker's void, his trump lead -------------------------------
        Cas{"Fer2AtoutAuDessus", FIN,
            [] {
                Defausse s = pli(2, 1, {18});
                s.m.fer[2] = 2;
                s.m.max[2][3] = 15;
                s.m.max[2][4] = 10;
                return s;
            },
            GENERALE},
        // dev leads a heart the taker is void in; he discards; dum void and able to ruff.
        Cas{"PreneurDefausseDumCoupe", FIN,
            [] { return pli(2, 4, {co(5), pi(3)}).vide(1, COEUR).vide(3, COEUR); }, DECHARGE},
        Cas{"PreneurDefausseDumFournit", FIN, [] { return pli(2, 4, {co(5), pi(3)}).vide(1, COEUR); }, PETITE, 1},
        Cas{"CouleurQuIlTient", FIN, [] { return pli(2, 1, {co(5)}); }, COULEUR},
        // Two cards left, his trump beaten only by the master: the highest honour.
        Cas{"DeuxCartesSousLeMaitre", FIN,
            [] {
                Defausse s(2, 1);
                s.main({pi(VALET), tr(3)}).pli(1, {20});
                return s;
            },
            PLUS_HAUT},
        // Void in two side suits, one honour held in one of the two he may hold: with enough
        // of the other suit out of his hand, the general discard, else small honours.
        Cas{"UnHonneurDansSaCouleur", FIN,
            [] {
                Defausse s(2, 1);
                s.main({co(3), co(4), ca(VALET), ca(2)})
                    .joues(plus(serie(1, 17), plus(serie(co(1), co(2)), serie(co(5), co(ROI)))))
                    .vide(1, PIQUE)
                    .vide(1, TREFLE)
                    .pli(1, {20});
                return s;
            },
            GENERALE},
        Cas{"UnHonneurEtDesCoeursDehors", FIN,
            [] {
                Defausse s(2, 1);
                s.main({co(3), co(4), ca(VALET), ca(2)})
                    .joues(plus(serie(1, 17), serie(co(7), co(ROI))))
                    .vide(1, PIQUE)
                    .vide(1, TREFLE)
                    .pli(1, {20});
                return s;
            },
            PETITE},

        // ---- A trump lead: the partners' trumps -----------------------------------------
        Cas{"VingtAtoutsJoues", PARTENAIRES,
            [] { return pli(2, 1, {15}).joues(serie(1, 14)).joues(serie(16, 20)); }, GENERALE},
        Cas{"DumTientLeMaitre", PARTENAIRES,
            [] {
                Defausse s = pli(2, 1, {15});
                s.m.max[2][3] = 21;
                s.m.max[2][1] = 19;
                return s;
            },
            DECHARGE},
        Cas{"Fer1PetitsHonneurs", PARTENAIRES,
            [] {
                Defausse s = pli(2, 1, {15});
                s.m.max[2][3] = 19;
                s.m.fer[2] = 1;
                return s;
            },
            PETITE, 0},
        // The end game early in the deal: duf second unloads, unsure; dev last, small honours.
        Cas{"Fer2DufSecond", PARTENAIRES,
            [] {
                Defausse s = pli(2, 1, {15});
                s.m.max[2][3] = s.m.max[2][4] = 10;
                s.m.fer[2] = 2;
                return s;
            },
            DECHARGE, 1},
        Cas{"Fer2DevDernier", PARTENAIRES,
            [] {
                Defausse s = pli(4, 1, {15, 10, 11});
                s.m.fer[4] = 2;
                return s;
            },
            PETITE},
        // King, queen and knight from the dog still the top three: tricks the taker takes
        // without trumping, with the trumps still out.
        Cas{"PlisSursDuChien", PARTENAIRES,
            [] {
                Defausse s(2, 1);
                s.main({pi(2), pi(5), tr(3), tr(6), ca(4), ca(7)}).joues(plus(serie(1, 9), serie(11, 15))).pli(1, {10});
                s.m.max[2][3] = s.m.max[2][4] = 5;
                s.m.roi[PIQUE] = s.m.dam[PIQUE] = s.m.cav[PIQUE] = 1;
                return s;
            },
            DECHARGE},
        Cas{"PasDePlisSurs", PARTENAIRES,
            [] {
                Defausse s(2, 1);
                s.main({pi(2), pi(5), tr(3), tr(6), ca(4), ca(7)}).joues(plus(serie(1, 9), serie(11, 15))).pli(1, {10});
                s.m.max[2][3] = s.m.max[2][4] = 5;
                return s;
            },
            GENERALE},

        // ---- A side-suit lead the taker may follow ----------------------------------------
        Cas{"PetiteMeneeDumFournit", COULEUR, [] { return pli(2, 1, {co(3)}); }, DECHARGE},
        // With the heart honours gone, the ten led: honours, unsure; the jack: small honours.
        Cas{"DixMene", COULEUR,
            [] { return pli(2, 1, {co(10)}).joues({co(VALET), co(CAVALIER), co(DAME), co(ROI)}); }, DECHARGE, 1},
        Cas{"ValetMene", COULEUR,
            [] { return pli(2, 1, {co(VALET)}).joues({co(10), co(CAVALIER), co(DAME), co(ROI)}); }, PETITE},
        Cas{"DevNiCoeurNiAtout", COULEUR,
            [] { return pli(3, 1, {co(5), co(6)}).vide(4, COEUR).vide(4, ATOUT); }, GENERALE},
        // A low lead while the taker is out of trumps: none of the low-lead rules applies.
        Cas{"BassePreneurSansAtout", COULEUR,
            [] {
                return pli(3, 1, {co(9), co(2)}).joues(serie(co(10), co(ROI))).vide(1, ATOUT);
            },
            GENERALE},
        Cas{"BassePreneurAvecAtouts", COULEUR,
            [] { return pli(3, 1, {co(9), co(2)}).joues(serie(co(10), co(ROI))); }, DECHARGE, 1},
        // dum's ruff: sure when dev, void too, leaves the taker too few trumps; unsure later.
        Cas{"CoupeSure", COULEUR,
            [] {
                Defausse s(2, 1);
                s.main(plus(MAIN, {pi(3), pi(4), tr(4), tr(5), ca(5), ca(6), ca(8), ca(9), ca(10)}))
                    .pli(1, {co(5)})
                    .vide(3, COEUR)
                    .vide(4, COEUR);
                return s;
            },
            DECHARGE, 0},
        Cas{"CoupeIncertaine", COULEUR,
            [] {
                Defausse s(2, 1);
                s.main(plus(MAIN, {pi(3), pi(4), pi(6), tr(4), tr(5), ca(5), ca(6), ca(8), ca(9)}))
                    .joues(serie(1, 19))
                    .pli(1, {co(5)})
                    .vide(3, COEUR)
                    .vide(4, COEUR);
                return s;
            },
            DECHARGE, 1}),
    [](const ::testing::TestParamInfo<Cas> &info) { return std::string(info.param.nom); });

}  // namespace
