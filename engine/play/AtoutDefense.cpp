// A defender's trump play (atoutdef, always chooses): the frame, its shared steps, the first
// ruff of a side suit and the rules for a trick that already holds a trump; the over-trump and
// under-trump sections are in AtoutDefenseSurcoupe.cpp. Also the defender's Petit flag
// (posedefense), which the trump play, the defender's leads and debord read.
#include "model/Moteur.h"
#include "play/Atouts.h"

namespace velmorin64 {

using namespace atouts;

// Chooses a defender's trump card and computes posedef, the flag that says whether the Petit may
// be let go. atoutdef splits on whether the trick already holds a trump, tries the matching rule
// list, and falls back on the lowest trump when that list declines. Each rule list is an ordered
// cascade where the first match wins, so moving a rule changes the play. A choice is made by
// leaving a slot in the shared member f, which atoutdef_joue turns into the card cx and a hole in
// the hand. Slot arithmetic relies on the hand being sorted by card code, with the Excuse in slot
// 1 when held.
void Moteur::atoutdef()
{
    bool atoutAuPli = false;
    // estAtout leaves the Excuse out, so a trick holding only side cards and the Excuse still
    // counts as a first ruff. The f < NS bound keeps the index inside a seat-sized table whatever
    // crt holds.
    for (f = 1; f <= crt && f < NS; ++f)
        if (estAtout(p[f])) {
            atoutAuPli = true;
            break;
        }
    if (!atoutAuPli) {
        if (!atoutdef_coupe()) atout_plus_bas();
        return;
    }
    // Cleared here because atoutdef_atout_au_pli can only raise it to 1, and tombe uses the same
    // member as scratch for a card code.
    poub1 = 0;
    if (atoutdef_atout_au_pli()) return;
    if (!atoutdef_surcoupe()) atout_plus_bas();
}

// ---- The shared steps ----------------------------------------------------------------

bool Moteur::atoutdef_joue()
{
    // Expects f to be the chosen slot. The slot is overwritten with 99 and the row is not closed
    // up, so slot positions stay valid for the current choice only; sub8150 is the routine that
    // carries such a hole to the end. The constant true lets a rule choose and return in one
    // statement.
    assert(f >= 1 && f < NSLOTS);
    cx = az[jr][f];
    az[jr][f] = AUCUNE;
    return true;
}

bool Moteur::atout_plus_haut()
{
    // Walking down the sorted row, the first code from 2 to 21 is the highest trump. Side cards
    // and 99 holes fail the upper bound, the Excuse and the Petit the lower one.
    for (f = 18 - pli; f >= 1; --f)
        if (az[jr][f] > PETIT && az[jr][f] <= VINGT_ET_UN) return atoutdef_joue();
    return excuse_ou_petit();
}

bool Moteur::atout_plus_bas()
{
    // The Petit is skipped on purpose: with 1, 6 and 15 in hand this plays the 6. The Petit can go
    // only through the fallback, when no other trump is left.
    for (f = 1; f <= 18 - pli; ++f)
        if (az[jr][f] > PETIT && az[jr][f] <= VINGT_ET_UN) return atoutdef_joue();
    return excuse_ou_petit();
}

namespace {

// The end of the hand-overs between the two steps below: the lowest trump, else slot 1.
bool plusBasAtout(Moteur &m)
{
    for (m.f = 1; m.f <= 18 - m.pli; ++m.f)
        if (estAtout(m.az[m.jr][m.f])) return m.atoutdef_joue();
    m.f = 1;
    return m.atoutdef_joue();
}

}  // namespace

bool Moteur::atout_second(int relais)
{
    // The comparison is strict, so the trump equal to max[jr][jr] is passed over and the next one
    // down is taken. A lone 15 finds nothing here nor in excuse_ou_petit, and reaches
    // plusBasAtout, which plays it.
    for (f = 18 - pli; f >= 1; --f)
        if (az[jr][f] > PETIT && az[jr][f] < max[jr][jr]) return atoutdef_joue();
    // This function and excuse_ou_petit call each other, and relais grows by one at each
    // hand-over. Without the limit of 2, a hand that satisfies neither would recurse without end.
    return relais >= 2 ? plusBasAtout(*this) : excuse_ou_petit(relais + 1);
}

bool Moteur::excuse_ou_petit(int relais)
{
    // Two slots are enough, since codes 0 and 1 sort before every other card. With both held, the
    // Excuse in slot 1 goes first.
    for (f = 1; f <= 2; ++f)
        if (az[jr][f] == EXCUSE || az[jr][f] == PETIT) return atoutdef_joue();
    return relais >= 2 ? plusBasAtout(*this) : atout_second(relais + 1);
}

// The Petit's release, in general the lowest trump; against a taker out of trumps the lowest
// stays in hand where it can.
bool Moteur::atoutdef_petit()
{
    // nb[0] does not count the Excuse, so its slot is added separately. With Excuse, 1 and 9 in
    // slots 1 to 3, a taker out of trumps gives slot 3, the 9, and otherwise slot 2, the Petit.
    // With a single trump against such a taker, slot 1 is the Excuse if held, and the trump stays.
    const int excuse = tientExcuse(*this) ? 1 : 0;
    if (cpe[jr][prn][0] == 1)
        f = nb[0][jr] > 1 ? 2 + excuse : 1;
    else
        f = 1 + excuse;
    return atoutdef_joue();
}

// ---- The first ruff of a side suit ----------------------------------------------------

bool Moteur::atoutdef_coupe()
{
    auto a = [this](int k) { return carte(*this, k); };
    const int n = nb[0][jr];
    if (cpe[jr][prn][0] == 1) return atout_plus_bas();  // 1
    // From here to the end of this function the taker has not yet played to the trick, which is
    // what the bounds on the taker's trumps below depend on.
    if (pj == 1) return atoutdef_coupe_apres();

    // The next-to-last trick.
    if (cp <= 2 && pli == 16 && tc[1] != 0 && crt == 2 && jr == dev && a(1) != EXCUSE) return atoutdef_petit();
    if (cp <= 2 && pli == 16 && tc[1] != 0 && crt == 1 && jr == dum && a(1) != EXCUSE && a(2) == maitre[0])
        return atoutdef_petit();
    if (pli == 16 && poiprn == prn && poi[prn][1] == EXCUSE && tc[1] != 0) return atoutdef_petit();

    // Holding the Petit while the taker may still follow.
    if (tientPetit(*this) && cpe[jr][prn][cnp] == 0 && coupesure == 0) {
        // Every path through this block returns. The rules further down therefore run either
        // without the Petit, or with the taker known void in cnp, or with coupesure set.
        if (oblig[jr] == cnp && fer[jr] > 0) return atoutdef_petit();  // 5
        if (der_entame == 0 && ntour[cnp] <= 3) return atoutdef_petit();
        if (roi[cnp] == 1 && maitre[cnp] == roiDe(cnp)) return atoutdef_petit();
        if (petit_defendable == 0 && nbi[0][jr] <= 3) return atoutdef_petit();
        if (fer[jr] == 2 && nbce[jr] == 2) return atoutdef_petit();
        if (fer[jr] == 1 && pli == 16) return atoutdef_petit();  // 10
        if (petit_defendable == 1) return atout_plus_bas();
        return atout_plus_haut();
    }

    bool honneurAuPli = false;
    // The range covers knight, queen and king of the suit cnp; a jack does not count. For hearts
    // it is codes 47 to 49.
    for (int k = 1; k <= crt && k < NS; ++k)
        if (p[k] >= cavalierDe(cnp) && p[k] <= roiDe(cnp)) honneurAuPli = true;
    const int haut = fenteHaute(*this, 2);  // the top trump slot t

    if (cpe[jr][prn][cnp] == 1) {
        // The taker will ruff after the engine.
        if (honneurAuPli || mf != jr || (jr == dev && crt == 1 && cpe[jr][duf][cnp] == 0)) {
            // The cheapest trump above anything the taker may hold.
            auto auDessusDuPreneur = [&]() {
                // The row ascends, so the first match is the cheapest one and f is left on it.
                // With 6, 12 and 18 against a bound of 11, the 12 is chosen.
                for (f = 1; f <= 18 - pli; ++f)
                    if (az[jr][f] <= VINGT_ET_UN && az[jr][f] > max[jr][prn]) return true;
                return false;
            };
            if (jr == dev && auDessusDuPreneur()) return atoutdef_joue();  // 13
            // The assignment inside the test sets f to the slot of the master trump, or to 0 when
            // it is not held. The 0 does no harm, as the next scan restarts f at 1.
            if (jr == dum && poiprn == 0 && (f = fenteDe(*this, maitre[0])) != 0) return atoutdef_joue();
            if (jr == dum && auDessusDuPreneur()) return atoutdef_joue();
            if (mf == jr && honneurAuPli && bip[jr] == 1 && n > 3) return atout_second();
            if (mf == jr && honneurAuPli && acoupe[jr][cnp] > 0 && acoupe[prn][cnp] > 0 && n > 3)
                return atout_second();
            if (acoupe[jr][cnp] > 0 && acoupe[prn][cnp] > 0 && mf != jr) return atout_plus_haut();
            if (bip[jr] == 1 && mf != jr) return atout_plus_haut();
            const int coupes = acoupe[jr][1] + acoupe[jr][2] + acoupe[jr][3] + acoupe[jr][4];
            if (mf != jr && jr == dum && bip[duf] == 1 && bip[dev] == 1 && coupes > 0) return atout_plus_haut();
            if (mf != jr && jr == dev && bip[duf] == 1 && bip[dum] == 1 && coupes > 0) return atout_plus_haut();
        }
        if (mf == jr && tientExcuse(*this) && !tientPetit(*this)
            && (fer[jr] <= 0 || nbce[jr] > 1 || bp == 1
                || (jr == dev && crt == 1 && cpe[jr][duf][0] == 0 && fer[jr] == 2)
                || (jr == dum && crt == 1 && cpe[jr][dev][0] == 0 && fer[jr] == 2 && cpe[jr][dev][cnp] == 1))) {
            // The Excuse has the lowest code, so when held it sits in slot 1.
            f = 1;  // 22
            return atoutdef_joue();
        }
        if (tientPetit(*this)) return atout_plus_haut();
        if (crt == 1 && jr == dev && cpe[jr][duf][cnp] == 1 && cpe[jr][duf][0] == 0) return atout_plus_bas();
        if (bp == 1 && mf != jr) return atout_plus_haut();  // 25
        if (bp == 1 && n <= 2) return atout_plus_haut();
        if (bp == 1 && n <= 4 && max[jr][jr] < mtr3[0]) return atout_plus_haut();
        if (bip[jr] == 1 && n <= 2) return atout_plus_haut();
        const int maitreEn = fenteDe(*this, maitre[0]);
        if (maitreEn != 0
            && ((a(maitreEn - 1) == mtr2[0] && crt == 1 && jr == dum)
                || (crt == 1 && jr == dum && cpe[jr][dev][cnp] == 0 && maitre[cnp] >= valetDe(cnp))
                || (crt == 1 && jr == dev && cpe[jr][duf][cnp] == 0 && maitre[cnp] >= valetDe(cnp))))
            return atout_plus_haut();  // 29
        // The hand's best trump beats whatever the taker may hold but is not the master, so the
        // cheapest trump over the taker's bound is enough and the higher ones are kept.
        if (max[jr][jr] > max[jr][prn] && max[jr][jr] < maitre[0]) {
            for (f = 1; f <= 18 - pli; ++f)
                if (estAtout(az[jr][f]) && az[jr][f] > max[jr][prn]) return atoutdef_joue();
        }
        if (n > 1 && haut > 1 && (aj[jr] == 0 || (mf == jr && n > 2 && max[jr][jr] == mtr2[0]))) {
            // Keeps the top trump and plays below it, taking the lower of two neighbours since
            // they are worth the same. With 9, 10 and 17, haut is 3 and the 9 goes; with 8, 10 and
            // 17 it is the 10. n > 1 makes sure that slot haut - 1 is a trump and not the Excuse.
            f = haut > 2 && a(haut - 2) == a(haut - 1) - 1 ? haut - 2 : haut - 1;  // 31
            return atoutdef_joue();
        }
        if (aj[jr] == 1) return atout_plus_haut();
    }

    if (honneurAuPli) {  // 33
        // Also reached when the taker is void but none of the rules above matched. An honour on
        // the table calls for a high trump: the second highest when aj[jr] is 0 and there are two
        // or more, else the highest.
        if (n > 1 && aj[jr] == 0 && haut > 1) {
            f = haut - 1;
            return atoutdef_joue();
        }
        return atout_plus_haut();
    }
    return atout_plus_bas();
}

// The first ruff once the taker has played to the trick.
bool Moteur::atoutdef_coupe_apres()
{
    auto a = [this](int k) { return carte(*this, k); };
    const int n = nb[0][jr];
    const bool excuse = tientExcuse(*this);
    auto joue = [this](int slot) {
        f = slot;
        return atoutdef_joue();
    };

    // Step A, the Excuse holder.
    if (excuse && posedef == 0 && bip[jr] == 1) {
        // True when the engine holds at least a third of the trumps not yet fallen, its own
        // included. With 6 fallen, 15 remain: five trumps pass (15 >= 15), four do not (12).
        const bool tiers = 3 * n >= 21 - nbat;
        if (tiers && mtr != prn) return joue(1);  // A1
        if (tiers && mtr == prn && crt == 3) return atoutdef_petit();
        if (tiers && mtr == prn && jr == duf && cpe[jr][dum][cnp] == 1 && cpe[jr][dum][0] == 0) return joue(1);
        if (tiers && mtr == prn && jr == dum && cpe[jr][dev][cnp] == 1 && cpe[jr][dev][0] == 0
            && p[1] < cavalierDe(cnp))
            return joue(1);
        if (tiers && mtr == prn && crt == 1 && cpe[jr][dev][cnp] == 1 && cpe[jr][dev][0] == 0) return joue(1);
        for (int s = PIQUE; s <= CARREAU; ++s) {  // A6
            int x, y;
            partenaires(*this, x, y);
            // Looks for a side suit where both the engine and the taker are void while neither
            // partner is known to be.
            if (cpe[jr][prn][s] == 1 && nb[s][jr] == 0 && mtr != prn && mf != jr && ntour[s] <= 3
                && cpe[jr][x][s] == 0 && cpe[jr][y][s] == 0)
                return joue(1);
        }
        if (bp == 1 && jr == duf && crt == 1 && max[jr][jr] > 16 && p[1] < mtr2[cnp] && ntour[cnp] > 1
            && cpe[jr][dum][0] == 0 && cpe[jr][dev][0] == 0)
            return joue(1);  // A7
    }

    // Step B, the seat blocks.
    const int t = fenteHaute(*this, 1);
    // T is the engine's highest trump and t its slot. The n trumps fill consecutive slots ending
    // at t, so t - 1 is valid under the t > 1 test of step B, and t - 2 is used only with four or
    // five trumps.
    const int T = a(t);
    if (petit_anno == 0 && impair == 0 && n > 1 && (tenuesLibres(*this) || derdef != 0) && nbi[0][jr] <= 5
        && pli <= 9 && ntour[cnp] <= 3 && !tientPetit(*this) && cpe[jr][dev][cnp] == 0 && t > 1) {
        // The two top trumps are the second and third highest still out, 20 and 19 at the start of
        // a deal. Most branches then go below both with t - 2, so the pair is not broken.
        const bool paire = T == mtr2[0] && a(t - 1) == mtr3[0];
        const bool exc = excusesuratout == jr && T != maitre[0];
        const int tour = ntour[cnp];
        if (jr == duf && cpe[jr][dum][cnp] == 0) {
            // True when at least one partner may still hold a trump as high as T or higher.
            const bool pc = max[jr][jr] <= max[jr][dum] || max[jr][jr] <= max[jr][dev];
            if (prem_demand == 0 && preentameur == jr && T > 16 && mf != jr) return joue(t - 1);  // B1.1
            if (T <= 17 && T <= mtr2[0]
                && ((tour <= 2 && T < max[jr][dev]) || (tour <= 2 && T < max[jr][dum]) || (T <= 13 && T < max[jr][dum])))
                return joue(t);
            // Past this line T is 18 or more. A T of 17 or less has been played itself when a
            // partner might go higher, or has been kept by playing the trump below it.
            if (T <= 17) return joue(t - 1);
            if (pc) {
                if ((tour == 1 || tour == 3) && (n == 2 || n == 3)) {  // B1.5
                    if (exc) return joue(t - 1);
                    return joue(T < mtr2[0] ? t : t - 1);
                }
                if (tour == 1 && (n == 4 || n == 5)) {
                    if (paire) return joue(t - 2);
                    if (exc) return joue(t - 1);
                    return joue(n == 4 && T < mtr3[0] ? t : t - 1);
                }
                if (tour == 2 && n >= 2 && n <= 4) {
                    if (paire) return joue(n == 4 ? t - 2 : t);
                    if (exc) return joue(t - 1);
                    return joue(T < mtr2[0] ? t : t - 1);
                }
                if (tour == 2 && n == 5) return joue(paire ? t - 2 : t - 1);
                if (tour == 3 && n == 5) return joue(paire ? t : t - 1);
                if (tour == 3 && n == 4) {  // B1.10
                    if (T < mtr3[0]) return joue(t);
                    if (T == mtr3[0] || T == mtr2[0]) return joue(t - 1);
                    // T is the master here. Slot 2, or 3 behind the Excuse, is the second lowest
                    // of four trumps.
                    return joue(excuse ? 3 : 2);
                }
            }
        } else if (jr == dum) {
            const bool passe = (n == 5 && excuse) || T > max[jr][dev];  // B2.1, B2.2
            if (!passe) {
                // Five trumps with the Excuse were ruled out by passe, so slot 3 is the middle
                // trump of the five.
                if (T >= mtr3[0] && n == 5) return joue(3);
                if (T >= mtr3[0] && n == 4) return joue(excuse ? 3 : 2);
                if (T < mtr3[0]) return joue(t);
                if (a(t - 1) < mtr3[0]) return joue(t - 1);  // B2.8, after B2.7
            }
        }
    }

    // Step C, the odd trump after the Petit has fallen.
    if ((jr == dum || jr == dev) && bp == 1 && poiprn == 0 && pli <= 8 && atout_joue == 0 && derdef != 0
        && enfume[jr] == 0 && (nombou == 0 || (nombou == 1 && !excuse && !tient(*this, VINGT_ET_UN)))) {
        const int l = excuse ? 2 : 1;
        const int bas = a(l), suivant = a(l + 1);
        // Skips an even lowest trump for the odd one above it. Excuse, 8, 11 gives l = 2, and the
        // 11 in slot 3 is played provided it is below mtr3[0].
        if (mod(bas) == 0 && bas <= 14 && suivant <= VINGT_ET_UN && mod(suivant) == 1 && suivant < mtr3[0])
            return joue(l + 1);
    }

    // Step D, a partner may hold the Petit.
    if (bp == 0 && !tientPetit(*this) && (petit_anno != 0 || petit_anno2 != 0)) {
        // Partner q will be able to ruff: void in the suit, and not known to be out of trumps.
        auto coupe = [this](int q) { return cpe[jr][q][0] == 0 && cpe[jr][q][cnp] == 1; };
        // The covering scan: the lowest trump up to the candidate's bound, else the highest.
        auto couvre = [&](int borne) {
            // With 5, 14 and 19, a bound of 13 picks the 14, and a bound of 20 finds nothing and
            // ends on the 19. A bound of 0 or 1 carries no information and goes straight to the
            // highest.
            if (borne > 1)
                for (f = 1; f <= 18 - pli; ++f)
                    if (az[jr][f] > PETIT && az[jr][f] <= VINGT_ET_UN && az[jr][f] >= borne) return atoutdef_joue();
            return atout_plus_haut();
        };
        // The support steps; false: the next rule.
        auto soutien = [&](int x) {
            // Once the Excuse is gone, slots 1 to n are exactly the trumps. The scan leaves out
            // slot n, so the top trump is spent only when the one below it is more than 4 under x.
            // With 6, 11 and 16: x = 14 plays the 11 (11 >= 10), x = 18 plays the 16 (16 >= 14),
            // and x = 21 gives up and plays the 11.
            if (excuse) return joue(1);
            if (x > 1)
                for (int k = 1; k <= n - 1; ++k)
                    if (a(k) >= x) return joue(k);
            if (n >= 2 && a(n - 1) >= x - 4) return joue(n - 1);
            if (a(n) >= x - 4) return joue(n);
            if (n >= 2) return joue(n - 1);
            return false;
        };
        // The Excuse cases come first because couvre considers trumps from 2 up and would
        // otherwise spend one.
        if (petit_anno == dum && jr == duf && coupe(dum) && excuse) return joue(1);  // D1
        if (petit_anno == dev && jr == duf && coupe(dev) && excuse) return joue(1);
        if (petit_anno == dev && jr == dum && coupe(dev) && excuse) return joue(1);
        if (petit_anno == dum && jr == duf && coupe(dum)) return couvre(max_petit_anno[dum]);
        if (petit_anno2 == dum && jr == duf && coupe(dum) && (petit_anno == 0 || max_petit_anno[dum] == 0)
            && soutien(max_petit_anno2[dum]))
            return true;
        if (petit_anno2 == dev && jr == duf && coupe(dev) && n > 1 && (petit_anno == 0 || max_petit_anno[dev] == 0)
            && soutien(max_petit_anno2[dev]))
            return true;
        if (petit_anno2 == dev && jr == dum && coupe(dev) && n > 1 && (petit_anno == 0 || max_petit_anno[dev] == 0)
            && soutien(max_petit_anno2[dev]))
            return true;
        if (petit_anno == dev && jr == duf && coupe(dev)) return couvre(max_petit_anno[dev]);
        if (petit_anno == dev && jr == dum && coupe(dev)) return couvre(max_petit_anno[dev]);
    }

    // Step E.
    if (posedef == 0 && n == 2 && a(1) == PETIT && oblig[jr] != 0 && cpe[jr][jr][oblig[jr]] == 1 && pli <= 14)
        return atoutdef_petit();
    // Read last, so a card chosen in steps B to D takes precedence over the Petit's release.
    if (posedef != 0) return atoutdef_petit();
    return atout_plus_bas();
}

// ---- A trump in the trick: the Excuse, the Petit and the end games -------------------------

bool Moteur::atoutdef_atout_au_pli()
{
    auto a = [this](int k) { return carte(*this, k); };
    auto joue = [this](int slot) {
        f = slot;
        return atoutdef_joue();
    };
    // The partner just before the engine laid a big honour or the Petit.
    if ((jr == dum || jr == dev) && crt == 2 && (grosseHonneur(p[2]) || p[2] == PETIT)) poub1 = 1;

    const int n = nb[0][jr];
    const bool excuse = tientExcuse(*this), petit = tientPetit(*this);

    // Step S, the Excuse among trumps only.
    if (excuse && !petit && 18 - pli - n == 1 && bp == 0) {
        // Play runs prn, duf, dum, dev. As fourth to play, the positions tested are those of the
        // two partners: 1 and 2 for duf, 1 and 3 for dum, 2 and 3 for dev, the remaining one being
        // the taker's card.
        const bool s = (jr == dum && pj == 0 && bip[duf] == 1 && bip[dev] == 1)
                       || (jr == dev && pj == 0 && bip[dum] == 1 && bip[duf] == 1)
                       || (jr == duf && crt == 1 && bip[dum] == 1 && bip[dev] == 1)
                       || (jr == duf && crt == 2 && bip[dum] == 1 && bip[dev] == 1 && !dameOuRoi(p[1]))
                       || (jr == duf && crt == 3 && bip[dum] == 1 && bip[dev] == 1 && mtr != prn)
                       || (jr == duf && crt == 3 && !dameOuRoi(p[1]) && !dameOuRoi(p[2]))
                       || (jr == dum && crt == 2 && bip[duf] == 1 && bip[dev] == 1 && !dameOuRoi(p[2]))
                       || (jr == dum && crt == 3 && bip[duf] == 1 && bip[dev] == 1 && mtr != prn)
                       || (jr == dum && crt == 3 && !dameOuRoi(p[1]) && !dameOuRoi(p[3]))
                       || (jr == dev && crt == 3 && bip[duf] == 1 && bip[dum] == 1 && mtr != prn)
                       || (jr == dev && crt == 3 && !dameOuRoi(p[2]) && !dameOuRoi(p[3]));
        if (s) return joue(1);
    }

    // Its other trumps, beside the Excuse, are exactly the masters below the one it holds.
    auto maitresSous = [&]() {
        // The Excuse fills slot 1, so two trumps sit in slots 2 and 3 and autre is the one that is
        // not the master. With 21, 20 and 19 as the top three, a hand of Excuse, 19, 21 qualifies
        // and Excuse, 18, 21 does not. More than three trumps give false.
        if (!excuse || !tient(*this, maitre[0])) return false;
        if (n == 1) return true;
        if (n == 2) {
            const int autre = a(2) == maitre[0] ? a(3) : a(2);
            return autre >= mtr3[0];
        }
        return n == 3 && tient(*this, mtr2[0]) && tient(*this, mtr3[0]);
    };

    // Step G, a partner has played the master trump.
    if (gmaitre[0] != prn && gmaitre[0] != 0) {
        if (maitresSous()) return joue(1);  // G1
        // Strictly more than a quarter of the trumps not yet fallen: with 5 fallen, 16 remain and
        // five trumps are needed. Step K accepts exactly a quarter.
        if (excuse && !petit && 4 * n > 21 - nbat) return joue(1);
        if (posedef == 1) return pli == 16 && nbat > 17 && pj == 0 ? atout_plus_haut() : atoutdef_petit();
        // Without the Petit this call simply gives a low trump. Only a holder of the Petit whose
        // posedef is not 1 goes on to the later steps.
        if (!petit) return atoutdef_petit();
    }

    // Step H, the taker has played the master trump.
    if (gmaitre[0] == prn) {
        const bool tenues = tenuesLibres(*this);
        if (maitresSous() && (n != 1 || tenues)) return joue(1);  // H1
        // Slot 1 is the Excuse when the Petit is in slot 2, and the Petit itself otherwise.
        if (fer[jr] == 2 && nbce[jr] == 2 && 22 - nbat - n >= n && (a(1) == PETIT || a(2) == PETIT)) return joue(1);
        if (fer[jr] == 2 && pli == 14 && max[jr][duf] < mtr3[0] && max[jr][dum] < mtr3[0] && max[jr][dev] < mtr3[0]
            && a(1) == PETIT)
            return joue(1);
        if (pli == 16 && nbce[jr] == 2 && nbat == 18) return atoutdef_petit();
        if (nbce[jr] == 2 && n == 2 && a(1) == PETIT && max[jr][jr] == maitre[0] && nbat <= 18) return atoutdef_petit();
        if (petit) {
            int x, y;
            partenaires(*this, x, y);
            const int moi_haut = max[jr][jr];
            // The taker's master already wins, so a Petit holder plays around it: the highest
            // trump when a partner may hold a better one, else the Excuse, else the lowest trump
            // above the Petit. The Petit falls only if nothing else can be played.
            if (petit_defendable == 0 && moi_haut < mtr2[0] && (max[jr][x] > moi_haut || max[jr][y] > moi_haut))
                return atout_plus_haut();  // H7
            // H8 to H10.
            return excuse ? joue(1) : atout_plus_bas();
        }
        if (excuse && mf == jr) {
            const int de = der_entame;
            if (!entameLisible(*this) || ten[de] == 0) return joue(1);  // H11
            if (ten[de] == dum && cpe[jr][dum][de] == 1) return joue(1);
            if (ten[de] == dev && cpe[jr][dev][de] == 1) return joue(1);
            if (ten[de] == dum && maitre[de] <= 14 * de - 4) return joue(1);
            if (ten[de] == dev && maitre[de] <= 14 * de - 4) return joue(1);
        }
        // These limits use nbi, the trump count taken when the hand was first counted, and not the
        // trumps left now.
        if (excuse && poiprn == prn && nbi[0][jr] > 4 && tenues) return joue(1);  // H16
        if (excuse && nbi[0][jr] > 5 && tenues) return joue(1);
        if (poiprn == prn && nbi[0][jr] > 4) return atout_plus_bas();
        if (nbi[0][jr] > 5) return atout_plus_bas();
    }

    // Step K, the taker has played and a defender wins the trick.
    if (pj == 1 && mtr != prn && excuse && 4 * n >= 21 - nbat && posedef == 0 && (derdef != 0 || tenuesLibres(*this))
        && (bip[jr] == 1 || ntour[0] > 1)) {
        // Any one of these reasons is enough to slip the Excuse under a trick a defender is
        // winning. In the mtr2[0] cases the position read in p is that of a partner's card,
        // compared with the engine's own top trump.
        const int m2 = mtr2[0];
        if (bp == 1 || (crt == 2 && jr == dum && bip[duf] == 1 && bip[dev] == 1)
            || (crt == 2 && jr == duf && bip[dev] == 1 && bip[dum] == 1) || gmaitre[0] != 0
            || (max[jr][jr] == m2
                && ((jr == dum && crt == 2 && p[2] < m2) || (jr == duf && crt == 2 && p[1] < m2)
                    || (jr == dev && mtr == duf && p[2] < m2) || (jr == dev && mtr == dum && p[3] < m2))))
            return joue(1);
    }
    // No card has been taken from the hand at this point, so the over-trump rules start from an
    // intact row.
    return false;
}

// ---- The defender's Petit flag ------------------------------------------------------------

void Moteur::posedefense()
{
    auto a = [this](int k) { return carte(*this, k); };
    // Before any card is replayed tc[1] still holds the reset's 0 and reads as the Excuse
    // played: kept so, the rules have always read it that way.
    xcu = tc[1] == EXCUSE ? 1 : 0;
    // Starts at 1, and the numbered rules can only clear it; their order does not matter among
    // themselves. The handful test at the end must stay last because it can set the flag again.
    posedef = 1;

    const int n = nb[0][jr];
    // With 15 trumps fallen, xcu at 0 and n = 5, r is 2, so n > r + 2 holds and the flag is
    // cleared: the engine has enough trumps to keep the Petit.
    const int r = 22 - nbat - xcu - n;  // trumps out of the engine's hand, the Excuse counting
    // The engine holds a card of side suit s (between rangs `bas` and `haut`, ace 1 .. king 14).
    auto tientCouleur = [&](int s, int bas, int haut) {
        // Ranks become codes by adding 14s + 7: hearts from 1 to 11 are 36 to 46, ace to jack. The
        // scan moves the shared f, so callers cannot rely on its value afterwards.
        for (f = 1; f <= 18 - pli; ++f)
            if (az[jr][f] >= 14 * s + 7 + bas && az[jr][f] <= 14 * s + 7 + haut) return true;
        return false;
    };
    // The engine holds a card of a suit the taker is void in (and, with `parMtr`, that the
    // trick's winner is not known void in).
    auto coupePreneur = [&](bool parMtr, int hautRang) {
        for (int s = PIQUE; s <= CARREAU; ++s)
            if (cpe[jr][prn][s] == 1 && (!parMtr || cpe[jr][mtr][s] == 0) && tientCouleur(s, 1, hautRang)) return true;
        return false;
    };
    const bool maitreTenu = max[jr][jr] == maitre[0];

    if (cpe[jr][prn][0] == 1) posedef = 0;  // 1
    if (n > r + 2) posedef = 0;
    if (n > r + 1 && fer[jr] == 0 && nbce[jr] == 0) posedef = 0;
    if (n > r + 1 && fer[jr] == 0 && maitreTenu) posedef = 0;
    // Trumps were led and the engine plays after the taker: directly as duf, or as dum with the
    // taker still winning.
    if (n >= r && cnp == 0 && ((crt == 1 && jr == duf) || (crt == 2 && jr == dum && mtr == prn))) posedef = 0;
    if (n > r + 1 && fer[jr] == 0 && coupePreneur(false, 14)) posedef = 0;  // 6
    if (n > r && nbce[jr] <= 1 && fer[jr] == 0 && mtr != prn && maitreTenu
        && ((jr == duf && n > 3) || (jr == duf && n == 3 && pli == 14) || (jr == dum && mtr == dev))
        && coupePreneur(true, 14))
        posedef = 0;  // 7
    if (n > r && nbce[jr] <= 1 && fer[jr] == 0 && mtr != prn && (jr == dev || (jr == dum && nbc[jr] == 3))
        && (n > r + 1 || maitreTenu)) {
        for (int s = PIQUE; s <= CARREAU; ++s)
            if (cpe[jr][prn][s] == 0 && nb[s][jr] == 0 && cpe[jr][mtr][s] == 1) posedef = 0;  // 8
    }
    if (n > r && n > 2 && nbce[jr] == 0 && fer[jr] == 0 && mtr != prn && coupePreneur(true, 14)) posedef = 0;
    if (!tientPetit(*this)) posedef = 0;  // 10
    if (r == 1 && pli == 15 && coupePreneur(false, 14)) posedef = 0;
    // With one trump left outside, three things clear the flag: a card up to the jack in a suit
    // the taker is void in, any such card when n is above 2, or a hand made of trumps alone.
    if (r == 1 && (coupePreneur(false, 11) || (n > 2 && coupePreneur(false, 14)) || (n == 18 - pli && n > 2)))
        posedef = 0;  // 12
    // Three cards remain and two are trumps. The Petit in slot 1 means no Excuse, so the third is
    // a side card, and the loop asks whether the taker is void in its suit.
    if (n == 2 && r <= 1 && a(1) == PETIT && pli == 15) {
        for (int s = PIQUE; s <= CARREAU; ++s)
            if (nb[s][jr] > 0 && cpe[jr][prn][s] == 1) posedef = 0;
    }
    // Having the second highest trump in slot 4 of five puts the master in slot 5. At pli 13 those
    // five trumps are the whole hand.
    if (n == 5 && r <= 3 && a(1) == PETIT && a(4) == mtr2[0]) {  // 14
        bool coupe = false;
        for (int s = PIQUE; s <= CARREAU; ++s)
            if (nb[s][jr] > 0 && cpe[jr][prn][s] == 1) coupe = true;
        if (jr == duf || pli == 13 || (18 - pli > 5 && coupe)) posedef = 0;
    }

    // The taker's shown handful overrides all of it.
    if (poiprn == prn) {
        // This runs after the rule that clears the flag for a hand without the Petit, so posedef
        // can be 1 with no Petit held; atoutdef_petit then plays by slot. The limit is one trump
        // wider when the handful shows the Excuse: for nbpoi = 4, six trumps instead of five.
        if (poi[prn][1] == EXCUSE && n <= nbpoi + 2) posedef = 1;
        if (poi[prn][1] != EXCUSE && n <= nbpoi + 1) posedef = 1;
    }
}

}  // namespace velmorin64
