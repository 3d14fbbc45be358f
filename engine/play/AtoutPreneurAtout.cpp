// The taker's trump play: the shared steps its rules end in (the run choice, the low-trump
// choice, the safe ruffs against dum and duf, the points-to-give test) and the rules for a trick
// that already holds a trump (over-trumping, the band choice, under-trumping).
#include "model/Moteur.h"
#include "play/Atouts.h"

namespace velmorin64 {

using namespace atouts;

// ---- The run choice and the low-trump choice ---------------------------------------------------

// Among the touching trumps from slot k up, which to play: a trump that came from the dog first,
// then by the parity of the trick. 0: variant D's single trump, left to the calling rules.
int Moteur::atoutprn_suite(int k, char variante)
{
    auto a = [this](int s) { return carte(*this, s); };
    const int t = a(k);
    const bool deux = t + 1 <= VINGT_ET_UN && a(k + 1) == t + 1;
    const bool trois = deux && t + 2 <= VINGT_ET_UN && a(k + 2) == t + 2;
    if (deux)
        for (fi = 1; fi <= nbat_chien && fi <= 6; ++fi) {
            if (atout_ch[fi] == t) return k;
            if (atout_ch[fi] == t + 1) return k + 1;
            if (trois && atout_ch[fi] == t + 2) return k + 2;
        }
    const bool impaire = mod(pli) == 1;
    auto impairEntre = [&](int x, int y) { return mod(a(x)) == 1 ? x : y; };
    if (trois) switch (variante) {
        case 'A': return impaire ? k + 2 : impairEntre(k, k + 1);
        case 'B': return impaire ? k + 1 : k + 2;
        case 'C': return impaire ? impairEntre(k, k + 1) : k + 2;
        default: return impaire ? impairEntre(k + 1, k + 2) : k + 2;
        }
    if (deux) switch (variante) {
        case 'A':
        case 'B': return impaire ? k + 1 : k;
        case 'C': return impaire ? k : k + 1;
        default: return k + 1;
        }
    return variante == 'D' ? 0 : k;
}

int Moteur::atoutprn_bas(bool petit)
{
    if (petit)
        for (f = 1; f <= 18 - pli; ++f)
            if (az[jr][f] == PETIT) return atoutprn_joue(f);
    for (f = 1; f <= 18 - pli; ++f)
        if (az[jr][f] >= 2 && az[jr][f] <= VINGT_ET_UN) return atoutprn_joue(atoutprn_suite(f, 'A'));
    return atoutprn_joue(1);
}

// ---- The safe ruffs ----------------------------------------------------------------------------

int Moteur::atoutprn_sure_dum()
{
    auto a = [this](int k) { return carte(*this, k); };
    const bool excuse = tientExcuse(*this);
    const int haut = a(fenteHaute(*this, 1)), mj = max[jr][jr];
    if (haut != mtrpr[0] && haut != mtr2pr[0] && haut != mtr3pr[0] && excuse && acoupe[dum][cnp] > 0)
        return atoutprn_joue(1);  // D1
    const int m = max[jr][dum];
    const bool longue = nl >= PIQUE && nl <= CARREAU && nbi[nl][jr] > 6 && nbi[0][jr] <= 8;
    for (f = 1; f <= 18 - pli; ++f) {  // D2 to D6
        const int c = az[jr][f];
        const bool sous = c >= m && c >= 2 && c < maitre[0];
        if ((c >= m && c >= 2 && c <= 17) || (sous && padex == 1) || (sous && !excuse) || (sous && accro == 1)
            || (c >= m && c >= 2 && c <= maitre[0] && longue))
            return atoutprn_joue(f);
    }
    const int dehors = 21 - nbat - nb[0][jr];
    for (f = 18 - pli; f >= 1; --f) {  // D7 to D10
        const int c = az[jr][f], dessous = a(f - 1);
        if (c == mtrpr[0] && dessous == mtr2pr[0]) return atoutprn_joue(f - 1);
        if (c == mtrpr[0] && accro == 1) return atoutprn_joue(f);
        if (c == mtrpr[0] && dessous == mtr3pr[0] && dehors > 1) return atoutprn_joue(f - 1);
        if (c == mtr2pr[0] && dessous == mtr3pr[0]) return atoutprn_joue(f);
    }
    const int enHaut = mj >= 2 && mj <= VINGT_ET_UN ? fenteDe(*this, mj) : 0;
    if (sequence > 1 && enHaut > 1 && a(enHaut - 1) == tete_sequence) return atoutprn_joue(enHaut - 1);  // D11
    if (sequence > 2 && enHaut > 0 && mj == tete_sequence) return atoutprn_joue(enHaut);
    if (acoupe[dum][cnp] > 0 && excuse && accro == 0) return atoutprn_joue(1);  // D13
    for (f = 1; f <= 18 - pli; ++f)
        if (az[jr][f] >= 13 && az[jr][f] <= 17 && az[jr][f] < mj) return atoutprn_joue(f);
    return AP_BAS;
}

int Moteur::atoutprn_sure_duf()
{
    auto a = [this](int k) { return carte(*this, k); };
    const bool excuse = tientExcuse(*this);
    const int haut = a(fenteHaute(*this, 1)), mj = max[jr][jr];
    if (haut != mtrpr[0] && haut != mtr2pr[0] && haut != mtr3pr[0] && excuse && sequence <= 3 && mj <= max[jr][duf]
        && acoupe[duf][cnp] == 1)
        return atoutprn_joue(1);  // U1
    const int m = max[jr][duf];
    const int dehors = 21 - nbat - nb[0][jr];
    const bool longue = nl >= PIQUE && nl <= CARREAU && nbi[nl][jr] > 6 && nbi[0][jr] <= 8;
    for (f = 1; f <= 18 - pli; ++f) {  // U2 to U6; U2 has no lower bound
        const int c = az[jr][f];
        if ((c >= m && c <= VINGT_ET_UN && dehors == 1) || (c >= m && c >= 2 && c <= 17)
            || (c >= m && c >= 2 && c < maitre[0] && padex == 1) || (c >= m && c >= 2 && c <= VINGT_ET_UN && accro == 1)
            || (c >= m && c >= 2 && c <= maitre[0] && longue))
            return atoutprn_joue(f);
    }
    // The master rules.
    const int c1 = 14 * cnp + 18;  // the jack of the suit led
    const bool devant = acoupe[duf][cnp] == 1;
    const bool usee = (ntour[cnp] > 2 && totpr[cnp] > 3) || ntour[cnp] > 3;
    for (int k = 18 - pli; k >= 1; --k) {
        const int c = az[jr][k], dessous = a(k - 1);
        if (c == mtrpr[0]) {
            if (dessous == mtr2pr[0] && k > 1 && (devant || (usee && accro == 1))) return atoutprn_joue(k - 1);  // U7
            if (accro == 1 && (devant || usee)) return atoutprn_joue(k);
            if (dessous == mtr3pr[0] && k > 1 && (devant || (usee && accro == 1))) return atoutprn_joue(k - 1);
            if (crt == 1 && p[1] >= dameDe(cnp)) return atoutprn_joue(k);  // U10
            // A plain comparison of codes: a discard of a higher suit passes it too.
            if (crt == 2 && (p[1] >= dameDe(cnp) || p[2] >= dameDe(cnp))) return atoutprn_joue(k);
            if (crt == 2 && p[1] != p[2] && p[1] >= c1 && p[1] <= c1 + 2 && p[2] >= c1 && p[2] <= c1 + 2)
                return atoutprn_joue(k);  // U12
            if (nb[0][jr] == 2) {  // U13
                atoutprn_points(poub);
                if (cnp != 0 && quedespointsadonner == 1 && a(1) != PETIT) return atoutprn_joue(1);
                return atoutprn_joue(k);
            }
        }
        if (c == mtr2pr[0] && dessous == mtr3pr[0] && k > 1) return atoutprn_joue(k);  // U14
    }
    const int enHaut = mj >= 2 && mj <= VINGT_ET_UN ? fenteDe(*this, mj) : 0;
    if (sequence > 1 && enHaut > 1 && a(enHaut - 1) == tete_sequence) return atoutprn_joue(enHaut - 1);  // U15
    if (sequence > 2 && enHaut > 0 && mj == tete_sequence) return atoutprn_joue(enHaut);
    if (acoupe[duf][cnp] > 0 && excuse && accro == 0) return atoutprn_joue(1);  // U17
    for (f = 1; f <= 18 - pli; ++f)
        if (az[jr][f] >= 13 && az[jr][f] <= 17 && az[jr][f] < mj) return atoutprn_joue(f);
    for (f = 18 - pli; f >= 1; --f)
        if (az[jr][f] >= 2 && az[jr][f] <= 12 && az[jr][f] < mj) return atoutprn_joue(f);  // U19
    return AP_BAS;
}

// Whether a defender playing after the taker, out of trumps or not, lets the taker give his
// points in a side suit: quedespointsadonner. `s` is the scratch value the suit loop runs in.
void Moteur::atoutprn_points(int &s)
{
    quedespointsadonner = 0;
    if (cp > 2 || nbce[jr] != 1) return;
    const int enMain = 18 - pli, dehors = 21 - nbat - nb[0][jr];
    for (s = PIQUE; s <= CARREAU; ++s) {
        if (s == cnp) continue;
        const int restent = 14 - tot[s] - totpr[s];
        const bool cv = mtrpr[s] >= cavalierDe(s) && mtr2pr[s] >= valetDe(s);
        const bool c = mtrpr[s] >= cavalierDe(s);
        const bool dcv = mtrpr[s] >= dameDe(s) && mtr2pr[s] >= cavalierDe(s) && mtr3pr[s] >= valetDe(s);
        auto sec = [&](int q) { return cpe[jr][q][0] == 1; };
        auto vide = [&](int q) { return cpe[jr][q][s] == 1; };
        const bool deux = cv && restent == 2 && enMain <= 3, un = c && restent == 1 && enMain <= 3;
        const bool trois = dcv && restent == 3 && enMain <= 4 && dehors > 2;
        bool motif = false;
        if (crt == 1)
            motif = (sec(dum) && vide(dum) && !vide(duf) && ((deux && dehors == 3) || (un && dehors == 4) || trois))
                    || (sec(duf) && vide(duf) && !vide(dum) && ((deux && dehors == 3) || (un && dehors == 4) || trois));
        else if (crt == 2)
            motif = (sec(dum) && vide(dum) && !vide(duf) && ((deux && dehors == 3) || (un && dehors == 4) || trois))
                    || (sec(dum) && !vide(dum) && ((deux && dehors > 2) || trois));
        if (motif) quedespointsadonner = 1;
    }
}

// ---- A trump in the trick: the entry, the catch scans and the Excuse ------------------------------

int Moteur::atoutprn_atout_pli()
{
    if (gmaitre[0] != 0) return AP_SOUS;  // nobody can beat the trick's trump
    if (cnp != 0) return AP_COUPE;
    for (gh = 1; gh <= crt && gh < NS; ++gh) {  // the trump-lead catch scan
        z = p[gh];
        sub41900();
        if (p[gh] == PETIT) {
            accro = 1;
            return crt == 1 ? AP_DEUXIEME : crt == 2 ? AP_TROISIEME : AP_SURCOUPE_BASSE;
        }
        if (nctx >= PIQUE && nctx <= CARREAU && p[gh] > dx + 10 && p[gh] <= hx) {
            accro = 1;
            if (crt == 2) return AP_TROISIEME;
        }
    }
    if (az[jr][1] != EXCUSE || accro == 1) return AP_REPARTITION;
    return AP_EXCUSE_ATOUT;
}

int Moteur::atoutprn_excuse_atout()
{
    const bool impaire = mod(p[1]) == 1;
    const bool tenue = nl >= PIQUE && nl <= CARREAU && ten[nl] != 0;
    const bool quatre = crt == 3 && mtr != duf;
    const bool trois = crt == 2 && cpe[jr][duf][0] == 1;
    const bool regle = (crt == 3 && padex == 1) || (quatre && impaire && cb == 1) || (quatre && impaire && impair == 1)
                       || (quatre && ntour[0] > 1 && impair == 1) || (quatre && ntour[0] > 1 && bp == 1) || (quatre && tenue)
                       || (trois && impaire && cb == 1) || (trois && impaire && impair == 1) || (trois && tenue)
                       || (trois && ntour[0] > 1 && impair == 1) || (trois && ntour[0] > 1 && cb == 1);
    if (regle && atoutprn_tentative('B', false)) return AP_FIN;
    return AP_DECISION_EXCUSE;
}

int Moteur::atoutprn_decision_excuse()
{
    auto a = [this](int k) { return carte(*this, k); };
    poub = atoutDuPli(*this);
    const int n = nb[0][jr];
    if (toutmaitre > 1 || nbi[0][jr] > 8 || n >= 21 - nbat - n || n <= 4) return atoutprn_joue(1);
    h = fenteHaute(*this, 1);
    const int t = a(h);
    if (((t == mtrpr[0] || t == mtr2pr[0]) && a(h - 1) < mtr3pr[0]) || t == mtr3pr[0]) {
        // The two highest trumps stay out of it.
        const int borne = n >= 5 && n <= 8 ? n - 1 : 0;
        for (f = 1; f <= borne; ++f)
            if (a(f) > poub && a(f) <= VINGT_ET_UN) return AP_REPARTITION;
    }
    return atoutprn_joue(1);
}

// ---- A side suit trumped by a defender ----------------------------------------------------------

int Moteur::atoutprn_coupe()
{
    auto a = [this](int k) { return carte(*this, k); };
    if (pli == 15 && a(1) == EXCUSE && a(2) == PETIT && nbat < 19) return atoutprn_joue(1);  // Z1
    const bool dufVide = cpe[prn][duf][cnp] == 1;
    for (gh = 1; gh <= crt && gh < NS; ++gh) {  // the catch scan
        z = p[gh];
        sub41900();
        if (p[gh] == PETIT) {
            accro = 1;
            return (crt == 2 && dufVide) || (ntour[cnp] > 1 && crt <= 2) ? AP_TROISIEME : AP_SURCOUPE_BASSE;
        }
        if (nctx >= PIQUE && nctx <= CARREAU && p[gh] > dx + 10 && p[gh] <= hx) {
            accro = 1;
            if (crt == 2 && dufVide) return AP_TROISIEME;
            if (!dufVide) return AP_SURCOUPE_BASSE;
        }
    }
    if (crt == 2 && !dufVide && mtrpr[cnp] >= cavalierDe(cnp) && pointaprendre() != 0) return AP_SURCOUPE_BASSE;  // Z2
    if (crt == 2 && !dufVide && mtrpr[cnp] >= roiDe(cnp) && hon_annonce[cnp] != dum) return AP_SURCOUPE_BASSE;
    if (accro == 1) return AP_SURCOUPE_BASSE;
    if (a(1) != EXCUSE) return AP_REPARTITION;  // Z5
    if (pli == 15 && a(2) == mtr3[0] && a(3) == mtr2[0]) return atoutprn_joue(1);
    if (((crt == 3 && padex == 1) || (crt == 2 && cpe[jr][duf][0] == 1 && padex == 1)) && atoutprn_tentative('B', false))
        return AP_FIN;  // Z7
    if (crt == 2 && padex == 1 && cpe[jr][duf][cnp] == 0 && atoutprn_tentative('C', true)) return AP_FIN;
    return atoutprn_joue(1);  // Z9, the Excuse
}

// The over-trump attempt: the lowest trump above the trick that is not his highest, by the run
// choice; his highest only when it is not the master (or, with `honneurs`, when points may fall).
bool Moteur::atoutprn_tentative(char variante, bool honneurs)
{
    poub = atoutDuPli(*this);
    const int mj = max[jr][jr];
    for (f = 1; f <= 18 - pli; ++f) {
        const int t = az[jr][f];
        if (t <= poub || t > VINGT_ET_UN) continue;
        if (t != mj) {
            atoutprn_joue(atoutprn_suite(f, variante));
            return true;
        }
        const int ho = hon_annonce[cnp];
        if (mj < mtrpr[0]
            || (honneurs
                && ((ho != dev && ho != dum && mtrpr[cnp] > dixDe(cnp)) || (ho == dev && mtr2pr[cnp] > cavalierDe(cnp))
                    || (ho == dum && mtr2pr[cnp] > cavalierDe(cnp))))) {
            atoutprn_joue(f);
            return true;
        }
    }
    return false;
}

// ---- Over-trumping ------------------------------------------------------------------------------

int Moteur::atoutprn_repartition()
{
    if (crt == 1 && cnp == 0) return AP_DEUXIEME;
    if (crt == 2 && (cnp == 0 || acoupe[duf][cnp] > 0)) return AP_TROISIEME;
    return AP_SURCOUPE_BASSE;
}

int Moteur::atoutprn_troisieme()
{
    auto a = [this](int k) { return carte(*this, k); };
    poub = atoutDuPli(*this);
    const int n = nb[0][jr];
    if (pli == 15 && cp <= 2 && n == 3 && 21 - nbat - n == 3 && nbce[jr] > 0 && accro == 0 && a(3) == mtrpr[0]
        && a(2) == mtr3pr[0] && a(1) > poub)
        return atoutprn_joue(1);  // W1
    for (f = 1; f <= 18 - pli; ++f) {  // W2
        const int c = az[jr][f];
        if (c > poub && c <= VINGT_ET_UN && c >= max[jr][duf] && c != mtrpr[0]) return atoutprn_joue(f);
    }
    for (int k = 18 - pli; k >= 1; --k) {  // W3
        if (a(k) == mtrpr[0]) {
            if (a(k - 1) == mtr2pr[0] && a(k - 1) > poub) return atoutprn_joue(k - 1);
            if (accro == 1) return atoutprn_joue(k);
        }
        if (a(k) == mtr2pr[0] && a(k - 1) == mtr3pr[0] && a(k) > poub) return atoutprn_joue(k);
    }
    poub1 = n / 2 + 1;  // W4, the middle slot
    if (a(poub1) > poub && a(poub1) <= VINGT_ET_UN) return atoutprn_joue(poub1);
    return atoutprn_bandes(true);
}

int Moteur::atoutprn_deuxieme()
{
    auto a = [this](int k) { return carte(*this, k); };
    poub = atoutDuPli(*this);
    const int n = nb[0][jr];
    if (pli == 15 && cp <= 2 && n == 3 && 21 - nbat - n == 3 && nbce[jr] > 0 && accro == 0 && a(3) == mtrpr[0]
        && a(2) == mtr3pr[0] && a(1) > poub)
        return atoutprn_joue(1);  // V1
    for (f = 1; f <= 18 - pli; ++f) {  // V2
        const int c = az[jr][f];
        if (c > poub && c <= VINGT_ET_UN && c >= max[jr][dum] && c >= max[jr][duf] && c != mtrpr[0])
            return atoutprn_joue(f);
    }
    for (int k = 18 - pli; k >= 1; --k) {  // V3
        if (a(k) == mtrpr[0]) {
            if (a(k - 1) == mtr2pr[0] && a(k - 1) > poub) return atoutprn_joue(k - 1);
            if (n == 2) {
                // The suit loop runs in poub1: poub, the trick's trump, is read just after.
                atoutprn_points(poub1);
                if (quedespointsadonner == 1 && a(1) > poub) return atoutprn_joue(1);
            }
            if (accro == 1) return atoutprn_joue(k);
        }
        if (a(k) == mtr2pr[0] && a(k - 1) == mtr3pr[0] && a(k) > poub) return atoutprn_joue(k);
    }
    poub1 = n / 2 + 1;  // V4
    if (a(poub1) > poub && a(poub1) <= VINGT_ET_UN) return atoutprn_joue(poub1);
    return atoutprn_bandes(false);
}

// The band choice among the trumps above the trick: up to 9, 10 to 15, 16 to 21. A tie between
// the middle and the high band plays the high band third and the middle band second.
int Moteur::atoutprn_bandes(bool troisieme)
{
    poub1 = poub2 = poub3 = 0;
    for (f = 1; f <= 18 - pli; ++f) {
        const int c = az[jr][f];
        if (c <= poub || c > VINGT_ET_UN) continue;
        if (c <= 9)
            ++poub1;
        else if (c <= 15)
            ++poub2;
        else
            ++poub3;
    }
    if (poub1 > poub2 && poub1 > poub3) return AP_SURCOUPE_BASSE;
    if (poub2 >= poub1 && (troisieme ? poub2 > poub3 : poub2 >= poub3))
        for (f = 18 - pli; f >= 1; --f)
            if (az[jr][f] > poub && az[jr][f] >= 10 && az[jr][f] <= 15) return atoutprn_joue(f);
    if (poub3 >= poub1 && (troisieme ? poub3 >= poub2 : poub3 > poub2) && poub3 > 0)
        for (f = 1; f <= 18 - pli; ++f)
            if (az[jr][f] > poub && az[jr][f] >= 16 && az[jr][f] <= VINGT_ET_UN) return atoutprn_joue(f);
    return AP_SURCOUPE_BASSE;
}

int Moteur::atoutprn_surcoupe_basse()
{
    poub = atoutDuPli(*this);
    for (f = 1; f <= 18 - pli; ++f)
        if (az[jr][f] > poub && az[jr][f] <= VINGT_ET_UN) return atoutprn_joue(atoutprn_suite(f, 'A'));
    return AP_SOUS;
}

// ---- Under-trumping -----------------------------------------------------------------------------

int Moteur::atoutprn_sous()
{
    auto a = [this](int k) { return carte(*this, k); };
    if (fer[jr] == 2 && a(1) == PETIT) return atoutprn_joue(1);
    if (fer[jr] == 2 && a(2) == PETIT) return atoutprn_joue(2);
    if (a(1) == EXCUSE) return atoutprn_joue(1);
    for (f = 1; f <= 18 - pli; ++f) {
        if (az[jr][f] < 2 || az[jr][f] > VINGT_ET_UN) continue;
        const int k = f;
        const int s = atoutprn_suite(k, 'D');
        if (s != 0) return atoutprn_joue(s);
        // A single trump: the Petit beside the master, with trumps still out, goes first.
        const bool petitMaitre = cp <= 2 && nb[0][jr] == 2 && a(1) == PETIT && a(2) == mtrpr[0];
        if (petitMaitre && nbce[jr] == 2 && nbat < 19) return AP_BAS_PETIT;  // UT5
        if (petitMaitre && nbat < 18 && cpe[prn][mtr][0] == 0) return AP_BAS_PETIT;
        return atoutprn_joue(k);
    }
    return atoutprn_joue(a(1) == EXCUSE || a(1) == PETIT ? 1 : 2);  // UT7
}

}  // namespace velmorin64
