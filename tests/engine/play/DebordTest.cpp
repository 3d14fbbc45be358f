// A defender's cashing lead (debord) on replayed situations: the hand, the tricks and the
// counts come from the replay; the inference's marks that a rule reads (the taker's voids, the
// forced suit, the signals and the leads' record) are set by each case on top of it.
#include <gtest/gtest.h>

#include <functional>

#include "support/Menees.h"

using namespace velmorin64;
using namespace velmorin64::essai;

namespace {

struct Cas {
    const char *nom;
    std::function<Rejouee()> donne;
    std::function<void(Moteur &)> marques;
    int attendu;
};

// The engine's answer: through the play decision when the replay stops on the taker's Excuse
// lead, else debord called on the engine's own lead.
int reponse(const Cas &c)
{
    Rejouee r = c.donne();
    Moteur &m = r.rejoue();
    sansMarques(m);
    c.marques(m);
    if (m.crt == 1 && m.pj == 1) {
        m.sub2000();
        EXPECT_EQ(Moteur::ROUTE_DEBORD, m.route);
    } else {
        m.debord();
    }
    EXPECT_EQ(0, m.replis[Moteur::REPLI_DEBORD]);
    return m.cx;
}

void verifie(const std::vector<Cas> &cas)
{
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.attendu, reponse(c));
    }
}

// The taker (seat 1) is marked void in these side suits.
void preneurVide(Moteur &m, std::initializer_list<int> suits)
{
    for (int s : suits) m.cpe[m.jr][1][s] = 1;
}

// ---- Situation rules -------------------------------------------------------------------------

// The engine (seat 2) leads fifteen trumps, then loses a spade to the taker, who leads the
// Excuse at trick 16; the engine keeps the 7 and the queen of hearts. `roiCoeur`: the king of
// hearts fell among the discards.
Rejouee excuseAuSeizieme(bool roiCoeur)
{
    const std::vector<int> garde = {coeur(7), coeur(13), pique(2), pique(3), pique(4), pique(14)};
    std::vector<int> suivies = cotes(plus(garde, {coeur(14)}));
    if (roiCoeur) suivies.insert(suivies.begin(), coeur(14));
    Rejouee r(2, 1);
    r.premier(2).main({coeur(7), coeur(13)})
        .joues(menees(suite(7, 21), suivies))
        .joues({pique(2), pique(3), pique(4), pique(14), EXCUSE});
    return r;
}

// The engine (seat moi) leads the 21 down to the 8; the others play the small trumps among
// side cards, so that every trump is out by trick 14, and the engine keeps four spades.
Rejouee obligeeQuatreCartes(int moi)
{
    const std::vector<int> garde = {pique(3), pique(4), pique(5), pique(14)};
    Rejouee r(moi, 1);
    r.premier(moi).main(plus(suite(8, 21), garde)).joues(menees(suite(8, 21), plus(suite(1, 7), petites(garde))));
    return r;
}

void obligePique(Moteur &m)
{
    m.oblig[m.jr] = PIQUE;
    preneurVide(m, {COEUR, TREFLE, CARREAU});
}

// The taker leads a king of `roi`'s suit at trick 0 (the others follow low) and the Excuse at
// trick 1; the engine holds the queen of clubs, the king of diamonds and `autres`.
Rejouee excuseApresRoi(int roi, const std::vector<int> &autres = {})
{
    const int s = couleurDe(roi);
    Rejouee r(2, 1);
    r.main(plus({trefle(13), carreau(14), 14 * s + 9}, autres))
        .joues({roi, 14 * s + 9, 14 * s + 10, 14 * s + 11, EXCUSE});
    return r;
}

// Every trump played by trick 10: the engine (seat 2) leads the 21 down to the 16 and its four
// heart honours; it keeps three spades, two clubs, two hearts and a diamond.
Rejouee toutTombe(const std::vector<int> &surCoeurs)
{
    const std::vector<int> garde = {pique(2), pique(3), pique(4), trefle(2), trefle(3), coeur(2), coeur(3), carreau(2)};
    const std::vector<int> tetes = {coeur(14), coeur(13), coeur(12), coeur(11)};
    Rejouee r(2, 1);
    r.premier(2).main(plus(plus(suite(16, 21), tetes), garde))
        .joues(menees(suite(16, 21), plus(suite(1, 15), {pique(5), pique(6), pique(7)})))
        .joues(menees(tetes, surCoeurs));
    return r;
}

void coupeSpadesClubs(Moteur &m) { preneurVide(m, {ATOUT, PIQUE, TREFLE}); }

// The engine (seat moi) leads the 15 down to the 11 while the others play the trumps 1 to 10
// but `absent`; it keeps the 16 to the 21, the Excuse and small spades and hearts.
Rejouee atoutsEnMain(int moi, int absent)
{
    const std::vector<int> garde = {EXCUSE, pique(2), pique(3), pique(4), coeur(2), coeur(3), coeur(4)};
    std::vector<int> suivies;
    for (int c = 1; c <= 10; ++c) suivies.push_back(c == absent ? carreau(9) : c);
    for (int c : {carreau(2), carreau(3), carreau(4), carreau(5), carreau(6)}) suivies.push_back(c);
    Rejouee r(moi, 1);
    r.premier(moi).main(plus(suite(11, 21), garde)).joues(menees(suite(11, 15), suivies));
    return r;
}

// Sixteen tricks led by the engine (seat 2) with the 21 down to the 8 and two kings; it keeps
// the Petit and the 7.
Rejouee petitEtSept(int contrat)
{
    const std::vector<int> menes = plus(suite(8, 21), {pique(14), coeur(14)});
    Rejouee r(2, 1);
    r.contrat(contrat).premier(2).main(plus(menes, {PETIT, 7})).joues(menees(menes, cotes(menes)));
    return r;
}

TEST(Debord, SituationRules)
{
    verifie({
        {"2a: the taker's Excuse at trick 16, the queen of hearts not master: the queen",
         [] { return excuseAuSeizieme(false); }, [](Moteur &m) { preneurVide(m, {ATOUT}); }, coeur(13)},
        {"2a: the queen is the master: the 7", [] { return excuseAuSeizieme(true); },
         [](Moteur &m) { preneurVide(m, {ATOUT}); }, coeur(7)},
        {"2a: the taker void in hearts: the higher card", [] { return excuseAuSeizieme(true); },
         [](Moteur &m) { preneurVide(m, {ATOUT, COEUR}); }, coeur(13)},
        {"1: the forced suit, dev at trick 14: the second lowest", [] { return obligeeQuatreCartes(4); }, obligePique,
         pique(4)},
        {"1: the same for duf: the lowest", [] { return obligeeQuatreCartes(2); }, obligePique, pique(3)},
        {"1: the same for dum: the lowest", [] { return obligeeQuatreCartes(3); }, obligePique, pique(3)},
        {"3b: the queen of clubs, taker void in clubs, king still out", [] { return excuseApresRoi(pique(14)); },
         [](Moteur &m) { preneurVide(m, {TREFLE}); }, trefle(13)},
        {"3c: the same once the king has fallen", [] { return excuseApresRoi(trefle(14)); },
         [](Moteur &m) { preneurVide(m, {TREFLE}); }, trefle(13)},
        {"3b: the king first, in diamonds, before the queen", [] { return excuseApresRoi(pique(14)); },
         [](Moteur &m) { preneurVide(m, {TREFLE, CARREAU}); }, carreau(14)},
        {"3d: no void known, the king over the queen of diamonds",
         [] { return excuseApresRoi(pique(14), {carreau(13)}); }, [](Moteur &) {}, carreau(14)},
        {"3f: no void known and no second master under it: the first honour not master",
         [] { return excuseApresRoi(pique(14)); }, [](Moteur &) {}, trefle(13)},
        {"4g: fewer clubs out than spades: the highest club",
         [] { return toutTombe(plus({pique(8), pique(9), pique(10)}, suite(trefle(4), trefle(12)))); },
         coupeSpadesClubs, trefle(3)},
        {"4g: as many out: the highest spade, the first suit",
         [] { return toutTombe(plus({pique(8), pique(9), pique(10), pique(11)}, suite(trefle(4), trefle(11)))); },
         coupeSpadesClubs, pique(4)},
        {"5d: duf leads the Excuse", [] { return atoutsEnMain(2, 10); }, [](Moteur &m) { preneurVide(m, {TREFLE}); },
         EXCUSE},
        {"5a: every trump out is the engine's, none of the taker's voids held: the common order",
         [] { return atoutsEnMain(2, 0); }, [](Moteur &m) { preneurVide(m, {TREFLE}); }, coeur(2)},
        {"5d is never dev's", [] { return atoutsEnMain(4, 10); }, [](Moteur &m) { preneurVide(m, {TREFLE}); },
         coeur(2)},
        {"3g: only trumps, the taker's Excuse out, a garde: the Petit", [] { return petitEtSept(GARDE); },
         [](Moteur &m) { m.xse_chien = 1; }, PETIT},
        {"3h: the taker out of trumps: the lowest trump but the Petit", [] { return petitEtSept(GARDE); },
         [](Moteur &m) {
             m.xse_chien = 1;
             preneurVide(m, {ATOUT});
         },
         7},
    });
}

// ---- The common order ---------------------------------------------------------------------------

// The engine (seat 2) on the first lead with small cards of the suits given and middle trumps:
// no master in hand, so the common order goes to its suit choice.
Rejouee premiereMain(const std::vector<int> &main)
{
    Rejouee r(2, 1);
    r.premier(2).main(plus(main, suite(4 + static_cast<int>(main.size()), 21)));
    return r;
}

const std::vector<int> QUATRE = {pique(2), pique(3), pique(4), coeur(2), coeur(3), coeur(4),
                                 trefle(2), trefle(3), trefle(4), carreau(2), carreau(3), carreau(4)};
const std::vector<int> PIQUE_COEUR = {pique(2), pique(3), pique(4), coeur(2), coeur(3)};

struct Entames {
    int ent[5], ntour[5], defausses[5];
};

// The leads of each suit so far (seat that opened it, times led) and the partners' discards.
std::function<void(Moteur &)> entames(Entames e, int derEntame = AUCUNE)
{
    return [e, derEntame](Moteur &m) {
        for (int s = PIQUE; s <= CARREAU; ++s) {
            m.ent[s] = e.ent[s];
            m.ntour[s] = e.ntour[s];
            m.nbre_defausse[s] = e.defausses[s];
        }
        m.der_entame = derEntame;
    };
}

TEST(Debord, TheSuitChoiceFamiliesAndTheirTies)
{
    auto quatre = [] { return premiereMain(QUATRE); };
    auto deux = [] { return premiereMain(PIQUE_COEUR); };
    verifie({
        {"1: diamonds led, equal discards: the later of the first pair, hearts", quatre,
         entames({{0, 0, 0, 0, 3}, {0, 0, 0, 0, 1}, {}}), coeur(2)},
        {"1: hearts discarded once: spades", quatre, entames({{}, {}, {0, 0, 1, 0, 0}}), pique(2)},
        {"1: hearts led, spades discarded: clubs, not replaced at equal discards", quatre,
         entames({{0, 0, 3, 0, 0}, {0, 0, 1, 0, 0}, {0, 1, 0, 0, 0}}), trefle(2)},
        {"2: spades unled, hearts led once, void in the minors: hearts", deux,
         entames({{0, 0, 3, 3, 3}, {0, 0, 1, 2, 2}, {}}), coeur(2)},
        {"2: fewer discards in spades: spades", deux,
         entames({{0, 0, 3, 3, 3}, {0, 0, 1, 2, 2}, {0, 0, 1, 0, 0}}), pique(2)},
        {"3: both led once: the last pair, (2,1), gives spades", deux,
         entames({{0, 3, 3, 3, 3}, {0, 1, 1, 2, 2}, {}}), pique(2)},
        {"4: both led twice, no void: hearts", deux, entames({{0, 3, 3, 3, 3}, {0, 2, 2, 2, 2}, {}}), coeur(2)},
        {"4: the taker's last suit is dropped: the longest suit by length", deux,
         entames({{0, 3, 3, 3, 3}, {0, 2, 2, 2, 2}, {}}, COEUR), pique(4)},
    });
}

TEST(Debord, ALoneCardOfTheTakersSuitIsSetAside)
{
    const std::vector<int> main = {pique(2), pique(3), pique(4), coeur(2), coeur(3), trefle(2)};
    auto donne = [main] { return premiereMain(main); };
    // Clubs opened by the taker: led three times, the lone club is set aside and the engine
    // counts void in clubs and diamonds, so that family 2 chooses hearts.
    verifie({
        {"led three times: set aside, hearts", donne, entames({{0, 0, 3, 1, 3}, {0, 0, 1, 3, 2}, {}}), coeur(2)},
        {"led twice: kept, the longest suit", donne, entames({{0, 0, 3, 1, 3}, {0, 0, 1, 2, 2}, {}}), pique(4)},
    });
    Rejouee r = donne();
    Moteur &m = r.rejoue();
    sansMarques(m);
    entames({{0, 0, 3, 1, 3}, {0, 0, 1, 3, 2}, {}})(m);
    m.debordCommun();
    EXPECT_EQ(0, m.nb[TREFLE][2]);
    EXPECT_EQ(1, m.cpe[2][2][TREFLE]);
    EXPECT_EQ(AVANT_MAIN, m.az[2][0]);
}

// The last resorts: the taker's last suit when it was trumps (the 8 to the 21), the highest
// trump, then slot 1. dev (seat 4) leads trumps from the 21 down, keeping `garde`.
Rejouee seulementAtouts(const std::vector<int> &garde)
{
    std::vector<int> menes;
    for (int c = 21; c >= 2 && menes.size() + garde.size() < 18; --c)
        if (!parmi(garde, c) && !(garde.size() == 3 && c <= 4)) menes.push_back(c);
    Rejouee r(4, 1);
    r.premier(4).main(plus(menes, garde)).joues(menees(menes, cotes()));
    return r;
}

TEST(Debord, TheLastResorts)
{
    auto trumps = [](Moteur &m) { m.der_entame = ATOUT; };
    verifie({
        {"12: 3, 9, 15: the lowest from the 8 up", [] { return seulementAtouts({3, 9, 15}); }, trumps, 9},
        {"13: 3 and 5: the highest trump", [] { return seulementAtouts({3, 5}); }, trumps, 5},
        {"14: the Excuse and the Petit: slot 1", [] { return seulementAtouts({EXCUSE, PETIT}); }, trumps, EXCUSE},
    });
}

}  // namespace
