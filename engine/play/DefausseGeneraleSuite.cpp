// The defender's general discard, its later stretches: the shortest suits and the two-suit
// ending, the suits whose guards and masters it keeps, and its last choices, the last of which
// always plays.
#include "model/Moteur.h"
#include "play/Defausse.h"

namespace velmorin64 {

using namespace defausse;

namespace {

// The suit's trump tests of the guard rules: whether the taker and a partner still to play may
// hold more trumps than the cards they have besides (k1 with one partner known out of trumps,
// k2 with none).
bool atoutsDehors(const Moteur &m, int k1, int k2)
{
    const int t = 21 - m.nbat, n = enMain(m);
    auto peut = [&](int q) { return !marqueVide(m, q, ATOUT); };
    auto joue = [&](int q) { return m.joueAuPli(q); };
    if (m.nbce[m.jr] == 1) {
        for (int q : {m.duf, m.dum, m.dev})
            if (peut(q) && t > 2 * n - m.pj - joue(q) - k1) return true;
    }
    if (m.nbce[m.jr] == 0) {
        const int paires[3][2] = {{m.dev, m.dum}, {m.dev, m.duf}, {m.duf, m.dum}};
        for (const auto &pr : paires)
            if (peut(pr[0]) && peut(pr[1]) && t > 3 * n - m.pj - joue(pr[0]) - joue(pr[1]) - k2) return true;
    }
    return false;
}

}  // namespace

// ---- The shortest suits and the two-suit ending --------------------------------------------
int Moteur::generaleCourtes()
{
    auto vide = [&](int q, int s) { return marqueVide(*this, q, s); };
    const int n = enMain(*this);
    const int anterieure = maitravant == prn ? entame_preced : der_entame;  // the taker's earlier lead
    auto ailleurs = [&](int s) { return 14 - tot[s] - nb[s][jr]; };
    auto basse = [&](int s, int plafond) {
        f = fenteBasse(*this, s, plafond);
        return f != 0;
    };

    // No honour held: the shortest suit held, unless it guards a master.
    if (poub1 == 0) {
        for (i = 1; i <= 4; ++i) {
            gh = ord[i];
            if (!couleurCote(gh) || nb[gh][jr] <= 0) continue;
            const bool epargne = (tient(*this, maitre[gh]) && nb[gh][jr] <= 4) || tient(*this, mtr2[gh]) ||
                                 (tient(*this, mtr3[gh]) && nb[gh][jr] == 2);
            if (!vide(prn, gh) && gh != anterieure && !epargne && basse(gh, valetDe(gh))) return DEF_SORTIE;
            break;
        }
    }
    if (poub1 == 0 && mtr == prn) {
        for (gh = 1; gh <= 4; ++gh)
            if (vide(prn, gh) && nb[gh][jr] >= 2 && basse(gh, dixDe(gh))) return DEF_SORTIE;
    }
    // An honour held: the taker's suits.
    if (poub1 == 1) {
        for (i = 1; i <= 4; ++i) {
            gh = ord[i];
            if (!couleurCote(gh)) continue;
            if (!(ent[gh] == prn && !vide(prn, gh) && tenuu[gh] != jr && ten[gh] != jr &&
                  (enfume[jr] != gh || gh == anterieure)))
                continue;
            const int nn = nb[gh][jr];
            const bool f0 = fer[jr] == 0;
            bool epargne = (tient(*this, maitre[gh]) &&
                            ((nn == 1 && f0) || (nn == 1 && maitre[gh] <= dixDe(gh)) || (nn < ailleurs(gh) && f0))) ||
                           (tient(*this, mtr2[gh]) && nn >= 2 && f0) || (tient(*this, mtr3[gh]) && nn == 3 && f0);
            if (!epargne && nn == 2 && fer[jr] <= 1) {
                auto garde = [&](int c) { return c != maitre[gh] && tient(*this, c); };
                epargne = garde(dameDe(gh)) ||
                          (!(cnp == ATOUT && derdef == 0) && (garde(cavalierDe(gh)) || garde(valetDe(gh))));
            }
            if (!epargne && basse(gh, dixDe(gh))) return DEF_SORTIE;
        }
    }

    test_yaquela();

    // Suits without an honour.
    for (int passe = 1; passe <= 2; ++passe) {
        for (i = 1; i <= 4; ++i) {
            gh = ord[i];
            if (!couleurCote(gh) || nb[gh][jr] <= 0 || vide(prn, gh)) continue;
            const int t = carteHaute(*this, gh);
            if (t > dixDe(gh)) continue;
            if (passe == 1) {
                if (!((tenuu[gh] != jr && ten[gh] != jr && ent[gh] != prn) || enfume[jr] == gh)) continue;
                if (gh == anterieure && poub1 != 1) continue;
            }
            if ((t != maitre[gh] && t != mtr2[gh]) ||
                (t == mtr2[gh] && ((nb[gh][jr] == 1 && az[jr][1] != EXCUSE) || fer[jr] > 0 || ailleurs(gh) <= 1))) {
                if (basse(gh, dixDe(gh))) return DEF_SORTIE;
            } else if (passe == 1 && t == mtr2[gh] && nb[gh][jr] == 2 && nbce[jr] == 1) {
                for (int q : {duf, dum, dev})
                    if (!vide(q, ATOUT) && (2 * n - pj - joueAuPli(q)) - (21 - nbat) <= 3 && basse(gh, dixDe(gh)))
                        return DEF_SORTIE;
            }
        }
    }

    // The two-suit ending.
    poub2 = 0;
    poub3 = 0;
    for (int s = PIQUE; s <= CARREAU; ++s) {
        if (nb[s][jr] <= 0) continue;
        ++poub2;
        if (!vide(prn, s)) ++poub3;
    }
    if (!(poub3 == 2 && (poub2 == 2 || nbat >= 20))) return AUCUNE;
    auto surmonte = [&](int s, int nn, int c) { return nb[s][jr] == nn && carteHaute(*this, s) == c; };
    if (az[jr][1] != EXCUSE && poub2 == 2) {
        int a = 0, b = 0;
        for (int s = PIQUE; s <= CARREAU; ++s) {
            if (nb[s][jr] <= 0) continue;
            if (a == 0)
                a = s;
            else
                b = s;
        }
        const bool plus = nbre_defausse[a] > nbre_defausse[b];
        if (n == 4 && surmonte(a, 2, mtr2[a]) && surmonte(b, 2, mtr2[b])) {
            f = plus ? 3 : 1;
            return DEF_SORTIE;
        }
        if (n == 5 && surmonte(a, 2, mtr2[a]) && surmonte(b, 3, mtr3[b])) {
            f = plus ? 3 : 1;
            return DEF_SORTIE;
        }
        if (n == 5 && surmonte(a, 3, mtr3[a]) && surmonte(b, 2, mtr2[b])) {
            f = plus ? 4 : 1;
            return DEF_SORTIE;
        }
    }
    for (gh = 1; gh <= 4; ++gh)
        if ((nb[gh][jr] >= 5 || surmonte(gh, 4, maitre[gh])) && basse(gh, roiDe(gh))) return DEF_SORTIE;
    if (poub2 == 2) {
        for (gh = 1; gh <= 4; ++gh)
            if ((surmonte(gh, 4, mtr2[gh]) || surmonte(gh, 3, maitre[gh])) && basse(gh, roiDe(gh))) return DEF_SORTIE;
        for (gh = 1; gh <= 4; ++gh) {
            const bool deux = surmonte(gh, 2, maitre[gh]) && az[jr][fenteHaute(*this, gh) - 1] != mtr2[gh];
            if ((surmonte(gh, 4, mtr3[gh]) || surmonte(gh, 3, mtr2[gh]) || deux) && basse(gh, roiDe(gh)))
                return DEF_SORTIE;
        }
    }
    return AUCUNE;
}

// ---- Keeping guards and masters --------------------------------------------------------------
int Moteur::generaleMaitres()
{
    auto vide = [&](int q, int s) { return marqueVide(*this, q, s); };
    const int n = enMain(*this);
    const int o = oblig[jr];
    const int anterieure = maitravant == prn ? entame_preced : der_entame;
    auto ailleurs = [&](int s) { return 14 - tot[s] - nb[s][jr]; };
    auto basse = [&](int s, int plafond) {
        f = fenteBasse(*this, s, plafond);
        return f != 0;
    };
    auto au_dessus = [&](int c) { return carteEn(*this, jr, fente(*this, c) + 1); };
    // A suit of the deal's first lengths whose guards the rules weigh.
    auto retenue = [&](int g) {
        poub2 = honneursHors(*this, g) > 0 ? 1 : 0;
        return nb[g][jr] > 0 && !vide(prn, g) && ent[g] != prn && g != anterieure && poub2 == 1;
    };

    // The longest suit as dealt.
    gh = ordi[4][jr];
    if (couleurCote(gh) && retenue(gh)) {
        bool epargne = false;
        for (int k = n; k >= 1 && !epargne; --k) {
            const int c = az[jr][k];
            if (c == maitre[gh] && nbce[jr] == 2 && nb[gh][jr] == 1) {
                epargne = true;
                break;
            }
            const bool tete = c == maitre[gh] || c == mtr2[gh] || c == mtr3[gh];
            if ((tete && fer[jr] == 0) || c == valetDe(gh)) {
                epargne = ((c == mtr2[gh] || c == mtr3[gh]) && carteEn(*this, jr, k + 1) != maitre[gh] &&
                           nb[gh][jr] <= 3 && dameannoncee[gh] == 0) ||
                          (c == maitre[gh] && nb[gh][jr] <= 4) || yaquela == gh;
            }
        }
        if (!epargne && basse(gh, dixDe(gh))) return DEF_SORTIE;
    }
    // The other suits, shortest as dealt first.
    for (i = 1; i <= 3; ++i) {
        gh = ordi[i][jr];
        if (!couleurCote(gh) || !retenue(gh)) continue;
        bool epargne = false;
        for (int k = n; k >= 1 && !epargne; --k) {
            const int c = az[jr][k];
            if (fer[jr] == 0 && (c == maitre[gh] || c == mtr2[gh] || c == mtr3[gh]) &&
                (nb[gh][jr] == 4 || (o == gh && reste[gh] > 1) ||
                 (c == maitre[gh] && avance[gh] == 1 && nb[gh][jr] <= 2) ||
                 (c == maitre[gh] && ailleurs(gh) >= 1 && dernier_ajouer[gh] == prn && nb[gh][jr] == 1) ||
                 yaquela == gh)) {
                epargne = true;
                break;
            }
            if (c == maitre[gh] && basse(gh, dixDe(gh))) return DEF_SORTIE;
        }
        if (epargne) continue;
        if (hon_annonce[gh] > 0 && hon_annonce[gh] != jr && (maitre[gh] == dameDe(gh) || maitre[gh] == roiDe(gh)) &&
            basse(gh, dixDe(gh)))
            return DEF_SORTIE;
        if (nb[gh][jr] <= 2 && fer[jr] == 0 &&
            (tient(*this, dameDe(gh)) ||
             (!(cnp == ATOUT && derdef == 0) && (tient(*this, cavalierDe(gh)) || tient(*this, valetDe(gh))))))
            continue;
        if (nb[gh][jr] == 3 && fer[jr] == 0 &&
            ((tient(*this, cavalierDe(gh)) && au_dessus(cavalierDe(gh)) != dameDe(gh)) ||
             (tient(*this, valetDe(gh)) && au_dessus(valetDe(gh)) != dameDe(gh))))
            continue;
        if (basse(gh, dixDe(gh))) return DEF_SORTIE;
    }

    // The Excuse after an earlier discard.
    if (az[jr][1] == EXCUSE && adefausse[jr] == 1) {
        f = 1;
        return DEF_SORTIE;
    }

    // Suits the taker no longer holds.
    const int no = couleurCote(o) ? nb[o][jr] : nb[ATOUT][jr];
    const int ro = couleurCote(o) ? reste[o] : reste[ATOUT];
    for (gh = 1; gh <= 4; ++gh) {
        if (!(vide(prn, gh) && (!vide(prn, ATOUT) || poub1 == 0))) continue;
        if (nb[gh][jr] == 1 && poub1 == 1 && (n - no == 1 || no > ro + 1)) continue;
        if (basse(gh, dixDe(gh))) return DEF_SORTIE;
    }

    // Suits the taker has not opened, in two passes; the second also takes the suits whose
    // first trick was marked.
    const bool a = (impair == 1 || derdef == 0) && (21 - nbat <= 3 || nbce[jr] > 0);
    for (int passe = 1; passe <= 2; ++passe) {
        for (gh = 1; gh <= 4; ++gh) {
            if (ent[gh] == prn || nb[gh][jr] <= 0 || vide(prn, gh)) continue;
            if (passe == 1 && avance[gh] == 1) continue;
            const int t = carteHaute(*this, gh);
            const int nn = nb[gh][jr];
            if (fer[jr] == 0) {
                const bool dameManque = maitre[gh] == dameDe(gh) && ilapasladame[gh] != 0;
                if ((t == maitre[gh] && nn == 1) || (t == maitre[gh] && o == gh && nn <= 2 && a) ||
                    (t == mtr2[gh] && (honneur(t) || a) && nn == 2 && (passe == 2 || hon_annonce[gh] == 0) &&
                     !dameManque) ||
                    (passe == 2 && avance[gh] == 1 && t == maitre[gh] && nn <= 2))
                    continue;
            }
            if (t == mtr3[gh] && nn == 3 && o == gh &&
                !(ilapasladame[gh] != 0 && (maitre[gh] == dameDe(gh) || mtr2[gh] == dameDe(gh))))
                continue;
            if (basse(gh, dixDe(gh))) return DEF_SORTIE;
        }
    }

    // The end of the trumps (the trick's second and third places read as they stand, the
    // previous trick's cards where this one has none yet).
    const bool porte = nbat == 21 && cnp == ATOUT && mtr == prn && (estAtout(p[2]) || estAtout(p[3]));
    auto fin = [&](int g) { return ent[g] != prn && !vide(prn, g) && o != g; };
    if (porte) {
        for (gh = 1; gh <= 4; ++gh)
            if (fin(gh) && nb[gh][jr] == 3 && carteHaute(*this, gh) == mtr3[gh] && basse(gh, roiDe(gh)))
                return DEF_SORTIE;
        for (int r = 11; r <= 13; ++r) {
            for (gh = 1; gh <= 4; ++gh) {
                if (!fin(gh) || nb[gh][jr] != 2 || carteHaute(*this, gh) != mtr2[gh] || mtr2[gh] != 14 * gh + 7 + r)
                    continue;
                if (prn_ajoue[gh] == 0 || enfume[jr] == gh) {
                    f = fenteHaute(*this, gh) - 1;
                    return DEF_SORTIE;
                }
            }
        }
    }

    // The taker's suits, when long or signalled.
    for (i = 1; i <= 4; ++i) {
        gh = ord[i];
        if (!couleurCote(gh) || ent[gh] != prn || vide(prn, gh)) continue;
        if ((ailleurs(gh) < nb[gh][jr] || enfume[jr] == gh || (ten[gh] != 0 && ten[gh] != jr)) && basse(gh, dixDe(gh)))
            return DEF_SORTIE;
        if (fer[jr] > 0 && nb[gh][jr] > 1 && basse(gh, dixDe(gh))) return DEF_SORTIE;
    }

    // Both top cards of a suit the taker did not open.
    if (az[jr][1] != EXCUSE) {
        for (gh = 1; gh <= 4; ++gh) {
            if (ent[gh] == prn || nb[gh][jr] <= 0) continue;
            const int k = fenteHaute(*this, gh);
            if (az[jr][k] == maitre[gh] && carteEn(*this, jr, k - 1) == mtr2[gh] && basse(gh, roiDe(gh) - 1))
                return DEF_SORTIE;
        }
    }

    // The seat's own guard signal.
    bool signal = false;
    for (int s = PIQUE; s <= CARREAU; ++s)
        if (ten[s] == jr && ailleurs(s) >= 1 && nb[s][jr] == ailleurs(s)) signal = true;
    if (signal) {
        for (i = 1; i <= 4; ++i) {
            gh = ord[i];
            if (!couleurCote(gh) || nb[gh][jr] <= 0) continue;
            if (!((tenuu[gh] != jr && ten[gh] != jr && ent[gh] != prn) || enfume[jr] == gh)) continue;
            if (vide(prn, gh) && nb[gh][jr] > 1 && nbat <= 20 && nbce[jr] == 2 && basse(gh, dameDe(gh)))
                return DEF_SORTIE;
            if (carteHaute(*this, gh) == mtr2[gh] && nb[gh][jr] == 2 && nbce[jr] == 2 && basse(gh, dixDe(gh)))
                return DEF_SORTIE;
        }
    }

    // The taker's suits, guards kept.
    for (gh = 1; gh <= 4; ++gh) {
        if (ent[gh] != prn) continue;
        const int nn = nb[gh][jr];
        if (nn == 3 && fer[jr] == 0 && pli <= 14 && !atoutsDehors(*this, 6, 9)) {
            auto garde = [&](int c) { return tient(*this, c) && c == mtr3[gh] && au_dessus(c) != mtr2[gh]; };
            if (garde(cavalierDe(gh)) || garde(valetDe(gh))) continue;
        }
        if (nn == 2 && fer[jr] == 0 && pli <= 15 && !atoutsDehors(*this, 4, 6)) {
            auto garde = [&](int c) { return tient(*this, c) && c != maitre[gh] && au_dessus(c) != maitre[gh]; };
            if (garde(dameDe(gh)) || garde(cavalierDe(gh)) || garde(valetDe(gh))) continue;
        }
        if (nn == 1 && fer[jr] <= 1 && carteHaute(*this, gh) == maitre[gh]) continue;
        if (basse(gh, dixDe(gh))) return DEF_SORTIE;
    }
    return AUCUNE;
}

// ---- The last choices; the last always plays ------------------------------------------------
void Moteur::generaleDernieres()
{
    auto vide = [&](int q, int s) { return marqueVide(*this, q, s); };
    const int n = enMain(*this);
    const int o = oblig[jr];
    auto joue = [&](int slot) { f = slot; };

    if (az[jr][1] == EXCUSE) return joue(1);

    // The trick before the last: keep the forced suit's honour unless the other card ranks lower.
    if (pli == 16 && couleurCote(o) && nb[o][jr] == 1 && maitre[o] == roiDe(o)) {
        const int k = fenteHaute(*this, o);
        const int c = az[jr][k];
        if (c >= valetDe(o) && c <= dameDe(o) && (k == 1 || k == 2)) {
            const int autre = az[jr][3 - k];
            const bool plusBasse = autre >= 22 && autre <= 77 && rangDe(autre) <= rangDe(c);
            return joue(plusBasse ? 3 - k : k);
        }
    }

    // The taker led and the trumps are gone: the lowest card of his void suits. The trick's
    // second and third places read as they stand, as the rules of the trumps' end do.
    const bool mene = (jr == duf && crt == 1) || (jr == dum && crt == 2) || (jr == dev && crt == 3);
    if (mene && nbat == 21 && p[2] != PETIT && p[3] != PETIT && (der_entame == 0 || pli > 14)) {
        for (int r = 22; r <= 35; ++r)
            for (gh = 1; gh <= 4; ++gh)
                if (vide(prn, gh) && (f = fente(*this, duRang(r, gh))) != 0) return;
    }

    // The bare second master, unless a jack or knight of another suit lies low in the hand.
    for (gh = 1; gh <= 4; ++gh) {
        if (vide(prn, gh) || nb[gh][jr] != 2 || carteHaute(*this, gh) != mtr2[gh]) continue;
        bool passe = false;
        for (int k = 1; k <= 5; ++k) {
            const int c = carteEn(*this, jr, k);
            if (deCouleur(c, gh)) continue;
            // Slots 1 and 2 look at spades to clubs, slots 3 to 5 at hearts to diamonds.
            const int premiere = k <= 2 ? PIQUE : COEUR;
            for (int u = premiere; u <= premiere + 2; ++u) passe |= c == valetDe(u) || c == cavalierDe(u);
        }
        if (passe) continue;
        if (atoutsDehors(*this, 6, 8)) return joue(fenteHaute(*this, gh) - 1);
    }

    // The lowest card by rank.
    for (int r = 22; r <= 35; ++r) {
        for (gh = 1; gh <= 4; ++gh)
            if ((vide(prn, gh) || enfume[jr] == gh) && (f = fente(*this, duRang(r, gh))) != 0) return;
        for (gh = 1; gh <= 4; ++gh) {
            if (ent[gh] == prn || o == gh) continue;
            const int k = fente(*this, duRang(r, gh));
            if (k == 0) continue;
            const int c = az[jr][k];
            if ((nb[gh][jr] == 1 && c != maitre[gh]) || nb[gh][jr] >= 3 ||
                (carteEn(*this, jr, k + 1) != mtr2[gh] && c < mtr2[gh]))
                return joue(k);
        }
    }

    // The taker's suits.
    for (gh = 1; gh <= 4; ++gh) {
        if (ent[gh] != prn) continue;
        const int nn = nb[gh][jr];
        if (nn == 2 && (tient(*this, dameDe(gh)) || tient(*this, cavalierDe(gh)) || tient(*this, valetDe(gh))))
            continue;
        if (nn == 1 && carteHaute(*this, gh) == maitre[gh]) continue;
        if (nn == 3 && nbat == 21) continue;
        if ((f = fenteBasse(*this, gh, valetDe(gh))) != 0) return;
    }

    // Two voids of its own: throw from the other suit than the taker's.
    if (cpe[jr][jr][1] + cpe[jr][jr][2] + cpe[jr][jr][3] + cpe[jr][jr][4] == 2) {
        for (int s = PIQUE; s <= CARREAU; ++s) {
            if (nb[s][jr] <= 0 || !(ent[s] == prn || der_entame == s)) continue;
            for (int u = PIQUE; u <= CARREAU; ++u)
                if (u != s && nb[u][jr] > 0) return joue(fenteBasse(*this, u));
        }
    }

    // The lowest card of the shortest suit held.
    for (i = 1; i <= 4; ++i)
        if (couleurCote(ord[i]) && (f = fenteBasse(*this, ord[i])) != 0) return;
    for (f = 1; f <= n; ++f)
        if (petite(az[jr][f])) return;
    f = 1;
}

}  // namespace velmorin64
