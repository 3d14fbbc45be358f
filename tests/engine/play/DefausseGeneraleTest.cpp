// The defender's general discard, stretch by stretch, on late hands laid out in the state: the
// examples of its end games, kept suits, guards, two-suit ending and last choices.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DefausseSituation.h"
#include "play/Defausse.h"

using namespace velmorin64;
using namespace velmorin64::essai;

namespace {

enum Etape { FINS, FIN_DE_DONNE, GARDES, COURTES, DERNIERES };

struct Cas {
    const char *nom;
    Etape etape;
    std::function<Defausse()> pose;
    int attendu;  // the card played, or AUCUNE when the stretch goes on
};

void PrintTo(const Cas &c, std::ostream *os) { *os << c.nom; }

class DefausseGenerale : public ::testing::TestWithParam<Cas> {};

TEST_P(DefausseGenerale, PlaysItsExamples)
{
    const Cas &c = GetParam();
    Defausse s = c.pose();
    Moteur &m = s.m;
    int r = AUCUNE;
    switch (c.etape) {
    case FINS: r = m.generaleFins(); break;
    case FIN_DE_DONNE: r = m.generaleFinDeDonne(); break;
    case GARDES: r = m.generaleGardes(); break;
    case COURTES: r = m.generaleCourtes(); break;
    case DERNIERES: m.generaleDernieres(); r = Moteur::DEF_SORTIE; break;
    }
    EXPECT_EQ(c.attendu, r == Moteur::DEF_SORTIE ? m.az[m.jr][m.f] : AUCUNE);
}

// duf leads the 21, the last trump but `restant` (0: none), and dum, the engine, discards
// with the taker still to play.
Defausse dernierAtout(const std::vector<int> &main, int restant = 0)
{
    Defausse s(3, 1);
    std::vector<int> joues;
    for (int a = 1; a <= 20; ++a)
        if (a != restant) joues.push_back(a);
    s.main(main).joues(joues).pli(2, {21});
    return s;
}

// Every trump is out and the taker leads `carte` to duf, the engine, the honour flag set as the
// general discard's first stretch leaves it.
Defausse preneurMene(const std::vector<int> &main, int carte, int oblig, int honneur = 1)
{
    Defausse s(2, 1);
    s.main(main).joues(serie(1, 21)).pli(1, {carte});
    s.m.oblig[2] = oblig;
    s.m.poub1 = honneur;
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cas, DefausseGenerale,
    ::testing::Values(
        // ---- End games and kept suits -----------------------------------------------------
        Cas{"ExcuseAQuinze", FINS, [] { return dernierAtout({EXCUSE, pi(4), ca(ROI)}); }, EXCUSE},
        // The forced suit kept from its top: nothing when the hand holds exactly its top two,
        // the small card under the top two, the fourth-highest of a long suit.
        Cas{"HautDeuxGarde", FINS,
            [] {
                Defausse s = dernierAtout({pi(ROI), pi(DAME), co(3), co(5)});
                s.vide(1, COEUR).m.oblig[3] = PIQUE;
                return s;
            },
            AUCUNE},
        Cas{"SousLesDeuxMaitres", FINS,
            [] {
                Defausse s = dernierAtout({pi(ROI), pi(DAME), pi(5), co(3)});
                s.vide(1, COEUR).m.oblig[3] = PIQUE;
                return s;
            },
            pi(5)},
        Cas{"QuatriemeDUneLongue", FINS,
            [] {
                Defausse s = dernierAtout({pi(ROI), pi(9), pi(8), pi(6), pi(4), pi(2)});
                s.m.oblig[3] = PIQUE;
                return s;
            },
            pi(6)},
        // The taker's last suit: the pip under the master goes; a jack under the top two is
        // no pip.
        Cas{"PetiteSousLeMaitre", FINS,
            [] {
                Defausse s = dernierAtout({co(ROI), co(9), co(3)});
                s.m.der_entame = COEUR;
                return s;
            },
            co(9)},
        Cas{"ValetSousLesMaitres", FINS,
            [] {
                Defausse s = dernierAtout({co(ROI), co(DAME), co(VALET)});
                s.m.der_entame = COEUR;
                return s;
            },
            AUCUNE},
        // The Excuse goes once the seat has discarded before and holds no honour.
        Cas{"ExcuseApresDefausse", FINS,
            [] {
                Defausse s = dernierAtout({EXCUSE, pi(2), pi(5), tr(3), tr(6)}, 4);
                s.m.adefausse[3] = 1;
                return s;
            },
            EXCUSE},
        Cas{"ExcuseEtValet", FINS,
            [] {
                Defausse s = dernierAtout({EXCUSE, pi(2), pi(VALET), tr(3), tr(6)}, 4);
                s.m.adefausse[3] = 1;
                return s;
            },
            AUCUNE},
        // Three cards left, the taker winning: the 7 and king of the forced suit and a queen of
        // a suit he is void in: the 7.
        Cas{"SeptDuRoiOblige", FINS,
            [] {
                Defausse s = preneurMene({co(7), co(ROI), tr(DAME)}, ca(5), COEUR);
                s.vide(1, TREFLE);
                return s;
            },
            co(7)},

        // ---- End-game rules once every trump is out ---------------------------------------
        Cas{"SeizeRoiOblige", FIN_DE_DONNE, [] { return preneurMene({co(ROI), pi(5)}, tr(5), COEUR); }, pi(5)},
        Cas{"SeizeDameObligee", FIN_DE_DONNE, [] { return preneurMene({co(DAME), pi(5)}, tr(5), COEUR); }, AUCUNE},
        Cas{"QuinzeDameDePique", FIN_DE_DONNE,
            [] { return preneurMene({pi(DAME), tr(2), tr(7)}, co(5), PIQUE); }, tr(2)},
        Cas{"QuinzeRoiDeCarreau", FIN_DE_DONNE,
            [] { return preneurMene({pi(3), pi(9), ca(ROI)}, co(5), CARREAU); }, pi(3)},
        Cas{"QuinzeSixDePique", FIN_DE_DONNE,
            [] { return preneurMene({pi(6), tr(2), tr(7)}, co(5), PIQUE); }, AUCUNE},
        Cas{"SeizeCouleurJamaisMenee", FIN_DE_DONNE,
            [] {
                Defausse s = preneurMene({co(4), ca(ROI)}, tr(5), 0);
                s.m.ent[CARREAU] = 1;
                return s;
            },
            co(4)},
        Cas{"SeizeCoeurDejaMene", FIN_DE_DONNE,
            [] {
                Defausse s = preneurMene({co(4), ca(ROI)}, tr(5), 0);
                s.m.ent[CARREAU] = 1;
                s.m.ent[COEUR] = 3;
                return s;
            },
            AUCUNE},
        Cas{"QuinzePaireJamaisMenee", FIN_DE_DONNE,
            [] {
                Defausse s = preneurMene({pi(2), pi(5), tr(ROI)}, co(5), 0);
                s.m.entame_preced = TREFLE;
                return s;
            },
            pi(2)},
        Cas{"QuinzePaireEnfume", FIN_DE_DONNE,
            [] {
                Defausse s = preneurMene({pi(2), pi(5), tr(ROI)}, co(5), 0);
                s.m.entame_preced = TREFLE;
                s.m.enfume[2] = TREFLE;
                return s;
            },
            AUCUNE},
        Cas{"QuinzePaireApres", FIN_DE_DONNE,
            [] {
                Defausse s = preneurMene({tr(ROI), ca(3), ca(8)}, co(5), 0);
                s.m.ent[TREFLE] = 1;
                return s;
            },
            ca(3)},
        // The taker wins a heart trick that dev led; his last lead was diamonds: spades give the
        // small card under their master, not their lowest.
        Cas{"SousLeMaitreDUneAutre", FIN_DE_DONNE,
            [] {
                Defausse s(3, 1);
                s.main({pi(3), pi(9), pi(ROI), ca(5)}).joues(serie(1, 21)).pli(4, {co(5), co(ROI), co(2)});
                s.m.der_entame = CARREAU;
                s.m.poub1 = 1;
                return s;
            },
            pi(9)},
        Cas{"SansDerniereEntame", FIN_DE_DONNE,
            [] {
                Defausse s(3, 1);
                s.main({pi(3), pi(9), pi(ROI), ca(5)}).joues(serie(1, 21)).pli(4, {co(5), co(ROI), co(2)});
                s.m.poub1 = 1;
                return s;
            },
            AUCUNE},
        Cas{"SeizeSansHonneurVide", FIN_DE_DONNE,
            [] { return preneurMene({pi(4), ca(6)}, co(5), 0, 0).vide(1, PIQUE); }, pi(4)},

        // ---- Guards kept late: one trump out, the taker still to play ----------------------
        // An all-honour hand throws from the forced suit no higher than the lowest honour rank
        // it holds anywhere: the jack of spades.
        Cas{"FenetreToutHonneurs", GARDES,
            [] {
                Defausse s = dernierAtout({pi(ROI), pi(VALET), co(DAME)}, PETIT);
                s.vide(1, COEUR).m.oblig[3] = PIQUE;
                s.m.poub1 = 1;
                return s;
            },
            pi(VALET)},
        Cas{"DerniereEntameAvecVide", GARDES,
            [] {
                Defausse s = dernierAtout({co(ROI), co(8), co(3), tr(4), tr(6)}, PETIT);
                s.vide(1, TREFLE).m.der_entame = COEUR;
                s.m.poub1 = 1;
                return s;
            },
            co(3)},
        Cas{"DerniereEntameSansRaison", GARDES,
            [] {
                Defausse s = dernierAtout({co(ROI), co(8), co(3), tr(4), tr(6)}, PETIT);
                s.m.der_entame = COEUR;
                s.m.poub1 = 1;
                return s;
            },
            AUCUNE},
        // Masters of spades, hearts and clubs: the pair is hearts and clubs, hearts first.
        Cas{"PaireDeMaitres", GARDES,
            [] {
                Defausse s = dernierAtout({pi(ROI), pi(2), co(ROI), co(3), tr(ROI), tr(4)}, PETIT);
                s.m.poub1 = 1;
                return s;
            },
            co(3)},

        // ---- The two-suit ending: unguard the suit the others discarded less ---------------
        Cas{"DeuxDeuxEgales", COURTES, [] { return dernierAtout({pi(DAME), pi(5), ca(DAME), ca(4)}); }, pi(5)},
        Cas{"DeuxDeuxPique", COURTES,
            [] {
                Defausse s = dernierAtout({pi(DAME), pi(5), ca(DAME), ca(4)});
                s.m.nbre_defausse[PIQUE] = 2;
                return s;
            },
            ca(4)},
        Cas{"DeuxTroisEgales", COURTES,
            [] { return dernierAtout({pi(DAME), pi(5), ca(CAVALIER), ca(6), ca(4)}); },
            pi(5)},
        Cas{"DeuxTroisPique", COURTES,
            [] {
                Defausse s = dernierAtout({pi(DAME), pi(5), ca(CAVALIER), ca(6), ca(4)});
                s.m.nbre_defausse[PIQUE] = 1;
                return s;
            },
            ca(4)},
        Cas{"TroisDeuxEgales", COURTES,
            [] { return dernierAtout({pi(CAVALIER), pi(6), pi(4), ca(DAME), ca(5)}); },
            pi(4)},
        Cas{"TroisDeuxPique", COURTES,
            [] {
                Defausse s = dernierAtout({pi(CAVALIER), pi(6), pi(4), ca(DAME), ca(5)});
                s.m.nbre_defausse[PIQUE] = 1;
                return s;
            },
            ca(5)},

        // ---- The last choices ---------------------------------------------------------------
        // The trick before the last, the forced suit's honour under its king: kept unless the
        // other card ranks higher.
        Cas{"ValetContreCavalier", DERNIERES,
            [] { return preneurMene({co(VALET), pi(CAVALIER)}, tr(5), COEUR); }, co(VALET)},
        Cas{"ValetContreSept", DERNIERES, [] { return preneurMene({co(VALET), tr(7)}, ca(5), COEUR); }, tr(7)},
        Cas{"DameContreDame", DERNIERES, [] { return preneurMene({co(DAME), ca(DAME)}, tr(5), COEUR); }, ca(DAME)},
        // The bare second master goes while trumps are out, unless a jack or knight of another
        // suit lies low in the hand.
        Cas{"SecondeMaitresseValetBas", DERNIERES,
            [] {
                Defausse s(2, 1);
                s.main({pi(VALET), co(5), co(DAME), tr(3), tr(4), ca(9)}).joues(serie(2, 9)).pli(4, {15, 16});
                s.m.nbce[2] = 1;
                return s;
            },
            tr(3)},
        Cas{"SecondeMaitresseValetHaut", DERNIERES,
            [] {
                Defausse s(2, 1);
                s.main({pi(3), pi(4), pi(VALET), co(5), co(DAME), tr(9)}).joues(serie(2, 9)).pli(4, {15, 16});
                s.m.nbce[2] = 1;
                return s;
            },
            co(5)}),
    [](const ::testing::TestParamInfo<Cas> &info) { return std::string(info.param.nom); });

TEST(DefausseGenerale, LowestCardOutsideASuitGoesByRankFirst)
{
    Defausse s(3, 1);
    s.main({pi(2), co(ROI), ca(1)});
    EXPECT_EQ(3, defausse::fentePlusBasHors(s.m, COEUR));       // the ace of diamonds
    EXPECT_EQ(1, defausse::fentePlusBasHors(s.m, CARREAU));     // then the 2 of spades
    EXPECT_EQ(2, defausse::fentePlusBasHors(s.m, PIQUE, 32));   // honours only: the king of hearts
}

}  // namespace
