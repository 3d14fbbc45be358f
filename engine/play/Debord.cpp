// A defender's cashing lead: after the taker's Excuse lead, at trick 16, or once the taker is
// out of trumps. It cashes what the defence can still win: the forced suit, the honours of the
// suits the taker lacks, the partners' suits, then a common order of masters, signals and a
// suit picked from the partners' discards. It never declines: every path plays a card.
#include "play/Balayage.h"

namespace velmorin64 {

using namespace balayage;

namespace {

// The cards of side suit s neither played nor in the engine's hand.
int dehors(const Moteur &m, int s) { return 14 - m.tot[s] - m.nb[s][m.jr]; }

int videsPropres(const Moteur &m)
{
    return m.cpe[m.jr][m.jr][1] + m.cpe[m.jr][m.jr][2] + m.cpe[m.jr][m.jr][3] + m.cpe[m.jr][m.jr][4];
}

}  // namespace

void Moteur::debord()
{
    if (debordOblig() || debordDeuxCartes() || debordHonneurs()) return;
    if (nbat == 21 ? debordToutTombe() : debordAtouts()) return;
    debordCommun();
}

// Step 1: every trump played and nothing but the forced suit left, the taker void elsewhere.
bool Moteur::debordOblig()
{
    const int s = oblig[jr];
    if (!cote(s) || nbat != 21 || nb[s][jr] != 18 - pli) return false;
    for (int t = PIQUE; t <= CARREAU; ++t)
        if (t != s && cpe[jr][prn][t] != 1) return false;
    if (!tient(*this, maitre[s])) return false;
    f = pli == 14 && jr == dev ? 2 : 1;
    sortie();
    return true;
}

// Step 2: the last two cards after the taker's Excuse lead, the taker out of trumps.
bool Moteur::debordDeuxCartes()
{
    if (pli != 16 || pj != 1 || cpe[jr][prn][ATOUT] != 1) return false;
    const int vides = videsPropres(*this);
    if (vides == 3) {
        for (fi = PIQUE; fi <= CARREAU; ++fi) {
            if (nb[fi][jr] != 2) continue;
            const int haute = az[jr][2];
            if (cpe[jr][prn][fi] == 1) {
                f = 2;
            } else if ((haute >= asDe(fi) && haute <= dixDe(fi)) || (honneurDe(haute, fi) && haute == maitre[fi])
                       || (haute == cavalierDe(fi) && reste[fi] == 1
                           && (cpe[jr][dum][fi] == 0 || cpe[jr][dev][fi] == 0))) {
                f = 1;
            } else {
                f = 2;
            }
            sortie();
            return true;
        }
        return false;
    }
    if (vides == 2) {
        for (fi = PIQUE; fi <= CARREAU; ++fi) {
            if (nb[fi][jr] != 1 || cpe[jr][prn][fi] != 0) continue;
            if (!monte(*this, f, asDe(fi), roiDe(fi))) continue;
            const int c = az[jr][f];
            if ((honneurDe(c, fi) && c != maitre[fi])
                || (cpe[jr][dev][fi] == 1 && cpe[jr][dum][fi] == 1 && reste[fi] == 1)) {
                sortie();
                return true;
            }
        }
    }
    return false;
}

// Step 3: the Petit and the honours, while the taker's Excuse or his trumps still count.
bool Moteur::debordHonneurs()
{
    const bool sansCoupe = cpe[jr][prn][ATOUT] == 0;
    if (!((sansCoupe && pj == 1) || (xse_chien == 1 && pli == 16))) return false;
    posedefense();
    if (az[jr][1] == PETIT && posedef == 1) {
        f = 1;
        sortie();
        return true;
    }
    // Five passes, each over the ranks king to jack and, per rank, the suits in order.
    for (int passe = 0; passe < 5; ++passe) {
        for (int rang = 21; rang >= 18; --rang) {
            for (fi = PIQUE; fi <= CARREAU; ++fi) {
                const int c = 14 * fi + rang;
                f = fente(*this, c);
                if (f == 0) continue;
                bool ok = false;
                switch (passe) {
                case 0: ok = cpe[jr][prn][fi] == 1 && maitre[fi] == roiDe(fi); break;
                case 1: ok = cpe[jr][prn][fi] == 1; break;
                case 2: ok = c == maitre[fi] && az[jr][f - 1] == mtr2[fi]; break;
                case 3: ok = fer[jr] == 2; break;
                default: ok = c != maitre[fi]; break;
                }
                if (ok) {
                    sortie();
                    return true;
                }
            }
        }
    }
    const bool queAtouts = nb[ATOUT][jr] == 18 - pli;
    if (queAtouts && ((sansCoupe && pj == 1) || (xse_chien == 1 && pli == 16 && sansCoupe && cp < GARDE_SANS))
        && az[jr][1] == PETIT) {
        f = 1;
        sortie();
        return true;
    }
    if (queAtouts && monte(*this, f, 2, VINGT_ET_UN)) {
        sortie();
        return true;
    }
    return false;
}

// Step 4: every trump played.
bool Moteur::debordToutTombe()
{
    if (pj == 1 && p[1] == EXCUSE) {
        for (fi = PIQUE; fi <= CARREAU; ++fi)
            if (cpe[jr][prn][fi] == 1 && descend(*this, f, asDe(fi), roiDe(fi))) {
                sortie();
                return true;
            }
        for (fi = PIQUE; fi <= CARREAU; ++fi) {
            f = fente(*this, maitre[fi]);
            if (f != 0 && honneurDe(maitre[fi], fi) && az[jr][f - 1] == mtr2[fi]) {
                sortie();
                return true;
            }
            for (f = derniere(*this); f >= 1; --f) {
                const int c = az[jr][f];
                if (honneurDe(c, fi) && c != maitre[fi]) {
                    sortie();
                    return true;
                }
            }
        }
        if (oblig[jr] != 0) {
            fi = oblig[jr];
            if (cote(fi) && nb[fi][jr] > 0 && monte(*this, f, asDe(fi), maitre[fi] - 1)) {
                sortie();
                return true;
            }
        }
    }
    for (fi = PIQUE; fi <= CARREAU; ++fi) {
        f = fente(*this, maitre[fi]);
        if (f != 0 && cpe[jr][prn][fi] == 1) {
            sortie();
            return true;
        }
    }
    int q1, q2;
    partenaires(*this, q1, q2);
    for (fi = PIQUE; fi <= CARREAU; ++fi)
        if (cpe[jr][prn][fi] == 1 && cpe[jr][q1][fi] == 1 && cpe[jr][q2][fi] == 1
            && descend(*this, f, asDe(fi), roiDe(fi))) {
            sortie();
            return true;
        }
    for (fi = PIQUE; fi <= CARREAU; ++fi) {
        f = fente(*this, maitre[fi]);
        if (f != 0) {
            sortie();
            return true;
        }
    }
    // 4g: of the suits the taker lacks, the first held, unless a later one has fewer cards out.
    for (fi = PIQUE; fi <= CARREAU; ++fi) {
        if (cpe[jr][prn][fi] != 1 || nb[fi][jr] <= 0) continue;
        int choisie = fi;
        for (gh = fi + 1; gh <= CARREAU; ++gh)
            if (cpe[jr][prn][gh] == 1 && nb[gh][jr] > 0 && dehors(*this, gh) < dehors(*this, fi)) {
                choisie = gh;
                break;
            }
        if (descend(*this, f, asDe(choisie), roiDe(choisie))) {
            sortie();
            return true;
        }
        break;
    }
    return false;
}

// Step 5: trumps still out. False also when 5a sends straight to the common sequence.
bool Moteur::debordAtouts()
{
    int q1, q2;
    partenaires(*this, q1, q2);
    // 5a: the engine holds every trump still out.
    if (21 - nbat == nb[ATOUT][jr] && nb[ATOUT][jr] > 0) {
        int premiere = AUCUNE;
        bool uneSeule = true, aucune = true;
        for (j = 1; j <= derniere(*this); ++j) {
            z = az[jr][j];
            sub1900();
            if (!cote(nct) || cpe[jr][prn][nct] != 1) continue;
            if (aucune) premiere = nct;
            else if (nct != premiere) uneSeule = false;
            aucune = false;
        }
        if (aucune) return false;
        for (gh = PIQUE; gh <= CARREAU; ++gh) {
            if (cpe[jr][prn][gh] != 1 || nb[gh][jr] <= 0) continue;
            const int o = dehors(*this, gh) - nbch[gh];
            const int n = nb[gh][jr];
            if (uneSeule) {
                if (o <= n) return false;
                const int k = fente(*this, maitre[gh]);
                if (k != 0) {
                    const bool second = en(*this, k - 1) == mtr2[gh];
                    const bool troisieme = second && en(*this, k - 2) == mtr3[gh];
                    if (o <= 2 || n == 1 || (second && (o <= 4 || n == 2)) || (troisieme && (o <= 5 || n == 3)))
                        return false;
                }
                if (n == 1 && tient(*this, mtr2[gh]) && honneurDe(mtr2[gh], gh)) return false;
            }
            if ((cpe[jr][q1][gh] == 0 || cpe[jr][q2][gh] == 0) && n + 2 < o && az[jr][1] != PETIT
                && az[jr][2] != PETIT && monte(*this, f, 2, VINGT_ET_UN)) {
                sortie();
                return true;
            }
        }
    }
    // 5b: the taker out of trumps: the partners' suits.
    if (cpe[jr][prn][ATOUT] == 1) {
        for (gh = 1; gh <= 4; ++gh) {
            if (gh == jr || gh == prn || cpe[jr][gh][ATOUT] != 0) continue;
            const int der = gh == dev ? derdev : gh == dum ? derdum : derduf;
            if (cote(der) && cpe[jr][gh][der] == 0) {
                f = fente(*this, maitre[der]);
                if (f != 0 || descend(*this, f, asDe(der), roiDe(der))) {
                    sortie();
                    return true;
                }
            }
            for (fi = PIQUE; fi <= CARREAU; ++fi)
                if (cpe[jr][gh][fi] == 0 && ent[fi] == 0 && debordPartenaire()) return true;
            for (fi = PIQUE; fi <= CARREAU; ++fi)
                if (cpe[jr][gh][fi] == 0 && debordPartenaire()) return true;
        }
    }
    // 5c: the suits the taker lacks.
    for (fi = PIQUE; fi <= CARREAU; ++fi) {
        if (cpe[jr][prn][fi] != 1) continue;
        if (descend(*this, f, valetDe(fi), roiDe(fi))) {
            sortie();
            return true;
        }
        if (!descend(*this, f, asDe(fi), roiDe(fi))) continue;
        const int dessous = en(*this, f - 1);
        if (nb[fi][jr] > 2 && de(dessous, fi)
            && ((dessous <= asDe(fi) + 5 && dehors(*this, fi) > 3) || maitre[fi] == roiDe(fi)))
            --f;
        sortie();
        return true;
    }
    // 5d: the Excuse, from a seat that does not play just before the taker.
    if ((jr == duf || jr == dum) && az[jr][1] == EXCUSE) {
        f = 1;
        sortie();
        return true;
    }
    return false;
}

// The partner-suit steps on suit fi: its master, the lower of touching honours, then a lead
// under the queen or from the middle of the suit. mari leaves the suit's range in d and h.
bool Moteur::debordPartenaire()
{
    f = fente(*this, maitre[fi]);
    if (f != 0) {
        sortie();
        return true;
    }
    ccnp = fi;
    mari();
    if ((pfam[fi] == jr && (f = fente(*this, valetDe(fi))) != 0)
        || (pmar[fi] == jr && (f = fente(*this, cavalierDe(fi))) != 0)) {
        sortie();
        return true;
    }
    if (tient(*this, dameDe(fi)) && monte(*this, f, d, h)) {
        sortie();
        return true;
    }
    d = asDe(fi) + 5;
    h = dixDe(fi);
    if (monte(*this, f, d, h)) {
        sortie();
        return true;
    }
    return false;
}

// The highest honour of suit s held, else its lowest card.
bool Moteur::debordTete(int s)
{
    if (descend(*this, f, valetDe(s), roiDe(s)) || monte(*this, f, asDe(s), roiDe(s))) {
        sortie();
        return true;
    }
    return false;
}

// The common sequence every path reaches once its situation rules led nothing.
void Moteur::debordCommun()
{
    // 1. Masters, spades first.
    for (fi = PIQUE; fi <= CARREAU; ++fi) {
        f = fente(*this, maitre[fi]);
        if (f != 0) {
            sortie();
            return;
        }
    }
    // 2. The suit in which the taker showed he lacks the king.
    {
        const int s = ilapasleroi;
        if (cote(s) && nb[s][jr] > 1 && maitre[s] == roiDe(s) && descend(*this, f, asDe(s), roiDe(s))) {
            sortie();
            return;
        }
    }
    // 3. to 5. Honour and queen signals, the suit the engine was smoked out of.
    for (fi = PIQUE; fi <= CARREAU; ++fi)
        if (ent[fi] > 0 && hon_annonce[fi] > 0 && hon_annonce[fi] != jr && roi[fi] == 0
            && (maitre[fi] == dameDe(fi) || (maitre[fi] == roiDe(fi) && mtr2[fi] != dameDe(fi)))
            && debordTete(fi))
            return;
    for (fi = PIQUE; fi <= CARREAU; ++fi)
        if (dameannoncee[fi] == 1 && nb[fi][jr] > 0 && debordTete(fi)) return;
    for (fi = PIQUE; fi <= CARREAU; ++fi)
        if (enfume[jr] == fi && nb[fi][jr] > 0 && ntour[fi] == 1 && debordTete(fi)) return;

    // 6. A lone card of a suit the taker runs is set aside: the engine counts as void in it.
    if (videsPropres(*this) == 1)
        for (fi = PIQUE; fi <= CARREAU; ++fi)
            if (nb[fi][jr] == 1 && ntour[fi] >= 3 && (ent[fi] == prn || der_entame == fi)) {
                nb[fi][jr] = 0;
                cpe[jr][jr][fi] = 1;
            }

    // 7. The suit choice from the partners' discards, by four families of suit pairs.
    static constexpr int P6[6][2] = {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}};
    static constexpr int P12[12][2] = {{1, 2}, {1, 3}, {1, 4}, {2, 1}, {2, 3}, {2, 4},
                                       {3, 2}, {3, 4}, {3, 1}, {4, 2}, {4, 3}, {4, 1}};
    const int *nd = nbre_defausse;
    auto choix = [&](int u, int w) { return nd[w] <= nd[u] ? w : u; };
    // Both side suits other than u and w are empty in the engine's count.
    auto autresVides = [&](int u, int w) {
        for (int s = PIQUE; s <= CARREAU; ++s)
            if (s != u && s != w && nb[s][jr] != 0) return false;
        return true;
    };
    int c = 0;
    for (const auto &q : P6) {
        const int u = q[0], w = q[1];
        if (ent[u] != 0 || ent[w] != 0) continue;
        const int cand = choix(u, w);
        if (c == 0 || nd[cand] < nd[c]) c = cand;
    }
    for (const auto &q : P12) {
        const int u = q[0], w = q[1];
        if (ent[u] == 0 && ent[w] != 0 && ntour[w] == 1 && autresVides(u, w)) c = choix(u, w);
    }
    for (const auto &q : P12) {
        const int u = q[0], w = q[1];
        if (ent[u] != 0 && ntour[u] == 1 && ent[w] != 0 && ntour[w] == 1 && autresVides(u, w)) c = choix(u, w);
    }
    if (c == 0 && videsPropres(*this) == 2)
        for (const auto &q : P6) {
            const int u = q[0], w = q[1];
            if (cpe[jr][prn][u] != 0 || cpe[jr][prn][w] != 0 || cpe[jr][jr][u] != 0 || cpe[jr][jr][w] != 0)
                continue;
            const int cand = choix(u, w);
            if (cand == der_entame) continue;
            if (c == 0 || nd[cand] < nd[c]) c = cand;
        }

    // 8. Leading from the chosen suit while its top is not known to wait in the taker's hand.
    if (c != 0
        && ((roi[c] == 0 && maitre[c] == roiDe(c)) || (maitre[c] == dameDe(c) && dam[c] == 0)
            || maitre[c] < dameDe(c))) {
        ccnp = c;
        mari();
        if ((pfam[c] == jr && (f = fente(*this, valetDe(c))) != 0)
            || (pmar[c] == jr && (f = fente(*this, cavalierDe(c))) != 0)) {
            sortie();
            return;
        }
        if (ent[c] == 0) {
            if (tient(*this, dameDe(c))) {
                if (monte(*this, f, d, h)) {
                    sortie();
                    return;
                }
            } else {
                d = asDe(c) + 5;
                h = dixDe(c);
                if (monte(*this, f, d, h)) {
                    sortie();
                    return;
                }
            }
        }
        d = asDe(c);
        h = valetDe(c);
        if (monte(*this, f, d, h)) {
            sortie();
            return;
        }
    }

    // 9. Touching honours: the lower one, or the third master under the second.
    for (fi = PIQUE; fi <= CARREAU; ++fi) {
        ccnp = fi;
        mari();
        if ((pfam[fi] == jr && (f = fente(*this, valetDe(fi))) != 0)
            || (pmar[fi] == jr && (f = fente(*this, cavalierDe(fi))) != 0)) {
            sortie();
            return;
        }
        if (fi != der_entame)
            for (f = 1; f <= derniere(*this); ++f)
                if (az[jr][f] == mtr3[fi] && az[jr][f + 1] == mtr2[fi]) {
                    sortie();
                    return;
                }
    }

    // 10. By length, the longest suit first.
    for (j = 4; j >= 1; --j) {
        fi = ord[j];
        if (!cote(fi)) continue;
        ccnp = fi;
        mari();
        if (ent[fi] == 0 && roi[fi] == 0) {
            if (tient(*this, dameDe(fi))) {
                if (monte(*this, f, d, h)) {
                    sortie();
                    return;
                }
            } else {
                d = asDe(fi) + 5;
                h = dixDe(fi);
                if (monte(*this, f, d, h)) {
                    sortie();
                    return;
                }
            }
        }
        if (fi != der_entame && (roi[fi] == 0 || (roi[fi] == 1 && maitre[fi] != roiDe(fi)))) {
            d = asDe(fi);
            h = dixDe(fi);
            if (descend(*this, f, d, h)) {
                sortie();
                return;
            }
        }
    }

    // 11. to 14. The last resorts.
    for (fi = PIQUE; fi <= CARREAU; ++fi)
        if (fi != der_entame && monte(*this, f, asDe(fi), roiDe(fi))) {
            sortie();
            return;
        }
    if (monte(*this, f, 14 * der_entame + 8, 14 * der_entame + 21) || descend(*this, f, 2, VINGT_ET_UN)) {
        sortie();
        return;
    }
    f = 1;
    sortie();
}

}  // namespace velmorin64
