// The taker's shared evaluations: sure winners of his long suit, his trump runs, the honours
// still out in his void suits, whether he must still win a trick with a trump, and when he
// may spend the Excuse.
#include "model/Moteur.h"
#include "play/Lecture.h"

namespace velmorin64 {

using namespace lecture;

// Estimates how many cards of suit nl may still lose and leaves the count in nb_pasmaitresse,
// which pointaprendre() reads. It starts from all the cards held, cuts that by a table on cards
// out and void defenders, then by a walk down from the top card. The shared gh, dd, hh, i, f and
// poub to poub2 may be overwritten, so callers must not keep values in them.
void Moteur::test_toutmaitre()
{
    const int s = nl;
    if (!couleurCote(s)) return;  // no long suit: the count keeps its value
    gh = s;
    dd = asDe(s);
    hh = roiDe(s);
    const int n = nb[s][jr];
    int compte = n;
    poub2 = videsDefense(*this, s);
    const int vides = poub2;
    // Cards of s still in other hands, the taker's discard counting as gone.
    const int dehors = 14 - tot[s] - totpr[s] - n;
    const int m1 = mtrpr[s], m2 = mtr2pr[s], m3 = mtr3pr[s];

    int haut = 0;  // slot of the highest card of s, 0 none
    if (n > 0) {
        // Card codes rise with the slot number, so scanning downwards meets the highest card of
        // the suit first and dessous(k) reads the k-th card under it.
        for (int slot = 18 - pli; slot >= 1; --slot) {
            const int x = carteEn(*this, jr, slot);
            if (x >= dd && x <= hh) {
                haut = slot;
                break;
            }
        }
        i = haut;
    }
    auto dessous = [&](int k) { return haut > 0 ? carteEn(*this, jr, haut - k) : AUCUNE; };
    const bool tientMaitre = haut > 0 && carteEn(*this, jr, haut) == m1;
    const bool deuxMaitres = tientMaitre && dessous(1) == m2;
    // haut > 3 keeps slot haut - 3 at 1 or more, which the dessous(3) tests below depend on.
    const bool troisMaitres = deuxMaitres && haut > 3 && dessous(2) == m3;
    const bool tientCouleur = prn >= 0 && prn < NS && nb[s][prn] > 0;

    // The decrements add up: a holding with three masters goes through all three, one with two
    // masters through the last two. With n = 5, three masters and 6 cards out, compte is set to 4
    // and ends at 1; with 4 out it is set to 3 and ends at 0.
    if (tientCouleur && vides == 0 && tientMaitre) {
        if (troisMaitres) {
            if (dehors <= 4 || (dessous(3) == m3 - 1 && dehors <= 7) || (dessous(3) == m3 - 2 && dehors <= 5))
                compte = 3;
            if (dehors >= 5 && dehors <= n + 2) compte = dehors - 2;
            --compte;
        }
        if (deuxMaitres) {
            if (haut > 3 && dessous(2) != m3) {
                if (dehors <= 3) compte = 2;
                if (dehors >= 4 && dehors <= n + 2) compte = dehors - 2;
            }
            --compte;
        }
        if (dehors <= 1) compte = 1;
        if (!deuxMaitres && dehors > 1 && dehors <= n) compte = dehors;
        --compte;
    }
    // Same stacked decrements, but with many cards out there is no dehors - 2 estimate: only the
    // masters come off. Six cards with a single master and 4 out leave 5.
    if (tientCouleur && (vides == 1 || vides == 2) && tientMaitre) {
        if (troisMaitres) {
            if (dehors <= 5 || ((dessous(3) == m3 - 1 || dessous(3) == m3 - 2) && dehors <= 6)) compte = 3;
            --compte;
        }
        if (deuxMaitres) {
            if (dehors <= 3) compte = 2;
            --compte;
        }
        if (dehors <= 1) compte = 1;
        --compte;
    }
    // With the three defenders void nobody can follow suit, and the zero also skips the walk
    // below.
    if (tientCouleur && vides == 3) compte = 0;

    // Runs from the top: masters, then cards made good by the cards already played.
    if (compte > 0) {
        // Only the top five cards are examined, and c counts those expected to win. Holding just
        // m2, m3 and the three codes below, c reaches 1 at m3, then 4 at m3 - 1; m - c is 1, so
        // compte falls from 5 to 1, the trick owed to the missing m1.
        const int m = n < 5 ? n : 5;
        int c = 0;
        poub1 = m;
        auto joue = [&](int carte) { return dejapose(carte) == 8; };
        for (int k = 0; k < m; ++k) {
            const int t = haut - k;
            const int x = carteEn(*this, jr, t);
            const int dessus = carteEn(*this, jr, t + 1), dessus2 = carteEn(*this, jr, t + 2);
            const int sous = carteEn(*this, jr, t - 1), sous2 = carteEn(*this, jr, t - 2);
            if (x == m1) ++c;
            if (x == m2 && dessus == m1 && m > 1) ++c;
            if (x == m3 && dessus == m2 && m > 1) ++c;
            if (x == m3 - 1 && dessus == m3 && m > 2 && c > 0) {
                ++c;
                if (sous == m3 - 2) ++c;
                if (m == 5 && c == 3 && sous == m3 - 2 && sous2 == m3 - 3) ++c;
                if (sous == m3 - 3 && joue(m3 - 2)) ++c;
                if (m == 5 && c == 3 && sous == m3 - 3 && joue(m3 - 2) && sous2 == m3 - 4) ++c;
                if (sous == m3 - 4 && joue(m3 - 2) && joue(m3 - 3)) ++c;
                if (m == 5 && c == 3 && sous == m3 - 4 && joue(m3 - 2) && joue(m3 - 3) && sous2 == m3 - 5) ++c;
            }
            // A played card closes the gap: once m3 - 1 is gone, m3 - 2 ranks directly under m3.
            // The c > 0 condition refuses low cards when nothing above them has been counted.
            if (x == m3 - 2 && joue(m3 - 1) && dessus == m3 && m > 2 && c > 0) {
                ++c;
                if (sous == m3 - 3) ++c;
                if (sous == m3 - 4 && joue(m3 - 3)) ++c;
                if (sous == m3 - 5 && joue(m3 - 3) && joue(m3 - 4)) ++c;
            }
            if (x == m3 - 2 && dessus == m3 - 1 && dessus2 != m3 && m > 3 && c > 0) {
                if (c == 2) ++c;
                if (sous == m3 - 3) ++c;
                if (m == 5 && c == 2 && sous == m3 - 3 && sous2 == m3 - 4) ++c;
                if (sous == m3 - 4 && joue(m3 - 3)) ++c;
                if (m == 5 && c == 2 && sous == m3 - 4 && joue(m3 - 3) && sous2 == m3 - 5) ++c;
                if (sous == m3 - 5 && joue(m3 - 3) && joue(m3 - 4)) ++c;
                if (m == 5 && c == 2 && sous == m3 - 5 && joue(m3 - 3) && joue(m3 - 4) && sous2 == m3 - 6) ++c;
            }
            poub = c;
        }
        // With only one or two cards held, a shortfall leaves compte as the table set it; only a
        // full run of winners changes it.
        if (c == m)
            compte = 0;
        else if (m - c == 1 && n > 2)
            compte = 1;
        else if (m - c > 1 && n > 2 && m - c < compte)
            compte = m - c;
    }

    // With the master in hand and few cards out, only one card is at risk.
    if (tientMaitre && compte > 1) {
        const int restent = 14 - tot[s] - totpr[s] - (prn >= 0 && prn < NS ? nb[s][prn] : 0);
        if ((dessous(1) == m2 && restent <= 3) || (dessous(1) != m2 && restent <= 2)) compte = 1;
    }
    nb_pasmaitresse = compte;
    f = 0;
}

// Finds the highest pair of touching trumps, then extends it downwards to at most five cards.
// tete_sequence receives the top card and sequence the length; both stay 0 when no pair touches.
void Moteur::sequences()
{
    sequence = 0;
    tete_sequence = 0;
    // Slots lo and lo + 1 touch when their codes follow or every code between has been played;
    // the second test only runs when something lies between them.
    auto touchent = [&](int haut, int k) {
        return carteEn(*this, jr, haut - k) == carteEn(*this, jr, haut - k + 1) - 1 || tombe(haut, k) == 8;
    };
    // The sequence == 0 condition stops at the first run found, so a longer run lower down is
    // ignored.
    for (int slot = 18 - pli; slot >= 1 && sequence == 0; --slot) {
        const int dessus = carteEn(*this, jr, slot), dessous = carteEn(*this, jr, slot - 1);
        if (estAtout(dessus) && estAtout(dessous) && touchent(slot, 1)) {
            tete_sequence = dessus;
            sequence = 2;
            // Only codes are compared below the pair: the Excuse under the Petit extends it.
            for (int k = 2; k <= 4 && touchent(slot, k); ++k) sequence = k + 1;
        }
    }
    f = 0;
}

// Adds the honour units of the three highest remaining cards in each side suit the player no
// longer holds. The total also sits in poub3, which pointaprendre() overwrites, so use the
// returned value.
int Moteur::pointrestantdehors()
{
    poub3 = 0;
    for (int s = PIQUE; s <= CARREAU; ++s) {
        if (nb[s][jr] != 0) continue;
        const int m1 = mtrpr[s], m2 = mtr2pr[s], m3 = mtr3pr[s];
        // The upper bounds step down because a second master cannot be the king, nor a third
        // master the queen.
        if (m1 >= valetDe(s) && m1 <= roiDe(s)) poub3 += unitesHonneur(m1);
        if (m2 >= valetDe(s) && m2 <= dameDe(s)) poub3 += unitesHonneur(m2);
        if (m3 >= valetDe(s) && m3 <= cavalierDe(s)) poub3 += unitesHonneur(m3);
    }
    return poub3;
}

// Returns 1 when a trick must still be won with a trump, 0 otherwise; the first test that matches
// decides, so their order matters. nb_pasmaitresse and nbfausse must be up to date beforehand,
// since neither is computed here.
int Moteur::pointaprendre()
{
    const int atouts = nb[0][jr];
    poub3 = carteEn(*this, jr, 1) == EXCUSE ? 1 : 0;
    poub2 = 2 * atouts;
    poub1 = 10 * (18 - pli - atouts - poub3);
    const int perdantes = nb_pasmaitresse + nbfausse;

    if (max[jr][jr] < mtr3pr[0]) return 1;
    // poub is read but never set here: it holds whatever ran earlier left in it, and both
    // test_toutmaitre() and test_main_atout() overwrite it.
    if (cnp >= 0 && cnp < NS && mtrpr[cnp] <= 14 * cnp + 18 && poub <= 2) return 0;
    // Amounts to holding at least five trumps for each other card, the Excuse aside: 10 trumps and
    // 2 others give 20 <= 20 and pass, 3 others give 30 and do not.
    if (perdantes == 0 && poub1 <= poub2) return 0;
    if (coupprni == 1) {
        if (nbfausse == 0 && max[jr][duf] < mtr3pr[0] && max[jr][dum] < mtr3pr[0] && max[jr][dev] < mtr3pr[0])
            return 0;
        const int defenseurs[3] = {duf, dum, dev};
        for (const int defenseur : defenseurs)
            if (nbfausse == 0 && max[jr][defenseur] < mtrpr[0] && 21 - nbat - atouts <= 2) return 0;
        return 1;
    }
    if (coupprni > 1) {
        const int deuxieme = carteEn(*this, jr, 2);
        if (bout == 1 || (carteEn(*this, jr, 1) == EXCUSE && deuxieme == PETIT && pose == 1)) return 1;
        if (bout == 2 && deuxieme != PETIT && perdantes > 1) return 1;
        if (bout == 3 && perdantes > 1) return 1;
        return 0;
    }
    return 1;
}

// Returns 1 when the Excuse may be spent. sur[s] holds the seat that over-ruffs suit s, 0 for
// none, and the number of such suits stays in the shared z.
int Moteur::excusepossib()
{
    z = 0;
    int a = 0, b = 0;  // the first two suits with an over-ruffer
    for (int s = PIQUE; s <= CARREAU; ++s) {
        if (sur[s] == 0) continue;
        ++z;
        if (a == 0)
            a = s;
        else if (b == 0)
            b = s;
    }
    if (z == 0) return 1;

    // The over-ruff is harmless when the trick's winner is void in the suit, when nothing
    // above the knight is left in it, or when the over-ruffer is the winner himself.
    auto vide = [&](int s) { return marqueVide(*this, mtr, s); };
    auto cavalierHaut = [&](int s) { return mtrpr[s] <= cavalierDe(s); };
    auto lui = [&](int s) { return sur[s] == mtr; };
    if (z == 1) {
        const int s = a;
        // The last three cases accept an over-ruffer who has run out of trumps and so can no
        // longer ruff.
        if ((mtr == dev && marqueVide(*this, dev, s)) || (mtr == dev && cavalierHaut(s)) ||
            (mtr == dum && cavalierHaut(s)) || (mtr == dum && sur[s] == duf && marqueVide(*this, dum, s)) ||
            (mtr == dum && sur[s] == duf && marqueVide(*this, duf, 0)) ||
            (mtr == dev && sur[s] == duf && marqueVide(*this, duf, 0)) ||
            (mtr == dev && sur[s] == dum && marqueVide(*this, dum, 0)))
            return 1;
    } else if (z == 2) {
        if (mtr == dev && ((vide(a) && vide(b)) || (vide(a) && cavalierHaut(b)) || (cavalierHaut(a) && vide(b))))
            return 1;
        if (mtr == dum && ((vide(a) && vide(b)) || (lui(a) && vide(b)) || (vide(a) && lui(b)) ||
                           (vide(a) && cavalierHaut(b)) || (lui(a) && cavalierHaut(b)) ||
                           (cavalierHaut(a) && lui(b))))
            return 1;
    }
    // A trick held by duf is accepted whatever the suits; with three or more over-ruffed suits,
    // this is the only way to get 1.
    return mtr == duf ? 1 : 0;
}

// Sets padex through a chain of tests in which a later match overwrites an earlier one, so
// reordering them changes the result. toutmaitre must already be set.
void Moteur::test_main_atout()
{
    padex = 0;
    int couleursGarnies = 0;
    for (int s = PIQUE; s <= CARREAU; ++s) couleursGarnies += nbi[s][jr] >= 2 ? 1 : 0;
    if (cp > 2 && couleursGarnies >= 3) padex = 1;

    const int excuse = carteEn(*this, jr, 1) == EXCUSE ? 1 : 0;
    const int atouts = nb[0][jr];
    poub = 21 - nbat - atouts;  // trumps out of the engine's hand
    const int dehors = poub;
    const int monHaut = max[jr][jr];
    if (nbi[0][jr] == 5) padex = 1;
    // With 4 of the six trumps left and 11 fallen, 6 are out, which does not exceed 7, so padex is
    // left alone.
    if (nbi[0][jr] == 6 && dehors > atouts + 3) padex = 1;
    if (toutmaitre <= 2 && dehors > atouts - nbce[jr] + 1 && atouts <= 4) padex = 1;
    if (toutmaitre <= 1 && pose == 1) padex = 1;
    if (toutmaitre <= 1 && max[jr][dum] < mtr2pr[0] && max[jr][duf] < mtr2pr[0] && max[jr][dev] < mtr2pr[0])
        padex = 0;
    if (dehors > excuse + atouts - nbce[jr] + 3 && atouts <= 3) padex = 1;
    if (dehors > excuse + atouts + 5) padex = 1;
    // Keep this call ahead of the nbfausse test that follows.
    nbrefausse();
    if (nbfausse == 0 && dehors <= atouts && monHaut > mtr3pr[0]) padex = 0;
    // Holding exactly the highest trumps still out, behind the Excuse.
    const int a2 = carteEn(*this, jr, 2), a3 = carteEn(*this, jr, 3), a4 = carteEn(*this, jr, 4);
    if ((a2 == mtr3pr[0] && a3 == mtr2pr[0] && a4 == mtrpr[0]) || (a2 == mtr2pr[0] && a3 == mtrpr[0]) ||
        a2 == mtrpr[0])
        padex = 0;
    // These closing tests override every clearing above: a lone trump equal to mtr2pr[0] may have
    // cleared padex just before, yet ends with 1.
    if (monHaut < mtr3pr[0]) padex = 1;
    if (monHaut <= mtr3pr[0] && atouts <= 2) padex = 1;
    if (monHaut <= mtr2pr[0] && atouts <= 1) padex = 1;
}

}  // namespace velmorin64
