// The seat winning the trick, and what the laws of play force from the card alone: a seat
// that does not follow is void, a side card where a trump was due means no trumps left, a
// trump under a higher one caps the seat's trumps.
#include "model/Moteur.h"

namespace velmorin64 {

namespace {

// Whether c lies between the ace and the jack of side suit s.
bool petiteCarte(int c, int s) { return c >= asDe(s) && c <= valetDe(s); }

// Whether row `siege` of the hands holds card c among its remaining cards.
bool rangeeTient(const Moteur &e, int siege, int c)
{
    for (int k = 1; k <= 18 - e.pli; ++k)
        if (e.az[siege][k] == c) return true;
    return false;
}

}  // namespace

void Moteur::maitres()
{
    if (crt == 1) {
        mtr = cx == EXCUSE ? 0 : jr;
        return;
    }

    // The Excuse never wins. The taker keeping it for the last place on three small cards
    // of the suit led is taken as a void in that suit.
    if (cx == EXCUSE) {
        if (jr == prn && crt == 4 && cnp >= PIQUE && cnp <= CARREAU && petiteCarte(p[1], cnp)
            && petiteCarte(p[2], cnp) && petiteCarte(p[3], cnp))
            cpe[moi][prn][cnp] = 1;
        return;
    }

    if (p[1] > 21) {
        // A side suit was led.
        z = cx;
        sub1900();
        if (nct == cnp) {
            maitresSuivre();
            return;
        }
        if (nct != ATOUT) {
            for (int v = 1; v <= 4; ++v) {
                cpe[v][jr][cnp] = 1;
                cpe[v][jr][ATOUT] = 1;
                max[v][jr] = -1;
            }
            bip[jr] = 1;
            adefausse[jr] = 1;
            if (acoupe[jr][cnp] == 0) acoupe[jr][cnp] = 1;
            maitresDefausse();
            return;
        }
        for (int v = 1; v <= 4; ++v) cpe[v][jr][cnp] = 1;
        if (jr == prn && acoupe[prn][1] == 0 && acoupe[prn][2] == 0 && acoupe[prn][3] == 0
            && acoupe[prn][4] == 0 && cx == PETIT && pli <= 8 && ntour[ATOUT] <= 2)
            petit_sur_premiere_coupe = 1;
        acoupe[jr][cnp] += 1;
        maitresAtout();
        return;
    }

    if (p[1] == EXCUSE) {
        if (crt == 2) mtr = jr;
        if (!estAtout(p[2])) {
            // The second card gives the suit; a seat off that suit shows both voids, but the
            // trick gives no ruff or discard count.
            z = cx;
            sub1900();
            poub = nct;
            z = p[2];
            sub1900();
            const int s = nct;
            if (poub == s) {
                maitresSuivre();
            } else if (poub != ATOUT) {
                for (int v = 1; v <= 4; ++v) {
                    cpe[v][jr][s] = 1;
                    cpe[v][jr][ATOUT] = 1;
                }
            } else {
                for (int v = 1; v <= 4; ++v) cpe[v][jr][s] = 1;
                maitresAtout();
            }
            return;
        }
    }

    // A trump lead (or the Excuse followed by a trump).
    if (estAtout(cx)) {
        maitresAtout();
        return;
    }
    z = cx;
    sub1900();
    for (int v = 1; v <= 4; ++v) {
        cpe[v][jr][ATOUT] = 1;
        max[v][jr] = -1;
    }
    bip[jr] = 1;
    adefausse[jr] = 1;
    maitresDefausse();
}

// A side card of suit nct played where the seat could neither follow nor trump.
void Moteur::maitresDefausse()
{
    if (jr == prn || jr == moi) return;
    nbre_defausse[nct] += 1;
    // A king thrown in a suit nobody has led tells the partners where the queen is.
    if (cx == roiDe(nct) && ent[nct] == 0) dameannoncee[nct] = 1;
}

// The trump cx against the trumps already in the trick.
void Moteur::maitresAtout()
{
    // The highest trump before cx, walked with locals; the members end as the walk leaves them.
    const int n = crt - 1;
    int plusHaut = 0;
    for (int k = 1; k <= n; ++k)
        if (estAtout(p[k]) && p[k] > plusHaut) plusHaut = p[k];
    f = n >= 1 ? n + 1 : 1;
    i = plusHaut;

    if (i == 0 && jr == prn && cpe[prn][dev][cnp] == 0 && cpe[prn][dum][cnp] == 0
        && cpe[prn][duf][cnp] == 0) {
        cb = 0;
        dejacoupe = 1;
    }
    if (cx > i) {
        mtr = jr;
        return;
    }

    // Under a higher trump: the seat could not go over it.
    if (jr != prn && mtr2[ATOUT] < cx && cx < maitre[ATOUT] && bip[jr] == 1) donne_mtr2[jr] = 1;
    for (int v = 1; v <= 4; ++v) {
        if (max[v][jr] > i) {
            // Under-trumping on a defender's trick after the taker has played spoils the
            // seat's Petit signal.
            if (pj == 1 && mtr != prn) {
                prem_pet[jr] = 0;
                ref[jr] = 98;
                if (petit_anno == jr) petit_anno = 0;
            }
            apissedu[jr] = cx;
            max[v][jr] = i - 1;
        }
        if (max[v][jr] == cx) apissedu[jr] = cx;
        if (max[v][jr] == cx && bip[jr] == 1) {
            // The seat gave its highest possible trump and cannot hold the Petit.
            poub1 = jouee(cx - 1) ? 1 : 0;
            gh = vv >= 1 ? vv + 1 : 1;  // where a walk over tc[1..vv] ends
            if (jr != prn && poub1 == 1 && v != jr)
                for (int g = 1; g <= 4; ++g) cpe[g][jr][ATOUT] = 1;
            if (jr == prn && moi != prn && partenaireNonSec()) {
                if (cx > maitre[ATOUT] && rangeeTient(*this, v, maitre[ATOUT]))
                    cpe[moi][prn][ATOUT] = 1;
                if (mtr2[ATOUT] < cx && cx < maitre[ATOUT] && rangeeTient(*this, v, mtr2[ATOUT]))
                    cpe[moi][prn][ATOUT] = 1;
                if (mtr3[ATOUT] < cx && cx < mtr2[ATOUT] && rangeeTient(*this, v, mtr3[ATOUT]))
                    cpe[moi][prn][ATOUT] = 1;
            }
        }
    }
}

// Whether the engine, a defender, still counts a trump with one of its two partners.
bool Moteur::partenaireNonSec() const
{
    for (int k = 1; k <= 3; ++k) {
        const int partenaire = siegeApres(prn, k);
        if (partenaire != moi && cpe[moi][partenaire][ATOUT] == 0) return true;
    }
    return false;
}

// Following the suit led, whose card range is d..h.
void Moteur::maitresSuivre()
{
    // One walk for the two tests: a trump before cx ends it (already trumped) with f on it and
    // i untouched; otherwise the highest card of the suit led, as the second walk left it.
    const int n = crt - 1;
    int plusHaut = 0;
    for (int k = 1; k <= n; ++k) {
        const int c = p[k];
        if (estAtout(c)) {
            f = k;
            return;
        }
        if (c >= d && c <= h && c > plusHaut) plusHaut = c;
    }
    f = n >= 1 ? n + 1 : 1;
    i = plusHaut;
    if (cx > plusHaut) mtr = jr;
}

}  // namespace velmorin64
