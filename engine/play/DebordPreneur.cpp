// The taker's cashing lead, when the trumps still out are (nearly) all his: his long suit, the
// suit he led last, his masters and kings, a second and third against the defenders' voids,
// then any master and the lowest side card. It declines in its first steps by leaving f at 99;
// once past them it always leads.
#include "play/Balayage.h"

namespace velmorin64 {

using namespace balayage;

namespace {

// The slot of his highest card of side suit s, scanning down to slot 2; slot 1 otherwise.
int haut(const Moteur &m, int s)
{
    for (int k = derniere(m); k >= 2; --k)
        if (de(m.az[m.jr][k], s)) return k;
    return 1;
}

// The cards of side suit s he has not seen: neither played, nor discarded, nor his.
int invus(const Moteur &m, int s) { return 14 - m.tot[s] - m.totpr[s] - m.nb[s][m.jr]; }

// He holds the master of s (at top(s)), and the second and the third under it.
bool maitrePr(const Moteur &m, int s) { return en(m, haut(m, s)) == m.mtrpr[s]; }
bool secondPr(const Moteur &m, int s) { return en(m, haut(m, s) - 1) == m.mtr2pr[s]; }
bool troisiemePr(const Moteur &m, int s) { return en(m, haut(m, s) - 2) == m.mtr3pr[s]; }

// He still holds the king of side suit k.
bool roiTenu(const Moteur &m, int k) { return m.ro[k] == m.jr && m.mtrpr[k] == roiDe(k); }

}  // namespace

void Moteur::debord_prn()
{
    const int n0 = nb[ATOUT][jr];
    const bool petit = az[jr][1] == PETIT || az[jr][2] == PETIT;
    const int npm = nb_pasmaitresse;
    // With too few trumps, or a lone trump while the long suit has losers, straight to step 4.
    const bool entree = n0 >= 2 || (n0 == 1 && !petit && npm == 0) || (n0 == 1 && petit && npm + nbfausse >= 2);
    if (entree && (debordPrnLongue() || debordPrnAtouts())) return;
    debordPrnMaitres();
}

// A lead of slot k ends the routine; a decline leaves f at 99. Both answer true: decided.
bool Moteur::debordPrnJoue(int k)
{
    f = k;
    sortie();
    return true;
}

bool Moteur::debordPrnDecline()
{
    f = AUCUNE;
    return true;
}

// Step 2, the long suit: true when it led or declined, false to go on with trump control.
bool Moteur::debordPrnLongue()
{
    const int n0 = nb[ATOUT][jr];
    const int dehors = 21 - nbat - n0;
    if (nl == 5 && nbfausse == 1) return debordPrnDecline();
    if (nl < PIQUE || nl > CARREAU) return false;
    const int n = nb[nl][jr];
    if (n > 0) test_toutmaitre();
    const int npm = nb_pasmaitresse;
    // 2.4 reads his highest card of nl scanning up, 0 without one.
    int plusHaute = 0;
    for (int k = 1; k <= derniere(*this); ++k)
        if (de(az[jr][k], nl)) plusHaute = az[jr][k];
    const bool tousVides = cpe[jr][dev][nl] == 1 && cpe[jr][dum][nl] == 1 && cpe[jr][duf][nl] == 1;
    if ((dehors == 1 || nbce[jr] > 2) && (plusHaute == mtrpr[nl] || (cp > GARDE && tousVides)) && npm <= 0) return false;
    if (n == 0) return false;

    const int t = haut(*this, nl);
    const int inv = invus(*this, nl);
    const bool vide = 4 * pli == vv;
    const bool maitre = maitrePr(*this, nl), second = secondPr(*this, nl);
    // 2.6: his two highest are the second and the third.
    if (az[jr][t] == mtr2pr[nl] && en(*this, t - 1) == mtr3pr[nl]) {
        if (dehors == 0 || ent[nl] == 0) return debordPrnJoue(t - 1);
        return debordPrnDecline();
    }
    // 2.7
    if (!maitre) {
        const int x = ten[nl];
        const bool gardeSignalee = nbce[jr] <= 2 && (x == dev || x == dum || x == duf) && x != 0
                                   && (cpe[jr][x][ATOUT] == 1 || dehors > 1 || n0 > 2);
        if (n > inv || nbce[jr] <= 1 || gardeSignalee) {
            monte(*this, f, asDe(nl), roiDe(nl));
            return debordPrnJoue(f);
        }
    }
    // 2.8: every trump is his.
    if (n >= 2 && dehors == 0) {
        if (maitre && !second) {
            if (vide && nbfausse == 0) return debordPrnJoue(t);
            if (npm + 1 < n && n >= 3 && n <= 5 && inv >= 3) return debordPrnJoue(t - 2);
            if (inv == 2) return debordPrnJoue(t);
            if (inv >= 3) {
                monte(*this, f, asDe(nl), roiDe(nl));
                return debordPrnJoue(f);
            }
        } else if (maitre && second) {
            const bool troisieme = troisiemePr(*this, nl);
            if ((troisieme && n >= 4) || (!troisieme && n >= 3)) {
                const int c4 = en(*this, t - 3);
                if ((vide && c4 == valetDe(nl) && n >= 5) || (vide && c4 == dixDe(nl) && inv <= 8)
                    || (vide && c4 == dixDe(nl) - 1 && inv <= 7) || (vide && inv <= 6))
                    return debordPrnJoue(t);
                if (inv >= 5) {
                    monte(*this, f, asDe(nl), roiDe(nl));
                    return debordPrnJoue(f);
                }
                if (inv == 3) return debordPrnJoue(t);
            }
        }
    }
    // 2.9: one trump out, his trumps in command.
    if (n >= 2 && dehors == 1 && ((n0 >= 2 && max[jr][jr] == mtrpr[ATOUT]) || n0 >= 3)) {
        if (maitre && !second) {
            if (npm + 1 < n && n >= 3 && n <= 5 && inv >= 3) return debordPrnJoue(t - 2);
            if (inv == 2) return debordPrnDecline();
            if (npm > 0) {
                if (n == 2 && npm == 1) return debordPrnJoue(t - 1);
                if (n == 3) return debordPrnJoue(npm == 1 ? t - 2 : t - 1);
                if (n == 4) return debordPrnJoue(npm == 1 ? t - 3 : t - 2);
                if (n == 5) return debordPrnJoue(t - 3);
            }
        } else if (maitre && second && npm > 0 && (n == 4 || n == 5)) {
            monte(*this, f, asDe(nl), roiDe(nl));
            return debordPrnJoue(f);
        }
    }
    // 2.10
    if (n >= 2 && !maitre && npm > 0 && nbfausse <= 1) {
        monte(*this, f, asDe(nl), roiDe(nl));
        return debordPrnJoue(f);
    }
    return false;
}

// The three tests of rules 3.2 and 3.3 on side suit s: his lowest card of s is led.
bool Moteur::debordPrnSousMaitre(int s)
{
    const int inv = invus(*this, s);
    const bool maitre = maitrePr(*this, s), second = secondPr(*this, s);
    return !maitre || (nb[s][jr] >= 2 && maitre && !second && (inv >= 3 || (inv == 2 && nbce[jr] == 2)))
           || (nb[s][jr] >= 2 && maitre && second && (inv >= 5 || (inv == 3 && nbce[jr] == 2)));
}

// Step 3, trump control: true when it led or declined.
bool Moteur::debordPrnAtouts()
{
    const int n0 = nb[ATOUT][jr];
    const int dehors = 21 - nbat - n0;
    const int npm = nb_pasmaitresse;
    const bool petit = az[jr][1] == PETIT || az[jr][2] == PETIT;
    const int n = nl >= 0 && nl < NS ? nb[nl][jr] : 0;

    // 3.1: under-lead from a second and third nobody can ruff.
    if (n > 0 || n0 == 1 || (n0 == 2 && nbat == 18 && nbce[jr] <= 2)
        || (n0 == 2 && nbfausse == 2 && plusieur_soum == 1 && petit))
        for (gh = 4; gh >= 1; --gh) {
            const int s = ord[gh];
            if (!cote(s) || nb[s][jr] < 2) continue;
            const int t = haut(*this, s);
            bool sansCoupe = true;
            for (int x : {dev, dum, duf})
                if (!(cpe[jr][x][ATOUT] == 1 || cpe[jr][x][s] == 0)) sansCoupe = false;
            if (az[jr][t] == mtr2pr[s] && en(*this, t - 1) == mtr3pr[s] && sansCoupe) return debordPrnJoue(t - 1);
        }
    // 3.2: the suit of his last lead.
    {
        const int s = der_entame;
        if (cote(s) && s != nl && nb[s][jr] > 0 && debordPrnSousMaitre(s)) {
            monte(*this, f, asDe(s), roiDe(s));
            return debordPrnJoue(f);
        }
    }
    // 3.3: the other side suits, the longest first.
    for (gh = 4; gh >= 1; --gh) {
        const int s = ord[gh];
        if (!cote(s) || s == nl || nb[s][jr] < 1 || !(nb[s][jr] >= 3 || npm == 0)) continue;
        if (debordPrnSousMaitre(s)) {
            monte(*this, f, asDe(s), roiDe(s));
            return debordPrnJoue(f);
        }
    }
    // 3.4: nothing but trumps (and the Excuse): the lowest above the Petit.
    if (n0 == 18 - pli || (n0 + 1 == 18 - pli && az[jr][1] == EXCUSE)) {
        for (f = 1; f <= derniere(*this); ++f)
            if (az[jr][f] > PETIT) return debordPrnJoue(f);
    }
    if (dehors > 0 && nbce[jr] <= 2) return debordPrnDecline();
    if (n > 0 && npm > 0) return debordPrnDecline();
    return false;
}

// The small-card lead in side suit s: his highest card up to the jack, else his lowest up to
// the queen.
bool Moteur::debordPrnPetites(int s)
{
    if (!cote(s)) return false;
    if (descend(*this, f, asDe(s), valetDe(s)) || monte(*this, f, asDe(s), dameDe(s))) {
        sortie();
        return true;
    }
    return false;
}

// The long-suit lead: the third under the second, else the small-card lead in nl.
bool Moteur::debordPrnLongueSuite()
{
    if (!cote(nl)) return false;
    for (f = derniere(*this); f >= 1; --f)
        if (az[jr][f] == mtr2pr[nl] && az[jr][f - 1] == mtr3pr[nl]) {
            --f;
            sortie();
            return true;
        }
    return debordPrnPetites(nl);
}

// Step 4: masters, kings and fallbacks; always leads.
void Moteur::debordPrnMaitres()
{
    const int n0 = nb[ATOUT][jr];
    const int cartes = derniere(*this);
    const int npm = nb_pasmaitresse;
    const bool excuse = az[jr][1] == EXCUSE;
    auto mene = [&](int k) {
        f = k;
        sortie();
    };
    // The slot holding card c scanning down from the last slot, 0 for none.
    auto enDescendant = [&](int c) {
        for (f = cartes; f >= 1; --f)
            if (az[jr][f] == c) return f;
        return 0;
    };

    // 4.1: the last honours at trick 15.
    if (pli == 15 && n0 == 0 && excuse && nbce[jr] == 3) {
        for (int rang = 21; rang >= 18; --rang)
            for (int k : {2, 3}) {
                const int c = az[jr][k], s = couleurDe(c);
                if (!cote(s) || c != 14 * s + rang) continue;
                if (rang == 21 || c == mtrpr[s]) return mene(k);
            }
    }
    // 4.2: suits only he can follow.
    for (int s = 4; s >= 1; --s)
        if (nb[s][jr] > 0 && unfoi1 == 0
            && ((acoupe[dev][s] == 1 && acoupe[dum][s] == 1 && acoupe[duf][s] == 1) || invus(*this, s) == 0)
            && monte(*this, f, asDe(s), roiDe(s)))
            return mene(f);
    // 4.3: the suit of his last lead.
    if (cote(der_entame)) {
        const int s = der_entame;
        const int k = enDescendant(mtrpr[s]);
        if (k != 0) {
            if (nb[s][jr] >= 3 && (!excuse || cartes > 4) && en(*this, k - 1) == mtr2pr[s] && en(*this, k - 2) == mtr3pr[s]
                && unfoi2 == 0)
                return mene(k - 2);
            if (ent[s] != 0 || nb[s][jr] >= 2) return mene(k);
        }
    }
    int rois = 0, tenus = 0;
    for (int s = PIQUE; s <= CARREAU; ++s) {
        if (ro[s] == jr) ++rois;
        if (roiTenu(*this, s)) ++tenus;
    }
    if (cote(nl)) {
        // 4.4: kings and losers.
        const int n = nb[nl][jr];
        const bool pertes = (rois >= 2 && nbfausse >= 2 && (18 - pli) / 2 <= nbfausse) || (n0 == 1 && nbce[jr] == 3 && npm > 0)
                       || (rois >= 2 && n >= 3);
        const bool deuxRois = tenus >= 2 || (n0 == 1 && nbce[jr] == 3);
        if (pertes && deuxRois) {
            const int k = enDescendant(mtrpr[nl]);
            if (k != 0 && n0 == 1 && az[jr][1] == PETIT && npm + nbfausse <= 1) return mene(k);
            if (debordPrnLongueSuite()) return;
        }
        // 4.5: a king kept and a second and third elsewhere.
        if (tenus >= 1) {
            bool ailleurs = false;
            for (i = PIQUE; i <= CARREAU && !ailleurs; ++i) {
                if (i == nl || ro[i] == jr) continue;
                for (int g = cartes; g >= 1; --g)
                    if (az[jr][g] == mtr2pr[i] && az[jr][g - 1] == mtr3pr[i]) ailleurs = true;
            }
            if (ailleurs && debordPrnLongueSuite()) return;
        }
    }
    // 4.6: masters, with one under-lead.
    for (int s = 4; s >= 1; --s) {
        const int k = enDescendant(mtrpr[s]);
        if (k == 0) continue;
        if (nb[s][jr] >= 3 && (!excuse || cartes > 4) && en(*this, k - 1) == mtr2pr[s] && en(*this, k - 2) == mtr3pr[s]
            && unfoi2 == 0) {
            unfoi2 = 1;
            return mene(k - 2);
        }
        if (nb[s][jr] >= 2 && (!excuse || cartes > 3) && en(*this, k - 1) == mtr2pr[s] && unfoi2 == 0) {
            unfoi2 = 1;
            return mene(k - 1);
        }
        if (ent[s] != 0 || nb[s][jr] >= 2) return mene(k);
    }
    // 4.7: the long suit's queen-knight sequence.
    if (cote(nl)) {
        ccnp = nl;
        mari();
        if (pfam[nl] == jr && (f = fente(*this, valetDe(nl))) != 0) return mene(f);
        if (pmar[nl] == jr && (f = fente(*this, cavalierDe(nl))) != 0) return mene(f);
    }
    // 4.8: trick 16.
    if (pli == 16) {
        for (int k : {2, 1}) {
            const int c = az[jr][k], s = couleurDe(c);
            if (cote(s) && c == mtrpr[s]) return mene(k);
        }
    }
    // 4.9: a second and third against the defenders' void patterns.
    for (int g = 4; g >= 1; --g) {
        for (int k = cartes; k >= 1; --k) {
            if (az[jr][k] != mtr2pr[g]) continue;
            if (az[jr][k - 1] == mtr3pr[g]) {
                for (int r = PIQUE; r <= CARREAU; ++r) {
                    if (r == g || !roiTenu(*this, r)) continue;
                    if (debordPrnMotif(r, g)) return mene(k - 1);
                }
            }
            if (nb[g][jr] >= 3 && invus(*this, g) >= 2) return mene(k);
        }
    }
    // 4.10: masters of much-played suits.
    for (int s = 4; s >= 1; --s) {
        if (!(tot[s] >= 4 || tot[s] + totpr[s] >= 6)) continue;
        const int k = enDescendant(mtrpr[s]);
        if (k != 0) return mene(k);
    }
    // 4.11: seconds.
    for (int s = 4; s >= 1; --s)
        for (int k = cartes; k >= 1; --k) {
            if (az[jr][k] != mtr2pr[s]) continue;
            if (az[jr][k - 1] == mtr3pr[s]) return mene(k - 1);
            if (nb[s][jr] >= 3) return mene(k);
        }
    // 4.12 and 4.13: small cards of the long suit, of the suit led last.
    if (cote(nl) && debordPrnPetites(nl)) return;
    if (cote(der_entame) && debordPrnPetites(der_entame)) return;
    // 4.14: any master.
    for (int s = 4; s >= 1; --s) {
        const int k = enDescendant(mtrpr[s]);
        if (k != 0) return mene(k);
    }
    // 4.15 and 4.16: the lowest card of a long side suit, then of any.
    for (int s = 4; s >= 1; --s)
        if (nb[s][jr] >= 3 && monte(*this, f, asDe(s), roiDe(s))) return mene(f);
    for (int s = 4; s >= 1; --s)
        if (nb[s][jr] >= 1 && monte(*this, f, asDe(s), roiDe(s))) return mene(f);
    // 4.17: only trumps and the Excuse.
    mene(az[jr][1] == PETIT ? 2 : 1);
}

// The void patterns of rule 4.9 for his king of suit k and a second and third of suit g.
bool Moteur::debordPrnMotif(int k, int g)
{
    int a = 0, b = 0;
    if (k == 4 && g == 1) {
        a = 1, b = 3;  // as the rule has it, not the two other suits
    } else {
        for (int s = PIQUE; s <= CARREAU; ++s) {
            if (s == k || s == g) continue;
            (a == 0 ? a : b) = s;
        }
    }
    auto videsAB = [&](int x) { return cpe[jr][x][a] == 1 && cpe[jr][x][b] == 1; };
    return (videsAB(duf) && videsAB(dum) && videsAB(dev))
           || (cpe[jr][duf][g] == 1 && videsAB(dum) && videsAB(dev))
           || (cpe[jr][dum][g] == 1 && videsAB(duf) && videsAB(dev) && xse == 1)
           || (cpe[jr][dev][g] == 1 && videsAB(duf) && videsAB(dum) && xse == 1);
}

}  // namespace velmorin64
