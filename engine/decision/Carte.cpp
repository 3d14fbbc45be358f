// The card question: rebuild the deal from the arguments, replay every card played through
// the bookkeeping and the inference, score the tricks, and decide at the first unplayed place.
#include <cassert>

#include "model/Exports.h"
#include "model/Moteur.h"

namespace velmorin64 {

namespace {

// A set of card codes 0..77 (two words: 78 bits do not fit one).
struct Ensemble {
    unsigned long long mots[2];
    bool contient(int c) const { return (mots[c / 64] >> (c % 64)) & 1ULL; }
    void ajoute(int c) { mots[c / 64] |= 1ULL << (c % 64); }
};

// Adds n distinct cards to `dans`; false on a code out of range or a card already there.
bool ajouteCartes(Ensemble &dans, const int *t, int n)
{
    for (int k = 0; k < n; ++k) {
        if (!estCarte(t[k]) || dans.contient(t[k])) return false;
        dans.ajoute(t[k]);
    }
    return true;
}

// The seat winning a complete trick of four cards led by `entameur`.
int gagnant(const int *pli4, int entameur)
{
    int meilleur = -1;
    int demandee = AUCUNE;
    for (int k = 0; k < 4; ++k) {
        const int c = pli4[k];
        if (c == EXCUSE) continue;
        if (demandee == AUCUNE) demandee = couleurDe(c);
        const bool bat = meilleur < 0
            || (estAtout(c) && (!estAtout(pli4[meilleur]) || c > pli4[meilleur]))
            || (!estAtout(pli4[meilleur]) && couleurDe(c) == demandee && c > pli4[meilleur]);
        if (bat) meilleur = k;
    }
    return siegeApres(entameur, meilleur < 0 ? 0 : meilleur);
}

}  // namespace

bool Moteur::argumentsValides(int siege, int donneur, int preneur, const int *chien,
                              int contrat, const int *main, const int *joues, const int *ecart,
                              int montrees, const int *poignees, int chelem, int question,
                              int indice)
{
    auto estSiege = [](int s) { return s >= 1 && s <= 4; };
    if (!estSiege(siege) || !estSiege(donneur) || !estSiege(preneur)) return false;
    if (contrat < PETITE || contrat > GARDE_CONTRE) return false;
    if (montrees < 0 || montrees > 2) return false;
    if (question != 0 && question != 1) return false;
    if (question == 1 ? indice < 0 || indice > 22 : (indice < 0 || indice > 22) && indice != AUCUNE)
        return false;
    if (main == nullptr || joues == nullptr || poignees == nullptr) return false;

    Ensemble jeu{};
    if (!ajouteCartes(jeu, main, 18)) return false;
    // What the seat holds over the deal: with the dog shown, the taker's kept cards.
    Ensemble tenues = jeu;
    if (contrat <= GARDE) {
        if (chien == nullptr || ecart == nullptr) return false;
        Ensemble vus = jeu;
        if (!ajouteCartes(vus, chien, 6)) return false;
        if (siege == preneur) {
            Ensemble ecartees{};
            if (!ajouteCartes(ecartees, ecart, 6)) return false;
            Ensemble chienE{};
            ajouteCartes(chienE, chien, 6);
            for (int k = 0; k < 6; ++k) {
                if (!jeu.contient(ecart[k]) && !chienE.contient(ecart[k])) return false;
            }
            for (int k = 0; k < 6; ++k) tenues.ajoute(chien[k]);
            tenues.mots[0] &= ~ecartees.mots[0];
            tenues.mots[1] &= ~ecartees.mots[1];
        } else {
            // A defender may not know the discard: 99 stands for an unknown card.
            Ensemble ecartees{};
            for (int k = 0; k < 6; ++k) {
                if (ecart[k] == AUCUNE) continue;
                if (!estCarte(ecart[k]) || ecartees.contient(ecart[k]) || jeu.contient(ecart[k]))
                    return false;
                ecartees.ajoute(ecart[k]);
            }
        }
    }

    // Handfuls: 10, 13 or 15 trumps (the Excuse among them) at the head of the row, then 99.
    Ensemble montre{};
    for (int s = 0; s < 4; ++s) {
        const int *rangee = poignees + 22 * s;
        int n = 0;
        while (n < 22 && rangee[n] != AUCUNE) ++n;
        for (int k = n; k < 22; ++k)
            if (rangee[k] != AUCUNE) return false;
        if (n != 0 && n != 10 && n != 13 && n != 15) return false;
        for (int k = 0; k < n; ++k) {
            const int c = rangee[k];
            if (c < 0 || c > 21 || montre.contient(c)) return false;
            montre.ajoute(c);
            if ((s + 1 == siege) != tenues.contient(c)) return false;
        }
    }

    // Played cards: distinct, the seat's own from what it holds and nobody else's from it,
    // and the first unplayed place is the seat's own turn.
    Ensemble joue{};
    int entameur = siegeApres(chelem == 1 ? (preneur == 1 ? 4 : preneur - 1) : donneur);
    for (int t = 0; t < 18; ++t) {
        for (int k = 0; k < 4; ++k) {
            const int c = joues[4 * t + k];
            const int qui = siegeApres(entameur, k);
            if (c == AUCUNE) {
                if (qui != siege) return false;
                for (int r = 4 * t + k + 1; r < 72; ++r)
                    if (joues[r] != AUCUNE) return false;
                return true;
            }
            if (!estCarte(c) || joue.contient(c)) return false;
            if ((qui == siege) != tenues.contient(c)) return false;
            joue.ajoute(c);
        }
        entameur = gagnant(joues + 4 * t, entameur);
    }
    return true;
}

int Moteur::Carte(int siege, int donneur, int preneur, const int *chien, int contrat,
                  const int *main, const int *joues, const int *ecart, int montrees, int,
                  const int *poignees, int chelem, int question, int indice)
{
    if (!argumentsValides(siege, donneur, preneur, chien, contrat, main, joues, ecart, montrees,
                          poignees, chelem, question, indice))
        return AUCUNE;
    if (!rejeu(siege, donneur, preneur, chien, contrat, main, joues, ecart, montrees, poignees,
               chelem, question, indice))
        return 18;  // the deal is complete: nothing to decide
    sub2000();
    return cx;
}

bool Moteur::rejeu(int siege, int donneur, int preneur, const int *chien, int contrat,
                   const int *main, const int *joues, const int *ecart, int montrees,
                   const int *poignees, int chelem, int question, int indice)
{
    raz();
    poimontr = montrees;
    jr = siege;
    dtr = donneur;
    prn = preneur;
    cp = contrat;
    interrog_poignee = question;
    lis_atout = indice;
    for (int s = 1; s <= 4; ++s)
        for (int k = 1; k <= 22; ++k) poi[s][k] = poignees[22 * (s - 1) + k - 1];
    if (cp < GARDE_SANS)
        for (int k = 1; k <= 6; ++k) {
            chi[k] = chien[k - 1];
            eca[k] = ecart[k - 1];
        }
    for (int k = 1; k <= 78; ++k) tn[k] = k <= 72 ? joues[k - 1] : AUCUNE;
    for (int k = 1; k <= 18; ++k) az[jr][k] = main[k - 1];
    cartetest = main[3];
    trieMain(18);

    jr = siege;
    dtr = donneur;
    prn = preneur;
    if (chelem == 1) dtr = prn == 1 ? 4 : prn - 1;  // the taker leads the first trick
    duf = siegeApres(prn, 1);
    dum = siegeApres(prn, 2);
    dev = siegeApres(prn, 3);
    moi = jr;

    traitpoignee();
    if (poiprn == prn && poi[prn][1] == EXCUSE) nbpoi -= 1;  // nbpoi counts trumps only
    sub9000();
    if (cp < GARDE_SANS) test_chien();
    if (jr == prn) {
        if (cp < GARDE_SANS) {
            // The dog joins the hand and the discard leaves it: 18 cards, then 99.
            for (int k = 1; k <= 6; ++k) az[prn][18 + k] = chi[k];
            trieMain(24);
            for (int k = 1; k <= 24; ++k)
                for (int e = 1; e <= 6; ++e)
                    if (az[prn][k] == eca[e]) az[prn][k] = AUCUNE;
            trieMain(24);
        }
        test_apecart();
        sub9000();
        force_main();
        longueforte();
    }
    jr = dtr;
    mtrini = siegeApres(dtr);
    maitravant = mtrini;
    if (maitravant == prn) mainpren = 1;

    // The running sets of the replay stand for this replay alone: the decision, which takes
    // cards out of the hand, reads the tables themselves.
    struct FinDuSuivi {
        Moteur &m;
        ~FinDuSuivi() { m.suiviFin(); }
    } finDuSuivi{*this};
    suiviDebut();
    lisEcart();

    // One pass per card; the first card of a trick after the first enters without a new
    // seat's Petit test, the winner being already the seat to play.
    bool nouveauSiege = true;
    for (int n = 0; n < 72; ++n) {
        if (nouveauSiege) {
            jr = siegeApres(jr);
            test_def_petit();
        }
        ordre2();
        if (pli == 0) ordre1();
        const int c = tn[4 * pli + crt + 1];
        if (c == AUCUNE) return true;
        // The card decided next reads what the last card replayed left.
        rejoueCarte(c, toutRelire || tn[4 * pli + crt + 2] == AUCUNE);
        nouveauSiege = crt < 4;
        if (!nouveauSiege && !finDePli()) return false;
    }
    return false;
}

// One card of the history, played by jr: it leaves the engine's hand when it is the engine's,
// joins the cards replayed, and goes through the bookkeeping and the inference. `derniere`:
// no card follows before the decision, the only one that reads the strong-hand reading and
// the taker's two-suited tables.
void Moteur::rejoueCarte(int c, bool derniere)
{
    cx = c;
    if (jr == moi)
        for (f = 1; f <= 18 - pli; ++f)
            if (az[jr][f] == cx) az[jr][f] = AUCUNE;
    vv += 1;
    tc[vv] = cx;
    suiviCarte();

    calculs();
    if (moi == prn) calculprn(derniere);
    maitres();
    annonces();
    coupesuppo();
    if (moi == prn) coupesuppoprn();
    mainforte(derniere);
    detect_petit();
    test_chasse();
}

// Scores the trick just completed and hands the lead to its winner; false after the last.
bool Moteur::finDePli()
{
    assert(mtr >= 1 && mtr <= 4);
    compterPli();
    if (mtr == prn) {
        aa += 1;
        mainpren = 1;
    }
    mtrini = siegeApres(jr);
    pli += 1;
    if (pli == 18) return false;
    jr = mtr;
    maitravant = mtr;
    mtr = 0;
    crt = 0;
    pj = dumj = devj = dufj = 0;
    for (int s = 0; s <= 4; ++s) gmaitre[s] = gmtr2[s] = 0;
    return true;
}

// Sorts the engine's row over slots 1..n ascending (99 holes go to the end).
void Moteur::trieMain(int n)
{
    trierCroissant(&az[jr][1], n);
}

// The defence's card points of the trick just completed, in tenths.
void Moteur::compterPli()
{
    // The taker's place in the trick follows from who played fourth.
    const int place = jr == dev ? 1 : jr == dum ? 2 : jr == duf ? 3 : 4;
    for (f = 1; f <= 4; ++f) {
        z = p[f];
        // Only the last card's classification is left behind (it always holds a card).
        if (f == 4 || p[4] == AUCUNE) sub1900();
        if (mtr != prn) {
            if (z == EXCUSE)
                scoredef += f == place ? 15 : 45;
            else
                scoredef += dixiemes(z);
        } else if (z == EXCUSE && f != place) {
            scoredef += 45;
        }
    }
}

}  // namespace velmorin64

// ---- The export: the arguments are checked before the state is touched -------------------
VELMORIN64_EXPORT int Carte(int siege, int donneur, int preneur, const int *chien, int contrat,
                            const int *main, const int *joues, const int *ecart, int montrees,
                            int ignore, const int *poignees, int chelem, int question, int indice)
{
    return velmorin64::moteur.Carte(siege, donneur, preneur, chien, contrat, main, joues, ecart,
                                    montrees, ignore, poignees, chelem, question, indice);
}
