/*
 * Picks the card a computer seat plays to a trick already begun, from its hand, the trick so far
 * and what jou records about the other seats. joue tries its rules in order and keeps the result
 * in L, where 0 means undecided, so an earlier rule generally outranks a later one. One branch
 * follows the plain suit led; the other plays trumps or, without any, discards through jouebonne
 * and jouemauvaise. The rules do not prove a card legal: peutjouer judges the result at the end,
 * and a refused or missing choice is replaced by a card drawn from the hand.
 */
#include "players/UiaJoue.h"

#include "game/Uextensions.h"
#include "game/Uia.h"
#include "players/UiaClassique.h"
#include "players/UiaDispatch.h"
#include "game/UiaSuivi.h"


namespace Uia {

namespace {

// The card to throw on a trick that q's side holds: the biggest honour first.
Tcarte jouebonne(std::uint8_t q)
{
    const Tjou &j = jou[q];
    // Between honours of equal rank the lowest suit number wins, because the suit loop runs inside
    // the rank loop.
    for (int rang = 14; rang >= 11; --rang)
        for (int s = 0; s <= 3; ++s)
            if (j.jeu.has(CarteDe(s, rang)))
                return Tcarte(CarteDe(s, rang));
    // With no honour left, a plain card from 1 to 56 is taken. The Excuse is not offered here, and
    // joue reads a 0 as no choice made.
    return premier(j, 1, 56);
}

// The card to throw on a trick the other side holds: the smallest pip first.
Tcarte jouemauvaise(std::uint8_t q)
{
    const Tjou &j = jou[q];
    // The number is drawn even when the Excuse is not in hand. A held Excuse goes at once on a
    // draw below 40; otherwise it waits until no pip is left.
    const int r = getIArandom(100);
    if (r < 40 && j.jeu.has(Excuse))
        return Excuse;
    for (int rang = 1; rang <= 10; ++rang)
        for (int s = 0; s <= 3; ++s)
            if (j.jeu.has(CarteDe(s, rang)))
                return Tcarte(CarteDe(s, rang));
    if (j.jeu.has(Excuse))
        return Excuse;
    // Honours are given up from rank 11 upward, so a king goes last.
    for (int rang = 11; rang <= 14; ++rang)
        for (int s = 0; s <= 3; ++s)
            if (j.jeu.has(CarteDe(s, rang)))
                return Tcarte(CarteDe(s, rang));
    return 0;
}

} // namespace

// pos counts from 1, and pli[1] to pli[pos - 1] must already hold the cards played before this
// seat.
Tcarte joue(std::uint8_t q, std::uint8_t pos)
{
    const Tjou &jq = jou[q];
    const int n = nombre;
    const int H = Uextensions::NbCartJeu();
    const int t = nbplis;
    const std::uint8_t T = Uextensions::Cmeneur;
    const Tcarte F = forte;
    const std::uint8_t W = meneur;
    // Sides are judged by comparing the other seat's ami with this seat's camp. The range test
    // comes first because meneur indexes jou; a value outside 1 to 5 counts as a trick this side
    // does not hold.
    const bool gagneCote = W >= 1 && W <= 5 && jou[W].ami == jq.camp;
    auto partenaire = [&](int i) { return i != q && jou[i].ami == jq.camp; };
    auto adversaire = [&](int i) { return i != q && jou[i].ami != jq.camp; };
    auto aJouer = [&](int i) { return !jou[i].joue; };
    // The taker keeps the called king while his partner has not shown himself.
    const Tcarte roiReserve = (n == 5 && q == T && !appel && appelee != 255) ? CarteAppelee(appelee) : 0;

    Tcarte L = 0;
    const int R = getIArandom(100);
    int s = couleur;

    // Trick t begins with H - t + 1 cards in hand. With H at 18 and t at 17 two are left, so the
    // Excuse goes now instead of staying for the last trick.
    if (t == H - 1 && jq.jeu.has(Excuse)) {
        L = Excuse;
    } else if (s <= 4) {
        // A seat void in the plain suit led moves to the trump branch with s at 4. There coupe[s]
        // and couljouee[s] read entry 4, while couleur still names the suit led.
        if (s <= 3 && !tientCouleur(jq, s))
            s = 4;

        if (s <= 3) {
            const int roi = CarteDe(s, 14), dame = CarteDe(s, 13);
            // roiReserve is 0 when no king is held back, and no card equals 0, so permis then
            // accepts any card.
            auto permis = [&](int c) { return c != roiReserve; };
            // Both helpers want a card strictly above plancher: 0 sets no floor, while forte asks
            // for a card that takes the trick. A trump as forte lies above the plain cards, so
            // both then return 0.
            auto plusHauteHonneur = [&](int plancher) -> Tcarte {
                for (int c = roi; c >= CarteDe(s, 11); --c)
                    if (jq.jeu.has(c) && c > plancher && permis(c))
                        return Tcarte(c);
                return 0;
            };
            auto plusBassePetite = [&](int plancher) -> Tcarte {
                for (int c = CarteDe(s, 1); c <= CarteDe(s, 10); ++c)
                    if (jq.jeu.has(c) && c > plancher)
                        return Tcarte(c);
                return 0;
            };
            bool advAJouer = false;
            for (int i = 1; i <= n; ++i)
                advAJouer = advAJouer || (adversaire(i) && aJouer(i));

            // No opponent plays after this seat. If its side holds the trick, it adds its highest
            // honour, else its lowest pip. If not, it tries to win with an honour, then with the
            // lowest pip that is enough, and otherwise gives up its lowest pip.
            if (!advAJouer) {
                if (gagneCote) {
                    L = plusHauteHonneur(0);
                    if (!L)
                        L = plusBassePetite(0);
                }
                if (!L)
                    L = plusHauteHonneur(F);
                if (!L)
                    L = plusBassePetite(F);
                if (!L)
                    L = plusBassePetite(0);
            }
            // Once the other seats have played, the block above has tried the whole suit except
            // the reserved king. This loop does not ask permis, so that king is played when it is
            // the only card of the suit.
            if (!L && pos == n && gagneCote) {
                for (int c = roi; c >= CarteDe(s, 11) && !L; --c)
                    if (jq.jeu.has(c))
                        L = Tcarte(c);
                for (int c = CarteDe(s, 10); c >= CarteDe(s, 1) && !L; --c)
                    if (jq.jeu.has(c))
                        L = Tcarte(c);
            }
            const int cj = couljouee[s];
            const int nb = jq.coul[s];
            const bool appeleeCachee = q == T && !appel && n == 5 && appelee != 255 && s == getCouleurAppelee();
            // The king is played while the suit is neither long in hand nor often played. With n
            // at 4 that allows up to 9 cards while couljouee[s] is 0 or 1, and up to 4 when it is
            // 2.
            if (!L && jq.jeu.has(roi) && qqncoupe(std::uint8_t(s)) == 0
                && ((cj < 2 && nb < 14 - n) || (cj < 3 && nb < 9 - n))
                && (jou[T].joue || jq.camp == 1 || (cj == 1 && nb == 2 && R < 55)) && !appeleeCachee) {
                // A defender keeps the king back while the queen is still out and the taker led. L
                // then stays 0, the next two rules cannot apply without the queen or a fifth seat,
                // and the lowest card of the suit is played.
                const bool garde = n <= 4 && jq.camp == 2 && nb < 6 && !jq.jeu.has(dame) && entame == T
                                   && (gagneCote || F <= CarteDe(s, 11)) && !dejajoue.has(dame);
                if (!garde)
                    L = Tcarte(roi);
            }
            // The queen needs the king already played. Her length limit tightens with the table:
            // nb must be below 8, 6 or 4 with three, four or five players.
            if (!L && jq.jeu.has(dame) && qqncoupe(std::uint8_t(s)) == 0 && dejajoue.has(roi) && cj < 3
                && nb < 2 * (6 - n) + 2 && (jou[T].joue || jq.camp == 1 || (cj == 2 && nb == 2 && R < 55))
                && !appeleeCachee)
                L = Tcarte(dame);
            // The scan reaches down to rank 10, but a ten found there gives way to the lowest pip
            // above F. With F at rank 4, a hand holding the 6 and the 10 plays the 6.
            if (!L && pos == 5 && qqncoupe(std::uint8_t(s)) == 0 && F < roi) {
                Tcarte h = 0;
                for (int c = roi; c >= CarteDe(s, 10) && !h; --c)
                    if (jq.jeu.has(c) && c > F && permis(c))
                        h = Tcarte(c);
                if (h && h >= CarteDe(s, 11))
                    L = h;
                else
                    L = plusBassePetite(F);
            }
            // premier does not ask permis either, so a reserved king that is the only card of the
            // suit can still be chosen here.
            if (!L)
                L = premier(jq, CarteDe(s, 1), roi);
        } else {
            // Trumps: trumps led, or the seat is void in the suit led.
            int M = Petit;
            // M starts at Petit, so it looks the same with no trump in the trick and with Petit
            // alone; petitDansPli separates the two cases further down.
            for (int i = 1; i < pos && i <= n; ++i) {
                const Tcarte c = Uextensions::pli[i];
                if (EstAtout(c) && c > M)
                    M = c;
            }
            const bool aAtout = tientAtout(jq);
            const bool tientPetit = jq.jeu.has(Petit);
            const bool tientExcuse = jq.jeu.has(Excuse);
            const int c4 = jq.coul[4];
            auto advPeutSurcouper = [&](int m) {
                for (int i = 1; i <= n; ++i)
                    if (adversaire(i) && aJouer(i) && !jou[i].pisse && jou[i].maximum > m)
                        return true;
                return false;
            };

            if (!L && pos == n && q == T && tientExcuse && (!tientPetit || jq.petitaubout)) {
                double v = 0;
                // v sums what the trick holds above half a point a card. One card worth 1.5 among
                // halves gives 1, and the Excuse is played; one worth 2.5 gives 2, and the taker
                // looks for another card.
                for (int i = 1; i <= n - 1; ++i)
                    v += PointsDe(Uextensions::pli[i]) - 0.5;
                if (v < 2)
                    L = Excuse;
            }
            if (!L && !advPeutSurcouper(M) && tientExcuse && c4 > 1 && gagneCote
                && (!tientPetit || jq.petitaubout))
                L = Excuse;

            if (!aAtout) {
                bool maitreDansPli = false;
                for (int i = 1; i < pos && i <= n; ++i)
                    maitreDansPli = maitreDansPli || estmaitre(0, Uextensions::pli[i]);
                // This rule does not test L first, so it replaces an Excuse chosen just above.
                if (maitreDansPli)
                    L = gagneCote ? jouebonne(q) : jouemauvaise(q);
                bool advMax = false, partMax = false, partCoupe = false, advTous = true;
                for (int i = 1; i <= n; ++i) {
                    if (adversaire(i) && aJouer(i) && jou[i].maximum > M)
                        advMax = true;
                    if (partenaire(i) && aJouer(i) && jou[i].maximum > M)
                        partMax = true;
                    if (partenaire(i) && aJouer(i) && (couleur == 4 || jou[i].coupe[couleur <= 4 ? couleur : 4])
                        && !jou[i].pisse && jou[i].maximum > F)
                        partCoupe = true;
                    if (adversaire(i) && !(jou[i].joue || jou[i].pisse))
                        advTous = false;
                }
                if (!L && !advMax && gagneCote)
                    L = jouebonne(q);
                if (!L && !partMax && !gagneCote)
                    L = jouemauvaise(q);
                if (!L && pos == n)
                    L = gagneCote ? jouebonne(q) : jouemauvaise(q);
                if (!L && partCoupe)
                    L = jouebonne(q);
                // If this rule does not settle the discard either, L stays 0 and the fallback at
                // the end draws a legal card.
                if (!L && EstAtout(F) && advTous)
                    L = gagneCote ? jouebonne(q) : jouemauvaise(q);
            } else {
                // With petitaubout set, the ranges start above Petit so that it stays in hand:
                // first the lowest trump over M, or the Excuse if nothing else is above, then the
                // lowest trump under M.
                if (!L && jq.petitaubout) {
                    const Tcarte premierAuDessus = premier(jq, M + 1, Excuse);
                    if (premierAuDessus == Excuse)
                        L = Excuse;
                    else if (premierAuDessus)
                        L = premierAuDessus;
                    else if (M > 58)
                        L = premier(jq, 58, M - 1);
                }
                if (!L && tientPetit) {
                    bool maitreAvecQ = false;
                    for (int i = 1; i < pos && i <= n; ++i)
                        maitreAvecQ = maitreAvecQ || estmaitre(q, Uextensions::pli[i]);
                    if (maitreAvecQ && !jq.petitaubout && gagneCote)
                        L = Petit;
                    // Getting the Excuse back means no held trump beats M. When Petit is not put
                    // on the trick, the order of the bounds sets the search direction: with H at
                    // 18 and t at 6, five trumps search down from 76, while six search up from 58
                    // unless the seat is the taker.
                    if (!L && premier(jq, M + 1, Excuse) == Excuse && gagneCote) {
                        if (!jq.petitaubout && !advPeutSurcouper(M))
                            L = Petit;
                        else if (c4 < (H - t) / 2 || q == T)
                            L = premier(jq, 76, 58);
                        else
                            L = premier(jq, 58, 76);
                    }
                }
                bool petitDansPli = false;
                for (int i = 1; i < pos && i <= n; ++i)
                    petitDansPli = petitDansPli || Uextensions::pli[i] == Petit;
                if (!L && petitDansPli) {
                    bool advAtout = false;
                    for (int i = 1; i <= n; ++i)
                        advAtout = advAtout || (adversaire(i) && aJouer(i) && !jou[i].pisse);
                    if (advAtout)
                        for (int c = VingtEtUn; c >= 71 && !L; --c)
                            if (jq.jeu.has(c) && c > F)
                                L = Tcarte(c);
                }
                if (!L) {
                    const bool aucunAtoutJoue = M == Petit && !petitDansPli;
                    // k is the lowest held trump that beats those in the trick: with M at 65 the
                    // search covers 66 to VingtEtUn. It gives three cases below: none, Petit
                    // itself, or a higher trump.
                    const Tcarte k = premier(jq, aucunAtoutJoue ? Petit : M + 1, VingtEtUn);
                    const Tjou &jt = jou[T];
                    bool autreDefCoupe = false;
                    for (int i = 1; i <= n; ++i)
                        if (i != q && jou[i].camp == 2 && aJouer(i) && jou[i].coupe[s] && !jou[i].pisse)
                            autreDefCoupe = true;
                    // True when the taker's number directly follows this seat's, wrapping at n:
                    // with n at 4, q at 4 and T at 1, (4 + 1 - 4) % 4 is 1.
                    const bool preneurApres = (n + T - q) % n == 1;
                    const bool contreLePreneur = jq.camp == 2 && !jt.pisse && jt.coupe[s] && !jt.joue
                                                 && (preneurApres || !autreDefCoupe);
                    auto sousLePreneur = [&]() -> Tcarte {
                        // Takes the highest trump still under the taker's maximum, so that he must
                        // spend a bigger one to win. Petit, VingtEtUn and master trumps are left
                        // out.
                        for (int c = 76; c >= 58; --c)
                            if (jq.jeu.has(c) && !estmaitre(0, Tcarte(c)) && c < jt.maximum)
                                return Tcarte(c);
                        return 0;
                    };
                    if (!k) {
                        if (!tientExcuse || (c4 - 1 < (15 - t) / 4 && q != T) || (tientPetit && q != T) || c4 < 2) {
                            // Holding few trumps for the tricks left, a seat other than the taker
                            // spends its highest one. The search runs downward and can end on
                            // Petit itself, hence the test on h.
                            if (c4 < (H - t) / 2 && tientPetit && q != T && !jq.petitaubout) {
                                const Tcarte h = premier(jq, VingtEtUn, Petit);
                                if (h > Petit)
                                    L = h;
                            }
                            if (!L && tientExcuse && c4 > 1)
                                L = Excuse;
                            if (!L && M > 58)
                                L = premier(jq, 58, M - 1);
                            if (!L && tientPetit)
                                L = Petit;
                        } else {
                            L = Excuse;
                        }
                    } else if (k == Petit) {
                        if (contreLePreneur)
                            L = sousLePreneur();
                        if (!L) {
                            bool advTous = true;
                            for (int i = 1; i <= n; ++i)
                                if (adversaire(i) && !(jou[i].joue || jou[i].pisse))
                                    advTous = false;
                            // Petit is played when no opponent can still trump and the trick is
                            // either held by this side or topped by a plain card, which Petit
                            // beats.
                            if (advTous && !jq.petitaubout && (gagneCote || (F >= 1 && F <= 56)))
                                L = Petit;
                            else if (((!jt.joue && jq.camp != 1) || couljouee[s] != 1)
                                     && (c4 > 4 || qqncoupe(std::uint8_t(s)) != 1) && c4 != 1)
                                L = premier(jq, 58, VingtEtUn);
                            else
                                L = Petit;
                            if (!L && tientPetit)
                                L = Petit;
                        }
                    } else {
                        if (contreLePreneur) {
                            const Tcarte h = sousLePreneur();
                            // The card meant to push the taker must also beat the trick, so
                            // anything below k is dropped.
                            if (h && h >= k)
                                L = h;
                        }
                        bool partenairePeut = false;
                        bool chercher = couleur <= 3;
                        if (!chercher)
                            for (int i = 1; i <= n; ++i)
                                if (adversaire(i) && aJouer(i) && (jou[i].pisse || jou[i].maximum < F))
                                    chercher = true;
                        if (chercher)
                            for (int i = 1; i <= n; ++i)
                                if (partenaire(i) && aJouer(i) && jou[i].coupe[s] && !jou[i].pisse
                                    && jou[i].maximum > F)
                                    partenairePeut = true;
                        if (!L && c4 < (H - t) / 2 && tientPetit && q != T && !jq.petitaubout) {
                            const Tcarte h = premier(jq, VingtEtUn, Petit);
                            if (h > Petit)
                                L = h;
                        }
                        // The Excuse leaves the trick to a partner who may still trump above F.
                        // From the seat before last this also requires F above 71.
                        if (!L && tientExcuse && (pos < n - 1 || (pos == n - 1 && F > 71)) && partenairePeut
                            && c4 > 1)
                            L = Excuse;
                        if (!L)
                            L = k;
                    }
                }
            }
        }
    }

    if (L == 0 || !peutjouer(q, L)) {
        L = 0;
        for (int essai = 0; essai < 1001 && !L; ++essai) {
            // x is a position in the hand, which holds H - t + 1 cards. A position past its end
            // finds nothing, and the loop draws again.
            const int x = 1 + getIArandom(H - t + 1);
            int rang = 0;
            Tcarte trouvee = 0;
            jq.jeu.pourChaque([&](Tcarte c) {
                if (++rang == x)
                    trouvee = c;
            });
            if (trouvee && peutjouer(q, trouvee))
                L = trouvee;
        }
        // The hand always holds a legal card; search it when the draws found none.
        if (!L) {
            const CartesJouables cj = cartesJouables(q);
            if (cj.n > 0)
                L = cj.cartes[0];
        }
    }

    // With couleur at 78 neither branch above applies, and debut's card replaces whatever L holds,
    // even a card the fallback has just drawn.
    if (couleur == 78)
        L = debut(q);
    return L;
}

} // namespace Uia
