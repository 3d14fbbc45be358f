// The defence's signals read from the order of its cards in a side suit: the doubleton
// (a card then a lower one), the guard of a suit the taker leads, the honour shown by a
// small first lead, and the voids an engine taker counts out.
#include <cstring>
#include <initializer_list>

#include "inference/Quatre.h"
#include "model/Moteur.h"

namespace velmorin64 {

namespace {

// Ace to 10 of suit s.
bool basse(int c, int s) { return c >= asDe(s) && c <= dixDe(s); }
// Ace to king of suit s.
bool deLaCouleur(int c, int s) { return c >= asDe(s) && c <= roiDe(s); }

int plusHaute(int a, int b) { return a > b ? a : b; }

}  // namespace

// Where seat `siege` stands in the current trick, 1 for the leader.
int Moteur::placeDans(int siege) const
{
    const int t = siege - maitravant + 4;
    return (t >= 0 ? t & 3 : t % 4) + 1;
}

// A first card of a possible doubleton; a later trick of the suit brings the second.
void Moteur::premierDoubleton(int siege, int carte)
{
    premdoub[siege][cnp] = carte;
    deuxdoub[siege][cnp] = 0;
    doub_possib[cnp] = 1;
}

void Moteur::annonces()
{
    if (cnp == COUL_EXCUSE) return;
    const bool couleur = cnp >= PIQUE && cnp <= CARREAU;

    // Doubleton: the second card, and the void it shows once it is lower than the first.
    if (couleur && ntour[cnp] > 1 && doub_possib[cnp] == 1) {
        const int defenseurs[3] = {duf, dum, dev};
        const int s = cnp;
        for (int x : defenseurs)
            if (deuxdoub[x][s] == 0) {
                const int place = placeDans(x);
                if (place <= crt) deuxdoub[x][s] = p[place];
            }
        for (int x : defenseurs) {
            const int deux = deuxdoub[x][s];
            if (deux <= 14 * s + 7) continue;
            const int prem = premdoub[x][s];
            const bool simple = prem <= 99 && deux < prem;
            const bool dessus = prem > 100 && deux < prem - 100 && prem - 100 - deux <= 2
                && deux > reference[x][cnp];
            const bool gagne = x == duf && prem > 200 && deux < prem - 200
                && deux > reference[x][cnp];
            if (simple || dessus || gagne)
                for (int v = 1; v <= 4; ++v)
                    if (v != x) cpe[v][x][cnp] = 1;
        }
    }

    // A doubleton the taker presumed, contradicted by a card of that suit.
    // Only the card's own suit, and only when a defender played it.
    if (jr == duf || jr == dum || jr == dev) {
        const int s = couleurDe(cx);
        if (s >= 1 && s <= 4 && cpe[prn][jr][s] == 1 && cx != deuxdoub[jr][s]) {
            premdoub[jr][s] = 0;
            deuxdoub[jr][s] = 0;
            cpe[prn][jr][s] = 0;
        }
    }
    f = 5;

    // Guard: a defender's card on the first round of a suit the taker leads (not his king).
    if (ntour[cnp] == 1 && couleur && maitravant == prn && p[1] != roiDe(cnp) && crt >= 2) {
        const int x = crt == 2 ? duf : crt == 3 ? dum : dev;
        const int carte = p[crt];
        if (carte < valetDe(cnp)) {
            if (mtr != x) {
                if (deLaCouleur(carte, cnp) || carte == EXCUSE) premtenu[x] = carte;
                tenu_possib[cnp] = 1;
            } else {
                int plusHaut = 0;
                for (gh = 1; gh <= crt - 1; ++gh) plusHaut = plusHaute(plusHaut, p[gh]);
                if (plusHaut < roiDe(cnp)) {
                    if (deLaCouleur(carte, cnp)) premtenu[x] = carte;
                    tenu_possib[cnp] = 1;
                    refer[x][cnp] = plusHaut;
                }
            }
        }
    }

    if (crt == 4 && couleur) {
        // The taker's king lead: every defender's card is a first guard card.
        if (ntour[cnp] == 1 && p[1] == roiDe(cnp) && jr == dev) {
            for (int k = 2; k <= 4; ++k) {
                const int x = siegeApres(prn, k - 1);
                if (deLaCouleur(p[k], cnp) || p[k] == EXCUSE) premtenu[x] = p[k];
            }
            tenu_possib[cnp] = 1;
        }
        // Doubleton first cards, by who played last; later rules overwrite earlier ones.
        if (jr == duf) {
            // Led by dum: dum, dev, the taker, duf.
            if (mtr != duf && basse(p[4], cnp)) premierDoubleton(duf, p[4]);
            if (p[2] < p[1] && basse(p[2], cnp)) premierDoubleton(dev, p[2]);
            if (premdoub[dev][cnp] == 0 && basse(p[2], cnp)) {
                premierDoubleton(dev, p[2] + 100);
                reference[dev][cnp] = p[1];
            }
            if (premdoub[duf][cnp] == 0 && basse(p[4], cnp) && mtr == duf) {
                premierDoubleton(duf, p[4] + 200);
                if (basse(p[2], cnp) && basse(p[3], cnp))
                    reference[duf][cnp] = plusHaute(p[1], plusHaute(p[2], p[3]));
            }
        } else if (jr == prn) {
            // Led by duf: duf, dum, dev, the taker.
            if (p[2] < p[1] && basse(p[2], cnp)) premierDoubleton(dum, p[2]);
            if (p[3] < p[1] && basse(p[3], cnp)) premierDoubleton(dev, p[3]);
            if (p[3] < p[2] && p[2] <= roiDe(cnp) && basse(p[3], cnp)) premierDoubleton(dev, p[3]);
            if (premdoub[dum][cnp] == 0 && basse(p[2], cnp)) {
                premierDoubleton(dum, p[2] + 100);
                reference[dum][cnp] = p[1];
            }
            if (premdoub[dev][cnp] == 0 && basse(p[3], cnp)) {
                premierDoubleton(dev, p[3] + 100);
                if (basse(p[2], cnp)) reference[dev][cnp] = plusHaute(p[1], p[2]);
            }
        } else if (jr == dum) {
            // Led by dev: dev, the taker, duf, dum.
            if (mtr != dum && basse(p[4], cnp)) premierDoubleton(dum, p[4]);
            if (mtr == prn && p[3] >= asDe(cnp) + 1 && p[3] <= dixDe(cnp)) premierDoubleton(duf, p[3]);
            if (p[3] < p[2] && p[2] <= roiDe(cnp) && basse(p[3], cnp)) premierDoubleton(duf, p[3]);
            if (p[3] < p[1] && basse(p[3], cnp)) premierDoubleton(duf, p[3]);
            if (premdoub[duf][cnp] == 0 && basse(p[3], cnp)) {
                premierDoubleton(duf, p[3] + 100);
                if (basse(p[2], cnp)) reference[duf][cnp] = plusHaute(p[1], p[2]);
            }
        }
    }

    // Guard: the defenders' cards on the second round of the suit the taker leads again.
    if (ntour[cnp] == 2 && tenu_possib[cnp] == 1 && maitravant == prn && crt >= 2)
        deuxtenu[siegeApres(prn, crt - 1)] = p[crt];

    // Reading the guard signal from the two cards kept per defender. Second cards are kept
    // only at seats 1..4 (siegeApres) and every reading needs one: none kept, nothing to read.
    if (!nuls4(deuxtenu)) {
        const int s = cnp;
        const int as = 14 * s + 8;
        for (int x : {duf, dum, dev}) {
            const int t = deuxtenu[x];
            if (t < as || t > 14 * s + 21) continue;  // every reading needs a second card of s
            const int u = premtenu[x];
            const int r = refer[x][s];
            const bool deuxDansCouleur = t >= as && t <= 14 * s + 21;
            if (r == 0 && t >= as && t <= 14 * s + 17 && u == 0) ten[cnp] = x;
            if (r == 0 && deuxDansCouleur && t < u && u >= as && u <= 14 * s + 17) ten[cnp] = x;
            if (r != 0 && t > r && deuxDansCouleur && t < u && u >= as && u <= 14 * s + 21)
                ten[cnp] = x;
            if ((x == duf || x == dum) && r != 0 && r <= 14 * s + 11 && t < r && deuxDansCouleur
                && t < u && u >= as && u <= 14 * s + 21)
                ten[cnp] = x;
        }
    }

    // Honour signals: a defender's first lead of a suit.
    if (crt == 1 && jr != prn && couleur && ntour[cnp] == 1) {
        // The king, when the engine holds it, is also its highest card of the suit.
        const bool roiChezMoi = tientCarte(moi, roiDe(cnp));
        const bool dameChezMoi = tientCarte(moi, dameDe(cnp));
        if (cx >= asDe(cnp) && cx <= asDe(cnp) + 4) {
            hon_annonce[cnp] = jr;
            if (roiChezMoi) annonce_dame[cnp] = jr;
            if (dameChezMoi) annonce_roi[cnp] = jr;
            if ((roiChezMoi && dam[cnp] == 1) || (dameChezMoi && roi[cnp] == 1)) hon_annonce[cnp] = 0;
        }
        if (cx == dameDe(cnp) && maitre[cnp] == roiDe(cnp) && jr != moi) {
            if (nb[cnp][moi] > 0) {
                if (!roiChezMoi) {
                    hon_annonce[cnp] = jr;
                } else {
                    // The queen was alone: the engine holds the king it would have shown.
                    fausse_annonce[cnp] = jr;
                    cpe[moi][jr][cnp] = 1;
                }
            } else {
                hon_annonce[cnp] = jr;
            }
        }
    }

    // Consequences, on every card.
    // Without any guard signal the three passes change nothing.
    unsigned long long tenus[2];  // ten[1..4] read as two words
    std::memcpy(tenus, &ten[1], sizeof tenus);
    if ((tenus[0] | tenus[1]) != 0) {
        for (f = 1; f <= 4; ++f)
            if (ten[f] >= 1 && ten[f] <= 4) bip[ten[f]] = 1;
        for (f = 1; f <= 4; ++f)
            if (tot[f] > 12 && pj == 0) ten[f] = 0;
        for (f = 1; f <= 4; ++f)
            if (ten[f] == moi) tenuu[f] = moi;
    }
    f = 5;
    if (moi == prn) {
        // The four suits' counts compared at once; f is left at 5 as the loop over f left it.
        const int enMain[4] = {nb[1][prn], nb[2][prn], nb[3][prn], nb[4][prn]};
        if (const unsigned toutes = sommesEgales4(totpr, tot, enMain, 14))
            for (int s = 1; s <= 4; ++s)
                if (toutes >> (s - 1) & 1) cpe[prn][dev][s] = cpe[prn][dum][s] = cpe[prn][duf][s] = 1;
    }
}

}  // namespace velmorin64
