// The taker's trump play (atoutprn, always chooses): the frame, the first rules and the rules
// for a side-suit trick that holds no trump yet (a valuable trick, a small trick). The shared
// steps the rules end in and the rules for a trick that holds a trump are in
// AtoutPreneurAtout.cpp.
#include <cassert>

#include "model/Moteur.h"
#include "play/Atouts.h"

namespace velmorin64 {

using namespace atouts;

namespace {

// Trick value: jack 2, knight 3, queen 4, king 5, anything else 0.
int valeurPli(const Moteur &m)
{
    int v = 0;
    for (int k = 1; k <= m.crt && k < NS; ++k) v += unitesHonneur(m.p[k]) > 0 ? unitesHonneur(m.p[k]) + 1 : 0;
    return v;
}

int unitesPli(const Moteur &m)
{
    int v = 0;
    for (int k = 1; k <= m.crt && k < NS; ++k) v += unitesHonneur(m.p[k]);
    return v;
}

int unitesEcart(const Moteur &m)
{
    int v = 0;
    for (int k = 1; k <= 6; ++k) v += unitesHonneur(m.eca[k]);
    return v;
}

// Two defenders have discarded and the third has already played to this trick.
bool deuxDefausses(const Moteur &m)
{
    return (m.adefausse[m.dev] == 1 && m.adefausse[m.dum] == 1 && m.dufj == 1)
        || (m.adefausse[m.duf] == 1 && m.adefausse[m.dum] == 1 && m.devj == 1)
        || (m.adefausse[m.dev] == 1 && m.adefausse[m.duf] == 1 && m.dumj == 1);
}

bool vide(const Moteur &m, int x, int s) { return m.cpe[m.jr][x][s] == 1; }

int roisSecs(const Moteur &m) { return m.roipicsec + m.roicoeursec + m.roitrefsec + m.roikarsec; }

bool excuseSansPetit(const Moteur &m) { return carte(m, 1) == EXCUSE && carte(m, 2) != PETIT; }
bool excuseEtPetit(const Moteur &m) { return carte(m, 1) == EXCUSE && carte(m, 2) == PETIT; }

// The trumps in the other hands.
int dehors(const Moteur &m) { return 21 - m.nbat - m.nb[0][m.jr]; }

}  // namespace

void Moteur::atoutprn()
{
    int etape = atoutprn_entree();
    // The steps only hand over forward; the bound ends a cycle on the lowest legal trump.
    for (int n = 0; n < 32 && etape != AP_FIN; ++n) etape = atoutprn_etape(etape);
    if (etape != AP_FIN) atoutprn_joue(0);
}

int Moteur::atoutprn_etape(int etape)
{
    switch (etape) {
    case AP_BAS_PETIT: return atoutprn_bas(true);
    case AP_BAS: return atoutprn_bas(false);
    case AP_SURE_DUM: return atoutprn_sure_dum();
    case AP_SURE_DUF: return atoutprn_sure_duf();
    case AP_PRECIEUX_PETIT: return atoutprn_precieux(true);
    case AP_PRECIEUX_EXCUSE: return atoutprn_precieux(false);
    case AP_PETITS: return atoutprn_petits();
    case AP_ATOUT_PLI: return atoutprn_atout_pli();
    case AP_EXCUSE_ATOUT: return atoutprn_excuse_atout();
    case AP_DECISION_EXCUSE: return atoutprn_decision_excuse();
    case AP_COUPE: return atoutprn_coupe();
    case AP_REPARTITION: return atoutprn_repartition();
    case AP_TROISIEME: return atoutprn_troisieme();
    case AP_DEUXIEME: return atoutprn_deuxieme();
    case AP_SURCOUPE_BASSE: return atoutprn_surcoupe_basse();
    case AP_SOUS: return atoutprn_sous();
    default: return AP_FIN;
    }
}

int Moteur::atoutprn_joue(int k)
{
    assert(k == 0 || (k >= 1 && k <= 18 - pli && estCarte(az[jr][k])));
    if (k < 1 || k > 18 - pli || !estCarte(az[jr][k])) {
        // Only the guard of the hand-overs gets here: the lowest legal trump, else any legal card.
        k = 0;
        for (int s = 1; s <= 18 - pli && k == 0; ++s)
            if (estAtout(az[jr][s]) && permise(az[jr][s])) k = s;
        for (int s = 1; s <= 18 - pli && k == 0; ++s)
            if (estCarte(az[jr][s]) && permise(az[jr][s])) k = s;
        if (k == 0) k = 1;
    }
    f = k;
    sortie();
    return AP_FIN;
}

// ---- Entry and first rules -------------------------------------------------------------

int Moteur::atoutprn_entree()
{
    // R1: the next-to-last trick with the Excuse and the Petit.
    if (cp <= GARDE && nbat < 20 && pli == 16 && excuseEtPetit(*this) && cnp >= PIQUE && cnp <= CARREAU) {
        if ((crt == 1 && vide(*this, duf, 0) && vide(*this, dum, 0))
            || (crt == 2 && p[2] > VINGT_ET_UN && vide(*this, duf, 0))
            || (crt == 3 && p[2] > VINGT_ET_UN && p[3] > VINGT_ET_UN))
            return atoutprn_joue(2);
        score += unitesEcart(*this) + 3;
        return atoutprn_joue(bout == 2 && score <= 47 ? 2 : 1);
    }

    sequences();
    for (int k = 1; k <= crt && k < NS; ++k)
        if (estAtout(p[k])) {
            accro = 0;
            return AP_ATOUT_PLI;
        }
    if (nl != 5) test_toutmaitre();

    // R2 and R3: cashing the Petit at the end, the master trump beside it.
    const bool fin = nbat == 18 && nb[0][jr] == 2 && tc[1] == 0 && cp <= GARDE && carte(*this, 1) == PETIT
        && carte(*this, 2) == mtrpr[0] && nbfausse == 0 && nb_pasmaitresse == 0 && deuxDefausses(*this);
    static constexpr int seuils[3][2] = {{35, 3}, {40, 2}, {50, 1}};
    if (fin && pli == 15) {
        score += unitesPli(*this) + unitesEcart(*this) + 3;
        pointrestantdehors();
        poub3 += unitesHonneur(carte(*this, 3));
        if (carte(*this, 2) == VINGT_ET_UN) score += 4;
        for (const auto &s : seuils)
            if (score + 8 <= s[0] && bout == s[1] && poub3 + score + 10 > s[0]) return atoutprn_joue(1);
    }
    if (fin && pli == 14) {
        score += unitesPli(*this) + unitesEcart(*this) + 3;
        // Each side card counts once for every defender known to lack its suit while he still
        // holds trumps (he may take it), and raises the score once for every other one.
        int exposes = 0, surs = 0;
        const int defenseurs[3] = {dum, duf, dev};
        for (int k = 3; k <= 4; ++k) {
            const int c = carte(*this, k), s = couleurDe(c);
            if (s < PIQUE || s > CARREAU) continue;
            for (const int x : defenseurs) {
                if (cpe[prn][x][0] != 0) continue;
                if (cpe[prn][x][s] == 1) exposes += unitesHonneur(c);
                if (cpe[prn][x][s] == 0) surs += unitesHonneur(c);
            }
        }
        pointrestantdehors();
        poub3 += exposes;
        if (carte(*this, 2) == VINGT_ET_UN) score += 4;
        score += surs;
        for (const auto &s : seuils)
            if (score + 10 <= s[0] && bout == s[1] && poub3 + score + 12 > s[0]) return atoutprn_joue(1);
    }
    accro = 0;
    poub = valeurPli(*this);

    // R4: every defender out of trumps.
    if (cpe[prn][dev][0] == 1 && cpe[prn][dum][0] == 1 && cpe[prn][duf][0] == 1) {
        if (!tientExcuse(*this)) return AP_BAS;
        poub = unitesPli(*this);
        pointrestantdehors();
        if (pli == 15 && nb[0][jr] == 1) poub3 += unitesHonneur(carte(*this, 3));
        if (poub >= poub3 && poub > 0 && carte(*this, 2) != PETIT) return AP_BAS;
        if (poub >= poub3 && poub > 0 && pli != 16) return AP_BAS;
        if (nb[0][jr] == 1 && carte(*this, 2) == PETIT && 18 - pli <= 4) return atoutprn_joue(1);
        if (nbfausse == 0 && (nl == 5 || nb_pasmaitresse == 0)) return atoutprn_joue(1);
        for (int k = 1; k <= crt && k < NS; ++k)
            if (grosseHonneur(p[k])) return AP_BAS;
        return crt == 2 || crt == 3 ? atoutprn_joue(1) : AP_BAS;
    }

    // R5: the Excuse and two weak trumps.
    if (excuseSansPetit(*this) && nb[0][jr] == 2 && max[jr][jr] < mtr2pr[0] && 21 - nbat - nb[0][prn] > 2
        && cp <= GARDE) {
        const int m2 = mtr2pr[0];
        if (crt == 1 && vide(*this, dum, cnp) && max[jr][dum] >= m2 && max[jr][duf] < m2) return AP_BAS_PETIT;
        if (crt == 1 && vide(*this, duf, cnp) && max[jr][duf] >= m2 && max[jr][dum] < m2) return AP_BAS_PETIT;
        if (crt == 2 && vide(*this, duf, cnp) && max[jr][duf] >= m2) return AP_BAS_PETIT;
    }
    poub2 = 0;
    for (int s = PIQUE; s <= CARREAU; ++s) poub2 += acoupe[prn][s] > 0 ? 1 : 0;
    poub = valeurPli(*this);

    // R6: the last two trumps with the master at the next-to-last trick.
    if (cp <= GARDE && pli == 16 && nb[0][jr] == 2 && max[jr][jr] == mtrpr[0] && bp == 0
        && carte(*this, 1) != PETIT) {
        const int n = 19 - nbat;
        if (crt == 2 && (n == 3 || n == 4)) return AP_BAS_PETIT;
        if (crt == 2 && n == 2 && (adefausse[dev] == 1 || adefausse[dum] == 1)) return atoutprn_joue(2);
        if (crt == 1 && n == 2) return atoutprn_joue(2);
        if (crt == 1 && n == 3 && (adefausse[dum] == 1 || adefausse[duf] == 1)) return AP_BAS_PETIT;
        if (crt == 1 && n == 4) return AP_BAS_PETIT;
    }
    poub3 = 0;
    for (int s = PIQUE; s <= CARREAU; ++s) poub3 += nbi[s][jr] == 1 && ntour[s] <= 1 && totpr[s] <= 2 ? 1 : 0;

    if (poub <= 2) return AP_PETITS;
    return tientPetit(*this) ? AP_PRECIEUX_PETIT : AP_PRECIEUX_EXCUSE;
}

// ---- Named conditions of the tricks without a trump -----------------------------------

// The ruff patterns Q1 to Q8 on the defenders still to play after the taker.
bool Moteur::atoutprn_motif(int q)
{
    const int s = cnp;
    switch (q) {
    case 1: return crt == 1 && vide(*this, duf, 0) && coupepas[dum][s] == 1;
    case 2: return crt == 1 && vide(*this, duf, 0) && bicolore[dum][s] == 1;
    case 3: return crt == 1 && vide(*this, dum, 0) && coupepas[duf][s] == 1;
    case 4: return crt == 1 && vide(*this, dum, 0) && bicolore[duf][s] == 1;
    case 5: return crt == 1 && coupepas[duf][s] == 1 && coupepas[dum][s] == 1;
    case 6: return crt == 1 && bicolore[duf][s] == 1 && bicolore[dum][s] == 1;
    case 7: return crt == 2 && coupepas[duf][s] == 1;
    case 8: return crt == 2 && bicolore[duf][s] == 1;
    default: return false;
    }
}

// The winner tests on mtr, the taker playing last. With `prendre`, the first three cases also
// need pointaprendre to answer 0, asked only for the case mtr selects once its other
// conditions hold (W1); without, W3.
bool Moteur::atoutprn_gagnant(bool prendre)
{
    const auto rien = [&] { return !prendre || pointaprendre() == 0; };
    if (mtr == dev && !vide(*this, dum, cnp) && !vide(*this, duf, cnp) && ntour[cnp] <= 2 && rien()) return true;
    if (mtr == dum && !vide(*this, duf, cnp) && rien()) return true;
    if (mtr == duf && rien()) return true;
    if (mtr == dev && vide(*this, dev, cnp)) return true;
    return mtr == dum && vide(*this, dum, cnp);
}

// W2 for the taker's void suit v.
bool Moteur::atoutprn_gagnant_vide(int v)
{
    if (mtr == dev && !vide(*this, dum, cnp) && !vide(*this, duf, cnp) && ntour[cnp] <= 2 && !vide(*this, dum, v)
        && !vide(*this, duf, v))
        return true;
    if (mtr == dum && !vide(*this, duf, cnp) && !vide(*this, duf, v)) return true;
    return mtr == duf;
}

// The Petit rules; true when one holds (the low-trump choice from its first step follows). The
// small-trick rules read them without P13 and with rule l barred by a dropped honour.
bool Moteur::atoutprn_regles_petit(bool precieux)
{
    const int t = ntour[cnp], mains = 18 - pli;
    const bool couvre = nbfausse + nb_pasmaitresse >= nb[0][jr];
    const bool sixRois = roisSecs(*this) == 1 && pose == 1 && carte(*this, 1) == EXCUSE && pli <= 9 && nl >= PIQUE
        && nl <= CARREAU && nbi[nl][jr] > 4;
    if (nbce[jr] > 0 && max[jr][jr] < mtr2pr[0] && nb[0][jr] < dehors(*this) && pose == 1 && crt == 3) return true;
    if (fer[jr] == 2) return true;
    if (fer[jr] == 1 && crt == 3 && mains > 3 && nbce[jr] <= 1) return true;
    if (fer[jr] == 1 && crt == 2 && vide(*this, duf, 0) && mains > 3 && nbce[jr] <= 1) return true;
    if (t == 1 && poub3 + coupprn <= 1 && pose == 1) return true;
    if (t == 1 && coupprn == 1 && sixRois) return true;
    if (t > 0 && coupprn == 0 && crt == 3 && sixRois) return true;
    if (t == 1 && imperatif == 1 && pose == 1) return true;
    if (t == 1 && cp > GARDE && pose == 1) return true;
    if (t > 0 && cp > GARDE && pose == 1 && crt == 3) return true;
    if (nbce[jr] > 0 && pose == 1 && couvre) {
        if (t == 1 || (crt == 2 && vide(*this, duf, 0)) || crt == 3) return true;
        for (int q = 1; q <= 8; ++q)
            if (atoutprn_motif(q)) return true;
    }
    if (((t > 1 && poub3 + coupprn == 0) || (t == 2 && cp > GARDE && coupprn == 0 && roisSecs(*this) <= 1)
         || (t > 1 && imperatif == 1))
        && pose == 1) {
        for (int q = 1; q <= 8; ++q)
            if (atoutprn_motif(q)) return true;
        if (crt == 1 && cpe[prn][duf][0] == 1 && cpe[prn][dum][0] == 1) return true;
        if (crt == 2 && cpe[prn][duf][0] == 1) return true;
        if (crt == 3) return true;
        if (crt == 1 && cpe[prn][duf][cnp] == 0 && cpe[prn][dum][cnp] == 0 && t == 2
            && (precieux || (aposesousmaitre[duf] != cnp && aposesousmaitre[dum] != cnp)))
            return true;
        if (crt == 2 && cpe[prn][duf][cnp] == 0 && t == 2 && aposesousmaitre[duf] != cnp) return true;
    }
    return precieux && t > 1 && crt == 3 && pose == 1;
}

// The slot of tete_sequence, the head of the taker's run (upward scan), 0 when not held.
int Moteur::atoutprn_tete()
{
    for (int k = 1; k <= 18 - pli; ++k)
        if (az[jr][k] >= 2 && az[jr][k] <= VINGT_ET_UN && az[jr][k] == tete_sequence) return k;
    return 0;
}

// ---- A valuable trick (value above 2) --------------------------------------------------

int Moteur::atoutprn_precieux(bool petit)
{
    if (petit && atoutprn_regles_petit(true)) return AP_BAS_PETIT;

    // The Excuse rules: last to play, a trick worth 3, the Excuse held and not to be played early.
    if (crt == 3 && carte(*this, 1) == EXCUSE && poub <= 3 && padex == 0) {
        const int perdantes = nb_pasmaitresse + nbfausse;
        const bool sansPetit = excuseSansPetit(*this);
        if (sansPetit && nbfausse <= 2 && nl == 5 && pointaprendre() == 0) return atoutprn_joue(1);
        if (sansPetit && perdantes == 0 && pointaprendre() == 0) return atoutprn_joue(1);
        if (sansPetit && poub2 == 1 && perdantes <= 2 && nl != 5 && atoutprn_gagnant(true) && excusepossib() == 1)
            return atoutprn_joue(1);
        static constexpr int sans[12][2] = {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {2, 1},
                                            {3, 4}, {3, 2}, {3, 1}, {4, 1}, {4, 2}, {4, 3}};
        for (const auto &cv : sans)
            if (sansPetit && poub2 == 2 && cnp == cv[0] && nb[cv[1]][jr] == 0 && perdantes <= 2 && nl != 5
                && pointaprendre() == 0 && atoutprn_gagnant_vide(cv[1]) && excusepossib() == 1)
                return atoutprn_joue(1);
        const bool avecPetit = excuseEtPetit(*this) && pose == 0;
        if (avecPetit && poub2 == 1 && pointaprendre() == 0 && atoutprn_gagnant(false) && excusepossib() == 1)
            return atoutprn_joue(1);
        static constexpr int avec[6][2] = {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}};
        for (const auto &cv : avec)
            if (avecPetit && poub2 == 2 && cnp == cv[0] && nb[cv[1]][jr] == 0 && pointaprendre() == 0
                && atoutprn_gagnant_vide(cv[1]) && excusepossib() == 1)
                return atoutprn_joue(1);
    }

    // The void-suit rules: the Excuse against the honours still out where the taker is void.
    poub3 = 0;
    pointrestantdehors();
    const bool excuse = carte(*this, 1) == EXCUSE;
    const int perdantes = nb_pasmaitresse + nbfausse;
    if (crt == 2 && cpe[prn][duf][cnp] == 1 && poub <= poub3 && excuse && poub <= 3) return atoutprn_joue(1);
    if (crt == 1 && cpe[prn][duf][cnp] == 1 && cpe[prn][dum][cnp] == 1 && poub <= poub3 && excuse && poub <= 3)
        return atoutprn_joue(1);
    if (mtrpr[cnp] <= dixDe(cnp) && poub <= poub3 && excuse && padex == 0 && nbfausse == 0 && nl == 5
        && pointaprendre() == 0 && poub <= 3)
        return atoutprn_joue(1);
    if (mtrpr[cnp] <= dixDe(cnp) && poub <= poub3 && excuse && padex == 0 && nbfausse == 0 && nb_pasmaitresse == 0
        && nl != 5 && pointaprendre() == 0 && poub <= 3)
        return atoutprn_joue(1);
    if (mtrpr[cnp] <= valetDe(cnp) && poub <= poub3 && excuse && padex == 0 && nbfausse <= 2 && nl == 5
        && pointaprendre() == 0 && poub <= 3)
        return atoutprn_joue(1);
    if (mtrpr[cnp] <= valetDe(cnp) && poub <= poub3 && excuse && padex == 0 && perdantes <= 2 && nl != 5
        && pointaprendre() == 0)
        return atoutprn_joue(1);

    // The masters rules: the lowest of the two or three highest trumps, all held, while a
    // defender after the taker may still trump.
    const bool apres = (crt == 2 && !vide(*this, duf, 0)) || (crt == 1 && (!vide(*this, duf, 0) || !vide(*this, dum, 0)));
    for (f = 18 - pli; f >= 2; --f) {
        const bool deuxMaitres = crt <= 2 && az[jr][f] == mtrpr[0] && carte(*this, f - 1) == mtr2pr[0];
        if (deuxMaitres && carte(*this, f - 2) == mtr3pr[0] && mtr3pr[0] > 0 && dehors(*this) <= 2 && apres)
            return atoutprn_joue(f - 2);
        if (deuxMaitres && dehors(*this) <= 1 && apres) return atoutprn_joue(f - 1);
    }

    // The catch rules: worth catching, ruffed safely against the defender who may over-ruff.
    const int s = cnp, t = ntour[s];
    const auto attrape = [&](int etape) {
        accro = 1;
        return etape;
    };
    if (crt == 1 && (sur[s] == dum || aposesousmaitre[dum] == s) && !vide(*this, dum, 0)) return attrape(AP_SURE_DUM);
    if (crt <= 2 && (sur[s] == duf || aposesousmaitre[duf] == s) && !vide(*this, duf, 0)) return attrape(AP_SURE_DUF);
    const bool fort = max[jr][jr] >= mtr3[0];
    if (crt == 1 && poub > 3 && !vide(*this, dum, 0) && t > 3 && fort && coupepas[dum][s] == 0)
        return attrape(AP_SURE_DUM);
    if (crt <= 2 && poub > 3 && !vide(*this, duf, 0) && t > 3 && fort && coupepas[duf][s] == 0)
        return attrape(AP_SURE_DUF);
    if (crt == 2 && poub > 3 && !vide(*this, duf, 0) && vide(*this, duf, s) && 14 - tot[s] - totpr[s] <= 3 && fort
        && coupepas[duf][s] == 0)
        return attrape(AP_SURE_DUF);
    if (crt == 2 && p[1] >= dameDe(s) && t > 3 && !vide(*this, duf, 0) && fort && coupepas[duf][s] == 0)
        return attrape(AP_SURE_DUF);
    if (crt == 2 && t > 2 && !vide(*this, duf, 0) && max[jr][duf] < mtr3[0] && coupepas[duf][s] == 0 && ent[s] != duf)
        return attrape(AP_SURE_DUF);
    if (crt == 1 && t > 2 && !vide(*this, duf, 0) && max[jr][duf] < mtr3[0] && coupepas[duf][s] == 0)
        return attrape(AP_SURE_DUF);
    const bool dumFaible = crt == 1 && t > 2 && !vide(*this, dum, 0) && max[jr][dum] < mtr3[0] && coupepas[dum][s] == 0;
    if (dumFaible && poub3 > 3) return attrape(AP_SURE_DUM);
    if (dumFaible && poub > 3) return attrape(AP_SURE_DUM);

    // The sequence rules: the head of the taker's run.
    const int ts = tete_sequence;
    const bool sous = mtrpr[0] > ts;
    if (((t == 3 && crt == 1 && sequence == 3 && sous && max[jr][jr] != ts && poub3 + poub > 3)
         || (t == 3 && crt == 1 && sequence > 3 && sous && poub3 + poub > 3)
         || (t > 3 && crt <= 2 && sequence == 3 && sous && max[jr][jr] != ts)
         || (t > 3 && crt <= 2 && sequence > 3 && sous))
        && atoutprn_tete() != 0)
        return atoutprn_joue(atoutprn_tete());
    return AP_BAS;
}

// ---- A small trick (value 2 or less) ---------------------------------------------------

int Moteur::atoutprn_petits()
{
    const int s = cnp, t = ntour[s], T = nb[0][jr], O = dehors(*this);
    if (tientPetit(*this)) {
        // The catch rules on the long suit, then the Petit rules.
        if (t > 3 && coupprn == 1 && nl >= PIQUE && nl <= CARREAU && nb[nl][jr] > 0) {
            if (crt == 1) return accro = 1, AP_SURE_DUM;
            if (crt == 2) return accro = 1, AP_SURE_DUF;
        }
        if (atoutprn_regles_petit(false)) return AP_BAS_PETIT;
    }

    // The last-trick rule with two trumps: the lower one under the master.
    if (cp <= GARDE && pli == 16 && T == 2 && carte(*this, 1) != PETIT && carte(*this, 2) == maitre[0] && 19 - nbat == 2)
        return atoutprn_joue(1);

    // The Excuse rules.
    if (crt == 3 && excuseSansPetit(*this) && padex == 0 && nbc[jr] == 1 && atoutprn_gagnant(false)
        && excusepossib() == 1)
        return atoutprn_joue(1);
    if (crt == 3 && excuseSansPetit(*this))
        for (gh = 18 - pli; gh >= 1; --gh)
            if (az[jr][gh] == maitre[0]
                && (T == 1 || (carte(*this, gh - 1) == mtr2[0] && T == 2)
                    || (carte(*this, gh - 1) == mtr2[0] && carte(*this, gh - 2) == mtr3[0] && T == 3)))
                return atoutprn_joue(1);
    if (crt == 3 && excuseEtPetit(*this) && pose == 0 && padex == 0 && excusepossib() == 1) return atoutprn_joue(1);
    const bool comptes = crt == 3 && carte(*this, 1) == EXCUSE && pose == 0
        && (T + 1 == 18 - pli || (O + 1 <= T && nbfausse == 0)
            || (O < T && nl != 5 && nl >= PIQUE && nl <= CARREAU && nb[nl][jr] > 0
                && 14 - tot[nl] - totpr[nl] == nb[nl][jr])
            || O + 1 < T || (O <= T && max[jr][jr] == mtrpr[0]));
    if (comptes) {
        const int mj = max[jr][jr];
        const bool sousSecond = max[jr][duf] < mtr2pr[0] && max[jr][dum] < mtr2pr[0] && max[jr][dev] < mtr2pr[0];
        const bool sousMaitre = max[jr][duf] < mtrpr[0] && max[jr][dum] < mtrpr[0] && max[jr][dev] < mtrpr[0];
        if (O + 2 == T || (O + 1 == T && mj >= mtr3pr[0] && T > 2) || (O + 1 == T && mj >= mtr2pr[0] && T > 1)
            || (O + 1 == T && mj == mtrpr[0]) || sousSecond
            || (sousMaitre && ((T > 3 && cp <= GARDE) || O == 2 || nbce[jr] == 3))
            || (sousMaitre && tient(*this, mtr3pr[0])))
            return atoutprn_joue(1);
    }

    // The announced-honour rules: the Excuse, mostly second or third.
    if (carte(*this, 1) == EXCUSE) {
        const int ho = hon_annonce[s], m2 = mtr2pr[s], m1 = mtrpr[s];
        const bool jeton = padex == 0;
        if ((crt == 2 && cpe[prn][duf][s] == 1)
            || (crt == 2 && m2 < dameDe(s) && ho == dum && jeton && pointaprendre() == 0 && poub == 0)
            || (crt == 2 && m2 < valetDe(s) && ho == dum && jeton && poub == 0)
            || (crt == 2 && m2 < valetDe(s) && ho == dum && jeton && pointaprendre() == 0)
            || (crt == 2 && m2 < dameDe(s) && ho == dev && jeton && pointaprendre() == 0 && poub == 0)
            || (crt == 2 && m2 < valetDe(s) && ho == dev && jeton && poub == 0)
            || (crt == 2 && m2 < valetDe(s) && ho == dev && jeton && pointaprendre() == 0)
            || (crt == 2 && ent[s] == duf && ho == 0 && jeton && m2 < valetDe(s) && poub == 0)
            || (crt == 1 && m2 < dameDe(s) && ho == dev && jeton)
            || (crt == 1 && surcoupeblanche[s] == 1 && jeton)
            || (crt == 1 && cpe[prn][duf][s] == 1 && m1 < dameDe(s))
            || (crt == 1 && cpe[prn][dum][s] == 1 && m1 < dameDe(s))
            || (crt == 1 && cpe[prn][duf][s] == 1 && cpe[prn][dum][s] == 1)
            || (crt == 2 && m1 < roiDe(s) && jeton && pointaprendre() == 0)
            || (crt == 1 && m1 < cavalierDe(s) && jeton))
            return atoutprn_joue(1);
    }

    // Every defender out of trumps.
    if (nbce[jr] == 3) {
        if (crt > 1 && carte(*this, 1) == EXCUSE) return atoutprn_joue(1);
        if (mtrpr[s] < cavalierDe(s) && carte(*this, 1) == EXCUSE) return atoutprn_joue(1);
        return AP_BAS;
    }

    // The masters rules, once the Excuse has fallen.
    for (f = 18 - pli; f >= 2; --f) {
        const bool deuxMaitres = crt <= 2 && az[jr][f] == mtrpr[0] && carte(*this, f - 1) == mtr2pr[0];
        if (deuxMaitres && carte(*this, f - 2) == mtr3pr[0] && mtr3pr[0] > 0 && O <= 2 && tc[1] == 0)
            return atoutprn_joue(f - 2);
        if (deuxMaitres && O <= 1 && tc[1] == 0) return atoutprn_joue(f - 1);
    }

    // The over-ruff risk rules (accro stays 0).
    const int joues = totpr[s] + tot[s];
    if (crt == 1 && sur[s] == dum && !vide(*this, dum, 0)) return AP_SURE_DUM;
    if (crt <= 2 && sur[s] == duf && !vide(*this, duf, 0)) return AP_SURE_DUF;
    if (crt == 1 && joues > 12 && !vide(*this, dum, 0)) return AP_SURE_DUM;
    if (crt == 1 && joues > 12 && !vide(*this, duf, 0)) return AP_SURE_DUF;
    if (crt == 2 && joues > 13 && !vide(*this, duf, 0)) return AP_SURE_DUF;
    if (crt == 1 && t > 3 && !vide(*this, dum, 0) && pointpose[dum] == 1) return AP_SURE_DUM;
    if (crt <= 2 && t > 3 && !vide(*this, duf, 0) && pointpose[duf] == 1) return AP_SURE_DUF;

    // The sequence rules, in any position.
    const int ts = tete_sequence;
    if (((t > 3 && sequence == 3 && mtrpr[0] > ts && max[jr][jr] != ts) || (t > 3 && sequence > 3 && mtrpr[0] > ts))
        && atoutprn_tete() != 0)
        return atoutprn_joue(atoutprn_tete());
    return AP_BAS;
}

}  // namespace velmorin64
