// Whole random deals replayed from every seat's view, the per-card inference run one step at a
// time: a step that deduces from the laws of play alone (a seat void in a suit or out of
// trumps, a cap or a floor on its trumps) never turns what the engine's own row held true of
// the hidden hands into something the cards played later contradict. (A step that starts from
// a presumption that proved false may well carry it on; such cards are not judged.)
//
// Random play follows no convention, so the steps that read conventions are left out: the
// a-posteriori floor and its use (the taker ruffs low), the last trump taken as the Petit and
// the Petit holder's exclusions, the Excuse given on trumps, the voids read from honours played
// or kept, the floor of 2 for a defender who does not save the Petit, the master trump or the
// Petit given away, the taker presumed out of trumps, the honours dropped just under the
// taker's card, the counters built on the taker's trump leads, and the dog's honours counted
// in the taker's hand (he may have discarded its queens).
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <random>

#include "decision/DonneAleatoire.h"
#include "inference/Rejeu.h"

using namespace rejeu_test;

namespace {

enum class Genre { Convention, Loi, VuePreneur };

struct Pas {
    const char *nom;
    void (Moteur::*etape)();
    Genre genre;
};

// The steps of coupesuppo, in its order, then coupesuppoprn.
const Pas PAS[] = {
    {"csObligPetit", &Moteur::csObligPetit, Genre::Convention},
    {"quandyveux", nullptr, Genre::Convention},
    {"csImpair", &Moteur::csImpair, Genre::Convention},
    {"csMinPosteriori", &Moteur::csMinPosteriori, Genre::Convention},
    {"csMinBaisse", &Moteur::csMinBaisse, Genre::Loi},
    {"csMinReleve", &Moteur::csMinReleve, Genre::Convention},
    {"csPetitPlusDefendable", &Moteur::csPetitPlusDefendable, Genre::Convention},
    {"csPointpose", &Moteur::csPointpose, Genre::Convention},
    {"csIlapasleroi", &Moteur::csIlapasleroi, Genre::Convention},
    {"csIlapasladame", &Moteur::csIlapasladame, Genre::Convention},
    {"csDernierPetit", &Moteur::csDernierPetit, Genre::Convention},
    {"csTireDansLeVide", &Moteur::csTireDansLeVide, Genre::Convention},
    {"csEnMontant", &Moteur::csEnMontant, Genre::Convention},
    {"csAtoutEnDef", &Moteur::csAtoutEnDef, Genre::Convention},
    {"csRetraitEnMontant", &Moteur::csRetraitEnMontant, Genre::Convention},
    {"csExcuseSurAtout", &Moteur::csExcuseSurAtout, Genre::Convention},
    {"csMaitreTire", &Moteur::csMaitreTire, Genre::Loi},
    {"csHonneurPerdu", &Moteur::csHonneurPerdu, Genre::Convention},
    {"csPliPrisParPreneur", &Moteur::csPliPrisParPreneur, Genre::Convention},
    {"csEntameVide", &Moteur::csEntameVide, Genre::Convention},
    {"csForcages", &Moteur::csForcages, Genre::Convention},
    {"csMaxPetitAnno", &Moteur::csMaxPetitAnno, Genre::Convention},
    {"csBornes", &Moteur::csBornes, Genre::Loi},
    {"csNbce", &Moteur::csNbce, Genre::Loi},
    {"csPreneurSansAtout", &Moteur::csPreneurSansAtout, Genre::Convention},
    {"csMinDeux", &Moteur::csMinDeux, Genre::Convention},
    {"csMaitreCoupe", &Moteur::csMaitreCoupe, Genre::Convention},
    {"csPetitSousPreneur", &Moteur::csPetitSousPreneur, Genre::Convention},
    {"csBip", &Moteur::csBip, Genre::Convention},
    {"csChasse", &Moteur::csChasse, Genre::Convention},
    {"csJoueAuPli", &Moteur::csJoueAuPli, Genre::Loi},
    {"csDeuxMains", &Moteur::csDeuxMains, Genre::Loi},
    {"csNbcePreneur", &Moteur::csNbcePreneur, Genre::Loi},
    {"csNbc", &Moteur::csNbc, Genre::Loi},
    {"csFer", &Moteur::csFer, Genre::Loi},
    {"csPoigneePreneur", &Moteur::csPoigneePreneur, Genre::Loi},
    {"csChien", &Moteur::csChien, Genre::Loi},
    {"csSurc", &Moteur::csSurc, Genre::Loi},
    {"csFerFin", &Moteur::csFerFin, Genre::Loi},
    {"csRetraits", &Moteur::csRetraits, Genre::Loi},
    {"csRoisSecs", &Moteur::csRoisSecs, Genre::Loi},
    {"csNbFoisMaitre", &Moteur::csNbFoisMaitre, Genre::Convention},
    {"csQuePoignee", &Moteur::csQuePoignee, Genre::Loi},
    {"csPlusDeCouleur", &Moteur::csPlusDeCouleur, Genre::Loi},
    {"csScore", &Moteur::csScore, Genre::Loi},
    {"csPiececoupee", &Moteur::csPiececoupee, Genre::Loi},
    {"coupesuppoprn", &Moteur::coupesuppoprn, Genre::VuePreneur},
};

// What the engine's own row says of the hidden hands.
struct Marques {
    int cpe[NS][NS][NS];
    int max[NS][NS];
    int min[NS][NS];
    void prendre(const Moteur &e)
    {
        std::memcpy(cpe, e.cpe, sizeof cpe);
        std::memcpy(max, e.max, sizeof max);
        std::memcpy(min, e.min, sizeof min);
    }
};

// The cards each seat plays after a given card of the deal.
struct Avenir {
    const donne_test::Donne &d;
    int n;
    bool joueCouleur(int x, int s) const
    {
        for (int q = n + 1; q < 72; ++q)
            if (d.qui[q] == x && donne_test::couleur(d.joues[q]) == s) return true;
        return false;
    }
    // The seat's highest and lowest trumps still to play (-1 and 99 without any).
    int atoutHaut(int x) const
    {
        int m = -1;
        for (int q = n + 1; q < 72; ++q)
            if (d.qui[q] == x && donne_test::atout(d.joues[q])) m = std::max(m, d.joues[q]);
        return m;
    }
    int atoutBas(int x) const
    {
        int m = 99;
        for (int q = n + 1; q < 72; ++q)
            if (d.qui[q] == x && donne_test::atout(d.joues[q])) m = std::min(m, d.joues[q]);
        return m;
    }
    bool vide(const Marques &m, int v, int x, int s) const { return m.cpe[v][x][s] != 1 || !joueCouleur(x, s); }
    bool plafond(const Marques &m, int v, int x) const { return m.cpe[v][x][0] == 1 || atoutHaut(x) <= m.max[v][x]; }
    bool plancher(const Marques &m, int v, int x) const { return m.cpe[v][x][0] == 1 || atoutBas(x) >= m.min[v][x]; }
    // Every mark of viewer v holds.
    bool juste(const Marques &m, int v) const
    {
        for (int x = 1; x <= 4; ++x) {
            if (x == v) continue;
            for (int s = 0; s <= 4; ++s)
                if (!vide(m, v, x, s)) return false;
            if (!plafond(m, v, x) || !plancher(m, v, x)) return false;
        }
        return true;
    }
};

// A defender that holds both partners out of trumps, and the taker not, counts the dog's
// honours still out among the taker's cards: he may have put its queens in his discard.
bool partenairesSecs(const Moteur &e)
{
    if (e.moi == e.prn || e.cpe[e.moi][e.prn][0] != 0) return false;
    for (int x : {e.duf, e.dum, e.dev})
        if (x != e.moi && e.cpe[e.moi][x][0] != 1) return false;
    return true;
}

}  // namespace

TEST(DeductionsAleatoires, WhatTheLawsOfPlayGiveNeverTurnsATrueViewFalse)
{
    std::mt19937 rng(6105);
    long verifiees = 0;
    auto entier = std::make_unique<Moteur>();
    Marques avant{};
    for (int donne = 0; donne < 300; ++donne) {
        const donne_test::Donne d = donne_test::tirer(rng);
        const std::vector<int> cartes(d.joues.begin(), d.joues.begin() + 72);
        const int premier = d.chelem == 1 ? d.preneur : donne_test::suivant(d.donneur);
        for (int moi = 1; moi <= 4; ++moi) {
            SCOPED_TRACE(testing::Message() << "deal " << donne << " seat " << moi);
            Rejeu r(moi, d.preneur, premier, mainJouee(d, moi), cartes, d.contrat,
                    {d.chien.begin(), d.chien.end()}, {d.ecart.begin(), d.ecart.end()});
            Moteur &e = *r.m;
            bool nouveauSiege = true;
            for (int n = 0; n < 72; ++n) {
                if (nouveauSiege) {
                    e.jr = siegeApres(e.jr);
                    e.test_def_petit();
                }
                e.ordre2();
                if (e.pli == 0) e.ordre1();
                e.cx = e.tn[n + 1];
                if (e.jr == e.moi)
                    for (int k = 1; k <= 18 - e.pli; ++k)
                        if (e.az[e.jr][k] == e.cx) e.az[e.jr][k] = AUCUNE;
                e.vv += 1;
                e.tc[e.vv] = e.cx;
                e.calculs();
                if (e.moi == e.prn) e.calculprn();
                e.maitres();
                e.annonces();
                *entier = e;
                entier->coupesuppo();
                if (entier->moi == entier->prn) entier->coupesuppoprn();

                const Avenir avenir{d, n};
                for (const Pas &pas : PAS) {
                    avant.prendre(e);
                    if (pas.etape == nullptr) {
                        if (e.cp <= 2) e.quandyveux();
                    } else if (pas.genre == Genre::VuePreneur) {
                        if (e.moi == e.prn) e.coupesuppoprn();
                    } else {
                        (e.*pas.etape)();
                    }
                    if (pas.genre == Genre::Convention) continue;
                    const int v = e.moi;
                    Marques apres{};
                    apres.prendre(e);
                    if (std::memcmp(&apres, &avant, sizeof apres) == 0 || !avenir.juste(avant, v)) continue;
                    SCOPED_TRACE(testing::Message() << pas.nom << " at card " << n);
                    // The taker's view also reads the honours given just under his card (a
                    // completed trick he won) and a defender's trump as a sign he lacks the Petit.
                    const bool sousPreneur = pas.genre == Genre::VuePreneur && e.crt == 4 && e.mtr == e.prn;
                    const bool sansPetit = pas.genre == Genre::VuePreneur && estAtout(e.cx) && e.jr != e.prn;
                    if (pas.etape == &Moteur::csDeuxMains && partenairesSecs(e)) continue;
                    for (int x = 1; x <= 4; ++x) {
                        if (x == v) continue;
                        for (int s = 0; s <= 4; ++s)
                            if (apres.cpe[v][x][s] == 1 && avant.cpe[v][x][s] != 1 && !sousPreneur) {
                                ++verifiees;
                                ASSERT_FALSE(avenir.joueCouleur(x, s)) << "seat " << x << " held void in suit " << s;
                            }
                        if (apres.max[v][x] < avant.max[v][x]) {
                            ++verifiees;
                            ASSERT_TRUE(avenir.plafond(apres, v, x)) << "seat " << x << " capped at " << apres.max[v][x];
                        }
                        if (apres.min[v][x] > avant.min[v][x] && !(sansPetit && x == e.jr)) {
                            ++verifiees;
                            ASSERT_TRUE(avenir.plancher(apres, v, x)) << "seat " << x << " floored at " << apres.min[v][x];
                        }
                    }
                }
                ASSERT_EQ(0, std::memcmp(static_cast<Etat *>(&e), static_cast<Etat *>(entier.get()), sizeof(Etat)))
                    << "the steps run here are not those of coupesuppo, at card " << n;
                e.mainforte();
                e.detect_petit();
                e.test_chasse();
                nouveauSiege = e.crt < 4;
                if (!nouveauSiege && !e.finDePli()) break;
            }
        }
    }
    EXPECT_GT(verifiees, 10000);
}
