// Per-card bookkeeping of the replay: the public record of every card played.
#include <algorithm>
#include <cassert>
#include <cstring>
#include <initializer_list>

#include "evaluation/couleur_obligee.h"
#include "model/Moteur.h"

namespace velmorin64 {

namespace {

// Walk-downs over the public seen table: they count down one card at a time and do not
// stop at a suit's boundary (callers clamp side suits afterwards).
int haut_non_vu(Moteur& e, int c)
{
    int k = c - 1;
    if (k < 1)
        k = 1;
    // A local counter: stores to e.qx would otherwise be reloaded on every step.
    const int* tti = e.tti;
    for (; k >= 1; --k)
        if (tti[k + 1] == k)
            break;
    e.qx = k;
    return k;
}

// Written into its two callers, both out of line already: the frame of a call cost more than
// the three walks it shares.
[[gnu::always_inline]] inline void descente3(Moteur& e, int s, int c)
{
    e.maitre[s] = haut_non_vu(e, c);
    e.mtr2[s] = haut_non_vu(e, e.maitre[s]);
    e.mtr3[s] = haut_non_vu(e, e.mtr2[s]);
}

void descente2(Moteur& e, int s, int c)
{
    e.mtr2[s] = haut_non_vu(e, c);
    e.mtr3[s] = haut_non_vu(e, e.mtr2[s]);
}

void descente1(Moteur& e, int s, int c)
{
    int k = c - 1;
    if (k < 2)
        k = 2;
    const int* tti = e.tti;
    for (; k >= 2; --k)
        if (tti[k + 1] == k)
            break;
    e.qx = k;
    e.mtr3[s] = k >= 2 ? k : 1;
}

bool est_defenseur(const Moteur& e, int seat) { return seat != e.prn; }
bool est_atout(int c) { return c >= 1 && c <= 21; }
bool dans(int c, int lo, int hi) { return c >= lo && c <= hi; }
// Knight, queen or king of side suit s.
bool honneur_haut(int c, int s) { return c >= 14 * s + 19 && c <= 14 * s + 21; }
bool dame_ou_roi(int c, int s) { return c >= 14 * s + 20 && c <= 14 * s + 21; }

void marque_vide_autres_vues(Moteur& e, int joueur, int s)
{
    // Every view but the player's own.
    if (joueur == e.duf) {
        e.cpe[e.dev][e.duf][s] = 1;
        e.cpe[e.dum][e.duf][s] = 1;
        e.cpe[e.prn][e.duf][s] = 1;
    } else {
        e.cpe[e.dev][e.dum][s] = 1;
        e.cpe[e.duf][e.dum][s] = 1;
        e.cpe[e.prn][e.dum][s] = 1;
    }
}

// The taker is winning the trick and a defender plays the second card still out of the suit
// led: under the king, that defender is taken as void of the suit in the others' views.
void second_maitre(Moteur& e)
{
    const int cnp = e.cnp;
    if (e.nct != cnp || e.mtr != e.prn || e.maitre[cnp] != 14 * cnp + 21)
        return;
    const int hon = e.hon_annonce[cnp];
    auto suit_dessous = [&](int pris) { return dans(pris, e.d, e.h) && pris > e.cx; };
    if (e.jr == e.duf && e.crt == 4 && hon != e.duf && hon != 0
        && (e.p[3] <= 21 || suit_dessous(e.p[3])))
        marque_vide_autres_vues(e, e.duf, cnp);
    if (e.jr == e.duf && e.crt == 3 && hon == e.dum && (e.p[2] <= 21 || suit_dessous(e.p[2])))
        marque_vide_autres_vues(e, e.duf, cnp);
    if (e.jr == e.dum && e.crt == 4 && hon != e.dum && hon != 0
        && (e.p[2] <= 21 || suit_dessous(e.p[2])))
        marque_vide_autres_vues(e, e.dum, cnp);
}

// The same reading for the engine alone, when it holds the top cards of the suit led.
void sommets_du_moteur(Moteur& e)
{
    const int cnp = e.cnp;
    if (e.nct != cnp || e.mtr != e.prn)
        return;
    auto suit_dessous = [&](int pris) { return dans(pris, e.d, e.h) && pris > e.cx; };
    if (e.jr == e.duf && e.crt == 4 && (e.p[3] <= 21 || suit_dessous(e.p[3])))
        e.cpe[e.moi][e.duf][cnp] = 1;
    if (e.jr == e.duf && e.crt == 3 && e.cpe[e.moi][e.dum][cnp] == 0
        && (e.p[2] <= 21 || suit_dessous(e.p[2])))
        e.cpe[e.moi][e.duf][cnp] = 1;
    if (e.jr == e.dum && e.crt == 4 && (e.p[2] <= 21 || suit_dessous(e.p[2])))
        e.cpe[e.moi][e.dum][cnp] = 1;
}

// Steps 5 to 9: king leads, smoked-out defenders, queen and guard signals.
void signaux_d_entame(Moteur& e)
{
    const int nct = e.nct;
    // Step 5: the taker switches suit after leading a king nobody ruffed (only the suit he
    // last led can qualify).
    if (const int s = e.der_entame; e.crt == 1 && e.jr == e.prn && s >= 1 && s <= 4 && nct != s
        && e.roi_joue[s] == e.prn && e.ntour[s] == 1 && e.acoupe[e.duf][s] == 0
        && e.acoupe[e.dum][s] == 0 && e.acoupe[e.dev][s] == 0) {
        e.enfume[e.dum] = s;
        e.enfume[e.dev] = s;
        e.enfume[e.duf] = s;
    }
    // Step 6.
    if (e.crt == 1 && nct >= 1 && nct <= 4 && e.cx == 14 * nct + 21)
        e.roi_joue[nct] = e.jr;
    // Step 7: a knight led into a fresh suit promises the queen.
    if (e.crt == 1 && nct <= 4 && e.cx == 14 * nct + 19 && e.ntour[nct] == 0 && e.maitre[nct] == 14 * nct + 21
        && e.mtr2[nct] == 14 * nct + 20 && e.jr != e.prn && e.jr != e.moi
        && e.dam[nct] == 0)
        e.dameannoncee[nct] = 1;
    // Step 8: guard signals.
    if (e.crt == 1 && (e.ten[1] | e.ten[2] | e.ten[3] | e.ten[4]) != 0) {
        for (e.f = 1; e.f <= 4; ++e.f) {
            const int s = e.f;
            if (e.ten[s] <= 0)
                continue;
            for (int x : {e.dev, e.dum, e.duf})
                if (e.ten[s] == x && e.cpe[e.moi][x][s] == 1 && e.ntour[s] < 5)
                    e.ten[s] = 0;
            if (e.derdef == 0 && e.mtrini == e.jr && nct >= 1 && nct <= 4 && e.ten[s] != e.jr
                && e.tot[s] < 13 && est_defenseur(e, e.jr) && e.nbce[e.moi] < 2) {
                e.cpe[e.dev][e.jr][0] = 1;
                e.cpe[e.dum][e.jr][0] = 1;
                e.cpe[e.duf][e.jr][0] = 1;
                e.cpe[e.prn][e.jr][0] = 1;
            }
        }
    }
    // Step 9: honour signals contradicted by a known void.
    if ((e.hon_annonce[1] | e.hon_annonce[2] | e.hon_annonce[3] | e.hon_annonce[4]) == 0)
        return;
    // A local counter: the member would be stored and reloaded on every suit.
    for (int s = 1; s <= 4; ++s) {
        const int x = e.hon_annonce[s];
        if (x != 0 && (x == e.dev || x == e.dum || x == e.duf) && e.cpe[e.moi][x][s] == 1)
            e.hon_annonce[s] = 0;
    }
    e.f = 5;
}

// Step 10: the taker's last card of a suit he kept leading.
void quatorzieme(Moteur& e)
{
    const int nct = e.nct;
    const bool compte = e.tot[nct] == 13 && e.prn_ajoue[nct] > 3;
    if (e.jr == e.prn && compte && e.cx <= 14 * nct + 17)
        e.le14joue = 1;
    if (e.jr == e.prn && compte && e.cx > 14 * nct + 17)
        e.le14joue = 2;
    if (e.le14joue > 0 && e.crt == 1 && e.jr != e.prn && nct != 0 && e.cpe[e.moi][e.jr][0] == 0)
        e.le14joue = 0;
    if (e.le14joue > 0 && e.jr == e.prn && e.crt == 1 && !compte)
        for (int s = 1; s <= 4; ++s)
            if (e.tot[s] == 14 && e.dernier_ajouer[s] == e.prn && nct != s)
                e.le14joue = 0;
}

// Step 11: honour signals proved false or confirmed.
void fausses_annonces(Moteur& e)
{
    const int s = e.nct;
    if (s < 1 || s > 4 || e.hon_annonce[s] == 0 || e.hon_annonce[s] == e.jr)
        return;
    const bool dame = e.cx == 14 * s + 20;
    const bool roi = e.cx == 14 * s + 21;
    if (e.annonce_dame[s] != 0 && e.annonce_dame[s] != e.jr && dame)
        e.fausse_annonce[s] = e.annonce_dame[s];
    if (e.annonce_roi[s] != 0 && e.annonce_roi[s] != e.jr && roi)
        e.fausse_annonce[s] = e.annonce_roi[s];
    if (e.annonce_roi[s] == 0 && dame)
        e.annonce_roi[s] = 1;
    if (e.annonce_dame[s] == 0 && roi)
        e.annonce_dame[s] = 1;
}

// Steps 12 and 13: voids withdrawn and voids shown.
void vides_directs(Moteur& e)
{
    const int nct = e.nct;
    if (e.cpe[e.moi][e.jr][nct] == 1) {
        e.cpe[e.moi][e.jr][nct] = 0;
        if (nct == 0) {
            e.max[e.moi][e.jr] = e.maitre[0];
            if (e.min[e.moi][e.jr] < e.max[e.moi][e.prn])
                e.max[e.moi][e.jr] = e.max[e.moi][e.prn];
            if (e.memomax[e.moi][e.jr] != 0 && e.memomax[e.moi][e.jr] != 21)
                e.max[e.moi][e.jr] = e.memomax[e.moi][e.jr];
        }
    }
    if (nct != 5 && e.crt > 1 && nct != e.cnp && e.cnp != 5)
        for (int v = 1; v <= 4; ++v)
            e.cpe[v][e.jr][e.cnp] = 1;
}

// Step 14: a defender who does not return the suit where a partner signalled a guard.
void petit_annonce_par_entame(Moteur& e)
{
    const int de = e.der_entame;
    if (e.crt != 1 || e.nct < 1 || e.nct > 4 || e.bp != 0 || e.bip[e.jr] != 0 || e.petit_anno != 0
        || de < 1 || de > 4 || e.az[e.moi][1] == 1 || e.az[e.moi][2] == 1 || e.jr == e.prn)
        return;
    const int t = e.ten[de];
    bool partenaire = false;
    if (e.jr == e.dev)
        partenaire = t == e.dum || t == e.duf;
    else if (e.jr == e.dum)
        partenaire = t == e.dev || t == e.duf;
    else if (e.jr == e.duf)
        partenaire = t == e.dev || t == e.dum;
    if (partenaire)
        e.petit_anno = e.jr;
}

// Step 15: the engine trumps, before the taker, above all its trumps but its top one.
void atout_sous_le_sommet(Moteur& e)
{
    if (e.jr != e.moi || e.crt <= 1 || e.pj != 0 || e.nct != 0)
        return;
    const int plafond = e.max[e.moi][e.moi];
    bool effet = false;
    for (e.f = 18 - e.pli; e.f >= 1; --e.f) {
        const int t = e.az[e.moi][e.f];
        if (t > 0 && t <= 21 && t < plafond) {
            effet = t < e.cx && e.cx != plafond;
            break;
        }
    }
    if (!effet)
        return;
    const int cnp = e.cnp;
    if (cnp >= 1 && cnp <= 4) {
        if (e.cpe[e.moi][e.prn][cnp] == 1)
            e.aj[e.moi] = 1;
        if (e.cpe[e.moi][e.prn][cnp] == 0 && honneur_haut(e.p[1], cnp))
            e.aj[e.moi] = 1;
        if (e.cpe[e.moi][e.prn][cnp] == 0 && e.crt == 3 && honneur_haut(e.p[2], cnp))
            e.aj[e.moi] = 1;
    }
    if (cnp == 0) {
        if (e.crt == 2)
            e.ref_aj[e.moi] = e.p[1];
        else if (e.crt == 3) {
            if (e.p[1] > e.p[2])
                e.ref_aj[e.moi] = e.p[1];
            else if (e.p[2] > e.p[1] && est_atout(e.p[2]))
                e.ref_aj[e.moi] = e.p[2];
        }
        e.aj[e.moi] = 1;
    }
}

// Steps 17a and 17b.
void entames_des_couleurs(Moteur& e)
{
    const int nct = e.nct;
    if (nct != 0 && e.nbat == 21 && e.crt == 1 && e.jr == e.prn) {
        e.poub = 4;
        for (int s = 1; s <= 4; ++s)
            if (e.maitre[s] != 14 * s + 21)
                --e.poub;
        for (e.f = 1; e.f <= 18 - e.pli; ++e.f)
            for (int s = 1; s <= 4; ++s)
                if (e.az[e.moi][e.f] == e.maitre[s])
                    --e.poub;
        const bool fin = e.poub <= 1 || e.pli >= 15;
        for (e.gh = 1; e.gh <= 4; ++e.gh) {
            const int g = e.gh;
            if (g == nct || e.dernier_ajouer[g] != e.prn || e.cpe[e.moi][e.dev][g] != 1
                || e.cpe[e.moi][e.dum][g] != 1 || e.cpe[e.moi][e.duf][g] != 1 || 14 - e.tot[g] <= 0
                || e.maitre[g] <= 14 * g + 17 || !fin)
                continue;
            for (e.f = 1; e.f <= 18 - e.pli; ++e.f) {
                const int c = e.az[e.moi][e.f];
                if (c >= e.d && c <= e.h && c >= e.cx) {
                    e.tot[g] += 1;
                    if (e.nb[g][e.moi] + e.tot[g] == 14)
                        for (e.i = 1; e.i <= 4; ++e.i)
                            if (e.i != e.moi)
                                e.cpe[e.moi][e.i][g] = 1;
                    descente3(e, g, e.maitre[g]);
                    break;
                }
            }
        }
        if (fin && e.oblig[e.moi] == nct && nct >= 1 && nct <= 4 && e.roi_joue[nct] != e.prn)
            for (e.f = 1; e.f <= 18 - e.pli; ++e.f) {
                const int c = e.az[e.moi][e.f];
                if (c == e.mtr2[nct] && c >= e.d + 10 && e.az[e.moi][e.f + 1] != e.maitre[nct]
                    && c >= e.cx) {
                    descente3(e, nct, e.maitre[nct]);
                    break;
                }
            }
    }
    // Step 17b: the defence's first side-suit lead of the deal.
    if (nct != 0 && e.crt == 1 && e.jr != e.prn) {
        const bool cote = nct >= 1 && nct <= 4;
        const bool roi = cote && e.cx == 14 * nct + 21;
        const bool t0 = e.pli == 0;
        const bool t1 = e.pli == 1 && e.mtrini == e.prn;
        const bool t2 = e.pli == 2 && e.preentameur == e.prn && e.mtrini == e.prn;
        if ((t0 || t1 || t2) && cote) {
            e.prem_demand = roi ? 5 : nct;
            e.entameur = e.jr;
        }
    }
}

// The card leaves the cards still out, and a side suit's masters never fall below its ace.
void carte_vue(Moteur& e, int nct, int cx)
{
    e.tti[cx + 1] = 99;
    if (nct >= 1 && nct <= 4) {
        const int as = 14 * nct + 8;
        if (e.maitre[nct] < as)
            e.maitre[nct] = as;
        if (e.mtr2[nct] < as)
            e.mtr2[nct] = as;
        if (e.mtr3[nct] < as)
            e.mtr3[nct] = as;
    }
}

// Step 18: masters still out.
[[gnu::noinline]] void maitres_restants_complet(Moteur& e)
{
    const int nct = e.nct;
    if (nct == 5)
        return;
    if (e.pli <= 16 && e.cx == e.maitre[nct]) {
        if (nct == 0 && e.donne_mtr2[e.jr] == 1)
            e.cpe[e.moi][e.jr][0] = 1;
        if (e.gmaitre[nct] != 0 && e.jr == e.prn && nct != 0 && nct == e.cnp) {
            e.h = e.moi;
            e.cpe[e.moi][e.prn][nct] = 1;
        }
        if (e.gmaitre[nct] == e.prn && nct != 0 && e.mtr == e.prn) {
            e.h = e.moi;
            e.cpe[e.moi][e.jr][nct] = 1;
        }
        if (e.gmaitre[nct] == 0)
            e.gmaitre[nct] = e.jr;
        e.tti[e.cx + 1] = 99;
        descente3(e, nct, e.cx);
    }
    if (e.pli <= 16 && e.cx == e.mtr2[nct]) {
        if (e.cnp != 5)
            second_maitre(e);
        if (e.gmtr2[nct] != 0 && e.gmaitre[nct] == 0 && e.jr == e.prn && nct != 0 && nct == e.cnp) {
            e.h = e.moi;
            e.cpe[e.moi][e.prn][nct] = 1;
        }
        if (e.gmtr2[nct] == e.prn && e.gmaitre[nct] == 0 && nct != 0 && e.mtr == e.prn) {
            e.h = e.moi;
            e.cpe[e.moi][e.jr][nct] = 1;
        }
        if (e.gmtr2[nct] == 0)
            e.gmtr2[nct] = e.jr;
        e.tti[e.cx + 1] = 99;
        descente2(e, nct, e.cx);
    }
    if (e.pli <= 16 && e.cx == e.mtr3[nct]) {
        if (nct >= 1 && nct <= 4 && e.cx >= 14 * nct + 18 && nct == e.cnp) {
            e.poub = e.moi;
            for (e.f = 1; e.f <= 18 - e.pli; ++e.f)
                if (e.az[e.moi][e.f] == e.mtr2[e.cnp] && e.az[e.moi][e.f + 1] == e.maitre[e.cnp])
                    sommets_du_moteur(e);
        }
        e.tti[e.cx + 1] = 99;
        descente1(e, nct, e.cx);
    }
    if (nct >= 1 && nct <= 4 && e.cx == 14 * nct + 18 && nct == e.cnp) {
        e.poub = e.moi;
        for (e.f = 1; e.f <= 18 - e.pli; ++e.f)
            if (e.az[e.moi][e.f] == e.mtr3[e.cnp] && e.az[e.moi][e.f + 1] == e.mtr2[e.cnp]
                && e.az[e.moi][e.f + 2] == e.maitre[e.cnp])
                sommets_du_moteur(e);
    }
    if (e.moi != e.prn && e.cpe[e.dev][e.prn][nct] == 1 && e.cpe[e.dum][e.prn][nct] == 1
        && e.cpe[e.duf][e.prn][nct] == 1) {
        for (int s = 1; s <= 4; ++s) {
            const int sous_as = 14 * s + 7;
            if (e.maitre[s] <= sous_as)
                e.maitre[s] = -1;
            if (e.mtr2[s] <= sous_as)
                e.mtr2[s] = -1;
            if (e.mtr3[s] <= sous_as)
                e.mtr3[s] = -1;
        }
        // The dog's cards of a suit the taker is void in are gone as well.
        for (e.f = 6; e.f >= 1; --e.f) {
            const int c = e.chientm[e.f];
            if (c == e.maitre[nct]) {
                e.poub1 = c;
                e.tti[c + 1] = 99;
                descente3(e, nct, c);
            }
            if (c == e.mtr2[nct]) {
                e.poub1 = c;
                e.tti[c + 1] = 99;
                descente2(e, nct, c);
            }
            if (c == e.mtr3[nct]) {
                e.poub1 = c;
                e.tti[c + 1] = 99;
                descente1(e, nct, c);
            }
        }
    }
    carte_vue(e, nct, e.cx);
}

// Most cards are no master, no knight of the suit led and no suit the taker is void in:
// they only leave the card seen and the suit's masters at the ace at least, without the
// frame of the full reading.
void maitres_restants(Moteur& e)
{
    const int nct = e.nct;
    if (nct == 5)
        return;
    const int cx = e.cx;
    if ((e.pli <= 16 && (cx == e.maitre[nct] || cx == e.mtr2[nct] || cx == e.mtr3[nct]))
        || (nct >= 1 && nct <= 4 && cx == 14 * nct + 18 && nct == e.cnp)
        || (e.moi != e.prn && e.cpe[e.dev][e.prn][nct] == 1 && e.cpe[e.dum][e.prn][nct] == 1
            && e.cpe[e.duf][e.prn][nct] == 1)) {
        maitres_restants_complet(e);
        return;
    }
    carte_vue(e, nct, cx);
}

// Seat at position k of a complete trick, from the fourth player.
int siege_en_position(const Moteur& e, int k)
{
    int s = e.jr;
    for (int n = 4; n > k; --n)
        s = s == 1 ? 4 : s - 1;
    return s;
}

// Steps 21 and 22: the Petit played, the Petit taken.
void petit_joue(Moteur& e)
{
    if (e.cx == 1) {
        if (e.prem_demand == 5 && e.entameur == e.jr)
            e.prem_demand = 0;
        e.bp = 1;
        for (int s = 1; s <= 4; ++s)
            e.bip[s] = 1;
    }
    if (e.crt == 4 && e.mtr == e.prn) {
        int pos_petit = 0;
        bool autre_atout = false;
        for (int k = 1; k <= 4; ++k) {
            if (e.p[k] == 1)
                pos_petit = k;
            else if (e.p[k] >= 2 && e.p[k] <= 21)
                autre_atout = true;
        }
        if (pos_petit != 0 && autre_atout) {
            e.bout += 1;
            const int joueur = siege_en_position(e, pos_petit);
            if (joueur != e.prn)
                e.petit_pris = joueur;
        }
    }
}

// Step 24: how the first and second tricks of a side suit were ruffed or followed.
void lecture_coupe(Moteur& e)
{
    const int c = e.cnp;
    if (e.crt != 4 || c < 1 || c > 4)
        return;
    auto basse = [c](int x) { return x >= 14 * c + 8 && x <= 14 * c + 17; };
    auto honneur = [c](int x) { return x >= 14 * c + 18 && x <= 14 * c + 21; };
    int& y = e.yapasderaison[c];
    const int tour = e.ntour[c];
    if (e.jr == e.duf && est_atout(e.p[3]) && honneur(e.p[4]))
        y = -1;
    if (e.jr == e.duf && tour == 1 && e.p[3] == 14 * c + 21 && honneur(e.p[4]))
        y = -1;
    if (e.jr == e.dum && est_atout(e.p[2]) && honneur(e.p[4]))
        y = -1;
    if (e.jr == e.dum && est_atout(e.p[2]) && honneur(e.p[3]))
        y = -1;
    const int moi = e.moi;
    const bool duf_suit = e.cpe[moi][e.duf][c] == 0;
    const bool dum_suit = e.cpe[moi][e.dum][c] == 0;
    if (moi == e.dev) {
        if (tour == 1 && duf_suit && dum_suit && e.acoupe[e.prn][c] == 1 && y == 0)
            y = 1;
        if (tour == 2)
            y = 0;
    }
    if (moi == e.dum) {
        if (tour == 1 && duf_suit && dum_suit && e.acoupe[e.prn][c] == 1 && y == 0)
            y = 1;
        if (tour == 1 && duf_suit && !dum_suit && e.acoupe[e.prn][c] == 1 && y == 0
            && (e.jr == e.duf || (e.jr == e.dum && basse(e.p[4])) || (e.jr == e.prn && basse(e.p[2]))))
            y = 1;
        if (tour == 2)
            y = 0;
    }
    if (moi == e.duf) {
        if (tour == 1 && dum_suit && duf_suit && y == 0)
            y = 1;
        if (tour == 1 && dum_suit && !duf_suit && y == 0
            && ((e.jr == e.duf && basse(e.p[4])) || e.jr == e.prn || (e.jr == e.dum && basse(e.p[3]))))
            y = 1;
        if (tour == 2)
            y = 0;
    }
}

// Step 25: the card just appended to tc moves down to its sorted place (yy and poub hold
// the pair last exchanged).
void range_tc(Moteur& e)
{
    if (e.vv <= 1)
        return;
    int* tc = e.tc;
    const int carte = tc[e.vv];
    if (carte >= tc[e.vv - 1])
        return;
    // Its place follows the cards below it (tc[1..vv-1] is sorted); those above move up one.
    // The running set, when current, holds the cards of tc, each once, the new one among them.
    int bas = e.jouesSous(carte) + 1;
    if (bas > 0) {
        assert(bas == 1 + std::count_if(&tc[1], &tc[e.vv], [&](int c) { return c <= carte; }));
    } else {
        bas = 1;
        for (int k = 1; k < e.vv; ++k)
            bas += tc[k] <= carte;
    }
    std::memmove(&tc[bas + 1], &tc[bas], sizeof(int) * static_cast<size_t>(e.vv - bas));
    tc[bas] = carte;
    e.yy = carte;
    e.poub = tc[bas + 1];
}

// Odd and even as the defenders' trump signals read them.
bool pair_2_a(const Moteur& e, int c, int haut) { return c >= 2 && c <= haut && e.mod(c) == 0; }
bool impair_3_a(const Moteur& e, int c, int haut) { return c >= 3 && c <= haut && e.mod(c) == 1; }

// Step 27: the defenders' odd-trump signal.
void signal_impair(Moteur& e)
{
    if (e.crt != 1 || e.jr == e.prn || !est_atout(e.cx))
        return;
    const int c = e.cx;
    if (e.impair == 0 && e.le14joue == 0) {
        const bool feu = (impair_3_a(e, c, 15) && e.bp == 1)
            || (impair_3_a(e, c, 15) && e.bp == 0 && e.dejacoupe == 1)
            || (impair_3_a(e, c, 21) && e.bp == 1 && e.derdef == 0)
            || (impair_3_a(e, c, 21) && e.bp == 0 && e.dejacoupe == 1 && e.derdef == 0)
            || (pair_2_a(e, c, 20) && e.derdef == 0 && e.mtrini == e.maitravant);
        if (feu) {
            e.impair = 1;
            e.jr_impair = e.jr;
        }
    }
    if (e.cp < 3)
        e.quandyveux();
    if (e.impair == 1 && e.jr == e.jr_impair && e.cantyveu == 0 && e.adefausse[e.jr] == 1) {
        e.impair = 0;
        e.jr_impair = 99;
    }
}

// Step 29: a defender's trump lead that opens the hunt of the Petit.
void ouverture_chasse(Moteur& e)
{
    if (e.crt != 1 || !est_atout(e.cx))
        return;
    const int c = e.cx;
    const int jr = e.jr;
    const int e0 = e.ent[0];
    const bool def = jr != e.prn;
    auto ouvre = [&] {
        e.cb = 1;
        e.joueurchasse = jr;
    };
    auto sans_garde_propre = [&] {
        for (int s = 1; s <= 4; ++s)
            if (e.tenuu[s] == jr || e.ten[s] != 0)
                return false;
        return true;
    };
    // The third defender, neither the engine nor the leader.
    int troisieme = 0;
    for (int x : {e.duf, e.dum, e.dev})
        if (x != e.moi && x != jr)
            troisieme = x;

    if (e.cb == 0 && e0 == 0 && jr == e.dum && pair_2_a(e, c, 20) && e.derdef == 99 && e.bp == 0
        && e.dejacoupe == 0)
        ouvre();
    if (e.cb == 0 && e0 != 0 && e0 != 5 && def && impair_3_a(e, c, 21) && e.derdef == 0 && e.bp == 0
        && e.dejacoupe == 0)
        ouvre();
    if (e.cb == 0 && e0 != 0 && e0 != 5 && e.moi != e.prn && def && jr != e.moi && impair_3_a(e, c, 21)
        && e.derdef != 0 && e.bp == 0 && e.dejacoupe == 0 && e.bip[troisieme] == 1)
        ouvre();
    if (e.cb == 0 && e0 == 0 && def && jr != e.moi && impair_3_a(e, c, 15) && e.amb == 0 && e.bp == 0
        && e.dejacoupe == 0)
        ouvre();
    if (e.cb == 0 && e0 == 0 && jr == e.moi && e.moi != e.prn && impair_3_a(e, c, 15) && e.amb == 0
        && e.bp == 0 && e.dejacoupe == 0) {
        if (sans_garde_propre() && e.cb == 0)
            ouvre();
        for (int s = 1; s <= 4; ++s)
            if (e.tenuu[s] == jr)
                e.ten[s] = jr;
    }
    if (e.cb == 0 && e0 == 0 && jr == e.dev && jr != e.moi && pair_2_a(e, c, 14) && e.amb == 0
        && e.bp == 0 && e.derdef == 99)
        ouvre();
    if (e.cb == 0 && e0 == 0 && jr == e.dum && jr != e.moi && pair_2_a(e, c, 18) && e.amb == 0
        && e.bp == 0 && e.derdef == 99)
        ouvre();
    if (e.cb == 0 && e0 == 0 && jr != e.moi && def && impair_3_a(e, c, 19) && e.amb == 0 && e.bp == 0
        && e.derdef == 99)
        ouvre();
    if (e.cb == 0 && e0 == 5 && jr == e.joueurambulance && jr != e.moi && c >= 2 && c <= 19
        && e.amb == 1 && e.atout_joue == 0 && e.bp == 0)
        ouvre();
    if (e.cb == 0 && e0 == 5 && jr == e.moi && c >= 2 && c <= 15 && e.amb == 1 && e.atout_joue == 0
        && e.bp == 0 && sans_garde_propre())
        ouvre();
}

// Steps 31 to 34: oudlers and trumps played, dog cards, lead records and counts.
void compteurs(Moteur& e)
{
    const int nct = e.nct;
    const bool bout = e.cx == 0 || e.cx == 1 || e.cx == 21;
    if (e.jr == e.prn) {
        if (bout)
            e.nombou2 += 1;
        if (nct == 0)
            e.nombatou += 1;
        if (e.cx == 0)
            e.nombatou += 1;
    } else if (bout) {
        e.nombou += 1;
    }
    for (e.f = 1; e.f <= 6; ++e.f)
        if (e.chientm[e.f] == e.cx)
            e.nbch[nct] -= 1;

    const bool entame = e.crt == 1;
    if (entame && e.jr == e.prn) {
        e.entame_preced = e.der_entame;
        e.der_entame = nct;
        if (nct != e.excuse_sur_longue && nct != 0)
            e.excuse_sur_longue = 0;
    }
    if (entame && nct <= 4)
        e.dernier_ajouer[nct] = e.jr;
    if (entame && e.jr != e.prn && nct != 5)
        e.derdef = nct;
    if (e.crt == 2 && e.cnp == 5)
        e.derdef = nct;
    if (entame && e.jr == e.prn)
        e.prn_ajoue[nct] += 1;
    if (entame) {
        if (e.jr == e.dum)
            e.derdum = nct;
        if (e.jr == e.duf)
            e.derduf = nct;
        if (e.jr == e.dev)
            e.derdev = nct;
        e.cnp = nct;
    }
    if (nct == e.cnp)
        e.ntombe_sur_tour[e.cnp] += 1;
    if (entame)
        e.ntour[e.cnp] += 1;
    if (entame && e.jr == e.prn && nct == 0)
        e.atout_joue = 1;
    if (e.crt == 2 && e.cnp == 5) {
        // After an Excuse lead the second card gives the trick its suit.
        e.cnp = nct;
        e.ntour[e.cnp] += 1;
        e.ent[e.cnp] = e.jr;
    }

    e.tot[nct] += 1;
    if (e.jr == e.moi) {
        e.nb[nct][e.moi] -= 1;
        if (e.nb[nct][e.moi] == 0)
            e.cpe[e.moi][e.moi][nct] = 1;
    }
}

// Step 35: a suit whose every card is accounted for.
void couleurs_epuisees(Moteur& e)
{
    const int nct = e.nct;
    if (nct == 5)
        return;
    e.va = nct == 0 ? 21 : 14;
    const int moi = e.moi;
    if (moi != e.prn) {
        if (e.tot[nct] + e.nb[nct][moi] == e.va)
            for (e.f = 1; e.f <= 4; ++e.f)
                if (e.f != moi)
                    e.cpe[moi][e.f][nct] = 1;
        if (e.tot[nct] + e.nb[nct][moi] + e.nbch[nct] == e.va)
            for (e.f = 1; e.f <= 4; ++e.f)
                if (e.f != moi && e.f != e.prn)
                    e.cpe[moi][e.f][nct] = 1;
    } else if (e.tot[nct] + e.nb[nct][e.prn] + e.totpr[nct] == e.va) {
        for (e.f = 1; e.f <= 4; ++e.f)
            if (e.f != e.prn)
                e.cpe[moi][e.f][nct] = 1;
    }
    e.f = moi;
    e.gh = 5;
}

bool suit_l_entame_du_preneur(const Moteur& e)
{
    return (e.crt == 2 && e.jr == e.duf) || (e.crt == 3 && e.jr == e.dum)
        || (e.crt == 4 && e.jr == e.dev);
}

// Steps 36 and 37.
void coupe_franche_et_impasse(Moteur& e)
{
    if (e.nct == 0 && suit_l_entame_du_preneur(e) && e.cnp >= 1 && e.cnp <= 4 && e.ntour[e.cnp] == 1)
        e.coupefranchedef = 1;
    const int s = e.cnp;
    if (e.jr == e.prn && s >= 1 && s <= 4 && e.cx == 14 * s + 21 && e.ntour[s] == 2
        && e.acoupe[e.dum][s] == 0 && e.acoupe[e.dev][s] == 0)
        e.prn_impasse_roi = s;
}

// Step 39: the engine keeps the master of the suit the taker led, with length.
void tenue_du_maitre(Moteur& e)
{
    if (!suit_l_entame_du_preneur(e) || e.cnp > 4)
        return;
    const int jr = e.jr;
    const int c = e.cnp;
    // Only the engine's own row holds cards.
    if (jr != e.moi) {
        e.f = 0;
        return;
    }
    for (e.f = 18 - e.pli; e.f >= 1; --e.f)
        if (e.az[jr][e.f] == e.maitre[c] && e.fer[jr] == 0
            && (e.poiprn == 0 || 18 - e.pli - e.nbpoi > 4)
            && ((e.ntour[c] == 1 && e.nb[c][jr] > 3) || (e.ntour[c] == 2 && e.nb[c][jr] > 2)))
            e.tenuu[c] = jr;
}

// Steps 41 and 42: smoked-out defenders.
void enfumes(Moteur& e)
{
    if (e.atiredanslevide == 1) {
        e.enfume_possible[e.dev] = 0;
        e.enfume_possible[e.dum] = 0;
        e.enfume_possible[e.duf] = 0;
    }
    const int c = e.cnp;
    if (e.crt == 1 && c >= 1 && c <= 4 && e.jr == e.prn) {
        for (int x : {e.dum, e.duf, e.dev}) {
            const int ep = e.enfume_possible[x];
            if (ep != 0 && e.ntour[ep] < 3 && e.oblig[x] != ep)
                e.enfume[x] = ep;
        }
        e.enfume_possible[e.dum] = 0;
        e.enfume_possible[e.duf] = 0;
        e.enfume_possible[e.dev] = 0;
    }
    if (c == 0 || e.crt != 1 || e.ent[c] != 0)
        return;
    e.ent[c] = e.jr;
    if (e.jr != e.prn || e.p[1] > 14 * c + 16)
        return;
    // The engine's position in a trick the taker leads.
    const int pos = e.moi == e.dev ? 4 : e.moi == e.dum ? 3 : e.moi == e.duf ? 2 : 0;
    // Each trick's walk over its four places only acts at the engine's place, so that place
    // is read alone; the counters end as the walks leave them (gh past the fourth place, poub
    // the last trick's mark). The row's walk only tells whether the card is there: it stops
    // at the first match.
    int fi = e.pli, marque = e.poub;
    const bool marche = fi <= 17;
    for (; fi <= 17; ++fi) {
        marque = 0;
        if (pos == 0)
            continue;
        const int carte = e.tn[4 * fi + pos];
        const int entame = e.tn[4 * fi + 1];
        if (carte == 99 || entame <= 21)
            continue;
        bool a_moi = false;
        for (int k = 1; k <= 18; ++k)
            if (e.az[e.moi][k] == carte) {
                a_moi = true;
                break;
            }
        if (!a_moi)
            continue;
        marque = 1;
        if (entame < 14 * c + 8 || entame > 14 * c + 21) {
            e.enfume_possible[e.dum] = c;
            e.enfume_possible[e.duf] = c;
            e.enfume_possible[e.dev] = c;
        }
    }
    e.fi = fi;
    if (marche) {
        e.gh = 5;
        e.poub = marque;
    }
    if (c >= 1 && c <= 4)
        for (e.f = 1; e.f <= 4; ++e.f)
            if (e.ent[e.f] == e.prn && e.f != c) {
                if (e.cpe[e.dum][e.prn][e.f] == 0)
                    e.enfume_possible[e.dum] = e.f;
                if (e.cpe[e.duf][e.prn][e.f] == 0)
                    e.enfume_possible[e.duf] = e.f;
                if (e.cpe[e.dev][e.prn][e.f] == 0)
                    e.enfume_possible[e.dev] = e.f;
            }
}

// Step 43: the first trump lead, and the lead of the 21 while the Petit is out.
void premiere_entame_atout(Moteur& e)
{
    if (e.cnp != 0 || e.crt != 1)
        return;
    if (e.ent[0] == 5 && e.amb == 1)
        e.ent[0] = e.jr;
    if (e.ent[0] == 0 && e.amb == 1) {
        e.ent[0] = 5;
        e.joueurambulance = e.jr;
    }
    if (e.ent[0] == 0 && e.amb == 0)
        e.ent[0] = e.jr;
}

// Steps 44 and 45: the trumps left above a trump lead the taker won, and what they add
// to his shown handful.
void atouts_du_preneur(Moteur& e)
{
    if (e.crt != 4)
        return;
    if (e.jr == e.dev && e.mtr == e.prn && e.cnp == 0 && est_atout(e.p[1]) && e.cp <= 2) {
        const bool sans_excuse = e.p[2] != 0 && e.p[3] != 0 && e.p[4] != 0;
        const bool excuse_vide = (e.p[2] == 0 && e.cpe[e.moi][e.duf][0] == 1)
            || (e.p[3] == 0 && e.cpe[e.moi][e.dum][0] == 1)
            || (e.p[4] == 0 && e.cpe[e.moi][e.dev][0] == 1);
        if (sans_excuse || excuse_vide) {
            e.ref_nb_fois_maitre = e.p[1];
            e.nb_fois_maitre = 21 - e.p[1];
            for (e.f = 1; e.f <= e.vv; ++e.f)
                if (e.tc[e.f] > e.p[1] && e.tc[e.f] <= 21)
                    e.nb_fois_maitre -= 1;
            e.gh = 5;
        }
    }
    if (e.poiprn == e.prn && e.nb_fois_maitre <= e.nbpoi && e.poi[e.prn][1] != 0 && e.cp <= 2) {
        int* rangee = e.poi[e.prn];
        e.poub = e.maitre[0];
        for (e.gh = 1; e.gh <= e.nb_fois_maitre; ++e.gh) {
            for (e.f = 1; e.f <= e.vv; ++e.f)
                if (e.tc[e.f] == e.poub)
                    e.poub -= 1;
            bool deja = false;
            for (e.i = 1; e.i <= e.cour; ++e.i)
                if (rangee[e.i] == e.poub)
                    deja = true;
            // The row holds 22 cards: a longer list would run past it.
            if (!deja && e.cour < 22) {
                e.nbpoi += 1;
                e.cour += 1;
                rangee[e.cour] = e.poub;
            }
            e.poub -= 1;
        }
        for (e.j = 1; e.j <= e.cour - 1; ++e.j)
            for (e.i = e.j + 1; e.i <= e.cour; ++e.i)
                if (rangee[e.i] < rangee[e.j]) {
                    const int t = rangee[e.i];
                    rangee[e.i] = rangee[e.j];
                    rangee[e.j] = t;
                }
    }
}

// Step 46: the taker's Excuse on the first round of a long suit.
void excuse_jetee_sur_longue(Moteur& e)
{
    const int c = e.cnp;
    if (c < 1 || c > 4 || e.ntour[c] != 1)
        return;
    if (e.cx == 0 && e.jr == e.prn && e.pli <= 9) {
        int fermees = 0;
        for (int s = 1; s <= 4; ++s)
            if (e.ent[s] == 0)
                ++fermees;
        if (fermees >= 2) {
            const bool feu = (e.crt == 2 && dame_ou_roi(e.p[1], c))
                || (e.crt == 2 && e.der_entame == 99)
                || (e.crt == 3 && (dame_ou_roi(e.p[1], c) || dame_ou_roi(e.p[2], c)))
                || (e.crt == 4
                    && (dame_ou_roi(e.p[1], c) || dame_ou_roi(e.p[2], c) || dame_ou_roi(e.p[3], c)));
            if (feu)
                e.excuse_sur_longue = c;
        }
    }
    if (e.crt == 4 && e.pli <= 4) {
        for (int s = 1; s <= 4; ++s)
            if (e.ent[s] == e.prn)
                return;
        if ((e.jr == e.dum && e.p[2] == 0 && (dame_ou_roi(e.p[4], c) || dame_ou_roi(e.p[3], c)))
            || (e.jr == e.duf && e.p[3] == 0 && dame_ou_roi(e.p[4], c)))
            e.excuse_sur_longue = c;
    }
}

} // namespace

void Moteur::calculs()
{
    Moteur& e = *this;
    // Steps 1 to 4: the frame of the card.
    if (e.jr == e.prn)
        e.pj = 1;
    if (e.poiprn == e.prn)
        for (e.gh = e.cour; e.gh >= 1; --e.gh)
            if (e.poi[e.prn][e.gh] == e.cx && e.cx != 0)
                e.nbpoi -= 1;
    if (e.crt == 0) {
        if (e.jr == e.dev)
            e.entdev = 1;
        if (e.jr == e.dum)
            e.entdum = 1;
        if (e.jr == e.duf)
            e.entduf = 1;
    }
    e.crt += 1;
    e.z = e.cx;
    e.sub1900();
    const int carte = e.cx, suite = e.nct, bas = e.d, haut = e.h;

    signaux_d_entame(e);        // steps 5 to 9
    quatorzieme(e);             // step 10
    fausses_annonces(e);        // step 11
    vides_directs(e);           // steps 12 and 13
    petit_annonce_par_entame(e); // step 14
    atout_sous_le_sommet(e);    // step 15
    e.preentameur = e.dtr == 4 ? 1 : e.dtr + 1; // step 16
    // Steps 17a and 17b: both need a lead other than a trump, 17a the taker's once every trump
    // is out, 17b a defender's in the first three tricks.
    if (e.crt == 1 && e.nct != 0 && (e.jr == e.prn ? e.nbat == 21 : e.pli <= 2))
        entames_des_couleurs(e);
    maitres_restants(e);        // step 18

    // Step 19.
    e.p[e.crt] = e.cx;
    if (est_atout(e.cx))
        e.nbat += 1;
    // Step 20: every trump played.
    if (e.nbat == 21) {
        for (e.gh = 1; e.gh <= 4; ++e.gh)
            e.cpe[e.moi][e.gh][0] = 1;
        e.f = e.moi;
    }
    petit_joue(e); // steps 21 and 22
    // Step 23: kings the engine-taker no longer holds as masters.
    if (e.moi == e.prn)
        for (int s = 1; s <= 4; ++s)
            if (e.ro[s] == e.prn && e.mtrpr[s] < 14 * s + 21)
                e.ro[s] = 0;
    if (e.crt == 4)
        lecture_coupe(e); // step 24, on the trick's last card alone
    range_tc(e);      // step 25
    // Step 26: the Excuse.
    if (e.cx == 0) {
        e.xse = 1;
        e.xse_chien = 0;
        if (e.jr == e.prn)
            e.preneurjoueexcuse = 1;
    }
    e.xcu = e.tc[1] == 0 ? 1 : 0;
    signal_impair(e); // step 27
    // Step 28: the 21 led while the Petit is out.
    if (e.cx == 21 && e.jr != e.prn && e.crt == 1 && e.bp == 0)
        e.amb = 1;
    if (e.crt == 1 && est_atout(e.cx))
        ouverture_chasse(e); // step 29, on a trump lead alone
    // Step 30: the later steps and routines see the card's own suit again.
    // The card's suit and range are those worked out above while the card is the same.
    e.z = e.cx;
    if (e.cx == carte && suite != AUCUNE) {
        e.nct = suite;
        e.d = bas;
        e.h = haut;
    } else {
        e.sub1900();
    }
    compteurs(e);                 // steps 31 to 34
    couleurs_epuisees(e);         // step 35
    coupe_franche_et_impasse(e);  // steps 36 and 37
    if (e.moi != e.prn)
        couleur_obligee(e);      // step 38
    tenue_du_maitre(e);           // step 39
    // Step 40. Another seat's row holds no card, so closing it up would only move 99s.
    if (e.jr == e.moi)
        e.sub8150();
    else
        e.f = 19 - e.pli;
    enfumes(e);                   // steps 41 and 42
    premiere_entame_atout(e);     // step 43
    atouts_du_preneur(e);         // steps 44 and 45
    excuse_jetee_sur_longue(e);   // step 46
}

} // namespace velmorin64
