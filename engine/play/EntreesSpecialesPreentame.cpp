// The special leads a defender tries before the general lead (preentame): the end-game trump
// counts and the sending role, the trump-lead gating and the odd-trump signal, the forced suit
// and the last declines. Its sections run in order, each playing, declining, passing on or
// going to the closing choice, the common tail that picks the card or declines.
#include "play/Balayage.h"

namespace velmorin64 {

using namespace balayage;

namespace {

// Both partners of jr are marked void in suit s.
bool partenairesVides(const Moteur &m, int s)
{
    int q1, q2;
    partenaires(m, q1, q2);
    return m.cpe[m.jr][q1][s] == 1 && m.cpe[m.jr][q2][s] == 1;
}

int dehors(const Moteur &m) { return 21 - m.nbat - m.nb[ATOUT][m.jr]; }

bool tientPetit(const Moteur &m) { return m.az[m.jr][1] == PETIT || m.az[m.jr][2] == PETIT; }

bool tientMaitreAtout(const Moteur &m) { return m.max[m.jr][m.jr] == m.maitre[ATOUT]; }

// The last lead of a defender seat (0 before its first).
int derniereDe(const Moteur &m, int siege)
{
    return siege == m.duf ? m.derduf : siege == m.dum ? m.derdum : siege == m.dev ? m.derdev : 0;
}

}  // namespace

void Moteur::preentame()
{
    int suite = preEntameFin();
    if (suite == PE_SUITE) suite = preEntameEnvoi();
    if (suite == PE_SUITE) suite = preEntameSignal();
    if (suite == PE_SUITE) suite = preEntameGardes();
    if (suite == PE_FERME) preEntameFermeture();
}

// The special leads' protocol: the card of slot f is led and copied into poub.
int Moteur::preEntameJoue()
{
    cx = az[jr][f];
    poub = cx;
    az[jr][f] = AUCUNE;
    return PE_FINI;
}

// ---- The end-game trump counts --------------------------------------------------------------------

int Moteur::preEntameFin()
{
    const int n0 = nb[ATOUT][jr];
    const int dern = der_entame, o = oblig[jr];
    const bool petit = tientPetit(*this), maitre0 = tientMaitreAtout(*this);
    const bool sec = cpe[jr][prn][ATOUT] == 1;

    // 1. A small card of a suit the taker no longer holds.
    if (n0 == 1 && !petit && nbat == 19 && nbc[jr] == 3 && tc[1] == EXCUSE && tc[2] == PETIT && !sec && !maitre0)
        for (gh = PIQUE; gh <= CARREAU; ++gh)
            if (nb[gh][jr] > 0 && cpe[jr][prn][gh] == 1 && (partenairesVides(*this, gh) || maitre[gh] <= dixDe(gh))
                && descend(*this, f, asDe(gh), dixDe(gh)))
                return preEntameJoue();
    // 2. Back to the taker's last suit with a small card.
    if (fer[jr] == 1 && mtrini == prn && nbce[jr] <= 1 && cote(dern) && o != dern && cpe[jr][prn][dern] == 0 && nb[dern][jr] > 0
        && ntour[dern] >= 2 && 14 - tot[dern] - nb[dern][jr] <= 4 && maitre[dern] != roiDe(dern)
        && descend(*this, f, asDe(dern), roiDe(dern)) && az[jr][f] != maitre[dern] && az[jr][f] <= dixDe(dern))
        return preEntameJoue();
    // 3. The master trump alone, the rest of the forced suit.
    if (fer[jr] == 0 && n0 == 1 && az[jr][1] == maitre[ATOUT] && cote(o) && cote(dern) && cpe[jr][jr][dern] == 1
        && tot[dern] <= 13 && maitre[dern] <= valetDe(dern))
        for (int s = PIQUE; s <= CARREAU; ++s)
            if (nb[s][jr] == 1 && cpe[jr][prn][s] == 1 && 18 - pli - n0 - nb[s][jr] == nb[o][jr]) return PE_FERME;
    if (cote(o) && nbc[jr] == 3 && !sec && !petit) {
        // 4. The single trump.
        if (n0 == 1 && nbat == 19) {
            int q1, q2;
            partenaires(*this, q1, q2);
            const bool partenaireSuit = cpe[jr][q1][o] == 0 || cpe[jr][q2][o] == 0;
            if (descend(*this, f, maitre[o], maitre[o])
                || (ent[o] == prn && maitre[o] == roiDe(o) && 14 - tot[o] >= 2 && partenaireSuit)
                || (pli == 16 && de(az[jr][2], o)))
                return PE_FERME;
        }
        // 5. The master trump alone with a void of the taker's held.
        if (n0 == 1 && nbat == 18 && maitre0) {
            bool coupe = false;
            for (int s = PIQUE; s <= CARREAU; ++s)
                if (nb[s][jr] > 0 && cpe[jr][prn][s] == 1) coupe = true;
            if (coupe) {
                for (f = derniere(*this); f >= 1; --f) {
                    const int c = az[jr][f];
                    if (c == maitre[o] || (c == mtr2[o] && nb[o][jr] >= 2 && reste[o] >= 2)
                        || (c == mtr3[o] && nb[o][jr] >= 3 && reste[o] >= 3))
                        return PE_FERME;
                }
            }
        }
        // 6. Two trumps headed by the master.
        if (n0 == 2 && maitre0 && nbat == 17
            && (descend(*this, f, maitre[o], maitre[o]) || (ent[o] == prn && maitre[o] == roiDe(o))))
            return PE_FERME;
        // 7. Three cards left, one trump under the master.
        if (n0 == 1 && !maitre0 && nbat == 18 && pli == 15 && nbce[jr] == 2 && bp == 1
            && descend(*this, f, maitre[o], maitre[o]))
            return PE_FERME;
    }
    // 8.
    if (n0 == 1 && nbat == 19 && cpe[jr][jr][1] + cpe[jr][jr][2] + cpe[jr][jr][3] + cpe[jr][jr][4] == 3) {
        if (o == 0 || !cote(o)) return PE_FINI;
        if (ten[o] == 0 && hon_annonce[o] == 0 && dameannoncee[o] == 0) return PE_FINI;
    }
    return PE_SUITE;
}

// ---- The sending role -----------------------------------------------------------------------------

int Moteur::preEntameEnvoi()
{
    const int n0 = nb[ATOUT][jr];
    const int dern = der_entame, o = oblig[jr];
    const bool maitre0 = tientMaitreAtout(*this);
    int q1, q2;
    partenaires(*this, q1, q2);

    envoi = 0;
    poub1 = 0;
    if (bip[dum] == 1 && bip[duf] == 1 && bip[dev] == 1
        && ((ntour[ATOUT] >= 2 && impair == 1) || (ntour[ATOUT] >= 3 && ent[ATOUT] != prn)))
        poub1 = 1;
    pas2pour1();
    const bool porte = (bp == 1 || poub1 == 1) && cote(dern)
                       && (fer[jr] == 0 || (fer[jr] == 1 && tc[1] == EXCUSE && nbce[jr] >= 1) || o != 0);
    if (porte) {
        // S1 and S2: long in trumps against what the taker may still hold.
        const int seuil = nbce[jr] + 9 - nombatou;
        const bool commun = poiprn == 0 && nombatou <= 8 && pas2p1 == 0 && (fer[jr] == 0 || o != 0);
        if (commun && n0 >= seuil && nombou2 >= 2
            && (jr == dev || (jr == dum && cpe[jr][duf][ATOUT] == 0 && max[jr][duf] == max[jr][prn])))
            envoi = jr;
        if (commun && n0 > seuil) envoi = jr;

        const bool court = (n0 == 1 && nbat <= 18)
                           || (n0 == 1 && cote(o) && nb[o][jr] == 0 && (hon_annonce[o] != 0 || dameannoncee[o] != 0))
                           || (n0 == 2 && maitre0)
                           || (n0 == 3 && maitre0 && (az[jr][2] == mtr2[ATOUT] || az[jr][3] == mtr2[ATOUT]));
        if (court) {
            if (nb[dern][jr] == 0 && ntour[dern] <= 4 && cpe[jr][prn][dern] == 0) {
                if (n0 == 1 && maitre0 && (o == 0 || cpe[jr][dum][o] == 0 || cpe[jr][dev][o] == 0 || cpe[jr][duf][o] == 0))
                    envoi = jr;
                if (maitre0 && piececoupee == dern) envoi = jr;
                if (n0 == 1 && piececoupee == dern) envoi = jr;
                preEntameHonneurs();
            }
            if (ntour[dern] >= 4 && roi_joue[dern] == 0 && maitre[dern] < roiDe(dern)) envoi = 0;
        }
    }
    if (envoi != jr) return PE_SUITE;
    for (int s = PIQUE; s <= CARREAU; ++s)
        if (nb[s][jr] == 0 && ntour[s] == 0) return PE_FINI;
    const int fp = forcageprn;
    if (cote(fp) && nb[fp][jr] == 0 && maitre[fp] == dameDe(fp) && acoupe[moi][fp] == ntour[fp]) return PE_FINI;
    return PE_FERME;
}

// The honour scans of the sending role: an honour in a suit the taker lacks, kept by the engine
// while a partner still holds trumps and the suit. They only ever set envoi.
void Moteur::preEntameHonneurs()
{
    const int dern = der_entame, o = oblig[jr];
    int q1, q2;
    partenaires(*this, q1, q2);
    const int rd = 14 - tot[dern] - nbch[dern];
    const int marge = nombatou + 12 - nbat - nb[ATOUT][jr];
    const int videsD = (cpe[jr][q1][dern] == 1 ? 1 : 0) + (cpe[jr][q2][dern] == 1 ? 1 : 0);

    // One qualifying card of suit s, from scan 1 or scan 2.
    auto juge = [&](int s, bool scan2) {
        const int os = 14 - tot[s] - nb[s][jr] - nbch[s];
        auto condition = [&](bool exception) {
            const int voulu = exception ? 0 : 1;
            if (cpe[jr][q1][s] == 0 && cpe[jr][q2][s] == 0) return true;
            for (int q : {q1, q2})
                if (cpe[jr][q][s] == voulu && max[jr][q] <= max[jr][prn]) return true;
            return false;
        };
        auto pose = [&] {
            bool libre = false;
            for (int x : {q1, q2})
                if (cpe[jr][x][s] == 0 && cpe[jr][x][ATOUT] == 0) libre = true;
            return libre && os > 1 && (jr != dev || o != dern || reste[o] > 0);
        };
        if (!scan2 || fer[jr] == 0) {
            // Block A, then block B, for the engine's own seat.
            if ((cpe[jr][q1][dern] == 0 || cpe[jr][q2][dern] == 0) && rd > 3 && condition(scan2 && jr == dum) && pose())
                envoi = jr;
            if (poiprn == 0 && videsD == 1 && marge > 4 && rd > 1 && condition(false) && pose()) envoi = jr;
        }
        if (cote(o) && nb[o][jr] == 0 && hon_annonce[o] != 0) envoi = jr;
        if (cote(o) && nb[o][jr] == 0 && dameannoncee[o] != 0) envoi = jr;
    };
    // Scan 1: the lowest card of a short suit the taker lacks, an honour.
    for (gh = PIQUE; gh <= CARREAU; ++gh) {
        if (cpe[jr][prn][gh] != 1 || nb[gh][jr] > 2) continue;
        if (!monte(*this, f, asDe(gh), roiDe(gh))) continue;
        const int c = az[jr][f];
        if (c >= cavalierDe(gh) || (c == valetDe(gh) && nb[gh][jr] >= 2)) juge(gh, false);
    }
    // Scan 2: the highest card of a suit the taker lacks, the queen or king, or a lone knight.
    for (gh = PIQUE; gh <= CARREAU; ++gh) {
        if (cpe[jr][prn][gh] != 1) continue;
        if (!descend(*this, f, asDe(gh), roiDe(gh))) continue;
        const int c = az[jr][f];
        if (c >= dameDe(gh) || (c == cavalierDe(gh) && nb[gh][jr] == 1)) juge(gh, true);
    }
}

// ---- The taker's command of trumps, the sending rules, the odd-trump signal --------------------

int Moteur::preEntameSignal()
{
    const int dern = der_entame, o = oblig[jr];
    const bool dernLue = dern >= 0 && dern < NS;  // tot and acoupe of the taker's last suit can be read
    if (cp <= GARDE) quandyveux();

    // Step 2: the taker can draw trumps at will.
    if (cantyveu == 1 && xcu == 1 && bp == 1 && dern != 0) return PE_FERME;
    if (cantyveu == 1 && (derdef == 0 || impair == 1)) {
        int videsEnsemble = 0;
        for (gh = PIQUE; gh <= CARREAU; ++gh)
            if (cpe[jr][prn][gh] == 1 && nb[gh][jr] == 0) ++videsEnsemble;
        if (bp == 1 || (dern != 0 && dernLue && tot[dern] <= 13)
            || (dern != 0 && dernLue && tot[dern] == 14
                && ((nbc[jr] == 1 && videsEnsemble >= 1) || (nbc[jr] == 2 && videsEnsemble >= 2))))
            return PE_FERME;
    }

    // Step 3: two of the top three honours of an unled suit in the dog skip the sending rules.
    bool honneursChien = false;
    for (gh = PIQUE; gh <= CARREAU; ++gh)
        if (ent[gh] == 0
            && ((roi[gh] != 1 && dam[gh] == 1 && cav[gh] == 1) || (roi[gh] == 1 && dam[gh] == 1)
                || (roi[gh] == 1 && cav[gh] == 1)))
            honneursChien = true;

    if (!honneursChien) {
        // Step 4: the sending rules.
        poub1 = nbichien > 1 ? 1 : 0;
        const bool atout = (nombatou > 2 && nombou2 > 2)
                           || (nombatou > 2 && nombou2 > 1 && max[jr][prn] == 21 && max[jr][dum] <= 20
                               && max[jr][duf] <= 20 && max[jr][dev] <= 20)
                           || (nombatou > 4 && nombou > 1) || (nombatou > 3 && mf != 0 && bp == 1)
                           || (nombatou > 4 && nombou > 0 && az[jr][1] == EXCUSE) || o != 0 || atoutpossible() == 1;
        if (atout) {
            const bool excuseSure = az[jr][1] == EXCUSE || tc[1] == EXCUSE || prn_ajoue[ATOUT] < ntour[ATOUT];
            const bool mene = mtrini == prn
                              || (mtrini != jr && mtrini >= 1 && mtrini <= 4 && cpe[jr][mtrini][ATOUT] == 1);
            if (excuseSure && mene) {
                // The dog's sure winners, and the Excuse mark.
                poub2 = 0;
                for (int s = PIQUE; s <= CARREAU; ++s) {
                    if (roi[s] == 1 && maitre[s] == roiDe(s) && dam[s] == 0) poub2 += 1;
                    if (roi[s] == 1 && dam[s] == 1 && maitre[s] == roiDe(s) && mtr2[s] == dameDe(s)) poub2 += 2;
                    if (roi[s] == 1 && dam[s] == 1 && maitre[s] == dameDe(s)) poub2 += 1;
                }
                poub3 = tc[1] == EXCUSE || az[jr][1] == EXCUSE ? 1 : 0;
                const int estimation = poiprn == 0 ? 11 + poub1 - nombatou : nbpoi + 5 - preneurjoueexcuse;
                const int cartes = 18 - pli;
                const int t = dehors(*this);
                bool envoie = false;
                if (bp == 1 && fer[jr] == 0 && dern != 0 && dernLue && tot[dern] == 14 && poub2 + estimation <= cartes
                    && acoupe[dev][dern] > 0 && acoupe[duf][dern] > 0 && acoupe[dum][dern] > 0)
                    envoie = true;  // 4.1 and 4.2, with and without a handful
                if (cote(dern) && tot[dern] != 14 && bp == 1 && fer[jr] == 0 && poub3 + le14joue >= 2
                    && poub2 + estimation - ntour[dern] <= cartes && ntour[dern] <= 2)
                    envoie = true;  // 4.3 and 4.4
                if (cote(o) && dernLue) {
                    if (le14joue >= 1 && o != dern && tot[dern] == 14 && bp == 1 && cartes - reste[o] < reste[o]
                        && (reste[o] >= 4 || poub2 == 0 || (poub2 == 1 && reste[o] >= 3)))
                        envoie = true;  // 4.5
                    if (le14joue == 2 && o != dern && tot[dern] == 14 && bp == 1
                        && ((poub3 == 1 && t <= 4) || (poub3 == 0 && t <= 3)) && tient(*this, maitre[o]))
                        envoie = true;  // 4.6 and 4.7
                }
                if (envoie) {
                    envoi = jr;
                    return PE_FERME;
                }
            }
            if (le14joue >= 1 && bp == 1 && tc[1] == PETIT && mf != 0 && mf != jr && mf < NS
                && acoupe[mf][1] + acoupe[mf][2] + acoupe[mf][3] + acoupe[mf][4] + ntour[ATOUT] <= nombatou) {
                envoi = jr;
                return PE_FERME;
            }
        }
    }

    // Step 5: the taker's forcing suit, on which the engine keeps being forced.
    const int fp = forcageprn;
    if (cote(fp) && nb[fp][jr] == 0 && maitre[fp] == dameDe(fp) && acoupe[moi][fp] == ntour[fp]) return PE_FINI;

    // Step 6: a partner's odd-trump signal.
    if (!tientPetit(*this) && petit_anno == 0 && impair == 1) {
        const bool tousBip = bip[dev] == 1 && bip[duf] == 1 && bip[dum] == 1;
        for (int x : {duf, dum, dev}) {
            if (jr_impair != x || jr == x || derniereDe(*this, x) != 0) continue;
            if (!(mf != jr || cpe[jr][x][ATOUT] == 0)) continue;
            const bool limite = x != duf || nbat <= 18;
            if (limite && (dern != 0 || tousBip)) return PE_FERME;
        }
    }
    return PE_SUITE;
}

// ---- The forced suit, the declines and the suit patterns ------------------------------------------

// The forced-suit master test: the master of the forced suit with enough cards of it, or the
// second or third with two or three.
bool Moteur::preEntameMaitreOblige()
{
    const int o = oblig[jr];
    if (!cote(o)) return false;
    const int n = nb[o][jr], r = reste[o];
    for (gh = 1; gh <= derniere(*this); ++gh) {
        const int c = az[jr][gh];
        if (c == maitre[o]
            && (n == r || (az[jr][gh - 1] != mtr2[o] && n > r && r >= 2) || (n > r && r >= 3)))
            return true;
        if (c == mtr2[o] && n >= 2 && r >= 2) return true;
        if (c == mtr3[o] && n >= 3 && r >= 3) return true;
    }
    return false;
}

int Moteur::preEntameGardes()
{
    const int n0 = nb[ATOUT][jr];
    const int dern = der_entame, o = oblig[jr];
    const int t = dehors(*this);
    int q1, q2;
    partenaires(*this, q1, q2);

    // Step 7.
    if (bp != 1 || n0 == 0) return PE_FINI;

    // Step 8: the forced suit.
    if (cote(o) && (nbce[jr] > 0 || t <= 6)) {
        bool autres = false;
        for (int s = PIQUE; s <= CARREAU; ++s)
            if (s != o && nb[s][jr] != 0) autres = true;
        const int n = nb[o][jr], r = reste[o];
        if (!autres && preEntameMaitreOblige()) return PE_FERME;
        if (!autres && (n == 2 || n == 3) && descend(*this, f, asDe(o), roiDe(o))) {
            const int h8 = az[jr][f];
            if (((n == 2 && 14 - tot[o] <= 5) || (n == 3 && 14 - tot[o] <= 6)) && h8 < mtr3[o]) {
                --f;
                return preEntameJoue();
            }
        }
        const bool compte = (nbce[jr] == 2 || t <= n0) && r + t == 18 - pli && t < r;
        if (compte && preEntameMaitreOblige()) return PE_FERME;
        if (compte && (hon_annonce[o] > 0 || dameannoncee[o] > 0)) return PE_FERME;
    }
    // Step 9: the forced suit after the taker's handful.
    if (cote(o) && poiprn == prn) {
        const int n = nb[o][jr], r = reste[o];
        const int u = t - nbpoi;
        for (gh = 1; gh <= derniere(*this); ++gh) {
            const int c = az[jr][gh];
            if (c == maitre[o] && n == r && r >= 1 && r <= 4 && ntour[o] >= 4 - r
                && ((nbce[jr] == 0 && u <= r + 2) || (nbce[jr] == 1 && u <= r)))
                return PE_FERME;
            if (c == maitre[o] && n > r && r >= 3) return PE_FERME;
            if (c == mtr2[o] && n >= 2 && r >= 2 && ntour[o] >= 2 && u <= 3) return PE_FERME;
            if (c == mtr3[o] && n >= 3 && r >= 3 && ntour[o] >= 2 && u <= 3) return PE_FERME;
        }
    }
    // Step 10: declines. enfume holds a suit: as the rule has it, only spades (1) matches.
    if (enfume[jr] == 1 || nbat_chien > 2 || fer[jr] > 1 || cp > GARDE || nbrechezpreneur > 3.0f
        || (mtrini == prn && dern == 0) || (mtrini == dev && mtrini != jr && derdef == 0 && impair == 0)
        || (mtrini == dum && mtrini != jr && derdef == 0 && impair == 0) || (mtrini != prn && dern == 0 && derdef != 0)
        || (xse_chien == 1 && xcu == 0) || (poiprn == prn && poi[prn][1] == EXCUSE && xcu == 0))
        return PE_FINI;

    // Step 11: the suits the taker opened.
    for (gh = PIQUE; gh <= CARREAU; ++gh) {
        if (ent[gh] != prn || !(tot[gh] <= 13 || cpe[jr][prn][gh] == 0)) continue;
        const bool vides = partenairesVides(*this, gh);
        const int n = nb[gh][jr];
        if ((vides && 14 - tot[gh] - n >= n + 1) || (vides && tot[gh] == 13 && n == 0 && maitre[gh] >= valetDe(gh))
            || (ntour[gh] >= 4 && dern != gh) || (ntour[gh] >= 4 && maitre[gh] > valetDe(gh)))
            return PE_FINI;
    }
    if (cote(dern)) {
        gh = dern;
        const int n = nb[gh][jr];
        if (partenairesVides(*this, gh) && 14 - tot[gh] - n > n + 1) return PE_FINI;
        // The engine and one partner void in it, the other partner with no guard signalled.
        if (n == 0 && 14 - tot[gh] > 2
            && ((cpe[jr][q1][gh] == 1 && ten[gh] != q2) || (cpe[jr][q2][gh] == 1 && ten[gh] != q1)))
            return PE_FINI;
        if (ntour[gh] >= 4 && maitre[gh] > valetDe(gh)) return PE_FINI;
    }

    // Step 12: a partner's trump lead under the signal.
    if (mtrini != prn && mtrini != jr && derdef == 0 && impair == 1) {
        if (fer[jr] == 2) return PE_FINI;
        static constexpr int MOTIFS[4][4] = {{1, 2, 3, 4}, {1, 2, 4, 3}, {1, 4, 3, 2}, {4, 2, 3, 1}};
        for (const auto &m : MOTIFS) {
            if (!(nbc[jr] == 3 && cpe[jr][prn][m[0]] == 1 && cpe[jr][prn][m[1]] == 1 && cpe[jr][prn][m[2]] == 1))
                continue;
            const int reste4 = m[3];
            if (tot[reste4] == 13 || partenairesVides(*this, reste4)) return PE_FINI;
            return PE_FERME;
        }
    }

    // Step 13: the last gates.
    poub1 = 0;
    for (int s = PIQUE; s <= CARREAU; ++s)
        if (ent[s] != 0) ++poub1;
    if ((nombou == 1 && tc[1] == PETIT && atout_joue == 1 && pli <= 9) || nombou >= 2
        || (nombou == 1 && az[jr][1] == EXCUSE) || nbpoint > 9 || (nombou == 1 && tient(*this, VINGT_ET_UN))
        || nbc[jr] == 0 || (nbc[jr] <= 1 && poub1 >= 3) || poub1 == 4)
        return PE_FINI;
    for (gh = PIQUE; gh <= CARREAU; ++gh) {
        const int n = nb[gh][jr];
        if (n > 0 && ent[gh] == 0 && roi[gh] != 1) {
            if ((dam[gh] == 1 && cav[gh] == 1) || (dam[gh] == 1 && nbich[gh] >= 3) || (nbich[gh] >= 3 && cav[gh] == 1))
                return PE_FINI;
            descend(*this, f, asDe(gh), roiDe(gh));
            const int h8 = az[jr][f];
            if (h8 != maitre[gh] && h8 != mtr2[gh] && h8 != mtr3[gh]) {
                if ((n >= 2 && n <= 5) || (n >= 6 && poiprn == prn) || mf == jr) return PE_FINI;
            } else if (nbcoupe[jr] <= 1 || n <= 3) {
                return PE_FINI;
            }
        }
        if (ent[gh] == 0 && roi[gh] == 1) return PE_FINI;
    }
    return PE_FERME;
}

// ---- The closing choice --------------------------------------------------------------------------

void Moteur::preEntameFermeture()
{
    const int n0 = nb[ATOUT][jr];
    const int dern = der_entame;
    // C1: no trump left after the defence's trump lead: a suit the taker cannot follow.
    if (derdef == 0 && n0 == 0)
        for (gh = PIQUE; gh <= CARREAU; ++gh)
            if (nb[gh][jr] > 0 && cpe[jr][prn][gh] == 1
                && (partenairesVides(*this, gh) || (jr == duf && ntour[gh] >= 4))
                && monte(*this, f, asDe(gh), cavalierDe(gh))) {
                preEntameJoue();
                return;
            }
    // C2: the master trump.
    for (f = derniere(*this); f >= 1; --f)
        if (az[jr][f] == maitre[ATOUT]) {
            if (n0 <= 2 || az[jr][f - 1] == mtr2[ATOUT] || (n0 <= 3 && cote(dern) && ten[dern] != 0)) {
                preEntameJoue();
                return;
            }
        }
    // C3: the lowest odd trump from the 3.
    for (f = 1; f <= derniere(*this); ++f)
        if (az[jr][f] > 1 && az[jr][f] < 22 && mod(az[jr][f]) != 0) {
            preEntameJoue();
            return;
        }
    // C4: the lowest trump, when the lead is wanted.
    if ((cantyveu == 1 || oblig[jr] != 0 || envoi == jr || impair == 1) && monte(*this, f, 2, VINGT_ET_UN)) {
        preEntameJoue();
        return;
    }
    // C5: the Excuse, handing the lead to the partner after.
    if (n0 == 0 && az[jr][1] == EXCUSE && impair == 1
        && ((jr == duf && cpe[jr][dum][ATOUT] == 0) || (jr == dum && cpe[jr][dev][ATOUT] == 0))) {
        f = 1;
        preEntameJoue();
    }
}

}  // namespace velmorin64
