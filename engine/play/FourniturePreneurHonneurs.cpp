// fourniture3 on a trick the taker led, continued: under his winning small lead with the
// master as top honour, with a lower top honour, or with no honour; and under a partner who
// wins his trick, with the master, a lower honour or no honour. Every section here chooses.
#include <initializer_list>

#include "model/Moteur.h"
#include "play/Fourni.h"

namespace velmorin64 {

using namespace fourni;

namespace {

// Trumps enough still outside for the taker to ruff a later round: the honour h is played now.
// The Excuse flag stays in poub2, the shared scratch the rules name.
bool atoutsDehors(Etat &e, int honneur)
{
    e.poub2 = e.tc[1] == 0 || carte(e, 1) == EXCUSE ? 1 : 0;
    // The 22 is the 21 trumps plus the Excuse, which poub2 takes off again once it is accounted
    // for. With five trumps gone, three in hand and the Excuse held, 22 - 5 - 3 - 1 leaves 13.
    const int te = 22 - e.nbat - e.nb[ATOUT][e.jr] - e.poub2;
    // These measure the room left in three hands or in two. At trick 12 with crt at 1, they are 17
    // and 11.
    const int trois = 3 * (18 - e.pli) - e.crt, deux = 2 * (18 - e.pli) - e.crt;
    const int m3 = e.mtr3[e.cnp], m2 = e.mtr2[e.cnp];
    const int partenaires[3][2] = {{e.duf, e.dufj}, {e.dum, e.dumj}, {e.dev, e.devj}};
    // The trumps outside are set against that room. With trois at 17, the third master needs more
    // than 8 of them and the second master more than 11, so the lower honour is let go more
    // readily.
    if (e.nbce[e.jr] == 0 && honneur == m3 && te > trois - 9) return true;
    // When one partner is known to be out of trumps, only two hands can hold those left, so the
    // smaller room applies. The loop finds which partner it is and passes over the engine's own
    // seat.
    for (const auto &pa : partenaires)
        if (e.nbce[e.jr] == 1 && vide(e, pa[0], ATOUT) && e.jr != pa[0] && honneur == m3 && te > deux + pa[1] - 6)
            return true;
    if (e.nbce[e.jr] == 0 && honneur == m2 && te > trois - 6) return true;
    for (const auto &pa : partenaires)
        if (e.nbce[e.jr] == 1 && vide(e, pa[0], ATOUT) && e.jr != pa[0] && honneur == m2 && te > deux + pa[1] - 4)
            return true;
    return false;
}

// The two partners of the engine's defender seat.
void partenaires(const Etat &e, int &x, int &y)
{
    // The pair comes out as dum and dev for duf, duf and dev for dum, and duf and dum for dev. The
    // seat must be a defender's, since the taker's would give a pair that leaves dum out.
    x = e.jr == e.duf ? e.dum : e.duf;
    y = e.jr == e.dev ? e.dum : e.dev;
}

}  // namespace

// Under the taker's winning small lead, the engine's top honour being the master (slot k).
int Moteur::fourni_sous_maitre(int k)
{
    // FOURNI_JOUE carries no slot of its own, unlike fourni_joue, so the slot of the honour is put
    // back into f on entry. The same is done further down after other uses of it.
    f = k;
    const int n = nb[cnp][jr];
    const int dehors = 14 - tot[cnp] - n;
    const int dehorsAtouts = 21 - nbat - nb[ATOUT][jr];
    const int sous = carte(*this, k - 1);
    auto V = [&](int x) { return vide(*this, x, cnp) && !vide(*this, x, ATOUT); };
    auto W = [&](int x) { return vide(*this, x, cnp) && vide(*this, x, ATOUT); };

    bool roiDehors = false;
    // Looks for another side suit whose king is still its highest card left, wherever that king
    // lies.
    for (int s = PIQUE; s <= CARREAU; ++s)
        if (s != cnp && maitre[s] == roiDe(s)) roiDehors = true;
    if (sous != mtr2[cnp] && oblig[jr] == cnp && reste[cnp] > 0 && nbce[jr] == 2 && pli > 14 && poub <= 3 &&
        roiDehors && (crt == 3 || crt == 2)) {
        // The ceiling at the second master keeps the master for the taker's next card of the suit,
        // which he is bound to play.
        ht = mtr2[cnp];
        return FOURNI_PLAFOND;
    }
    // Last to play, dev can take a trick worth something with nobody behind to ruff or beat him.
    // The next line gives dum the same right once dev has none of the suit.
    if (poub > 1 && crt == 3) return FOURNI_GAGNE;
    if (poub > 1 && crt == 2 && vide(*this, dev, cnp)) return FOURNI_GAGNE;
    if (sous != mtr2[cnp] && oblig[jr] == cnp && reste[cnp] == 1 && nbce[jr] == 2 && crt >= 1 && crt <= 3) {
        ht = mtr2[cnp];
        return FOURNI_PLAFOND;
    }
    if (sous != mtr2[cnp] && oblig[jr] == cnp && reste[cnp] > 1 && nbce[jr] == 2 && poub <= 2 && n == dessus(*this))
        return FOURNI_BASSE;
    if (n == 1 && ntour[cnp] <= 3) return FOURNI_GAGNE;
    if (ntour[cnp] == 1 && crt <= 2 && p[1] <= 14 * cnp + 11 && n > 4 && fer[jr] == 0 && !petit(*this) &&
        ((poiprn != prn && nbichien <= 2) || nb[ATOUT][jr] > 5)) {
        // The floor moves up to the card led before the second card is asked for, so cards below
        // the lead are no longer considered. This happens only for low leads: with cnp at 1, up to
        // 25.
        d = p[1];
        return FOURNI_SECONDE;
    }

    // Under the two top cards.
    auto variante = [&](char v) {
        // Each letter is one threat of a ruff from a partner behind the engine: dum behind duf in
        // 'a' and 'c', dev behind duf in 'b' and 'd', dev behind dum in 'e' and in 'f', which is
        // the default. They differ in how they judge whether trumps enough remain.
        switch (v) {
        case 'a': return jr == duf && V(dum) && resteatoutendef > 0;
        case 'b': return jr == duf && V(dev) && resteatoutendef > 0;
        case 'c': return jr == duf && V(dum) && dehorsAtouts > 2;
        case 'd': return jr == duf && V(dev) && dehorsAtouts > 2;
        case 'e': return jr == dum && V(dev) && dehorsAtouts > 4;
        default: return jr == dum && V(dev) && (dehorsAtouts == 3 || dehorsAtouts == 4) && poub <= 3;
        }
    };
    // The engine holds the two top cards and a partner can probably ruff, so both are kept under a
    // ceiling. All the letters lead to the same result, so their order does not matter.
    if (sous == mtr2[cnp] && tenuu[cnp] == jr && dehors > 1)
        for (char v : {'a', 'b', 'c', 'd', 'e', 'f'})
            if (variante(v)) {
                ht = mtr2[cnp] - 1;
                return FOURNI_PLAFOND;
            }
    const bool garde = jr == duf && ten[cnp] == jr && ntour[cnp] == 3 && derdef == 0 && cpe[jr][dum][ATOUT] == 0 &&
                       dehors > 1;
    // The same ceiling is reached without tenuu when duf is on the suit's third round. The next
    // test does this for the master with the third master under it and moves the ceiling below
    // that card.
    if (sous == mtr2[cnp] && garde && (resteatoutendef > 0 || dehorsAtouts > 2)) {
        ht = mtr2[cnp] - 1;
        return FOURNI_PLAFOND;
    }
    if (sous == mtr3[cnp] && garde && (resteatoutendef > 0 || dehorsAtouts > 2)) {
        ht = mtr3[cnp] - 1;
        return FOURNI_PLAFOND;
    }
    if (sous >= d + 10 && sous <= h && tenuu[cnp] == jr && dehors > 1)
        for (char v : {'c', 'a', 'd', 'b', 'e', 'f'})
            if (variante(v)) {
                // The ceiling falls just under the honours: with d at 22 it is 31, so the master
                // and the honour below it both stay in hand.
                ht = d + 9;
                return FOURNI_PLAFOND;
            }

    // The taker's first side suit after drawing trumps.
    bool autresOuvertes = false;
    // A side suit that the taker opened earlier rules the next block out, since this would no
    // longer be his first one.
    for (int s = PIQUE; s <= CARREAU; ++s)
        if (s != cnp && ent[s] == prn) autresOuvertes = true;
    if (ntour[ATOUT] > 3 && maitravant == prn && entame_preced == 0 && fer[jr] == 0 && ntour[cnp] == 1 &&
        !autresOuvertes) {
        if (crt == 3) return FOURNI_GAGNE;
        if (n <= 2) return FOURNI_GAGNE;
        if (maitre[cnp] == p[1] + 1) return FOURNI_GAGNE;
        // Only the master can beat a card led between the second master and the master, so a
        // ceiling below it could not win the trick.
        if (mtr2[cnp] < p[1] && p[1] < maitre[cnp]) return FOURNI_GAGNE;
        // In the remaining cases the master is held back, and the card just under it is the
        // highest allowed.
        ht = sous;
        return FOURNI_PLAFOND;
    }
    // Touching top cards are equal, so the master itself is played. On the next line the honour
    // below is not the second master, and it is tried in place of the master.
    if (sous == mtr2[cnp]) return fourni_joue(k);
    if (sous >= d + 10 && sous <= h) return fourni_joue(k - 1);

    // The master is the engine's only honour of the suit.
    if (fer[jr] == 1 && oblig[jr] != cnp) {
        int x, y;
        partenaires(*this, x, y);
        // Neither partner can ruff, so the engine has to take the trick itself.
        if (vide(*this, x, ATOUT) && vide(*this, y, ATOUT)) return FOURNI_GAGNE;
        return fourni_joue(k);
    }
    if (jr == duf && W(dum) && W(dev)) return FOURNI_GAGNE;
    // Low play is considered only in the first three rounds, with a middling length and at least
    // as many cards outside as in hand, so that the master is likely to get another chance.
    if (n >= 3 && n <= 5 && fautposer != 2 && ntour[cnp] <= 3 && n <= dehors) {
        // The trick is empty and the card led is still under the third master, so a partner behind
        // may beat it. The next line leaves out the test on the engine's own lower card but wants
        // a wider gap: with the third master at 33, a lead of 30 or less.
        if (mtr3[cnp] > p[1] && crt <= 2 && poub == 0 && sous < p[1]) return FOURNI_BASSE;
        if (mtr3[cnp] - 2 > p[1] && crt <= 2 && poub == 0) return FOURNI_BASSE;
        if (jr == dum && mtr3[cnp] > p[1] && V(dev) && resteatoutendef > 0) return FOURNI_BASSE;
        if (jr == dum && mtr3[cnp] > p[1] && V(dev) && dehorsAtouts > 5) return FOURNI_BASSE;
    }
    if (ntour[cnp] == 1 && crt <= 2) {
        ht = maitre[cnp] - 1;
        return FOURNI_PLAFOND;
    }
    // If this survives the loop, the taker has no trump and no other side suit, so all his
    // remaining cards are of this suit and he must lead it again. The engine also holds no other
    // side suit, and the master can wait.
    bool seul = n > 1 && poub <= 2 && fautposer != 2 && vide(*this, prn, ATOUT);
    for (int t = PIQUE; t <= CARREAU && seul; ++t)
        if (t != cnp && (nb[t][jr] != 0 || !vide(*this, prn, t))) seul = false;
    if (seul) return FOURNI_BASSE;
    // The card under the master already beats the lead, so the ceiling there saves the master.
    if (sous > p[1] && sous >= d) {
        ht = sous;
        return FOURNI_PLAFOND;
    }
    if ((ntour[ATOUT] <= 3 || resteatoutendef > 0) &&
        ((jr == duf && V(dum)) || (jr == duf && V(dev)) || (jr == dum && V(dev)))) {
        // A partner behind can ruff, so the ceiling stays below the third master and no high card
        // is spent on a trick he may take.
        ht = mtr3[cnp] - 1;
        return FOURNI_PLAFOND;
    }
    if (poub > 2) return FOURNI_GAGNE;
    // A partner still to play may win below the master: either the engine holds the suit through
    // tenuu, or the third master is above the card led in a late round.
    if ((tenuu[cnp] == jr && crt <= 2) || (crt <= 2 && mtr3[cnp] > p[1] && ntour[cnp] > 2)) {
        ht = maitre[cnp] - 1;
        return FOURNI_PLAFOND;
    }
    return FOURNI_GAGNE;
}

// Under the taker's winning small lead, the engine's top honour (slot k) below the master.
int Moteur::fourni_sous_honneur(int k)
{
    f = k;
    const int n = nb[cnp][jr];
    const int dehors = 14 - tot[cnp] - n;
    const int H = az[jr][k], H1 = carte(*this, k - 1);
    const int valet = valetDe(cnp), cav = cavalierDe(cnp), dame = dameDe(cnp), roiC = roiDe(cnp);
    const bool montre = ntombe_sur_tour[cnp] < crt + 4 * ntour[cnp] - 4;
    const bool ex = excuse(*this), sansAtout = nb[ATOUT][jr] == 0;
    auto V = [&](int x) { return vide(*this, x, cnp) && !vide(*this, x, ATOUT); };
    auto W = [&](int x) { return vide(*this, x, cnp) && vide(*this, x, ATOUT); };
    int x, y;
    partenaires(*this, x, y);
    // Neither partner has ruffed this suit so far. The taker's own ruffs are not looked at.
    const bool pasDeCoupe = acoupe[x][cnp] == 0 && acoupe[y][cnp] == 0;

    if (fer[jr] == 2) return FOURNI_JOUE;
    if (oblig[jr] == cnp && reste[cnp] == 1) return FOURNI_JOUE;
    // The taker must still hold cards of the suit.
    if (oblig[jr] == cnp && reste[cnp] > 1 && H == mtr2[cnp] && n > reste[cnp] && jr == duf) {
        // The number of cards the taker still has to follow with decides how far down the hand the
        // engine may go. With more than three left, this block makes no choice.
        if (reste[cnp] == 2) {
            if (H1 == mtr3[cnp]) return FOURNI_HAUTE;
            if (H1 > p[1]) return fourni_joue(k - 1);
            return FOURNI_BASSE;
        }
        if (reste[cnp] == 3) {
            if (H1 == mtr3[cnp] && p[1] == H1 - 1 && acoupe[dum][cnp] == 0 && acoupe[dev][cnp] == 0)
                return FOURNI_HAUTE;
            // The cards in hand sit on either side of the lead: if 27 was led, the engine has 28
            // over 26. Winning with the 28 gives up hardly more than the 26 would.
            if (H1 == p[1] + 1 && carte(*this, k - 2) == p[1] - 1) return FOURNI_GAGNE;
            if (carte(*this, k - 2) > p[1]) return fourni_joue(k - 2);
            return FOURNI_BASSE;
        }
    }
    // The taker has led trumps at most once, or twice with no partner known out of them.
    if ((prn_ajoue[ATOUT] <= 1 || (prn_ajoue[ATOUT] == 2 && nbce[jr] == 0)) && fer[jr] == 0 && H == mtr2[cnp] &&
        nbc[jr] > 1 && dehors > 2 && n > 1 && maitre[cnp] == roiC && ent[cnp] == prn && n >= 2 && n <= 4) {
        if (n >= 3 && H1 == p[1] + 1 && carte(*this, k - 2) == p[1] - 1) return FOURNI_GAGNE;
        if (jr == duf) return FOURNI_BASSE;
        // dev has no card of the suit and trumps are left to him. The rounds of trumps and his
        // ruffs in this suit are added up, and beyond three he is no longer counted on.
        if (jr == dum && V(dev) && ntour[ATOUT] + acoupe[dev][cnp] <= 3) return FOURNI_BASSE;
        if (n >= 3 && jr == dum && cpe[jr][dev][cnp] == 0) {
            // The ceiling leaves the second master in hand and lets dum try the card under it.
            ht = H1;
            return FOURNI_PLAFOND;
        }
    }
    // The first second-master family.
    if (H == mtr2[cnp] && ((ntour[cnp] == 3 && tot[cnp] - pj - dufj - dumj <= 7 && n >= 3 && n <= 5 && dehors > 1) ||
                           (n > 2 && dehors > 1 && montre))) {
        if (H1 == mtr3[cnp] && n == 5) return FOURNI_JOUE;
        // A partner behind can ruff, so no honour is spent: the Excuse goes if the hand has no
        // trumps or is shorter in the suit than the cards outside, otherwise a low card.
        if (jr == duf && vide(*this, dum, cnp) && V(dev)) {
            if (ex && sansAtout) return fourni_joue(1);
            if (dehors > n && ex) return fourni_joue(1);
            return FOURNI_BASSE;
        }
        if (jr == duf && vide(*this, dev, cnp) && V(dum)) {
            if (ex && sansAtout) return fourni_joue(1);
            if (dehors > n && ex) return fourni_joue(1);
            return FOURNI_BASSE;
        }
        if (jr == duf && W(dum) && W(dev)) return FOURNI_GAGNE;
        if (jr == dum && V(dev)) {
            if (ex && sansAtout) return fourni_joue(1);
            if (dehors > n && ex) return fourni_joue(1);
            return FOURNI_BASSE;
        }
        if (jr == dum && W(dev)) return FOURNI_GAGNE;
    }

    // Second family on the second card still out.
    f = k;
    // This overlaps the family above, which also takes a fifth card, the third round and a single
    // void partner. A hand that passed through that one undecided is tried again here.
    if (H == mtr2[cnp] && ((ntour[cnp] == 4 && tot[cnp] <= 9 && n == 3) || (n > 2 && dehors > 1 && montre))) {
        if (H1 == mtr3[cnp]) return FOURNI_JOUE;
        const bool deuxVides = vide(*this, dum, cnp) && vide(*this, dev, cnp);
        // Here both partners must be void. If either of them has a trump left, duf stays low or
        // gives the Excuse; otherwise he tries to win by himself.
        if (jr == duf && deuxVides) {
            if (!vide(*this, dev, ATOUT)) {
                if (ex && sansAtout) return fourni_joue(1);
                if (dehors > n && ex) return fourni_joue(1);
                return FOURNI_BASSE;
            }
            if (!vide(*this, dum, ATOUT)) {
                if (ex && sansAtout) return fourni_joue(1);
                if (dehors > n && ex) return fourni_joue(1);
                return FOURNI_BASSE;
            }
            return FOURNI_GAGNE;
        }
        if (jr == dum && vide(*this, dev, cnp)) {
            if (vide(*this, dev, ATOUT)) return FOURNI_GAGNE;
            if (ex && sansAtout) return fourni_joue(1);
            if (dehors > n && ex) return fourni_joue(1);
            return FOURNI_BASSE;
        }
    }
    // Second and third cards still out, and the taker's forced suit.
    const bool oblige = oblig[jr] == cnp;
    // The second and third masters both beat the lead and are equal to each other, so the higher
    // one can be played without loss.
    if (H == mtr2[cnp] && H1 == mtr3[cnp] && p[1] < mtr3[cnp]) return FOURNI_JOUE;
    // The king is no longer the master, so the suit has already lost its top card. With no partner
    // having ruffed it, the trick has to be won in the suit.
    if (H == mtr2[cnp] && oblige && reste[cnp] > 0 && nb[ATOUT][jr] > 0 && maitre[cnp] < roiC && ntour[cnp] >= 1 &&
        ntour[cnp] <= 3 && pasDeCoupe)
        return FOURNI_GAGNE;
    if (H == mtr3[cnp] && H1 != H - 1 && oblige && reste[cnp] > 1 && nb[ATOUT][jr] > 0 && maitre[cnp] < roiC &&
        ntour[cnp] >= 1 && ntour[cnp] <= 3 && pasDeCoupe)
        return FOURNI_GAGNE;
    // Without another honour under the second master, the engine goes for the trick. With the jack
    // or better below it, the ceiling in the next rule lets that card do the work instead.
    if (oblige && reste[cnp] > 1 && H == mtr2[cnp] && H1 < valet && n > 2) return FOURNI_GAGNE;
    if (oblige && reste[cnp] > 1 && H == mtr2[cnp] && H1 >= valet && n > 2) {
        ht = H1;
        return FOURNI_PLAFOND;
    }
    if (oblige && reste[cnp] > 2 && H == mtr3[cnp] && H1 < valet && n > 3) return FOURNI_GAGNE;

    // duf answering a small lead of the suit's first round.
    if (pli <= 15 && coupesure == 0 && cp <= 2 && ntour[cnp] == 1 && p[1] < d + 6 && jr == duf && n > 1 && mf != jr) {
        for (gh = 1; gh <= dessus(*this); ++gh) {
            const int A = carte(*this, gh + 1), B = carte(*this, gh + 2);
            // With the outer test, only leads of d + 4 and d + 5 count: 26 and 27 when d is 22.
            // The first card above the lead must have two more cards of the suit above it.
            if (!(p[1] >= d + 4 && az[jr][gh] > p[1] && A >= d && A <= h && B >= d && B <= h)) continue;
            // Two touching honours over the small card, such as 33 and 34, allow the high one. If
            // they are apart, the lower of the two is played by its slot, gh + 1.
            if (A >= d + 10 && B >= d + 10 && B == A + 1) return FOURNI_HAUTE;
            if (A >= d + 10 && B >= d + 10) return fourni_joue(gh + 1);
            return FOURNI_GAGNE;
        }
        const int mainPreneur = 18 - pli - pj;
        if (nbat == 20 && n == 2 && H > p[1]) return FOURNI_HAUTE;
        // What is left of the taker's hand is set against the trumps still out. With mainPreneur
        // at 5 and nbat at 18, 5 - 3 = 2, so he has few side cards left and the honour may not get
        // another chance. A second honour behind it raises the limit to 3.
        if (nbce[jr] == 2 && H == mtr3[cnp] && mainPreneur - (21 - nbat) <= 2) return FOURNI_HAUTE;
        if (nbce[jr] == 2 && H == mtr3[cnp] && H1 >= valet && mainPreneur - (21 - nbat) <= 3) return FOURNI_HAUTE;
        if (poiprn == prn && H == mtr2[cnp] && mainPreneur - nbpoi <= 2) return FOURNI_HAUTE;
        if (poiprn == prn && H == mtr2[cnp] && H1 >= valet && mainPreneur - nbpoi <= 3) return FOURNI_HAUTE;
        if (nbat > 19 && n == 2) return FOURNI_HAUTE;
        if (nbat > 19 && n == 3 && H1 == H - 1 && H1 >= valet) return FOURNI_HAUTE;
        // The block ends in a choice whatever the hand, so duf with a small first-round lead and
        // more than one card never reaches the rules below once the outer test holds.
        return FOURNI_BASSE;
    }

    // Short holdings, and the taker's first lead of the suit after drawing trumps.
    f = k;
    if (ntour[cnp] == 1 && p[1] < d + 6 && n > 2 && fer[jr] == 0 && nbat > 19 && dessus(*this) > 4)
        return FOURNI_GAGNE;
    // With one or two cards of the suit, the honour is poorly guarded and is played now.
    if (n <= 2) return FOURNI_JOUE;
    bool autresOuvertes = false;
    for (int s = PIQUE; s <= CARREAU; ++s)
        if (s != cnp && ent[s] == prn) autresOuvertes = true;
    if (ntour[ATOUT] > 3 && entame_preced == 0 && fer[jr] == 0 && ntour[cnp] == 1 && n > 2 &&
        !vide(*this, prn, ATOUT) && !autresOuvertes) {
        if (crt == 3) return FOURNI_GAGNE;
        if (n == 3 && H <= mtr3[cnp]) return FOURNI_GAGNE;
        if (H == p[1] + 1) return FOURNI_GAGNE;
        // The lead lies between the third and the second master, so only the engine's honour and
        // the master can still beat it.
        if (mtr3[cnp] < p[1] && p[1] < mtr2[cnp] && H == mtr2[cnp]) return FOURNI_GAGNE;
        ht = H1;
        return FOURNI_PLAFOND;
    }

    // Honour pairs.
    if (H == dame && H1 == valet && H1 == mtr3[cnp]) return FOURNI_JOUE;
    if (H == dame && H1 == valet && n > 2) return fourni_joue(k - 1);
    // The knight is given up from three cards or fewer and the jack from four or fewer: the lower
    // the honour, the more guards it needs.
    if (H == cav && H != mtr2[cnp] && n <= 3) return FOURNI_JOUE;
    if (H == valet && H != mtr2[cnp] && n <= 4) return FOURNI_JOUE;

    // This honour is below the master, so from the third master up it can only be the second or
    // third one, which are the two cases atoutsDehors knows. The call also rewrites poub2.
    if (H >= mtr3[cnp] && atoutsDehors(*this, H)) return FOURNI_JOUE;

    // The second card still out under a ceiling.
    if (H == mtr2[cnp] && fer[jr] == 0) {
        const bool reprise = n > 2 && ntour[cnp] == 2 && mtrini == prn && entame_preced == cnp;
        if (crt <= 2 && ((H1 != mtr3[cnp] && p[1] != mtr3[cnp] && n > 3 && ntour[cnp] <= 1) ||
                         (oblige && reste[cnp] > 1) || reprise)) {
            // The second master is kept out of reach and the cards below it are tried for the
            // trick.
            ht = mtr2[cnp] - 1;
            return FOURNI_PLAFOND;
        }
        // The same second round for the last seat: the cheapest card that wins under the second
        // master, else the lowest card.
        if (crt == 3 && reprise) {
            ht = mtr2[cnp] - 1;
            return FOURNI_PLAFOND;
        }
        const int mainPreneur = 18 - pli - pj;
        const bool dufV = vide(*this, duf, cnp), dumV = vide(*this, dum, cnp);
        // The taker's side cards are estimated by leaving him all the trumps outside: with
        // mainPreneur at 4 and two trumps out, 4 - 2 = 2 passes the limit of 1. This is asked only
        // when one partner is void in the suit; with both void it is not needed.
        if (crt == 3 && n > 2 && ntour[cnp] == 3 && dehors > 1 && entame_preced == cnp && ntour[ATOUT] > 2 &&
            ((dufV && dumV) || (nbce[jr] == 2 && mainPreneur - (21 - nbat - nb[ATOUT][jr]) > 1 && (dufV || dumV))))
            return FOURNI_GAGNE;
    }
    return FOURNI_HAUTE;
}

// Under the taker's winning small lead, without an honour of the suit from d + 10 up.
int Moteur::fourni_sans_honneur()
{
    const int n = nb[cnp][jr];
    // A trick with this much weight is contested at once, before any rule that would play low.
    if (poub > 2) return FOURNI_GAGNE;
    if (ntour[cnp] == 1 && n > 1 && ((jr == duf && p[1] < d + 6) || (jr == dum && p[1] < d + 5))) {
        for (gh = 2; gh <= dessus(*this); ++gh) {
            const int A = carte(*this, gh + 1), B = carte(*this, gh + 2);
            // The card above the lead must have two more of the suit over it and at most one under
            // it. With d at 22 and a lead of 25, a hand of 24, 27, 28 and 29 stops at the 27.
            if (az[jr][gh] > p[1] && A >= d && A <= h && B >= d && B <= h && carte(*this, gh - 2) < d)
                return FOURNI_GAGNE;
        }
        return FOURNI_BASSE;
    }
    if (ten[cnp] == jr || tenuu[cnp] == jr) {
        // A knight or better of a side suit played by duf, which gives dum a reason to take the
        // trick.
        const bool figure = p[2] >= 22 && p[2] < NB_CARTES && rangDe(p[2]) >= 12;
        if (jr == duf && vide(*this, dum, cnp) && vide(*this, dev, cnp) &&
            (vide(*this, dum, ATOUT) || vide(*this, dev, ATOUT)))
            return FOURNI_GAGNE;
        if (jr == dum && vide(*this, dev, cnp) && vide(*this, dev, ATOUT)) return FOURNI_GAGNE;
        if (jr == dum && vide(*this, duf, cnp) && vide(*this, duf, ATOUT) && figure) return FOURNI_GAGNE;
        if (jr == dev) return FOURNI_GAGNE;
        // Partners behind may still take the trick, so the engine tries for it only with cards
        // below the master.
        ht = maitre[cnp] - 1;
        return FOURNI_PLAFOND;
    }
    f = fenteHaute(*this, asDe(cnp), roiDe(cnp));
    if (az[jr][f] == maitre[cnp]) return FOURNI_GAGNE;
    if (az[jr][f] > dixDe(cnp)) return FOURNI_GAGNE;
    const int dehorsAtouts = 21 - nbat - nb[ATOUT][jr];
    // More trumps are outside than the taker's count of cards, the same sum as mainPreneur in
    // fourni_sous_honneur, so the partners must hold some of them. A partner who can ruff then
    // gets the trick, and the engine plays low.
    const bool long_ = dehorsAtouts > 18 - pli - pj && n > 2 && tot[cnp] - n > 1;
    auto V = [&](int x) { return vide(*this, x, cnp) && !vide(*this, x, ATOUT); };
    if (long_ && ((jr == duf && (V(dum) || V(dev))) || (jr == dum && V(dev)))) return FOURNI_BASSE;
    return FOURNI_GAGNE;
}

// The taker led and a partner wins the trick: the engine is dum or dev.
int Moteur::fourni_partenaire()
{
    const int n = nb[cnp][jr];
    const int dehors = 14 - tot[cnp] - n;
    const int dehorsAtouts = 21 - nbat - nb[ATOUT][jr];
    const int valet = valetDe(cnp), cav = cavalierDe(cnp), dame = dameDe(cnp), roiC = roiDe(cnp);
    const bool montre = ntombe_sur_tour[cnp] < crt + 4 * ntour[cnp] - 4;
    int x, y;
    partenaires(*this, x, y);
    const bool pasDeCoupe = acoupe[x][cnp] == 0 && acoupe[y][cnp] == 0;

    // The winning partner is void in the suit, so he may have ruffed. A trump from him is hard to
    // overtake, and the engine gives him its high card.
    if (pli == 16 && vide(*this, mtr, cnp)) {
        if (jr == dum && estAtout(p[2])) return FOURNI_HAUTE;
        if (jr == dev && (estAtout(p[2]) || estAtout(p[3]))) return FOURNI_HAUTE;
    }
    if (pli <= 8 && fer[jr] == 0 && ntour[cnp] == 2 && ten[cnp] == jr) return FOURNI_BASSE;

    // The engine's highest honour of the suit, from the jack up.
    for (f = dessus(*this); f >= 1; --f) {
        // The walk goes down from the top of the hand, and cards of higher suits fail both tests.
        // The honours of the suit come before its small cards, so the return below can only be
        // reached when the engine has none.
        const int c = az[jr][f];
        if (c >= valet && c <= h) break;
        if (c >= d && c <= h - 4 && (c == mtr2[cnp] || c == mtr3[cnp]) && nbce[jr] > 0) return FOURNI_BASSE;
    }
    const int k = f;
    if (k >= 1) {
        const int H = az[jr][k], H1 = carte(*this, k - 1);
        if (H == maitre[cnp]) {
            // The master.
            const bool oblige = oblig[jr] == cnp;
            // The more cards the taker has still to follow with, the longer the master can wait.
            // With two left the card two slots down must be a small one of the suit, with one left
            // the card just under the master.
            if (oblige && reste[cnp] > 2) return FOURNI_BASSE;
            if (oblige && reste[cnp] == 2 && k > 2 && carte(*this, k - 2) >= d && carte(*this, k - 2) < h - 4)
                return FOURNI_BASSE;
            if (oblige && reste[cnp] == 1 && k > 1 && H1 >= d && H1 < h - 4) return FOURNI_BASSE;
            // The hand holds nothing but this suit, so it will be led or followed again in any
            // case and the master need not go now.
            bool seule = oblige && reste[cnp] > 1 && nb[ATOUT][jr] == 0;
            for (int s = PIQUE; s <= CARREAU && seule; ++s)
                if (s != cnp && nb[s][jr] != 0) seule = false;
            if (seule) return FOURNI_BASSE;
            if (fautposer == 3 || fautposer == 4) return FOURNI_JOUE;
            if (p[1] == dame && reste[cnp] <= 0 && maitre[cnp] == roiC) return FOURNI_JOUE;
            if (p[1] == cav && reste[cnp] <= 0 && mtr2[cnp] < cav && (maitre[cnp] == roiC || maitre[cnp] == dame))
                return FOURNI_JOUE;
            if (ten[cnp] > 0 && ten[cnp] != jr) return FOURNI_JOUE;
            // Counts the knights, queens and kings held in the other side suits. The Excuse rule
            // below uses it: with one or none it accepts the Excuse, with two only if fewer trumps
            // are outside than the engine has cards.
            poub2 = 0;
            for (int s = PIQUE; s <= CARREAU; ++s)
                if (s != cnp)
                    for (int c = cavalierDe(s); c <= roiDe(s); ++c)
                        if (tient(*this, c)) ++poub2;
            if (excuse(*this) && carte(*this, 2) != PETIT && ntour[cnp] == 3 && tot[cnp] - pj - dufj - dumj <= 7 &&
                dehors > n && mf != jr &&
                (n > 1 || (n == 1 && nb[ATOUT][jr] > 0) || poub2 <= 1 || (poub2 == 2 && dehorsAtouts < dessus(*this))))
                return fourni_joue(1);
            f = k;
            const bool libre = cb == 0 || ntour[cnp] > 2;
            if (p[1] >= mtr2[cnp] && p[1] >= valet && acoupe[mtr][cnp] > 1) return FOURNI_JOUE;
            if (p[1] >= mtr2[cnp] && p[1] >= valet && ntour[cnp] > 3) return FOURNI_JOUE;
            // The three top cards are equal, so the master can go. The rules that follow ask for
            // less below it and, from the jack up, play the card under the master instead.
            if (H1 == mtr2[cnp] && carte(*this, k - 2) == mtr3[cnp] && libre) return FOURNI_JOUE;
            if (H1 == mtr2[cnp] && ten[cnp] != jr && libre) return FOURNI_JOUE;
            if (H1 == mtr2[cnp] && dehors == 1) return FOURNI_JOUE;
            if (H1 >= valet && dehors == 1) return fourni_joue(k - 1);
            if (k > 2 && carte(*this, k - 2) >= valet && libre) return fourni_joue(k - 1);
            if (H1 >= valet && ten[cnp] != jr && tenuu[cnp] != jr && libre) return fourni_joue(k - 1);
            if (n < dehors && excuse(*this) && carte(*this, 2) != PETIT && ntour[cnp] > 2 &&
                (tenuu[cnp] == jr || ten[cnp] == jr))
                return fourni_joue(1);
            if (mf == jr && ntour[cnp] > 1 && ten[cnp] != jr && n > 1 && k > 1 &&
                ((jr == dev && mtr == dum && p[3] <= 21) || (jr == dev && mtr == duf && p[2] <= 21) ||
                 (jr == dum && p[2] <= 21))) {
                // A partner is winning with a trump, so the engine cannot beat him in the suit.
                // The ceiling keeps the master and offers at most the card under it.
                ht = H1;
                return FOURNI_PLAFOND;
            }
            if (n == 1) return FOURNI_JOUE;
            if (ntour[cnp] == 1 && n > 4 && fer[jr] == 0 && !petit(*this)) return FOURNI_SECONDE;
            if (fer[jr] == 1 && vide(*this, mtr, ATOUT) && !oblige && H >= dame) {
                // Twenty trumps are gone and the taker is not void, so he can still have the last
                // one. The master is held back while it could be ruffed.
                if (pli == 15 && nbat == 20 && bp == 0 && !vide(*this, prn, ATOUT)) return FOURNI_BASSE;
                if (n == dessus(*this) && nbat == 20 && bp == 0 && !vide(*this, prn, ATOUT)) return FOURNI_BASSE;
                if (n == dessus(*this) && nbce[jr] == 2) return FOURNI_BASSE;
                return FOURNI_JOUE;
            }
            // With no reason found to spend the master, it is kept and the partner's trick gets a
            // low card.
            return FOURNI_BASSE;
        }

        // A lower honour.
        f = k;
        const bool oblige = oblig[jr] == cnp;
        if (fer[jr] > 0) return FOURNI_JOUE;
        if (H == mtr2[cnp] && H1 == mtr3[cnp]) {
            if (n < dessus(*this)) return FOURNI_JOUE;
            if (gmaitre[cnp] != 0) return FOURNI_JOUE;
            // The partner's card is above the engine's lower honour, so that honour adds to his
            // trick without taking it over, and the higher one stays in hand.
            if (n == dessus(*this) && mtr == duf && p[2] >= d && p[2] <= h && H1 >= d + 10 && H1 < p[2])
                return fourni_joue(k - 1);
            if (n == dessus(*this) && mtr == dum && p[3] >= d && p[3] <= h && H1 >= d + 10 && H1 < p[3])
                return fourni_joue(k - 1);
        }
        if (n <= 2) return FOURNI_JOUE;
        if (n == 3 && H == mtr3[cnp]) return FOURNI_JOUE;
        if (ten[cnp] == jr && !vide(*this, prn, cnp)) {
            // The ceiling is the card under the honour, so the honour itself stays while the taker
            // still has the suit.
            ht = H1;
            return FOURNI_PLAFOND;
        }
        bool autresOuvertes = false;
        for (int s = PIQUE; s <= CARREAU; ++s)
            if (s != cnp && ent[s] == prn) autresOuvertes = true;
        if (ntour[ATOUT] > 3 && fer[jr] == 0 && ntour[cnp] <= 2 && n > 2 && dehors > 1 && !autresOuvertes)
            return FOURNI_BASSE;
        if (ten[cnp] > 0 && ten[cnp] != jr) return FOURNI_JOUE;
        // An early round with the king gone, a trump in hand and more than one card of the suit.
        // The next two rules then keep the honour for a later lead that the taker has to follow.
        const bool debut = ntour[cnp] >= 1 && ntour[cnp] <= 3 && maitre[cnp] < roiC && nb[ATOUT][jr] > 0 && n > 1;
        if (H == mtr2[cnp] && oblige && reste[cnp] > 0 && debut && pasDeCoupe) return FOURNI_BASSE;
        if (H == mtr3[cnp] && H1 != H - 1 && oblige && reste[cnp] > 1 && debut && pasDeCoupe) return FOURNI_BASSE;
        if (oblige && reste[cnp] == 1) return FOURNI_JOUE;
        // An honour with only small cards under it is kept for the taker's next forced card. If a
        // second honour lies below, the ceiling in the rule after this lets that one go.
        if (oblige && reste[cnp] > 1 && H == mtr2[cnp] && H1 < valet && n > 2) return FOURNI_BASSE;
        if (oblige && reste[cnp] > 1 && H == mtr2[cnp] && H1 >= valet && n > 2) {
            ht = H1;
            return FOURNI_PLAFOND;
        }
        if (oblige && reste[cnp] > 2 && H == mtr3[cnp] && H1 < valet && n > 3) return FOURNI_BASSE;
        if (oblige && reste[cnp] > 2 && mtr3[cnp] == cav && H == valet && n > 3) return FOURNI_BASSE;
        if (H1 >= valet) return FOURNI_JOUE;

        if (ntour[cnp] == 1 && n > 3 && dehors > 2 && H >= mtr3[cnp]) {
            if (H == mtr3[cnp] && oblige && reste[cnp] > 1) return FOURNI_BASSE;
            if (atoutsDehors(*this, H)) return FOURNI_JOUE;
            const int dix = dixDe(cnp);
            // The partner played the jack and the engine has the knight and the ten around it, so
            // the knight can go on the trick and the ten moves up.
            if (crt == 2 && p[2] == valet && H == cav && H1 == dix) return FOURNI_JOUE;
            if (crt == 3 && p[2] == valet && H == cav && H1 == dix) return FOURNI_JOUE;
            if (crt == 3 && p[3] == valet && H == cav && H1 == dix) return FOURNI_JOUE;
            const bool tot9 = derdef == 99 && prn_ajoue[ATOUT] <= 1 && p[1] <= 14 * cnp + 16;
            if (H == mtr2[cnp] && tot9) return FOURNI_JOUE;
            if (H == mtr3[cnp] && tot9) return FOURNI_JOUE;
            // Both partners played cards from the ace to the jack, duf's the higher, and trumps
            // have hardly been led.
            const bool petits = crt == 3 && p[2] >= asDe(cnp) && p[2] <= valet && p[3] >= asDe(cnp) && p[3] <= valet &&
                                p[2] > p[3] && ntour[ATOUT] <= 2;
            if (petits && (H == mtr2[cnp] || H == mtr3[cnp])) return FOURNI_JOUE;
            return FOURNI_BASSE;
        }
        if (n > 2 && dehors > 1 && H >= mtr2[cnp] && fer[jr] == 0) {
            // Fewer cards of the suit have fallen than the rounds call for, so somebody has
            // stopped following and the honour is held back.
            if (ntour[cnp] >= 2 && ntour[cnp] <= 4 && montre) return FOURNI_BASSE;
            if (ntour[cnp] == 1 && max[jr][duf] < mtr3[ATOUT] && max[jr][dum] < mtr3[ATOUT] &&
                max[jr][dev] < mtr3[ATOUT] && ntour[ATOUT] > 0 && prn_ajoue[ATOUT] > 0)
                return FOURNI_BASSE;
            if (ntour[cnp] == 1 && prn_ajoue[ATOUT] > 2 && max[jr][prn] == maitre[ATOUT]) return FOURNI_BASSE;
            if (ntour[cnp] == 1 && p[2] >= valet && p[2] <= roiC && (jr == dum || jr == dev)) return FOURNI_BASSE;
            if (ntour[cnp] == 1 && jr == dev && p[3] >= valet && p[3] <= roiC) return FOURNI_BASSE;
            if (maitre[cnp] == roiC && roi[cnp] == 1) return FOURNI_BASSE;
            return FOURNI_JOUE;
        }
        return FOURNI_JOUE;
    }

    // No honour of the suit: the last rules.
    poub = 0;
    // Finds the highest card played that is not above the king of the suit. Higher suits are
    // dropped, while trumps and lower suits have smaller numbers than the taker's own card and
    // cannot be the result.
    for (int q = 1; q <= crt && q <= 4; ++q)
        if (p[q] <= roiC && p[q] > poub) poub = p[q];
    if ((mf == jr && dehorsAtouts > 2) || (mf == 0 && dehorsAtouts > 2 && pli <= 10)) {
        const int quatre = 14 * cnp + 11;
        // The partner is not winning with a trump, so a card of the suit can still take over. With
        // cnp at 1, a first-round trick needs a card above 25 in it before the engine does so.
        if (jr == dev && mtr == dum && p[3] > 21 && (ntour[cnp] > 1 || poub > quatre)) return FOURNI_GAGNE;
        if (jr == dev && mtr == duf && p[2] > 21 && (ntour[cnp] > 1 || poub > quatre)) return FOURNI_GAGNE;
        if (jr == dum && p[2] > 21 && (ntour[cnp] > 1 || poub > quatre)) return FOURNI_GAGNE;
    }
    // A partner winning with a trump of 20 or less gets the low card, since no card of the suit
    // could overtake him. The 21 is not covered here and goes on to the rules below.
    if (jr == dev && mtr == duf && p[2] <= 20) return FOURNI_BASSE;
    if (jr == dev && mtr == dum && p[3] <= 20) return FOURNI_BASSE;
    if (jr == dum && mtr == duf && p[2] <= 20) return FOURNI_BASSE;
    for (i = dessus(*this); i >= 1; --i)
        if (az[jr][i] >= d && az[jr][i] <= h && az[jr][i] > poub) break;
    // The engine has a card that beats the suit cards in the trick, and it holds a suit in which
    // the taker is void. Winning gives it the lead to play that suit.
    if (i >= 1 && (ntour[cnp] > 1 || poub > 14 * cnp + 11))
        for (int s = PIQUE; s <= CARREAU; ++s)
            if (vide(*this, prn, s) && nb[s][jr] > 0) return FOURNI_GAGNE;
    return FOURNI_BASSE;
}

}  // namespace velmorin64
