// The front of the taker's lead: the end-game reckonings, the hunt of the Petit, the plan
// tests and the hand-overs by trump strength.
#include <initializer_list>

#include "play/EntamePreneur.h"

namespace velmorin64 {

using namespace entame_preneur;

namespace {

// The honour value of a level of suit s: the named master is the named court card.
int niveau(const Moteur &e, int s, int n)
{
    // Levels 1 to 4 test the master, 5 to 7 the second master and 8 to 9 the third, so each of the
    // three ranks can match one level at most. With the queen as mtrpr[s] and the jack as
    // mtr2pr[s], level 2 gives 3 and level 7 gives 1. Callers run n upward and sum what comes
    // back.
    switch (n) {
    case 1: return e.mtrpr[s] == roiDe(s) ? 4 : 0;
    case 2: return e.mtrpr[s] == dameDe(s) ? 3 : 0;
    case 3: return e.mtrpr[s] == cavalierDe(s) ? 2 : 0;
    case 4: return e.mtrpr[s] == valetDe(s) ? 1 : 0;
    case 5: return e.mtr2pr[s] == dameDe(s) ? 3 : 0;
    case 6: return e.mtr2pr[s] == cavalierDe(s) ? 2 : 0;
    case 7: return e.mtr2pr[s] == valetDe(s) ? 1 : 0;
    case 8: return e.mtr3pr[s] == cavalierDe(s) ? 2 : 0;
    case 9: return e.mtr3pr[s] == valetDe(s) ? 1 : 0;
    // A level outside 1 to 9 is worth 0, which callers treat the same way as a rank that did not
    // match.
    default: return 0;
    }
}

bool dansEcart(const Moteur &e, int c)
{
    // The array is read from 1 to 6; index 0 takes no part in the search.
    for (int k = 1; k <= 6; ++k)
        if (e.eca[k] == c) return true;
    return false;
}

bool joue(const Moteur &e, int c)
{
    // The upper bound is the smaller of vv and NTC - 1, so a large vv cannot carry the index to
    // NTC or beyond.
    for (int k = 1; k <= e.vv && k < NTC; ++k)
        if (e.tc[k] == c) return true;
    return false;
}

}  // namespace

// ---- Trick 15: the points against the contract's target -----------------------------------

int Moteur::epTroisCartes()
{
    // The guard: the Petit, the second trump and a side card; the master trump alone out.
    if (!(nbce[jr] == 2 && nbat == 18 && pli == 15 && nb[ATOUT][jr] == 2 && tc[1] == EXCUSE && cp <= 2
          && az[jr][1] == PETIT && az[jr][2] == mtr2pr[ATOUT] && nbfausse == 0 && nb_pasmaitresse == 0))
        return EP_ATOUT_SEUL;
    // The order counts: z takes the third card before sub41900() runs, and nctx is read after it.
    // The range test on s then keeps anything but a plain suit, 1 to 4, away from the suit tests
    // below.
    z = az[jr][3];
    sub41900();
    const int s = nctx;
    if (s < 1 || s > 4) return EP_ATOUT_SEUL;
    // o and v test for 0 and for 1 separately and are not negations of each other: any other value
    // of vide() would satisfy neither.
    auto o = [&](int x, int t) { return vide(*this, x, t) == 0; };  // open in t
    auto v = [&](int x, int t) { return vide(*this, x, t) == 1; };  // void in t
    // At least one defender must still have trumps while being void in the side card's suit, that
    // is, be able to ruff that card. Without such a defender the whole point count is skipped.
    if (!((o(dev, ATOUT) && v(dev, s)) || (o(dum, ATOUT) && v(dum, s)) || (o(duf, ATOUT) && v(duf, s))))
        return EP_ATOUT_SEUL;

    // Step 2: the discard and the end-game estimate.
    for (int k = 1; k <= 6; ++k)
        if (!estAtout(eca[k]) && eca[k] != EXCUSE) score += unitesHonneur(eca[k]);
    // score is added to and never reset in this method, so the value it holds on entry is part of
    // the estimate.
    score += 3;
    // poub3 starts as the honour value of the side card. Step 5 may lower it, and step 10 uses it
    // as the margin that could lift the total to the target.
    poub3 = unitesHonneur(az[jr][3]);                                                    // step 3

    // Step 4: the first count.
    for (int c = 1; c <= 4; ++c) {
        // Suits in which the taker still has a card are left out; the count concerns honours that
        // lie with the defence.
        if (nb[c][jr] != 0) continue;
        for (int n = 1; n <= 9; ++n) {
            const int val = niveau(*this, c, n);
            if (val == 0) continue;
            // Each of the three tests wants one defender with trumps and cards of c, void in s,
            // while the two others are void in c. As the holder of c differs from test to test, no
            // more than one can add val for a given level.
            if (o(dev, ATOUT) && o(dev, c) && v(dev, s) && v(dum, c) && v(duf, c)) score += val;
            // This case is stricter at level 1: if the king is master, its 4 points count only
            // when dev is void in s as well.
            if (o(duf, ATOUT) && o(duf, c) && v(duf, s) && v(dum, c) && v(dev, c) && (n != 1 || v(dev, s))) score += val;
            if (o(dum, ATOUT) && o(dum, c) && v(dum, s) && v(dev, c) && v(duf, c)) score += val;
        }
    }

    // Step 5: the second count, while the defence still holds the side card's suit.
    if (dehors(*this, s) > 0) {
        // The rows are all six orders of the three defenders, read as roles: k[0] has trumps and
        // is void in both c and s, k[1] is void in both too, and k[2] is open in both.
        const int cas[6][3] = {{dev, dum, duf}, {dev, duf, dum}, {duf, dum, dev}, {duf, dev, dum}, {dum, dev, duf}, {dum, duf, dev}};
        for (int c = 1; c <= 4; ++c) {
            if (nb[c][jr] != 0) continue;
            // The levels stop at 7, so the third master is not weighed here, unlike in the first
            // count.
            for (int n = 1; n <= 7; ++n) {
                const int val = niveau(*this, c, n);
                if (val == 0) continue;
                for (const auto &k : cas) {
                    if (o(k[0], ATOUT) && v(k[0], c) && v(k[0], s) && v(k[1], c) && v(k[1], s) && o(k[2], c) && o(k[2], s)) {
                        // val moves from poub3 to score, so their sum is unchanged while the base
                        // of step 10 rises. With val 3, score gains 3 and poub3 loses 3. Once
                        // poub3 is 0 or less, none of the target tests can pass, since they need
                        // base below the target and base + poub3 at or above it.
                        score += val;
                        poub3 -= val;
                    }
                }
            }
        }
    }

    // Step 6: the third count.
    score2 = 0;
    {
        // Three rows suffice because each defender appears once as the one who has trumps and is
        // void in c; the second must be void in c and the third open in it. The side card's suit
        // is not tested in this count.
        const int cas[3][3] = {{dev, dum, duf}, {duf, dum, dev}, {dum, dev, duf}};
        for (int c = 1; c <= 4; ++c) {
            if (nb[c][jr] != 0) continue;
            // Starting at level 5 leaves the master out and weighs the second and third. With the
            // queen second and the knight third, a matching row adds 3 + 2 = 5 to score2.
            for (int n = 5; n <= 9; ++n) {
                const int val = niveau(*this, c, n);
                if (val == 0) continue;
                for (const auto &k : cas)
                    if (o(k[0], ATOUT) && v(k[0], c) && v(k[1], c) && o(k[2], c)) score2 += val;
            }
        }
    }

    // Step 7: the honours at stake.
    poub2 = 0;
    // The modulo walk below makes each defender x in turn and the other two y and w: for k = 2, x
    // is duf, y is dev and w is dum.
    const int def[3] = {dev, dum, duf};
    for (int c = 1; c <= 4; ++c) {
        // Both flags gather evidence over all defenders who still have trumps, so a may come from
        // one of them and b from another. b starts out true when no card of the side suit is left
        // outside.
        bool a = false, b = dehors(*this, s) == 0;
        for (int k = 0; k < 3; ++k) {
            const int x = def[k], y = def[(k + 1) % 3], w = def[(k + 2) % 3];
            if (!o(x, ATOUT)) continue;
            // a becomes true if x is void in c, or if x shares c with at least one other defender.
            // b, on the next line, needs both of the others to be open in c.
            if (v(x, c) || (o(x, c) && (o(y, c) || o(w, c)))) a = true;
            if (o(y, c) && o(w, c)) b = true;
        }
        if (!(a && b)) continue;
        // Up to three masters of the suit are counted, each only if it is a court card.
        for (int m : {mtrpr[c], mtr2pr[c], mtr3pr[c]})
            if (entre(m, valetDe(c), roiDe(c))) ++poub2;
        // The three masters cannot show a fourth honour. When the third is the knight, the jack is
        // added by hand, provided it was neither discarded nor played, so king, queen, knight and
        // jack give 4.
        if (mtr3pr[c] == cavalierDe(c) && !dansEcart(*this, valetDe(c)) && !joue(*this, valetDe(c))) ++poub2;
    }
    // An honour as side card takes one off the count; step 8 passes over that same card when it
    // picks honours.
    if (unitesHonneur(az[jr][3]) > 0) --poub2;

    // Step 8: the cheapest honours still out.
    if (poub2 > 2) {
        scoreminima = 0;
        // Two honours are left out of the reckoning, so a poub2 of 5 gives a quota of 3.
        int quota = poub2 - 2;
        for (int rang = 0; rang < 4 && quota > 0; ++rang)
            for (int c = 1; c <= 4 && quota > 0; ++c) {
                // The rank is the outer loop, so the jacks of all four suits come before any
                // knight, and so on up to the kings. This order is what makes the chosen honours
                // the cheapest ones.
                const int carte = valetDe(c) + rang;
                // A card that is passed over does not use up the quota. If too few honours are
                // left, both loops simply end and scoreminima holds what was found.
                if (carte == az[jr][3] || joue(*this, carte) || dansEcart(*this, carte)) continue;
                scoreminima += unitesHonneur(carte);
                --quota;
            }
    }
    score += score2 >= scoreminima ? score2 : scoreminima;                               // step 9

    // Step 10: the targets for 3, 2 and 1 oudlers.
    const int base = score + 8;
    // The lead is chosen when base falls short of the target but the side card's margin closes the
    // gap. With bout at 2 and base at 38, a poub3 of 3 reaches 41 and passes, while 2 stops at 40.
    // A base already at the target does not pass, nor does a bout of 0.
    if ((base < 36 && bout == 3 && base + poub3 >= 36) || (base < 41 && bout == 2 && base + poub3 >= 41)
        || (base < 51 && bout == 1 && base + poub3 >= 51)) {
        // By the guard at the top, slot 2 holds the second trump, so that is the card led.
        f = 2;
        return EP_CHOISI;
    }
    return EP_ATOUT_SEUL;
}

// ---- At most one defender may hold trumps ----------------------------------------------------

int Moteur::epAtoutSeul()
{
    // This stage tries its steps in order, and the first that finds a card returns EP_CHOISI with
    // its slot in f. With any other return code the value left in f is not a choice.
    const int atouts = nb[ATOUT][jr], out = atoutsDehors(*this);
    const int n = dernierSlot(*this);

    // Step A: the short-trump master lead.
    auto vides = [&](bool reste) {
        // Counts the suits other than nl in which the taker has no card. With reste true, a suit
        // also needs tot + totpr at 13 or less. gh is not local to the lambda, so each call
        // overwrites it.
        int k = 0;
        for (gh = 1; gh <= 4; ++gh)
            if (gh != nl && nb[gh][jr] == 0 && (!reste || tot[gh] + totpr[gh] <= 13)) ++k;
        return k;
    };
    // The value 5 for nl is what epPlan() names sans, the case without a long suit; it counts here
    // as if the long suit were still held.
    const bool longue = nl == 5 || nb[nl][jr] != 0;
    // The lambda is called on the spot so that a match can leave both loops at once. It looks for
    // a suit where one defender still has trumps and cards of the suit, and a second defender has
    // cards of it too.
    const bool essai = [&] {
        const int paires[6][2] = {{duf, dum}, {duf, dev}, {dum, duf}, {dum, dev}, {dev, dum}, {dev, duf}};
        for (int s = 1; s <= 4; ++s) {
            // The last term admits a suit as long as the sum is not above 0. With tot + totpr at
            // 12, nbat 18, one trump and trick 14, it is 12 + 18 + 1 - 14 - 18 = -1 and the suit
            // stays; at trick 12 it would be 1 and the suit is dropped.
            if (s == nl || nb[s][jr] != 0 || restent(*this, s) < 2 || tot[s] + totpr[s] + nbat + atouts - pli - 18 > 0) continue;
            for (const auto &p : paires)
                if (vide(*this, p[0], ATOUT) == 0 && vide(*this, p[0], s) == 0 && vide(*this, p[1], s) == 0) return true;
        }
        return false;
    }();
    const bool derniere = derdef == ATOUT && nbce[jr] == 2;
    poub = longue ? 1 : 0;
    poub1 = vides(false);
    // motif1 stands apart, for a hand without trumps, and it is the one that counts its void suits
    // with the stricter form of vides(). The other three share derniere and the plain count in
    // poub1.
    const bool motif1 = atouts == 0 && ((nbce[jr] == 2 && out > 1) || (out == 1 && der_entame != ATOUT)) && vides(true) == 2;
    // motif2 to motif4 form a ladder: the taker's best trump must be below the first, second or
    // third master, and one more trump is allowed at each step. More trumps demand more outside:
    // in motif3 a hand with none needs 2 out, while one or two need 3.
    const bool motif2 = derniere && max[jr][jr] < maitre[ATOUT] && atouts <= 1 && out > 1 && poub1 == 2;
    const bool motif3 = derniere && max[jr][jr] < mtr2[ATOUT] && atouts <= 2 && out > 1 && (atouts < 1 || out > 2) && poub1 == 2;
    const bool motif4 = derniere && max[jr][jr] < mtr3[ATOUT] && atouts <= 3 && out > 2 && (atouts < 2 || out > 3) && poub1 == 2;
    if (longue && essai && (motif1 || motif2 || motif3 || motif4)) {
        // R1 looks for the master of a suit other than nl with ent still at 0. fi and f serve as
        // loop index and result, so a return leaves both set.
        for (fi = 1; fi <= 4; ++fi) {                                                    // R1
            if (fi == nl || ent[fi] != 0) continue;
            f = fenteDe(*this, mtrpr[fi]);
            if (f != 0) return EP_CHOISI;
        }
        // R2 drops both filters of R1 and asks instead that sansCoupe() accept the suit. Here f
        // may be non-zero and still be refused.
        for (fi = 1; fi <= 4; ++fi) {                                                    // R2
            f = fenteDe(*this, mtrpr[fi]);
            if (f != 0 && sansCoupe(*this, fi)) return EP_CHOISI;
        }
    }

    // Step B: the master trump when a single trump is out.
    const bool maitreB = nl != 5 && out == 1 && max[jr][jr] > max[jr][duf] && max[jr][jr] > max[jr][dum]
        && max[jr][jr] > max[jr][dev] && nb_pasmaitresse <= 1 && nb[nl][prn] >= 2 && dehors(*this, nl) >= 2;
    // Two trumps are enough here as long as petitTenu() is false. R4 below drops that condition
    // but asks for three.
    if (maitreB && !petitTenu(*this) && atouts >= 2) {                                   // R3
        f = fenteDe(*this, mtrpr[ATOUT]);
        if (f != 0) return EP_CHOISI;
    }
    if (maitreB && atouts >= 3) {                                                        // R4
        f = fenteDe(*this, mtrpr[ATOUT]);
        if (f != 0) return EP_CHOISI;
    }

    // Step C: trick 13, the third master under the second.
    if (nbfausse == 1 && atouts == 2 && az[jr][1] == PETIT && nb[nl][jr] == 1 && nbat == 18 && pli == 13 && nbce[jr] == 2
        && ((vide(*this, dev, nl) == 1 && vide(*this, dev, ATOUT) == 0) || (vide(*this, dum, nl) == 1 && vide(*this, dum, ATOUT) == 0)
            || (vide(*this, duf, nl) == 1 && vide(*this, duf, ATOUT) == 0))) {           // R5
        // The pair must lie in neighbouring slots, third master below second. f stops on the lower
        // of the two, so the second master stays in hand.
        for (gh = 1; gh <= 4; ++gh) {
            if (gh == nl || nb[gh][jr] == 0) continue;
            for (f = 1; f <= n; ++f)
                if (az[jr][f] == mtr3pr[gh] && en(*this, f + 1) == mtr2pr[gh]) return EP_CHOISI;
        }
    }
    return EP_FIN_DE_JEU;
}

// ---- Tricks 14 and 16, and the grades cleared -----------------------------------------------------

int Moteur::epFinDeJeu()
{
    const int atouts = nb[ATOUT][jr];

    // Step A: trick 14, the Excuse, the Petit, the master trump and a side card.
    const int quatre = en(*this, 4);
    // The hand is sorted upward with the Excuse and the Petit first, so the master trump is in
    // slot 3 and the side card in slot 4. The bounds on quatre make sure it is a plain-suit card
    // before couleurDe() is asked for its suit.
    if (pli == 14 && az[jr][1] == EXCUSE && az[jr][2] == PETIT && max[jr][jr] == mtrpr[ATOUT] && atouts == 2 && nbat == 17
        && quatre > 21 && quatre < NB_CARTES) {
        const int s = couleurDe(quatre);
        // One or two defenders still holding trumps, each having ruffed or discarded on s once.
        int ouverts = 0;
        // unefois stays true if no defender has trumps left, which is why ouverts must also be at
        // least 1. Two open defenders with acoupe at 1 and 1 pass; 1 and 0 fail, and so do three
        // open defenders.
        bool unefois = true;
        for (int x : {duf, dum, dev}) {
            if (vide(*this, x, ATOUT) != 0) continue;
            ++ouverts;
            if (acoupe[x][s] != 1) unefois = false;
        }
        if (ouverts >= 1 && ouverts <= 2 && unefois) {                                   // R1-R24
            // Slot 3 is the master trump, so it is led ahead of the side card.
            f = 3;
            return EP_CHOISI;
        }
    }
    for (int s = 1; s <= 4; ++s) {                                                       // R25-R28
        // This test does not depend on step A: the fourth card's suit must have all its remaining
        // cards counted with prn. At most one s can match, as a card belongs to one suit.
        if (deLaCouleur(quatre, s) && restent(*this, s) == nb[s][prn]) {
            f = 3;
            return EP_CHOISI;
        }
    }

    // Step B: trick 16, dev led the Excuse and can only hold the Petit.
    if (pli == 16 && cnp == COUL_EXCUSE && crt == 1 && bp == 0 && bip[dev] == 0 && bip[dum] == 1 && bip[duf] == 1) {
        // Slot 1 is the lower card. A trump there with a plain card in slot 2 leads the plain card
        // and keeps the trump back.
        const int a = az[jr][1], b = az[jr][2];
        if (a <= 21 && b > 21 && b < NB_CARTES) {                                        // R29
            f = 2;
            return EP_CHOISI;
        }
        if (a <= 21 && b <= 21) {
            // With two trumps left, nbat decides: 18 or 16 leads the lower one, 17 the higher one.
            // Any other count chooses nothing and goes on to step C.
            if (nbat == 18 || nbat == 16) {                                              // R30, R32
                f = 1;
                return EP_CHOISI;
            }
            if (nbat == 17) {                                                            // R31
                f = 2;
                return EP_CHOISI;
            }
        }
    }

    // Step C: the grades cleared.
    if (nl != 5 && tot[nl] + totpr[nl] == 14) longue_forte = 0;
    // epPlan() reads both grades. As long as they stay at 0, none of its tests for EP_VIDES can
    // pass, since each needs longue_forte above 0 or toutmaitre above 2.
    if (atouts == 0) {
        longue_forte = 0;
        toutmaitre = 0;
    }
    return EP_PETIT_DEHORS;
}

// ---- Hunting the Petit ------------------------------------------------------------------------

int Moteur::epPetitDehors()
{
    // The hunt is pointless once petitTenu() holds or bp is 1, so the plan tests take over at
    // once.
    if (petitTenu(*this) || bp == 1) return EP_PLAN;
    const int atouts = nb[ATOUT][jr], out = atoutsDehors(*this), secs = nbce[jr];
    const int defense = atoutsVivants(*this) - atouts;
    const int n = dernierSlot(*this);

    // L1 to L3: a low card of the long suit toward the one defender who may hold the Petit.
    const int cas[3][3] = {{dev, dum, duf}, {duf, dum, dev}, {dum, dev, duf}};
    for (int k = 0; k < 3; ++k) {
        // p is the one defender whose bip is still 0. The other two must be void in nl and p open
        // in it, so p has to follow suit while one of the others still has trumps. The row aimed
        // at dum also needs secs at 1 or less.
        const int p = cas[k][0], q1 = cas[k][1], q2 = cas[k][2];
        if (bip[p] == 0 && bip[q1] == 1 && bip[q2] == 1 && vide(*this, q1, nl) == 1 && vide(*this, q2, nl) == 1
            && vide(*this, p, nl) == 0 && restent(*this, nl) > 0 && nb[nl][jr] > 0 && nb_pasmaitresse > 0 && atouts > out
            && (k != 2 || secs <= 1) && (vide(*this, q1, ATOUT) == 0 || vide(*this, q2, ATOUT) == 0)) {
            // For nl 1 the bounds are 22 to 34. Suits lie 14 apart, so the top value, 35, is kept
            // out of the search. If nothing lies in the range, f is 0 and the next row is tried.
            f = plusBasEntre(*this, 14 * nl + 8, 14 * nl + 20);
            if (f != 0) return EP_CHOISI;
        }
    }

    const bool tousSansPetit = bip[dum] == 1 && bip[duf] == 1 && bip[dev] == 1;
    // Makes sure another of the taker's trumps lies between the card led and the master. A plain
    // card in the next slot is above 21 and fails the test.
    auto sousMaitre = [&](int g) { return en(*this, g + 1) < mtrpr[ATOUT]; };  // the next card up is below the master
    auto plusHautAtout = [&] {
        // The range starts at 2, so the Petit is never offered; 0 means that no other trump is in
        // hand. The same holds for plusBasAtout.
        for (gh = n; gh >= 1; --gh)
            if (entre(az[jr][gh], 2, 21)) return gh;
        return 0;
    };
    auto plusBasAtout = [&] {
        for (gh = 1; gh <= n; ++gh)
            if (entre(az[jr][gh], 2, 21)) return gh;
        return 0;
    };

    // The hunt: the trumps from the highest down.
    for (f = n; f >= 1; --f) {
        // f is both the loop index and the answer. A branch that returns EP_CHOISI without
        // touching f leads the current trump; one that wants another card sets f first.
        const int t = az[jr][f];
        if (!estAtout(t)) continue;

        // Step A: the master trump.
        if (t == mtrpr[ATOUT]) {
            if (f > 1 && az[jr][f - 1] == mtr2pr[ATOUT]) {
                // a1 needs the three top masters in adjacent slots and more than three trumps,
                // with none of the four exclusions met. With 5 trumps, 11 out, secs at 1 and the
                // value just below the third master in slot f - 3, it holds; with 4 trumps it does
                // not.
                const bool a1 = f > 2 && az[jr][f - 2] == mtr3pr[ATOUT] && atouts > 3
                    && !((out >= atouts && secs == 2 && atouts > 4) || (out > 10 && en(*this, f - 3) != mtr3pr[ATOUT] - 1)
                         || (out > 10 && atouts <= 4) || out > 13);
                if (a1) {
                    if (out > 4 && tousSansPetit && (mtrpr[ATOUT] == 21 || ent[ATOUT] == 0 || cp > 2)) return EP_MAITRES_FIN;
                    // If some defender may have a trump as high as the value just below the third
                    // master, the third master itself is led and the two above it stay in hand.
                    if (max[jr][dev] >= mtr3pr[ATOUT] - 1 || max[jr][dum] >= mtr3pr[ATOUT] - 1
                        || max[jr][duf] >= mtr3pr[ATOUT] - 1) {
                        f -= 2;
                        return EP_CHOISI;
                    }
                    // Otherwise the cheapest trump that beats all three defenders is sought from
                    // the bottom. With maxima of 12, 9 and 10 and trumps 8, 14, 19, 20 and 21, the
                    // search stops on the 14.
                    for (gh = 1; gh <= n; ++gh) {
                        const int c = az[jr][gh];
                        if (!(entre(c, 2, 21) && c > max[jr][dum] && c > max[jr][duf] && c > max[jr][dev])) continue;
                        // libre holds when poidef names no one, or names a defender while at least
                        // one of the other two still has bip at 0.
                        const bool libre = poidef == 0 || (poidef == dum && (bip[dev] == 0 || bip[duf] == 0))
                            || (poidef == duf && (bip[dev] == 0 || bip[dum] == 0))
                            || (poidef == dev && (bip[dum] == 0 || bip[duf] == 0));
                        if (libre) {
                            f = gh;
                            return EP_CHOISI;
                        }
                        // The first card that beats everyone is the one examined; if it is
                        // refused, the search ends and the third master is led instead.
                        break;
                    }
                    f -= 2;
                    return EP_CHOISI;
                }
                // A2: the two top trumps.
                const bool seulDuf = bip[dum] == 1 && bip[dev] == 1 && bip[duf] == 0 && ntour[ATOUT] == 1;
                if ((out <= 2) || (out <= 4 && secs <= 1) || (out == 3 && atouts > 2) || (out == 4 && atouts > 4)) {
                    // The slot just below the master holds the second master, so that one is led
                    // and the master is kept.
                    f -= 1;                                                              // A2.1-A2.4
                    return EP_CHOISI;
                }
                if (atouts > 5 && seulDuf && az[jr][1] > 1) {                            // A2.5
                    // duf must have the strictly highest maximum. The loop then takes the highest
                    // trump below it: with a maximum of 15, the best card up to 14. If there is
                    // none, or duf is not the highest, the lowest slot is led.
                    if (max[jr][duf] > max[jr][dum] && max[jr][duf] > max[jr][dev]) {
                        for (i = n; i >= 1; --i)
                            if (az[jr][i] > 1 && az[jr][i] < max[jr][duf]) {
                                f = i;
                                return EP_CHOISI;
                            }
                    }
                    f = 1;
                    return EP_CHOISI;
                }
                // Reached when slot 1 holds the Petit or the Excuse; slot 2 must then be above 1,
                // so neither of these is led.
                if (atouts > 5 && seulDuf && az[jr][2] > 1) {                            // A2.6
                    f = 2;
                    return EP_CHOISI;
                }
                // This comes after the cases with few trumps out, which are led even when no
                // defender can have the Petit. Moved ahead of them, it would cut them off.
                if (tousSansPetit) return EP_MAITRES_FIN;                                // A2.7
                if ((out == 5 && atouts > 2 && secs <= 1) || (out == 5 && atouts > 5)                      // A2.8, A2.9
                    || (defense == 6 && atouts == 3 && secs == 0) || (out == 6 && atouts > 3 && secs <= 1)  // A2.10, A2.11
                    || (defense == 7 && atouts == 3 && secs == 0) || (out == 7 && atouts > 3 && secs == 0)  // A2.12, A2.13
                    || (defense == 7 && atouts > 3 && secs <= 1)) {                                         // A2.14
                    // If none of these counts matches, control drops into step B with f still on
                    // the master.
                    f -= 1;
                    return EP_CHOISI;
                }
            } else if (atouts > 1) {
                // A3: the lone master.
                if (out <= 2 || (out == 3 && secs <= 1) || (out == 3 && atouts > 3 && secs == 2)) return EP_CHOISI;  // A3.1-A3.3
                if (tousSansPetit) return EP_MAITRES_FIN;                                                       // A3.4
                if ((out == 4 && atouts == 2 && secs == 0) || (out == 4 && atouts == 3 && secs <= 1)
                    || (out == 4 && atouts == 4 && secs <= 1) || (out == 4 && atouts > 4))
                    return EP_CHOISI;                                                                           // A3.5-A3.8
            }
            // With a single trump in hand neither A2 nor A3 can lead it; this line does so once
            // nbat is 19.
            if (atouts == 1 && nbat == 19) return EP_CHOISI;                             // A4
        }

        // Step B: the general steps.
        bool versC = false;
        // The margin must be two trumps or more: 5 in hand against 3 out passes, 4 against 3 does
        // not. If the hand has no trump above the Petit, k is 0 and the steps go on.
        if (secs == 2 && out + 1 < atouts && out <= 4) {                                 // B1
            const int k = plusHautAtout();
            if (k != 0) {
                f = k;
                return EP_CHOISI;
            }
        }
        if (out + 1 < atouts && out <= 4) {                                              // B2
            // seul means that one defender alone has bip at 0 and that the maxima of the other two
            // are below the master. The highest trump is then led; otherwise the lowest one above
            // the Petit.
            const bool seul = (bip[dev] == 1 && bip[dum] == 1 && bip[duf] == 0 && max[jr][dev] < mtrpr[ATOUT]
                               && max[jr][dum] < mtrpr[ATOUT])
                || (bip[dev] == 0 && bip[dum] == 1 && bip[duf] == 1 && max[jr][duf] < mtrpr[ATOUT] && max[jr][dum] < mtrpr[ATOUT])
                || (bip[dev] == 1 && bip[dum] == 0 && bip[duf] == 1 && max[jr][dev] < mtrpr[ATOUT] && max[jr][duf] < mtrpr[ATOUT]);
            const int k = seul ? plusHautAtout() : plusBasAtout();
            if (k != 0) {
                f = k;
                return EP_CHOISI;
            }
        }
        // A margin of one trump is enough here, so 4 in hand against 3 out gets this far after
        // failing B1 and B2. In return the taker's best trump must be at least the second master,
        // and the third must be in hand.
        if (out < atouts && max[jr][jr] >= mtr2pr[ATOUT] && out <= 4) {                  // B3
            const int k = fenteDe(*this, mtr3pr[ATOUT]);
            if (k != 0) {
                f = k;
                return EP_CHOISI;
            }
        }
        if (ent[ATOUT] == duf && longue_forte <= 1 && nl != 5 && restent(*this, nl) > 0 && max[jr][duf] >= mtr3pr[ATOUT])
            return EP_MAITRES_FIN;                                                       // B4
        if (ent[ATOUT] == duf && nbfausse > 2 && max[jr][duf] >= mtr3pr[ATOUT]) return EP_MAITRES_FIN;  // B5
        if (derdef == ATOUT && out > atouts) return EP_MAITRES_FIN;                      // B6
        // versC skips B8 to B15 and goes straight to the counts of step C. Here that happens when
        // duf alone can have the Petit, whatever his maximum.
        if (bip[dum] == 1 && bip[dev] == 1 && bip[duf] == 0) versC = true;               // B7
        if (!versC) {
            if (merdiq == 1 && der_entame == ATOUT) return EP_MAITRES_FIN;               // B8
            // The steps from B1 to here do not look at t, so with two trumps or fewer the lower
            // trumps end at the same point, and the loop runs out into EP_PLAN.
            if (atouts <= 2) continue;                                                   // B9
            if (tousSansPetit) return EP_MAITRES_FIN;                                    // B10
            // For dum and dev, being the one defender with bip at 0 is not enough: his maximum
            // must also be strictly above the other two. On a tie the steps stay in B.
            if ((bip[dum] == 0 && bip[dev] == 1 && bip[duf] == 1 && max[jr][dum] > max[jr][duf] && max[jr][dum] > max[jr][dev])
                || (bip[dum] == 1 && bip[dev] == 0 && bip[duf] == 1 && max[jr][dev] > max[jr][duf]
                    && max[jr][dev] > max[jr][dum]))
                versC = true;                                                            // B11, B12
        }
        if (!versC) {
            if (toutmaitre <= 2 && atouts <= 8 && nb[nl][jr] > 5 && ntour[ATOUT] == 0) return EP_PLAN;  // B13
            if (bout == 2 && merdiq == 1) return EP_PLAN;                                // B14
            if (bout == 2 && longue_forte <= 1 && nl != 5) return EP_PLAN;               // B15
        }

        // Step C: the trump-count hand-over.
        if ((secs == 2 && out >= atouts)                                                 // C1
            || (secs == 2 && out + 1 >= atouts && atouts > 3 && t != mtr2pr[ATOUT])      // C2
            || (secs == 2 && out + 1 >= atouts && atouts > 3 && en(*this, f - 1) != mtr3pr[ATOUT])  // C3
            || (secs == 2 && out + 2 >= atouts && t != mtr2pr[ATOUT] && t != mtr3pr[ATOUT])          // C4
            || (secs == 1 && ((out >= atouts && atouts <= 3) || (out > atouts && atouts <= 4) || (out > atouts + 1 && atouts > 4)))  // C5
            || (secs == 0
                && ((out >= atouts && atouts <= 3) || (out > atouts + 2 && atouts <= 7)
                    || (out > atouts + 3 && atouts == 8 && toutmaitre <= 3))))                // C6
            return EP_PLAN;

        // Step D: a defender void in the long suit who still holds trumps.
        if (nl != 5 && nb_pasmaitresse > 0) {
            // Such a defender could ruff the long suit, so the hunt is given up. All three lead to
            // the same return, so the order of the names has no effect.
            for (int x : {dum, duf, dev})
                if (vide(*this, x, nl) == 1 && vide(*this, x, ATOUT) == 0) return EP_MAITRES_FIN;
        }

        // Step E: a small trump under the masters.
        if (max[jr][duf] <= mtr3pr[ATOUT] && max[jr][dum] <= mtr3pr[ATOUT] && max[jr][dev] <= mtr3pr[ATOUT]
            && der_entame == ATOUT && ntour[ATOUT] == 1) {                               // E1
            // The search runs upward, so the lowest fitting trump is taken; the Petit and the 21
            // are outside the range.
            for (gh = 1; gh <= n; ++gh)
                if (entre(az[jr][gh], 2, 20) && sousMaitre(gh)) {
                    f = gh;
                    return EP_CHOISI;
                }
        }
        if (max[jr][duf] <= mtr2pr[ATOUT] && max[jr][dum] <= mtr2pr[ATOUT] && max[jr][dev] <= mtr2pr[ATOUT]
            && der_entame == ATOUT && ntour[ATOUT] == 1 && !(bip[dev] == 0 && bip[dum] == 1 && bip[duf] == 1)) {  // E2
            // Defenders may go as high as the second master in this case, and the search starts at
            // 8 in return, so trumps from 2 to 7 are not led.
            for (gh = 1; gh <= n; ++gh)
                if (entre(az[jr][gh], 8, 20) && sousMaitre(gh)) {
                    f = gh;
                    return EP_CHOISI;
                }
        }

        // Step F: after an Excuse on a trump trick.
        if ((bip[dev] == 1 && bip[dum] == 1) || (bip[dev] == 1 && excusesuratout == dum)
            || (bip[dum] == 1 && excusesuratout == dev)) {
            if (bip[dev] == 1 && bip[dum] == 1 && max[jr][duf] > max[jr][dum] && max[jr][duf] > max[jr][dev]) {  // F1
                for (gh = n; gh >= 1; --gh) {
                    // Finds the slot of the taker's highest trump; the break at the end of the
                    // body stops the scan there, whether or not a card was chosen.
                    if (!(az[jr][gh] == max[jr][jr] && az[jr][gh] > 1)) continue;
                    // Looks two to four slots below that top trump, or two to three with four
                    // trumps or fewer. With the top in slot 7 and six trumps, slots 5, 4 and 3 are
                    // tried, and the first card above 1 and below duf's maximum is led.
                    for (int k = 2; k <= (atouts > 4 ? 4 : 3); ++k) {
                        const int g = gh - k;
                        if (g < 1) break;  // below the first slot no card lies
                        if (az[jr][g] > 1 && az[jr][g] < max[jr][duf]) {
                            f = g;
                            return EP_CHOISI;
                        }
                    }
                    break;
                }
            }
            // F2 also serves when F1 finds nothing, and it takes the lowest trump from 2 to 12.
            for (gh = 1; gh <= n; ++gh)                                                  // F2
                if (entre(az[jr][gh], 2, 12)) {
                    f = gh;
                    return EP_CHOISI;
                }
        }

        // Step G: low trumps.
        if (max[jr][dev] <= 18 && max[jr][dum] <= 18 && max[jr][duf] <= 18) {           // G1
            // G1 asks for defenders' maxima of 18 or less and a trump from 6 to 12. G2 drops the
            // condition on the maxima but moves the range up to 12 to 20.
            for (gh = 1; gh <= n; ++gh)
                if (entre(az[jr][gh], 6, 12) && sousMaitre(gh)) {
                    f = gh;
                    return EP_CHOISI;
                }
        }
        for (gh = 1; gh <= n; ++gh)                                                      // G2
            if (entre(az[jr][gh], 12, 20) && sousMaitre(gh)) {
                f = gh;
                return EP_CHOISI;
            }
        // The last resort runs downward, so it takes the highest trump from 2 to 12, and it no
        // longer asks that the next card be below the master.
        for (gh = n; gh >= 1; --gh)                                                      // G3
            if (entre(az[jr][gh], 2, 12)) {
                f = gh;
                return EP_CHOISI;
            }
    }
    // Reached with no trump in hand, or when none of them led to a choice or a hand-over.
    return EP_PLAN;
}

// ---- Plan tests and the early trump lead ---------------------------------------------------------

int Moteur::epPlan()
{
    const int atouts = nb[ATOUT][jr], out = atoutsDehors(*this);
    // The sum is used as a yes or no: the tests ask whether it is 0 or above.
    const int coupes = acoupe[jr][1] + acoupe[jr][2] + acoupe[jr][3] + acoupe[jr][4];
    const bool troisRois = ro[1] + ro[2] + ro[3] + ro[4] >= 3 * jr;
    const bool sans = nl == 5;
    const int a1 = az[jr][1], a2 = az[jr][2];

    // The plan tests work as a first-match list, so their order is part of the result. A hand that
    // meets both P1 and P3 goes to EP_MAITRES_FIN, because P1 is asked first.
    if (ent[1] == prn || ent[2] == prn || ent[3] == prn || ent[4] == prn) return EP_MAITRES_FIN;             // P1
    if (nb[nl][jr] >= atouts && atouts <= 7 && !sans && toutmaitre <= 2) return EP_MAITRES_FIN;             // P2
    if (nbfausse <= 1 && coupprni <= 1 && coupes == 0 && longue_forte > 0) return EP_VIDES;                  // P3
    // Same as P3, but nbfausse may go up to 3, paid for by the extra condition troisRois.
    if (nbfausse <= 3 && coupprni <= 1 && coupes == 0 && longue_forte > 0 && troisRois) return EP_VIDES;     // P4
    // With toutmaitre 2, longue_forte 0, nl 3, merdiq 0 and both nbfausse and coupprni at 1, none
    // of these lines matches and the tests go on. With toutmaitre 1 instead, P7 stops the hand
    // here.
    if ((toutmaitre <= 2 && longue_forte == 0 && !sans && (nbfausse > 1 || coupprni > 1))                    // P5, P6
        || (toutmaitre <= 1 && longue_forte == 0 && !sans)                                                   // P7
        || (toutmaitre <= 2 && nbfausse > 2 && !sans)                                                        // P8
        || (toutmaitre <= 2 && nbfausse > 3 && sans)                                                         // P9
        || (toutmaitre <= 3 && merdiq == 1 && (a1 == PETIT || a2 == PETIT || bout == 2))                     // P10-P12
        || (merdiq == 1 && bp == 1)                                                                          // P13
        || (toutmaitre <= 3 && nbfausse > 3 && sans && bout == 2)                                            // P14
        || (toutmaitre <= 3 && nbfausse > 3 && coupes > 0 && bout == 2)                                      // P15
        || (toutmaitre == 3 && nbfausse > 2 && !sans && (a1 == PETIT || a2 == PETIT))                        // P16, P17
        || (toutmaitre == 3 && nbfausse > 4 && sans && (a1 == PETIT || a2 == PETIT)))                        // P18, P19
        return EP_MAITRES_FIN;
    for (int x : {dum, duf, dev})                                                                            // P20-P22
        if (nb[nl][jr] > atouts && !sans && max[jr][x] >= mtr2pr[ATOUT] && atouts <= out) return EP_MAITRES_FIN;
    // The limit on trumps out falls as nbce rises: 6 for a count of 0, 4 for a count of 2. The
    // maximum must equal the third master exactly; the higher cases are weighed just above with
    // another limit.
    for (int x : {dum, duf, dev})                                                                            // P23-P25
        if (nb[nl][jr] > atouts && !sans && max[jr][x] == mtr3pr[ATOUT] && out >= 6 - nbce[jr]) return EP_MAITRES_FIN;
    if ((atouts <= 7 && coupes > 0 && atouts <= out)                                                         // P26
        || (longue_forte <= 1 && !sans && (a1 == PETIT || a2 == PETIT)))                                     // P27, P28
        return EP_MAITRES_FIN;
    // The total is 17 when slot 1 holds the Excuse and 18 otherwise. With 6 cards of the long suit
    // and 9 trumps at the start, 17 - 15 = 2 fails, while 18 - 15 = 3 passes.
    if ((longue_forte == 2 && nbfausse <= 1 && a1 == EXCUSE && 17 - nbi[nl][jr] - nbi[ATOUT][jr] > 2 && coupprni <= 1)  // P29
        || (longue_forte == 2 && nbfausse <= 1 && a1 != EXCUSE && 18 - nbi[nl][jr] - nbi[ATOUT][jr] > 2 && coupprni <= 1)  // P30
        || (toutmaitre > 2 && longue_forte == 2)                                                             // P31
        || (toutmaitre == 4 && longue_forte > 0)                                                             // P32
        || (toutmaitre == 4 && nbfausse == 0))                                                               // P33
        return EP_VIDES;

    // Step E: the early trump lead.
    if (atouts == 0 || pli > 5) return EP_MAITRES_FIN;
    const int n = dernierSlot(*this);
    // i keeps the slot of the highest trump. The test for 0 prevents a read of slot 0 and gives
    // AUCUNE instead.
    i = plusHautEntre(*this, 1, 21);
    const int t = i != 0 ? az[jr][i] : AUCUNE;
    // All four ways need ent[ATOUT] at 0, and all but the second need bp at 0. The trump count
    // asked for drops from more than 7 to more than 6 when the Excuse is in slot 1, but coupprni
    // and nbfausse must then both be at most 1.
    const bool entre1 = (t != mtrpr[ATOUT] && nbi[ATOUT][jr] + xse > 8 && ent[ATOUT] == 0 && bp == 0)
        || (sans && nbfausse <= 2 && ent[ATOUT] == 0) || (nbi[ATOUT][jr] > 7 && bp == 0 && ent[ATOUT] == 0)
        || (nbi[ATOUT][jr] > 6 && a1 == EXCUSE && bp == 0 && ent[ATOUT] == 0 && coupprni <= 1 && nbfausse <= 1);
    if (!entre1) return EP_MAITRES_FIN;
    if (max[jr][dev] >= mtr3pr[ATOUT] || max[jr][dum] >= mtr3pr[ATOUT] || max[jr][duf] >= mtr3pr[ATOUT]) {
        // Looks for the third master in hand and leads the card just below it if that is 15 or
        // less. With the third master at 18 and a 14 beneath it, the 14 is led. f >= 2 keeps the
        // read off slot 0, and a higher neighbour leaves the choice to E2.
        for (f = 1; f <= n; ++f)                                                         // E1
            if (az[jr][f] == mtr3pr[ATOUT]) {
                if (f >= 2 && az[jr][f - 1] <= 15) {
                    f -= 1;
                    return EP_CHOISI;
                }
                break;
            }
        // The scan runs upward, so the 13 is preferred to the 14 when both are in hand.
        for (f = 1; f <= n; ++f)                                                         // E2
            if (az[jr][f] == 13 || az[jr][f] == 14) return EP_CHOISI;
    }
    // E3 is also the direct route when no defender reaches the third master. A 0 means that no
    // trump from 8 to 12 is in hand.
    f = plusHautEntre(*this, 8, 12);                                                     // E3
    if (f != 0) return EP_CHOISI;
    return EP_MAITRES_FIN;
}

// ---- End-game masters and trump-strength hand-overs -------------------------------------------

int Moteur::epMaitresFin()
{
    const int atouts = nb[ATOUT][jr], out = atoutsDehors(*this), secs = nbce[jr];
    const int n = dernierSlot(*this);

    if (nbfausse == 0 && atouts == 1 && az[jr][1] == PETIT && nb[nl][jr] == 1 && nbat == 19) {  // R1
        for (gh = 1; gh <= 4; ++gh) {
            if (gh == nl || nb[gh][jr] == 0) continue;
            // Equal bounds turn the range search into a search for one exact card, here the master
            // of the suit; R2 and R4 use the same device.
            f = plusBasEntre(*this, mtrpr[gh], mtrpr[gh]);
            if (f != 0) return EP_CHOISI;
        }
    }
    if (nbfausse == 0 && atouts == 2 && az[jr][1] == PETIT && fer[jr] <= 1 && nbat == 17 && pli == 15) {  // R2
        f = plusBasEntre(*this, mtrpr[ATOUT], mtrpr[ATOUT]);
        if (f != 0) return EP_CHOISI;
    }
    if (nbfausse == 0 && atouts == 2 && az[jr][1] == PETIT && fer[jr] <= 1 && nbat == 17 && pli == 14
        && max[jr][jr] == mtrpr[ATOUT]) {                                                // R3
        // The passes are the outer loop, so they rank the suits: ntour at 0 first, then 1, then
        // suits in which no defender is void. A suit 4 with ntour 0 is thus taken before a suit 1
        // with ntour 1.
        for (int passe = 1; passe <= 3; ++passe)
            for (gh = 1; gh <= 4; ++gh) {
                const bool admis = passe == 1 ? ntour[gh] == 0
                    : passe == 2 ? ntour[gh] == 1
                                 : vide(*this, dev, gh) == 0 && vide(*this, dum, gh) == 0 && vide(*this, duf, gh) == 0;
                if (!admis) continue;
                // With two trumps, the Petit first and the master second, the plain cards start at
                // slot 3.
                for (f = 3; f <= 4; ++f)
                    if (az[jr][f] == mtrpr[gh]) return EP_CHOISI;
            }
    }

    // R4, R5: the third trump toward the one defender with the strongest trumps.
    const bool r4 = out == 3 && atouts == 3
        && ((sequence == 2 && tete_sequence == mtr3pr[ATOUT] && max[jr][jr] >= mtr2pr[ATOUT])
            || (sequence == 3 && tete_sequence >= mtr2pr[ATOUT]));
    // Same pattern as r4 with one trump more: three in sequence from the third master with a
    // higher trump above them, or all four in sequence headed by the second master or better.
    const bool r5 = out == 4 && atouts == 4
        && ((sequence == 3 && tete_sequence == mtr3pr[ATOUT] && max[jr][jr] >= mtr2pr[ATOUT])
            || (sequence == 4 && tete_sequence >= mtr2pr[ATOUT]));
    if (nb_pasmaitresse == 0 && nbfausse == 0 && nb[nl][jr] > 0 && (r4 || r5)) {
        // Strict comparisons leave poub at 0 when the highest maximum is shared, and the rule is
        // then dropped unless the block below names someone.
        poub = 0;
        if (max[jr][dev] > max[jr][dum] && max[jr][dev] > max[jr][duf]) poub = dev;
        if (max[jr][dum] > max[jr][dev] && max[jr][dum] > max[jr][duf]) poub = dum;
        if (max[jr][duf] > max[jr][dum] && max[jr][duf] > max[jr][dev]) poub = duf;
        // With secs at 2 the maxima no longer decide. Each line overwrites the one before, so dev
        // comes ahead of dum and dum ahead of duf: if duf and dev both have trumps, poub becomes
        // dev.
        if (secs == 2) {
            if (vide(*this, duf, ATOUT) == 0) poub = duf;
            if (vide(*this, dum, ATOUT) == 0) poub = dum;
            if (vide(*this, dev, ATOUT) == 0) poub = dev;
        }
        if (poub != 0) {
            for (i = 1; i <= n; ++i)
                for (int s = 1; s <= 4; ++s) {
                    if (az[jr][i] != mtrpr[s]) continue;
                    // The defender must be void in all three other suits, so that s is the one
                    // plain suit he may still have, and the taker has its master.
                    bool videAilleurs = true;
                    for (int t = 1; t <= 4; ++t)
                        if (t != s && vide(*this, poub, t) != 1) videAilleurs = false;
                    if (!videAilleurs) continue;
                    // i only located the master of s; the card led is the third trump, found here,
                    // and f stays 0 if it is not in hand.
                    f = plusBasEntre(*this, mtr3pr[ATOUT], mtr3pr[ATOUT]);
                    if (f != 0) return EP_CHOISI;
                }
        }
    }

    if (nb_pasmaitresse > 1 && nl != 5) return EP_TIRAGE;                                // R6

    const bool tenue = nb_pasmaitresse == 0 && nb[nl][jr] > 0;
    const bool deuxieme = tenue && sequence > 2 && tete_sequence == mtr2pr[ATOUT];
    if (tenue && sequence == 5 && tete_sequence == mtrpr[ATOUT] && secs == 0) return EP_COULEUR;              // R7
    if (tenue && sequence == 4 && tete_sequence == mtrpr[ATOUT] && out <= 8 && secs == 0) return EP_COULEUR;  // R8
    // The trumps out may exceed those in hand by 2 when secs is 0 and by 1 when it is 1, but must
    // be one fewer when it is 2. With 4 trumps, the limits are 6, 5 and 3.
    if ((deuxieme && secs == 0 && atouts + 2 >= out) || (deuxieme && secs == 1 && atouts + 1 >= out)         // R9, R10
        || (deuxieme && secs == 2 && atouts - 1 >= out))                                                     // R11
        return EP_VIDES;
    if (atouts == 0) return EP_COTES;                                                                        // R12
    // Equal trump counts are enough only with secs at 2; otherwise the taker needs more trumps
    // than are out.
    if ((nb_pasmaitresse == 0 && nbfausse == 0 && atouts > out)                                              // R13
        || (nb_pasmaitresse == 0 && nbfausse == 0 && atouts == out && secs == 2)                             // R14
        || (nl == 5 && nbfausse == 0))                                                                       // R15
        return EP_VIDES;
    // 21 - nbat == atouts means that all the trumps nbat does not count are the taker's. With nbat
    // at 15, that takes 6 in hand.
    if (nl == 5 && (21 - nbat == atouts || toutmaitre <= 1 || nbfausse > 1)) return EP_COULEUR;              // R16-R18
    if ((toutmaitre > 2 && longue_forte == 2) || (toutmaitre > 2 && longue_forte == 1 && nbfausse == 0)      // R19, R20
        || (toutmaitre == 4 && longue_forte > 0))                                                            // R21
        return EP_VIDES;
    // What no rule claimed goes to EP_TIRAGE, the same hand-over as R6.
    return EP_TIRAGE;
}

}  // namespace velmorin64
