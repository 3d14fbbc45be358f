// A defender's leads: the opening lead, which may decline, and the general lead, one long chain
// of rules that always chooses. This file holds the opening lead, the general lead's frame (the
// order of its phases, the selection tails and the suit post-check) and its first phases; the
// later phases live in the other EntameDefense*.cpp files.
#include "play/EntameDefense.h"

namespace velmorin64 {

using namespace entame;

// ---- The opening lead ---------------------------------------------------------------------

void Moteur::entame1()
{
    const int E = tientExcuse(*this) ? 1 : 0;
    const int T = nb[ATOUT][jr];
    auto joue = [&](int slot) {
        cx = az[jr][slot];
        az[jr][slot] = AUCUNE;
        poub = cx;
    };
    // The top of [ace, x] of s; holding nothing there, the opening lead declines all the same.
    auto sommet = [&](int s, int x) {
        const int k = fenteHaute(*this, asDe(s), x);
        if (k != 0) joue(k);
    };
    // The lowest card of [bas, haut]; false when there is none and the search goes on.
    auto plusBasse = [&](int bas, int haut) {
        const int k = fenteBasse(*this, bas, haut);
        if (k == 0) return false;
        joue(k);
        return true;
    };
    auto sousValet = [&](int s) {
        const int k = fenteHauteCouleur(*this, s);
        return k != 0 && az[jr][k] < valetDe(s);
    };

    // Garde sans and garde contre: the top or the bottom of a sequence, the jack of
    // queen-knight-jack, or a small card of a long or single suit.
    if (cp == GARDE_SANS || cp == GARDE_CONTRE) {
        const bool bas = (E == 1 && T <= 3) || (E == 0 && T <= 2);
        for (gh = 1; gh <= 4; ++gh) {
            if (nb[gh][jr] < 3 || nb[gh][jr] > 8 || ent[gh] != 0) continue;
            ccnp = gh;
            mari();
            if (fam[gh] == jr) return sommet(gh, bas ? valetDe(gh) : roiDe(gh));
            if (gmar[gh] == jr) return sommet(gh, bas ? cavalierDe(gh) : roiDe(gh));
            if (mar[gh] == jr) return sommet(gh, bas ? dameDe(gh) : roiDe(gh));
        }
        for (gh = 1; gh <= 4; ++gh)
            if (nb[gh][jr] >= 3 && nb[gh][jr] <= 7 && ent[gh] == 0 && pfam[gh] == jr) return sommet(gh, valetDe(gh));
        if (mf != jr && E + T <= 3) {
            for (j = 4; j >= 1; --j) {
                const int s = ord[j];
                if (!couleurCote(s) || (nb[s][jr] != 1 && nb[s][jr] < 5) || !sousValet(s)) continue;
                if (plusBasse(14 * s + 13, valetDe(s))) return;
            }
        }
    }

    // duf's small even trump, as the dog's trumps and points allow.
    if ((cp == PETITE || cp == GARDE) && jr == duf && mf != jr && !tientPetit(*this) && roi[1] == 0 && roi[2] == 0 &&
        roi[3] == 0 && roi[4] == 0 && xse_chien == 0) {
        const int M = max[jr][jr], a1 = atout_ch[1], nc = nbat_chien, pts = nbpoint;
        const bool moyen = E + T >= 4 && E + T <= 6;
        const bool ligne = (moyen && M > 18 && pts <= 3 && T == 4 && nc <= 1 && a1 < M) ||
                           (moyen && M > 18 && pts <= 8 && T == 4 && nc == 0) ||
                           (moyen && M > 17 && pts <= 3 && T == 5 && nc <= 1 && a1 < M) ||
                           (moyen && M > 17 && pts <= 8 && T == 5 && nc == 0) ||
                           (moyen && M > 17 && pts <= 8 && T == 6 && nc <= 1 && a1 < M) ||
                           (moyen && M > 17 && pts <= 3 && T == 4 && E == 1 && nc <= 1) ||
                           (moyen && M > 17 && pts <= 3 && T == 5 && E == 1 && nc <= 1) ||
                           (E + T >= 1 && E + T <= 2 && pts <= 4 && (nc == 0 || (nc == 1 && a1 <= 10)));
        if (ligne) {
            for (f = 1; f <= derniere(*this); ++f) {
                const int c = az[jr][f];
                if (c == 2 || c == 4 || c == 6 || c == 8) return joue(f);
            }
        }
    }

    // The general opening lead, for a defender short of trumps and not the strong hand.
    if (mf == jr || E + T > 3) return;
    auto libre = [&](int s) { return roi[s] == 0 && nbich[s] <= 2 && ent[s] == 0; };
    for (gh = 1; gh <= 4; ++gh) {
        if (nb[gh][jr] < 4 || nb[gh][jr] > 6 || !libre(gh)) continue;
        ccnp = gh;
        mari();
        if (fam[gh] == jr) return sommet(gh, valetDe(gh));
        if (gmar[gh] == jr) return sommet(gh, cavalierDe(gh));
        if (mar[gh] == jr) {
            if (jr == dev) return sommet(gh, dixDe(gh));
            if (jr == dum) return sommet(gh, dameDe(gh));
            if (plusBasse(asDe(gh), valetDe(gh))) return;
        }
    }
    for (gh = 1; gh <= 4; ++gh) {
        if (nb[gh][jr] < 4 || nb[gh][jr] > 5 || !libre(gh) || pfam[gh] != jr) continue;
        if (jr == duf && plusBasse(asDe(gh), 14 * gh + 12)) return;
        return sommet(gh, valetDe(gh));
    }
    for (gh = 1; gh <= 4; ++gh) {
        if (nb[gh][jr] < 4 || nb[gh][jr] > 5 || !libre(gh) || pmar[gh] != jr) continue;
        if (jr != dum && plusBasse(asDe(gh), dixDe(gh))) return;
        return sommet(gh, cavalierDe(gh));
    }
    for (gh = 1; gh <= 4; ++gh) {
        if (nb[gh][jr] < 3 || nb[gh][jr] > 7 || !libre(gh)) continue;
        ccnp = gh;
        mari();
        if (fam[gh] == jr) return sommet(gh, valetDe(gh));
        if (gmar[gh] == jr) return sommet(gh, cavalierDe(gh));
        if (mar[gh] == jr) return sommet(gh, jr == dev ? dixDe(gh) : dameDe(gh));
    }

    // The dog gate: a dog rich in trumps and points, or the Petit in hand, keeps the short
    // suits for the general lead.
    const int a1 = atout_ch[1], a2 = atout_ch[2];
    const bool chienPauvre = nbichien == 0 || (nbichien == 1 && a1 <= 17 && nbpoint <= 8) ||
                             (nbichien == 1 && nbpoint <= 6) ||
                             (nbichien == 2 && a1 <= 17 && a2 <= 17 && nbpoint <= 6) ||
                             (nbichien == 2 && nbpoint <= 4);
    if (!chienPauvre || tientPetit(*this)) return;

    int n = 0;
    for (int s = 1; s <= 4; ++s)
        if (ent[s] == 0 && nbich[s] >= 2) ++n;
    for (j = 1; j <= 2; ++j) {
        const int s = ord[j];
        if (!couleurCote(s) || nb[s][jr] < 1 || nb[s][jr] > 2 || roi[s] != 0 || ent[s] != 0) continue;
        if (!(nbich[s] <= 1 || (nbich[s] <= 2 && n > 2))) continue;
        ccnp = s;
        mari();
        if (mar[s] == jr) return sommet(s, dameDe(s));
        if (pmar[s] == jr) return sommet(s, cavalierDe(s));
        if (sousValet(s) && plusBasse(14 * s + 13, valetDe(s))) return;
    }
}

// ---- The general lead: its frame ------------------------------------------------------------

void Moteur::entame3()
{
    pas2pour1();
    Suite suite = e3CoupesPartenaire();
    if (suite == SUITE_RIEN) {
        rien_poser();
        suite = e3FinsDePartie();
        if (suite == SUITE_RIEN) suite = SUITE_PHASE_C;
    }
    e3Suite(suite);
}

void Moteur::e3Suite(Suite suite)
{
    // The honour fallback returns to phase C at most once; a second time, or when the walk
    // through the phases runs longer than any pass can, the last rule decides.
    int retoursC = 0;
    bool versRegle2 = false;  // the master-trump range of the last ranges is under way
    for (int pas = 0; pas < 64; ++pas) {
        switch (suite) {
        case SUITE_PHASE_C:
            val3 = 3;
            val4 = 1;
            suite = e3MainForte();
            if (suite == SUITE_RIEN) suite = SUITE_PHASE_D;
            break;
        case SUITE_PHASE_D:
            suite = e3CoupeDev();
            break;
        case SUITE_SURCOUPES:
            suite = e3Surcoupes();
            if (suite == SUITE_RIEN) suite = SUITE_DECISION_ATOUT;
            break;
        case SUITE_DECISION_ATOUT:
            suite = e3DecisionAtout();
            if (suite == SUITE_RIEN) suite = SUITE_PHASE_F;
            break;
        case SUITE_PHASE_F:
            suite = e3Couleurs();
            if (suite == SUITE_RIEN) suite = SUITE_PHASE_G;
            break;
        case SUITE_PHASE_G:
            suite = e3Branches();
            if (suite == SUITE_RIEN) suite = SUITE_PHASE_H;
            break;
        case SUITE_PHASE_H:
            suite = e3ChoixCouleur();
            if (suite == SUITE_RIEN) suite = SUITE_PHASE_I;
            break;
        case SUITE_PHASE_I:
            suite = e3DernieresPlages(1);
            break;
        case SUITE_PLAGE_HAUTE_ATOUT:
            versRegle2 = true;
            [[fallthrough]];
        case SUITE_PLAGE_HAUTE:
            for (f = derniere(*this); f >= 1; --f) {
                const int c = az[jr][f];
                if (c >= d && c <= h) {
                    cx = c;
                    az[jr][f] = AUCUNE;
                    return;
                }
            }
            suite = SUITE_PLAGE_BASSE;
            break;
        case SUITE_PLAGE_BASSE_ATOUT:
            versRegle2 = true;
            [[fallthrough]];
        case SUITE_PLAGE_BASSE:
            suite = SUITE_HONNEURS;
            for (f = 1; f <= derniere(*this); ++f) {
                const int c = az[jr][f];
                if (c >= d && c <= h) {
                    suite = SUITE_FENTE;
                    break;
                }
            }
            break;
        case SUITE_HONNEURS:
            suite = e3Honneurs();
            if (suite == SUITE_RIEN) {
                if (versRegle2) {
                    versRegle2 = false;
                    suite = e3DernieresPlages(2);
                } else if (retoursC == 0) {
                    ++retoursC;
                    suite = SUITE_PHASE_C;
                } else {
                    suite = e3DernieresPlages(5);
                }
            }
            break;
        case SUITE_FENTE:
            e3ControleCouleur();
            return;
        case SUITE_JOUEE:
            return;
        default:
            suite = e3DernieresPlages(5);
            break;
        }
    }
    // Out of steps: the last rule, which always chooses a slot.
    e3DernieresPlages(5);
    e3ControleCouleur();
}

// King, queen, knight, jack in turn, each from spades to diamonds: the first the hand holds.
Moteur::Suite Moteur::e3Honneurs()
{
    for (i = 21; i >= 18; --i) {
        for (gh = 1; gh <= 4; ++gh) {
            h = 14 * gh + i;
            for (f = derniere(*this); f >= 1; --f)
                if (az[jr][f] == h) return SUITE_FENTE;
        }
    }
    return SUITE_RIEN;
}

// A side card chosen as a slot may give way to the highest card of a range: at the last two
// cards, the highest small card of a doubleton; and the highest card of a suit that dev can
// ruff over the taker.
void Moteur::e3ControleCouleur()
{
    const int c = carte(*this, f);
    if (!estCarte(c)) {
        // No card in the slot: a state the rules never hand over; the lowest card instead.
        f = az[jr][1] == PETIT ? 2 : 1;
        if (!estCarte(carte(*this, f))) f = 1;
        cx = az[jr][f];
        az[jr][f] = AUCUNE;
        return;
    }
    const int s = couleurDe(c);
    if (couleurCote(s) && (s != PIQUE || cp <= GARDE)) {
        bool remplace = false;
        if (pli == 16 && !vide(*this, prn, s) && !vide(*this, prn, ATOUT) && tc[1] == EXCUSE && c <= valetDe(s) &&
            nb[s][jr] == 2) {
            d = asDe(s);
            h = valetDe(s);
            remplace = true;
        } else if (jr != dev && vide(*this, dev, s) && vide(*this, prn, s)) {
            const int bd = borne(*this, dev);
            if (bd > borne(*this, prn) && bd > 1 && bd > borne(*this, dum) && bd > borne(*this, duf)) {
                d = asDe(s);
                h = roiDe(s);
                remplace = true;
            }
        }
        if (remplace) {
            for (int k = derniere(*this); k >= 1; --k) {
                if (az[jr][k] >= d && az[jr][k] <= h) {
                    f = k;
                    break;
                }
            }
        }
    }
    cx = az[jr][f];
    az[jr][f] = AUCUNE;
}

// ---- Phase A: duf's small even trump and the leads into a partner's ruff -------------------

Moteur::Suite Moteur::e3CoupesPartenaire()
{
    // duf's small even trump, once the Petit has fallen or the taker ruffed with it.
    if (jr == duf && derdef >= 0 && derdef < NS && acoupe[jr][derdef] > 0 && acoupe[prn][derdef] > 0 &&
        nbc[jr] == 1 && (petit_sur_premiere_coupe == 1 || (bp == 1 && mf == jr && nb[ATOUT][jr] > 4))) {
        const bool petitChezUnAutre = petit_anno > 0 && petit_anno < NS && bip[petit_anno] == 0 &&
                                      !vide(*this, petit_anno, ATOUT);
        const bool retenu = pas2p1 != 0 && dernier_ajouer[ATOUT] == jr;
        if (!petitChezUnAutre && !retenu) {
            for (int k = 1; k <= derniere(*this); ++k) {
                const int c = az[jr][k];
                if (c >= 2 && c <= 12 && mod(c) == 0) {
                    f = k;
                    return SUITE_FENTE;
                }
            }
        }
    }

    // A side suit that a partner and the taker are void in, the partner trumping as high.
    const int partenaires[2] = {dum, duf};
    for (const int p : partenaires) {
        const int t = p == dum ? derdum : derduf;
        const int autre1 = dev, autre2 = p == dum ? duf : dum;
        if (jr == p || borne(*this, p) < borne(*this, prn)) continue;
        if (!couleurCote(t) || t != der_entame || mtrini != p || ent[t] != prn || ntour[t] <= 2) continue;
        if (!vide(*this, jr, t) || vide(*this, prn, t) || pli > 9) continue;
        for (int s = 1; s <= 4; ++s) {
            if (!vide(*this, p, s) || !vide(*this, prn, s) || vide(*this, autre1, s) || vide(*this, autre2, s))
                continue;
            const int k = fenteHauteCouleur(*this, s);
            if (k != 0) {
                f = k;
                return SUITE_FENTE;
            }
        }
    }
    return SUITE_RIEN;
}

// ---- Phase B: the end games ----------------------------------------------------------------

Moteur::Suite Moteur::e3FinsDePartie()
{
    const int enMain = 18 - pli;
    const int s = oblig[jr];

    // Every trump out, the hand all of the suit the taker must still hold, its master held.
    if (couleurCote(s) && nbat == 21 && nb[s][jr] == enMain) {
        bool videAilleurs = true;
        for (int t = 1; t <= 4; ++t)
            if (t != s && !vide(*this, prn, t)) videAilleurs = false;
        if (videAilleurs) {
            poub = s;
            for (gh = derniere(*this); gh >= 1; --gh) {
                if (az[jr][gh] == maitre[s]) {
                    f = jr == dev && nb[s][jr] == 4 ? 2 : 1;
                    return SUITE_FENTE;
                }
            }
        }
    }

    // The trumps still out are the taker's and the engine holds the Petit.
    if (fer[jr] == 2 && nbce[jr] == 2 && tientPetit(*this)) {
        const int n = nb[ATOUT][jr];
        if (pli == 16 || n > 2 || n == 1 || (n == 2 && max[jr][jr] < mtr2[ATOUT]) || (n == 2 && pli == 15)) {
            f = 1;
            return SUITE_FENTE;
        }
    }

    // Trick 15, four trumps out: the suit the taker still holds, for a partner who ruffs it.
    if (pli == 15 && fer[jr] > 0 && nbce[jr] == 1 && 21 - nbat - nb[ATOUT][jr] == 4) {
        if (duf >= 0 && duf < NS) cpe[jr][duf][PIQUE] = 1;
        poub3 = 0;
        int a = 0, b = 0, tenues = 0;
        for (gh = 1; gh <= 4; ++gh) {
            if (nb[gh][jr] <= 0) continue;
            ++tenues;
            if (a == 0)
                a = gh;
            else
                b = gh;
        }
        if (tenues == 2) {
            bool partenaire = false;
            const int defenseurs[3] = {duf, dum, dev};
            for (const int P : defenseurs) {
                if (P == jr) continue;
                if (vide(*this, P, a) && vide(*this, P, b) && !vide(*this, P, ATOUT) &&
                    borne(*this, P) < borne(*this, prn))
                    partenaire = true;
            }
            if (partenaire) {
                // The higher suit first, but clubs before diamonds.
                const int prefere = a == TREFLE && b == CARREAU ? TREFLE : b;
                const int autre = prefere == a ? b : a;
                if (!vide(*this, prn, prefere))
                    poub3 = prefere;
                else if (!vide(*this, prn, autre))
                    poub3 = autre;
                if (poub3 != 0) {
                    f = fenteHauteCouleur(*this, poub3);
                    if (f != 0) return SUITE_FENTE;
                }
            }
        }
    }

    // No defender has trumps left and the taker is void in two suits: an honour of a suit he
    // still holds, unless the engine can still lead into his voids.
    poub1 = 0;
    for (int t = 1; t <= 4; ++t)
        if (vide(*this, prn, t) && !vide(*this, jr, t)) poub1 = 1;
    if (poub1 == 1) return SUITE_RIEN;
    if (fer[jr] != 1 || !vide(*this, dev, ATOUT) || !vide(*this, dum, ATOUT) || !vide(*this, duf, ATOUT) ||
        nbc[jr] != 2)
        return SUITE_RIEN;
    coul_interdite = AUCUNE;
    for (int t = 1; t <= 4; ++t)
        if (!vide(*this, prn, t) && tot[t] == 13) coul_interdite = t;
    for (int t = 1; t <= 4; ++t)
        if (!vide(*this, prn, t) && vide(*this, dev, t) && vide(*this, dum, t) && vide(*this, duf, t))
            coul_interdite = t;
    for (int g = 1; g <= 4; ++g) {
        if (g == coul_interdite || vide(*this, prn, g)) continue;
        if (fenteBasse(*this, valetDe(g), roiDe(g)) != 0) return SUITE_HONNEURS;
    }
    return SUITE_RIEN;
}

}  // namespace velmorin64
