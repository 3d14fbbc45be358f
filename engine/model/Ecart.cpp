// The taker's discard: six cards put aside from the 24 the taker holds once the dog is merged.
#include "model/Exports.h"
#include "model/Moteur.h"

namespace velmorin64 {

namespace {

// The rule sequences of the discard. Marks (ro, da, ca) are the rules' only memory of which
// honours are gone: some rules take a queen or a knight and leave its mark on purpose.
class Ecart {
public:
    Ecart(Moteur &e, const int *chien) : e(e), chien(chien) {}

    // Chooses the kept suit, then fills the six places.
    void remplit()
    {
        // Without a kept suit e.nl is 5, which matches no suit, and the shorter final sequence
        // does the work.
        if (choisitGardee()) {
            principale();
        } else {
            finale();
        }
    }

private:
    Moteur &e;
    // Six cards indexed from 0, as the caller passed them. They stay unchanged while slots of
    // az[1] are emptied, so regle7 can still count what the dog brought to each suit.
    const int *chien;

    // e.l is the next place to fill, from 1 to 6; at 7 the discard is full. Rules test this after
    // each step, because prend itself does not check for room.
    bool complet() const { return e.l >= 7; }
    // Slots outside 1..24 read as AUCUNE, so a rule may look at neighbours such as x - 2 or x + 2
    // without testing the edges.
    int carte(int slot) const { return slot >= 1 && slot <= 24 ? e.az[1][slot] : AUCUNE; }
    int lon(int s) const { return e.nb[s][1]; }
    // K, Q and N read the marks and not the hand, so they can still be true after the card has
    // been taken. Only prend with `efface` clears a mark, and it never clears a king's.
    bool K(int s) const { return e.ro[s] != 0; }
    bool Q(int s) const { return e.da[s] != 0; }
    bool N(int s) const { return e.ca[s] != 0; }
    bool QN(int s) const { return Q(s) && N(s); }
    bool D(int s) const { return e.roi[s] == 1; }
    int T() const { return e.nb[0][1]; }
    // The hand is sorted ascending, so a held Excuse (card 0) is in slot 1. No rule takes it, so
    // this stays true during the whole discard.
    int TE() const { return T() + (e.az[1][1] == 0 ? 1 : 0); }
    int place() const { return 7 - e.l; }
    bool rienPris() const { return e.l == 1; }
    bool gardee(int s) const { return s == e.nl; }
    bool dans(int c, int lo, int hi) const { return c >= lo && c <= hi; }

    // The slot must hold a card and a place must be free. The emptied slot becomes AUCUNE and the
    // others do not shift, so a walk in progress keeps its position. With `compte` false, the suit
    // length no longer matches the hand.
    void prend(int slot, int s, bool efface, bool compte)
    {
        const int c = e.az[1][slot];
        e.chi[e.l] = c;
        ++e.l;
        if (efface && s >= 1 && s <= 4) {
            if (c == cavalierDe(s)) e.ca[s] = 0;
            if (c == dameDe(s)) e.da[s] = 0;
        }
        e.az[1][slot] = AUCUNE;
        if (compte) --e.nb[s][1];
    }

    template <class F>
    void duHaut(F &&f)
    {
        // Fullness is tested before each slot, so the callback may take at most one card per call.
        // As the hand is sorted, this walk meets high cards first and duBas meets low ones first.
        for (int x = 24; x >= 1 && !complet(); --x) f(x);
    }
    template <class F>
    void duBas(F &&f)
    {
        for (int x = 1; x <= 24 && !complet(); ++x) f(x);
    }

    // Every card of s within [lo, hi], walking from the top or from the bottom, at most `maxi`.
    void prendPlage(int s, int lo, int hi, bool haut, bool efface, int maxi = 24)
    {
        // `maxi` lets a caller leave cards behind: L - 1 on a suit of L cards keeps one, the
        // lowest when walking from the top.
        int pris = 0;
        auto un = [&](int x) {
            if (pris < maxi && dans(carte(x), lo, hi)) {
                prend(x, s, efface, true);
                ++pris;
            }
        };
        if (haut) {
            duHaut(un);
        } else {
            duBas(un);
        }
    }
    // The range ends at the queen, so taking a "whole" suit never takes its king.
    void couleurHaut(int s, bool efface) { prendPlage(s, asDe(s), dameDe(s), true, efface); }
    void couleurBas(int s, bool efface) { prendPlage(s, asDe(s), dameDe(s), false, efface); }

    int plusHaute(int s) const
    {
        // Looks at the cards themselves, not the marks. A void gives AUCUNE, which is above every
        // jack and so fails the test in regle3et4.
        for (int x = 24; x >= 1; --x) {
            if (dans(carte(x), asDe(s), roiDe(s))) return carte(x);
        }
        return AUCUNE;
    }

    // Queen taken from the top when the slot two below holds the jack (jack, knight, queen held).
    void dameSurValet(int s, bool efface)
    {
        duHaut([&](int x) {
            if (carte(x) == dameDe(s) && carte(x - 2) == valetDe(s)) prend(x, s, efface, true);
        });
    }

    // ---- kept suit ----

    int longueurMax() const
    {
        int m = 0;
        for (int s = 1; s <= 4; ++s) {
            if (lon(s) > m) m = lon(s);
        }
        return m;
    }

    bool choisitGardee()
    {
        const int mx = longueurMax();
        int ks = 0, kl = 0;
        for (int s = 1; s <= 4; ++s) {
            // Kings from the dog are tried first and the next loop replaces them only with a
            // strictly longer suit. On equal length the dog king wins, then the lower suit number.
            if (D(s) && lon(s) > kl) ks = s, kl = lon(s);
        }
        for (int s = 1; s <= 4; ++s) {
            if (K(s) && lon(s) > kl) ks = s, kl = lon(s);
        }
        if (ks != 0) {
            // Seven cards are enough alone; six or five need no longer side suit beside them. A
            // king with five cards next to a six-card suit falls through to the queen and knight
            // tests.
            if (kl >= 7 || (kl == 6 && mx <= 6) || (kl == 5 && mx <= 5)) {
                e.nl = ks;
                return true;
            }
            if (kl == 4 && mx <= 4) return testPerdantes(ks);
        }
        int qs = 0, ql = 0;
        for (int s = 1; s <= 4; ++s) {
            if (Q(s) && lon(s) > ql) qs = s, ql = lon(s);
        }
        if (qs != 0 && (ql >= 6 || (ql == 4 && N(qs) && mx <= 4))) {
            e.nl = qs;
            return true;
        }
        int ns = 0, nlon = 0;
        for (int s = 1; s <= 4; ++s) {
            if (N(s) && lon(s) > nlon) ns = s, nlon = lon(s);
        }
        if (ns != 0 && nlon >= 6) {
            e.nl = ns;
            return true;
        }
        // nlon still holds the best knight suit's length, so another suit must be strictly longer
        // to replace it.
        for (int s = 1; s <= 4; ++s) {
            if (lon(s) > nlon) ns = s, nlon = lon(s);
        }
        // 24 distinct cards always hold side cards, so a suit is found; the guard is for safety.
        e.nl = ns != 0 ? ns : 5;
        return ns != 0;
    }

    // A 4-card king suit with no longer side suit is kept only when the hand has many losers.
    bool testPerdantes(int ks)
    {
        // Sets up the engine for nbrefausse as if no card had been played: pli = -6 makes 18 - pli
        // equal to the 24 cards held, and each side suit gets king, queen and knight as its
        // masters.
        e.pli = -6;
        for (int s = 1; s <= 4; ++s) {
            e.mtrpr[s] = roiDe(s);
            e.mtr2pr[s] = dameDe(s);
            e.mtr3pr[s] = cavalierDe(s);
            e.tot[s] = 0;
            e.totpr[s] = 0;
        }
        // ks is parked in poub2 while nl is 5 for the count. It is put back only when nbfausse
        // exceeds 7; otherwise nl stays at 5 and the final sequence runs.
        e.poub2 = ks;
        e.nl = 5;
        e.nbrefausse();
        if (e.nbfausse > 7) {
            e.nl = e.poub2;
            return true;
        }
        return false;
    }

    // ---- main sequence ----

    void principale()
    {
        using Regle = void (Ecart::*)();
        // The order is the priority: each rule sees the lengths, marks and places left by the
        // earlier ones, and the first to fill the sixth place ends the sequence. Moving a rule
        // changes what all later ones find.
        regle1();
        if (complet()) return;
        regle2();
        if (complet()) return;
        regle3et4(4);
        if (complet()) return;
        regle3et4(3);
        if (complet()) return;
        bool versSept = true;
        if (!rienPris() && TE() > 8) {
            regle5();
        } else {
            if (e.poub3 == 0) regle6();
            // Rules 7 to 9 are skipped when cards are already taken, a king is held and the kept
            // suit is not long enough. With one king, two cards taken, TE of 7 and a kept suit of
            // five, control goes straight to regle10.
            versSept = rienPris() || e.poub3 == 0 || (lon(e.nl) > 5 && T() > 6);
        }
        if (complet()) return;
        static constexpr Regle sept[] = {&Ecart::regle7, &Ecart::regle8, &Ecart::regle9};
        if (versSept) {
            for (Regle r : sept) {
                (this->*r)();
                if (complet()) return;
            }
        }
        static constexpr Regle suite[] = {
            &Ecart::regle10, &Ecart::regle11, &Ecart::regle12, &Ecart::regle13, &Ecart::regle14,
            &Ecart::regle15, &Ecart::regle16, &Ecart::regle17, &Ecart::regle18, &Ecart::regle19,
            &Ecart::regle20, &Ecart::regle21, &Ecart::regle22, &Ecart::regle23, &Ecart::regle24,
            &Ecart::regle25, &Ecart::regle26, &Ecart::regle27};
        for (Regle r : suite) {
            (this->*r)();
            if (complet()) return;
        }
    }

    // Visits of the suits other than the kept one. `f(s, L)` is called for each suit visited.
    template <class F>
    void montant(int a, int b, F &&f)
    {
        // Shortest suits first. The length is read again at each visit, so a suit shortened at L
        // is not met again at a higher L.
        for (int L = a; L <= b; ++L) {
            for (int s = 1; s <= 4 && !complet(); ++s) {
                if (!gardee(s) && lon(s) == L) f(s, L);
            }
        }
    }
    template <class F>
    void descendant(F &&f)
    {
        // Longest suits first, from eight cards down to two. A suit trimmed at one length can come
        // back at its new one, while voids and singletons are not visited.
        for (int L = 8; L >= 2; --L) {
            for (int s = 1; s <= 4 && !complet(); ++s) {
                if (!gardee(s) && lon(s) == L) f(s, L);
            }
        }
    }
    template <class F>
    void descendantAuMoins(F &&f)
    {
        // With >= a suit is visited again at every lower L: six cards are seen at 6, 5, 4, 3 and
        // 2. Rules using this walk must therefore test the current state each time.
        for (int L = 8; L >= 2; --L) {
            for (int s = 1; s <= 4 && !complet(); ++s) {
                if (!gardee(s) && lon(s) >= L) f(s, L);
            }
        }
    }
    template <class F>
    void unefois(F &&f)
    {
        for (int s = 1; s <= 4 && !complet(); ++s) {
            if (!gardee(s)) f(s);
        }
    }

    // Two-short-suits shape.
    void regle1()
    {
        // Ten trumps counting the Excuse and four kept cards leave 24 - 14 = 10 cards in the other
        // suits. Two suits of three imply a last one of four, and the ascending visit can void
        // both short ones with exactly six cards.
        if (TE() != 10 || lon(e.nl) != 4 || e.poub3 > 1 || e.bout != 2) return;
        int courtes = 0;
        for (int s = 1; s <= 4; ++s) {
            if (lon(s) == 3 && !QN(s)) ++courtes;
        }
        if (courtes < 2) return;
        montant(1, 6, [&](int s, int L) {
            if (!K(s) && !QN(s) && L <= place()) couleurHaut(s, false);
        });
    }

    // Dog kings: the king stays alone.
    void regle2()
    {
        if (TE() <= 8) return;
        unefois([&](int s) {
            // The marks are left alone, so a knight taken here still counts in N(s) for later
            // rules.
            if (D(s) && !Q(s)) prendPlage(s, asDe(s), cavalierDe(s), false, false);
        });
    }

    // A plain suit of `n` cards (no king, nothing above the jack), while nothing is taken.
    void regle3et4(int n)
    {
        unefois([&](int s) {
            // rienPris is tested for each suit, so the first one that qualifies shuts out the
            // rest. principale asks for four cards before three.
            if (lon(s) == n && !K(s) && rienPris() && plusHaute(s) <= valetDe(s))
                couleurHaut(s, false);
        });
    }

    // Singletons.
    void regle5()
    {
        unefois([&](int s) {
            if (lon(s) == 1 && !K(s)) couleurHaut(s, false);
        });
    }

    // Voids without kings.
    void regle6()
    {
        montant(1, 6, [&](int s, int L) {
            // The suit must fit whole in the places left. With TE of 7 or less only the first void
            // is made, since rienPris is false afterwards.
            if (!QN(s) && L <= place() && (TE() > 7 || rienPris())) couleurHaut(s, false);
        });
    }

    // Longest suits first, those with many dog cards before the others.
    void regle7()
    {
        for (int s = 1; s <= 4; ++s) e.nbch[s] = 0;
        for (int k = 0; k < 6; ++k) {
            const int c = chien[k];
            if (c >= 22 && c <= 77) ++e.nbch[(c - 8) / 14];
        }
        auto qualifie = [&](int s, int L) {
            return !K(s) && !QN(s) && L <= place() && lon(e.nl) <= 5 && (TE() > 8 || rienPris());
        };
        for (int L = 6; L >= 2; --L) {
            for (int passe = 0; passe < 2; ++passe) {
                for (int s = 1; s <= 4 && !complet(); ++s) {
                    // The first pass at each length accepts only suits with at least three dog
                    // cards; the second takes any that still fit. A suit voided in the first pass
                    // no longer has length L and is passed over.
                    if (gardee(s) || lon(s) != L || (passe == 0 && e.nbch[s] < 3)) continue;
                    if (qualifie(s, L)) couleurHaut(s, false);
                }
            }
        }
    }

    // Short suits beside a long kept suit.
    void regle8()
    {
        if (!((lon(e.nl) > 5 && T() > 6) || (lon(e.nl) > 4 && TE() > 8))) return;
        montant(1, 4, [&](int s, int L) {
            // A suit with both queen and knight is given up only with exactly two kings in hand
            // and TE above 8.
            if (!K(s) && L <= place() && (!QN(s) || (e.poub3 == 2 && TE() > 8)))
                couleurHaut(s, false);
        });
    }

    // One void with few trumps.
    void regle9()
    {
        montant(1, 6, [&](int s, int L) {
            // The first suit taken ends the rule through rienPris. Queen and knight suits are
            // allowed here, so the marks are cleared along with the cards.
            if (!K(s) && L <= place() && T() <= 8 && rienPris()) couleurHaut(s, true);
        });
    }

    // Bare honour.
    void regle10()
    {
        unefois([&](int s) {
            if (lon(s) == 1 && !K(s)) prendPlage(s, valetDe(s), dameDe(s), true, true);
        });
    }

    // Trimming suits of which all but one card fit.
    void regle11()
    {
        descendant([&](int s, int L) {
            // The suit must fit except for one card. With a queen, four cards and three places
            // left, the top three go and the lowest stays.
            if (lon(s) > place() + 1) return;
            if (!K(s) && (Q(s) != N(s))) prendPlage(s, asDe(s), dameDe(s), true, true, L - 1);
            if (complet()) return;
            // With a king the one card left is the king itself, so the range stops at the knight
            // and needs no limit.
            if (K(s) && N(s) && !Q(s)) prendPlage(s, asDe(s), cavalierDe(s), true, true);
            if (complet()) return;
            if (!K(s) && QN(s) && L > 4) prendPlage(s, valetDe(s), dameDe(s), true, true);
        });
    }

    // Down to one card, no king.
    void regle12()
    {
        descendant([&](int s, int L) {
            // This also covers suits without any honour, which regle11 leaves alone because it
            // wants exactly one of queen and knight.
            if (lon(s) <= place() + 1 && !K(s) && !QN(s))
                prendPlage(s, asDe(s), dameDe(s), true, true, L - 1);
        });
    }

    // Honours whatever the room.
    void regle13()
    {
        descendant([&](int s, int L) {
            if (!K(s) && (Q(s) != N(s))) prendPlage(s, valetDe(s), dameDe(s), true, true, L - 1);
            if (complet()) return;
            if (K(s) && N(s) && !Q(s)) prendPlage(s, valetDe(s), cavalierDe(s), true, true);
            if (complet()) return;
            if (K(s) || !QN(s)) return;
            if (L > 4 && (e.l == 4 || e.l == 5) && T() <= 8) {
                duHaut([&](int x) {
                    const int c = carte(x);
                    // With jack, knight and queen held, the queen goes because the knight is below
                    // her, then the knight stays because the jack is below him, and the walk goes
                    // on to the small cards. Without the jack both honours go.
                    if ((c == cavalierDe(s) || c == dameDe(s)) && carte(x - 1) != valetDe(s)) {
                        prend(x, s, true, true);
                    } else if (dans(c, asDe(s), dixDe(s))) {
                        prend(x, s, true, true);
                    }
                });
            }
            if (complet()) return;
            // At least four places are free here, so the suit is emptied from the queen down as
            // far as the places allow.
            if (L > 4 && e.l <= 3 && T() <= 8) couleurHaut(s, true);
            if (complet()) return;
            if (L == 5 && e.l == 4 && T() > 8) {
                dameSurValet(s, true);
                if (complet()) return;
                prendPlage(s, asDe(s), dixDe(s), false, true);
            }
            if (complet()) return;
            if (L > 4 && e.l == 5 && T() > 8) prendPlage(s, asDe(s), dixDe(s), false, true);
        });
    }

    // Small cards under a king; with `chienSeul`, only under a king that came from the dog.
    void sousLeRoi(bool chienSeul)
    {
        descendantAuMoins([&](int s, int) {
            duBas([&](int x) {
                if (!dans(carte(x), asDe(s), cavalierDe(s))) return;
                // Tested again for every card. Each one taken lowers lon(s) and place() together,
                // so once all cards but the king fit, the walk goes on until the king is alone.
                if ((!chienSeul || D(s)) && K(s) && !Q(s) && lon(s) <= place() + 1)
                    prend(x, s, true, true);
            });
        });
    }
    // Kings from the dog are bared before the others, so they have first call on the places left.
    void regle14() { sousLeRoi(true); }
    void regle15() { sousLeRoi(false); }

    // King, queen and knight.
    void regle16()
    {
        descendantAuMoins([&](int s, int L) {
            // With more than four cards the queen goes before the small ones; in shorter suits she
            // goes last. King and knight stay, and the marks are kept, so Q(s) remains true after
            // she has left.
            if (lon(s) > 4 && K(s) && Q(s) && N(s)) {
                prendPlage(s, dameDe(s), dameDe(s), true, false);
                if (complet()) return;
                prendPlage(s, asDe(s), valetDe(s), false, false);
            }
            if (complet()) return;
            if (lon(s) >= L && K(s) && Q(s) && N(s)) {
                prendPlage(s, asDe(s), valetDe(s), false, false);
                if (complet()) return;
                prendPlage(s, dameDe(s), dameDe(s), true, false);
            }
        });
    }

    // Queen and knight without king, four cards.
    void regle17()
    {
        descendant([&](int s, int L) {
            if (!QN(s) || K(s)) return;
            // Four cards with queen and knight and three places left: only the ace to ten go. With
            // two places left, a queen standing over knight and jack goes first.
            if (L == 4 && e.l == 4 && T() > 8) prendPlage(s, asDe(s), dixDe(s), false, true);
            if (complet()) return;
            if (L == 4 && e.l == 5 && T() > 8) {
                dameSurValet(s, true);
                if (complet()) return;
                prendPlage(s, asDe(s), dixDe(s), false, true);
            }
        });
    }

    // Unguarded honours.
    void regle18()
    {
        descendantAuMoins([&](int s, int) {
            duHaut([&](int x) {
                // Only the jack can have the queen two slots above it. Taking her clears her mark,
                // so the next walk sees a suit without the pair and takes the knight and then the
                // jack while places remain.
                if (!K(s) && QN(s) && dans(carte(x), valetDe(s), roiDe(s)) &&
                    carte(x + 2) == dameDe(s)) {
                    prend(x + 2, s, true, true);
                }
            });
            duHaut([&](int x) {
                if (!K(s) && !QN(s) && dans(carte(x), valetDe(s), dameDe(s)))
                    prend(x, s, true, true);
            });
            duHaut([&](int x) {
                if (K(s) && !Q(s) && dans(carte(x), valetDe(s), cavalierDe(s)))
                    prend(x, s, true, true);
            });
            duHaut([&](int x) {
                if (K(s) && Q(s) && carte(x) == valetDe(s)) prend(x, s, true, true);
            });
        });
    }

    // One honour of the kept suit at most.
    void regle19()
    {
        const int n = e.nl;
        // The walk goes on after a card is taken, so this flag is what keeps the knight from
        // following the queen.
        bool fait = false;
        if (!K(n)) {
            if ((lon(n) > 5 && TE() <= 6) || (TE() <= 8 && e.poub3 <= 1)) {
                duHaut([&](int x) {
                    if (!fait && (carte(x) == dameDe(n) || carte(x) == cavalierDe(n))) {
                        prend(x, n, true, true);
                        fait = true;
                    }
                });
            }
        } else if (Q(n) && N(n)) {
            if (lon(n) > 5 && TE() <= 7 && e.poub3 <= 2) {
                duHaut([&](int x) {
                    if (!fait && carte(x) == dameDe(n)) {
                        prend(x, n, true, true);
                        fait = true;
                    }
                });
            }
        }
    }

    // Small cards below the queen, from the bottom, while `tant(s)` holds.
    template <class C>
    void petitesCartes(C &&tant, bool efface)
    {
        descendantAuMoins([&](int s, int) {
            duBas([&](int x) {
                // `tant` is asked again for each card, because taking a knight with `efface`
                // changes the marks it reads.
                if (dans(carte(x), asDe(s), cavalierDe(s)) && tant(s)) prend(x, s, efface, true);
            });
        });
    }
    void regle20()
    {
        petitesCartes([&](int s) { return K(s) && !Q(s); }, true);
    }
    void regle21()
    {
        petitesCartes([&](int s) { return !K(s) && !QN(s); }, true);
    }

    // Queen and knight without king.
    void regle22()
    {
        unefois([&](int s) {
            if (lon(s) <= 1 || !QN(s) || K(s)) return;
            // Each step reads the length left by the previous one. With five cards, three places
            // and more than seven trumps, the three lowest go and both honours stay; with four
            // cards and three places, the honours go and the lowest stays.
            if (lon(s) > 5) couleurHaut(s, true);
            if (complet()) return;
            if (lon(s) > 4 && T() <= 7) couleurHaut(s, true);
            if (complet()) return;
            if (lon(s) != place() + 1 && lon(s) != 2) couleurBas(s, true);
            if (complet()) return;
            if (lon(s) == place() + 1) couleurHaut(s, true);
        });
    }

    // Small cards under king and queen.
    void regle23()
    {
        petitesCartes([&](int s) { return K(s) && Q(s); }, false);
    }

    // Queen and knight without king, more trumps.
    void regle24()
    {
        if (T() <= 7) return;
        unefois([&](int s) {
            if (lon(s) <= 1 || !QN(s) || K(s)) return;
            // With two places left, a bare queen and knight both go; from three cards the two
            // highest go and one small card stays.
            if (place() == 2 && lon(s) == 2) couleurBas(s, true);
            if (complet()) return;
            if (lon(s) == place() + 1) couleurHaut(s, true);
        });
    }

    // The kept suit, king excepted.
    void regle25()
    {
        if (e.nl >= 1 && e.nl <= 4) couleurBas(e.nl, true);
    }

    // Any side card but a king; counts are no longer kept.
    void regle26()
    {
        duBas([&](int x) {
            const int c = carte(x);
            // The upper bound of 76 keeps out the last king, 77, and the three tests keep out the
            // others. Lengths are stale from here on, so only regle27, which does not read them,
            // may follow.
            if (c >= 22 && c <= 76 && c != 35 && c != 49 && c != 63)
                prend(x, (c - 8) / 14, false, false);
        });
    }

    // Trumps from the 2 upward: never the Petit, the 21 or the Excuse.
    void regle27()
    {
        // The last resort, and enough to finish: of 24 distinct cards at most seven are barred
        // (four kings, the 21, the Petit and the Excuse), so regle26 and this rule can always fill
        // six places.
        duBas([&](int x) {
            if (dans(carte(x), 2, 20)) prend(x, 0, false, false);
        });
    }

    // ---- final sequence (no kept suit) ----

    void finale()
    {
        // Reached when a four-card king suit was refused and no side suit is longer, so the hand
        // has at most 16 side cards and at least eight trumps, the Excuse included. Suits that fit
        // are emptied first, shortest first; under a king without queen, just the jack and knight
        // go.
        for (int L = 2; L <= 8; ++L) {
            for (int s = 1; s <= 4 && !complet(); ++s) {
                if (lon(s) != L || L > place()) continue;
                if (!K(s) && !QN(s)) couleurHaut(s, true);
                if (complet()) return;
                if (K(s) && !Q(s)) prendPlage(s, valetDe(s), cavalierDe(s), true, true);
            }
        }
        if (complet()) return;
        for (int L = 2; L <= 8; ++L) {
            for (int s = 1; s <= 4 && !complet(); ++s) {
                // This pass takes small cards beside the honours and has no fit test; the walks
                // stop when the sixth place is filled.
                if (lon(s) > L) continue;
                if (QN(s) && !K(s)) prendPlage(s, asDe(s), dixDe(s), true, true);
                if (complet()) return;
                if (K(s) && Q(s) && N(s)) prendPlage(s, asDe(s), dixDe(s), true, true);
                if (complet()) return;
                if (K(s) && Q(s) && !N(s)) prendPlage(s, asDe(s), valetDe(s), true, true);
            }
        }
        if (complet()) return;
        regle26();
        if (complet()) return;
        regle27();
    }
};

}  // namespace

void Moteur::suit19000()
{
    // Only the counts are reset here. bout and the honour marks are added to, so the caller must
    // clear them first, as faire_ecart does.
    for (int c = 0; c <= 4; ++c) nb[c][jr] = 0;
    for (f = 1; f <= 24; ++f) {
        const int c = az[jr][f];
        z = c;
        sub1900();
        if (nct >= 0 && nct <= 4) ++nb[nct][jr];
        if (c == 0 || c == 1 || c == 21) ++bout;
    }
    for (f = 1; f <= 24; ++f) {
        const int c = az[jr][f];
        if (c < 22 || c > 77) continue;
        const int s = (c - 8) / 14;
        // The rank runs from 1 for the ace to 14 for the king: card 35 gives 35 - 14 - 7 = 14.
        const int rang = c - 14 * s - 7;
        if (rang == 14) ro[s] = jr;
        if (rang == 13) da[s] = jr;
        if (rang == 12) ca[s] = jr;
    }
    for (int c = 0; c <= 4; ++c) {
        nbi[c][jr] = nb[c][jr];
        if (nb[c][jr] == 0) cpe[jr][jr][c] = 1;
    }
}

int Moteur::faire_ecart(const int *chien, const int *jeu, int k)
{
    // The rules read az[1] and nb[s][1] directly, so the taker has to be seat 1 for the whole
    // computation.
    jr = 1;
    prn = 1;
    for (int s = 0; s <= 4; ++s) roi[s] = 0;
    for (int x = 0; x < 24; ++x) az[1][x + 1] = jeu[x];
    for (int x = 0; x < 6; ++x) {
        const int c = chien[x];
        if (c == 35 || c == 49 || c == 63 || c == 77) roi[(c - 8) / 14] = 1;
    }
    // Sorting is required: the walks take high or low cards by slot, neighbour tests expect
    // adjacent ranks, and TE looks for the Excuse in slot 1.
    trierCroissant(&az[1][1], 24);
    poub3 = 0;
    for (int x = 1; x <= 24; ++x) {
        const int c = az[1][x];
        if (c == 35 || c == 49 || c == 63 || c == 77) ++poub3;
    }
    for (int s = 0; s <= 4; ++s) ro[s] = da[s] = ca[s] = 0;
    l = 1;
    bout = 0;
    suit19000();

    Ecart(*this, chien).remplit();

    // The whole discard is worked out on each call, whichever k is asked for. A position outside
    // 1..6 or an unfilled discard gives AUCUNE.
    if (k < 1 || k > 6 || l < 7) return AUCUNE;
    cx = chi[k];
    return cx;
}

}  // namespace velmorin64

namespace {

// A dog of six distinct cards among 24 distinct cards 0..77, and a position 1..6.
bool ecartValide(const int *chien, const int *jeu, int k)
{
    if (chien == nullptr || jeu == nullptr || k < 1 || k > 6) return false;
    bool vu[78] = {};
    for (int x = 0; x < 24; ++x) {
        const int c = jeu[x];
        // The range is tested before vu is indexed, and a card met twice is refused.
        if (c < 0 || c > 77 || vu[c]) return false;
        vu[c] = true;
    }
    bool auChien[78] = {};
    for (int x = 0; x < 6; ++x) {
        const int c = chien[x];
        // Each dog card must already be in the hand, since the 24 cards include the dog; this is
        // why the hand is read first.
        if (c < 0 || c > 77 || !vu[c] || auChien[c]) return false;
        auChien[c] = true;
    }
    return true;
}

}  // namespace


// The taker's discard, one card per call: the k-th of the six (1..6), or 99 when the
// arguments are not a dog of six cards within 24 distinct cards and a position 1..6.
VELMORIN64_EXPORT int faire_ecart(const int *chien, const int *jeu, int k)
{
    // The check comes before the engine is touched. A valid call then overwrites the hand, counts
    // and marks held in the shared `moteur`.
    if (!ecartValide(chien, jeu, k)) return velmorin64::AUCUNE;
    return velmorin64::moteur.faire_ecart(chien, jeu, k);
}
