// The taker's general lead: its entry calls, its first rules, the chain of sections and the
// one path by which every choice leaves the hand; here also the main suit choice, the trump
// leads by trump counts and the last leads, which always choose.
#include "play/EntamePreneur.h"

namespace velmorin64 {

using namespace entame_preneur;

void Moteur::epEntree()
{
    force_main();
    sequences();
    if (nl != 5) test_toutmaitre();
    longueforte();
}

void Moteur::entamepren()
{
    epEntree();
    if (fer[prn] == 2 && az[jr][1] == PETIT) {
        f = 1;
        epChaine(EP_CHOISI);
        return;
    }
    if (fer[prn] == 2 && az[jr][2] == PETIT) {
        f = 2;
        epChaine(EP_CHOISI);
        return;
    }
    if (atoutsDehors(*this) >= nb[ATOUT][jr] && nbce[jr] == 2) {
        longue_forte = 0;
        toutmaitre = 0;
    }
    // Without a long suit after the first trick no entry call sets poub2, yet a hand-over
    // test of the void leads may read it before the drawing assessment does: it starts at 0.
    if (nl == 5 && pli != 0) poub2 = 0;
    epChaine(EP_TROIS_CARTES);
}

void Moteur::epChaine(int etape)
{
    // The sections only go forward, but for the losing-card check's one restart of the suit
    // choice; anything else going back, or out of the chain, ends in the last leads.
    bool relance = false;
    for (int pas = 0; etape != EP_CHOISI && pas < 2 * EP_DERNIER; ++pas) {
        int suite = epSection(etape);
        if (suite != EP_CHOISI) {
            const bool retour = suite <= etape;
            if (suite < EP_TROIS_CARTES || suite > EP_DERNIER || (retour && (relance || suite != EP_COULEUR))
                || (etape == EP_DERNIER && suite != EP_CHOISI))
                suite = etape == EP_DERNIER ? EP_CHOISI : EP_DERNIER;
            else if (retour)
                relance = true;
        }
        etape = suite;
    }
    assert(etape == EP_CHOISI && f >= 1 && f <= dernierSlot(*this) && estCarte(az[jr][f]));
    if (etape != EP_CHOISI || f < 1 || f > dernierSlot(*this) || !estCarte(az[jr][f])) {
        fausse_carte = 0;
        repli(REPLI_ENTAMEPREN);
        return;
    }
    cx = az[jr][f];
    az[jr][f] = AUCUNE;
    fausse_carte = 0;
}

int Moteur::epSection(int etape)
{
    switch (etape) {
    case EP_TROIS_CARTES: return epTroisCartes();
    case EP_ATOUT_SEUL: return epAtoutSeul();
    case EP_FIN_DE_JEU: return epFinDeJeu();
    case EP_PETIT_DEHORS: return epPetitDehors();
    case EP_PLAN: return epPlan();
    case EP_MAITRES_FIN: return epMaitresFin();
    case EP_TIRAGE: return epTirage();
    case EP_LONGUE_MAITRES: return epLongueMaitres();
    case EP_VIDES: return epVides();
    case EP_ATOUTS_HAUTS: return epAtoutsHauts();
    case EP_INSISTE: return epInsiste();
    case EP_CHOIX_ATOUT: return epChoixAtout();
    case EP_COTES: return epCotes();
    case EP_LONGUE: return epLongue();
    case EP_COULEUR: return epCouleur();
    case EP_PERDANTES: return epPerdantes();
    case EP_COMPTES: return epComptes();
    default: return epDernier();
    }
}

// ---- The last-trump choice --------------------------------------------------------------

// Over the master of s in slot f: the one trump instead, when it is the master trump, one
// trump is out and s has been led.
void Moteur::epDernierAtout(int s)
{
    if (max[jr][jr] == mtrpr[ATOUT] && nbat == 19 && nb[ATOUT][jr] == 1 && ntour[s] > 0) {
        if (estAtout(az[jr][1]))
            f = 1;
        else if (estAtout(az[jr][2]))
            f = 2;
    }
}

// ---- The main suit choice ---------------------------------------------------------------

int Moteur::epCouleur()
{
    const int atouts = nb[ATOUT][jr], out = atoutsDehors(*this);
    const int perdantes = plusieur_soum + nbfausse;

    // Step A: whether the suit choice applies at all.
    poub = excuseTenue(*this) ? 1 : 0;
    const bool applique = (nbfausse > 0 && nl != 5)
        || (nl == 5 && (nbfausse > 2 || perdantes > 2 || (perdantes > 1 && petitTenu(*this))))
        || 18 - pli - atouts - poub == perdantes
        || (nbfausse > 0 && nl == 5 && carte_a_pousser == 1)
        || (nbfausse == 0 && out >= atouts && nbce[jr] == 2);
    if (!applique) return EP_COMPTES;

    // Step B: force a defender who may still hold trumps in a suit he is void in.
    for (poub = 1; poub <= 4; ++poub) {
        if (poub == prn || cpe[jr][poub][ATOUT] != 0) continue;
        for (gh = 1; gh <= 4; ++gh) {
            if (gh == nl || nb[gh][jr] == 0 || cpe[jr][poub][gh] != 1) continue;
            i = plusBasse(*this, gh);
            if (i == 0) continue;
            const int c = az[jr][i];
            const bool candidate = c != mtrpr[gh]
                || (c < valetDe(gh)
                    && (out > atouts || out > 3
                        || (out == 2 && !(az[jr][1] == mtr2pr[ATOUT] && az[jr][2] == mtrpr[ATOUT]))
                        || (out == 1 && az[jr][1] != mtrpr[ATOUT])));
            if (candidate && (nb[gh][jr] == 1 || nbfausse == 1)) {
                f = i;
                return EP_CHOISI;
            }
        }
    }

    // Step C: cash the suits once the trumps are drawn or every defender has discarded.
    poub2 = out == 0 || (adefausse[dum] == 1 && adefausse[duf] == 1 && adefausse[dev] == 1) ? 1 : 0;
    if (poub2 == 1 && nbfausse == 1 && (atouts > 1 || (atouts == 1 && !petitTenu(*this)))) {
        for (gh = 1; gh <= 4; ++gh) {
            if (!(cpe[jr][dum][gh] == 0 || cpe[jr][duf][gh] == 0 || cpe[jr][dev][gh] == 0)) continue;
            if (nb[gh][jr] <= 0) continue;
            f = plusHaute(*this, gh);
            if (f == 0) continue;
            const int c = az[jr][f], b = en(*this, f - 1), b2 = en(*this, f - 2);
            if (c < mtr2pr[gh]) return EP_CHOISI;                                  // C1
            if (c == mtr2pr[gh] && b == mtr3pr[gh]) {                              // C2
                f -= 1;
                return EP_CHOISI;
            }
            if (c == mtr2pr[gh]) return EP_CHOISI;                                 // C3
            if (c == mtrpr[gh] && b != mtr2pr[gh] && b >= asDe(gh) && restent(*this, gh) > 2) {
                f -= 1;                                                            // C4
                return EP_CHOISI;
            }
            if (f > 1 && c == mtrpr[gh] && b == mtr2pr[gh] && b2 != mtr3pr[gh] && b2 >= asDe(gh)
                && restent(*this, gh) > 3) {
                f -= 2;                                                            // C5
                return EP_CHOISI;
            }
        }
    }

    // Step D: the side suits the taker opened or led last.
    for (fi = 1; fi <= 4; ++fi) {
        if (fi == nl || nb[fi][prn] <= 0 || !(ent[fi] == prn || der_entame == fi)) continue;
        const int n = nb[fi][jr];
        const bool compte = n + tot[fi] + totpr[fi] <= 10;
        bool abandon = false;
        for (f = dernierSlot(*this); f >= 1 && !abandon; --f) {
            const int c = az[jr][f], b = en(*this, f - 1);
            if (c == mtrpr[fi]) {
                if ((b != mtr2pr[fi] && sansCoupe(*this, fi) && compte && n > 1)             // D1
                    || (b != mtr2pr[fi] && nbce[prn] == 2 && n > 1                          // D2
                        && ((cpe[prn][dum][fi] == 0 && cpe[prn][dum][ATOUT] == 0)
                            || (cpe[prn][duf][fi] == 0 && cpe[prn][duf][ATOUT] == 0)
                            || (cpe[prn][dev][fi] == 0 && cpe[prn][dev][ATOUT] == 0)))
                    || (b == mtr2pr[fi] && sansCoupe(*this, fi) && compte && n > 2)) {        // D3
                    epDernierAtout(fi);
                    return EP_CHOISI;
                }
                if (nbce[prn] == 3) return EP_CHOISI;                                   // D4
                if (n > 1 && (atouts == 0 || (atouts == 1 && nbat <= 19))) {            // D5
                    if (coupeur(*this, fi)) {
                        abandon = true;
                        continue;
                    }
                    return EP_CHOISI;
                }
            }
            if (c == mtr2pr[fi] && b == mtr3pr[fi] && sansCoupe(*this, fi) && compte) {  // D6
                f -= 1;
                return EP_CHOISI;
            }
        }
        if (abandon) continue;
        ccnp = fi;
        mari();
        if (pfam[fi] == jr) {                                                           // D7
            f = fenteDe(*this, valetDe(fi));
            if (f != 0) return EP_CHOISI;
        }
        if (cp > 2) {                                                                   // D8
            for (f = 1; f <= dernierSlot(*this); ++f)
                if (entre(az[jr][f], asDe(fi), dameDe(fi)) && az[jr][f] != mtrpr[fi]) return EP_CHOISI;
        }
    }
    return EP_PERDANTES;
}

// ---- Side-suit masters and losing cards ----------------------------------------------------

// The losing-card check: with the Petit in hand the first losing card found is put aside and
// the suit choice runs again; in that second run the put-aside card is the one led.
int Moteur::epControle()
{
    if (fausse_carte == 0 && petitTenu(*this)) {
        fausse_carte = az[jr][f];
        c2x = f;
        return EP_COULEUR;
    }
    if (petitTenu(*this)) f = c2x;
    return EP_CHOISI;
}

int Moteur::epPerdante(int s)
{
    const int n = dernierSlot(*this);
    for (f = 1; f <= n; ++f) {                                                          // S1
        const int c = az[jr][f];
        if (petiteCarte(c, s) && c != fausse_carte && c != mtrpr[s]) return epControle();
    }
    poub = 0;                                                                           // S2
    for (f = 1; f <= n; ++f)
        if (deLaCouleur(az[jr][f], s)) poub = az[jr][f];
    if (poub != 0 && poub != mtrpr[s]) {
        for (f = 1; f <= n; ++f)
            if (deLaCouleur(az[jr][f], s) && az[jr][f] != fausse_carte) return epControle();
    }
    if (fer[prn] > 0 && nbce[jr] <= 1) {                                                // S3
        for (f = 1; f <= n; ++f)
            if (deLaCouleur(az[jr][f], s) && az[jr][f] != fausse_carte) return epControle();
    }
    return EP_RIEN;
}

int Moteur::epPerdantes()
{
    const int atouts = nb[ATOUT][jr];
    // The suits a defender opened, in a garde sans or contre without a long suit, as long as
    // dealt as every other suit now is.
    auto ouverteParDefense = [&](int s) {
        if (!(cp > 2 && ent[s] != 0 && ent[s] != prn && nb[s][prn] > 0 && nl == 5)) return false;
        for (int t = 1; t <= 4; ++t)
            if (t != s && nbi[s][prn] < nb[t][prn]) return false;
        return true;
    };

    // Step A: the masters of the suits the defence opened.
    for (fi = 1; fi <= 4; ++fi) {
        if (!ouverteParDefense(fi)) continue;
        const int n = nb[fi][jr];
        const bool compte = n + tot[fi] + totpr[fi] <= 10;
        bool abandon = false;
        for (f = dernierSlot(*this); f >= 1 && !abandon; --f) {
            const int c = az[jr][f], b = en(*this, f - 1);
            if (c == mtrpr[fi]) {
                if ((b != mtr2pr[fi] && sansCoupe(*this, fi) && compte && n >= 2)            // A1
                    || (b == mtr2pr[fi] && sansCoupe(*this, fi) && compte && n >= 3)) {       // A2
                    epDernierAtout(fi);
                    return EP_CHOISI;
                }
                if (nbce[prn] == 3) return EP_CHOISI;                                   // A3
                if (n >= 2 && (atouts == 0 || (atouts == 1 && nbat <= 19))) {          // A4
                    if (coupeur(*this, fi)) {
                        abandon = true;
                        continue;
                    }
                    return EP_CHOISI;
                }
            }
            if (c == mtr2pr[fi] && b == mtr3pr[fi] && sansCoupe(*this, fi) && compte) {  // A5
                f -= 1;
                return EP_CHOISI;
            }
        }
        if (abandon) continue;
        ccnp = fi;                                                                      // A6
        mari();
        if (pfam[fi] == jr) {
            f = fenteDe(*this, valetDe(fi));
            if (f != 0) return EP_CHOISI;
        }
    }

    // Step B: a losing card of those suits.
    for (fi = 1; fi <= 4; ++fi) {
        if (!ouverteParDefense(fi)) continue;
        const int r = epPerdante(fi);
        if (r != EP_RIEN) return r;
    }

    // Step C: a losing card of the suits the taker opened or led last.
    for (fi = 1; fi <= 4; ++fi) {
        if (!(nb[fi][prn] > 0 && fi != nl && (ent[fi] == prn || der_entame == fi))) continue;
        const int r = epPerdante(fi);
        if (r != EP_RIEN) return r;
    }

    // Step D: the masters by suit order, longest first.
    ordre2();
    for (gh = 4; gh >= 1; --gh) {
        const int s = ord[gh];
        if (s == nl || s < 1 || s > 4) continue;
        const int n = nb[s][jr];
        const bool compte = tot[s] + totpr[s] <= 10;
        // The defender out of trumps while the other two still follow s.
        auto motif = [&](int sec, int x, int y) {
            return cpe[prn][sec][ATOUT] == 1 && cpe[prn][x][s] == 0 && cpe[prn][y][s] == 0;
        };
        const bool motifs = motif(dum, duf, dev) || motif(duf, dum, dev) || motif(dev, dum, duf);
        bool versD15 = false;
        for (f = dernierSlot(*this); f >= 1 && !versD15; --f) {
            const int c = az[jr][f], b = en(*this, f - 1);
            if (c == mtrpr[s]) {
                if (b != mtr2pr[s] && ((sansCoupe(*this, s) && compte && n >= 2)         // D1
                                       || (motifs && compte && n >= 2)))                 // D2-D4
                    return EP_CHOISI;
                if (b == mtr2pr[s] && ((sansCoupe(*this, s) && compte && n >= 3)         // D5
                                       || (motifs && compte && ntour[s] + n >= 3)))      // D6-D8
                    return EP_CHOISI;
                if (nbce[prn] == 3) return EP_CHOISI;                                   // D9
            }
            if (c == mtr2pr[s] && b == mtr3pr[s] && ntour[s] <= 1 && sansCoupe(*this, s)) {  // D10
                f -= 1;
                return EP_CHOISI;
            }
            if (c == mtrpr[s] && ent[s] == 0
                && ((b != mtr2pr[s] && n == 1) || (b == mtr2pr[s] && n == 2))) {         // D11, D12
                versD15 = true;
                continue;
            }
        }
        if (!versD15) {
            ccnp = s;                                                                   // D13
            mari();
            if (pfam[s] == jr) {
                f = fenteDe(*this, valetDe(s));
                if (f != 0) return EP_CHOISI;
            }
            if (pmar[s] == jr && ent[s] == 0) {                                         // D14
                f = fenteDe(*this, cavalierDe(s));
                if (f != 0) return EP_CHOISI;
            }
        }
        if (gh == 4 && n > nb[ord[3]][jr]) {                                            // D15
            const int r = epPerdante(s);
            if (r != EP_RIEN) return r;
        }
    }

    // Step E: a losing card of any opened suit.
    for (fi = 1; fi <= 4; ++fi) {
        if (ent[fi] == 0 || fi == nl) continue;
        const int r = epPerdante(fi);
        if (r != EP_RIEN) return r;
    }

    // Step F: the lowest card of a suit not headed by its master, longest suit first.
    for (gh = 4; gh >= 1; --gh) {
        const int s = ord[gh];
        if (s == nl || s < 1 || s > 4 || nb[s][jr] <= 0) continue;
        i = plusHaute(*this, s);
        if (i == 0 || az[jr][i] == mtrpr[s]) continue;
        if (!petitTenu(*this) || der_entame == AUCUNE || nb[s][jr] > 2) {
            f = plusBasse(*this, s);
            return EP_CHOISI;
        }
    }
    return EP_COMPTES;
}

// ---- Trump leads by trump counts -------------------------------------------------------------

namespace {

// Live trumps above which the run of the three top trumps, or of the two, is not led; -1 for
// no row. Rows by the taker's trumps, columns by the defenders known out of trumps.
int seuilTroisHauts(int atouts, int secs)
{
    static constexpr int t[2][9] = {{9, 12, 14, 15, 16, 17, 15, 16, 17}, {7, 10, 12, 13, 14, 15, 13, 14, 15}};
    if (secs < 0 || secs > 1 || atouts < 3 || atouts > 11) return -1;
    return t[secs][atouts - 3];
}
int seuilDeuxHauts(int atouts, int secs)
{
    static constexpr int t[2][9] = {{6, 8, 10, 11, 12, 13, 14, 14, 15}, {5, 7, 9, 10, 11, 12, 13, 13, 14}};
    if (secs < 0 || secs > 1 || atouts < 2 || atouts > 10) return -1;
    return t[secs][atouts - 2];
}

}  // namespace

int Moteur::epComptes()
{
    const int atouts = nb[ATOUT][jr], out = atoutsDehors(*this), vivants = atoutsVivants(*this);
    const int secs = nbce[jr];
    const int n = dernierSlot(*this);

    // Step A: a losing card of an opened suit when the taker's trumps clearly outnumber those
    // out; the put-aside card is not skipped here.
    if (out + 2 < atouts || out == 0 || (out == 1 && nbfausse == 0 && atouts >= 2)) {
        for (fi = 1; fi <= 4; ++fi) {
            if (fi == nl || !(ent[fi] != 0 || (nbfausse == 1 && out == 0))) continue;
            for (f = 1; f <= n; ++f)
                if (petiteCarte(az[jr][f], fi) && az[jr][f] != mtrpr[fi]) return epControle();
            poub = 0;
            for (f = 1; f <= n; ++f)
                if (deLaCouleur(az[jr][f], fi)) poub = az[jr][f];
            if (poub != 0 && poub != mtrpr[fi]) {
                for (f = 1; f <= n; ++f)
                    if (deLaCouleur(az[jr][f], fi)) return epControle();
            }
        }
    }

    // Step B: the trump walk.
    if (out > atouts && secs == 2) return EP_DERNIER;                                   // B0
    const int avecExcuse = excuseTenue(*this) ? 1 : 0;
    enum { MAITRE, BARRES, FIN };
    for (f = n; f >= 1; --f) {
        const int t = az[jr][f];
        if (!estAtout(t)) continue;
        int etape = BARRES;
        if (t == mtrpr[ATOUT] && t != PETIT) {
            etape = MAITRE;
            const int b = en(*this, f - 1);
            if (b == mtr2pr[ATOUT] && b != PETIT) {
                // The two top trumps, and perhaps the third below them.
                const int b2 = en(*this, f - 2);
                if (b2 == mtr3pr[ATOUT] && atouts > 2 && b2 != PETIT) {
                    if (pli > 12 && nbfausse == 0 && az[jr][1] == PETIT) {              // M1
                        f -= 2;
                        return EP_CHOISI;
                    }
                    const int seuil = seuilTroisHauts(atouts, secs);                      // M2
                    if (!(seuil >= 0 && vivants > seuil)) {
                        f -= 2;
                        return EP_CHOISI;
                    }
                }
                if (pli > 13 && nbfausse == 0 && az[jr][1] == PETIT) {                  // M3
                    f -= 1;
                    return EP_CHOISI;
                }
                const int seuil = seuilDeuxHauts(atouts, secs);                           // M4
                const bool egal = atouts >= 3 && atouts <= 8 && vivants == seuil && prn_ajoue[ATOUT] == 0;
                if (!(seuil >= 0 && (vivants > seuil || egal))) {
                    f -= 1;
                    return EP_CHOISI;
                }
                etape = BARRES;
            } else if (b == mtr2pr[ATOUT]) {
                etape = BARRES;  // the second master is the Petit
            } else {
                // The lone master.
                const int sansExcuse = 21 - nbat - xse;
                if (cp <= 2 && pli == 16 && secs >= 1 && bp == 1 && atouts == 2 && out == 3
                    && entre(b, 2, 21)) {                                               // L1
                    f -= 1;
                    return EP_CHOISI;
                }
                if (pli == 15 && nbfausse == 0 && az[jr][1] == PETIT) return EP_CHOISI;  // L2
                if ((atouts == 1 && sansExcuse > 2 && secs >= 1 && (pli != 15 || bp == 1))  // L3
                    || (atouts == 1 && sansExcuse > 4 - secs)                           // L4
                    || (atouts == 2 && vivants > 5 - secs && cart_bass > 0)             // L5
                    || (atouts == 2 && vivants > 6 - secs)                              // L6
                    || (atouts == 3 && vivants > 8 - secs)                              // L7
                    || (atouts == 4 && vivants > 10 - secs)                             // L8
                    || (atouts == 5 && vivants > 12 - secs)                             // L9
                    || (atouts > 5 && out > 1)                                          // L10
                    || (bp == 1 && (out > 4 || (out == 4 && b != mtr3pr[ATOUT]) || (secs == 2 && out > 2))))  // L11
                    etape = BARRES;
                else
                    return EP_CHOISI;                                                   // L12
            }
        }

        // The trump-count gates, then the trump scans.
        if (etape == BARRES) {
            bool scans = true;
            if (atouts <= 2) {
                scans = false;
            } else if (!(atouts + avecExcuse == 18 - pli && bp != 0)) {
                if ((secs == 2 && out >= atouts)                                        // G1
                    || (secs == 2 && out + 1 >= atouts && t != mtr2pr[ATOUT] && t != mtr3pr[ATOUT])  // G2
                    || (secs == 1 && out > atouts && atouts == 3)                        // G3
                    || (secs == 1 && out > atouts && atouts == 4)                        // G4
                    || (secs == 1 && out > atouts + 1 && atouts > 4)                     // G5
                    || (secs == 0 && out > atouts && atouts == 3)                        // G6
                    || (secs == 0 && out > atouts + 1 && atouts <= 7)                    // G7
                    || (secs == 0 && out > atouts + 3))                                  // G8
                    scans = false;
            }
            if (scans) {
                for (gh = n; gh >= 1; --gh) {                                           // T1
                    if (az[jr][gh] == mtr2pr[ATOUT] && en(*this, gh - 1) == mtr3pr[ATOUT]
                        && en(*this, gh + 1) != mtrpr[ATOUT] && out <= 5 - secs) {
                        f = gh;
                        return EP_CHOISI;
                    }
                }
                if ((sequence > 2 && tete_sequence != mtrpr[ATOUT])                      // T2
                    || (sequence == 2 && tete_sequence == mtr2pr[ATOUT])) {
                    for (gh = n; gh >= 1; --gh)
                        if (az[jr][gh] == tete_sequence) {
                            f = gh;
                            return EP_CHOISI;
                        }
                }
                for (gh = n; gh >= 1; --gh)                                             // T3
                    if (entre(az[jr][gh], 10, 14)) {
                        f = gh;
                        return EP_CHOISI;
                    }
                for (gh = n; gh >= 1; --gh) {                                           // T4
                    const int c = az[jr][gh];
                    if (entre(c, 2, 21) && c != mtrpr[ATOUT] && c != max[jr][jr]) {
                        f = gh;
                        return EP_CHOISI;
                    }
                }
            }
        }

        // The two-trump finish: the higher of two trumps when one trump is out.
        if (atouts == 2 && out == 1 && !petitTenu(*this)) return EP_CHOISI;
    }
    return EP_DERNIER;
}

// ---- The last leads -------------------------------------------------------------------------

int Moteur::epDernier()
{
    const int n = dernierSlot(*this);

    // Step A: the long suit, its master first.
    if (nl != 5) {
        for (f = n; f >= 1; --f)
            if (deLaCouleur(az[jr][f], nl) && az[jr][f] == mtrpr[nl]) return EP_CHOISI;
        for (f = n; f >= 1; --f)
            if (deLaCouleur(az[jr][f], nl)) return EP_CHOISI;
    }

    // A defender may ruff s where the taker cannot draw the trumps: its master stays home.
    auto sure = [&](int s) {
        if (fer[jr] == 0) return true;
        if (cpe[jr][dev][s] == 0 && cpe[jr][dum][s] == 0 && cpe[jr][duf][s] == 0) return true;
        int videsSecs = 0, vides = 0;
        const int def[3] = {dev, dum, duf};
        for (int x : def) {
            vides += cpe[jr][x][s];
            if (cpe[jr][x][s] == 1 && cpe[jr][x][ATOUT] == 1) ++videsSecs;
        }
        return vides == 1 && videsSecs == 1;
    };

    // Step B: the suit led last.
    if (der_entame >= 1 && der_entame <= 4) {
        const int s = der_entame;
        if (sure(s)) {                                                                  // B1
            for (f = n; f >= 1; --f)
                if (az[jr][f] == mtrpr[s]) return EP_CHOISI;
        }
        ccnp = s;                                                                       // B2
        mari();
        if (pfam[s] == jr) {
            f = fenteDe(*this, valetDe(s));
            if (f != 0) return EP_CHOISI;
        }
        f = plusBasse(*this, s);                                                        // B3
        if (f != 0) return EP_CHOISI;
    }

    // Step C: side masters and honour holdings without the king.
    for (fi = 1; fi <= 4; ++fi) {
        if (sure(fi)) {                                                                 // C1
            for (f = n; f >= 1; --f)
                if (az[jr][f] == mtrpr[fi]) {
                    if (nb[fi][jr] > 1 || ntour[fi] > 0 || pli == 16) return EP_CHOISI;
                    break;
                }
        }
        ccnp = fi;                                                                      // C2
        mari();
        if (pfam[fi] == jr) {
            f = fenteDe(*this, valetDe(fi));
            if (f != 0) return EP_CHOISI;
        }
        if (pmar[fi] == jr && ent[fi] == 0) {                                           // C3
            f = fenteDe(*this, cavalierDe(fi));
            if (f != 0) return EP_CHOISI;
        }
    }

    // Step D: the lowest card of the first side suit held.
    for (fi = 1; fi <= 4; ++fi) {
        f = plusBasse(*this, fi);
        if (f != 0) return EP_CHOISI;
    }

    // Step E: the master trump.
    f = fenteDe(*this, mtrpr[ATOUT]);
    if (f != 0) return EP_CHOISI;

    // Step F: the lowest trump, past the Excuse and the Petit.
    f = 1;
    if (az[jr][1] == EXCUSE) {
        if (az[jr][2] != PETIT)
            f = 2;
        else if (pli <= 15)
            f = 3;
    }
    if (az[jr][1] == PETIT) f = 2;
    return EP_CHOISI;
}

}  // namespace velmorin64
