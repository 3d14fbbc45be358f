// The signalling player following suit: the taker's card and a defender's, with the signals a
// defender gives (doubleton, guard) and answers (roi or dame, guard, baie des cochons), and the
// small evaluations the answering rules share. Ordered rules as everywhere in this player.

#include "players/Ufftia.h"
#include "players/UfftiaCartes.h"

#include "game/Uextensions.h"
#include "game/Uia.h"
#include "game/UiaSuivi.h"

#include <algorithm>

namespace Ufftia {

using namespace cartes;

namespace {

using Uia::jou;

// The lowest held card of the suit above the given card; 255 when none.
Tcarte plusBasseAuDessus(std::uint8_t q, int s, int f)
{
    // Ranks are scanned upwards, so the first hit is the cheapest. Once a trump leads the trick, f
    // exceeds every card number of the suit and the result is Aucune.
    for (int r = 1; r <= 14; ++r)
        if (CarteDe(s, r) > f && tient(q, CarteDe(s, r)))
            return CarteDe(s, r);
    return Aucune;
}

// The highest card of the suit not yet played.
Tcarte maitresse(int s)
{
    // The card returned may sit in any hand, so callers still test tient before playing it.
    for (int r = 14; r >= 1; --r)
        if (!joueeAvant(CarteDe(s, r)))
            return CarteDe(s, r);
    return Aucune;
}

} // namespace

// ---- Shared evaluations ----------------------------------------------------------------------

bool pasmaitre(Tcarte c, std::uint8_t s)
{
    if (s > 3 || c == Aucune)
        return false;
    // The player's own higher cards count too: with the 12 in question and the 13 unplayed in the
    // same hand, the result is still true.
    for (int k = c + 1; k <= Roi(s); ++k)
        if (!joueeAvant(k))
            return true;
    return false;
}

// Counts the held cards above the highest one still out elsewhere, and wants at least three. An
// unplayed card in another place resets the count; a played one neither adds nor breaks. Holding
// 14, 13 and 11 with the 12 played gives 3 and true; with the 12 still out the count restarts
// there and ends at 2.
bool troisfoismaitre(std::uint8_t q, std::uint8_t s)
{
    int n = 0;
    for (int r = 1; r <= 14; ++r) {
        const int c = CarteDe(s, r);
        if (tient(q, c))
            ++n;
        else if (!joueeAvant(c))
            n = 0;
    }
    return n > 2;
}

bool surlatable(Tcarte c)
{
    for (int v = 1; v <= nombre(); ++v)
        if (jou[v].carte == c)
            return true;
    return false;
}

// Climbs from c to the highest held card that is worth the same, passing over cards already played
// or on the table and stopping at the first one still out. The climb counts only if it ends on an
// honour: from the 11, holding 12 and 14 with the 13 played, it gives the 14; from the 5, holding
// 6 and 7 with the 8 out, it gives back the 5.
Tcarte sequencemax(std::uint8_t q, Tcarte c, std::uint8_t s)
{
    if (c == Aucune || s > 3)
        return c;
    Tcarte meilleure = c;
    for (int k = c + 1; k <= Roi(s); ++k) {
        if (tient(q, k))
            meilleure = Tcarte(k);
        else if (!joueeAvant(k) && !surlatable(Tcarte(k)))
            break;
    }
    return meilleure > c && RangDe(meilleure) >= 11 ? meilleure : c;
}

// An upper bound on the taker's cards in the suit: the smaller of the suit cards still unaccounted
// for and the room left in his hand once his known trumps are set aside.
int compte_chez_preneur(std::uint8_t q, std::uint8_t s)
{
    const std::uint8_t T = preneur();
    int c = 0;
    for (int r = 1; r <= 14; ++r) {
        const Tcarte k = CarteDe(s, r);
        c += !tient(q, k) && nonjouee(k);
    }
    // At four players with nbplis at 10, L is 18 - 10 = 8. Five known trumps leave room for 3, so
    // six unseen cards of the suit still give 3.
    const int L = 72 / nombre() - Uia::nbplis;
    bool autresNus = true;
    for (int v = 1; v <= nombre(); ++v)
        if (v != T && v != q && !jou[v].pisse)
            autresNus = false;
    // If every other defender is flagged pisse, the unplayed trumps outside q's hand are all put
    // down to the taker. Otherwise only those from his shown poignee count, less the one he has
    // just played.
    int atouts = 0;
    for (int k = Petit; k <= Excuse; ++k) {
        if (autresNus)
            atouts += !tient(q, k) && !joueeAvant(k);
        else
            atouts += jou[T].poignee.has(k) && !joueeAvant(k) && jou[T].carte != k;
    }
    return std::min(c, std::max(L - atouts, 0));
}

// Cashes the top unplayed card of the suit if q holds it and it wins, else gives the lowest. The
// lowest also goes when the taker is void here and q has a master in another suit.
Tcarte lachelesbonnes(std::uint8_t s, std::uint8_t q)
{
    bool maitreAilleurs = false;
    for (int t = 0; t <= 3; ++t)
        if (t != s && maitresse(t) != Aucune && tient(q, maitresse(t)))
            maitreAilleurs = true;
    if (maitreAilleurs && jou[preneur()].coupe[s])
        return plusBasse(q, s);
    Tcarte R = plusBasse(q, s);
    for (int r = 14; r >= 1; --r)
        if (nonjouee(CarteDe(s, r))) {
            if (tient(q, CarteDe(s, r)) && bat(CarteDe(s, r)))
                R = CarteDe(s, r);
            // Only the highest unplayed card matters; a lower one held beneath it is not a master.
            break;
        }
    return R;
}

// ---- The taker follows suit ------------------------------------------------------------------

Tcarte repatcoul(std::uint8_t q, std::uint8_t s)
{
    const Tcarte f = Uia::forte;
    bool coupe = false;
    for (int v = 1; v <= nombre(); ++v)
        coupe = coupe || (jou[v].coupe[s] && !jou[v].pisse);
    // Cards of the suit the taker cannot place: not held, not played, not seen in the dog. With
    // four players and only 2 left for 3 opponents, one of them must be void and may trump, so the
    // lowest card goes.
    int manque = 14;
    for (int r = 1; r <= 14; ++r) {
        const int c = CarteDe(s, r);
        manque -= tient(q, c) || joueeAvant(c) || vuchien.has(c);
    }
    if (f > 56 || manque < nombre() - 1 || coupe)
        return plusBasse(q, s);

    const Tcarte cavalier = CarteDe(s, 12), dame = Dame(s), roi = Roi(s);
    const bool aCav = tient(q, cavalier), aDame = tient(q, dame), aRoi = tient(q, roi);
    const bool dernierSiege = Uextensions::encour == nombre();
    Tcarte P = Aucune;
    if (f < dame && Uextensions::pli[1] < CarteDe(s, 6) && premiertour(s)) {
        if (aCav && aRoi && !aDame)
            P = cavalier;
        // Named whether held or not: the dispatcher's fallback covers a card not held.
        if (aDame && !aRoi)
            P = cavalier;
    }
    // In last seat the queen wins at once; earlier the 12 is risked and the queen kept back.
    if (f < cavalier && aCav && aDame && !aRoi)
        P = dernierSiege ? dame : cavalier;
    // With the queen out, the 12 is enough in last seat, but before that the king is needed to be
    // sure against her.
    if (f < cavalier && aCav && aRoi && !aDame)
        P = dernierSiege ? cavalier : roi;
    if (P == Aucune && pasdernier(q)) {
        const Tcarte h = plusHaute(q, s);
        bool maitreH = h != Aucune;
        // Unlike pasmaitre, this also counts the dog: a higher card the taker has seen there
        // cannot beat him.
        for (int k = h + 1; maitreH && k <= roi; ++k)
            maitreH = joueeAvant(k) || vuchien.has(k);
        if (maitreH && bat(h))
            P = h;
    }
    // This rule replaces a choice already made above, unlike those after it that first test P for
    // Aucune.
    const std::uint8_t L = Uia::entame;
    if (f < dame && premiertour(s) && L >= 1 && L <= 4 && FFTJou[L].RoiDame[s] && aDame)
        P = dame;
    if (P == Aucune && !pasdernier(q) && bat(plusHaute(q, s)))
        P = plusHaute(q, s);
    if (P == Aucune) {
        P = plusBasse(q, s);
        if (premiertour(s) && jenaicombien(q, s) < 5 && plusHaute(q, s, 1, 10) != Aucune)
            P = plusHaute(q, s, 1, 10);
    }
    // The Excuse spares a queen that would fall under the king.
    if (P == dame && f == roi && tient(q, Excuse))
        P = Excuse;
    return P;
}

// ---- A defender follows suit -----------------------------------------------------------------

Tcarte repondcoul(std::uint8_t q, std::uint8_t s)
{
    const std::uint8_t T = preneur();
    if (q == T)
        return repatcoul(q, s);
    if (s > 3)
        return Aucune;
    const Tcarte f = Uia::forte;
    const std::uint8_t L = Uia::entame;
    const int n = jenaicombien(q, s);
    const Tcarte haute = plusHaute(q, s);
    const int t = haute == Aucune ? 0 : RangDe(haute);
    const bool preneurVide = jou[T].coupe[s];
    const bool preneurGagne = Uia::meneur == T;
    const bool signalRD = L != T && L >= 1 && L <= 4 && FFTJou[L].RoiDame[s];
    const Tcarte dame = Dame(s), roi = Roi(s);
    Tcarte P = Aucune;

    // Both tests run, so the king prevails over the queen when both are held. It overwrites P,
    // which makes the place of each call matter.
    auto regleA2 = [&] {
        if (signalRD && !preneurVide && f < dame) {
            if (tient(q, dame))
                P = dame;
            if (tient(q, roi))
                P = roi;
        }
    };

    // The taker plays after this seat. Later rules overwrite earlier ones here, so their order is
    // their priority.
    if (!jou[T].joue) {
        if (tient(q, roi) && premiertour(s) && n < 4)
            P = roi;
        regleA2();
        if (FFTJou[q].RoiDame[s] && appartient(true, s) && !preneurVide) {
            // Once one of the two honours has gone, playing the other completes the signal, which
            // is then cleared so that it is not answered again.
            if (joueeAvant(roi) && tient(q, dame)) {
                P = dame;
                FFTJou[q].RoiDame[s] = false;
            }
            if (joueeAvant(dame) && tient(q, roi)) {
                P = roi;
                FFTJou[q].RoiDame[s] = false;
            }
        }
        // The doubleton signal: high first.
        if (P == Aucune && n < 3 && (t <= 10 || t == 14) && premiertour(s) && !jou[q].pisse)
            P = haute;
        // A winning top card first yields to the best card of rank 10 or less; the master replaces
        // that when chezlesautres allows it.
        if (bat(haute) && !preneurVide) {
            if (plusHaute(q, s, 1, 10) != Aucune)
                P = plusHaute(q, s, 1, 10);
            const Tcarte m = maitresse(s);
            if (m != Aucune && tient(q, m) && chezlesautres(q, s))
                P = m;
        }
    } else {
        if (FFTJou[q].Signaltenue[s]) {
            if (preneurGagne)
                P = plusBasseAuDessus(q, s, f);
            else
                P = chezlesautres(q, s) ? plusBasse(q, s) : haute;
            P = sequencemax(q, P, s);
        }
        // A void taker who is not winning leaves the trick to the defence for now, so an honour
        // can be put on it.
        if (preneurVide && !preneurGagne && t > 10)
            P = haute;
        // The guard signal on the taker's first lead of the suit.
        if (L == T && deuxhonneurs(q, s) && n >= 5 && premiertour(s) && !tient(q, Petit)) {
            if (!Montante) {
                int vues = 0;
                // Picks the second lowest card up to rank 10: from 3, 6 and 9 it is the 6. With
                // fewer than two such cards P is left as it was.
                for (int r = 1; r <= 10; ++r)
                    if (tient(q, CarteDe(s, r)) && ++vues == 2) {
                        P = CarteDe(s, r);
                        break;
                    }
            } else {
                P = plusBasse(q, s);
            }
            if (tient(q, Excuse))
                P = Excuse;
            // Placed after the Excuse so that a long suit with three masters is led from the top
            // instead.
            if (troisfoismaitre(q, s) && n >= 6)
                P = haute;
        }
        if (P == Aucune && preneurGagne && bat(haute)) {
            P = Aucune;
            // There is no break, so the scan ends on the lowest honour that wins: holding 14 and
            // 12 over an 11, it is the 12.
            for (int r : {14, 13, 12, 11})
                if (tient(q, CarteDe(s, r)) && bat(CarteDe(s, r)))
                    P = CarteDe(s, r);
            if (P == Aucune)
                P = plusBasse(q, s);
            if (secondtour(s) && appartient(false, s) && deuxhonneurs(q, s) && n >= 4) {
                bool signal = false;
                for (int v = 1; v <= nombre() && v <= 4; ++v)
                    signal = signal || (v != T && FFTJou[v].Signaltenue[s]);
                // A partner's guard signal is answered with the top card and then cleared for all
                // four seats; without one the low card goes.
                if (signal) {
                    P = haute;
                    for (int v = 1; v <= 4; ++v)
                        FFTJou[v].Signaltenue[s] = false;
                } else {
                    P = plusBasse(q, s);
                }
            }
            if (P < f && preneurGagne) {
                if (!pasdernier(q))
                    P = plusBasseAuDessus(q, s, f);
                if (pointsurtable() > 3)
                    P = plusBasseAuDessus(q, s, f);
                if (n == 2 && t >= 11 && t <= 13 && bat(haute))
                    P = haute;
            }
            P = sequencemax(q, P, s);
        }
        if (P == Aucune && L == T) {
            if (!Montante) {
                P = plusBasse(q, s);
            } else {
                P = plusHaute(q, s, 1, 10);
                // Ranks rise without a break, so the highest honour that qualifies is kept.
                if (!preneurGagne)
                    for (int r = 11; r <= 14; ++r) {
                        const Tcarte h = CarteDe(s, r);
                        if (tient(q, h) && (pasmaitre(h, s) || !chezlesautres(q, s)))
                            P = h;
                    }
            }
            if (!preneurGagne)
                P = sequencemax(q, P, s);
        }
        regleA2();
        if (evalupli(q, s) && preneurVide && plusHaute(q, s, 11, 14) != Aucune)
            P = plusHaute(q, s, 11, 14);
        if (P == Aucune && signalRD && !preneurVide && tient(q, roi))
            P = roi;
        if (P == Aucune && signalRD && !preneurVide && jou[T].carte < dame && tient(q, dame))
            P = dame;
        if (P == Aucune)
            P = plusBasse(q, s);
        // An honour above the 11 that would fall to the taker's winning card is saved by the
        // Excuse.
        if (tient(q, Excuse) && P != Aucune && P > CarteDe(s, 11) && P < jou[T].carte && preneurGagne)
            P = Excuse;
        if (!preneurVide) {
            // The taker can hold at most k cards here, so about that many top cards are held back
            // for his later ones.
            const int k = compte_chez_preneur(q, s);
            auto sousLeRang = [&](int rang) {
                const Tcarte c = rang > 1 ? plusHaute(q, s, 1, rang - 1) : Aucune;
                if (c != Aucune)
                    P = c;
            };
            auto tantQueBattu = [&](Tcarte c, bool exigeBat) {
                if (P < f && preneurGagne && (!exigeBat || bat(c)))
                    P = c;
            };
            // Holding 14, 12, 9 and 5, u is 12 and the 9 is chosen, keeping two above it. If the
            // taker is winning with the 10, the 12 replaces it; with the 13, the 14 does. Each
            // step acts only while P is still beaten, and the lowest card goes if nothing wins.
            if (k == 2) {
                int u = 0;
                for (int r = t - 1; r >= 1 && u == 0; --r)
                    if (tient(q, CarteDe(s, r)))
                        u = r;
                sousLeRang(u);
                if (u)
                    tantQueBattu(CarteDe(s, u), true);
                tantQueBattu(haute, true);
                tantQueBattu(plusBasse(q, s), false);
            } else if (k == 1) {
                sousLeRang(t);
                tantQueBattu(haute, true);
                tantQueBattu(plusBasse(q, s), false);
            } else if (k == 0 && plusHaute(q, s, 11, 14) != Aucune) {
                P = plusHaute(q, s, 11, 14);
            }
        }
        // The bound leaves out the Excuse and Aucune, whose numbers lie above the suit.
        if (bat(P) && P <= Roi(s))
            P = sequencemax(q, P, s);
    }

    if (plusdatout(T))
        P = lachelesbonnes(s, q);
    // Nearly the last word: with the taker winning and points at stake or seats to come, the
    // cheapest card over his replaces the choice above. If none exists, as when he has trumped, P
    // stands.
    if (preneurGagne && (pointsurtable() > 2 || !pasdernier(q))) {
        const Tcarte c = plusBasseAuDessus(q, s, f);
        if (c != Aucune)
            P = c;
        if (bat(P) && P <= Roi(s))
            P = sequencemax(q, P, s);
    }
    for (int d = 1; d <= nombre() && d <= 4; ++d)
        if (d != T && d != q && FFTJou[d].baiedescochons && preneurVide && haute != Aucune)
            P = haute;
    if (P == Aucune)
        P = plusBasse(q, s);
    return P;
}

} // namespace Ufftia
