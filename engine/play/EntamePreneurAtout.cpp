// The middle of the taker's lead: whether he can draw the trumps, his long suit's masters, the
// void leads, the trump walk and its verdict, the side suits before the long suit and the
// long suit itself.
#include "play/EntamePreneur.h"

namespace velmorin64 {

using namespace entame_preneur;

namespace {

// Cards of the long suit the defenders hold (entry 5 when there is none).
int longueDehors(const Moteur &e) { return 14 - e.tot[e.nl] - e.totpr[e.nl] - e.nb[e.nl][e.jr]; }

// A threshold table by the taker's trumps (rows from `premier`) and the defenders known out
// of trumps (0 or 1); AUCUNE where no value applies.
template <int N>
int seuil(const int (&t)[N][2], int premier, int atouts, int secs)
{
    if (secs < 0 || secs > 1 || atouts < premier || atouts >= premier + N) return AUCUNE;
    return t[atouts - premier][secs];
}

// Whether the live trumps are at most the mark of the table; no mark, no.
template <int N>
bool marque(const int (&t)[N][2], int premier, int atouts, int secs, int vivants)
{
    const int m = seuil(t, premier, atouts, secs);
    return m != AUCUNE && vivants <= m;
}

// The three top trumps led from the bottom, from 3 trumps: the mark of pasdonnerpiece and the
// live trumps above which the run is declined.
constexpr int MARQUE_TROIS[9][2] = {{8, 7}, {12, 10}, {14, 12}, {15, 13}, {16, 14}, {17, 15},
                                    {AUCUNE, AUCUNE}, {AUCUNE, AUCUNE}, {AUCUNE, AUCUNE}};
constexpr int REFUS_TROIS[9][2] = {{9, 7}, {12, 10}, {14, 12}, {15, 13}, {16, 14}, {17, 15}, {15, 13}, {16, 14}, {17, 15}};
// The two top trumps, from 2 trumps.
constexpr int MARQUE_DEUX[9][2] = {{6, 5}, {8, 7}, {10, 9}, {12, 11}, {14, 12}, {16, 14}, {18, 16}, {13, 11}, {14, 12}};
constexpr int REFUS_DEUX[9][2] = {{6, 5}, {8, 7}, {10, 9}, {11, 10}, {12, 11}, {13, 12}, {14, 13}, {14, 13}, {15, 14}};
// The master trump alone, from 2 trumps.
constexpr int MARQUE_SEUL[6][2] = {{5, 4}, {7, 6}, {9, 7}, {11, 9}, {13, 11}, {15, 13}};

// The verdict tables on drawing trumps: rows by the taker's trumps (2..7 or more for the
// exact tables, at most 2..at most 6 and 7 or more for the others), columns Petit and not
// master, Petit and master, Petit and defender, not master, master, defender. AUCUNE: no rule.
constexpr int X = AUCUNE;
constexpr int VERDICT_A[6][6] = {{X, X, X, X, 1, 0}, {0, 2, 1, 1, 3, 2}, {2, 3, 2, 2, 4, 3},
                                 {2, 3, 2, 2, 4, 3}, {3, 4, 3, 5, 4, 4}, {4, 5, 4, 4, 6, 5}};
constexpr int VERDICT_B[6][6] = {{X, 1, X, 1, 2, 1}, {1, 3, 2, 2, 4, 3}, {3, 4, 3, 3, 5, 4},
                                 {4, 5, 4, 4, 6, 5}, {5, 6, 5, 7, 6, 6}, {6, 7, 6, 6, 8, 7}};
constexpr int VERDICT_C[6][6] = {{X, X, X, X, 2, 1}, {1, 3, 2, 2, 4, 2}, {3, 5, 3, 3, 6, 4},
                                 {4, 6, 4, 5, 7, 5}, {5, 7, 5, 6, 9, 7}, {6, 8, 6, 7, 11, 9}};
constexpr int VERDICT_D[6][6] = {{X, 1, X, 2, 3, 2}, {2, 4, 3, 3, 5, 4}, {4, 6, 5, 5, 7, 6},
                                 {6, 8, 7, 7, 9, 8}, {8, 10, 9, 9, 11, 10}, {10, 12, 11, 11, 13, 12}};

// Whether a rule of a verdict table holds. `auPlus`: the rows up to 6 count at most so many
// trumps, so every row from the taker's count up applies; otherwise only his own row.
bool verdict(const int (&t)[6][6], bool auPlus, int atouts, int dehors, bool petit, bool maitre, bool defenseur)
{
    const bool colonne[6] = {petit && !maitre, petit && maitre, petit && defenseur, !maitre, maitre, defenseur};
    for (int r = 0; r < 6; ++r) {
        const int rang = r + 2;  // 2..6, then 7 or more
        const bool ligne = auPlus ? (rang == 7 ? atouts >= 7 : atouts <= rang)
                                  : (rang == 7 ? atouts >= 7 : atouts == rang);
        if (!ligne) continue;
        for (int k = 0; k < 6; ++k)
            if (colonne[k] && t[r][k] != AUCUNE && dehors > t[r][k]) return true;
    }
    return false;
}

}  // namespace

// ---- Whether the trumps out can be drawn ----------------------------------------------------

int Moteur::epTirage()
{
    const int atouts = nb[ATOUT][jr], out = atoutsDehors(*this), secs = nbce[jr];
    const int n = dernierSlot(*this);
    auto tirage = [&](bool c) { if (c) poub2 = 1; };
    auto longs = [&](bool c) { if (c) poub = 1; };

    // Step 1: the drawing flag (poub2) and the long-trump flag (poub).
    poub2 = 0;
    poub = 0;
    for (f = 1; f <= n; ++f) {
        const int c = az[jr][f];
        if (c == mtrpr[ATOUT]) {
            if (f > 1 && az[jr][f - 1] == mtr2pr[ATOUT]) {
                if (en(*this, f - 2) == mtr3pr[ATOUT]) {                                  // table A
                    tirage(out <= 3);
                    tirage(out <= 7 && secs == 0);
                    tirage(out <= 5 && secs == 1);
                    const bool run4 = sequence == 4 && tete_sequence == mtrpr[ATOUT];
                    tirage(run4 && out <= 4);
                    tirage(run4 && out <= 8 && secs == 0);
                    tirage(run4 && out <= 6 && secs == 1);
                    longs(run4 && out <= 4 && atouts > 5);
                    longs(run4 && out <= 6 && atouts > 7);
                    const bool run5 = sequence == 5 && tete_sequence == mtrpr[ATOUT];
                    tirage(run5 && out <= 5);
                    tirage(run5 && out <= 9 && secs == 0);
                    tirage(run5 && out <= 7 && secs == 1);
                    longs(run5 && out <= 5 && atouts > 6);
                    longs(run5 && out <= 6 && atouts > 7);
                }
                tirage(out <= 2);                                                        // table B
                tirage(out <= 4 && secs == 0);
                tirage(out <= 3 && secs == 1);
            }
            tirage(out <= 1);                                                            // table C
            tirage(out <= 3 && secs == 0);
            tirage(out <= 2 && secs == 1);
            longs(out == 2 && atouts > 3);
            longs(out == 3 && atouts > 4);
            if (max[jr][jr] == mtrpr[ATOUT] && sequence > 2 && tete_sequence == mtr3pr[ATOUT]) {  // table D
                poub3 = atouts - sequence - 1;
                tirage(poub3 > 0 && atouts >= out && secs == 0);
                tirage(poub3 >= 0 && atouts - 1 >= out && secs == 0);
                tirage(poub3 > 0 && out <= sequence && secs == 1);
                tirage(poub3 >= 0 && out < sequence && secs == 1);
            }
        }
        // A card above every defender's bound, with the cards above it, against the trumps out.
        if (c <= 21 && c > max[jr][duf] && c > max[jr][dum] && c > max[jr][dev]) {
            int dessus = 0;
            for (gh = 1; gh <= n; ++gh)
                if (entre(az[jr][gh], c, 21)) ++dessus;
            tirage(out <= dessus);
        }
    }
    tirage(out == 1 && atouts > 3);                                                      // table E
    tirage(out == 2 && atouts > 5);
    tirage(out == 3 && atouts > 5 && secs == 0);
    tirage(out == 3 && atouts > 6 && secs == 1);

    // Step 2: the hand-overs when drawing is not assured.
    if (poub2 == 0) {
        const bool petit = petitTenu(*this);
        const bool tenue = nb_pasmaitresse == 0 && nb[nl][jr] == 1 && !petit;
        const bool maitre = max[jr][jr] == mtrpr[ATOUT];
        const bool deuxieme = sequence > 1 && tete_sequence == mtr2pr[ATOUT];
        // A defender not out of trumps who may hold trump m or higher.
        auto borne = [&](int m) {
            const int def[3] = {duf, dum, dev};
            for (int x : def)
                if (vide(*this, x, ATOUT) == 0 && max[jr][x] >= m) return true;
            return false;
        };
        if (secs == 2) {
            if (out > atouts) return EP_COTES;                                                  // R1
            if (out == 1 && atouts == 1 && max[jr][jr] < mtrpr[ATOUT]) return EP_COTES;        // R2
            if (out <= atouts && tenue && maitre && atouts > 1) return EP_COULEUR;              // R3
            if (out <= atouts && tenue && deuxieme && atouts > 2) return EP_COULEUR;            // R4
            if (out == 2 && atouts == 2 && borne(mtr2pr[ATOUT])) return EP_COTES;              // R5
            if (out == 3 && atouts == 3 && borne(mtr3pr[ATOUT])) return EP_COTES;              // R6
            if (out == atouts && atouts > 3 && atouts > sequence) return EP_COTES;             // R7
            if (out == atouts && atouts > 3 && mtrpr[ATOUT] > tete_sequence) return EP_COTES;  // R8
        }
        if (secs == 1) {
            if (out <= atouts + 2 && tenue && maitre && atouts > 3) return EP_COULEUR;          // R9
            if (out <= atouts + 2 && tenue && deuxieme && atouts > 3) return EP_COULEUR;        // R10
            if (out >= atouts + 2) return EP_COTES;                                             // R11
        }
        if (secs == 0) {
            if (out <= atouts + 3 && tenue && maitre && atouts > 3) return EP_COULEUR;          // R12
            if (out <= atouts + 3 && tenue && deuxieme && atouts > 3) return EP_COULEUR;        // R13
            if (out >= atouts + 3 && atouts <= 6) return EP_COTES;                              // R14
        }
    }

    // Step 3: the end-game gate.
    if (fer[jr] > 1) return EP_COTES;                                                           // R15
    if (nbfausse > 2 && !(fer[jr] == 0 && poub2 == 1)) return EP_COTES;

    // Step 4: a garde sans or contre whose long suit the whole defence is void in.
    if (cp > 2 && nl >= 1 && nl <= 4 && nb[nl][jr] > 0 && vide(*this, dev, nl) == 1 && vide(*this, dum, nl) == 1
        && vide(*this, duf, nl) == 1)
        return EP_VIDES;                                                                        // R16
    return EP_LONGUE_MAITRES;
}

// ---- The long suit's masters ---------------------------------------------------------------

int Moteur::epLongueMaitres()
{
    const int atouts = nb[ATOUT][jr], out = atoutsDehors(*this);
    const int n = dernierSlot(*this);
    const int longues = nb[nl][jr], dehorsL = longueDehors(*this);
    const int valet = 14 * nl + 18;  // 88 without a long suit: above every card

    // Step 1: the gate.
    const bool ferme = nbfausse > 2 && out > atouts && (out > atouts + 2 || nbce[jr] != 0);
    if (!ferme) {
        // Step 2: the scan from the highest card.
        for (f = n; f >= 1; --f) {
            const int c = az[jr][f];
            const bool m = c == mtrpr[nl];
            const bool mPlus = m && c >= valet;
            const bool m2 = m && en(*this, f - 1) == mtr2pr[nl];
            const bool m3 = m2 && f > 2 && en(*this, f - 2) == mtr3pr[nl];
            const bool m4 = m3 && en(*this, f - 3) == mtr3pr[nl] - 1;
            const bool fortAtout = out + 3 <= atouts;
            const bool coupe = coupprni == 1 && nbfausse <= 1;
            const bool table = (mPlus && longues == 1)                                         // S1
                || (mPlus && m2 && longues == 2)                                               // S2
                || (m && longues == 1 && (fortAtout || poub2 == 1 || coupe))                   // S3-S5
                || (m && longues > 1 && poub == 1)                                             // S6
                || (m2 && longues == 2 && (fortAtout || poub2 == 1 || coupe))                  // S7-S9
                || (m2 && dehorsL <= 2
                    && (fortAtout || poub2 == 1 || coupe
                        || (out <= 1 && atouts > 1 && bp == 1 && nbfausse <= 1)))              // S10-S13
                || (m3 && (longues == 3 || dehorsL <= 3) && (poub2 == 1 || fortAtout || coupe))  // S14-S19
                || (m4 && (longues == 4 || dehorsL <= 4) && (poub2 == 1 || fortAtout || coupe))  // S20-S25
                || (m && dehorsL <= 1
                    && (18 - pli - atouts == 1 || (out == 1 && max[jr][jr] == mtrpr[ATOUT]) || poub2 == 1
                        || longues > 1))                                                       // S26-S29
                || (mPlus && dehorsL <= 1);                                                    // S30
            if (table) return EP_VIDES;

            // The second-master pair.
            deuxsoum = 0;
            const bool paire = c == mtr2pr[nl] && c >= valet && en(*this, f - 1) == mtr3pr[nl];
            if (paire && ((longues == 2 && dehorsL > 1) || (longues > 1 && dehorsL == 2))) {  // D1, D2
                const int def[3] = {dev, dum, duf};
                for (int x : def) {
                    if (vide(*this, x, nl) == 0 && (nbce[jr] != 2 || vide(*this, x, ATOUT) == 1)) {
                        plusieur_soum = nb_pasmaitresse;
                        deuxsoum = 1;
                        return EP_VIDES;
                    }
                }
            }
            if (f > 1 && m3 && dehorsL <= 3) return EP_INSISTE;                               // 2c
            if (m && longue_forte > 0 && poub2 == 1) return EP_INSISTE;                       // 2d
            if (longues == 0) return EP_VIDES;                                                // 2e
        }

        // Step 3: after the scan.
        if (nb_pasmaitresse == 0 && nbfausse <= 1 && longues > 0) return EP_INSISTE;          // P1
        if (nb_pasmaitresse == 1 && nbfausse <= 1 && longues > 2 && dehorsL > 2) return EP_INSISTE;  // P2
    }

    // Step 4: the closing step.
    if (poub2 == 1) pasdonnerpiece = 1;
    return EP_COTES;
}

// ---- Void leads, hand-over tests and the low-card mark --------------------------------------

// A side suit other than the long suit that a defender still holding trumps is void in: its
// lowest card, which he must ruff, when it is a singleton; otherwise the main suit choice.
int Moteur::epVideCote()
{
    if (nbfausse <= 0) return EP_RIEN;
    for (int p = 1; p <= 4; ++p) {
        if (p == prn || vide(*this, p, ATOUT) == 1) continue;
        for (int s = 1; s <= 4; ++s) {
            if (s == nl || nb[s][jr] <= 0 || vide(*this, p, s) != 1) continue;
            const int k = plusBasse(*this, s);
            if (k == 0) continue;
            const int c = az[jr][k];
            if (c == maitre[s] && c >= valetDe(s)) continue;
            if (nb[s][jr] == 1) {
                f = k;
                return EP_CHOISI;
            }
            return EP_COULEUR;
        }
    }
    return EP_RIEN;
}

// The long suit's lowest card when such a defender is void in it: a small card, or (not
// `petites`) a lone honour below the king that is not the master.
int Moteur::epVideLongue(bool petites)
{
    if (nb_pasmaitresse <= 0 || nl < 1 || nl > 4) return EP_RIEN;
    const int n = dernierSlot(*this);
    for (int p = 1; p <= 4; ++p) {
        if (p == prn || vide(*this, p, ATOUT) == 1 || nb[nl][jr] <= 0 || vide(*this, p, nl) != 1) continue;
        for (j = 1; j <= n; ++j) {
            const int c = az[jr][j];
            if (petiteCarte(c, nl)
                || (!petites && entre(c, asDe(nl), dameDe(nl)) && c != mtrpr[nl] && nb[nl][jr] == 1)) {
                f = j;
                return EP_CHOISI;
            }
        }
    }
    return EP_RIEN;
}

// The low-card mark cart_bass: 2 a low card to lead, 1 the long suit is a lone jack.
void Moteur::epMarqueBasse()
{
    const int atouts = nb[ATOUT][jr], out = atoutsDehors(*this), secs = nbce[jr];
    const int n = dernierSlot(*this), longues = nb[nl][jr];
    const bool petit = petitTenu(*this);
    cart_bass = 0;
    if (nl != 5) {
        for (int k = 1; k <= n; ++k) {
            const int c = az[jr][k];
            if (petiteCarte(c, nl) && deuxsoum == 0) cart_bass = 2;                      // C1
            if (c == valetDe(nl) && longues == 1) cart_bass = 1;                         // C2
            if (c == valetDe(nl) && longues == 1 && petit && secs != 3) {               // C3
                const int q = 10 * out / (3 - secs);
                if (10 * atouts - q <= 31) cart_bass = 2;
            }
        }
    }
    if (nbfausse == 0) {                                                                 // C4
        for (int s = 1; s <= 4; ++s) {
            if (nb[s][jr] <= 0) continue;
            const int k = plusBasse(*this, s);
            if (k != 0 && az[jr][k] <= dixDe(s)) cart_bass = 2;
        }
    }
}

int Moteur::epVides()
{
    const int atouts = nb[ATOUT][jr], out = atoutsDehors(*this), secs = nbce[jr];
    const bool petit = petitTenu(*this), excuse = excuseTenue(*this);
    int r;

    if (secs > 0) {                                                                     // V0
        if ((r = epVideCote()) != EP_RIEN) return r;                                    // V1
        if (deuxsoum == 1) return EP_INSISTE;                                           // V2
        if ((r = epVideLongue(false)) != EP_RIEN) return r;                             // V3
    }

    // The trump-count gate.
    if (atouts > out || (atouts == out && secs <= 1) || (atouts == out - 1 && secs == 0)
        || (atouts == out - 1 - xse && max[jr][jr] == mtrpr[ATOUT])) {
        if ((r = epVideCote()) != EP_RIEN) return r;                                    // V4
        if ((r = epVideLongue(true)) != EP_RIEN) return r;                              // V5
        if (nbfausse > 0 && derdef == 0 && pli > 4 && bp == 1 && deuxsoum == 0) return EP_COULEUR;  // V6
    }

    // The hand-over tests.
    const int longues = nb[nl][jr];
    const int ouvert = nl >= 1 && nl <= 4 ? ent[nl] : 0;
    const bool h1419 = [&] {
        if (nl == 5) return false;
        // X and Y void in the long suit and out of trumps, Z still following it.
        auto motif = [&](int x, int y, int z) {
            return vide(*this, x, nl) == 1 && vide(*this, y, nl) == 1 && vide(*this, x, ATOUT) == 1
                && vide(*this, y, ATOUT) == 1 && vide(*this, z, nl) == 0;
        };
        const int triplets[3][3] = {{dum, duf, dev}, {dum, dev, duf}, {dev, duf, dum}};
        for (const auto &t : triplets)
            if (motif(t[0], t[1], t[2]) && (nbfausse > 0 || nb_pasmaitresse > 0)) return true;
        return false;
    }();
    if ((18 - pli - atouts - nbfausse == plusieur_soum && plusieur_soum + nbfausse > 0)           // H1
        || atouts == 21 - nbat                                                                    // H2
        || (adefausse[dum] == 1 && adefausse[duf] == 1 && adefausse[dev] == 1)                    // H3
        || (out > atouts && secs == 2)                                                            // H4
        || (out == atouts && atouts == 2 && secs > 0 && max[jr][jr] < mtrpr[ATOUT])              // H5
        || (plusieur_soum + nbfausse > 1 && longues == 0)                                         // H6
        || (nb_pasmaitresse + nbfausse > 2 && ouvert > 0 && toutmaitre <= 3)                      // H7
        || nb_pasmaitresse + nbfausse > 3                                                         // H8
        || (nbfausse == 1 && !petit && longues == 0 && poub2 == 1)                                // H9
        || (nbfausse > 0 && !petit && longues == 0 && excuse && 17 - pli - atouts == nbfausse)    // H10
        || (nbfausse > 0 && !petit && longues == 0 && !excuse && 18 - pli - atouts == nbfausse)   // H11
        || (nl != 5 && nbfausse == 0 && excuse && 17 - pli - atouts == longues && out > atouts)   // H12
        || (nl != 5 && nbfausse == 0 && excuse && 17 - pli - atouts == longues && out == atouts
            && atouts <= 2)                                                                       // H13
        || h1419)                                                                                 // H14-H19
        return EP_COTES;

    // The honours of the long suit are kept when all the cards but one are trumps.
    pasdonnerpiece = 0;
    if (18 - pli == atouts + 1 && fer[jr] == 0) pasdonnerpiece = 1;

    epMarqueBasse();
    return EP_ATOUTS_HAUTS;
}

// ---- The trump walk from the top masters ---------------------------------------------------

// The three top trumps in slots f, f - 1, f - 2: EP_RIEN declines.
int Moteur::epTroisHauts()
{
    const int atouts = nb[ATOUT][jr], secs = nbce[jr];
    const int vivants = atoutsVivants(*this), defense = vivants - atouts;
    const bool touche = en(*this, f - 3) == mtr3pr[ATOUT] - 1;                          // X1
    if (!touche) {
        if (atouts >= 3 && atouts <= 5) {                                                // X2
            if (marque(MARQUE_TROIS, 3, atouts, secs, vivants)) pasdonnerpiece = 1;
            const int refus = seuil(REFUS_TROIS, 3, atouts, secs);
            if (refus != AUCUNE && vivants > refus) return EP_RIEN;
        }
        if (toutmaitre > 2 && secs <= 1 && longue_forte > 0) {                          // X3
            f -= 2;
            return EP_CHOISI;
        }
        if (pli > 12 && nbfausse == 0 && az[jr][1] == PETIT) {                          // X4
            f -= 2;
            return EP_CHOISI;
        }
        if (atouts >= 6 && atouts <= 11) {                                               // X5
            if (marque(MARQUE_TROIS, 3, atouts, secs, vivants)) pasdonnerpiece = 1;
            const int refus = seuil(REFUS_TROIS, 3, atouts, secs);
            if (refus != AUCUNE && vivants > refus) return EP_RIEN;
        }
        if (defense > 6 && cart_bass > 0 && ntour[ATOUT] == 0) return EP_RIEN;          // X6
        if (defense > 5 && secs > 0 && cart_bass == 1 && longue_forte <= 1 && ntour[ATOUT] == 0) return EP_RIEN;  // X7
    }
    if (defense > 9 && cart_bass > 0 && ntour[ATOUT] == 0) return EP_RIEN;              // X8
    if (defense > 7 && secs > 0 && cart_bass > 0 && longue_forte <= 1 && ntour[ATOUT] == 0) return EP_INSISTE;  // X9
    f -= 2;                                                                              // X10
    return EP_CHOISI;
}

// The two top trumps in slots f, f - 1: EP_RIEN declines.
int Moteur::epDeuxHauts()
{
    const int atouts = nb[ATOUT][jr], secs = nbce[jr];
    const int vivants = atoutsVivants(*this), defense = vivants - atouts;
    if (pli > 13 && nbfausse == 0 && az[jr][1] == PETIT) {                              // Y1
        f -= 1;
        return EP_CHOISI;
    }
    if (marque(MARQUE_DEUX, 2, atouts, secs, vivants)) pasdonnerpiece = 1;             // Y2
    const int refus = seuil(REFUS_DEUX, 2, atouts, secs);                               // Y3
    if (refus != AUCUNE
        && (vivants > refus || (atouts >= 3 && atouts <= 8 && vivants == refus && ntour[ATOUT] == 0)))
        return EP_RIEN;
    if (defense > 4 && cart_bass > 0 && longue_forte <= 1) return EP_INSISTE;           // Y4
    if (defense > 5 && bp == 1) return EP_INSISTE;                                      // Y5
    f -= 1;                                                                              // Y6
    return EP_CHOISI;
}

// The master trump in slot f without the second master below it: EP_RIEN declines.
int Moteur::epMaitreSeul()
{
    const int atouts = nb[ATOUT][jr], out = atoutsDehors(*this), secs = nbce[jr];
    const int vivants = atoutsVivants(*this), defense = vivants - atouts;
    if (pli == 15 && nbfausse == 0 && az[jr][1] == PETIT) return EP_CHOISI;             // M1
    if (pli == 15 && nbfausse == 0 && az[jr][1] == EXCUSE && atouts == 1) {             // M2
        f = secs == 2 && vide(*this, duf, ATOUT) == 0 ? 3 : 1;
        return EP_CHOISI;
    }
    if (defense == 3 || defense == 4) {                                                  // M3
        const int def[3][3] = {{duf, dum, dev}, {dum, duf, dev}, {dev, duf, dum}};
        for (const auto &t : def) {
            const int mx = max[jr][t[0]], my = max[jr][t[1]], mz = max[jr][t[2]];
            if (!(mx > my && mx > mz && mx == mtr2pr[ATOUT])) continue;
            // Another trump out that only X can hold.
            for (i = 1; i <= 21; ++i) {
                if (i == mtr2pr[ATOUT] || i <= my || i <= mz || fenteDe(*this, i) != 0) continue;
                bool joue = false;
                for (gh = 1; gh <= 23 && gh <= vv && gh < NTC; ++gh)
                    if (tc[gh] == i) joue = true;
                if (!joue) return EP_RIEN;
            }
        }
    }
    if (atouts == 1 && defense > 2 && secs > 0 && (pli != 15 || bp == 1)) return EP_RIEN;  // M4
    if (atouts == 1 && defense > 4 - secs) return EP_RIEN;                              // M5
    if (marque(MARQUE_SEUL, 2, atouts, secs, vivants)) pasdonnerpiece = 1;             // M6
    if (out == 1) return EP_CHOISI;                                                      // M7
    if (atouts == 1 && out > 1 && cart_bass > 1) return EP_RIEN;                        // M8
    if (atouts == 2 && vivants > 4 - secs && cart_bass > 1) return EP_RIEN;             // M9
    if (atouts >= 2 && atouts <= 5 && vivants > 2 * atouts + 2 - secs) return EP_RIEN;  // M10
    if (atouts > 5 && out > 2) return EP_RIEN;                                           // M11
    if (secs == 1 && out == 3 && en(*this, f - 1) != mtr3pr[ATOUT]) return EP_RIEN;     // M12
    if (defense > 2 && cart_bass > 0 && longue_forte <= 1) return EP_INSISTE;           // M13
    return EP_CHOISI;                                                                    // M14
}

int Moteur::epAtoutsHauts()
{
    // Each trump from the highest down; only the highest can be the master.
    for (f = dernierSlot(*this); f > 0; --f) {
        if (!estAtout(az[jr][f])) continue;
        if (az[jr][f] == mtrpr[ATOUT]) {
            int r;
            if (f > 1 && az[jr][f - 1] == mtr2pr[ATOUT]) {
                r = EP_RIEN;
                if (f > 2 && az[jr][f - 2] == mtr3pr[ATOUT] && nb[ATOUT][jr] > 2) r = epTroisHauts();
                if (r == EP_RIEN) r = epDeuxHauts();
            } else {
                r = epMaitreSeul();
            }
            if (r != EP_RIEN) return r;
        }
        const int r = epAtoutCase();
        if (r != EP_RIEN) return r;
    }
    return EP_INSISTE;
}

// The general rules for trump slot f: a lead, a hand-over, or EP_RIEN for the next slot.
int Moteur::epAtoutCase()
{
    const int atouts = nb[ATOUT][jr], out = atoutsDehors(*this), secs = nbce[jr];
    const int defense = atoutsVivants(*this) - atouts;
    const bool petit = petitTenu(*this);
    const int dehorsL = longueDehors(*this);
    const int nA = acoupe[jr][1] + acoupe[jr][2] + acoupe[jr][3] + acoupe[jr][4];
    const int n = dernierSlot(*this);

    // Some seat out of trumps still follows the long suit, and a defender's bound is at least
    // m (or equals it).
    auto bornes = [&](int m, bool egal) {
        bool sec = false;
        for (int p = 1; p <= 4; ++p)
            if (vide(*this, p, ATOUT) == 1 && vide(*this, p, nl) == 0) sec = true;
        const int b[3] = {max[jr][dum], max[jr][duf], max[jr][dev]};
        bool atteint = false;
        for (int x : b)
            if (egal ? x == m : x >= m) atteint = true;
        return sec && atteint;
    };

    // The hand-overs and marks.
    if (secs == 2) {                                                                     // G1
        for (int p = 1; p <= 4; ++p)
            if (nb_pasmaitresse > 0 && vide(*this, p, ATOUT) == 0 && vide(*this, p, nl) == 1 && deuxsoum == 0
                && ((out > 1 && dehorsL > 0) || dehorsL == 1))
                return EP_LONGUE;
    }
    if (secs == 0 && defense <= atouts + 1 && !petit) pasdonnerpiece = 1;              // G2
    if (secs == 1 && defense <= atouts && !petit) pasdonnerpiece = 1;                  // G3
    if (deuxsoum == 1 && secs == 2 && out > 2) return EP_LONGUE;                        // G4
    if (cart_bass > 0 && out == 1) {                                                     // G5
        if (atouts > 3 || (atouts > 1 && !petit)) pasdonnerpiece = 1;
        return EP_LONGUE;
    }
    if (deuxsoum == 1
        && ((secs == 2 && out == 2 && bornes(mtr2pr[ATOUT], false))                      // G6
            || (secs == 2 && out == 1 && bornes(mtrpr[ATOUT], true))                     // G7
            || (secs == 1 && out > 3)                                                    // G8
            || (secs == 1 && out == 3 && bornes(mtr3pr[ATOUT], false))                   // G9
            || (secs == 1 && out == 2 && bornes(mtr2pr[ATOUT], false))                   // G10
            || (secs == 1 && out == 1 && bornes(mtrpr[ATOUT], true))                     // G11
            || (secs == 0 && out > 4)))                                                  // G12
        return EP_LONGUE;

    poub = petit ? 1 : 0;
    const int p = poub;
    if (atouts > 2) {                                                                    // G13
        // The second master trump over a lone side master nobody ruffed or discarded on.
        auto cotes = [&](int seq, int minAtouts, int maxOut) {
            if (!(secs <= 2 && atouts > minAtouts && sequence == seq && max[jr][jr] == mtr2pr[ATOUT] && out <= maxOut))
                return EP_RIEN;
            for (i = n; i >= 1; --i) {
                for (int s = 1; s <= 4; ++s) {
                    if (az[jr][i] != mtrpr[s] || nb[s][jr] != 1 || ntour[s] > 1) continue;
                    if (acoupe[duf][s] != 0 || acoupe[dum][s] != 0 || acoupe[dev][s] != 0) continue;
                    const int k = fenteDe(*this, mtr2pr[ATOUT]);
                    if (k != 0) {
                        f = k;
                        return EP_CHOISI;
                    }
                }
            }
            return EP_RIEN;
        };
        int r = cotes(3, 2, 4);                                                          // S1
        if (r == EP_RIEN) r = cotes(4, 3, 5);                                            // S2
        if (r != EP_RIEN) return r;

        const bool sousDeux = max[jr][jr] < mtr2pr[ATOUT];
        const bool deuxSeul = [&] {
            for (gh = n; gh >= 1; --gh)
                if (az[jr][gh] == mtr2pr[ATOUT] && en(*this, gh - 1) != mtr3pr[ATOUT]) return true;
            return false;
        }();
        const bool arret = (secs == 2 && out >= atouts - p)                                           // N1
            || (secs == 2 && out + 1 >= atouts && az[jr][f] != mtr2pr[ATOUT] && az[jr][f] != mtr3pr[ATOUT])  // N2
            || (secs == 1 && out >= atouts && atouts == 3)                                            // N3
            || (secs == 1 && out >= atouts && atouts == 4)                                            // N4
            || (secs == 1 && out >= atouts + 1 && atouts <= 7)                                        // N5
            || (secs == 0 && out > atouts - p && atouts == 3)                                         // N6
            || (secs == 0 && out > atouts - p + 3 && (nbfausse > 1 || coupprni > 1 || nA > 0))        // N7-N9
            || (secs == 0 && out > atouts - p + 2 && atouts <= 7 && (nbfausse > 1 || coupprni > 1 || nA > 0))  // N10-N12
            || (secs == 0 && out >= atouts - p + 1 && atouts <= 5)                                    // N13
            || (sousDeux && out + 1 >= atouts && cart_bass > 0 && (nbfausse > 1 || coupprni > 1))    // N14, N15
            || (sousDeux && out >= atouts && cart_bass > 0)                                           // N16
            || (max[jr][jr] == mtr2pr[ATOUT] && out >= atouts && cart_bass > 0 && deuxSeul)           // N17
            || (sousDeux && out + 1 >= atouts && cart_bass > 0 && nA > 0)                             // N18
            || (secs == 2 && out + 1 == atouts && nbfausse > 0 && cart_bass > 0)                      // N19
            || (secs == 1 && out == atouts && nbfausse > 0 && cart_bass > 0);                         // N20

        if (!arret) {
            // The trump pick scans, each from the top.
            for (gh = n; gh >= 1; --gh) {                                                // L1
                const int c = az[jr][gh];
                if (c == mtrpr[ATOUT] && en(*this, gh - 1) == mtr3pr[ATOUT] && out > 2) {
                    f = gh - 1;
                    return EP_CHOISI;
                }
                if (c == mtr2pr[ATOUT] && en(*this, gh - 1) == mtr3pr[ATOUT] && en(*this, gh + 1) != mtrpr[ATOUT]) {
                    f = gh;
                    return EP_CHOISI;
                }
            }
            if (max[jr][dev] < mtr2pr[ATOUT] && max[jr][dum] < mtr2pr[ATOUT] && max[jr][duf] < mtr2pr[ATOUT]
                && atouts > 3) {                                                         // L2
                for (gh = n; gh >= 1; --gh)
                    if (az[jr][gh] == mtrpr[ATOUT] && entre(en(*this, gh - 3), 2, 19)) {
                        f = gh - 3;
                        return EP_CHOISI;
                    }
            }
            if ((sequence >= 3 && tete_sequence != mtrpr[ATOUT])
                || (sequence == 2 && tete_sequence == mtr2pr[ATOUT])) {                 // L3
                const int k = fenteDe(*this, tete_sequence);
                if (k != 0) {
                    f = k;
                    return EP_CHOISI;
                }
            }
            const int bandes[4][3] = {{10, 14, 1}, {15, 16, 1}, {7, 10, 0}, {2, 21, 1}};  // L4-L7
            for (const auto &b : bandes) {
                for (gh = n; gh >= 1; --gh) {
                    const int c = az[jr][gh];
                    if (entre(c, b[0], b[1]) && !(b[2] == 1 && c == mtrpr[ATOUT])) {
                        f = gh;
                        return EP_CHOISI;
                    }
                }
            }
        }
    }

    // The last pair: the higher of two trumps against the one out.
    if (atouts == 2 && out == 1 && !petit) return EP_CHOISI;
    return EP_RIEN;
}

// ---- Whether to keep drawing trumps ---------------------------------------------------------

int Moteur::epInsiste()
{
    const int atouts = nb[ATOUT][jr], out = atoutsDehors(*this), secs = nbce[jr];
    const bool petit = petitTenu(*this);
    const int p = petit ? 1 : 0;
    const bool maitre = max[jr][jr] == mtrpr[ATOUT];
    const bool defenseur = max[jr][dum] >= mtr2pr[ATOUT] || max[jr][duf] >= mtr2pr[ATOUT] || max[jr][dev] >= mtr2pr[ATOUT];

    // Every rule runs; the last that holds sets the verdict.
    insistepas = -1;                                                                      // R1
    if (secs == 2 && out >= atouts - p) insistepas = 1;                                  // R2
    if (secs == 2 && out + 1 >= atouts && !maitre) insistepas = 1;                       // R3
    if (secs == 1 && verdict(VERDICT_A, false, atouts, out, petit, maitre, defenseur)) insistepas = 0;  // R4
    if (secs == 1 && verdict(VERDICT_B, true, atouts, out, petit, maitre, defenseur)) insistepas = 1;   // R5
    if (secs == 0 && (verdict(VERDICT_C, false, atouts, out, petit, maitre, defenseur) || out > 7))     // R6
        insistepas = 0;
    if (secs == 0 && verdict(VERDICT_D, true, atouts, out, petit, maitre, defenseur)) insistepas = 1;   // R7
    if (18 - pli - atouts == 1 && nbfausse == 0 && nb_pasmaitresse == 0 && pli <= 14) {  // R8
        for (gh = dernierSlot(*this); gh >= 1; --gh)
            for (int s = 1; s <= 4; ++s)
                if (az[jr][gh] == mtrpr[s] && ntour[s] <= 1 && acoupe[duf][s] == 0 && acoupe[dum][s] == 0
                    && acoupe[dev][s] == 0)
                    insistepas = 0;
    }
    if (secs == 3) insistepas = 1;                                                       // R9

    if (insistepas == 0 && cart_bass == 0 && deuxsoum == 0) return EP_CHOIX_ATOUT;      // R10
    if (insistepas == 0 && longue_forte > 1 && toutmaitre > 2 && deuxsoum == 0) return EP_CHOIX_ATOUT;
    if (insistepas == -1) return EP_CHOIX_ATOUT;
    return EP_COTES;
}

// ---- Which trump to lead ------------------------------------------------------------------

int Moteur::epChoixAtout()
{
    const int atouts = nb[ATOUT][jr], out = atoutsDehors(*this), secs = nbce[jr];
    const int vivants = atoutsVivants(*this);
    const int p = petitTenu(*this) ? 1 : 0;
    const int n = dernierSlot(*this);
    const int dehorsL = longueDehors(*this);

    for (f = n; f >= 1; --f) {
        if (!estAtout(az[jr][f])) continue;

        // Step A: the master trump.
        if (az[jr][f] == mtrpr[ATOUT]) {
            if (f > 1 && az[jr][f - 1] == mtr2pr[ATOUT]) {
                if (f > 2 && az[jr][f - 2] == mtr3pr[ATOUT] && atouts > 2) {             // R1a
                    f -= 2;
                    return EP_CHOISI;
                }
                if (vivants <= 10 || atouts <= 4) {                                      // R1b
                    f -= 1;
                    return EP_CHOISI;
                }
                // R2: on to the common checks.
            } else {
                if (pli == 15 && nbfausse == 0 && az[jr][1] == PETIT) return EP_CHOISI;  // R3
                const bool passe = (atouts == 1 && vivants > 3 && secs >= 1 && (pli != 15 || bp == 1))
                    || vivants - atouts > 4 - secs;                                     // R4
                if (!passe) return EP_CHOISI;
            }
        }

        // Step B: the common checks.
        if (secs == 2 && deuxsoum == 0 && dehorsL > 0) {                                 // R5
            for (int g = 1; g <= 4; ++g)
                if (vide(*this, g, ATOUT) == 0 && vide(*this, g, nl) == 1) return EP_LONGUE;
        }
        if (atouts <= 2) continue;                                                       // R6
        if (secs == 2 && out >= atouts - p) continue;                                    // R7
        if (secs == 2 && out + 1 >= atouts && az[jr][f] != mtr2pr[ATOUT] && az[jr][f] != mtr3pr[ATOUT]) continue;  // R8
        if (secs == 1 && ((out > atouts + 1 && (atouts == 3 || atouts == 4)) || (out > atouts + 2 && atouts <= 7)))
            continue;                                                                    // R9
        if (secs == 0
            && ((out > atouts - p + 1 && atouts == 3) || out > atouts - p + 5 || (out > atouts - p + 4 && atouts <= 7)
                || (out > atouts - p + 3 && atouts <= 5)))
            continue;                                                                    // R10

        // Step C: the scans, each from the top.
        for (gh = n; gh >= 1; --gh) {                                                    // R11
            const int c = az[jr][gh];
            if (c == mtrpr[ATOUT] && en(*this, gh - 1) == mtr3pr[ATOUT] && out > 2 && sequence > 1
                && tete_sequence == mtr3pr[ATOUT]) {
                f = gh - 1;
                return EP_CHOISI;
            }
            if (c == mtr2pr[ATOUT] && en(*this, gh - 1) == mtr3pr[ATOUT] && en(*this, gh + 1) != mtrpr[ATOUT]) {
                f = gh;
                return EP_CHOISI;
            }
        }
        if (max[jr][dev] < mtr2pr[ATOUT] && max[jr][dum] < mtr2pr[ATOUT] && max[jr][duf] < mtr2pr[ATOUT] && atouts > 3
            && out < atouts + 3) {                                                       // R12
            for (gh = n; gh >= 1; --gh)
                if (az[jr][gh] == mtrpr[ATOUT] && entre(en(*this, gh - 3), 2, 19)) {
                    f = gh - 3;
                    return EP_CHOISI;
                }
        }
        if ((sequence > 2 && tete_sequence != mtrpr[ATOUT]) || (sequence == 2 && tete_sequence == mtr2pr[ATOUT])) {  // R13
            const int k = fenteDe(*this, tete_sequence);
            if (k != 0) {
                f = k;
                return EP_CHOISI;
            }
        }
        const int bandes[4][3] = {{10, 14, 1}, {15, 16, 1}, {7, 10, 0}, {2, 21, 1}};      // R14-R17
        for (const auto &b : bandes) {
            for (gh = n; gh >= 1; --gh) {
                const int c = az[jr][gh];
                if (entre(c, b[0], b[1]) && !(b[2] == 1 && c == mtrpr[ATOUT])) {
                    f = gh;
                    return EP_CHOISI;
                }
            }
        }
        // R18: pass.
    }
    return EP_COTES;
}

// ---- Side suits before the long suit ------------------------------------------------------

int Moteur::epCotes()
{
    if (nl == 5) return EP_COULEUR;                                                      // R1
    if (merdiq == 1 || cp > 2) return EP_LONGUE;                                         // R2
    const bool ouvre = (toutmaitre > 2 && ent[nl] != prn && nbfausse <= 4 && nbi[ATOUT][prn] > 7)  // R3
        || (toutmaitre > 1 && ent[nl] != prn && nbfausse <= 3 && nbi[ATOUT][prn] > 8)
        || (ent[nl] == 0 && der_entame != ATOUT && der_entame != AUCUNE);
    if (!ouvre) return EP_LONGUE;
    if (nb[nl][jr] + 1 >= nb[ATOUT][jr] || petitTenu(*this)) return EP_LONGUE;         // R4

    for (gh = 1; gh <= 4; ++gh) {
        if (gh == nl || nb[gh][jr] <= 0) continue;
        poub = plusHaute(*this, gh);
        const int t = poub;
        if (t == 0) continue;
        const int c = az[jr][t];
        if ((vide(*this, duf, gh) == 1 && vide(*this, duf, ATOUT) == 1)                  // R5
            || (vide(*this, dum, gh) == 1 && vide(*this, dum, ATOUT) == 1)
            || (vide(*this, dev, gh) == 1 && vide(*this, dev, ATOUT) == 1))
            return EP_LONGUE;
        if (nb[gh][jr] == 1 && ((ent[gh] == 0 && c <= 14 * gh + 13) || (ent[gh] == prn && c <= valetDe(gh)))) {  // R6
            f = t;
            return EP_CHOISI;
        }
        const bool admise = (nb[gh][jr] == 4 && nb[ATOUT][jr] > 8)                      // R7
            || (nb[gh][jr] == 3 && c == mtrpr[gh] && en(*this, t - 1) <= dixDe(gh) && nbfausse == 2 && nb[ATOUT][jr] > 7)
            || (nb[gh][jr] == 4 && nb[ATOUT][jr] > 7 && nb[nl][jr] <= 5 && tot[ATOUT] == 0)
            || ent[gh] == prn;
        if (!admise) continue;
        bool autre = false;                                                              // R8
        for (int s = 1; s <= 4; ++s)
            if (s != gh && ent[s] == prn) autre = true;
        if (autre) continue;
        if (ent[gh] > 0 && ent[gh] != prn) continue;                                     // R9
        if (c == mtrpr[gh]) {
            f = t;
            return EP_CHOISI;
        }
        if (ent[gh] == prn) return EP_COULEUR;
        if (c <= dixDe(gh)) {
            f = t;
            return EP_CHOISI;
        }
        if (nbi[gh][jr] == 4) return EP_COULEUR;
        return EP_LONGUE;
    }
    return EP_LONGUE;
}

// ---- The long suit --------------------------------------------------------------------------

int Moteur::epLongue()
{
    // Without a long suit the section has no suit to lead: on to the main suit choice.
    if (nl < 1 || nl > 4) return EP_COULEUR;
    const int n = dernierSlot(*this);
    const int out = atoutsDehors(*this);
    const int restantes = restent(*this, nl), dehorsL = longueDehors(*this);
    const int valet = valetDe(nl);
    const int def[3] = {duf, dum, dev};

    // Step A: a lone defender still following who may hold trumps.
    if (cp <= 2 && nbce[jr] == 2 && out >= nb[ATOUT][jr] - 2) {
        for (int k = 0; k < 3; ++k) {
            const int x = def[k], y = def[(k + 1) % 3], z = def[(k + 2) % 3];
            if (!(vide(*this, x, ATOUT) == 0 && vide(*this, x, nl) == 0 && vide(*this, y, nl) == 1 && vide(*this, z, nl) == 1))
                continue;
            i = plusHaute(*this, nl);
            if (i == 0) continue;
            const int c = az[jr][i], b = en(*this, i - 1);
            if (nbfausse > 1 && restantes >= nb[nl][jr] && c != mtrpr[nl] && (c != mtr2pr[nl] || b != mtr3pr[nl]))
                return EP_COULEUR;                                                       // A1
        }
    }

    // Step B: whether the long suit is attacked.
    int vides = 0;
    bool videsSecs = true;
    for (int x : def) {
        if (vide(*this, x, nl) == 1) {
            ++vides;
            if (vide(*this, x, ATOUT) != 1) videsSecs = false;
        }
    }
    const bool attaque = (vides == 0 && dehorsL > 2) || (vides == 0 && dehorsL > 0 && nbce[jr] == 2)
        || (vides >= 1 && vides <= 2 && videsSecs);

    if (attaque) {
        // Step C: the master of the long suit.
        for (f = n; f >= 1; --f) {
            const int c = az[jr][f], b = en(*this, f - 1);
            if (c == dameDe(nl) && b == valet && en(*this, f + 1) != roiDe(nl) && ntour[nl] == 0 && maitre[nl] == roiDe(nl)
                && toutmaitre <= 2) {                                                    // C1
                f -= 1;
                return EP_CHOISI;
            }
            if (c != mtrpr[nl]) continue;
            if (b == mtr2pr[nl] && dehorsL <= 2 && pasdonnerpiece == 1) {               // C2
                f -= 1;
                return EP_CHOISI;
            }
            if (b == mtr2pr[nl] && dehorsL > 2 && dehorsL <= 4) {                       // C3
                f -= 1;
                return EP_CHOISI;
            }
            if (dehorsL > 4) return EP_CHOISI;                                          // C4
            if (dehorsL > 3 && ntour[nl] == 1) return EP_CHOISI;                        // C5
            if (dehorsL > 2 && ntour[nl] == 1 && nbi[ATOUT][jr] <= 7) return EP_CHOISI;  // C6
            if (dehorsL > 3 && forcage == 1) return EP_CHOISI;                          // C7
            if (dehorsL > 0 && nbce[jr] == 2 && (c < valet || pasdonnerpiece == 0)) return EP_CHOISI;  // C8
            if (c >= valet && dehorsL > 0 && nbce[jr] == 2 && pasdonnerpiece == 1 && out < nb[ATOUT][jr])
                return EP_COULEUR;                                                       // C9
        }

        // Step D: the master again, and the pair under the master.
        for (f = n; f >= 1; --f)                                                         // D1
            if (az[jr][f] == mtrpr[nl] && dehorsL > 1 && nbce[jr] > 0) return EP_CHOISI;
        for (f = n; f >= 1; --f)                                                         // D2
            if (az[jr][f] == mtr2pr[nl] && en(*this, f - 1) == mtr3pr[nl] && ntour[nl] <= 1) {
                f -= 1;
                return EP_CHOISI;
            }
        bool paire = false;  // one defender following with trumps, another void in the suit
        for (int x : def)
            for (int y : def)
                if (x != y && vide(*this, x, nl) == 0 && vide(*this, x, ATOUT) == 0 && vide(*this, y, nl) == 1)
                    paire = true;
        for (f = n; f >= 1; --f)                                                         // D3
            if (az[jr][f] == mtr2pr[nl] && en(*this, f - 1) == mtr3pr[nl] && en(*this, f - 1) < valet && dehorsL > 2
                && nbce[jr] == 2 && paire) {
                f -= 1;
                return EP_CHOISI;
            }
        for (f = n; f >= 1; --f)                                                         // D4
            if (az[jr][f] == mtr2pr[nl] && en(*this, f - 1) == mtr3pr[nl] && az[jr][f] < valet && dehorsL <= 2) {
                f -= 1;
                return EP_CHOISI;
            }

        // Step E: the honour holdings.
        ccnp = nl;
        mari();
        if (pfam[nl] == jr) {                                                            // E1
            f = fenteDe(*this, valet);
            if (f != 0) return EP_CHOISI;
        }
        if (pmar[nl] == jr && ent[nl] == 0) {                                            // E2
            f = fenteDe(*this, cavalierDe(nl));
            if (f != 0) return EP_CHOISI;
        }
        for (f = n; f >= 1; --f) {                                                       // E3
            if (az[jr][f] != mtrpr[nl] || en(*this, f - 1) != mtr2pr[nl]) continue;
            if (f > 2 && en(*this, f - 2) == mtr3pr[nl] && en(*this, f - 2) <= dixDe(nl)) {
                f -= 2;
                return EP_CHOISI;
            }
            if (en(*this, f - 1) <= dixDe(nl)) {
                f -= 1;
                return EP_CHOISI;
            }
        }
    }

    // Step F: the last choices in the long suit.
    if (deuxsoum == 1 && nb[nl][jr] == 2) {                                              // F1
        f = plusHaute(*this, nl);
        if (f != 0) return EP_CHOISI;
    }
    f = plusBasEntre(*this, asDe(nl), dixDe(nl));                                        // F2
    if (f != 0) return EP_CHOISI;
    for (f = 1; f <= n; ++f) {                                                           // F3
        const int c = az[jr][f];
        if (entre(c, valet, roiDe(nl)) && (pasdonnerpiece == 0 || (c != mtrpr[nl] && en(*this, f + 1) != mtrpr[nl])))
            return EP_CHOISI;
    }
    return EP_COULEUR;
}

}  // namespace velmorin64
