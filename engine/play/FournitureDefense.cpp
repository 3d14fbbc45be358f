// fourniture3 on a trick a defender led: the taker winning it, a defender to play before him,
// and a defender after him while a partner wins. Each section ends in a choice but the first
// part of the rules before the taker, which hands on to the general case.
#include <initializer_list>

#include "model/Moteur.h"
#include "play/Fourni.h"

namespace velmorin64 {

using namespace fourni;

// The taker has played to the trick and is winning it.
int Moteur::fourni_preneur_gagne()
{
    // duf sits just after the taker, so with three cards down the taker's card is the third. In
    // the other positions handled here he played second, and index 2 is his.
    const int t = jr == duf && crt == 3 ? p[3] : p[2];
    const int valet = valetDe(cnp);
    i = fenteHaute(*this, d, h);  // the engine's highest card of the suit
    const int top = carte(*this, i);
    const int n = nb[cnp][jr];

    if (vide(*this, prn, cnp)) {
        if (pliEntre(*this, 1, 21)) {
            // dum still has to play, holds none of the suit, and its recorded max is above the
            // taker's trump, so the trick may yet be overruffed and is worth feeding. The second
            // condition asks that dum also outrank the taker's own max, or that the trump played
            // be below the third master.
            if (jr == duf && crt == 2 && vide(*this, dum, cnp) && max[jr][dum] > p[2] &&
                (max[jr][dum] > max[jr][prn] || p[2] < mtr3[ATOUT]))
                return FOURNI_HAUTE_SINON_BASSE;
            // With no trump in hand the Excuse is the lowest card held and sits in slot 1, so
            // fourni_joue(1) plays it. It is spent here only when the suit offers nothing above
            // the 10.
            if (top <= h - 4 && nb[ATOUT][jr] == 0 && excuse(*this)) return fourni_joue(1);
            if (top <= h - 4 && n == 2) {
                if (ntour[cnp] == 1 && max[jr][jr] <= 12 && nb[ATOUT][jr] > 0) return FOURNI_BASSE;
                return FOURNI_SECONDE;
            }
            if (n == 1 && ntour[cnp] <= 2 && nb[ATOUT][jr] > 0) return FOURNI_HAUTE_SINON_BASSE;
            if (n == 1 && top >= d + 11 && top <= h && carte(*this, 1) == PETIT) return fourni_joue(i);
            if (n == 1 && top >= d + 11 && top <= h && mf == jr) return fourni_joue(i);
            return FOURNI_BASSE;
        }
        // No trump is in the trick and dum, still to play, is out of the suit but not out of
        // trumps. He can ruff the taker's card, so high cards are given to him.
        if (crt == 2 && vide(*this, dum, cnp) && !vide(*this, dum, ATOUT)) return FOURNI_HAUTE;
        // The lower bound is raised to the ace when the taker's card ranks before the suit. With
        // the ace numbered 22, a taker's card of 30 gives a search from 31, while a card numbered
        // 0 gives 22 instead of 1.
        const int k = fenteHaute(*this, t + 1 > asDe(cnp) ? t + 1 : asDe(cnp), h);
        if (k != 0) return fourni_joue(k);
        return FOURNI_BASSE;
    }

    // A single master card from the knight up is kept under the Excuse.
    auto singleton = [&]() {
        // The Excuse is in slot 1, so slot 2 shows the card just above it. When that is the Petit,
        // this exception is dropped and the single card goes through the normal choice.
        if (top == maitre[cnp] && top >= d + 11 && excuse(*this) && carte(*this, 2) != PETIT) return fourni_joue(1);
        // The cast gives both returns the same type, which a lambda without a declared return type
        // needs in order to compile.
        return static_cast<int>(FOURNI_HAUTE_SINON_BASSE);
    };

    if (gmaitre[cnp] == prn) {
        if (top <= h - 4 && nb[ATOUT][jr] == 0 && excuse(*this) && pli == 15) return fourni_joue(1);
        if (top <= h - 4 && n == 2 && nb[ATOUT][jr] > 0) return FOURNI_SECONDE;
        if (n == 1) return singleton();
        return FOURNI_BASSE;
    }

    if (vide(*this, prn, ATOUT)) {
        // ccnp has to name the suit before mari() runs, and fam, gmar, mar, pfam and pmar are read
        // only after it. The same pair of statements precedes each group of these tests.
        ccnp = cnp;
        mari();
        if (gmaitre[cnp] == 0) {
            // Each combination needs an exact length here: four cards for fam, three for gmar or
            // pfam, two for mar or pmar. A longer holding goes on to the master test below, which
            // can answer FOURNI_GAGNE before the looser tests further down are reached.
            if (fam[cnp] == jr && n == 4) return FOURNI_HAUTE;
            if (gmar[cnp] == jr && n == 3) return FOURNI_HAUTE;
            if (mar[cnp] == jr && n == 2) return FOURNI_HAUTE;
            if (pfam[cnp] == jr && n == 3) return FOURNI_HAUTE;
            if (pmar[cnp] == jr && n == 2) return FOURNI_HAUTE;
            const int k = fenteDe(*this, maitre[cnp]);
            if (k != 0 && (carte(*this, k - 1) < valet || carte(*this, k - 1) == mtr2[cnp])) return FOURNI_GAGNE;
        }
    }
    ccnp = cnp;
    mari();
    if (fam[cnp] == jr || gmar[cnp] == jr || mar[cnp] == jr) return FOURNI_HAUTE;
    if (pfam[cnp] == jr && maitre[cnp] == h - 1) return FOURNI_HAUTE;
    if (pmar[cnp] == jr && maitre[cnp] == h - 1) return FOURNI_HAUTE;

    // The lowest card that beats the taker's.
    f = fenteBasse(*this, t + 1 > d ? t + 1 : d, h);
    if (f != 0) {
        const int c = az[jr][f];
        if (poidsPli(*this) > 2) return FOURNI_GAGNE;
        // This stays true only if the taker has no trumps and the three other suits are empty both
        // in his hand and in the engine's. The master can then be held back for a later round,
        // provided the next card down is not the second master.
        bool autresVides = vide(*this, prn, ATOUT);
        for (int s = PIQUE; s <= CARREAU; ++s)
            if (s != cnp && (nb[s][jr] != 0 || !vide(*this, prn, s))) autresVides = false;
        if (c == maitre[cnp] && n > 1 && carte(*this, f - 1) != mtr2[cnp] && fer[jr] == 0 && autresVides)
            return FOURNI_BASSE;
        if (t > d + 10) return FOURNI_GAGNE;
        if (ntour[cnp] == 1 && hon_annonce[cnp] > 0) {
            const int k = fenteHaute(*this, d + 10, h);
            if (k != 0) return fourni_joue(k);
            return FOURNI_GAGNE;
        }
        // Zero covers two cases: the suit's master has dropped below the jack, or the engine does
        // not hold it. Both skip the block and go to the scan for the best honour.
        const int fm = maitre[cnp] >= valet ? fenteDe(*this, maitre[cnp]) : 0;
        if (fm != 0) {
            const int m = maitre[cnp], dessous = carte(*this, fm - 1);
            // Holding the two best cards, the engine can spend the first, since the second takes
            // over as master.
            if (dessous == mtr2[cnp]) return fourni_joue(fm);
            if (!vide(*this, prn, ATOUT) && fer[jr] == 1 && m >= d + 11) return fourni_joue(fm);
            if (m == roiDe(cnp) && dessous == mtr3[cnp] && ilapasladame[cnp] == 1) return fourni_joue(fm);
            // The lower honour is sure to beat the taker. His card is at most d + 10 at this
            // point, and this one is a different card of at least d + 10. With d = 22 and his jack
            // at 32, it is 33 or more. The master stays in hand.
            if (dessous >= d + 10 && dessous <= h) return fourni_joue(fm - 1);
            if (ntour[cnp] > 2 && oblig[jr] != cnp) return fourni_joue(fm);
            // These trump tests come before the king rule below. When they hold, duf no longer
            // releases the king on the first round and answers FOURNI_GAGNE.
            if (nbat == 21) return FOURNI_GAGNE;
            if (jr == duf && vide(*this, prn, ATOUT) && vide(*this, dum, ATOUT) && vide(*this, dev, ATOUT))
                return FOURNI_GAGNE;
            if (jr == dum && vide(*this, prn, ATOUT) && vide(*this, duf, ATOUT) && vide(*this, dev, ATOUT))
                return FOURNI_GAGNE;
            if (m == roiDe(cnp) && ntour[cnp] == 1 && jr == duf && crt == 3 && oblig[jr] != cnp) return fourni_joue(fm);
            return FOURNI_GAGNE;
        }
        for (f = dessus(*this); f >= 1; --f) {
            const int x = az[jr][f];
            if (x >= d + 10 && x <= h) {
                // With queen and jack held but not the knight, the jack is enough, because the
                // taker's card is no higher than a jack and the engine holds that one. The queen
                // is kept if the suit has more than two cards.
                if (x == dameDe(cnp) && carte(*this, f - 1) == valet && n > 2) return fourni_joue(f - 1);
                return fourni_joue(f);
            }
            if (nb[ATOUT][jr] == 0 && excuse(*this) && pli == 15) {
                d = t;
                h = h + 3;
                return FOURNI_BASSE;
            }
        }
        return FOURNI_GAGNE;
    }

    if (top <= h - 4 && nb[ATOUT][jr] == 0 && excuse(*this) && pli == 15) return fourni_joue(1);
    // Nothing held can beat the taker, so only the choice of small card remains. A low doubleton
    // with a trump behind it gives FOURNI_SECONDE on the first round, and later only if its top
    // card is below the third master.
    if (top <= h - 4 && n == 2 && nb[ATOUT][jr] > 0 && ntour[cnp] == 1) return FOURNI_SECONDE;
    if (top <= h - 4 && n == 2 && nb[ATOUT][jr] > 0 && top < mtr3[cnp]) return FOURNI_SECONDE;
    if (n == 1) return singleton();
    return FOURNI_BASSE;
}

// Before the taker, a defender having led: the first rules, and the whole answer when the
// engine knows the taker void in the suit or out of trumps.
int Moteur::fourni_avant_preneur()
{
    // These are the three seats ahead of the taker: dum playing second after duf's lead, dev
    // playing second after dum's, and dev playing third when duf led.
    const bool p1 = jr == dum && crt == 1, p2 = jr == dev && crt == 1, p3 = jr == dev && crt == 2;
    const int n = nb[cnp][jr];
    const int fHaut = fenteHaute(*this, d, h);
    const int haut = carte(*this, fHaut);  // the engine's highest card of the suit

    // Neither duf nor the taker has the suit left, and duf's max is at least the taker's, so
    // points are put on the trick. The other conditions concern derduf: a plain suit the taker
    // opened, played more than twice, absent from the engine's hand but not from the taker's.
    if (crt == 1 && max[jr][duf] >= max[jr][prn] && derduf >= PIQUE && derduf <= CARREAU && derduf == der_entame &&
        mtrini == duf && ent[derduf] == prn && ntour[derduf] > 2 && vide(*this, duf, cnp) && vide(*this, prn, cnp) &&
        !vide(*this, dev, cnp) && !vide(*this, dum, cnp) && vide(*this, jr, derduf) && !vide(*this, prn, derduf) &&
        pli <= 9)
        return FOURNI_HAUTE;

    // A doubleton's higher card first, as a signal.
    if (n == 2 && haut <= h - 4) {
        // The high card is given up only if a card already on the table beats it. For p3 the
        // second card must also lie between d and h, since card numbers run on from suit to suit
        // and a discard from a higher-numbered suit would compare as greater.
        if ((p2 && haut < p[1]) || (p3 && haut < p[1]) || (p3 && haut < p[2] && p[2] >= d && p[2] <= h) ||
            (p1 && haut < p[1])) {
            d = d - 10;
            return FOURNI_HAUTE_SINON_BASSE;
        }
    }
    if (gmaitre[ATOUT] != 0) return FOURNI_HAUTE_SINON_BASSE;
    if (gmaitre[cnp] != 0 && oblig[jr] == cnp && reste[cnp] == 1) return FOURNI_HAUTE_SINON_BASSE;
    if (gmaitre[cnp] != 0 && oblig[jr] == cnp && reste[cnp] > 1) {
        if (n > 2) {
            // h is not a local variable, so the lowered value outlives this call. With three or
            // more cards it comes down to the third master, with two only to the second, which
            // leaves higher cards outside the range.
            h = mtr3[cnp];
            return FOURNI_HAUTE;
        }
        if (n == 2) {
            h = mtr2[cnp];
            return FOURNI_HAUTE;
        }
    }
    if (gmaitre[cnp] == 0 && oblig[jr] == cnp && reste[cnp] > 0 && nbat <= 20 && tient(*this, maitre[cnp]))
        return fourni_joue(fenteDe(*this, maitre[cnp]));
    if (cp <= 2 && p1 && acoupe[dev][cnp] > 0 && cpe[jr][dev][ATOUT] == 0 && roi[cnp] == 1 &&
        maitre[cnp] == roiDe(cnp))
        return FOURNI_HAUTE_SINON_BASSE;
    // The partner has already ruffed with a trump above the taker's recorded max, so the trick is
    // expected to stay with the defence. The next test makes the same bet on duf, who plays after
    // the taker.
    if (p3 && estAtout(p[2]) && p[2] > max[jr][prn]) return FOURNI_HAUTE_SINON_BASSE;
    if (p2 && vide(*this, prn, cnp) && vide(*this, duf, cnp) && max[jr][duf] > max[jr][prn])
        return FOURNI_HAUTE_SINON_BASSE;
    // The subtraction gives the trumps still out in the other hands, and more than one is
    // required. With 15 played and 4 held, 21 - 15 - 4 = 2 passes, while with 5 held the result is
    // 1 and the rule is skipped.
    if (p2 && vide(*this, prn, cnp) && vide(*this, duf, cnp) && p[1] < d + 10 && max[jr][duf] >= max[jr][prn] &&
        21 - nbat - nb[ATOUT][jr] > 1) {
        if (mf == jr) return FOURNI_HAUTE_SINON_BASSE;
        if (haut >= d + 10 && haut <= h) {
            const int dessous = carte(*this, fHaut - 1);
            if (dessous >= d + 10 && dessous <= h) return fourni_joue(fHaut - 1);
            if (gmaitre[cnp] > 0 && oblig[jr] == cnp && (reste[cnp] == 1 || haut != maitre[cnp]))
                return fourni_joue(fHaut);
        }
    }
    // Nothing but honours in the suit.
    const int fBas = fenteBasse(*this, d, h);
    if (carte(*this, fBas) >= d + 10) {
        // The taker has none of the suit and may ruff, so the Excuse spares an honour when no
        // trump is held.
        if (nb[ATOUT][jr] == 0 && excuse(*this) && vide(*this, prn, cnp)) return fourni_joue(1);
        if (n == 1 && ntour[cnp] > 1) {
            // Each FOURNI_PLAFOND exit assigns ht just before returning. A new exit of this kind
            // has to do the same, or it would leave the value of an earlier decision in place.
            ht = h;
            return FOURNI_PLAFOND;
        }
        if (n == 1) return fourni_joue(fBas);
    }

    if (vide(*this, prn, cnp) && xcu == 0) {
        if (haut <= h - 4 && nb[ATOUT][jr] == 0 && excuse(*this)) return fourni_joue(1);
        if (pliEntre(*this, d + 10, h)) return FOURNI_BASSE;
        if ((p1 || p3) && !excuse(*this)) {
            // The lowest honour that leaves the higher ones, in the order of the five scans.
            const int valet = valetDe(cnp), cav = cavalierDe(cnp), dame = dameDe(cnp), leRoi = roiDe(cnp);
            // The jack comes first. Without it, a doubleton gives the knight, and up to three
            // cards give the knight under a queen or king, or the queen under the king. Holding
            // 28, 33 and 35 with the knight at 33 and the king at 35, the knight goes and the king
            // stays.
            int k = fenteDe(*this, valet);
            if (k == 0 && n == 2) k = fenteDe(*this, cav);
            if (k == 0 && n <= 3) {
                const int fc = fenteDe(*this, cav), fd = fenteDe(*this, dame);
                if (fc != 0 && carte(*this, fc + 1) == dame) k = fc;
                if (k == 0 && fc != 0 && carte(*this, fc + 1) == leRoi) k = fc;
                if (k == 0 && fd != 0 && carte(*this, fd + 1) == leRoi) k = fd;
            }
            if (k != 0) return fourni_joue(k);
        }
        if (!excuse(*this) && fer[jr] > 0) {
            ht = h - 3;
            return FOURNI_PLAFOND;
        }
    }
    // The taker can ruff this trick, so the limit is the 10 and no honour is offered. With h = 35,
    // ht becomes 31.
    if (vide(*this, prn, cnp) && !vide(*this, prn, ATOUT)) {
        ht = h - 4;
        return FOURNI_PLAFOND;
    }

    const int gm = gmaitre[cnp];
    const bool maitreEnMain = tient(*this, maitre[cnp]);
    const bool partenaireMaitre = estDefenseur(*this, gm) && !vide(*this, gm, cnp);
    // Yields the king's slot, or else the queen's, and 0 when neither is held. Callers test for 0
    // before passing the result to fourni_joue().
    auto roiOuDame = [&]() {
        const int k = fenteDe(*this, roiDe(cnp));
        return k != 0 ? k : fenteDe(*this, dameDe(cnp));
    };
    // The taker can neither follow nor ruff, so he cannot win the trick. Combinations are played
    // without lowering h, and the default is FOURNI_GAGNE.
    if (vide(*this, prn, cnp) && vide(*this, prn, ATOUT)) {
        ccnp = cnp;
        mari();
        if (fam[cnp] == jr || gmar[cnp] == jr || mar[cnp] == jr ||
            ((pfam[cnp] == jr || pmar[cnp] == jr) && gmaitre[cnp] == 0))
            return FOURNI_HAUTE;
        if (ntour[cnp] == 1 && hon_annonce[cnp] > 0 && roiOuDame() != 0) return fourni_joue(roiOuDame());
        if (n == 2) {
            if (maitreEnMain && partenaireMaitre && nbfodef == 1) return FOURNI_BASSE;
            return fourni_joue(fenteHaute(*this, d, h));
        }
        return FOURNI_GAGNE;
    }
    if (!vide(*this, prn, cnp) && vide(*this, prn, ATOUT)) {
        if (n == 2) {
            if (maitreEnMain && partenaireMaitre && nbfodef < 17 - pli) return FOURNI_BASSE;
            if (gm != 0) return fourni_joue(fenteHaute(*this, d, h));
        }
        ccnp = cnp;
        mari();
        if (fam[cnp] == jr || gmar[cnp] == jr || mar[cnp] == jr) return FOURNI_HAUTE;
        if (pfam[cnp] == jr && gmaitre[cnp] == 0) {
            // The limit moves down to the jack for pfam and to the knight for pmar, because the
            // taker still has cards of the suit to play after the engine.
            h = h - 3;
            return FOURNI_HAUTE;
        }
        if (pmar[cnp] == jr && gmaitre[cnp] == 0) {
            h = h - 2;
            return FOURNI_HAUTE;
        }
        if (ntour[cnp] == 1 && hon_annonce[cnp] > 0) {
            if (gmaitre[cnp] != 0) return FOURNI_BASSE;
            if (roiOuDame() != 0) return fourni_joue(roiOuDame());
        }
        const int t = fenteDe(*this, maitre[cnp]);
        if (t != 0) {
            if (gmaitre[cnp] != 0) return FOURNI_BASSE;
            if (n > 1 && carte(*this, t - 1) == mtr2[cnp]) return fourni_joue(t);
            if (oblig[jr] == cnp && reste[cnp] > 1 && ntour[cnp] == 1 && n == dessus(*this)) {
                ht = h - 3;
                return FOURNI_PLAFOND;
            }
            return fourni_joue(t);
        }
        if (ntour[cnp] == 1 && gmaitre[cnp] == 0) {
            if (pliEntre(*this, d + 10, h)) return FOURNI_BASSE;
            const int valet = valetDe(cnp);
            if (n == 2) {
                // The range stops at the queen, so a king in a doubleton is not picked by this
                // rule.
                const int k = fenteBasse(*this, valet, dameDe(cnp));
                if (k != 0) return fourni_joue(k);
            }
            if (n > 2 && (p1 || p3) && tient(*this, valet)) return fourni_joue(fenteDe(*this, valet));
            if (n > 2 && tient(*this, dixDe(cnp))) return fourni_joue(fenteDe(*this, dixDe(cnp)));
        }
        poub = plusHautPli(*this);
        // f is left on the chosen slot when the loop returns, and that is how FOURNI_JOUE learns
        // which card to play. With the trick's best at 27, a 28 is refused and a 29 accepted, up
        // to h - 3. When mf is the engine itself, the 28 would do.
        for (f = dessus(*this); f >= 1; --f) {
            const int c = az[jr][f];
            if ((poub + 1 < c && c <= h - 3) || (mf == jr && poub <= c && c <= h - 3)) return FOURNI_JOUE;
        }
        return FOURNI_BASSE;
    }
    // Reached only when the taker has both the suit and trumps left, as every other combination
    // has returned above. FOURNI_SUITE tells the caller that no rule applied.
    return FOURNI_SUITE;
}

// A middle card: at least two above the trick's best card, at most the 10, not the top of a
// run; the lowest card when none.
int Moteur::fourni_moyenne(bool avance0)
{
    // FOURNI_SUITE means the rule does not apply and the caller must go on. Past this line there
    // is always an answer, either FOURNI_JOUE with f set or FOURNI_BASSE.
    if (oblig[jr] == cnp || rienposer != 1 || (avance0 && avance[cnp] != 0)) return FOURNI_SUITE;
    poub = plusHautPli(*this);
    for (f = dessus(*this); f >= 1; --f) {
        const int c = az[jr][f];
        // Skipping a card whose lower neighbour is also held makes the scan settle on the bottom
        // of a run. With the trick's best at 24 and 28 and 29 in hand, 29 is passed over and 28 is
        // played.
        if (poub + 1 < c && c <= h - 4 && carte(*this, f - 1) != c - 1) return FOURNI_JOUE;
    }
    return FOURNI_BASSE;
}

// Before the taker, who may still follow or ruff.
int Moteur::fourni_avant_general()
{
    const bool p1 = jr == dum && crt == 1, p3 = jr == dev && crt == 2;
    const int n = nb[cnp][jr];
    const int valet = valetDe(cnp), cav = cavalierDe(cnp), dame = dameDe(cnp), leRoi = roiDe(cnp), dix = dixDe(cnp);
    int r;

    if (fautposer == 3 && tient(*this, maitre[cnp])) return fourni_joue(fenteDe(*this, maitre[cnp]));

    coupesure = 0;
    if (cp <= 2) {
        // There is no early exit, so the last suit that passes wins and the order of the list sets
        // the priority, with TREFLE strongest. A suit passes if its tot is at most 2 and each of
        // the three others has been opened and shows no cpe entry for the taker.
        for (int s : {CARREAU, PIQUE, COEUR, TREFLE}) {
            bool passe = tot[s] <= 2;
            for (int t = PIQUE; t <= CARREAU && passe; ++t)
                if (t != s && (cpe[jr][prn][t] != 0 || ent[t] == 0)) passe = false;
            if (passe) coupesure = s;
        }
    }
    if (coupesure == cnp && oblig[jr] != cnp) {
        ht = h - 3;
        return FOURNI_PLAFOND;
    }

    ccnp = cnp;
    mari();
    if (fam[cnp] == jr || gmar[cnp] == jr) {
        // The taker may still ruff, so even a strong combination does not offer the king. The
        // limit is the knight for fam and gmar, the queen for mar, the jack for pfam and the
        // knight for pmar.
        h = h - 2;
        return FOURNI_HAUTE;
    }
    if (mar[cnp] == jr) {
        h = h - 1;
        return FOURNI_HAUTE;
    }
    if (pfam[cnp] == jr && gmaitre[cnp] == 0) {
        h = h - 3;
        return FOURNI_HAUTE;
    }
    if (pmar[cnp] == jr && gmaitre[cnp] == 0 && !dansPli(*this, valet)) {
        h = h - 2;
        return FOURNI_HAUTE;
    }

    // The suit's first lead after a partner's honour signal.
    if (ntour[cnp] == 1 && hon_annonce[cnp] > 0) {
        if (gmaitre[cnp] != 0) return FOURNI_BASSE;
        // The scan uses a local index because fourni_moyenne() moves f and poub. A king that meets
        // none of its conditions does not end the search, which goes on down to the queen.
        for (int k = dessus(*this); k >= 1; --k) {
            const int c = az[jr][k];
            if (c == leRoi && coupesure != cnp) {
                if (oblig[jr] == cnp) return fourni_joue(k);
                if (dansPli(*this, maitre[cnp] - 1) || dansPli(*this, maitre[cnp] - 2)) return FOURNI_BASSE;
                if (p[1] == cav) return FOURNI_BASSE;
                if ((r = fourni_moyenne(false)) != FOURNI_SUITE) return r;
                if (carte(*this, k - 1) == cav) return fourni_joue(k - 1);
                if (n <= 4 && nb[ATOUT][jr] > 0) return fourni_joue(k);
                if (n <= 2) return fourni_joue(k);
                if (mf == jr) return fourni_joue(k);
            } else if (c == dame) {
                if ((r = fourni_moyenne(false)) != FOURNI_SUITE) return r;
                if (carte(*this, k - 1) == cav) return fourni_joue(k - 1);
                if (roi[cnp] == 0 && (mf == jr || n <= 4)) return fourni_joue(k);
            }
        }
        if ((r = fourni_moyenne(false)) != FOURNI_SUITE) return r;
        if (pliEntre(*this, d + 10, h)) return FOURNI_BASSE;
        if (n == 2) {
            const int k = fenteBasse(*this, valet, dame);
            if (k != 0) return fourni_joue(k);
        }
        if (n > 2 && (p1 || p3) && tient(*this, valet)) return fourni_joue(fenteDe(*this, valet));
        if (n > 2 && tient(*this, dix)) return fourni_joue(fenteDe(*this, dix));
        if ((r = fourni_moyenne(false)) != FOURNI_SUITE) return r;
        poub = plusHautPli(*this);
        for (f = dessus(*this); f >= 1; --f) {
            const int c = az[jr][f];
            if (carte(*this, f - 1) == c - 1) continue;
            if ((poub + 1 < c && c <= h - 3) || (mf == jr && poub <= c && c <= h - 3)) return FOURNI_JOUE;
        }
        return FOURNI_BASSE;
    }

    // The engine holds the master.
    const int t = fenteDe(*this, maitre[cnp]);
    if (t != 0 && gmaitre[cnp] == 0) {
        if ((r = fourni_moyenne(true)) != FOURNI_SUITE) return r;
        // The two best cards are worth the same for winning the trick, so the second is played and
        // the master kept while avance is 0. Otherwise the master goes.
        if (carte(*this, t - 1) == mtr2[cnp]) return fourni_joue(avance[cnp] == 0 ? t - 1 : t);
        // The bounds on maitravant must be checked before it indexes bip. The && order guarantees
        // that.
        if (chasse == 1 && maitravant >= 0 && maitravant < NS && bip[maitravant] == 0) return fourni_joue(t);
        if (avance[cnp] == 1 || oblig[jr] == cnp || der_entame == cnp) return fourni_joue(t);
        if (dansPli(*this, maitre[cnp] - 1)) return FOURNI_BASSE;
        if (ntour[cnp] == 1 && (p[1] == cav || p[1] == valet)) return FOURNI_BASSE;
        const int a = nb[ATOUT][jr];
        // The master is cashed from a short suit backed by trumps, where length and trump count
        // are weighed together. Three cards and one trump are enough on the first round but not on
        // the second, and four cards need at least two trumps.
        if ((n <= 2 && a > 0) || (n == 3 && a > 0 && ntour[cnp] != 2) || (n == 4 && a > 1 && ntour[cnp] != 2) ||
            az[jr][t] <= valet || mf == jr ||
            (mf != 0 && roi_joue[cnp] == mf && ntour[cnp] > 1 && nbi[cnp][jr] <= 5) || petit(*this))
            return fourni_joue(t);
        // The limit is normally the jack. If the 10 is already on the table, h - 4 names a card
        // the engine cannot hold, so the 9 is the most it can give.
        ht = dansPli(*this, dix) ? h - 4 : h - 3;
        return FOURNI_PLAFOND;
    }

    // The suit's first lead, no honour signal.
    if (ntour[cnp] == 1 && gmaitre[cnp] == 0) {
        if ((r = fourni_moyenne(false)) != FOURNI_SUITE) return r;
        if (pliEntre(*this, d + 10, h)) {
            if (carte(*this, fenteHaute(*this, d, h)) <= h - 4 && n == 2 && nb[ATOUT][jr] > 0) return FOURNI_SECONDE;
            return FOURNI_BASSE;
        }
        if (n == 2) {
            const int k = fenteDe(*this, valet);
            // A jack goes from a doubleton unless the 10 is its companion. From the third seat,
            // the knight or queen is tried next.
            if (k != 0 && carte(*this, k - 1) != dix) return fourni_joue(k);
            if (p3) {
                const int q = fenteBasse(*this, cav, dame);
                if (q != 0) return fourni_joue(q);
            }
        }
        if (n > 2) {
            const int k = fenteBasse(*this, dix, valet);
            if (k != 0) return fourni_joue(k);
        }
    }

    if (carte(*this, fenteHaute(*this, d, h)) <= h - 4 && n == 2 && nb[ATOUT][jr] > 0) return FOURNI_SECONDE;
    if ((r = fourni_moyenne(false)) != FOURNI_SUITE) return r;
    poub = plusHautPli(*this);
    for (f = dessus(*this); f >= 1; --f) {
        const int c = az[jr][f];
        // Only the third seat plays a card at least two above the trick's best here. In the other
        // seat this happens only when mf is the engine, and then a smaller gap is enough.
        if ((p3 && poub + 1 < c && c <= h - 3) || (mf == jr && poub <= c && c <= h - 3)) return FOURNI_JOUE;
    }
    return FOURNI_BASSE;
}

// After the taker, who is not winning: a partner is.
int Moteur::fourni_apres_preneur()
{
    // In q2 and q3 the engine plays last and the winner so far is final unless it beats him. In q1
    // dum is still to come.
    const bool q1 = jr == duf && crt == 2, q2 = jr == duf && crt == 3, q3 = jr == dum && crt == 3;
    const int n = nb[cnp][jr];
    const int valet = valetDe(cnp), cav = cavalierDe(cnp), dame = dameDe(cnp), leRoi = roiDe(cnp);
    const int mtrCnp = maitre[cnp];
    const int t = fenteDe(*this, mtrCnp);  // the engine's master, 0 when it does not hold it
    const int sousMaitre = t != 0 ? carte(*this, t - 1) : AUCUNE;

    // Each alternative rests on a partner: one winning with a trump, one recorded as holder of the
    // suit's master, or dum with neither the suit nor a trump left.
    if (pli == 16 && vide(*this, mtr, cnp) &&
        ((q3 && mtr == duf && estAtout(p[3])) || (q3 && gmaitre[cnp] == duf) || (q2 && mtr == dev && estAtout(p[2])) ||
         (q2 && gmaitre[cnp] == dev) || (q2 && gmaitre[cnp] == dum && mtr == dum) ||
         (q3 && gmaitre[cnp] == dev && mtr == dev) || (q1 && vide(*this, dum, cnp) && vide(*this, dum, ATOUT))))
        return FOURNI_HAUTE;

    if (vide(*this, prn, ATOUT)) {
        const int gm = gmaitre[cnp];
        if (n == 2 && pli <= 14 && t != 0 && estDefenseur(*this, gm) && !vide(*this, gm, cnp) && nbfodef == 1)
            return FOURNI_BASSE;
        ccnp = cnp;
        mari();
        if (gmaitre[cnp] == 0 && ((fam[cnp] == jr && n == 4) || (gmar[cnp] == jr && n == 3) ||
                                  (mar[cnp] == jr && n == 2) || (pfam[cnp] == jr && n == 3) ||
                                  (pmar[cnp] == jr && n == 2)))
            return FOURNI_HAUTE;
        if (t != 0 && sousMaitre == mtr2[cnp] && n == 2) return FOURNI_HAUTE;
        if (t != 0 && sousMaitre == mtr2[cnp] && carte(*this, t - 2) == mtr3[cnp] && n == 3) return FOURNI_HAUTE;
        if (t != 0 && sousMaitre == mtr2[cnp] && gmaitre[cnp] == 0 && (oblig[jr] != cnp || reste[cnp] <= 1))
            return FOURNI_GAGNE;
        if (vide(*this, prn, cnp)) {
            if (t != 0 && sousMaitre == mtr2[cnp] && gmaitre[cnp] == 0) return FOURNI_GAGNE;
            if (crt == 3) return FOURNI_GAGNE;
            if (q1 && vide(*this, dum, cnp)) return FOURNI_GAGNE;
            if (gmaitre[cnp] == 0 && crt == 2 && !vide(*this, dum, cnp) &&
                fenteBasse(*this, mtr2[cnp], NB_CARTES - 1) != 0)
                return FOURNI_HAUTE;
        }
        if (t != 0 && sousMaitre < valet && gmaitre[cnp] == 0 &&
            ((oblig[jr] != cnp && ntour[cnp] > 2) ||
             (oblig[jr] == cnp && reste[cnp] <= 1 && nbfodef > 0 && nbfodef < 17 - pli))) {
            // Setting ht one below the master keeps it in hand. With the master at 35, ht becomes
            // 34.
            ht = mtrCnp - 1;
            return FOURNI_PLAFOND;
        }
    }

    const int fHaut = fenteHaute(*this, d, h);
    const int haut = carte(*this, fHaut);
    const bool testExcuse = haut <= h - 4 && nb[ATOUT][jr] == 0 && excuse(*this);
    if (testExcuse && pli == 15) return fourni_joue(1);
    if (vide(*this, prn, cnp)) return testExcuse ? fourni_joue(1) : FOURNI_HAUTE_SINON_BASSE;
    if (n == 1) return FOURNI_HAUTE;
    if (fer[jr] == 2) return FOURNI_HAUTE;
    // A suit has 14 cards, so this equality means the engine holds all that remain. With 11 gone
    // and 3 in hand, 14 - 11 = 3 and nobody else can follow again.
    if (14 - tot[cnp] == n) return testExcuse ? fourni_joue(1) : FOURNI_HAUTE_SINON_BASSE;
    if (t != 0 && vide(*this, prn, ATOUT) && nbat <= 20) return FOURNI_BASSE;
    if (14 - tot[cnp] - n == 1 && n > 1) {
        // Exactly one card of the suit is outside the engine's hand. h drops below the master to
        // save it, unless the second master sits right under it, or the suit was not opened by the
        // taker and the master is a knight or better.
        if (t != 0 && !(sousMaitre == mtr2[cnp] || (ent[cnp] != prn && mtrCnp >= cav))) h = mtrCnp - 1;
        return FOURNI_HAUTE_SINON_BASSE;
    }
    ccnp = cnp;
    mari();
    if (fam[cnp] == jr || gmar[cnp] == jr || mar[cnp] == jr || pfam[cnp] == jr || pmar[cnp] == jr)
        return FOURNI_HAUTE;
    if (ntour[cnp] == 1 && hon_annonce[cnp] > 0) {
        if (fenteHaute(*this, d + 10, h) != 0) return FOURNI_HAUTE_SINON_BASSE;
        if (n == 2) return FOURNI_SECONDE;
        return FOURNI_GAGNE;
    }

    // The master of the suit held as an honour.
    if (t != 0 && mtrCnp >= valet) {
        if (sousMaitre == mtr2[cnp]) return FOURNI_HAUTE_SINON_BASSE;
        if (mtrCnp == leRoi && sousMaitre == mtr3[cnp] && ilapasladame[cnp] == 1) return fourni_joue(t);
        if (avance[cnp] == 2 && oblig[jr] != cnp) return FOURNI_HAUTE_SINON_BASSE;
        // The indexes cover the partners' cards and leave out the taker's, which is second in q1
        // and q3 and third in q2. A partner's knight on the table brings the king out.
        if (mtrCnp == leRoi && ((q1 && p[1] == cav) || (q2 && (p[1] == cav || p[2] == cav)) || (q3 && p[1] == cav)))
            return fourni_joue(t);
        if (sousMaitre >= d + 10 && sousMaitre <= h && n > 1) return fourni_joue(t - 1);
        if ((p[1] == cav || p[1] == valet) && !vide(*this, prn, ATOUT)) return fourni_joue(t);
        if (mf == jr && oblig[jr] != cnp && n > 1) {
            if (mtrCnp == leRoi && ntour[cnp] == 1 && q2) return fourni_joue(t);
            ht = mtrCnp - 1;
            return FOURNI_PLAFOND;
        }
        if (nbat == 21 ||
            (jr == duf && vide(*this, prn, ATOUT) && vide(*this, dum, ATOUT) && vide(*this, dev, ATOUT)) ||
            (jr == dum && vide(*this, prn, ATOUT) && vide(*this, duf, ATOUT) && vide(*this, dev, ATOUT))) {
            // No other hand has a trump left, so the master cannot be ruffed later and is held
            // back.
            ht = mtrCnp - 1;
            return FOURNI_PLAFOND;
        }
        if (n == 1 && oblig[jr] != cnp) return FOURNI_GAGNE;
        if (ntour[cnp] > 2 && oblig[jr] != cnp) return FOURNI_HAUTE_SINON_BASSE;
        if (ntour[cnp] == 2 && oblig[jr] != cnp) return nbi[cnp][jr] <= 3 ? fourni_joue(t) : FOURNI_GAGNE;
        if (mtrCnp == leRoi && ntour[cnp] == 1 && q2 && oblig[jr] != cnp) {
            // Counts the other three suits that have not been opened yet. With two or more, no
            // ruff recorded for the taker and mf not the engine, the king is kept on this first
            // round. Otherwise it is played.
            int jamais = 0;
            for (int s = PIQUE; s <= CARREAU; ++s)
                if (s != cnp && ent[s] == 0) ++jamais;
            if (mf != jr && nbcoupe[prn] == 0 && jamais >= 2) return FOURNI_BASSE;
            return fourni_joue(t);
        }
        if (jr == dum && mf != duf) {
            ht = h - 3;
            return FOURNI_PLAFOND;
        }
        if (jr == duf && mf == jr) {
            ht = h - 3;
            return FOURNI_PLAFOND;
        }
        return FOURNI_BASSE;
    }

    if (haut >= d + 10 && haut <= h) {
        const int dessous = carte(*this, fHaut - 1);
        if (haut == dame && dessous == valet) {
            // With queen and jack but no knight, the queen goes if the jack is the third master or
            // the suit has at most three cards. From a longer suit the jack is given and the queen
            // kept.
            if (dessous == mtr3[cnp]) return fourni_joue(fHaut);
            if (n > 3) return fourni_joue(fHaut - 1);
            return fourni_joue(fHaut);
        }
        return fourni_joue(fHaut);
    }
    if (haut <= h - 4 && n == 2) {
        if (haut == mtrCnp && (oblig[jr] == cnp || !vide(*this, prn, cnp))) return FOURNI_BASSE;
        return FOURNI_SECONDE;
    }
    if (mf == jr && oblig[jr] != cnp && n > 1 &&
        (q1 || (q2 && (p[2] > 21 || p[2] == 0)) || (q3 && (p[3] > 21 || p[3] == 0)))) {
        ht = mtrCnp - 1;
        return FOURNI_PLAFOND;
    }
    return FOURNI_BASSE;
}

}  // namespace velmorin64
