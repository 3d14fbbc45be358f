// The defender's discard, the routing rules that follow its first ones: whether a defender
// still to play can take the trick from the taker, by ruffing, over-trumping or with a higher
// card, and so whether the engine unloads honours into it, small honours only, its highest
// honour, or discards by the general discard.
#include "model/Moteur.h"
#include "play/Defausse.h"

namespace velmorin64 {

using namespace defausse;

namespace {

// Readings shared by the routing rules, from the engine's own view.
struct Routage {
    // Kept by reference, so each reading sees the engine's fields as they stand at that moment,
    // including any a rule has just changed. Every routing method builds its own on the stack from
    // *this, and it must not outlive that engine.
    const Moteur &m;

    // True means q is marked void; false means only that nothing marks him so. That is why the
    // rules built on it speak of what a seat may hold. The suit can also be ATOUT, which is how
    // they ask whether a seat is out of trumps.
    bool vide(int q, int s) const { return marqueVide(m, q, s); }
    // q may hold trumps.
    bool atouts(int q) const { return !vide(q, ATOUT); }
    // q may still ruff the suit led, or suit s.
    bool coupe(int q) const { return vide(q, m.cnp) && atouts(q); }
    // Takes any side suit, where coupe is tied to the suit led. Passing ATOUT would give false for
    // everyone, as the two halves would then contradict each other; coupe answers false on a trump
    // lead for the same reason.
    bool coupeDans(int q, int s) const { return vide(q, s) && atouts(q); }
    // The number n is how many cards lie on the table before this seat. Play runs prn, duf, dum,
    // dev, so duf at 1 and dum at 2 sit behind a lead by the taker, whose card is p[1]. With duf
    // at 2, dev led: p[1] is dev's card and the taker's is p[2]. The rules choose between p[1] and
    // p[2] on this basis.
    bool place(int siege, int n) const { return m.jr == siege && m.crt == n; }
    // Gives an index that is in range for the per-suit arrays: a cnp outside 0 to NS - 1 becomes
    // 0. Code that has not yet tested cnp with couleurCote should index through this and not
    // through cnp.
    int menee() const { return m.cnp >= 0 && m.cnp < NS ? m.cnp : 0; }
    // Cards of the suit led neither played nor known from the dog, and those accounted for.
    int inconnues() const { return 14 - m.tot[menee()] - m.nbch[menee()]; }
    // Together with inconnues this makes 14, so either can express the same limit. With 9 cards
    // played and 2 counted from the dog it gives 11 and leaves 3 unplaced; a test for more than 12
    // means that at most one card of the suit is unplaced.
    int connues() const { return m.nbch[menee()] + m.tot[menee()]; }
    // The times q has spent trumps: trump leads, and its ruffs and discards on side suits.
    int depense(int q) const
    {
        // Trump leads weigh on both partners alike, while the acoupe terms belong to q. Two trump
        // rounds and one entry on a side suit make 3, which passes the limit of 4 used in
        // defaussCarteMaitresse but not its limit of 2.
        return m.ntour[ATOUT] + m.acoupe[q][1] + m.acoupe[q][2] + m.acoupe[q][3] + m.acoupe[q][4];
    }
    // The master of the suit led lay in the shown dog.
    bool maitreAuChien() const
    {
        // Compares with the master as it stands now, not as dealt. Once a king shown in the dog is
        // no longer the master, this holds only if the card that replaced it was also in the dog.
        for (int k = 1; k <= 6; ++k)
            if (m.chi[k] == m.maitre[menee()]) return true;
        return false;
    }
    // The taker is void in the side suits other than the suit led: how many, and the one he
    // may hold when he is void in two.
    int videsAutres(int &reste) const
    {
        // With a side suit led, three suits are looked at. The variable reste is overwritten by
        // each suit that is not void, so it names one certain suit only when the result is 2. At 3
        // it stays 0, and at 0 or 1 it is merely the last candidate.
        int n = 0;
        reste = 0;
        for (int s = PIQUE; s <= CARREAU; ++s) {
            if (s == m.cnp) continue;
            if (vide(m.prn, s))
                ++n;
            else
                reste = s;
        }
        return n;
    }
    // The taker first led at least one side suit, and every one he first led was led more
    // than twice: the Petit watch then lets the honours go unless q holds the Petit.
    bool surveillanceLevee(int q) const
    {
        // The flag une prevents an empty success: if the taker first led no side suit, toutes
        // would still be true and the watch would be lifted for no reason. A single suit of his
        // with two rounds or fewer is enough to keep the watch on.
        bool une = false, toutes = true;
        for (int s = PIQUE; s <= CARREAU; ++s) {
            if (m.ent[s] != m.prn) continue;
            une = true;
            if (m.ntour[s] <= 2) toutes = false;
        }
        return une && toutes && m.petit_anno != q;
    }
    // The last side suit that only the taker may still hold: its cards still out, else 0.
    int seulPreneur() const
    {
        // The engine's own seat is one of the three defenders tested, so its cards need no
        // subtraction from the count. The value is assigned and not summed: if one such suit has 4
        // cards out and a later one has 2, the answer is 2. Zero can also mean a suit that is
        // fully played.
        int n = 0;
        for (int s = PIQUE; s <= CARREAU; ++s)
            if (vide(m.duf, s) && vide(m.dum, s) && vide(m.dev, s) && !vide(m.prn, s)) n = 14 - m.tot[s];
        return n;
    }
    // The seat holds more than k cards of a side suit the taker may hold, with nbc at 2.
    bool garde(int k) const
    {
        // The count is strict, so garde(1) asks for at least two cards in one suit and garde(2)
        // for at least three. Any value of nbc other than 2 makes the answer false, whatever the
        // hand.
        if (m.nbc[m.jr] != 2) return false;
        for (int s = PIQUE; s <= CARREAU; ++s)
            if (!vide(m.prn, s) && m.nb[s][m.jr] > k) return true;
        return false;
    }
};

}  // namespace

// ---- While the taker is still to play ---------------------------------------------------------
int Moteur::defaussPreneurAJouer()
{
    // A discarding seat with the taker still to come is either dum or dev. At crt 1 duf or dum has
    // led; at crt 2 the engine is dev and the taker plays last. The tests run in order and the
    // first match decides, so moving one changes the outcome.
    const Routage x{*this};
    // Every rule below counts on the taker's card being still to come, so a trick he has already
    // played to must leave here first.
    if (pj == 1) return DEF_PRENEUR_GAGNE;
    if (gmaitre[ATOUT] != 0) return DEF_DECHARGE;
    const bool cote = couleurCote(cnp);
    // A taker void in the suit may ruff, and here nobody can over-ruff him: at crt 2 he plays
    // last, and from dev at crt 1 only duf follows him and is marked out of trumps. So this comes
    // before the rules that would unload honours.
    if (fer[jr] == 2 && pli <= 15 && cote && x.vide(prn, cnp) &&
        (crt == 2 || (crt == 1 && jr == dev && x.vide(duf, ATOUT))))
        return DEF_GENERALE;
    // A partner's trump above the highest the taker may hold cannot be beaten by him, so honours
    // can go on it. For the second card the bound of 21 is needed, because side-suit cards are
    // numbered from 22 and would otherwise compare as higher than any trump.
    if (cnp == ATOUT && mtr0_annonce_sur_excuse == 0) {
        if (p[1] > max[jr][prn]) return DEF_DECHARGE;
        if (crt == 2 && p[2] <= 21 && p[2] > max[jr][prn]) return DEF_DECHARGE;
    }
    if (pli == 16 && tc[1] != 0 &&
        ((poiprn == prn && poi[prn][1] == 0) || xse_chien == 1 || (crt == 2 && p[1] != 0 && p[2] != 0)))
        return DEF_DECHARGE;
    const int c = x.menee();
    // The taker must not be marked void, since a ruff would take the trick even from the master.
    // For a suit other than oblig, only the first two rounds qualify, and then for small honours
    // with both caution flags set; later rounds go on to the tests below.
    if (gmaitre[c] != 0 && !x.vide(prn, cnp)) {
        if (cnp == oblig[jr]) return DEF_DECHARGE;
        if (ntour[c] <= 2) {
            def_pas_sure = 1;
            def_piecette = 1;
            return DEF_PETITE_DECHARGE;
        }
    }
    // Cards are numbered 14 times the suit plus 7 plus the rank. For suit 2 the bound is 46, and
    // 46 - 28 - 7 is 11, so duf must have led one of the four court cards. Both positions accepted
    // are those that follow a lead by duf.
    if (maitravant == duf && (x.place(dum, 1) || x.place(dev, 2)) && fer[jr] == 1 && gmaitre[c] != 0 &&
        p[1] >= 14 * cnp + 18 && x.atouts(duf) && !x.vide(prn, cnp))
        return DEF_PETITE_DECHARGE;
    // Here dum has ruffed and is winning. A taker who can still follow suit has to do so, so he
    // cannot over-ruff; that is why he must not be marked void.
    if (x.place(dev, 2) && cote && x.vide(dum, cnp) && p[2] <= 21 && mtr == dum && !x.vide(prn, cnp))
        return DEF_PETITE_DECHARGE;
    if (x.place(dev, 2) && cote && estAtout(p[2])) {
        // A king from the dog that is still unplayed sits with the taker, as kings may not be laid
        // away. He must then follow suit, and the ruff on the table stands whatever its height.
        // Without that certainty, the next test needs a trump above his highest.
        if (roi[cnp] == 1 && maitre[cnp] == roiDe(cnp)) return DEF_DECHARGE;
        if (p[2] > max[jr][prn]) return DEF_DECHARGE;
    }
    return DEF_GENERALE;
}

// ---- The taker wins the trick so far ---------------------------------------------------------
int Moteur::defaussPreneurGagne()
{
    const Routage x{*this};
    // Shared result for the rules in which a partner may out-trump the taker: the seat gives its
    // highest card when fer is 2, and its honours otherwise.
    const int ou = fer[jr] == 2 ? DEF_PLUS_HAUT : DEF_DECHARGE;  // highest or honours
    const bool cote = couleurCote(cnp);
    const int c = x.menee();
    // With three cards on the table nobody plays after the engine, so no partner can still win the
    // trick back. This exit also lets every later rule assume that crt is 1 or 2, and that a
    // partner is still to play.
    if (crt == 3) return fer[jr] == 2 ? DEF_EXCUSE_OU_BAS : DEF_GENERALE;
    if (gmaitre[ATOUT] == prn) return DEF_GENERALE;

    if (cnp == ATOUT) {
        // His hand known from his handful.
        poub1 = poi[prn][1] == EXCUSE && poiprn == prn && tc[1] != 0 ? 1 : 0;
        // Passes when the taker's remaining cards are no more than nbpoi, plus one if his handful
        // showed the Excuse and poub1 was set. At pli 14, with his card already down, he holds 3,
        // so nbpoi of 3 gives 18 - 14 - 3 - 1 = 0 and his whole hand counts as known.
        if ((crt == 1 || (crt == 2 && jr == dum && x.atouts(dev))) && fer[jr] == 2 && poiprn == prn &&
            18 - pli - nbpoi - pj - poub1 <= 0) {
            // The earlier the trick, the lower the taker's lead has to be: under mtr2 at pli 15,
            // under mtr3 at pli 14. The three tests on nbat follow the same pattern, asking for a
            // lower lead as more trumps remain out.
            if ((pli == 16 && bip[duf] == 1 && bip[dum] == 1 && bip[dev] == 1) || (pli == 16 && bp == 0) ||
                (pli == 15 && p[1] < mtr2[ATOUT]) || (pli == 14 && p[1] < mtr3[ATOUT]) ||
                (p[1] < maitre[ATOUT] && 19 - nbat <= 2) || (p[1] < mtr2[ATOUT] && 18 - nbat <= 3) ||
                (p[1] < mtr3[ATOUT] && 18 - nbat <= 4))
                return DEF_PLUS_HAUT;
        }
        // A partner still to play may hold a trump above his.
        if ((crt == 1 && max[jr][prn] < max[jr][dum] && p[1] < max[jr][dum]) ||
            (crt == 1 && max[jr][prn] < max[jr][dev] && p[1] < max[jr][dev]) ||
            (x.place(dum, 2) && max[jr][prn] < max[jr][dev] && p[1] < max[jr][dev]) ||
            (x.place(duf, 2) && max[jr][prn] < max[jr][dum] && max[jr][dev] < max[jr][dum] && p[2] < max[jr][dum]))
            return ou;
    }
    if (cote) {
        // At pli 16 each hand holds two cards before playing, and nbat at 20 leaves a single trump
        // unplayed. Both partners are marked out of trumps, so neither of them can hold it.
        if (cp <= GARDE && pli == 16 && nbat == 20 && nbce[jr] == 2 &&
            ((x.place(duf, 1) && x.vide(dum, ATOUT) && x.vide(dev, ATOUT)) ||
             (x.place(dum, 2) && x.vide(duf, ATOUT) && x.vide(dev, ATOUT))))
            return DEF_PLUS_HAUT;
        if (atout_en_def > 0) {
            // The value u counts the suit's unplayed cards, and it is paired with the lead. If at
            // most two are left and the lead is below mtr2, all of them beat it; the same goes for
            // one card and a lead below the master. A partner who may hold trumps then either
            // follows with a winner or is void and can ruff.
            const int a = p[1], u = 14 - tot[cnp];
            const bool duf1 = x.place(duf, 1), dum2 = x.place(dum, 2);
            if ((duf1 && x.vide(dum, cnp) && x.vide(dev, cnp)) || (duf1 && x.vide(dum, cnp) && x.vide(dev, ATOUT)) ||
                (duf1 && x.vide(dum, ATOUT) && x.vide(dev, cnp)) || (dum2 && x.coupe(dev)) ||
                (duf1 && x.atouts(dum) && x.atouts(dev) && a < mtr2[cnp] && u <= 2) ||
                (dum2 && x.vide(duf, ATOUT) && x.atouts(dev) && a < mtr2[cnp] && u <= 2) ||
                (duf1 && x.atouts(dum) && x.atouts(dev) && a < maitre[cnp] && u <= 1) ||
                (duf1 && x.atouts(dum) && x.vide(dev, ATOUT) && a < maitre[cnp] && u <= 1) ||
                (duf1 && x.vide(dum, ATOUT) && x.atouts(dev) && a < maitre[cnp] && u <= 1) ||
                (dum2 && x.vide(duf, ATOUT) && x.atouts(dev) && a < maitre[cnp] && u <= 1))
                return DEF_DECHARGE;
        }
        if (x.place(duf, 2) && x.vide(dum, cnp) && max[jr][prn] < max[jr][dum] && max[jr][dev] < max[jr][dum] &&
            p[2] < max[jr][dum])
            return ou;
    }

    if (crt == 2) {
        if (cnp == ATOUT) {
            // These two tests return again further down without the adefausse condition. They
            // stand here as well because the trumps-only ending in between can answer
            // DEF_PLUS_HAUT, and a dev who has already discarded must be settled before it.
            if (jr == dum && x.vide(dev, ATOUT) && adefausse[dev] == 1) return DEF_GENERALE;
            if (jr == dum && p[1] > max[jr][dev] && adefausse[dev] == 1) return DEF_GENERALE;
            bool sansCote = true;
            for (int s = PIQUE; s <= CARREAU; ++s) sansCote = sansCote && x.vide(prn, s);
            if (sansCote && xcu == 1) {
                // This is the number of cards the taker still holds, all of them trumps or the
                // Excuse since he is void in the four side suits. At pli 14 with his card played
                // it is 3; with nbat at 16, five trumps are out and 5 - 3 = 2 of them lie
                // elsewhere.
                poub2 = 18 - pli - pj;
                if ((jr == dum && 21 - nbat - poub2 <= 2) || (jr == dum && p[1] < mtr2[ATOUT] && 21 - nbat - poub2 <= 3))
                    return DEF_PLUS_HAUT;
            }
            if (jr == dum && x.vide(dev, ATOUT)) return DEF_GENERALE;
            if (jr == dum && p[1] > max[jr][dev]) return DEF_GENERALE;
            if (jr == dum && max[jr][dev] < apissedu[dev]) return DEF_GENERALE;
            if (jr == duf && x.vide(dum, ATOUT)) return DEF_GENERALE;
            if (jr == duf && p[2] > max[jr][dum]) return DEF_GENERALE;
            if (jr == dum && x.atouts(dev) && maitretire == 1) return DEF_DECHARGE;
            if (jr == dum && bp == 0 && der_entame == 0 && bip[dev] == 0 && x.atouts(dev) && p[1] > mtr2[ATOUT] &&
                21 - nbat <= 3 && fer[jr] == 0 && !x.surveillanceLevee(dev))
                return DEF_GENERALE;
        } else if (cote) {
            if (jr == dum && x.vide(dev, cnp) && x.vide(dev, ATOUT)) return DEF_GENERALE;
            if (jr == duf && x.vide(dum, cnp) && x.vide(dum, ATOUT)) return DEF_GENERALE;
            if (jr == duf && x.vide(prn, cnp) && x.vide(dum, ATOUT)) return DEF_GENERALE;
            // Above mtr2, the taker's card can be beaten within the suit by the master alone, and
            // that came from the dog. Only a ruff by dum could win, so honours are held back when
            // dum has no trumps or may still have to follow suit.
            if (jr == duf && p[2] > mtr2[cnp] && p[2] > asDe(cnp) && x.maitreAuChien() &&
                (x.vide(dum, ATOUT) || !x.vide(dum, cnp)))
                return DEF_GENERALE;
            if (jr == dum && p[1] > mtr2[cnp] && p[1] > asDe(cnp) && x.maitreAuChien() &&
                (x.vide(dev, ATOUT) || !x.vide(dev, cnp)))
                return DEF_GENERALE;
            if (jr == duf && p[2] <= 21 && p[2] > max[jr][dum]) return DEF_GENERALE;
        }
        // None of the certain cases applied: a partner may still win, but how likely that is
        // remains to be weighed. The reckoning on trumps and unplayed cards takes over.
        return DEF_COMPTE_COUPE;
    }

    // One card played: duf after the taker's lead.
    if (cnp == ATOUT) {
        if (x.vide(dum, ATOUT) && x.vide(dev, ATOUT) && adefausse[dum] == 1 && adefausse[dev] == 1)
            return DEF_GENERALE;
        bool sansCote = true;
        for (int s = PIQUE; s <= CARREAU; ++s) sansCote = sansCote && x.vide(prn, s);
        if (sansCote && xcu == 1) {
            poub2 = 18 - pli - pj;
            if (21 - nbat - poub2 <= 2 || (p[1] < mtr2[ATOUT] && 21 - nbat - poub2 <= 3)) return DEF_PLUS_HAUT;
        }
        if ((x.vide(dum, ATOUT) && x.vide(dev, ATOUT)) || (max[jr][dev] < apissedu[dev] && x.vide(dum, ATOUT)) ||
            (max[jr][dum] < apissedu[dum] && x.vide(dev, ATOUT)) ||
            (max[jr][dev] < apissedu[dev] && max[jr][dum] < apissedu[dum]) ||
            (p[1] > max[jr][dum] && p[1] > max[jr][dev]))
            return DEF_GENERALE;
        // The Petit hunt with a suit exhausted.
        if (entame_preced == ATOUT &&
            ((cp <= GARDE && bip[dev] == 1 && x.atouts(dev)) || (bip[dum] == 1 && x.atouts(dum)))) {
            bool epuisee = false;
            for (int s = PIQUE; s <= CARREAU; ++s) epuisee = epuisee || (tot[s] == 14 && prn_ajoue[s] > 3);
            // The limit on trumps still out depends on the lead. Above mtr2 it is 3, below it 5,
            // and each gains one when bp is 0. With 4 trumps out, a lead above mtr2 therefore
            // passes only if bp is 0, while a lead below it passes either way.
            const int t = 21 - nbat;
            if (epuisee && ((p[1] > mtr2[ATOUT] && t <= 3) || (p[1] > mtr2[ATOUT] && t <= 4 && bp == 0) ||
                            (p[1] < mtr2[ATOUT] && t <= 5) || (p[1] < mtr2[ATOUT] && t <= 6 && bp == 0)))
                return DEF_DECHARGE;
        }
    }
    if (cote) {
        if (x.vide(dum, cnp) && x.vide(dev, cnp) && x.vide(dum, ATOUT) && x.vide(dev, ATOUT)) return DEF_GENERALE;
        // The same reasoning as for one partner, applied to both. When neither is marked void,
        // more than two cards of the suit must also be unplayed, so that it remains plausible that
        // both follow and neither can ruff.
        if (p[1] > mtr2[cnp] && p[1] > asDe(cnp) && x.maitreAuChien() &&
            ((x.vide(dum, ATOUT) && x.vide(dev, ATOUT)) ||
             (!x.vide(dum, cnp) && !x.vide(dev, cnp) && 14 - tot[cnp] > 2)))
            return DEF_GENERALE;
    }
    if (maitretire == 1 && ((x.atouts(dev) && x.vide(dev, cnp)) || (x.atouts(dum) && x.vide(dum, cnp)) ||
                            (x.atouts(dev) && gmaitre[c] != prn)))
        return DEF_DECHARGE;
    if (cnp == ATOUT) {
        for (int q : {dum, dev})
            if (bp == 0 && entame_preced == 0 && bip[q] == 0 && x.atouts(q) && p[1] > mtr2[ATOUT] && 21 - nbat <= 3 &&
                fer[jr] == 0 && !x.surveillanceLevee(q))
                return DEF_GENERALE;
    }
    return DEF_COMPTE_COUPE;
}

// ---- The unloading reckoning against the taker's side-suit card ------------------------------
int Moteur::defaussCompteCoupe()
{
    const Routage x{*this};
    // Sends trump leads and contracts above GARDE straight to the next stage. Past this line cnp
    // is a side suit, so it can index tot, mtr2 and the other arrays directly.
    if (cnp == ATOUT || cp > GARDE || !couleurCote(cnp)) return DEF_CARTE_MAITRESSE;
    const int a = p[1];
    // Two counts of the same suit: u takes off only the cards played, w also those counted from
    // the dog. With 10 played and 2 in the dog, u is 4 and w is 2. Rules about cards that beat the
    // lead use u; rules about how likely a partner is to be void use w.
    const int u = 14 - tot[cnp], w = 14 - tot[cnp] - nbch[cnp], t = 21 - nbat;
    const bool duf1 = x.place(duf, 1), duf2 = x.place(duf, 2), dum2 = x.place(dum, 2);
    // Unloads honours and also raises fautposer when fer is above 0. The rules that return
    // DEF_DECHARGE directly leave fautposer as it was, so the two forms are not interchangeable.
    auto marque = [&] {
        if (fer[jr] > 0) fautposer = 1;
        return DEF_DECHARGE;
    };

    // Behind a taker who showed the Excuse in his handful.
    if (poiprn == prn && poi[prn][1] == EXCUSE && 21 - nbat - nbpoi > 0) {
        // The enclosing test requires more trumps out than nbpoi, so at least one may be with a
        // partner. The cases below look for a partner who is void in the suit led and may hold it,
        // or for a suit so nearly played out that he is probably void.
        if (duf1 && x.coupe(dum) && x.vide(dev, ATOUT)) return DEF_DECHARGE;
        if (duf1 && x.coupe(dev) && x.vide(dum, ATOUT)) return DEF_DECHARGE;
        if (duf1 && x.coupe(dum) && entame_preced == cnp) return DEF_DECHARGE;
        if (duf1 && x.coupe(dev) && entame_preced == cnp) return DEF_DECHARGE;
        if (duf1 && x.coupe(dum) && ntour[ATOUT] <= 2) return DEF_DECHARGE;
        if (duf1 && x.coupe(dev) && ntour[ATOUT] <= 2) return DEF_DECHARGE;
        if (duf1 && x.vide(dum, cnp) && x.vide(dev, cnp)) return DEF_DECHARGE;
        if (duf1 && x.atouts(dum) && x.atouts(dev) && ntour[cnp] > 3 && w <= 1) return DEF_DECHARGE;
        if (duf1 && x.atouts(dum) && x.atouts(dev) && ntour[cnp] > 3 && w <= 3)
            return a < maitre[cnp] ? DEF_DECHARGE : DEF_PETITE_DECHARGE;
        // The comparison with p[2] also checks its kind. A side-suit card is 22 or more and no
        // trump maximum exceeds it, so this passes only when the taker has put down a trump that
        // dum may beat.
        if (duf2 && x.atouts(dum) && ntour[cnp] > 3 && w <= 3 && max[jr][dum] > p[2]) return DEF_PETITE_DECHARGE;
        if (dum2 && x.vide(duf, ATOUT) && x.coupe(dev)) return DEF_DECHARGE;
        if (duf2 && x.vide(dev, ATOUT) && x.coupe(dum) && max[jr][dum] > p[2]) return DEF_DECHARGE;
    }

    // Both partners void behind the taker, who holds one card more than the trumps out.
    if (((x.vide(dum, cnp) && x.vide(dev, cnp) && duf1) || (x.vide(dev, cnp) && x.vide(duf, ATOUT) && crt == 2)) &&
        18 - pli - pj == t + 1) {
        // Only suits in which the taker is marked void are considered, and only those where the
        // engine holds honours. Two honours in one such suit are enough to unload; a single one
        // goes on to the test of the other suits below.
        for (int s = PIQUE; s <= CARREAU; ++s) {
            if (!x.vide(prn, s)) continue;
            int honneursDeS = 0;
            for (int k = 1; k <= enMain(*this); ++k) honneursDeS += honneur(az[jr][k]) && deCouleur(az[jr][k], s);
            if (honneursDeS == 0) continue;
            if (honneursDeS >= 2) return DEF_DECHARGE;
            if (s > cnp && cnp != CARREAU) {
                int autres[2], n = 0;
                for (int v = PIQUE; v <= CARREAU; ++v)
                    if (v != s && v != cnp) autres[n++] = v;
                // A suit passes if the engine has at least two cards in it or the taker is void
                // there. Both other suits must pass, and at least one by length: if the taker is
                // void in both but the engine holds a single card in each, the rule does not
                // apply.
                auto tenue = [&](int v) { return nb[v][jr] > 1 || x.vide(prn, v); };
                if (tenue(autres[0]) && tenue(autres[1]) && (nb[autres[0]][jr] > 1 || nb[autres[1]][jr] > 1))
                    return DEF_DECHARGE;
            }
        }
    }

    // Trumps enough for the tricks left.
    if (t >= 17 - pli) {
        // One partner is marked out of trumps and the other is not. The rules using this flag then
        // test which of the two it is, and rely on the other to follow with a higher card or to
        // ruff.
        const bool un = nbce[jr] == 1;
        if (duf1 && x.coupe(dum) && x.vide(dev, ATOUT)) return marque();
        if (duf1 && x.coupe(dev) && x.vide(dum, ATOUT)) return marque();
        if (duf1 && x.coupe(dum) && entame_preced == cnp) return marque();
        if (duf1 && x.coupe(dev) && entame_preced == cnp) return marque();
        if (duf1 && x.coupe(dum) && resteatoutendef > 0) return marque();
        if (duf1 && x.coupe(dev) && resteatoutendef > 0) return marque();
        if (duf1 && x.coupe(dum) && ntour[ATOUT] <= 2) return marque();
        if (duf1 && x.coupe(dev) && ntour[ATOUT] <= 2) return marque();
        if (duf1 && x.vide(dum, cnp) && x.vide(dev, cnp)) return marque();
        if (duf1 && un && !x.vide(dum, cnp) && x.vide(dev, ATOUT) && a < mtr2[cnp] && u <= 2) return marque();
        if (duf1 && un && x.vide(dum, ATOUT) && !x.vide(dev, cnp) && a < mtr2[cnp] && u <= 2) return marque();
        if (duf1 && un && !x.vide(dum, cnp) && x.vide(dev, ATOUT) && a < maitre[cnp] && u <= 1) return marque();
        if (duf1 && un && x.vide(dum, ATOUT) && !x.vide(dev, cnp) && a < maitre[cnp] && u <= 1) return marque();
        if (duf1 && x.atouts(dum) && x.atouts(dev) && ntour[cnp] > 3 && w <= 1 && a < maitre[cnp]) return DEF_DECHARGE;
        if (duf1 && x.atouts(dum) && x.atouts(dev) && ntour[cnp] > 3 && w <= 3) {
            // Reached with two or three cards unplaced, or with one when the lead is not below the
            // master. Two cards beat a lead under mtr2, so that case is taken as sure; one beats a
            // lead between mtr2 and the master, so it is flagged; otherwise only small honours go.
            if (a < mtr2[cnp]) return DEF_DECHARGE;
            def_pas_sure = 1;
            return a < maitre[cnp] ? DEF_DECHARGE : DEF_PETITE_DECHARGE;
        }
        if (duf2 && x.atouts(dum) && max[jr][dum] > p[2] && w <= 3 &&
            ((ntour[cnp] > 4) || (ntour[cnp] > 3 && w <= 1) || (ntour[cnp] > 3 && ent[cnp] != dum))) {
            def_pas_sure = 1;
            return DEF_PETITE_DECHARGE;
        }
        if (dum2 && x.vide(duf, ATOUT) && x.coupe(dev)) return marque();
        if (duf2 && x.vide(dev, ATOUT) && x.coupe(dum) && !x.vide(prn, cnp)) return marque();
        if (dum2 && un && !x.vide(dev, cnp) && x.vide(duf, ATOUT) && a < mtr2[cnp] && u <= 2) return marque();
        if (dum2 && un && !x.vide(dev, cnp) && x.vide(duf, ATOUT) && a < maitre[cnp] && u <= 1) return marque();
        if (duf2 && x.vide(dev, ATOUT) && x.coupe(dum) && max[jr][dum] > p[2]) return DEF_DECHARGE;
    }

    const int cartes = 18 - pli - pj;  // the taker's cards after this trick
    // The count test: few trumps out against his cards, the lead below the master.
    auto compte = [&](bool partenaire) {
        if (!(nbat <= 20 && partenaire && nbce[jr] == 2)) return false;
        // With unplayed ranks 14, 13 and 11 as the three masters, a lead of 12 satisfies both
        // tests while a lead equal to mtr2 satisfies only the first. At pli 12 with the taker's
        // card down, 17 - 12 - 1 = 4, so the first allows nbat up to 18 and the second up to 19; a
        // three-card suit relaxes each by one more.
        const bool sous = a > mtr3[cnp] && a < maitre[cnp], sous2 = a > mtr3[cnp] && a < mtr2[cnp];
        if (sous && 17 - pli - pj <= 22 - nbat && x.garde(1)) return true;
        if (sous2 && 17 - pli - pj <= 23 - nbat && x.garde(1)) return true;
        if (sous && 16 - pli - pj <= 22 - nbat && x.garde(2)) return true;
        if (sous2 && 16 - pli - pj <= 23 - nbat && x.garde(2)) return true;
        return false;
    };
    // The three steps shared by the positions: a partner's ruff, a low card, or no master yet.
    auto troisPas = [&](bool videPartenaire, bool basse) -> int {
        if (videPartenaire || basse) return DEF_DECHARGE;
        // Tried only after the two stronger grounds have failed. AUCUNE then means that nothing
        // was decided, and the caller must go on to its next rule and not return it as a step.
        if (gmaitre[cnp] == 0) return DEF_PETITE_DECHARGE;
        return AUCUNE;
    };
    if (duf1) {
        if (t >= cartes && nbce[jr] == 1 && (x.coupe(dum) || x.coupe(dev))) return DEF_DECHARGE;
        if (t >= cartes && a <= mtr3[cnp] && (!x.vide(dum, cnp) || !x.vide(dev, cnp)) &&
            (x.atouts(dum) || x.atouts(dev)))
            return DEF_DECHARGE;
        const bool sous = a > mtr3[cnp] && a < maitre[cnp] && nbce[jr] == 2 && (entame_preced != 0 || u > 2);
        if (sous && !x.vide(dev, cnp) && cartes <= 22 - nbat) return DEF_DECHARGE;
        if (sous && !x.vide(dum, cnp) && cartes <= 22 - nbat) return DEF_DECHARGE;
        if (sous && !x.vide(dev, cnp) && cartes <= 23 - nbat) return DEF_DECHARGE;
        if (sous && !x.vide(dum, cnp) && cartes <= 23 - nbat) return DEF_DECHARGE;
        if (compte(!x.vide(dum, cnp) || !x.vide(dev, cnp))) return DEF_DECHARGE;
    }
    // Above 21 the taker has not trumped, so his card can be compared with the side-suit masters.
    // If he has ruffed, these rules are skipped and the method ends at the master-card stage.
    if (duf2 && p[2] > 21) {
        if (nbce[jr] == 1 && t >= 18 - pli) {
            const int r = troisPas(x.vide(dum, cnp), p[2] < mtr3[cnp]);
            if (r != AUCUNE) return r;
        }
        // With neither partner marked out of trumps, nearly twice as many must be out as with only
        // one candidate. At pli 14 the rule above asks for 18 - 14 = 4 trumps, and this one for 2
        // * 4 - 1 = 7.
        if (nbce[jr] == 0 && t >= 2 * (18 - pli) - 1) {
            const int r = troisPas(x.vide(dum, cnp), p[2] < mtr3[cnp]);
            if (r != AUCUNE) return r;
        }
    }
    // From here on the engine is dum behind the taker's lead, so a is his card and dev is the only
    // seat still to play. This is why the remaining tests look at dev alone.
    if (!dum2) return DEF_CARTE_MAITRESSE;
    if (a > mtr3[cnp] && a < maitre[cnp] && !x.vide(dev, cnp) && nbce[jr] == 2 && cartes <= 22 - nbat)
        return DEF_DECHARGE;
    if (a > mtr3[cnp] && a < mtr2[cnp] && !x.vide(dev, cnp) && nbce[jr] == 2 && cartes <= 23 - nbat)
        return DEF_DECHARGE;
    if (compte(!x.vide(dev, cnp))) return DEF_DECHARGE;
    if (nbce[jr] == 1 && t >= 18 - pli) {
        const int r = troisPas(x.vide(dev, cnp), a <= mtr3[cnp]);
        if (r != AUCUNE) return r;
    }
    // One card of the suit is unplayed and the lead is below the master, so that card is the
    // master. Either dev holds it and takes the trick, or he is void and may ruff, unless the
    // taker has it himself.
    if (nbce[jr] == 1 && x.atouts(dev) && a > mtr3[cnp] && a < maitre[cnp] && u == 1 && x.garde(1))
        return DEF_DECHARGE;
    if (nbce[jr] == 0 && t >= 2 * (18 - pli) - 1) {
        const int r = troisPas(x.vide(dev, cnp), a <= mtr3[cnp]);
        if (r != AUCUNE) return r;
    }
    return DEF_CARTE_MAITRESSE;
}

// ---- The taker has played the master card of the suit led -------------------------------------
int Moteur::defaussCarteMaitresse()
{
    const Routage x{*this};
    const int c = x.menee();
    if (gmaitre[c] != prn) return DEF_FIN_ET_VIDES;
    if (cnp == ATOUT) return DEF_GENERALE;
    // The taker's card is the master of a side suit, so only a ruff can beat it. If no seat still
    // to play can hold a trump, the trick is his and no honour should go on it.
    if ((crt == 1 && x.vide(dum, ATOUT) && x.vide(dev, ATOUT)) || (x.place(duf, 2) && x.vide(dum, ATOUT)) ||
        (x.place(dum, 2) && x.vide(dev, ATOUT)))
        return DEF_GENERALE;
    if (fer[jr] == 2 && crt == 1) {
        if (x.coupe(dum) || x.coupe(dev)) return DEF_PLUS_HAUT;
        // Neither partner is marked out of trumps and at most one card of the suit is unplaced.
        // They cannot both follow, so at least one of the two seats still to play may be able to
        // ruff.
        if (nbce[jr] == 0 && x.inconnues() <= 1) return DEF_PLUS_HAUT;
        return DEF_PETITE_DECHARGE;
    }
    if (fer[jr] == 2 && crt == 2) {
        if ((jr == duf && x.vide(dum, cnp)) || (jr == dum && x.vide(dev, cnp))) return DEF_PLUS_HAUT;
        return DEF_PETITE_DECHARGE;
    }
    int autre = 0;  // the one side suit besides the led one that the taker may hold
    const int vides = x.videsAutres(autre);
    const bool tenue = vides == 2 && autre != 0;
    if (x.place(duf, 1) && pli == 16 && cp <= GARDE && nbat == 20) {
        // A partner who may still ruff and can be put in by no other suit.
        auto seulRecours = [&](int q) {
            if (!(nbce[jr] == 1 && x.atouts(q) && !x.vide(q, cnp))) return false;
            poub1 = 0;
            // Counts the other suits that both the taker and q may still hold, which are those
            // that could put q in later. It runs on the engine's own poub1 and f, so asking the
            // question overwrites both; f is left at 5 when the loop completes.
            for (f = 1; f <= 4; ++f)
                if (f != cnp && !x.vide(prn, f) && !x.vide(q, f)) ++poub1;
            return poub1 == 0;
        };
        if (seulRecours(dum) || seulRecours(dev) || vides == 3 ||
            (tenue && (x.coupeDans(dum, autre) || x.coupeDans(dev, autre))))
            return DEF_GENERALE;
    }
    const int accompte = x.connues();
    if (x.place(duf, 1)) {
        if (fer[jr] == 1 && accompte > 9) return DEF_PETITE_DECHARGE;
        if (x.coupe(dum) && resteatoutendef > 0) return DEF_DECHARGE;
        if (x.coupe(dev) && resteatoutendef > 0) return DEF_DECHARGE;
        const bool deux = x.atouts(dum) && x.atouts(dev);
        // A partner who has spent few trumps is more likely to have one left. One trump round and
        // one entry on a side suit make 2 and unload without reserve; 3 or 4 unload with
        // def_pas_sure set; above that, with both partners still possible, the general discard
        // decides.
        if (deux && x.vide(dum, cnp) && x.depense(dum) <= 2) return DEF_DECHARGE;
        if (deux && x.vide(dev, cnp) && x.depense(dev) <= 2) return DEF_DECHARGE;
        if ((deux && x.vide(dum, cnp) && x.depense(dum) <= 4) || (deux && x.vide(dev, cnp) && x.depense(dev) <= 4)) {
            def_pas_sure = 1;
            return DEF_DECHARGE;
        }
        if (x.atouts(dum) && x.vide(dev, ATOUT) && x.vide(dum, cnp)) return DEF_PETITE_DECHARGE;
        if (x.vide(dum, ATOUT) && x.atouts(dev) && x.vide(dev, cnp)) return DEF_PETITE_DECHARGE;
        return DEF_GENERALE;
    }
    if (x.place(duf, 2)) {
        if (fer[jr] == 1 && accompte > 11) return DEF_PETITE_DECHARGE;
        if (x.coupe(dum) && resteatoutendef > 0) return DEF_DECHARGE;
        if (x.coupe(dum) && x.depense(dum) <= 2) return DEF_DECHARGE;
        // More than 12 known cards leaves at most one of the suit unplaced, so dum is probably
        // void even though he is not marked so. The limits on trumps spent are then the same as
        // for a known ruff.
        if (x.atouts(dum) && accompte > 12 && resteatoutendef > 0) return DEF_DECHARGE;
        if (x.atouts(dum) && accompte > 12 && x.depense(dum) <= 2) return DEF_DECHARGE;
        if ((x.coupe(dum) && x.depense(dum) <= 4) || (x.atouts(dum) && accompte > 12 && x.depense(dum) <= 4)) {
            def_pas_sure = 1;
            return DEF_DECHARGE;
        }
        if (x.atouts(dum) && accompte > 9) return DEF_PETITE_DECHARGE;
        return DEF_GENERALE;
    }
    if (jr == dum) {
        if (pli == 16 && cp <= GARDE && nbat == 20 && (vides == 3 || (tenue && x.coupeDans(dev, autre))))
            return DEF_GENERALE;
        if (fer[jr] == 1) {
            bool devVide = true;
            for (int s = PIQUE; s <= CARREAU; ++s)
                if (s != cnp && !x.vide(dev, s)) devVide = false;
            if (devVide) return DEF_GENERALE;
            if (accompte > 9 && x.atouts(dev)) return DEF_PETITE_DECHARGE;
        }
        if (crt == 2 && x.coupe(dev) && resteatoutendef > 0) return DEF_DECHARGE;
        if (crt == 2 && x.coupe(dev) && x.depense(dev) <= 2) return DEF_DECHARGE;
        if (crt == 2 && x.coupe(dev) && x.depense(dev) <= 4) {
            def_pas_sure = 1;
            return DEF_DECHARGE;
        }
    }
    return DEF_GENERALE;
}

// ---- The end game, the taker's void, his trump lead ---------------------------------------------
int Moteur::defaussFinEtVides()
{
    const Routage x{*this};
    const bool cote = couleurCote(cnp);
    const int t = 21 - nbat, n = enMain(*this);
    if (fer[jr] == 2) {
        // The taker's lead exceeds the highest trump either partner may hold, so none can beat it.
        // The two tests that follow ask the same for the one partner left to play, against p[1]
        // for dum and p[2] for duf.
        if (cnp == ATOUT && crt == 1 && p[1] > max[jr][dum] && p[1] > max[jr][dev]) return DEF_GENERALE;
        if (cnp == ATOUT && x.place(dum, 2) && p[1] > max[jr][dev]) return DEF_GENERALE;
        if (cnp == ATOUT && x.place(duf, 2) && p[2] > max[jr][dum]) return DEF_GENERALE;
        if (cote && x.place(duf, 1) && nbce[jr] == 0 && x.inconnues() <= 1) return DEF_PLUS_HAUT;
    }

    // A side suit led in which the taker is void.
    if (cote && x.vide(prn, cnp)) {
        if (jr == duf) {
            // Fails only when both partners are marked void in the suit and out of trumps. Nobody
            // could then beat the card led, and the general discard applies.
            if (crt == 1 && (x.atouts(dum) || x.atouts(dev) || !x.vide(dum, cnp) || !x.vide(dev, cnp)))
                return DEF_DECHARGE;
            if (crt == 2) {
                const int a = p[2];
                if (x.atouts(dum) && x.vide(dev, ATOUT) &&
                    ((a > mtr2[ATOUT] && a <= 21 && n == 2) || (a > mtr3[ATOUT] && a < mtr2[ATOUT] && n == 3)))
                    return DEF_PLUS_HAUT;
                if (x.atouts(dum) && a < mtr3[ATOUT] && x.vide(dum, cnp) && max[jr][dum] > a) {
                    def_pas_sure = 1;
                    return DEF_DECHARGE;
                }
                if (x.atouts(dum) && a <= 21 && max[jr][dum] > a && (x.vide(dum, cnp) || x.connues() > 11)) {
                    def_pas_sure = 1;
                    return DEF_PETITE_DECHARGE;
                }
                // The taker has not trumped, so any trump from dum wins, and dum is void and free
                // to ruff. No caution flag is needed, unlike the cases above in which he would
                // have to over-trump.
                if (x.atouts(dum) && a > 21 && x.vide(dum, cnp)) return DEF_DECHARGE;
                if (!x.vide(dum, cnp) && a > 21) {
                    def_pas_sure = 1;
                    return DEF_PETITE_DECHARGE;
                }
            }
            return DEF_GENERALE;
        }
        // Once the taker has played, dum has only dev behind him. As for dev, he is the last to
        // play whenever the taker has played before him, and that case left with three cards down,
        // so the line below is only a fallback.
        if (jr == dum) return x.coupe(dev) || !x.vide(dev, cnp) ? DEF_DECHARGE : DEF_GENERALE;
        return DEF_GENERALE;
    }
    if (cnp != ATOUT) return DEF_COULEUR_MENEE;

    // The taker led trumps and showed a handful.
    const bool devantDuf = x.place(duf, 1), devantDum = x.place(dum, 2) && x.atouts(dev);
    const int e = poi[prn][1] == EXCUSE && tc[1] != 0 ? 1 : 0;
    // After this trick the taker holds 17 - pli cards, and the rule wants all but one of them
    // covered by nbpoi and the Excuse. At pli 13 that is 4 cards, so nbpoi of 3 is enough without
    // the Excuse.
    if ((devantDuf || devantDum) && p[1] > mtr2[ATOUT] && poiprn == prn && 17 - pli <= nbpoi + 1 + e)
        return DEF_DECHARGE;

    // A defender after the engine may over-trump the taker's lead.
    if ((devantDuf && (x.atouts(dev) || x.atouts(dum))) || devantDum) {
        poub1 = x.seulPreneur();
        const int seul = poub1;
        const int a = p[1];
        // Above mtr2 the master alone can beat the lead; between mtr3 and mtr2 there are two
        // trumps that can. A lead equal to either value, or below mtr3, fits neither flag and is
        // left to the rules on the partners' trumps.
        const bool haut = a > mtr2[ATOUT], entre = a > mtr3[ATOUT] && a < mtr2[ATOUT];
        if (a < atout_en_def) return DEF_DECHARGE;
        if (devantDuf && x.atouts(dev) && excusesuratout == dev && a < refexcuse) return DEF_DECHARGE;
        if (devantDuf && x.atouts(dum) && excusesuratout == dum && a < refexcuse) return DEF_DECHARGE;
        if (devantDum && excusesuratout == dev && a < refexcuse) return DEF_DECHARGE;
        // Each card in the taker's lone suit allows one more card in the engine's hand: two cards
        // with none, three with one, four with two. The lower leads further down follow the same
        // scale starting from three cards, since two trumps can beat them.
        if (haut && n == 2) return DEF_PLUS_HAUT;
        if (haut && n == 3 && seul > 0) return DEF_PLUS_HAUT;
        if (haut && n == 4 && seul > 1 && t <= 3) return DEF_PLUS_HAUT;
        const bool petitPerdu = bip[dev] == 1 && bip[dum] == 1 && bip[duf] == 1 && tc[1] != PETIT && tc[2] != PETIT;
        if (haut && nbce[jr] == 1 && n - pj == 3 && t == 4 && petitPerdu) return DEF_PLUS_HAUT;
        if (haut && nbce[jr] == 1) {
            poub2 = honneurs(*this);
            // The more cards the taker has besides those counted here, the more honours the engine
            // needs before unloading. At pli 13 with his card played, nbat_chien 1 and seul 0, the
            // right side is 17 - 13 - 1 - 1 = 2, so it takes three honours.
            if (poub2 > 17 - pli - pj - nbat_chien - seul) return DEF_DECHARGE;
        }
        if (haut && seul > 0) {
            poub2 = honneurs(*this);
            const int reste = 16 - pli - pj;
            if (t == 5 && ((reste == seul && bp == 1 && poub2 > 1) || (reste == seul && bp == 0 && poub2 > seul) ||
                           (reste - seul == 1 && poub2 > 2)))
                return DEF_DECHARGE;
        }
        if (maitretire == 1) return DEF_DECHARGE;
        int videsPreneur = 0;
        for (int s = PIQUE; s <= CARREAU; ++s) videsPreneur += cpe[jr][prn][s];
        if (haut && t <= 3 && videsPreneur == 2) {
            // The twelve cases where the engine's one honour lies in one of the taker's two suits
            // and he still holds enough of the other go to the general discard; every other
            // case unloads its small honours.
            int x1 = 0, x2 = 0;
            for (int s = PIQUE; s <= CARREAU; ++s) {
                if (x.vide(prn, s)) continue;
                if (x1 == 0)
                    x1 = s;
                else
                    x2 = s;
            }
            poub2 = honneurs(*this);
            int suite = 0;  // the suit of the engine's one honour
            for (int k = 1; k <= n; ++k)
                if (honneur(az[jr][k])) suite = couleurDe(az[jr][k]);
            const int autre = suite == x2 ? x1 : suite == x1 ? x2 : 0;
            // The right side is the trumps out plus the other suit's cards outside the engine's
            // hand, less one. At pli 14 the taker has 3 cards; with nbat 19, 12 cards of that suit
            // played and 1 held, it is 34 - 19 - 12 - 1 = 2, and 3 > 2 sends the seat to the
            // general discard.
            if (poub2 == 1 && x1 != 0 && x2 != 0 && autre != 0 &&
                18 - pli - pj > 34 - nbat - tot[autre] - nb[autre][jr])
                return DEF_GENERALE;
            return DEF_PETITE_DECHARGE;
        }
        if (entre) {
            if (n == 3 || (n == 4 && seul > 0) || (n == 5 && seul > 1 && t <= 6)) return DEF_PLUS_HAUT;
            const int o = oblig[jr];
            if (t <= 6 && couleurCote(o) && nb[o][jr] > reste[o] &&
                ((t == 4 && reste[o] <= 1) || (jr == duf && nbce[jr] == 0 && t == 5 && reste[o] <= 1) ||
                 (t == 6 && reste[o] <= 2)))
                return DEF_DECHARGE;
            int repete = AUCUNE;  // the taker's suit led over and over: its cards still out
            for (int s = PIQUE; s <= CARREAU; ++s)
                if (dernier_ajouer[s] == prn && prn_ajoue[s] > 1 && ntour[s] > 3) repete = 14 - tot[s] - nb[s][jr];
            bool tenue = false;
            for (int s = PIQUE; s <= CARREAU; ++s) tenue = tenue || (!x.vide(prn, s) && nb[s][jr] > 1);
            if (repete != AUCUNE && nbc[jr] == 2 && 15 - pli - repete > 0 && tenue) return DEF_DECHARGE;
            // Last step for a lead that two trumps can beat: five trumps out or fewer unload
            // honours with the caution flag, six allow small ones only, and more than six leave
            // the question to the rules on the partners' trumps.
            if (t <= 5) {
                def_pas_sure = 1;
                return DEF_DECHARGE;
            }
            if (t <= 6) return DEF_PETITE_DECHARGE;
        }
    }

    // dev led trumps, the taker played second without the master, only dum plays after.
    if (x.place(duf, 2) && x.atouts(dum) && x.vide(dev, ATOUT)) {
        poub1 = x.seulPreneur();
        const int seul = poub1;
        const int a = p[1], b = p[2];
        auto entre = [&](int c) { return c > mtr3[ATOUT] && c < mtr2[ATOUT]; };
        if (b > mtr2[ATOUT] && n == 2) return DEF_PLUS_HAUT;
        if (a > mtr2[ATOUT] && n == 3 && seul > 0) return DEF_PLUS_HAUT;
        if (a > mtr2[ATOUT] && n == 4 && seul > 1 && t <= 3) return DEF_PLUS_HAUT;
        if (b > mtr2[ATOUT] && t <= 3) return DEF_PETITE_DECHARGE;
        if (entre(b) && n == 3) return DEF_PLUS_HAUT;
        if (entre(a) && n == 4 && seul > 0) return DEF_PLUS_HAUT;
        if (entre(a) && n == 5 && seul > 1 && t <= 6) return DEF_PLUS_HAUT;
        if (entre(b) && t <= 5) return DEF_DECHARGE;
        if (entre(b) && t <= 6) return DEF_PETITE_DECHARGE;
    }
    return DEF_ATOUTS_PARTENAIRES;
}

// ---- A trump lead: the partners' trumps ---------------------------------------------------------
int Moteur::defaussAtoutsPartenaires()
{
    const Routage x{*this};
    const int t = 21 - nbat;
    // At 20 or 21 trumps played, at most one is left, too few for the counts below to say anything
    // about a partner.
    if (nbat > 19) return DEF_GENERALE;
    // The honours of the suits the engine does not guard.
    auto libres = [&] {
        // An honour in a suit marked as this seat's own in ten or tenuu is not counted. The honour
        // test comes first, so couleurDe is asked only about honours.
        int n = 0;
        for (int k = 1; k <= enMain(*this); ++k) {
            const int c = az[jr][k];
            if (honneur(c) && ten[couleurDe(c)] != jr && tenuu[couleurDe(c)] != jr) ++n;
        }
        return n;
    };
    // The end-game count of honours, shared by the three seats' rules.
    auto parHonneurs = [&]() -> int {
        poub = honneurs(*this);
        // Applies from pli 14 on, when four cards or fewer are in hand. Three honours or more give
        // small ones only; exactly two give honours with the caution flag; with one or none it
        // returns AUCUNE and the caller continues. The count stays in poub.
        if (poub > 2 && pli > 13) return DEF_PETITE_DECHARGE;
        if (poub > 1 && pli > 13) {
            def_pas_sure = 1;
            return DEF_DECHARGE;
        }
        return AUCUNE;
    };
    // q may hold the master trump, which the taker cannot.
    auto partenaireAuDessus = [&](int q) {
        return x.atouts(q) && max[jr][q] == maitre[ATOUT] && max[jr][prn] != maitre[ATOUT];
    };
    if (jr == duf) {
        if (crt == 1 && partenaireAuDessus(dum)) return DEF_DECHARGE;
        if (crt == 1 && partenaireAuDessus(dev)) return DEF_DECHARGE;
        if (crt == 2 && partenaireAuDessus(dum)) return DEF_DECHARGE;
        if (crt == 1 && x.atouts(dum) && max[jr][dum] > p[1] && poiprn == prn) return DEF_DECHARGE;
        if (crt == 1 && x.atouts(dev) && max[jr][dev] > p[1] && poiprn == prn) return DEF_DECHARGE;
        if (crt == 2 && x.atouts(dum) && max[jr][dum] > p[2] && poiprn == prn) return DEF_DECHARGE;
        poub1 = libres();
        const int libre = poub1;
        auto choix = [&] {
            // With two free honours, a lead above mtr3 keeps them and a lower one lets small
            // honours go. With a single free honour the general discard is chosen at any height.
            // Three or more, or any value of fer other than 0, unload small honours.
            if (fer[jr] == 0 && libre <= 2 && p[1] > mtr3[ATOUT]) return DEF_GENERALE;
            if (fer[jr] == 0 && libre == 1) return DEF_GENERALE;
            return DEF_PETITE_DECHARGE;
        };
        if (crt == 1 && x.atouts(dum) && max[jr][dum] > p[1] && p[1] < mtr2[ATOUT]) {
            if (ntour[ATOUT] > 2 || p[1] >= mtr3[ATOUT]) def_pas_sure = 1;
            return choix();
        }
        if (crt == 1 && x.atouts(dev) && max[jr][dev] > p[1] && p[1] < mtr2[ATOUT]) {
            // What makes the unloading doubtful changes with the stage. After more than two trump
            // rounds it is having seven trumps or fewer still out; before that, it is a lead at or
            // above mtr3.
            if ((ntour[ATOUT] > 2 && t <= 7) || (ntour[ATOUT] <= 2 && p[1] >= mtr3[ATOUT])) def_pas_sure = 1;
            return choix();
        }
        if (crt == 2 && x.atouts(dum) && max[jr][dum] > p[2] && p[2] < mtr2[ATOUT]) {
            if ((ntour[ATOUT] > 2 && t <= 7) || (ntour[ATOUT] <= 2 && p[2] >= mtr3[ATOUT])) def_pas_sure = 1;
            return choix();
        }
        if ((crt == 1 && (x.atouts(dev) || x.atouts(dum))) || (crt == 2 && x.atouts(dum))) {
            if (fer[jr] == 1) {
                const int r = parHonneurs();
                if (r != AUCUNE) return r;
            }
            if (crt == 1 && t == 2 && p[1] > mtr2[ATOUT]) return DEF_PETITE_DECHARGE;
            if (crt == 2 && t == 2 && p[2] > mtr2[ATOUT]) return DEF_PETITE_DECHARGE;
        }
    }
    if (jr == dum && x.atouts(dev)) {
        if (max[jr][dev] == maitre[ATOUT] && max[jr][prn] != maitre[ATOUT]) return DEF_DECHARGE;
        if (max[jr][dev] > p[1] && poiprn == prn) return DEF_DECHARGE;
        if (max[jr][dev] > p[1] && p[1] < mtr2[ATOUT]) {
            if ((ntour[ATOUT] > 2 && t <= 7) || (ntour[ATOUT] <= 2 && p[1] >= mtr3[ATOUT])) def_pas_sure = 1;
            return DEF_DECHARGE;
        }
        if (crt == 2 && fer[jr] == 1) {
            const int r = parHonneurs();
            if (r != AUCUNE) return r;
        }
    }

    if (fer[jr] == 2) {
        const int r = parHonneurs();
        if (r != AUCUNE) return r;
        if (x.place(duf, 2) && p[2] > mtr3[ATOUT]) def_pas_sure = 1;
        if (x.place(duf, 1) || x.place(dum, 2)) {
            def_pas_sure = 1;
            return DEF_DECHARGE;
        }
        return DEF_PETITE_DECHARGE;
    }

    // The taker's sure tricks: honours of the dog still masters, suits only he holds.
    poub = 0;
    for (gh = 1; gh <= 4; ++gh) {
        const int s = gh;
        // Honours count only as an unbroken run from the current master. King, queen and knight as
        // the three masters give 3, but a king followed by a second master other than the queen
        // gives 1. The whole chain depends on roi being 1: without it a queen or knight adds
        // nothing here, even as master.
        if (roi[s] == 1) {
            if (maitre[s] == roiDe(s)) {
                ++poub;
                if (dam[s] == 1 && mtr2[s] == dameDe(s)) {
                    ++poub;
                    if (cav[s] == 1 && mtr3[s] == cavalierDe(s)) ++poub;
                }
            } else if (maitre[s] == dameDe(s) && dam[s] == 1) {
                ++poub;
                if (cav[s] == 1 && mtr2[s] == cavalierDe(s)) ++poub;
            } else if (maitre[s] == cavalierDe(s) && dam[s] == 1 && cav[s] == 1) {
                ++poub;
            }
        }
        // No defender can follow in such a suit, so each of its unplayed cards is added. With 11
        // played the suit adds 3.
        if (x.vide(duf, s) && x.vide(dum, s) && x.vide(dev, s) && !x.vide(prn, s)) poub += 14 - tot[s];
        // Only one card of the suit lies outside the engine's hand and the taker is marked void in
        // every other side suit, so that card is taken to be his last one there and counts once.
        if (jr == duf && !x.vide(prn, s) && 14 - tot[s] - nb[s][jr] == 1) {
            bool seule = true;
            for (int u = PIQUE; u <= CARREAU; ++u)
                if (u != s && !x.vide(prn, u)) seule = false;
            if (seule) ++poub;
        }
    }
    const int surs = poub;
    const bool apres = (x.place(duf, 1) && (x.atouts(dev) || x.atouts(dum))) || (x.place(dum, 2) && x.atouts(dev));
    // Asks whether the taker's hand at the start of the trick could consist wholly of trumps and
    // sure tricks. At pli 14 he had 4 cards, so one sure trick and three trumps out are just
    // enough, as 4 <= 1 + 3.
    if (surs > 0 && apres && 18 - pli <= surs + t) {
        const bool ferme = (p[1] > mtr2[ATOUT] && t == 4 && bip[dum] == 1 && bip[dev] == 1 && bp == 0) ||
                           (p[1] > mtr2[ATOUT] && t <= 3) || (p[1] < mtr2[ATOUT] && t <= 6);
        if (ferme) {
            def_pas_sure = 1;
            // Cleared just before the call so that a 1 read afterwards comes from test_fermeture
            // and not from an earlier rule such as those in defaussCompteCoupe. Only then is the
            // caution flag withdrawn; changing this order would leave the answer doubtful or
            // falsely certain.
            fautposer = 0;
            test_fermeture();
            if (fautposer == 1) def_pas_sure = 0;
            return DEF_DECHARGE;
        }
    }
    return DEF_GENERALE;
}

// ---- A side-suit lead the taker may still follow ---------------------------------------------
int Moteur::defaussCouleurMenee()
{
    const Routage x{*this};
    const int c = x.menee();
    if (!couleurCote(cnp)) return DEF_GENERALE;
    // The three seats include the engine's own. If all are void in the suit, only a ruff can beat
    // the taker, so the two tests below give up when no defender can hold a trump or when at most
    // one trump is left.
    const bool tousVides = x.vide(duf, cnp) && x.vide(dum, cnp) && x.vide(dev, cnp);
    if (tousVides && x.vide(duf, ATOUT) && x.vide(dum, ATOUT) && x.vide(dev, ATOUT)) return DEF_GENERALE;
    if (tousVides && nbat > 19) return DEF_GENERALE;
    if (fer[jr] == 1) return DEF_DECHARGE;
    const bool duf1 = x.place(duf, 1), dum2 = x.place(dum, 2);
    if (gmaitre[c] == 0 && cp <= GARDE && ntour[c] > 0 && nbce[jr] <= 1 && nbat <= 19) {
        const bool roiDehors = maitre[cnp] == roiDe(cnp), dameDehors = maitre[cnp] == dameDe(cnp);
        if ((duf1 && roiDehors && x.atouts(prn)) || (dum2 && roiDehors && !x.vide(dev, cnp) && x.atouts(prn)) ||
            (duf1 && dameDehors && roi_joue[cnp] == prn) ||
            (dum2 && dameDehors && !x.vide(dev, cnp) && roi_joue[cnp] == prn))
            return DEF_DECHARGE;
    }
    // The partners' signals: a small first lead for an honour, a guard.
    auto signal = [&](int q) -> int {
        // The announced honour is relied on only while the master is still the queen or king and q
        // is not marked void. Once the master has dropped to the knight or lower, the signal no
        // longer decides anything.
        if (hon_annonce[cnp] == q && !x.vide(q, cnp) && maitre[cnp] >= dameDe(cnp)) return DEF_DECHARGE;
        return AUCUNE;
    };
    auto garde = [&](int q) -> int {
        if (ten[cnp] == q && !x.vide(q, cnp))
            return maitre[cnp] > 14 * cnp - 3 ? DEF_DECHARGE : DEF_PETITE_DECHARGE;
        return AUCUNE;
    };
    // A partner void in the suit led who may ruff, the other defender o: honours, surely or not.
    auto coupe = [&](int o, bool etroite) {
        const bool oVide = etroite ? x.vide(o, cnp) && x.vide(o, ATOUT) : x.vide(o, cnp);
        // Both values are shortened sums. The first is the taker's cards, 18 - pli - pj, less the
        // 21 - nbat trumps out; the second also takes off the 14 - tot cards of the suit led. At
        // pli 10, pj 1, nbat 12 and tot 9 they are 7 - 9 = -2 and 7 - 9 - 5 = -7. Zero or less
        // means those cards could fill his whole hand.
        const int reste = nbat - pli - pj - 3, restant = tot[cnp] + nbat - pli - pj - 17;
        const bool sansPoignee = poiprn != prn && nombou <= 1 && nombatou + 21 - nbat > 9;
        const bool sur = (x.vide(o, ATOUT) && reste <= 0) || (x.vide(o, ATOUT) && reste <= 1 && 21 - nbat > 3) ||
                         (oVide && restant <= 0) || (oVide && restant <= 1 && 21 - nbat > 3) ||
                         (x.vide(o, ATOUT) && sansPoignee) || (!etroite && x.vide(o, cnp) && sansPoignee);
        // A partner's possible ruff unloads honours in every case; the long test above decides
        // only whether the step carries the caution flag.
        if (!sur) def_pas_sure = 1;
        return DEF_DECHARGE;
    };
    auto rang = [&](int carte) {
        // Turns a card of the suit led into its rank: in suit 2, card 47 gives 47 - 28 - 7 = 12. A
        // result of 10 or less is below the court cards. The value is also left in the engine's
        // poub.
        poub = carte - 14 * cnp - 7;
        return poub;
    };
    const int a = p[1];
    const bool sous3 = a < mtr3[cnp], entre = a > mtr3[cnp] && a < mtr2[cnp];
    if (duf1) {
        // Both partners' honour signals are read before either one's guard signal, so an honour
        // announced by dev outweighs a guard shown by dum. Merging the two loops would change that
        // priority.
        for (int q : {dum, dev}) {
            const int r = signal(q);
            if (r != AUCUNE) return r;
        }
        for (int q : {dum, dev}) {
            const int r = garde(q);
            if (r != AUCUNE) return r;
        }
    }
    // This block ends in a return on every path, so duf behind the taker's lead goes further down
    // only when nbce is 2.
    if (duf1 && nbce[jr] <= 1) {
        if (sous3 && (!x.vide(dum, cnp) || !x.vide(dev, cnp))) return DEF_DECHARGE;
        // With exactly two cards of the suit unplayed and the lead below mtr2, both of them beat
        // it. A partner not marked void is then expected to hold a winner. The next test accepts
        // the same lead with more cards out, but only up to the third round.
        if (entre && 14 - tot[cnp] == 2 && (!x.vide(dum, cnp) || !x.vide(dev, cnp))) return DEF_DECHARGE;
        if (entre && ntour[cnp] <= 3 && (!x.vide(dum, cnp) || !x.vide(dev, cnp))) return DEF_DECHARGE;
        if (x.vide(dev, cnp) && x.vide(dum, cnp) && resteatoutendef > 0) return DEF_DECHARGE;
        if (a < mtr2[cnp] && resteatoutendef > 0 && entame_preced != 0 && (x.vide(dev, cnp) || x.vide(dum, cnp)))
            return DEF_DECHARGE;
        if (a < mtr2[cnp] && resteatoutendef > 1 && (x.coupe(dev) || x.coupe(dum))) return DEF_DECHARGE;
        if (sous3 && resteatoutendef > 0 &&
            ((x.coupe(dev) && !x.vide(dum, cnp)) || (x.coupe(dum) && !x.vide(dev, cnp))))
            return DEF_DECHARGE;
        if (a < mtr2[cnp] && tot[cnp] == 12 && resteatoutendef > 0) return DEF_DECHARGE;
        if (a < maitre[cnp] && tot[cnp] == 13 && resteatoutendef > 0) return DEF_DECHARGE;
        if (x.coupe(dum)) return coupe(dev, false);
        if (x.coupe(dev)) return coupe(dum, false);
        if (x.connues() > 11 && gmaitre[c] == 0 && x.atouts(dev) && x.atouts(dum)) {
            def_pas_sure = 1;
            return DEF_DECHARGE;
        }
        if (x.vide(dev, cnp) && x.vide(dum, cnp) && x.vide(dev, ATOUT) && x.vide(dum, ATOUT)) return DEF_GENERALE;
        if (rang(a) <= 10) {
            def_pas_sure = 1;
            return DEF_DECHARGE;
        }
        return DEF_PETITE_DECHARGE;
    }
    // The taker must have played a side-suit card, since any ruff by dum then beats it and its
    // rank can be measured in the suit. If he has trumped, none of this applies.
    if (x.place(duf, 2) && p[2] > 21) {
        const int r1 = signal(dum);
        if (r1 != AUCUNE) return r1;
        const int r2 = garde(dum);
        if (r2 != AUCUNE) return r2;
        if (x.coupe(dum)) return coupe(dev, true);
        if (x.connues() > 12 && gmaitre[c] == 0 && x.atouts(dum)) {
            def_pas_sure = 1;
            return DEF_DECHARGE;
        }
        if (x.vide(dum, cnp) && x.vide(dum, ATOUT)) return DEF_GENERALE;
        if (rang(p[2]) <= 10) {
            def_pas_sure = 1;
            return DEF_DECHARGE;
        }
        return DEF_PETITE_DECHARGE;
    }
    if (jr == dum) {
        const int r1 = signal(dev);
        if (r1 != AUCUNE) return r1;
        const bool devTient = !x.vide(dev, cnp);
        if (sous3 && devTient) return DEF_DECHARGE;
        if (entre && 14 - tot[cnp] == 2 && devTient) return DEF_DECHARGE;
        if (entre && ntour[cnp] <= 3 && devTient) return DEF_DECHARGE;
        if (a < maitre[cnp] && ntour[cnp] <= 2 && devTient) return DEF_DECHARGE;
        if (x.vide(dev, cnp) && x.vide(duf, ATOUT) && resteatoutendef > 0) return DEF_DECHARGE;
        if (a < mtr2[cnp] && tot[cnp] == 12 && x.vide(duf, ATOUT) && resteatoutendef > 0) return DEF_DECHARGE;
        const int r2 = garde(dev);
        if (r2 != AUCUNE) return r2;
        if (x.coupe(dev)) return coupe(duf, true);
        if (x.connues() > 12 && gmaitre[c] == 0 && x.atouts(prn)) {
            def_pas_sure = 1;
            return DEF_DECHARGE;
        }
        if (x.vide(dev, cnp) && x.vide(dev, ATOUT)) return DEF_GENERALE;
        if (rang(a) <= 10 && x.atouts(prn)) {
            def_pas_sure = 1;
            return DEF_DECHARGE;
        }
        // A lead of rank 10 or less from a taker marked out of trumps passes by both this test and
        // the one above. The low-lead rules below also require that he may hold trumps, so that
        // case ends in the general discard.
        if (rang(a) > 10) return DEF_PETITE_DECHARGE;
    }
    // Low leads, while the taker may hold trumps.
    if (x.atouts(prn)) {
        const int valet = valetDe(cnp);
        // Must come before the next test, which accepts many of the same leads but sets the
        // caution flag. A rank 5 lead below mtr3 in the first two rounds unloads without reserve
        // here; in a later round it is flagged.
        if (crt == 1 && ntour[cnp] <= 2 && a > 21 && a < mtr3[cnp]) return DEF_DECHARGE;
        if (crt == 1 && a > 21 && a < valet) {
            def_pas_sure = 1;
            return DEF_DECHARGE;
        }
        if (crt == 2 && jr == dum && a > 21 && a < valet) {
            def_pas_sure = 1;
            return DEF_DECHARGE;
        }
        if (crt == 2 && ntour[cnp] <= 2 && jr == dum && a > 21 && a < mtr3[cnp]) return DEF_DECHARGE;
        if (crt == 2 && jr == duf && p[2] > 21 && p[2] < valet) {
            def_pas_sure = 1;
            return DEF_DECHARGE;
        }
        if (crt == 2 && ntour[cnp] <= 2 && jr == duf && p[2] > 21 && p[2] < mtr3[cnp]) return DEF_DECHARGE;
    }
    return DEF_GENERALE;
}

}  // namespace velmorin64
