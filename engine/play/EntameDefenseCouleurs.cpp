// The general lead's suit leads (phase F), first half: the suits the taker is void in, the
// strong hand's suits and the suit marks, then the forcing leads and the honour leads. The
// returns and the openings by the dog are in EntameDefenseRetours.cpp.
#include "play/EntameDefense.h"

namespace velmorin64 {

using namespace entame;

// The four steps run in priority order and the first one that does not return SUITE_RIEN decides
// the lead. The order also carries data: when e3VidesPreneur finds nothing it has refreshed
// coul_interdite and pointpendu, which e3Forcages reads right after it. If all four find nothing,
// SUITE_RIEN goes back to the caller.
Moteur::Suite Moteur::e3Couleurs()
{
    Suite s = e3VidesPreneur();
    if (s == SUITE_RIEN) s = e3Forcages();
    if (s == SUITE_RIEN) s = e3Retours();
    if (s == SUITE_RIEN) s = e3Ouvertures();
    return s;
}

// ---- Taker-void suits, the strong hand's suits, the barred suit and the singleton marks ----

Moteur::Suite Moteur::e3VidesPreneur()
{
    auto videPrn = [&](int s) { return vide(*this, prn, s); };
    auto mfLibre = [&](int s) { return !vide(*this, mf, s); };
    Suite r = SUITE_RIEN;

    // Once-led suits the taker is void in: each rule tries the four suits in turn.
    for (int regle = 1; regle <= 5; ++regle) {
        // The rule is the outer loop, so rule 1 in suit 4 beats rule 2 in suit 1. The loop
        // variable gh is a member, not a local, so a return leaves it on the chosen suit.
        for (gh = 1; gh <= 4; ++gh) {
            if (!videPrn(gh) || ntour[gh] != 1) continue;
            bool ok = false;
            switch (regle) {
            case 1: ok = mfLibre(gh) && bp == 0 && jr == duf; break;
            case 2: ok = derdef == 0 && bp == 1; break;
            case 3: ok = mfLibre(gh) && nbcoupe[jr] > 1; break;
            case 4: ok = mfLibre(gh) && bp == 0 && jr != duf && nb[gh][jr] > 3; break;
            default: ok = mfLibre(gh) && mf != jr && der_entame == 0; break;
            }
            if (!ok) continue;
            // Rules 1 to 4 stop at the jack and so keep the knight, queen and king out of the
            // choice; rule 5 alone lets the whole suit in. A suit with no card in the range gives
            // SUITE_RIEN and the search moves on.
            r = choixBas(*this, asDe(gh), regle == 5 ? roiDe(gh) : valetDe(gh));
            if (r != SUITE_RIEN) return r;
        }
    }

    // The strong defender's own suits, up to trick 14.
    if (mf == jr && pli <= 14) {
        // ord lists the suits from shortest to longest, so ord[4] is the longest and ord[3] the
        // next. An entry need not be a side suit, hence the couleurCote tests before it is used as
        // one.
        const int o3 = ord[3], o4 = ord[4];
        // Picks the last-lead value of the engine's own seat, which the follow-up test below
        // compares with gh.
        const int moi = jr == dum ? derdum : jr == duf ? derduf : derdev;
        int p1 = 0, p2 = 0;
        partenaires(*this, p1, p2);
        // Gives the slot of the suit's master card, or 0 when this hand does not hold it, so it
        // serves both as a test and as a position.
        auto maitreSlot = [&](int s) { return fenteDe(*this, maitre[s]); };

        // Taker-void suits after his trump lead, or with no trump left.
        for (j = 4; j >= 1; --j) {
            gh = ord[j];
            if (!couleurCote(gh) || !videPrn(gh) || !(der_entame == 0 || nb[ATOUT][jr] == 0)) continue;
            r = choixBas(*this, asDe(gh), roiDe(gh));
            if (r != SUITE_RIEN) return r;
        }

        // Following up a long suit (the shortest is never looked at).
        for (j = 4; j >= 2; --j) {
            gh = ord[j];
            if (!couleurCote(gh) || gh == excuse_sur_longue) continue;
            const int n = nb[gh][jr];
            // Only the longest suit can be longue: it must be strictly longer than the next one,
            // count at least three cards and have been opened by another player. Four cards
            // against three pass, three against three do not.
            const bool longue = j == 4 && couleurCote(o3) && n > nb[o3][jr] && n > 2 && ent[gh] != 0 && ent[gh] != jr;
            // The suit just led is refused whatever the rest says. Otherwise the normal way is a
            // suit not marked in avance, and a longue suit can get past that mark when nbc is 0.
            const bool a = der_entame != gh && ((avance[gh] != 1 && (j != 4 || !videPrn(o3))) || (longue && nbc[jr] == 0));
            const bool b = (moi == gh && dernier_ajouer[gh] != prn) ||
                           (longue && der_entame != gh && dernier_ajouer[gh] != prn && nb[ATOUT][jr] > 1);
            const bool c = n > 0 && (ntour[gh] > 1 || j == 4 || (ntour[gh] == 1 && roi[gh] == 1));
            // At least one partner must still follow in the suit, unless it has already been led
            // more than three times.
            const bool dd = !vide(*this, p1, gh) || !vide(*this, p2, gh) || ntour[gh] > 3;
            if (!a || !b || !c || !dd) continue;
            examine(*this, gh);
            if (videPrn(gh)) return basCouleur(*this, gh);
            if (roiDame(*this, gh)) return jusqua(*this, gh, roiDe(gh));
            if (maitreSlot(gh) != 0) return jusqua(*this, gh, maitre[gh]);
            // Without the master, the slot under the top card is led and the top card stays in
            // hand. The n > 1 test keeps that slot inside the suit.
            if (n > 1 && ntour[gh] > 1) return choisit(*this, fenteHauteCouleur(*this, gh) - 1);
            return basCouleur(*this, gh);
        }

        // The taker void in one of the long suits; the longest sends straight to rule 12.
        bool vers12 = false;
        // Scans from the longest suit down. A void of the taker in ord[4] sets vers12 at once,
        // which skips the smoked-out, queen-signal and king-queen rules and goes directly to the
        // longest-suit rule.
        for (j = 4; j >= 2 && !vers12; --j) {
            gh = ord[j];
            if (!couleurCote(gh) || !videPrn(gh)) continue;
            if (j == 4) {
                vers12 = true;
                break;
            }
            // A shorter void suit also gives way when the longest suit is far longer. With six
            // cards in ord[4] and three here the gap is 3 and 6 > 4, so the longest-suit rule
            // takes over.
            if (couleurCote(o4) && nb[o4][jr] - nb[gh][jr] >= 3 &&
                ((nbich[o4] <= 2 && roi[o4] == 0) || nb[o4][jr] > 4)) {
                vers12 = true;
                break;
            }
            r = choixBas(*this, asDe(gh), roiDe(gh));
            if (r != SUITE_RIEN) return r;
        }

        if (!vers12) {
            // The suit the engine was smoked out of.
            for (j = 4; j >= 2; --j) {
                gh = ord[j];
                if (!couleurCote(gh) || enfume[jr] != gh || ntour[gh] != 1 || nb[gh][jr] <= 0) continue;
                // Only the duf seat, and only with rienposer at 0, answers with the master; in the
                // other cases the choice is made over the whole suit.
                if (maitreSlot(gh) != 0 && jr == duf && rienposer == 0) return jusqua(*this, gh, maitre[gh]);
                r = choixBas(*this, asDe(gh), roiDe(gh));
                if (r != SUITE_RIEN) return r;
            }

            // A partner's queen signal, diamonds first.
            for (j = 4; j >= 1; --j) {
                // The suit number itself is used here, not ord[j], because the order wanted is
                // diamonds first and not longest first.
                gh = j;
                if (dameannoncee[gh] != 1 || nb[gh][jr] <= 0 || der_entame == gh || derdef == gh ||
                    oblig[jr] == gh || ntour[gh] > 1)
                    continue;
                if (maitreSlot(gh) != 0) return jusqua(*this, gh, maitre[gh]);
                // 14 * gh + 13 is the six of the suit, as testsMaitre names it. The six to the ten
                // are tried first, and the full range from ace to king only when that fails.
                r = choixBas(*this, 14 * gh + 13, dixDe(gh));
                if (r == SUITE_RIEN) r = choixBas(*this, asDe(gh), roiDe(gh));
                if (r != SUITE_RIEN) return r;
            }

            // An unopened suit headed by king-queen.
            for (j = 4; j >= 2; --j) {
                // The two longest suits qualify at any time, but ord[2] only while derdef is still
                // AUCUNE.
                gh = ord[j];
                if (!couleurCote(gh) || ent[gh] != 0 || roi[gh] != 0 || oblig[jr] == gh || !(j >= 3 || derdef == AUCUNE))
                    continue;
                // examine must run on this suit before fam, gmar and mar are read, and the same
                // order holds wherever these arrays are used below.
                examine(*this, gh);
                if (fam[gh] == jr || gmar[gh] == jr) return jusqua(*this, gh, roiDe(gh));
                // This branch returns a range code instead of a slot. The upper bound is the
                // member h, lowered to the jack when dev holds five or more cards and otherwise
                // left as it stands.
                if (mar[gh] == jr) {
                    if (jr == dev && nb[gh][jr] > 4) h = valetDe(gh);
                    return SUITE_PLAGE_HAUTE;
                }
            }
        }

        // The engine's longest suit: only ord[4] can qualify.
        j = 4;
        gh = o4;
        // The last three lines compare lengths. Five cards against three pass on the gap alone;
        // five against four also need nbcoupe at 0, nbi above 3 and derdef at AUCUNE; equal
        // lengths add the condition that nbch is no larger than in ord[3].
        const bool r12 =
            couleurCote(gh) && couleurCote(o3) && gh != excuse_sur_longue && oblig[jr] != gh && nb[gh][jr] > 0 &&
            nb[ATOUT][jr] > 0 && der_entame != gh && !videPrn(o3) && avance[gh] != 1 && ent[gh] != prn &&
            (nb[gh][jr] - nb[o3][jr] >= 2 ||
             (nb[gh][jr] > nb[o3][jr] && nbcoupe[jr] == 0 && nbi[gh][jr] > 3 && derdef == AUCUNE) ||
             (nb[gh][jr] == nb[o3][jr] && nbch[gh] <= nbch[o3] && nbcoupe[jr] == 0 && nbi[gh][jr] > 3 &&
              derdef == AUCUNE));
        if (r12) {
            const bool chienRiche = roi[gh] == 1 && nbch[gh] > 2;
            if (ent[gh] == 0) {
                examine(*this, gh);
                if (roiDame(*this, gh)) return jusqua(*this, gh, roiDe(gh));
                if (pmar[gh] == jr && nb[gh][jr] <= 5) return jusqua(*this, gh, cavalierDe(gh));
                if (pfam[gh] == jr) return jusqua(*this, gh, valetDe(gh));
                const int k = maitreSlot(gh);
                // When the card just below the master is the second master, the two are worth the
                // same, so the lower one is led and the higher one kept.
                if (k != 0) return choisit(*this, sous(*this, k) == mtr2[gh] ? k - 1 : k);
                // Holding the king or queen means a low lead; without them the lead is looked for
                // between the six and the jack. With chienRiche set, neither is tried and control
                // falls to the tests below.
                if (!chienRiche) {
                    if (tient(*this, roiDe(gh)) || tient(*this, dameDe(gh))) return basCouleur(*this, gh);
                    r = choixBas(*this, 14 * gh + 13, valetDe(gh));
                    if (r != SUITE_RIEN) return r;
                }
            }
            // Reached by suits already opened and by unopened ones that found no lead above. The
            // taker's void matters here: honours are led only while he can still follow.
            examine(*this, gh);
            if (!videPrn(gh)) {
                if (roiDame(*this, gh)) return jusqua(*this, gh, roiDe(gh));
                if (maitreSlot(gh) != 0) return jusqua(*this, gh, maitre[gh]);
            }
            // A suit with roi set and nbch above 2 gets no low lead; the method then goes on to
            // the barred suit and the marks.
            if (roi[gh] == 0 || nbch[gh] <= 2) return basCouleur(*this, gh);
        }
    }

    // The barred suit: the highest-numbered side suit that qualifies.
    coul_interdite = AUCUNE;
    // The strong hand never has a barred suit: the value stays AUCUNE, so every test through libre
    // in e3Forcages passes for it.
    if (mf != jr) {
        int p1 = 0, p2 = 0;
        partenaires(*this, p1, p2);
        for (gh = 1; gh <= 4; ++gh) {
            if (nb[gh][jr] <= 0 || !videPrn(gh)) continue;
            const bool v1 = vide(*this, p1, gh), v2 = vide(*this, p2, gh);
            // With both partners void the suit is barred at once. With one void it is barred from
            // the third round, and with none void from the fourth: ntour 3 bars it if v1 is true
            // but not if both still follow.
            if ((v1 && v2) || ntour[gh] > 3 || (ntour[gh] > 2 && (v1 || v2))) coul_interdite = gh;
        }
    }

    // The singleton marks of the suits the taker is void in.
    for (int s = 1; s <= 4; ++s) pointpendu[s] = 0;
    if (mf != jr && cp <= GARDE) {
        for (gh = 1; gh <= 4; ++gh) {
            if (nb[gh][jr] != 1 || !videPrn(gh)) continue;
            const int k = fenteHauteCouleur(*this, gh);
            if (k == 0) continue;
            const int c = az[jr][k];
            // Three stages of wear: 0 for a suit led at most once, 1 for two rounds, 2 for three
            // or more.
            const int tours = ntour[gh] <= 1 ? 0 : ntour[gh] == 2 ? 1 : 2;
            const bool libres = !vide(*this, duf, gh) && !vide(*this, dum, gh) && !vide(*this, dev, gh);
            // The king is still the highest card out. The singleton is not the king in the
            // branches that use this, so someone else has it or it lies outside this hand.
            const bool roiDehors = maitre[gh] == roiDe(gh);
            int m = 0;
            if (c == roiDe(gh)) {
                // A bare king is marked highest while the queen and knight are the next two
                // masters. Led three times with nobody void it gets 3, otherwise at most 2.
                if (mtr2[gh] == dameDe(gh) && mtr3[gh] == cavalierDe(gh))
                    m = tours == 0 ? 0 : tours == 1 ? 2 : (libres ? 3 : 2);
                else
                    m = tours == 2 ? 1 : 0;
            } else if (c == dameDe(gh) && roiDehors) {
                // Example: a bare queen in a suit led twice, the king still out and no defender
                // void, gives stage 1 and mark 3. That is over the limit of 2 used by most mark
                // tests in e3Forcages.
                m = tours == 0 ? 0 : tours == 1 ? (libres ? 3 : 2) : 3;
            } else if (c == cavalierDe(gh) && roiDehors) {
                m = tours == 0 ? 0 : tours == 1 ? (libres ? 3 : 0) : 3;
            } else if (c <= dixDe(gh) && roiDehors) {
                m = tours == 0 ? 0 : tours == 1 ? (libres ? 1 : 0) : 1;
            }
            pointpendu[gh] = m;
        }
    }
    // No lead was found, but coul_interdite and pointpendu are now up to date for e3Forcages.
    return SUITE_RIEN;
}

// ---- Forcing leads in the taker's void suits, and honour leads -----------------------------

namespace {

// The master-card tests of the honour leads, tried in the order given (1..6); the first that
// holds chooses a slot. Nothing when the hand does not hold the master of s.
Moteur::Suite testsMaitre(Moteur &m, int s, std::initializer_list<int> tests)
{
    const int k = fenteDe(m, m.maitre[s]);
    if (k == 0) return Moteur::SUITE_RIEN;
    const int n = m.nb[s][m.jr];
    // True when the hand holds the two highest cards left in the suit, in neighbouring slots.
    const bool paire = sous(m, k) == m.mtr2[s];
    for (const int t : tests) {
        switch (t) {
        case 1:
            if (m.cp > GARDE && m.nb[ATOUT][m.jr] > 1 && m.nbi[ATOUT][m.jr] > 2) return choisit(m, k);
            break;
        case 2:
            if (!paire && m.mf == m.jr) return choisit(m, k);
            break;
        case 3:
            // With the pair the lower of the two is led. If rienposer is 1 and a third card
            // exists, the lead drops to the card under the pair: with the master in slot 8, slot 6
            // instead of slot 7. The n > 2 test keeps k - 2 inside the suit.
            if (paire) return choisit(m, m.rienposer == 1 && n > 2 ? k - 2 : k - 1);
            break;
        case 4:
            if (n <= 3 && m.rienposer == 0) return choisit(m, k);
            break;
        case 5:
            if (paire && m.rienposer == 0) return choisit(m, k - 1);
            break;
        default: {
            const int six = 14 * s + 13;
            // From the third trick on this always holds. In the second it fails only if
            // preentameur and mtrini are both the taker, and in the first it needs mtrini to be
            // someone else.
            const bool levees = m.pli > 2 || (m.pli == 2 && !(m.preentameur == m.prn && m.mtrini == m.prn)) ||
                                (m.pli == 1 && m.mtrini != m.prn);
            // Leads the master from exactly four cards when the other three are all a six or
            // better. King, nine, eight, six passes; king, nine, eight, five does not.
            if (n == 4 && sous(m, k, 1) >= six && sous(m, k, 2) >= six && sous(m, k, 3) >= six && m.jr != m.dev &&
                m.rienposer == 0 && levees)
                return choisit(m, k);
            break;
        }
        }
    }
    return Moteur::SUITE_RIEN;
}

// The queen-knight-jack choice of the honour leads.
Moteur::Suite dameCavalierValet(Moteur &m, int s)
{
    if (m.jr == m.dum || m.derdef != AUCUNE) return jusqua(m, s, valetDe(s));
    // Reached only by the duf and dev seats before any derdef is set. A small card, from ace to
    // five, allows a low lead; without one the lead is made up to the jack.
    if (fenteBasse(m, asDe(s), 14 * s + 12) != 0) return basCouleur(m, s);
    return jusqua(m, s, valetDe(s));
}

// king-queen without the knight, led at the queen, or one lower when rienposer holds and the
// suit is long enough.
Moteur::Suite dameOuMoins(Moteur &m, int s, int n)
{
    return jusqua(m, s, m.rienposer == 1 && n > 2 ? cavalierDe(s) : dameDe(s));
}

}  // namespace

// The blocks stand in order of priority and the first lead found ends the method. It relies on
// coul_interdite and pointpendu as e3VidesPreneur left them in the same call of e3Couleurs, and it
// uses the members gh, i and j as loop variables.
Moteur::Suite Moteur::e3Forcages()
{
    auto videPrn = [&](int s) { return vide(*this, prn, s); };
    auto mfLibre = [&](int s) { return !vide(*this, mf, s); };
    auto libre = [&](int s) { return s != coul_interdite; };
    auto marque = [&](int s) { return pointpendu[s]; };
    const bool sansTenue = !tenueSignalee(*this);
    // Tarot has 21 trumps besides the Excuse, so this is true at nbat 20 and at no other value.
    const bool unAtout = 21 - nbat == 1;
    const bool atouts = nb[ATOUT][jr] > 0;
    const bool ouverteDef = ouverteParDefense(*this);
    Suite r = SUITE_RIEN;

    // After the strong defender's own lead.
    if ((mf == dum && entdum == 1) || (mf == duf && entduf == 1) || (mf == dev && entdev == 1)) {
        for (gh = 1; gh <= 4; ++gh) {
            if (!videPrn(gh)) continue;
            const bool l = mfLibre(gh), ok2 = libre(gh) && marque(gh) <= 2;
            // The first three arms need the strong hand able to follow, the suit not barred and a
            // mark of at most 2. The unAtout arm drops the first two conditions and keeps only the
            // mark limit.
            if ((l && ntour[gh] <= 2 && ok2) || (l && derdef == 0 && ok2) || (l && nbc[jr] > 1 && ok2) ||
                (unAtout && marque(gh) <= 2)) {
                r = choixBas(*this, asDe(gh), valetDe(gh));
                if (r != SUITE_RIEN) return r;
            }
        }
    }

    // An unopened suit headed by honours, in a petite or a garde.
    for (gh = 1; gh <= 4; ++gh) {
        if (ent[gh] != 0 || roi[gh] != 0 || oblig[jr] == gh || cp > GARDE || nbcoupe[jr] > 1) continue;
        if (!(ouverteDef || (derdef == AUCUNE && nbch[gh] <= 2))) continue;
        examine(*this, gh);
        const int n = nb[gh][jr];
        // The ceiling depends on who leads: the strong hand may go up to the king, while a partner
        // stops at the jack here and at the knight in the gmar case.
        if (fam[gh] == jr) return jusqua(*this, gh, mf == jr ? roiDe(gh) : valetDe(gh));
        if (gmar[gh] == jr) return jusqua(*this, gh, mf == jr ? roiDe(gh) : cavalierDe(gh));
        if (mar[gh] == jr) {
            if (jr == dev && n > 4 && mf != jr) return jusqua(*this, gh, valetDe(gh));
            // duf with five or more cards leads within ace to jack. If that range gives nothing,
            // the loop passes to the next suit instead of falling back on the queen.
            if (jr == duf && derdef == AUCUNE && n > 4) {
                r = choixBas(*this, asDe(gh), valetDe(gh));
                if (r != SUITE_RIEN) return r;
                continue;
            }
            const int haut = mf == jr ? roiDe(gh) : dameDe(gh);
            // Card numbers rise by one per rank within a suit, so haut - 1 is the next card down:
            // the queen for the strong hand, the knight for the others.
            return jusqua(*this, gh, rienposer == 1 && n > 2 ? haut - 1 : haut);
        }
    }

    // dev's long unopened suit.
    if (jr == dev) {
        for (i = 4; i >= 1; --i) {
            gh = ord[i];
            if (!couleurCote(gh) || ent[gh] != 0 || roi[gh] != 0 || dam[gh] != 0 || oblig[jr] == gh ||
                nb[gh][jr] <= 3 || nbcoupe[jr] > 1 || !(derdef != AUCUNE || nbch[gh] <= 2))
                continue;
            examine(*this, gh);
            r = testsMaitre(*this, gh, {1, 2, 3});
            if (r != SUITE_RIEN) return r;
            // With the queen, a low lead is made only if a card from ace to five is there to cover
            // it. The king case below needs no such card and always returns, so a suit with the
            // king ends the search.
            if (tient(*this, dameDe(gh)) && fenteBasse(*this, asDe(gh), 14 * gh + 12) != 0) return basCouleur(*this, gh);
            if (tient(*this, roiDe(gh))) {
                r = choixBas(*this, 14 * gh + 13, valetDe(gh));
                return r != SUITE_RIEN ? r : basCouleur(*this, gh);
            }
        }
    }

    // Forcing leads into the taker's voids, each rule over the four suits.
    auto maitreTenu = [&](int s) { return fenteDe(*this, maitre[s]); };
    const bool bips = bip[dev] == 1 && bip[duf] == 1 && bip[dum] == 1;
    // Rule by rule, then suit by suit, so a lower rule number wins over a lower suit number. The
    // cases only set ok and haut; the choice itself is made once, after the switch.
    for (int regle = 4; regle <= 16; ++regle) {
        for (gh = 1; gh <= 4; ++gh) {
            if (!videPrn(gh)) continue;
            const bool l = mfLibre(gh), nl = libre(gh);
            const int mq = marque(gh);
            bool ok = false;
            // The whole suit is open by default; the cases that want to keep the high cards lower
            // this ceiling to the jack or the knight.
            int haut = roiDe(gh);
            switch (regle) {
            case 4:
                // In the first round or before, the mark does not count. From the second to the
                // fourth round it must be at most 2, and beyond that the rule no longer applies.
                ok = l && nl && (ntour[gh] <= 1 || (ntour[gh] <= 4 && mq <= 2));
                haut = valetDe(gh);
                break;
            case 5: {
                bool tenue = false;
                for (int s = 1; s <= 4; ++s)
                    if (ten[s] != 0 && ten[s] != jr && maitre[s] <= valetDe(s) && ntour[s] > 3) tenue = true;
                ok = l && derdef == 0 && nl && mq <= 2 && (sansTenue || tenue);
                haut = valetDe(gh);
                break;
            }
            case 6: {
                bool maitreAtout = false;
                // dev compares the trump master with the borne value of both other defenders, dum
                // only with that of duf.
                if (jr == dev) maitreAtout = borne(*this, duf) == maitre[ATOUT] || borne(*this, dum) == maitre[ATOUT];
                if (jr == dum) maitreAtout = borne(*this, duf) == maitre[ATOUT];
                // A suit has 14 cards, and the subtraction gives those not accounted for. With tot
                // at 4, nbch at 2 and three in hand, 5 remain, which is above 2, so maitreAtout is
                // not needed.
                ok = (jr == dev || jr == dum) && l && nbcoupe[jr] > 1 && mq <= 2 && (atouts || sansTenue) &&
                     (14 - tot[gh] - nbch[gh] - nb[gh][jr] > 2 || maitreAtout);
                break;
            }
            case 7: {
                // Comparing the two tests with != is true when exactly one of dum and dev is void.
                const bool unSeul = vide(*this, dum, gh) != vide(*this, dev, gh);
                ok = (atouts || sansTenue) && ((l && ntour[gh] <= 1 && nl) || (l && nbcoupe[jr] > 1 && mq <= 2) ||
                                               (unAtout && mq <= 2) || (l && jr == duf && unSeul && mq <= 1));
                break;
            }
            case 8: ok = l && derdef == 0 && nl && mq <= 2 && (atouts || (sansTenue && (impair == 0 || mq <= 1))); break;
            case 9:
                // A master no higher than the knight means the king and queen are no longer in
                // play, so a lead up to the knight may include the best card left.
                ok = l && maitre[gh] <= cavalierDe(gh) && nl;
                haut = cavalierDe(gh);
                break;
            case 10:
                ok = l && mtr2[gh] <= cavalierDe(gh) && nl && mq <= 1 && maitreTenu(gh) != 0;
                haut = cavalierDe(gh);
                break;
            case 11: {
                const int k = maitreTenu(gh);
                // The hand holds the two best cards left. The ceiling at the knight still keeps a
                // king or queen of that pair from being led.
                ok = l && nl && mq <= 1 && k != 0 && sous(*this, k) == mtr2[gh];
                haut = cavalierDe(gh);
                break;
            }
            case 12:
                // Rules 12 and 13 look for a lead up to the jack. Rules 14 and 15 repeat them
                // later with the king as ceiling, 15 also asking for a trump in hand, so high
                // cards come out only when no low lead was found.
                ok = l && bp == 0 && der_entame == 0 && nl && mq <= 2;
                haut = valetDe(gh);
                break;
            case 13:
                ok = l && bp == 0 && bips && nl && mq <= 2;
                haut = valetDe(gh);
                break;
            case 14: ok = l && bp == 0 && der_entame == 0 && nl && mq <= 2; break;
            case 15: ok = l && atouts && bp == 0 && bips && nl && mq <= 2; break;
            default:
                // For duf alone. A suit in its fifth round is allowed only if he did not open it
                // himself, and without trumps he must also wait until trick 12.
                ok = jr == duf && l && nl && mq <= 2 && (ntour[gh] <= 3 || (ntour[gh] == 4 && ent[gh] != jr)) &&
                     (atouts || (sansTenue && pli > 11));
                break;
            }
            if (!ok) continue;
            r = choixBas(*this, asDe(gh), haut);
            if (r != SUITE_RIEN) return r;
        }
    }

    // An unopened suit after a defender's opening.
    for (gh = 1; gh <= 4; ++gh) {
        // Unlike the earlier loop over unopened suits, this one sets no limit on nbcoupe, so a
        // hand with nbcoupe above 1 gets its honour lead here, after the forcing leads.
        if (ent[gh] != 0 || roi[gh] != 0 || oblig[jr] == gh || cp > GARDE || !ouverteDef) continue;
        examine(*this, gh);
        const int n = nb[gh][jr];
        if (fam[gh] == jr) return jusqua(*this, gh, valetDe(gh));
        if (gmar[gh] == jr) return jusqua(*this, gh, cavalierDe(gh));
        if (mar[gh] == jr) return jr == dev && n > 3 ? jusqua(*this, gh, valetDe(gh)) : dameOuMoins(*this, gh, n);
    }

    // Taker-void suits led at most three times.
    for (gh = 1; gh <= 4; ++gh) {
        // A hand without trumps may use this rule only from trick 14 on, and only when
        // tenueSignalee is false.
        if (!videPrn(gh) || !mfLibre(gh) || ntour[gh] > 3 || !libre(gh) || marque(gh) > 2 ||
            !(atouts || (sansTenue && pli > 13)))
            continue;
        r = choixBas(*this, asDe(gh), roiDe(gh));
        if (r != SUITE_RIEN) return r;
    }

    // The strong defender's taker-void suits, longest first.
    if (mf == jr) {
        // No bar or mark is tested, since both stay neutral for the strong hand.
        for (j = 4; j >= 1; --j) {
            gh = ord[j];
            if (!couleurCote(gh) || !videPrn(gh)) continue;
            r = choixBas(*this, asDe(gh), roiDe(gh));
            if (r != SUITE_RIEN) return r;
        }
    }

    // A partner's queen signal, diamonds first.
    if (mf != jr) {
        for (gh = 4; gh >= 1; --gh) {
            // Stricter than the strong hand's version in e3VidesPreneur: at least two cards are
            // needed, prn_ajoue must be 0, and the master is led only with rienposer at 0.
            if (dameannoncee[gh] != 1 || nb[gh][jr] < 2 || der_entame == gh || oblig[jr] == gh || ntour[gh] > 1 ||
                prn_ajoue[gh] != 0)
                continue;
            if (maitreTenu(gh) != 0 && rienposer == 0) return jusqua(*this, gh, maitre[gh]);
            r = choixBas(*this, 14 * gh + 13, dixDe(gh));
            if (r == SUITE_RIEN) r = choixBas(*this, asDe(gh), roiDe(gh));
            if (r != SUITE_RIEN) return r;
        }
    }

    // An unopened suit, the top of a king sequence.
    for (i = 4; i >= 1; --i) {
        gh = ord[i];
        if (!couleurCote(gh) || ent[gh] != 0 || roi[gh] != 0 || oblig[jr] == gh ||
            !(derdef != AUCUNE || nbch[gh] <= 2))
            continue;
        examine(*this, gh);
        if (fam[gh] == jr) return jusqua(*this, gh, valetDe(gh));
        // Here gmar counts only with four or more cards; a shorter holding is left to the blocks
        // below.
        if (gmar[gh] == jr && nb[gh][jr] > 3) return jusqua(*this, gh, cavalierDe(gh));
    }

    // A long unopened suit.
    for (i = 4; i >= 1; --i) {
        gh = ord[i];
        if (!couleurCote(gh) || ent[gh] != 0 || roi[gh] != 0 || oblig[jr] == gh) continue;
        const int n = nb[gh][jr], net = n - nbich[gh];
        bool autreChien = false;
        for (int s = 1; s <= 4; ++s)
            if (s != gh && nbich[s] > 2) autreChien = true;
        // Six cards with nbich 2 give net 4 and pass both length tests. Five cards with nbich 2
        // give net 3, which also needs another suit with nbich above 2.
        if (n <= 4 || !(net > 2 || derdef != AUCUNE) || !(autreChien || net > 3)) continue;
        examine(*this, gh);
        if (fam[gh] == jr) return jusqua(*this, gh, valetDe(gh));
        if (gmar[gh] == jr) return jusqua(*this, gh, cavalierDe(gh));
        if (mar[gh] == jr) return jr == dev ? jusqua(*this, gh, valetDe(gh)) : dameOuMoins(*this, gh, n);
        if (pfam[gh] == jr) return dameCavalierValet(*this, gh);
    }

    // An unopened suit by the dog's kings.
    {
        const int n3 = ouvertes(*this);
        bool roiDefense = false;
        for (int s = 1; s <= 4; ++s)
            if (roi[s] != 0 && ent[s] != 0 && ent[s] != prn) roiDefense = true;
        for (i = 4; i >= 1; --i) {
            gh = ord[i];
            if (!couleurCote(gh) || ent[gh] != 0) continue;
            // A suit with roi set is normally refused. It is let in when three suits are open,
            // nbcoupe is 1, dam is 0 and no other suit with roi set was opened by a defender.
            if (!(roi[gh] == 0 || (n3 == 3 && nbcoupe[jr] == 1 && dam[gh] == 0 && !roiDefense))) continue;
            if (nb[gh][jr] <= 0 || nbich[gh] > 2 || oblig[jr] == gh) continue;
            examine(*this, gh);
            const bool sans = cp > GARDE;
            if (fam[gh] == jr) return jusqua(*this, gh, sans ? roiDe(gh) : valetDe(gh));
            if (gmar[gh] == jr) return jusqua(*this, gh, sans ? roiDe(gh) : cavalierDe(gh));
            if (mar[gh] == jr && rienposer == 0) return jusqua(*this, gh, sans ? roiDe(gh) : dameDe(gh));
            // Stops a mar suit that rienposer has refused from reaching the pfam test.
            if (mar[gh] == jr) continue;
            if (pfam[gh] == jr) return dameCavalierValet(*this, gh);
        }
    }

    // Forcing leads after the defence's trump lead, the Petit gone.
    if (derdef == 0 && mtrini != prn && bp == 1 && impair == 0) {
        const int bas[3] = {0, 10, 12}, haut[3] = {9, 11, 13};  // ace..10, jack..knight, queen..king
        // The band is the outer loop, so a card from ace to ten in any void suit goes before a
        // jack or knight, and these before a queen or king. The mark limit starts with the second
        // band.
        for (int regle = 0; regle < 3; ++regle) {
            for (gh = 1; gh <= 4; ++gh) {
                if (!videPrn(gh) || (regle > 0 && marque(gh) > 2)) continue;
                r = choixBas(*this, asDe(gh) + bas[regle], asDe(gh) + haut[regle]);
                if (r != SUITE_RIEN) return r;
            }
        }
    }

    // A suit once three suits are open.
    if (ouvertes(*this) >= 3 && nbcoupe[jr] == 0) {
        for (j = 4; j >= 1; --j) {
            gh = ord[j];
            if (!couleurCote(gh) || avance[gh] == 1 || oblig[jr] == gh || nb[gh][jr] <= 0 ||
                !(touteUneFois(*this) || (ent[ATOUT] == prn && der_entame == 0)))
                continue;
            examine(*this, gh);
            const int n = nb[gh][jr];
            if (fam[gh] == jr) return jusqua(*this, gh, valetDe(gh));
            if (gmar[gh] == jr) return jusqua(*this, gh, cavalierDe(gh));
            if (mar[gh] == jr) return jr == dev && n > 2 ? jusqua(*this, gh, valetDe(gh)) : dameOuMoins(*this, gh, n);
            if (pfam[gh] == jr) return jusqua(*this, gh, valetDe(gh));
        }
    }

    // A long unopened suit with a master, king or queen.
    for (i = 4; i >= 1; --i) {
        gh = ord[i];
        if (!couleurCote(gh) || ent[gh] != 0 || roi[gh] != 0 || dam[gh] != 0 || oblig[jr] == gh ||
            nb[gh][jr] <= 3 || nbcoupe[jr] > 1 || !(nbch[gh] <= 2 || ouverteDef))
            continue;
        examine(*this, gh);
        r = testsMaitre(*this, gh, {1, 2, 3});
        if (r != SUITE_RIEN) return r;
        const bool roiT = tient(*this, roiDe(gh)), dameT = tient(*this, dameDe(gh));
        if ((roiT || dameT) && fenteBasse(*this, asDe(gh), 14 * gh + 12) != 0) return basCouleur(*this, gh);
        // With the king, every seat but duf looks for a card no higher than the ten. If that
        // fails, or for duf, the queen test below may still give a lead from the six to the jack.
        if (roiT && jr != duf) {
            r = choixHaut(*this, asDe(gh), dixDe(gh));
            if (r != SUITE_RIEN) return r;
        }
        if (dameT) {
            r = choixBas(*this, 14 * gh + 13, valetDe(gh));
            if (r != SUITE_RIEN) return r;
        }
    }

    // A partner's honour signal.
    if (ouvertes(*this) >= 2 && nbcoupe[jr] == 0) {
        for (j = 4; j >= 1; --j) {
            gh = ord[j];
            if (!couleurCote(gh) || avance[gh] == 1 || oblig[jr] == gh || nb[gh][jr] <= 0) continue;
            if (!(touteUneFois(*this) || (ent[ATOUT] == prn && der_entame == 0 && ntour[gh] <= 1))) continue;
            // Needs an honour signal and all three defenders still able to follow, the engine
            // included.
            if (hon_annonce[gh] == 0 || vide(*this, dum, gh) || vide(*this, duf, gh) || vide(*this, dev, gh) ||
                gh == excuse_sur_longue)
                continue;
            examine(*this, gh);
            if (fam[gh] == jr) return jusqua(*this, gh, valetDe(gh));
            if (gmar[gh] == jr) return jusqua(*this, gh, cavalierDe(gh));
            if (mar[gh] == jr && rienposer == 0) return jusqua(*this, gh, dameDe(gh));
            if (pfam[gh] == jr) return jusqua(*this, gh, valetDe(gh));
            if (pmar[gh] == jr && rienposer == 0) return jusqua(*this, gh, cavalierDe(gh));
            r = testsMaitre(*this, gh, {2, 4, 5, 6});
            if (r != SUITE_RIEN) return r;
            // The low lead answers a signal made by someone else. It is held back when king and
            // queen are still the two best cards of the suit, and the loop then tries the next
            // one.
            if (hon_annonce[gh] != jr && !(maitre[gh] == roiDe(gh) && mtr2[gh] == dameDe(gh)))
                return basCouleur(*this, gh);
        }
    }
    // Nothing suited; e3Couleurs goes on to e3Retours.
    return SUITE_RIEN;
}

}  // namespace velmorin64
