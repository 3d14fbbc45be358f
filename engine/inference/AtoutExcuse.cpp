// Per-card inference on tricks of trumps: leads into empty hands, the defender climbing over
// the taker, the trump the defence still holds, the Excuse given on trumps, the master drawn.
#include <cassert>
#include <initializer_list>

#include "inference/Parcours.h"
#include "model/Moteur.h"

namespace velmorin64 {

namespace {
// Trumps and the Excuse are numbered 21 or less, so neither passes this test.
bool cote(int c) { return c > 21 && c < NB_CARTES; }
}  // namespace

// Two proofs that a trump lead by the taker meets empty hands: all three defenders discard side
// cards after trick 8, or the engine already marks all three trumpless after trick 10. The second
// needs no full trick.
void Moteur::csTireDansLeVide()
{
    if (cp > 2 || cnp != 0 || mtr != prn) return;
    const bool troisSecs = cpe[moi][duf][0] == 1 && cpe[moi][dum][0] == 1 && cpe[moi][dev][0] == 1;
    if ((crt == 4 && jr == dev && cote(p[2]) && cote(p[3]) && cote(p[4]) && pli > 8)
        || (troisSecs && pli > 10
            && ((crt == 1 && jr == prn) || (crt == 2 && jr == duf) || (crt == 3 && jr == dum))))
        atiredanslevide = 1;
}

// The last player gives away the leader: if the taker plays fourth, duf led. A trick led by the
// taker leaves meneur at 0 and ends here.
void Moteur::csEnMontant()
{
    if (crt != 4 || cnp != 0 || mtr == prn || !(p[1] > 0 && p[1] < maitre[0])) return;
    int meneur = 0;
    if (jr == prn) meneur = duf;
    else if (jr == duf) meneur = dum;
    else if (jr == dum) meneur = dev;
    if (meneur == 0 || mtr != meneur) return;
    for (int k = 2; k <= 4; ++k)
        if (p[k] == EXCUSE) {
            // An Excuse hides whether its player could have gone higher, so it is accepted only
            // from a seat already marked out of trumps.
            const int qui = siegeApres(meneur, k - 1);
            if (cpe[moi][qui][0] != 1) return;
        }
    en_montant = meneur;
}

// Defenders must overtrump when they can. A taker's trump that wins below the master therefore
// leaves them, at best, the next trump below it that is not accounted for.
void Moteur::csAtoutEnDef()
{
    if (crt == 4 && cnp == 0 && mtr == prn && jr == dev && p[2] != EXCUSE && p[3] != EXCUSE
        && p[4] != EXCUSE && p[1] < maitre[0] && p[2] != p[1] - 1 && p[3] != p[1] - 1
        && p[4] != p[1] - 1) {
        atout_en_def = p[1] - 1;
        const int nJoues = atoutsJoues();
        // With 15 led the bound starts at 14; if 14 has been played it drops further. A drop can
        // land on a card of a list already passed, hence the restarts; the count only caps the
        // loop.
        for (int garde = 0; garde < 200; ++garde) {
            if (poiprn != 0) baisseSur(atout_en_def, poi[prn], dansLigne(cour, NPOI));
            if (baisseSur(atout_en_def, tc, nJoues)) continue;
            if (poidef >= 1 && poidef <= 4) baisseSur(atout_en_def, poi[poidef], dansLigne(cour2, NPOI));
            if (baisseSur(atout_en_def, tc, nJoues)) continue;
            if (nbat_chien > 0 && baisseSurListe(atout_en_def, atout_ch, dansLigne(nbat_chien, NCHIEN)))
                continue;
            break;
        }
    }
    // A bound of 0 stays 0 whatever is read below.
    if (atout_en_def == 0) return;
    bool joue = false;
    // During the replay tc is sorted and its cards 0..21 are the running set's: a bound
    // among them is played when its bit is, any other is not among them.
    if (suiviCourant()) {
        joue = static_cast<unsigned>(atout_en_def) <= 21 && jouee(atout_en_def);
#ifndef NDEBUG
        bool parcours = false;
        for (int k = atoutsJoues(); k >= 1 && !parcours; --k) parcours = tc[k] == atout_en_def;
        assert(joue == parcours);
#endif
    } else {
        for (int k = atoutsJoues(); k >= 1 && !joue; --k) joue = tc[k] == atout_en_def;
    }
    // The bound is dropped once that trump is played, when only the Petit would be left, or when
    // two defenders besides the engine are trumpless. csNbce repeats this last test on fresh
    // counts.
    if (joue || atout_en_def == PETIT || nbce[moi] == 2) atout_en_def = 0;
}

// The reading lapses when that defender leads a side suit while the taker may still hold trumps.
void Moteur::csRetraitEnMontant()
{
    if (crt == 1 && jr == en_montant && maitravant == jr && cpe[moi][prn][0] == 0 && cnp != 0)
        en_montant = 0;
}

// While a reading stands this runs on every card, so withdrawals come first and the bounds in
// maxex are then refreshed for the current state.
void Moteur::csExcuseSurAtout()
{
    // Withdrawals.
    if (excusesuratout != 0 && excusesuratout == jr && estAtout(cx) && cx > refexcuse) {
        excusesuratout = 0;
        refexcuse = 0;
    }
    if (excusesuratout != 0 && excusesuratout == jr && estAtout(cx) && cx >= max[moi][excusesuratout]) {
        excusesuratout = 0;
        refexcuse = 0;
    }
    if (excusesuratout >= 1 && excusesuratout <= 4 && max[moi][excusesuratout] < refexcuse) {
        excusesuratout = 0;
        refexcuse = 0;
    }

    // Entry.
    const bool surAtout = cx == EXCUSE && cnp == 0;
    const bool surCoupe = cx == EXCUSE && cnp >= 1 && cnp <= 4
                          && ((crt == 3 && jr == dum && estAtout(p[2]))
                              || (crt == 4 && jr == dev && (estAtout(p[2]) || estAtout(p[3]))));
    if (!(surAtout || excusesuratout != 0 || surCoupe)) return;
    if (cnp != 0 && !(cnp >= 1 && cnp <= 4 && cpe[moi][jr][cnp] == 1)) return;
    // A new reading starts only from a defender in a trick the taker led; the seats tested fix
    // that order.
    if (excusesuratout == 0 && !((crt == 2 && jr == duf) || (crt == 3 && jr == dum) || (crt == 4 && jr == dev)))
        return;

    // The trump that was winning when the Excuse fell.
    int r = 0;
    if (excusesuratout == 0) {
        auto grosse = [](int c) {
            return c == 1 || c == 33 || c == 34 || c == 35 || c == 47 || c == 48 || c == 49 || c == 61
                   || c == 62 || c == 63 || c == 75 || c == 76 || c == 77;
        };
        if (mtr == prn) {
            r = p[1];
            // With the Petit or one of a suit's three top cards already played, 99 exceeds any
            // trump bound, so the loop below skips every viewer and records nothing.
            if ((crt == 3 && grosse(p[2])) || (crt == 4 && (grosse(p[2]) || grosse(p[3])))) r = 99;
        } else if (mtr == duf) {
            r = p[2];
        } else if (mtr == dum) {
            r = p[3];
        }
    }

    const int nJoues = atoutsJoues();
    for (int v = 1; v <= 4; ++v) {
        // This filter applies only until one viewer passes; that viewer sets the player and the
        // reference, and later viewers go through unfiltered.
        if (excusesuratout == 0 && max[v][jr] <= r) continue;
        if (refexcuse == 0) refexcuse = r;
        if (excusesuratout == 0) excusesuratout = jr;
        const int e = excusesuratout;
        const int ref = refexcuse;
        if (e < 1 || e > 4) return;
        int &mx = maxex[v][e];
        // The best trump left to him if he does not hold his upper bound, before the walk below
        // removes the cards this viewer can place.
        mx = max[v][e] - 1;
        if (v == prn || v == e || ref <= 0) continue;
        for (int garde = 0; garde < 200 && cpe[v][e][0] == 0; ++garde) {
            if (poiprn != 0) baisseSur(mx, poi[prn], dansLigne(cour, NPOI));
            if (baisseSur(mx, tc, nJoues)) continue;
            if (poidef >= 1 && poidef <= 4 && poidef != e) baisseSur(mx, poi[poidef], dansLigne(cour2, NPOI));
            if (baisseSur(mx, tc, nJoues)) continue;
            if (baisseSur(mx, az[v], dansLigne(18 - pli, NSLOTS))) continue;
            if (nbat_chien > 0 && baisseSurListe(mx, atout_ch, dansLigne(nbat_chien, NCHIEN))) continue;
            break;
        }
        // With a bound of 20 and a 17 winning, if 19, 18 and 17 are all seen, mx falls to 16: only
        // the 20 could have beaten the 17, so he is credited with it. An unseen 18 would stop the
        // walk and prove nothing.
        if (mx < ref) {
            mtr0_annonce_sur_excuse = 1;
            int autres[3] = {0, 0, 0};
            if (e == dum) autres[0] = dev, autres[1] = duf, autres[2] = prn;
            else if (e == duf) autres[0] = dev, autres[1] = dum, autres[2] = prn;
            else if (e == dev) autres[0] = dum, autres[1] = duf, autres[2] = prn;
            // That card is his, so any other seat sharing the same bound drops by one.
            for (int x : autres)
                if (x != 0 && max[v][x] == max[v][e]) max[v][x] -= 1;
        }
    }
}

void Moteur::csMaitreTire()
{
    // The old flag is cleared before the tests below, which may set it again for this same trick.
    if (maitretire == 1 && crt == 4 && jr == dev) {
        if (gmaitre[0] != prn && cnp != 0) maitretire = 0;
        if (estAtout(p[1])) maitretire = 0;
    }
    if (crt != 4 || !estAtout(p[1])) return;
    // No defender went over the taker's trump and none hid behind the Excuse, so the master is
    // presumed his in all four views.
    if (jr == dev && mtr == prn && p[2] != EXCUSE && p[3] != EXCUSE && p[4] != EXCUSE && cp <= 2
        && p[1] != maitre[0] && gmaitre[0] != prn)
        for (int v = 1; v <= 4; ++v) max[v][prn] = maitre[0];
    bool unSous = false;
    for (int k = 2; k <= 4; ++k) {
        const bool sous = p[k] < maitre[0];
        const bool horsAtout = p[k] > 21;
        if (!sous && !horsAtout) return;
        if (sous) unSous = true;
    }
    if (!unSous) return;
    // maitretire also needs a second round of trumps and the taker known as master; atiremaitre
    // needs neither.
    if (ntour[0] > 1 && jr == dev && mtr == prn && gmaitre[0] == prn) maitretire = 1;
    if (jr == dev && mtr == prn) atiremaitre = 1;
}

}  // namespace velmorin64
