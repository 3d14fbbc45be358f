// fourniture3 on a trick the taker led: the first rules (the Excuse at trick 15, the end games,
// the taker void in the suit or out of trumps), the covering rules and the suit's early leads,
// the second lead of his suit and his honour leads, then, while he wins with a small card, the
// rules of the master card. The rules for an honour under his small lead and for a partner
// winning are in FourniturePreneurHonneurs.cpp.
#include <initializer_list>

#include "model/Moteur.h"
#include "play/Fourni.h"

namespace velmorin64 {

using namespace fourni;

namespace {

// A queen or a king of any side suit.
bool haute(int c) { return c >= 22 && c < NB_CARTES && rangDe(c) >= 13; }

}  // namespace

// Each rule set is asked in turn, and FOURNI_SUITE means it made no choice, so the next one runs;
// any other value is the answer. The order carries data as well as priority: fourni_mene_reprise
// leaves the trick's weight in poub just before it hands on, and the later sets read it there.
// Moving a set ahead of it would make them read a stale count.
int Moteur::fourni_preneur_mene()
{
    int pas = fourni_mene_premiers();
    if (pas == FOURNI_SUITE) pas = fourni_mene_couvre();
    if (pas == FOURNI_SUITE) pas = fourni_mene_reprise();
    if (pas != FOURNI_SUITE) return pas;
    // A partner winning takes a path of its own, and that path always ends in a choice. So
    // fourni_mene_honneur and fourni_mene_petite can count on the taker holding the trick and need
    // not test it again.
    if (mtr != prn) return fourni_partenaire();
    pas = fourni_mene_honneur();
    if (pas == FOURNI_SUITE) pas = fourni_mene_petite();
    if (pas != FOURNI_SUITE) return pas;

    // The engine's highest honour of the suit from d + 10 up decides which rules follow.
    for (f = dessus(*this); f >= 1; --f)
        if (az[jr][f] >= d + 10 && az[jr][f] <= h) break;
    // No card of the hand lies between d + 10 and h. With d at 22 and h at 35 the honours are 32
    // to 35, so a hand whose best card of the suit is 31 goes this way.
    if (f < 1) return fourni_sans_honneur();
    // Only equality with the master separates the two methods: fourni_sous_maitre supposes that
    // nothing left in the suit beats this card, fourni_sous_honneur that something does.
    if (az[jr][f] == maitre[cnp]) return fourni_sous_maitre(f);
    return fourni_sous_honneur(f);
}

// The Excuse at trick 15, the end games where the other hands hold little but trumps, the taker
// void in the suit led, and the taker out of trumps.
int Moteur::fourni_mene_premiers()
{
    const int n = nb[cnp][jr];
    const int roiC = roiDe(cnp);
    i = fenteHaute(*this, d, h);
    // The Excuse goes only from a hand without trumps whose best card of the suit is low. With h
    // at 35 the limit is 31, so a jack at 32 skips this rule.
    if (carte(*this, i) <= h - 4 && nb[ATOUT][jr] == 0 && excuse(*this) && pli == 15) return fourni_joue(1);
    if (vide(*this, prn, cnp) && mtr != prn) return FOURNI_HAUTE_SINON_BASSE;

    // With fer at 1 this block always returns. With fer at 2 it can fall through to the rules
    // below, when the hand cannot beat the taker and a partner still to play may hold a trump.
    if (fer[jr] == 2 || (fer[jr] == 1 && pli == 16)) {
        if (mtr != prn) return FOURNI_HAUTE;
        // The search starts one above the taker's card, so a slot other than zero means that the
        // hand can overtake him.
        if (fenteBasse(*this, p[1] + 1, h) != 0) return FOURNI_HAUTE;
        if (crt == 3) return FOURNI_BASSE;
        // The hand cannot beat the card led, and no partner still to play can ruff it, so the
        // trick is lost and gets the lowest card. The next line asks the same for duf, who has two
        // partners behind him.
        if (crt == 2 && vide(*this, dev, ATOUT)) return FOURNI_BASSE;
        if (crt == 1 && vide(*this, dum, ATOUT) && vide(*this, dev, ATOUT)) return FOURNI_BASSE;
        // A partner still to play who is void in the suit and has a trump left can take the trick
        // from the taker, so the high card goes to him. Otherwise the low one is played.
        if (fer[jr] == 1) {
            if (crt == 1 && vide(*this, dev, ATOUT) && !vide(*this, dum, ATOUT) && vide(*this, dum, cnp))
                return FOURNI_HAUTE;
            if (crt == 1 && vide(*this, dum, ATOUT) && !vide(*this, dev, ATOUT) && vide(*this, dev, cnp))
                return FOURNI_HAUTE;
            if (crt == 2 && vide(*this, duf, ATOUT) && !vide(*this, dev, ATOUT) && vide(*this, dev, cnp))
                return FOURNI_HAUTE;
            return FOURNI_BASSE;
        }
    }

    // The taker void in the suit and winning: beat his card only when nobody after can ruff.
    if (vide(*this, prn, cnp)) {
        // Line by line above, a partner winning over a void taker has already returned, so the
        // taker holds the trick here. If he led the king, the range from p[1] + 1 to the king is
        // empty and there is nothing to beat him with.
        const bool bat = fenteBasse(*this, p[1] + 1, roiC) != 0;
        if ((crt == 1 && vide(*this, dum, ATOUT) && vide(*this, dev, ATOUT)) ||
            (crt == 2 && vide(*this, dev, ATOUT)) || crt == 3)
            return bat ? FOURNI_HAUTE : FOURNI_BASSE;
        // Someone behind may still hold a trump, so the high card is played in the hope of his
        // ruff, whether or not it beats the taker.
        return FOURNI_HAUTE;
    }

    // The rest of the method rests on the taker being unable to ruff, which is why it can count on
    // the masters of the suit. With a trump in his hand the later rule sets decide.
    if (!vide(*this, prn, ATOUT)) return FOURNI_SUITE;
    // The taker out of trumps.
    poub = poidsPli(*this);
    // The suit goes into ccnp before mari() is called, here and in fourni_mene_reprise alike; keep
    // the two statements together, ahead of the family tests.
    ccnp = cnp;
    mari();
    // The exact card counts keep longer suits out of these rules. A longer suit with fam or gmar
    // still gets its high card in fourni_mene_reprise, which asks for no count.
    if (fam[cnp] == jr && n == 4) return FOURNI_HAUTE;
    if (gmar[cnp] == jr && n == 3) return FOURNI_HAUTE;
    if (mar[cnp] == jr && n == 2) return FOURNI_HAUTE;
    if (pfam[cnp] == jr && n == 3 && gmaitre[cnp] == 0) return FOURNI_HAUTE;
    if (pmar[cnp] == jr && n == 2 && gmaitre[cnp] == 0) return FOURNI_HAUTE;
    if (pfam[cnp] == jr && n == 3 && mtr != prn) return FOURNI_HAUTE;
    if (pmar[cnp] == jr && n == 2 && mtr != prn) return FOURNI_HAUTE;

    // The master of the suit, with the engine's next lower cards below it. The card two slots
    // down is read only once the card one slot down has been found to be the second master.
    f = fenteDe(*this, maitre[cnp]);
    // Without the master in hand, none of the rules below applies.
    if (f == 0) return FOURNI_SUITE;
    // The slots run through the whole hand, so the card under the master may belong to another
    // suit when the master is the engine's only card of this one. The comparisons that follow have
    // to sort that out.
    const int sous = carte(*this, f - 1);
    const bool sousMtr2 = sous == mtr2[cnp];
    // Late in the deal the master is kept for a later trick if the card just under it already
    // beats the partner's winning card. A value above 21 means that he is not winning with a
    // trump.
    if (pli == 16 && jr == dev && mtr == duf && p[2] > 21 && sous > p[2]) return FOURNI_GAGNE;
    if (pli == 16 && jr == dev && mtr == dum && p[3] > 21 && sous > p[3]) return FOURNI_GAGNE;
    // dum still has dev behind him, so dev must be out of both the suit and trumps for the result
    // to hold.
    if (pli == 16 && jr == dum && mtr == duf && p[2] > 21 && sous > p[2] && vide(*this, dev, cnp) &&
        vide(*this, dev, ATOUT))
        return FOURNI_GAGNE;
    // One trick earlier there is one more round to cover, so the test moves a slot down. As dev
    // holding 35, 34 and 32 with duf winning on 31, the two top cards stay and the 32 is enough.
    if (pli == 15 && sousMtr2) {
        const int sous2 = carte(*this, f - 2);
        if (jr == dev && mtr == duf && p[2] > 21 && sous2 > p[2]) return FOURNI_GAGNE;
        if (jr == dev && mtr == dum && p[3] > 21 && sous2 > p[3]) return FOURNI_GAGNE;
        if (jr == dum && mtr == duf && p[2] > 21 && sous2 > p[2] && vide(*this, dev, cnp) && vide(*this, dev, ATOUT))
            return FOURNI_GAGNE;
    }
    if (sousMtr2 && n == 2 && gmaitre[cnp] == 0) return FOURNI_HAUTE;
    if (sousMtr2 && n == 2 && mtr != prn) return FOURNI_HAUTE;
    if (mtr != prn && oblig[jr] == cnp) return FOURNI_BASSE;

    // Every card of the engine's is of the suit led and the taker must follow it to the end.
    if (n == dessus(*this) && mtr == prn && oblig[jr] == cnp && nbc[jr] == 3 && nbce[jr] == 2) {
        poub3 = 0;
        for (int k = 1; k <= vv && k < NTC; ++k)
            if (tc[k] == roiC) poub3 = 1;
        // The king counts as settled when it is still the master of the suit or when the scan
        // above found it. In any other case neither of the blocks that follow may act.
        const bool roiCompte = maitre[cnp] == roiC || poub3 == 1;
        const bool bat1 = az[jr][1] > p[1] && az[jr][1] <= roiC;
        // True for duf in every case, for dum unless duf played a queen or a king, and for dev
        // unless both partners before him did.
        auto basses = [&]() {
            return crt == 1 || (crt == 2 && !haute(p[2])) || (crt == 3 && !haute(p[2])) || (crt == 3 && !haute(p[3]));
        };
        // The first block accepts a weight of at most 1 from the later seats and 2 from duf. The
        // second drops duf's limit but asks for gmaitre at 0 throughout.
        if ((((crt == 2 || crt == 3) && poub <= 1) || (crt == 1 && poub <= 2)) && roiCompte) {
            if (bat1 && n == 3 && carte(*this, 2) >= valetDe(cnp) && gmaitre[cnp] == 0) return fourni_joue(2);
            if (basses()) return FOURNI_BASSE;
        }
        if (gmaitre[cnp] == 0 && (((crt == 2 || crt == 3) && poub <= 1) || crt == 1) && roiCompte) {
            // Fixed slot numbers work here because the hand holds nothing but this suit: n equals
            // dessus, so slots 1 to n are its cards in rising order.
            if (carte(*this, 3) > p[1] && carte(*this, 3) <= roiC && n == 4) return fourni_joue(3);
            if (bat1 && n == 3 && carte(*this, 2) >= valetDe(cnp)) return fourni_joue(3);
            if (carte(*this, 2) == mtr2[cnp] && n == 3) return FOURNI_JOUE;
            if (basses()) return FOURNI_BASSE;
        }
    }
    // With the two top cards in hand, the third one down is tried as the winner, so neither of
    // them is needed. duf's case has no test on mtr because only the taker has played before him.
    if (sousMtr2 && n > 2) {
        const int sous2 = carte(*this, f - 2);
        if ((jr == duf && crt == 1 && sous2 > p[1]) || (jr == dum && crt == 2 && sous2 > p[1] && mtr == prn) ||
            (jr == dev && crt == 3 && sous2 > p[1] && mtr == prn))
            return FOURNI_GAGNE;
    }
    // The card under the master must lie between the ace and the ten, so the trick is taken
    // without spending an honour or the master.
    if (sous >= asDe(cnp) && sous <= dixDe(cnp) &&
        ((jr == duf && crt == 1 && sous > p[1]) || (jr == dum && crt == 2 && sous > p[1] && mtr == prn) ||
         (jr == dev && crt == 3 && sous > p[1] && mtr == prn)))
        return FOURNI_GAGNE;
    // The taker ruffed another suit that the engine still holds, so he has no card of it; being
    // out of trumps as well, he can no longer beat the engine's cards there. That makes it worth
    // winning this trick to lead them.
    if (mtr == prn && oblig[jr] == cnp && nbce[jr] == 2 && dessus(*this) - n > 0 && gmaitre[cnp] == 0) {
        for (gh = PIQUE; gh <= CARREAU; ++gh)
            if (gh != cnp && nb[gh][jr] > 0 && acoupe[prn][gh] > 0) return FOURNI_GAGNE;
    }
    return FOURNI_SUITE;
}

// The taker's forced suit led low, covering with the master, his king led at the suit's first
// lead, a partner void in the suit, and the second lead of a suit he opened.
int Moteur::fourni_mene_couvre()
{
    const int n = nb[cnp][jr];
    // Trumps in the other hands: with nbat at 12 and four in the engine's hand, 21 - 12 - 4 leaves
    // 5.
    const int dehorsAtouts = 21 - nbat - nb[ATOUT][jr];
    // Cards of the suit still in the other hands: with tot at 6 and three held, 14 - 6 - 3 leaves
    // 5.
    const int dehors = 14 - tot[cnp] - n;
    const int valet = valetDe(cnp), cav = cavalierDe(cnp), dame = dameDe(cnp), roiC = roiDe(cnp);

    if (avance[cnp] == 2 && oblig[jr] != cnp) return FOURNI_HAUTE;
    // The hand is all of this suit and the taker must come back to it, so the honours can wait.
    // For the later seats a figure already played by a partner cancels this, since low play would
    // then give it up.
    if (p[1] < mtr3[cnp] && oblig[jr] == cnp && reste[cnp] > 1 && n == dessus(*this)) {
        if (jr == duf) return FOURNI_BASSE;
        if (jr == dum && !figureCote(p[2])) return FOURNI_BASSE;
        if (jr == dev && !figureCote(p[2]) && !figureCote(p[3])) return FOURNI_BASSE;
    }

    // Covering with the master.
    f = fenteDe(*this, maitre[cnp]);
    // The master is held without the second master under it, and the taker has more of the suit to
    // play. tardif closes only duf's branch below, marque only that of dum and dev.
    if (f != 0 && carte(*this, f - 1) != mtr2[cnp] && n > 1 && oblig[jr] == cnp && reste[cnp] > 0) {
        const bool tardif = pli == 15 && bp != 1 && dehorsAtouts <= 1;
        const bool marque = mtr == prn && (honneurCote(p[2]) || (jr == dev && honneurCote(p[3])));
        const bool excuseJouee = mtr != prn && reste[cnp] == 2 && dehorsAtouts > 1 && nbce[jr] == 2 && excuse(*this);
        // The ceiling sits one below the master, so the master cannot be chosen: with the master
        // at 35, ht is 34.
        auto sousLeMaitre = [&]() {
            ht = maitre[cnp] - 1;
            return static_cast<int>(FOURNI_PLAFOND);
        };
        auto selonLesPoints = [&]() {
            // The ceiling starts at the master, which may then be played, and drops below it when
            // enough points are still to come. The limit grows with the card led: with cnp at 1, a
            // lead of 34 gives 34 - 14 - 17 = 3, and a lead of 32 gives 1.
            ht = maitre[cnp];
            if (forcagesouspiece != cnp && avance[cnp] == 0 && pointrestantdef() > p[1] - 14 * cnp - 17)
                ht = maitre[cnp] - 1;
            return static_cast<int>(FOURNI_PLAFOND);
        };
        if (jr == duf && !tardif) {
            // The three tests climb with the card led. A lead between the third and the second
            // master that is above the jack, or one made while nbce is not 2, matches none of them
            // and goes on to the rules further down.
            if (p[1] < mtr3[cnp]) return sousLeMaitre();
            if (nbce[jr] == 2 && p[1] <= valet && p[1] < mtr2[cnp]) return sousLeMaitre();
            if (nbce[jr] == 2 && p[1] > mtr2[cnp]) return selonLesPoints();
        }
        if ((jr == dum || jr == dev) && !marque) {
            const bool bas = p[1] < mtr3[cnp];
            // dev plays last and so has no jack limit here, unlike dum.
            const bool moyen = nbce[jr] == 2 && p[1] < mtr2[cnp] && (jr == dev || p[1] <= valet);
            const bool haut = nbce[jr] == 2 && p[1] > mtr2[cnp];
            // excuseJouee needs a partner winning, and it must be asked before the two ceilings,
            // which would otherwise return first.
            if ((bas || moyen || haut) && excuseJouee) return fourni_joue(1);
            if (bas || moyen) return sousLeMaitre();
            if (haut) return selonLesPoints();
        }
    }

    // The taker's king at the suit's first lead.
    if (p[1] == roiC && nbce[jr] <= 1 && ntour[cnp] == 1) {
        for (f = dessus(*this); f >= 1; --f) {
            const int c = az[jr][f], sous = carte(*this, f - 1);
            // Either more than four cards headed by one of the two masters, or a surplus of
            // trumps: eight in hand with nbat_chien at 1 gives 7, which passes the limit of 6.
            const bool longueur = (n > 4 && (c == maitre[cnp] || c == mtr2[cnp])) ||
                                  (n > 2 && nb[ATOUT][jr] - nbat_chien > 6 && poiprn == 0);
            if (longueur && (sous == mtr2[cnp] || sous == mtr3[cnp] || sous >= dixDe(cnp)) && fer[jr] == 0 &&
                !petit(*this))
                return FOURNI_SECONDE;
        }
        // A bare honour would fall under the king. The Excuse saves a lone queen, while a lone
        // knight or jack has to be played.
        if (n == 1 && !vide(*this, prn, cnp)) {
            const int seule = carte(*this, fenteBasse(*this, d, h));
            if (seule == dame && excuse(*this)) return fourni_joue(1);
            if (seule == cav || seule == valet) return FOURNI_HAUTE_SINON_BASSE;
        }
        // With two cards the jack is given up first, whatever else is held. The knight goes only
        // when cartetest is odd, so the same hand can be played in two ways.
        if (n == 2 && !vide(*this, prn, cnp) && !excuse(*this) && dam[cnp] == 1) {
            if (tient(*this, valet)) return fourni_joue(fenteDe(*this, valet));
            if (tient(*this, cav) && cartetest % 2 != 0) return fourni_joue(fenteDe(*this, cav));
        }
        // The king at the first lead of the suit never gets past this block; the rules below see
        // other leads only.
        return FOURNI_BASSE;
    }

    // A partner void in the suit at its first lead.
    if (ntour[cnp] == 1 && nbce[jr] == 0 &&
        ((jr == dum && vide(*this, duf, cnp)) || (jr == dev && (vide(*this, duf, cnp) || vide(*this, dum, cnp))))) {
        for (f = dessus(*this); f >= 1; --f)
            if ((az[jr][f] == maitre[cnp] || az[jr][f] == mtr2[cnp]) && n > 4 && fer[jr] == 0 && !petit(*this))
                return FOURNI_SECONDE;
    }

    // The second lead of a suit the taker opened, early or with few trumps out.
    if (fer[jr] == 0 && nbce[jr] <= 1 && (pli <= 8 || dehorsAtouts <= 3) && !(mtr == prn && crt == 3)) {
        const bool aucunVide = !vide(*this, duf, cnp) && !vide(*this, dum, cnp) && !vide(*this, dev, cnp);
        // The low-play tests, from `premier` (1: i, 2: ii) to `dernier` (8: viii, 7: vii).
        auto bas = [&](int premier, int dernier) -> int {
            // The tests run in order and the first that holds plays low; FOURNI_SUITE means that
            // none did. The caller picks the range: the master uses 1 to 8, the second master 2 to
            // 7, so it skips the premtenu test and the last one.
            for (int t = premier; t <= dernier; ++t) {
                switch (t) {
                case 1:
                    if (maitre[cnp] == roiC && d < premtenu[jr] && premtenu[jr] <= h && cp <= 2) {
                        // The highest card strictly below premtenu is wanted. A slot of zero means
                        // that there is none, and the walk goes on with the next test.
                        const int k = fenteHaute(*this, d, premtenu[jr] - 1);
                        if (k != 0) return fourni_joue(k);
                    }
                    break;
                case 2:
                    if (nbichien <= 2 && poiprn != prn && cp <= 2) return FOURNI_BASSE;
                    break;
                case 3:
                    if (nb[ATOUT][jr] > 5 && cp <= 3) return FOURNI_BASSE;
                    break;
                case 4:
                    if (bp == 1 && cp > 2) return FOURNI_BASSE;
                    break;
                case 5:
                    if (acoupe[duf][cnp] == 2) return FOURNI_BASSE;
                    break;
                case 6:
                    if (acoupe[dum][cnp] > 0) return FOURNI_BASSE;
                    break;
                case 7:
                    if (acoupe[dev][cnp] > 0) return FOURNI_BASSE;
                    break;
                case 8:
                    if (bp == 1 && ntour[ATOUT] > 0) return FOURNI_BASSE;
                    break;
                }
            }
            return FOURNI_SUITE;
        };
        // The third master counts as seen if it is the jack or better, or if it lies in this
        // trick. The crt tests keep p[2] and p[3] from being read before those seats have played.
        const bool mtr3Vu = mtr3[cnp] >= valet || (p[2] == mtr3[cnp] && crt > 1) || (p[3] == mtr3[cnp] && crt == 3);
        for (f = dessus(*this); f >= 1; --f) {
            const int c = az[jr][f];
            const bool deuxieme = n > 3 && ntour[cnp] == 2 && ent[cnp] == prn;
            if (c == maitre[cnp] && deuxieme) {
                // The engine is too long in the suit for low play to help: with seven cards held
                // and two outside, 7 is more than 2 + 4.
                if (n > dehors + 4) return FOURNI_SUITE;
                // The third master two slots under the master means that the card between them is
                // the second one, so the engine holds the three top cards. As nobody is void, the
                // later rules may cash them.
                if (f > 2 && carte(*this, f - 2) == mtr3[cnp] && aucunVide) return FOURNI_SUITE;
                // A led card above maitre cannot be beaten in the suit, which is why the last case
                // also looks at the engine's trumps.
                if (mtr != prn || p[1] < mtr3[cnp] ||
                    (p[1] > maitre[cnp] && (nb[ATOUT][jr] > 6 || (poiprn == 0 && nbichien <= 1)))) {
                    const int r = bas(1, 8);
                    if (r != FOURNI_SUITE) return r;
                }
            }
            // The same rule is tried with the queen as the master and then with the king. Only the
            // queen's case also asks that mtrini be the taker.
            for (int tete : {dame, roiC}) {
                if (!(c == mtr2[cnp] && deuxieme && maitre[cnp] == tete && (tete == roiC || mtrini == prn) && mtr3Vu))
                    continue;
                if (f > 2 && carte(*this, f - 2) == mtr3[cnp] && aucunVide) return FOURNI_SUITE;
                if (p[1] < mtr3[cnp] ||
                    (p[1] > maitre[cnp] && (mtr != prn || nb[ATOUT][jr] > 5 || (poiprn == 0 && nbichien <= 1)))) {
                    const int r = bas(2, 7);
                    if (r != FOURNI_SUITE) return r;
                }
            }
        }
    }
    return FOURNI_SUITE;
}

// The second lead of the taker's suit, the engine's honour families, and the trick's honour
// count, which the rules after it read in poub.
int Moteur::fourni_mene_reprise()
{
    const int n = nb[cnp][jr];
    if (ntour[cnp] == 2 && n > 3 && ent[cnp] == prn) {
        // In this block poub counts the engine's own honours of the suit. It takes on its other
        // meaning, the weight of the trick, at the end of the method.
        poub = 0;
        for (int k = 1; k <= dessus(*this); ++k)
            if (az[jr][k] >= d + 10 && az[jr][k] <= h) ++poub;
        const int plusBasse = fenteBasse(*this, d, h);
        f = plusBasse;
        if (mtr == prn && mtr3[cnp] <= p[1] && p[1] < maitre[cnp]) {
            for (f = 1; f <= dessus(*this); ++f) {
                const int c = az[jr][f];
                if (c >= d && c <= h && c >= p[1] && carte(*this, f + 1) < mtr2[cnp]) return FOURNI_GAGNE;
            }
        } else if (carte(*this, plusBasse) < premtenu[jr] && premtenu[jr] >= d && premtenu[jr] <= h) {
            // Going on with the guard signal: the floor of the suit moves above the lowest card.
            d = carte(*this, plusBasse) + 1;
            if (!vide(*this, prn, cnp) && fer[jr] == 0 && pli <= 10 && poub <= 1) return FOURNI_BASSE;
        }
    }

    // This has to be done again, since fourni_mene_premiers returns before its own call whenever
    // the taker still holds trumps.
    ccnp = cnp;
    mari();
    if (fam[cnp] == jr) return FOURNI_HAUTE;
    if (gmar[cnp] == jr) return FOURNI_HAUTE;
    if (pfam[cnp] == jr && maitre[cnp] == h - 1 && gmaitre[cnp] != prn) return FOURNI_HAUTE;
    // The walk stops at slot 3 because it reads two slots below. The three top cards in a row are
    // equal in strength, so one can be played without weakening the hand.
    for (f = dessus(*this); f >= 3; --f)
        if (az[jr][f] == maitre[cnp] && az[jr][f - 1] == mtr2[cnp] && az[jr][f - 2] == mtr3[cnp] && gmaitre[cnp] == 0)
            return FOURNI_JOUE;
    // This replaces the honour count made above and must stay the last step before handing on,
    // because the honour, small-lead and master rules all weigh the trick through poub.
    poub = poidsPli(*this);
    return FOURNI_SUITE;
}

// The taker winning: the master over the second master in a doubleton, then his honour leads.
int Moteur::fourni_mene_honneur()
{
    const int n = nb[cnp][jr];
    const int valet = valetDe(cnp), cav = cavalierDe(cnp), dame = dameDe(cnp);
    const int fm = fenteDe(*this, maitre[cnp]);
    if (n == 2 && gmaitre[cnp] == 0 && fm != 0 && carte(*this, fm - 1) == mtr2[cnp]) return fourni_joue(fm);

    z = p[1];
    // Beyond this test the method always returns a choice, so fourni_mene_petite runs only when
    // the card led is not an honour.
    if (!(d + 10 <= z && z <= h)) return FOURNI_SUITE;

    const int fv = fenteDe(*this, valet);
    // The jack is dropped under the knight from a doubleton, unless the card one slot above it is
    // the master or the queen, either of which could still take the trick.
    if (z == cav && ntour[cnp] == 1 && n == 2 && crt <= 2 && fv != 0 && carte(*this, fv + 1) != maitre[cnp] &&
        carte(*this, fv + 1) != dame)
        return fourni_joue(fv);
    const int seule = carte(*this, fenteBasse(*this, d, h));
    // The Excuse is played in place of a lone high card that would otherwise have to go on the
    // taker's trick.
    if (n == 1 && excuse(*this) && gmaitre[cnp] == prn &&
        (seule == maitre[cnp] || (seule == mtr2[cnp] && nbce[jr] == 2)))
        return fourni_joue(1);
    if (n == 2 && excuse(*this) && nbce[jr] == 2 && gmaitre[cnp] == prn &&
        (tient(*this, maitre[cnp]) || tient(*this, mtr2[cnp])))
        return fourni_joue(1);

    if (fm >= 2) {
        const int sous = carte(*this, fm - 1);
        if (sous == mtr2[cnp] && gmaitre[cnp] == 0) return fourni_joue(fm);
        if (sous == mtr2[cnp] && sous >= valet && n == 2 && gmaitre[cnp] == prn && excuse(*this)) return fourni_joue(1);
        if (sous == mtr3[cnp] && n == 2) return FOURNI_GAGNE;
        // The master is held back from a cheap trick: the taker must play the suit again, and with
        // more than three cards the engine can afford to wait.
        if (z == cav && oblig[jr] == cnp && reste[cnp] > 0 && ntour[cnp] == 1 && poub <= 3 && n > 3)
            return FOURNI_BASSE;
    }

    // The master at the third or fourth lead of the suit.
    if (fm != 0) {
        const int dehors = 14 - tot[cnp] - n;
        const int dehorsAtouts = 21 - nbat - nb[ATOUT][jr];
        const bool gardeA = ntour[cnp] == 3 && tot[cnp] - pj - dufj - dumj <= 7;
        const bool gardeB = ntour[cnp] == 4 && tot[cnp] <= 9;
        if (gardeA || gardeB) {
            const int sous = carte(*this, fm - 1);
            const bool g0 = gmaitre[cnp] == 0;
            // The top cards are cashed at once when a single card of the suit is left outside, or
            // when the next line finds the three masters together.
            if (sous == mtr2[cnp] && dehors == 1 && g0) return fourni_joue(fm);
            if (sous == mtr2[cnp] && carte(*this, fm - 2) == mtr3[cnp] && g0) return fourni_joue(fm);
            const bool deuxVides = vide(*this, dum, cnp) && vide(*this, dev, cnp);
            // Both partners can only ruff or discard. If one of them still has a trump, duf leaves
            // the trick to him and plays the Excuse or a low card; if neither has, duf must win it
            // himself.
            if (jr == duf && deuxVides) {
                if (!vide(*this, dev, ATOUT)) {
                    if (excuse(*this) && nb[ATOUT][jr] == 0) return fourni_joue(1);
                    if (dehors > n && excuse(*this)) return fourni_joue(1);
                    return FOURNI_BASSE;
                }
                if (!vide(*this, dum, ATOUT)) {
                    if (excuse(*this) && nb[ATOUT][jr] == 0) return fourni_joue(1);
                    if (dehors > n && excuse(*this)) return fourni_joue(1);
                    return FOURNI_BASSE;
                }
                return FOURNI_GAGNE;
            }
            if (jr == dum && vide(*this, dev, cnp)) {
                if (!vide(*this, dev, ATOUT)) {
                    if (excuse(*this) && nb[ATOUT][jr] == 0) return fourni_joue(1);
                    if (dehors > n && excuse(*this)) return fourni_joue(1);
                    // dev behind can ruff, so dum stays low while many trumps are out or the trick
                    // is cheap. With four trumps outside and a weight of 4, or two outside and a
                    // weight of 1, he falls through and tries to win.
                    if (dehorsAtouts > 5) return FOURNI_BASSE;
                    if (dehorsAtouts >= 3 && dehorsAtouts <= 5 && poub <= 3) return FOURNI_BASSE;
                    if (poub == 0) return FOURNI_BASSE;
                } else {
                    return FOURNI_GAGNE;
                }
            }
        }
    }
    return FOURNI_GAGNE;
}

// The taker wins with a small card he led: the rules before the engine's honours (group A),
// then the master card of the suit (group B).
int Moteur::fourni_mene_petite()
{
    const int n = nb[cnp][jr];
    const int dehors = 14 - tot[cnp] - n;
    const int dehorsAtouts = 21 - nbat - nb[ATOUT][jr];
    // Compares the cards fallen with the number there would be if everyone had followed. In the
    // third round with crt at 2, that is 2 + 12 - 4 = 10, so nine fallen cards show that somebody
    // did not follow.
    const bool montre = ntombe_sur_tour[cnp] < crt + 4 * ntour[cnp] - 4;

    if (mf != jr && derdef == 99 && jr == duf && p[1] <= 14 * cnp + 13) {
        if (fenteHaute(*this, d, p[1]) != 0) {
            h = h + 3;
            return FOURNI_BASSE;
        }
        f = fenteBasse(*this, d, h);
        if (f != 0 && az[jr][f] <= d + 8) return FOURNI_BASSE;
    }
    bool suite = false;
    if (mf != jr && derdef == 99 && jr == duf && p[1] <= 14 * cnp + 16) {
        f = fenteBasse(*this, p[1], h);
        if (f != 0) {
            const int a = carte(*this, f), b = carte(*this, f + 1), c = carte(*this, f + 2);
            const bool honneur = c >= d + 10 && c <= h;
            // Two middle cards from d + 7 to d + 9 with an honour directly above them. With d at
            // 22 the pairs are 29 and 30, 29 and 31, or 30 and 31, followed by a card from 32 to
            // 35. Such a holding goes on to the rules below.
            suite = honneur && ((a == d + 7 && b == d + 8) || (a == d + 7 && b == d + 9) || (a == d + 8 && b == d + 9));
        }
        if (!suite) return n == 1 ? FOURNI_HAUTE : FOURNI_BASSE;
    }

    // The master as the only honour, with both neighbours of the card led below it.
    for (f = dessus(*this); f >= 1; --f) {
        const int c = az[jr][f], sous = carte(*this, f - 1);
        if (!(c >= d + 10 && c <= h && fer[jr] == 0 && c == maitre[cnp] && sous != mtr2[cnp] &&
              !(sous >= d + 10 && sous <= h)))
            continue;
        // If 27 is led, this looks for 28 with 26 in the slot under it. The lead fills the gap
        // between them, so taking with the 28 costs little more than playing the 26.
        for (gh = dessus(*this); gh >= 1; --gh)
            if (az[jr][gh] == p[1] + 1 && p[1] + 1 <= roiDe(cnp) && carte(*this, gh - 1) == p[1] - 1 &&
                p[1] > 14 * cnp + 11)
                return FOURNI_GAGNE;
        break;
    }

    // Both partners void in the suit: the master and the second master over a third card that
    // the unplayed third master would beat.
    if ((jr == dev && vide(*this, dum, cnp) && vide(*this, duf, cnp)) ||
        (jr == dum && vide(*this, dev, cnp) && vide(*this, duf, cnp)) ||
        (jr == duf && vide(*this, dum, cnp) && vide(*this, dev, cnp))) {
        for (f = dessus(*this); f >= 1; --f) {
            const int c = az[jr][f];
            if (!(c >= d && c <= h && fer[jr] == 0 && c == maitre[cnp] && carte(*this, f - 1) == mtr2[cnp] &&
                  n == 3 && carte(*this, f - 2) != mtr3[cnp] && ten[cnp] == jr))
                continue;
            // The cursor never passes the king, so a third master that is no card of the suit
            // ends the walk.
            int curseur = carte(*this, f - 2);
            bool joue;
            do {
                // The cursor climbs over the cards already played. From a third card of 28 with 29
                // and 30 gone, it stops at 31; if that is the third master, nothing unplayed lies
                // between them.
                ++curseur;
                joue = false;
                for (int k = 1; k <= vv && k < NTC; ++k)
                    if (tc[k] == curseur) joue = true;
            } while (joue && curseur < roiDe(cnp));
            if (curseur == mtr3[cnp]) return FOURNI_GAGNE;
            break;
        }
    }

    // The master card: section 1, then section 2.
    f = fenteDe(*this, maitre[cnp]);
    if (f == 0) return FOURNI_SUITE;
    // This condition opens both sections by itself, so the loop can then go through its rules
    // twice. The second pass drops some of the gmaitre tests and so can decide where the first did
    // not.
    const bool b = n > 1 && dehors > 0 && montre;
    const bool section1 = (ntour[cnp] == 3 && tot[cnp] - pj - dufj - dumj <= 7) || b;
    const bool section2 = (ntour[cnp] == 4 && tot[cnp] <= 9) || b;
    const int sous = carte(*this, f - 1);
    auto V = [&](int x) { return vide(*this, x, cnp) && !vide(*this, x, ATOUT); };
    auto W = [&](int x) { return vide(*this, x, cnp) && vide(*this, x, ATOUT); };
    const bool ex = excuse(*this), sansAtout = nb[ATOUT][jr] == 0, petitPasSecond = carte(*this, 2) != PETIT;
    for (int section = 1; section <= 2; ++section) {
        if ((section == 1 && !section1) || (section == 2 && !section2)) continue;
        const bool s1 = section == 1;
        const bool g0 = gmaitre[cnp] == 0;
        if (g0 && sous == mtr2[cnp] && dehors == 1) return FOURNI_JOUE;
        if (g0 && sous == mtr2[cnp] && ntour[cnp] != 3 && ent[cnp] != prn) return FOURNI_JOUE;
        if (s1 && n == 2 && g0 && sous == mtr3[cnp] && dehors == 1 && sous > p[1]) return FOURNI_GAGNE;
        if (s1 && n > 2 && g0 && sous == mtr3[cnp] && dehors == 1 && sous > p[1]) return fourni_joue(f - 1);
        if (g0 && sous == mtr2[cnp] && fer[jr] == 1) return FOURNI_JOUE;
        if (g0 && sous == mtr2[cnp] && carte(*this, f - 2) == mtr3[cnp]) return FOURNI_JOUE;
        // dev is able to ruff behind duf, so the master stays in hand: the Excuse if the hand
        // allows it, else a low card. petitPasSecond refuses the Excuse when the PETIT lies in
        // slot 2.
        if (jr == duf && vide(*this, dum, cnp) && V(dev)) {
            if (s1 && g0 && ex && sansAtout) return fourni_joue(1);
            if (g0 && dehors > n && ex && petitPasSecond) return fourni_joue(1);
            return FOURNI_BASSE;
        }
        if (jr == duf && vide(*this, dev, cnp) && V(dum)) {
            if (s1 && g0 && ex && sansAtout) return fourni_joue(1);
            if (g0 && dehors > n && ex && petitPasSecond) return fourni_joue(1);
            return FOURNI_BASSE;
        }
        // Neither partner has a card of the suit or a trump, so nobody behind duf can take the
        // trick for him.
        if ((g0 || !s1) && jr == duf && W(dum) && W(dev)) return FOURNI_GAGNE;
        if (s1 && g0 && jr == duf && sous == mtr3[cnp] && ten[cnp] == jr) {
            // A ceiling just under the third master keeps both it and the master in hand.
            ht = mtr3[cnp] - 1;
            return FOURNI_PLAFOND;
        }
        if (jr == dum && V(dev)) {
            if (!s1 && g0 && ex && sansAtout) return fourni_joue(1);
            if (g0 && dehors > n && ex && petitPasSecond) return fourni_joue(1);
            if (dehorsAtouts > 5) return FOURNI_BASSE;
            if (s1 && resteatoutendef > 0) return FOURNI_BASSE;
        }
        // Here only one of the partners need be void, so duf counts on the ruff only if more than
        // five trumps are outside or resteatoutendef is above zero.
        if (s1 && jr == duf && V(dev) && (dehorsAtouts > 5 || resteatoutendef > 0)) return FOURNI_BASSE;
        if (s1 && jr == duf && V(dum) && (dehorsAtouts > 5 || resteatoutendef > 0)) return FOURNI_BASSE;
        if (jr == dum && V(dev) && dehorsAtouts >= 3 && dehorsAtouts <= 5 && poub <= 3) return FOURNI_BASSE;
        if (jr == dum && V(dev) && poub == 0) return FOURNI_BASSE;
        if ((g0 || !s1) && jr == dum && W(dev)) return FOURNI_GAGNE;
    }
    return FOURNI_SUITE;
}

}  // namespace velmorin64
