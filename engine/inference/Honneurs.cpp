// Per-card inference on side suits: the taker lacking the king or the queen, and the voids
// that the fall of a suit's masters reveals.
#include <initializer_list>

#include "model/Moteur.h"

namespace velmorin64 {

namespace {
bool cote(int c) { return c > 21 && c < NB_CARTES; }
bool dansCouleur(int c, int s) { return s >= 1 && s <= 4 && c >= asDe(s) && c <= roiDe(s); }
bool chevalOuDame(int c, int s) { return s >= 1 && s <= 4 && (c == cavalierDe(s) || c == dameDe(s)); }
}  // namespace

// The taker has followed suit or played the Excuse without winning, while the king is still the
// suit's master. A knight or queen laid before his card then counts as a sign that he lacks the
// king. The member holds one suit number, so a later suit replaces an earlier one.
void Moteur::csIlapasleroi()
{
    if (jr != prn || mtr == prn || cnp < 1 || cnp > 4 || maitre[cnp] != roiDe(cnp)) return;
    const bool roiChezMoi = tientCarte(moi, maitre[cnp]);
    // Cleared before the card test, so a cut or a discard by the taker still drops the mark. The
    // same test closes the method because the rule may have set it again.
    if (roiChezMoi) ilapasleroi = 0;
    if (!(dansCouleur(cx, cnp) || cx == EXCUSE)) return;
    auto pasVide = [&](int a, int b) {
        return cpe[moi][a][cnp] == 0 && (b == 0 || cpe[moi][b][cnp] == 0);
    };
    // Play runs taker, duf, dum, dev. With the taker third, p[1] is dum's card and p[2] dev's;
    // with him fourth, p[1] to p[3] are duf's, dum's and dev's.
    bool regle = false;
    if (crt == 2) regle = chevalOuDame(p[1], cnp) && pasVide(dum, duf);
    else if (crt == 3)
        regle = (chevalOuDame(p[1], cnp) && pasVide(dev, duf)) || (chevalOuDame(p[2], cnp) && pasVide(duf, 0));
    else if (crt == 4)
        regle = (chevalOuDame(p[1], cnp) && pasVide(dev, dum)) || (chevalOuDame(p[2], cnp) && pasVide(dev, 0))
                || (chevalOuDame(p[3], cnp) && pasVide(dum, 0));
    if (regle) ilapasleroi = cnp;
    if (roiChezMoi) ilapasleroi = 0;
}

// The queen taken as seen: the public masters of the suit walk past it.
void Moteur::retireDame(int s)
{
    const int q = dameDe(s);
    // tti is indexed by card number plus one. The result is -1 when no card below is left.
    auto plusHautDessous = [&](int c) {
        int k = c - 1;
        while (k >= 0 && tti[k + 1] == AUCUNE) --k;
        return k;
    };
    if (maitre[s] == q) {
        tot[s] += 1;
        tti[q + 1] = AUCUNE;
        maitre[s] = plusHautDessous(q);
        mtr2[s] = plusHautDessous(maitre[s]);
    }
    // When the queen was the master, mtr2 is already below it here, so tot rises once. A repeated
    // call finds neither master equal to the queen and changes nothing.
    if (mtr2[s] == q) {
        tot[s] += 1;
        tti[q + 1] = AUCUNE;
        mtr2[s] = plusHautDessous(q);
    }
}

void Moteur::csIlapasladame()
{
    if (moi == prn || jr != prn || crt != 4 || cnp < 1 || cnp > 4 || !cote(p[2]) || !cote(p[3])) return;
    if (mtr != prn && gmaitre[cnp] == 0 && roi[cnp] == 0) {
        ilapasladame[cnp] = 1;
        retireDame(cnp);
    }
    // Cards compare by number, so a trump also passes as below the queen. After an Excuse lead the
    // lower bound at the ace shuts trumps out.
    const bool bas = p[4] < dameDe(cnp) && (p[1] != EXCUSE || p[4] >= asDe(cnp));
    if (mtr == prn && bas && maitre[cnp] == roiDe(cnp) && mtr2[cnp] == dameDe(cnp)
        && tientCarte(moi, roiDe(cnp))) {
        ilapasladame[cnp] = 1;
        retireDame(cnp);
    }
}

void Moteur::csHonneurPerdu()
{
    if (jr != prn || mtr == prn) return;
    z = cx;
    sub1900();
    const int s = nct;
    if (s < 1 || s > 4 || cx < valetDe(s)) return;
    // The honour outranks the best card still out, so the taker gave up a master: all three
    // defenders mark him void.
    if (cx > maitre[s]) {
        cpe[duf][prn][s] = 1;
        cpe[dum][prn][s] = 1;
        cpe[dev][prn][s] = 1;
    }
    // Here one card, the master, stands just above the honour. Its holder alone can tell that the
    // taker was not keeping it.
    if (s == cnp && cx == maitre[cnp] - 1)
        for (int v = 1; v <= 4; ++v)
            if (v != prn && tientCarte(v, maitre[cnp])) cpe[v][prn][s] = 1;
}

// Works on a full trick the taker is winning, after the masters have moved past the cards played.
// A row cpe[v][x] is what seat v knows of seat x, and the rules go from public marks to what one
// viewer can deduce.
void Moteur::csPliPrisParPreneur()
{
    if (mtr != prn || crt != 4 || cnp < 1 || cnp > 4) return;
    const int s = cnp;
    const int valet = valetDe(s);
    auto videPourTous = [&](int x) {
        for (int v = 1; v <= 4; ++v)
            if (v != x) cpe[v][x][s] = 1;
    };

    // 19a: a master honour dropped under the taker's card.
    if (jr == duf && p[4] > maitre[s] && p[4] >= valet) videPourTous(duf);
    // With dum last the taker sat second, so p[3] is duf's card and p[4] dum's.
    if (jr == dum && p[3] > maitre[s] && p[3] >= valet && (ntour[s] == 1 || cpe[prn][dum][s] == 0))
        videPourTous(duf);
    if (jr == dum && p[4] > maitre[s] && p[4] >= valet) videPourTous(dum);

    // 19b: the same read by the engine with what it holds and what was signalled.
    const bool dameRoi = tientCarte(moi, dameDe(s)) || tientCarte(moi, roiDe(s));
    const int ha = hon_annonce[s];
    // A card above mtr2 has at most the master over it, put down to the partner who signalled.
    // Above mtr3 it has at most two, one of them possibly in the engine's hand.
    if (jr == duf && moi != duf && p[4] >= valet
        && ((p[4] > mtr2[s] && (ha == dev || ha == dum)) || (p[4] > mtr3[s] && dameRoi)))
        cpe[moi][duf][s] = 1;
    if (jr == dum && p[3] >= valet && moi != duf) {
        bool regle = false;
        if (acoupe[dum][s] == 0)
            regle = (p[3] > mtr2[s] && (ha == dev || ha == dum)) || (p[3] > mtr3[s] && dameRoi);
        // This block can only turn the rule on, never undo the one above. The signaller must not
        // be the engine, or its own honour could be counted twice.
        if (surc[s] == 0) {
            if (p[3] > mtr2[s] && (ha == dev || ha == dum)) regle = true;
            if (p[3] > mtr3[s] && dameRoi && ha == dev && moi != dev) regle = true;
            if (p[3] > mtr3[s] && dameRoi && ha == dum && moi != dum) regle = true;
        }
        if (regle) cpe[moi][duf][s] = 1;
    }
    if (jr == dum && p[4] >= valet && moi != dum) {
        bool regle = p[4] > mtr2[s] && (ha == dev || ha == duf);
        if (p[4] > mtr3[s] && dameRoi && ha == dev && moi != dev) regle = true;
        if (p[4] > mtr3[s] && dameRoi && ha == duf && moi != duf) regle = true;
        if (regle) cpe[moi][dum][s] = 1;
    }

    // 19c: a defender's jack, knight or queen given while a viewer holds the master above.
    if (jr != prn && (p[4] == valet || p[4] == cavalierDe(s) || p[4] == dameDe(s)))
        for (int v = 1; v <= 4; ++v) {
            if (v == jr) continue;
            for (int k = 1; k <= 18 - pli && k < NSLOTS; ++k) {
                if (az[v][k] != maitre[s]) continue;
                // Relies on the row being in ascending order, the next lower master sitting one
                // slot down. A viewer with king and queen, seeing the knight fall when mtr3 is the
                // ten, holds everything above it.
                const bool deuxSous = k >= 2 && az[v][k - 1] == mtr2[s];
                const bool troisSous = deuxSous && k >= 3 && az[v][k - 2] == mtr3[s];
                if (troisSous || (deuxSous && p[4] > mtr3[s]) || p[4] > mtr2[s]) cpe[v][jr][s] = 1;
                break;
            }
        }
}

void Moteur::csEntameVide()
{
    if (crt != 1 || !cote(cx)) return;
    z = cx;
    sub1900();
    const int s = nct;
    if (s < 1 || s > 4) return;
    const int defenseurs[3] = {duf, dum, dev};
    // The leader is among the seats checked, so a viewer who already marks him void is passed
    // over, including one marked by an earlier rule of this method.
    auto autresPasVides = [&](int v) {
        for (int w : defenseurs)
            if (w != v && cpe[v][w][s] != 0) return false;
        return true;
    };
    // cnp is the led suit here, the lead being a side card.
    const int c = cnp >= 1 && cnp <= 4 ? cnp : s;
    if (gmaitre[s] == jr && (ntour[s] == 2 || ntour[s] == 3) && pli <= 9)
        for (int v : defenseurs)
            if (v != jr && cpe[v][prn][s] == 1 && autresPasVides(v)) cpe[v][jr][s] = 1;
    // The taker's own row, which the loop above does not touch. The range test on jr must precede
    // its use as an index.
    if (gmaitre[s] == jr && cpe[prn][prn][s] == 1 && jr >= 1 && jr <= 4 && cpe[jr][prn][s] == 1
        && cpe[prn][duf][s] == 0 && cpe[prn][dum][s] == 0 && cpe[prn][dev][s] == 0
        && (ntour[s] == 2 || ntour[s] == 3) && pli <= 9)
        cpe[prn][jr][c] = 1;
    if (ntour[c] == 2 || ntour[c] == 3)
        for (int v : defenseurs) {
            if (v == jr || cpe[v][prn][s] != 1 || !autresPasVides(v)) continue;
            for (int k = 1; k <= 18 - pli && k < NSLOTS; ++k) {
                if (az[v][k] != maitre[s]) continue;
                const bool deuxSous = k >= 2 && az[v][k - 1] == mtr2[s];
                const bool troisSous = deuxSous && k >= 3 && az[v][k - 2] == mtr3[s];
                if ((troisSous && cx >= valetDe(s)) || (deuxSous && cx > mtr3[s]) || cx > mtr2[s])
                    cpe[v][jr][c] = 1;
                break;
            }
        }
}

}  // namespace velmorin64
