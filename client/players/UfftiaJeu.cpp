// The signalling player's leads: a defender's (signals, partner's requests, the defence's
// suits), the taker's (slam, hunt of the Petit, cashing, closing the hand), and the card
// choosers both sides share. Every routine is an ordered list of rules: a later rule replaces
// an earlier choice unless it waits for none to be pending; 255 means no card.

#include "players/Ufftia.h"
#include "players/UfftiaCartes.h"

#include "game/Uextensions.h"
#include "game/Uia.h"
#include "game/UiaSuivi.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Ufftia {

using namespace cartes;

namespace {

using Uia::jou;

// Chooses the card a seat leads, for a defender through FFTdebute, which hands the taker over to
// attdebute. Both pass the seat through ranked rules that call the choosers, and end on fallbacks
// that take whatever is left. Defenders read their partners' signals in FFTJou and share two
// pieces of state, mainforte and ambulanceok. Choosers are not free of side effects: choisicoul
// clears a signal flag and ambulance sets ambulanceok, so calling one and dropping its result
// still changes later leads.
bool estPreneur(std::uint8_t q) { return q == preneur(); }
bool preneurCoupe(int s) { return jou[preneur()].coupe[s]; }

// The Petit can no longer surprise anyone: played, seen in the dog or shown in a handful.
bool petitConnu()
{
    return joueeAvant(Petit) || vuchiendeb.has(Petit) || jou[preneur()].poignee.has(Petit);
}

// The highest card of a plain suit that is still out; 255 when none.
Tcarte plusHauteDehors(int s)
{
    // The asking seat's own cards count as out, so callers compare the result with tient to learn
    // whether the seat holds the master card.
    for (int r = 14; r >= 1; --r)
        if (nonjouee(CarteDe(s, r)))
            return CarteDe(s, r);
    return Aucune;
}

// Plain suits in the seat's order by length, longest first (entries never set are skipped).
template <typename F>
void parLongueur(std::uint8_t q, F &&f)
{
    // The callback runs for each suit in turn with no way to stop, so callers test for a pending
    // choice inside it to let the longest suit win.
    for (int i = 1; i <= 4; ++i) {
        const std::uint8_t s = jou[q].longues[i];
        if (s <= 3)
            f(s);
    }
}

// Orders four suits by four counts with the exchange pass the leads use; it need not sort.
Arr<std::uint8_t, 0, 3> ordreEchange(Arr<int, 0, 3> n)
{
    // The smallest count comes first and the others follow in descending order: counts 1, 2, 3, 4
    // give the suits 0, 3, 2, 1. Callers that let the last match win therefore end on suit 1 here,
    // so replacing this with a plain sort would change the leads.
    Arr<std::uint8_t, 0, 3> o{{0, 1, 2, 3}};
    for (int c = 0; c <= 3; ++c)
        for (int m = 1; m <= 3; ++m)
            if (n[m] < n[c]) {
                std::swap(n[m], n[c]);
                std::swap(o[m], o[c]);
            }
    return o;
}

// Per plain suit, its small cards (ranks 1..10) that are held, played or in the dealt dog.
void compteBasses(std::uint8_t q, Arr<int, 0, 3> &n)
{
    // The counts are added to n without clearing it, so the caller must start from zeros, or pass
    // the same array again to accumulate. A card that is both in the dog and played counts once.
    for (int s = 0; s <= 3; ++s)
        for (int r = 1; r <= 10; ++r) {
            const int c = CarteDe(s, r);
            n[s] += tient(q, c) || joueeAvant(c) || Uia::chiendeb.has(c);
        }
}

bool aucunCamp(int s) { return !appartient(false, std::uint8_t(s)) && !appartient(true, std::uint8_t(s)); }

} // namespace

// ---- Card choosers ---------------------------------------------------------------------------

Tcarte choisicoul(std::uint8_t q, std::uint8_t s)
{
    // Suits above 3 are accepted and give 255, which lets callers pass an unanswered request
    // straight in.
    if (s > 3)
        return Aucune;
    Tcarte R = Aucune;
    // The rank led carries the message: 1 to 5 when possedeRD holds and the queen was not in the
    // dog, 6 to 12 on a first round otherwise. If the wanted range is empty on a first round, the
    // result can be 255 and the caller tries another suit.
    if (possedeRD(s, q) && !vuchiendeb.has(Dame(s))) {
        R = plusBasse(q, s, 1, 5);
        if (Uia::entame != preneur() && R == Aucune && maitre(q, s)) {
            const Tcarte h = plusHaute(q, s);
            if (jenaicombien(q, s) < 3 && h != Aucune && !jou[q].pisse)
                R = h;
        }
    } else if (premiertour(s)) {
        R = plusBasse(q, s, 6, 12);
    }
    // A pending RoiDame signal overrides the small card unless the taker is expected to trump. The
    // king goes first, the queen only once the king has been played, and the flag is cleared so
    // that the signal is not repeated. The bound on q protects the FFTJou index.
    if (q <= 4 && FFTJou[q].RoiDame[s] && !ilcoupe(q, preneur(), s)) {
        if (tient(q, Roi(s))) {
            R = Roi(s);
            FFTJou[q].RoiDame[s] = false;
        }
        if (tient(q, Dame(s)) && joueeAvant(Roi(s))) {
            R = Dame(s);
            FFTJou[q].RoiDame[s] = false;
        }
    }
    if (R == Aucune && !premiertour(s))
        R = plusBasse(q, s);
    return R;
}

Tcarte joucoul(std::uint8_t s, std::uint8_t q)
{
    // The parameters come as suit then seat, the reverse of choisicoul, and both have the same
    // type, so the compiler will not catch a swap.
    if (s > 3)
        return Aucune;
    Tcarte R = Aucune;
    Tcarte h = plusHaute(q, s);
    // h survives only if every higher card of the suit has been played, which makes it the master.
    if (h != Aucune)
        for (int r = RangDe(h) + 1; r <= 14; ++r)
            if (!joueeAvant(CarteDe(s, r)))
                h = Aucune;
    if (h != Aucune)
        R = h;
    bool quelquUnCoupe = false;
    for (int v = 1; v <= nombre(); ++v)
        quelquUnCoupe = quelquUnCoupe || ilcoupe(q, std::uint8_t(v), s);
    // A master above rank 10 is not led into a suit that some seat is expected to trump; the
    // lowest card goes instead. A master of rank 10 or less is still led.
    if (quelquUnCoupe && h != Aucune && RangDe(h) > 10)
        h = Aucune;
    if (h == Aucune)
        R = plusBasse(q, s);
    return R;
}

Tcarte atoutoptimal(std::uint8_t q, Tcarte c)
{
    if (c > VingtEtUn)
        return c;
    // Climbs through trumps that are held or gone and stops at the first one another seat may
    // have. Holding 60 and 62 with 61 played, a call with 60 returns 62, which wins exactly the
    // same tricks.
    Tcarte R = c;
    for (int t = c; t <= VingtEtUn; ++t) {
        if (tient(q, t))
            R = Tcarte(t);
        else if (nonjouee(Tcarte(t)))
            break;
    }
    return R;
}

Tcarte petitatout(std::uint8_t q)
{
    // Even card numbers are even trumps, so this tries the 2 to the 12 above the winning card. The
    // fallback takes the lowest winning trump, which a defender raises to its highest equivalent;
    // that step may change the parity.
    const int f = Uia::forte;
    for (int c = 58; c <= 68; c += 2)
        if (c > f && tient(q, c))
            return Tcarte(c);
    Tcarte R = atoutBas(q, std::max(58, f + 1), VingtEtUn);
    if (!estPreneur(q))
        R = atoutoptimal(q, R);
    return R;
}

Tcarte atoutmieux(std::uint8_t q, Tcarte c)
{
    if (c <= Petit || c > VingtEtUn)
        return c;
    // Steps over played trumps to the next lower one. If the seat holds it and it is odd, it is as
    // strong as c and can be led instead: with 75 and 76 held, 76 becomes 75.
    int t = c - 1;
    while (t > Petit && joueeAvant(t))
        --t;
    if (tient(q, t) && t % 2 == 1 && t != Petit)
        return Tcarte(t);
    return c;
}

Tcarte jouatout(std::uint8_t q)
{
    Tcarte R = atoutHaut(q, 58, VingtEtUn);
    if (R != Aucune && Uia::entame == q && estPreneur(q) && R % 2 == 0)
        R = atoutmieux(q, R);
    return R;
}

Tcarte lancimpair(std::uint8_t q)
{
    // Takes the highest odd trump from the 13 down to the 3, and only then the lowest trump of
    // either parity.
    for (int c = 69; c >= 59; c -= 2)
        if (tient(q, c))
            return Tcarte(c);
    return atoutBas(q, 58, VingtEtUn);
}

Tcarte lancpair(std::uint8_t q)
{
    // Unlike lancimpair, this gives 255 when no even trump from the 2 to the 14 is held.
    for (int c = 58; c <= 70; c += 2)
        if (tient(q, c))
            return Tcarte(c);
    return Aucune;
}

// ---- Evaluations of the leads ----------------------------------------------------------------

std::uint8_t petitestsignale()
{
    // The signal no longer matters once the Petit is played or known to have been in the dog or
    // the taker's handful. Otherwise the highest-numbered defender that gave it is returned.
    if (!nonjouee(Petit) || vuchiendeb.has(Petit) || jou[preneur()].poignee.has(Petit))
        return 255;
    std::uint8_t v = 255;
    for (int s = 1; s <= nombre() && s <= 4; ++s)
        if (s != preneur() && FFTJou[s].RefusAtout)
            v = std::uint8_t(s);
    return v;
}

bool evaluemainforte(std::uint8_t q)
{
    if (jenaicombien(q, 4) > 5 || tient(q, Petit))
        return true;
    for (int s = 0; s <= 3; ++s) {
        const auto su = std::uint8_t(s);
        if (appartient(false, su) && jenaicombien(q, su) > 4 && deuxhonneurs(q, su))
            return true;
        // A long suit with possedeRD is strong if at least three of its cards were seen in the
        // dog, which counts only under a contract that does not set the dog aside.
        if (!ChienMisDeCote(Uextensions::Cmax) && jenaicombien(q, su) > 4 && possedeRD(su, q)) {
            int auChien = 0;
            for (int r = 1; r <= 14; ++r)
                auChien += vuchiendeb.has(CarteDe(s, r));
            if (auChien >= 3)
                return true;
        }
    }
    int miens = 0, ailleurs = 0;
    for (int c = Petit; c <= VingtEtUn; ++c) {
        miens += tient(q, c);
        ailleurs += !tient(q, c) && !joueeAvant(c);
    }
    return miens > ailleurs;
}

bool protectiondupetit(std::uint8_t q)
{
    int c = 0;
    int a = 0;
    // Only the 16 to the 21 count as protection. The loop goes upwards, so a ends on the highest
    // one held.
    for (int t = 72; t <= VingtEtUn; ++t)
        if (tient(q, t)) {
            ++c;
            a = t;
        }
    if (c == 0 || tient(q, Petit))
        return false;
    // The number needed depends on the position: three when devant holds, and two when pasaufond
    // holds unless one of them is the 20 or the 21.
    if (devant(q) && c < 3)
        return false;
    if (pasaufond(q) && a < 76 && c < 2)
        return false;
    return true;
}

bool franche(std::uint8_t s)
{
    for (int r = 1; r <= 14; ++r)
        if (vuchiendeb.has(CarteDe(s, r)))
            return false;
    return !appartient(false, s);
}

bool deborde(std::uint8_t q)
{
    int u = 0, h = 0, autreMax = 0;
    for (int c = Petit; c <= VingtEtUn; ++c) {
        if (joueeAvant(c))
            continue;
        ++u;
        if (tient(q, c))
            ++h;
        else
            autreMax = c;
    }
    int mq = 0;
    // mq counts the trumps above everything the others hold, and an unplayed Petit adds one. They
    // must cover all u - h outside trumps, the worst case where one hand has them all: with 76 and
    // 77 held, the Petit unplayed and three outside, 3 >= 3 passes. With none outside, any mq
    // passes.
    for (int c = autreMax + 1; c <= VingtEtUn; ++c)
        mq += tient(q, c);
    if (!joueeAvant(Petit))
        ++mq;
    return mq >= u - h && !plusdatout(preneur());
}

// ---- Baie des cochons ------------------------------------------------------------------------

bool bdc_compatible(std::uint8_t q)
{
    // The seat must hold the highest unplayed trump. When all are played, haut stays on the Petit,
    // which the seat no longer has, so the answer is false.
    Tcarte haut = Petit;
    for (int c = VingtEtUn; c >= Petit; --c)
        if (!joueeAvant(c)) {
            haut = Tcarte(c);
            break;
        }
    if (!tient(q, haut))
        return false;
    bool r = false;
    int n = 0;
    for (int s = 0; s <= 3; ++s) {
        if (!preneurCoupe(s) || plusBasse(q, s) != Aucune) {
            r = false;
            continue;
        }
        for (int k = 1; k <= 14; ++k)
            n += nonjouee(CarteDe(s, k));
        if (nonjouee(Roi(s)) && n > 2)
            r = true;
    }
    return r;
}

Tcarte bdc_lance(std::uint8_t q)
{
    const std::uint8_t s = covleurdemandee(preneur());
    const Tcarte R = s <= 3 ? choisicoul(q, s) : Aucune;
    if (R != Aucune)
        return R;
    // Only for what choisicoul does to the signal flags.
    for (int t = 0; t <= 3; ++t)
        if (appartient(false, std::uint8_t(t)))
            choisicoul(q, std::uint8_t(t));
    return Aucune;
}

// ---- A defender's leads ----------------------------------------------------------------------

Tcarte ambulance(std::uint8_t q)
{
    Tcarte R = Aucune;
    Tcarte m = Aucune;
    // m is the highest trump still out, and the lead is considered only if the seat holds it. Each
    // test below can only withdraw it.
    for (int c = VingtEtUn; c >= 58 && m == Aucune; --c)
        if (nonjouee(Tcarte(c)))
            m = Tcarte(c);
    if (m != Aucune && tient(q, m))
        R = m;
    // Once the Petit is known or in the seat's own hand the lead is pointless. ambulanceok is
    // still set when the seat lacks the Petit, so FFTdebute stops asking and mfjoue may lead its
    // odd trump.
    if (petitConnu() || tient(q, Petit)) {
        R = Aucune;
        ambulanceok = !tient(q, Petit);
    }
    const int t = jenaicombien(q, 4);
    if (!pasaufond(q) && petitestsignale() == 255 && t > 3)
        R = Aucune;
    if (t < 7 && m != Aucune) {
        Tcarte m2 = Aucune;
        for (int c = m - 1; c >= 58 && m2 == Aucune; --c)
            if (nonjouee(Tcarte(c)))
                m2 = Tcarte(c);
        // With the two highest trumps out both in hand, fewer than seven trumps and no Petit
        // signal, the lead is withheld.
        if (m2 != Aucune && tient(q, m2) && tient(q, m) && petitestsignale() == 255)
            R = Aucune;
    }
    if (R != Aucune && !estPreneur(q))
        ambulanceok = true;
    return R;
}

Tcarte signalepetit(std::uint8_t q)
{
    Tcarte R = Aucune;
    bool preneurVide = false;
    for (int s = 0; s <= 3; ++s)
        preneurVide = preneurVide || preneurCoupe(s);
    if (!preneurVide) {
        parLongueur(q, [&](std::uint8_t s) {
            if (R == Aucune && !appartient(false, s) && !vuchiendeb.has(Roi(s)))
                R = choisicoul(q, s);
        });
        return R;
    }
    Arr<int, 0, 3> n{};
    compteBasses(q, n);
    const auto ordre = ordreEchange(n);
    // There is no early exit, so the last suit in the order that qualifies wins, not the first.
    for (int i = 0; i <= 3; ++i) {
        const int s = ordre[i];
        if (preneurCoupe(s) && plusBasse(q, s) != Aucune)
            R = plusBasse(q, s);
    }
    return R;
}

Tcarte mfjoue(std::uint8_t q)
{
    Tcarte R = Aucune;
    int t = 0, k = 0, o = 0;
    for (int c = Petit; c <= Excuse; ++c) {
        t += tient(q, c);
        k += Uia::chiendeb.has(c);
        o += nonjouee(Tcarte(c));
    }
    // t includes the Excuse. The odd trump needs either more than six trumps beyond those of the
    // dog or more than half of those still out, and never comes from a hand with the Petit.
    if ((k + 6 < t || o < 2 * t) && (ambulanceok || protectiondupetit(q)) && !tient(q, Petit)) {
        R = lancimpair(q);
        if (R == Aucune)
            R = petitatout(q);
    }
    if (R == Aucune)
        for (int s = 0; s <= 3; ++s)
            if (preneurCoupe(s)) {
                if (devant(q) && petitConnu() && defensepasnue(q))
                    R = lancpair(q);
                if (R == Aucune)
                    R = choisicoul(q, std::uint8_t(s));
            }
    parLongueur(q, [&](std::uint8_t s) {
        if (pasunetenue(q, s) && R == Aucune && !appartient(false, s))
            R = choisicoul(q, s);
    });
    // This loop and the next assign without looking at R, so they replace even a trump chosen
    // above, and a 255 from choisicoul erases it. The guarded loop after them then fills the gap.
    for (int s = 0; s <= 3; ++s)
        if (preneurCoupe(s))
            R = choisicoul(q, std::uint8_t(s));
    for (int s = 0; s <= 3; ++s)
        if (!chezlesautres(q, std::uint8_t(s)))
            R = choisicoul(q, std::uint8_t(s));
    for (int s = 0; s <= 3 && R == Aucune; ++s)
        R = choisicoul(q, std::uint8_t(s));
    if (R == Aucune)
        R = petitatout(q);
    if (R == Aucune && tient(q, Excuse))
        R = Excuse;
    if (R == Aucune && tient(q, Petit))
        R = Petit;
    if (R == Aucune)
        R = nimporte(q);
    return R;
}

Tcarte onenferme(std::uint8_t q)
{
    Tcarte R = Aucune;
    // Only the highest-numbered plain card still out is examined, hence the break whether or not
    // the seat holds it.
    for (int c = 56; c >= 1; --c)
        if (nonjouee(Tcarte(c))) {
            if (tient(q, c))
                R = Tcarte(c);
            break;
        }
    bool atoutAilleurs = false;
    for (int c = Petit; c <= VingtEtUn; ++c)
        atoutAilleurs = atoutAilleurs || (nonjouee(Tcarte(c)) && !tient(q, c));
    // The rule replaces the card found so far, with none when the seat holds no trump.
    if (restepaseul(q) && atoutAilleurs)
        R = atoutBas(q, 58, VingtEtUn);
    // From here on each step overwrites R when it finds a card, so the order of the steps is their
    // priority, the last being strongest.
    for (int s = 0; s <= 3; ++s)
        if (appartient(true, std::uint8_t(s)) && plusHaute(q, s) != Aucune)
            R = plusHaute(q, s);
    auto basseLibre = [&] {
        for (int s = 0; s <= 3; ++s)
            if (aucunCamp(s) && plusBasse(q, s) != Aucune)
                R = plusBasse(q, s);
    };
    auto maitreLibre = [&] {
        for (int s = 0; s <= 3; ++s) {
            const Tcarte h = plusHauteDehors(s);
            if (aucunCamp(s) && h != Aucune && tient(q, h))
                R = h;
        }
    };
    basseLibre();
    maitreLibre();
    if (devant(q))
        basseLibre();
    for (int s = 0; s <= 3; ++s)
        if (preneurCoupe(s) && plusHaute(q, s) != Aucune)
            R = plusHaute(q, s);
    // With devant, a master in a suit of neither camp outranks a card in a suit the taker trumps;
    // without it, the loop above has the last word between the two.
    if (devant(q))
        maitreLibre();
    if (!restepaseul(q))
        for (int s = 0; s <= 3; ++s)
            if (!chezlesautres(q, std::uint8_t(s)) && plusHaute(q, s) != Aucune)
                R = plusHaute(q, s);
    return R;
}

Tcarte FFTdebute(std::uint8_t q)
{
    if (estPreneur(q))
        return attdebute(q);
    Tcarte P = Aucune;
    const std::uint8_t T = preneur();
    const int n = nombre();
    // Asked only until ambulanceok is set, so the lead is not repeated on every trick.
    if (!ambulanceok)
        P = ambulance(q);
    // Holding the Petit replaces the previous choice even when signalepetit finds nothing, and the
    // later rules then start from 255.
    if (tient(q, Petit))
        P = signalepetit(q);
    // Supports a partner that led an odd trump signal by returning a trump, unless a Petit signal
    // is pending.
    if (P == Aucune && petitestsignale() == 255)
        for (int d = 1; d <= n && d <= 4; ++d)
            if (d != T && FFTJou[d].AtoutImpair && !tient(q, Petit))
                P = petitatout(q);
    if (P == Aucune && petitestsignale() == 255 && !tient(q, Petit))
        for (int d = 1; d <= n && d <= 4; ++d)
            for (int s = 0; s <= 3; ++s)
                if (d != T && FFTJou[d].Signaltenue[s])
                    P = petitatout(q);
    if (P == Aucune && bdc_compatible(q))
        P = bdc_lance(q);
    // This rule does not wait for P to be empty: a partner's request brings the highest card of a
    // suit the taker trumps, whatever was chosen before.
    for (int d = 1; d <= n && d <= 4; ++d)
        if (d != T && d != q && FFTJou[d].baiedescochons)
            for (int s = 0; s <= 3; ++s)
                if (preneurCoupe(s) && plusHaute(q, s) != Aucune)
                    P = plusHaute(q, s);
    if (P == Aucune) {
        // The counts add up over every seat that asked, as the convention is read.
        Arr<int, 0, 3> compte{};
        for (int d = 1; d <= n && d <= 4; ++d) {
            if (d == T || !FFTJou[d].DeuxPour1)
                continue;
            compteBasses(q, compte);
            const auto ordre = ordreEchange(compte);
            for (int i = 0; i <= 3; ++i) {
                const int s = ordre[i];
                // Ranks up to 11 are tried first and 12 and 13 only if those fail; the king is
                // never led by this rule.
                if (preneurCoupe(s) && plusBasse(q, s, 1, 11) != Aucune)
                    P = plusBasse(q, s, 1, 11);
            }
            if (P == Aucune)
                for (int i = 0; i <= 3; ++i) {
                    const int s = ordre[i];
                    if (preneurCoupe(s) && plusBasse(q, s, 12, 13) != Aucune)
                        P = plusBasse(q, s, 12, 13);
                }
        }
    }
    if (P == Aucune) {
        // A mainforte of 255 means no defender has been named the strong hand yet, so the seat
        // judges its own cards; a defender other than the one named takes the branch below.
        if (q == mainforte || (mainforte == 255 && evaluemainforte(q))) {
            P = mfjoue(q);
        } else {
            if (tenue() && petitConnu() && atoutBas(q, 58, 76) != Aucune)
                P = atoutBas(q, 58, 76);
            if (mainforte != 255) {
                const std::uint8_t s = covleurdemandee(mainforte);
                if (s <= 3)
                    P = choisicoul(q, s);
            }
            bool vide = false;
            for (int s = 0; s <= 3; ++s)
                vide = vide || preneurCoupe(s);
            // lancpair has no fallback, so this can put 255 in place of the suit asked for, and
            // the rules below choose again.
            if (vide && petitConnu() && devant(q) && defensepasnue(q))
                P = lancpair(q);
            if (P == Aucune)
                for (int s = 0; s <= 3; ++s)
                    if (appartient(true, std::uint8_t(s)))
                        P = choisicoul(q, std::uint8_t(s));
            // The three passes loosen in turn: first suits where pasunetenue holds, then any suit
            // not the taker's whose king was not in the dog, then the same suits through joucoul,
            // which finds a card wherever choisicoul gave 255.
            parLongueur(q, [&](std::uint8_t s) {
                if (P == Aucune && !appartient(false, s) && !vuchiendeb.has(Roi(s)) && pasunetenue(q, s))
                    P = choisicoul(q, s);
            });
            parLongueur(q, [&](std::uint8_t s) {
                if (P == Aucune && !appartient(false, s) && !vuchiendeb.has(Roi(s)))
                    P = choisicoul(q, s);
            });
            parLongueur(q, [&](std::uint8_t s) {
                if (P == Aucune && !appartient(false, s) && !vuchiendeb.has(Roi(s)))
                    P = joucoul(s, q);
            });
            if (P == Aucune)
                for (int s = 0; s <= 3; ++s)
                    if (franche(std::uint8_t(s)))
                        P = choisicoul(q, std::uint8_t(s));
            parLongueur(q, [&](std::uint8_t s) {
                if (P == Aucune)
                    P = joucoul(s, q);
            });
            if (P == Aucune)
                P = nimporte(q);
        }
    }
    // Dominating trumps are led; a seat with none above the Petit leaves the lead to the
    // fallback.
    if (deborde(q))
        P = jouatout(q);
    // Last because it replaces everything; it cannot clash with the rule above, since deborde
    // requires that the taker still has trumps.
    if (plusdatout(T))
        P = onenferme(q);
    return P;
}

// ---- The taker's leads -----------------------------------------------------------------------

Tcarte chasse(std::uint8_t q)
{
    // e counts the seat's own trumps still out, d those of the others with the Excuse, and md is
    // the highest of the others.
    int e = 0, d = 0, md = 0;
    for (int c = Petit; c <= VingtEtUn; ++c) {
        if (!nonjouee(Tcarte(c)))
            continue;
        if (tient(q, c)) {
            ++e;
        } else {
            ++d;
            md = c;
        }
    }
    if (nonjouee(Excuse) && !tient(q, Excuse))
        ++d;
    int k = nombre();
    for (int s = 1; s <= nombre(); ++s)
        k -= jou[s].pisse;
    // Splits the others' trumps over the k - 1 other seats, rounded up: d = 10 and k = 4 give 12 /
    // 3 = 4. Below three seats, d is taken whole, which also avoids dividing by zero.
    int a = k < 3 ? d : (d + k - 2) / (k - 1);
    // Each held trump above md forces a round, so it takes one off the share. A share of 4 with
    // three such trumps leaves 1, and the highest trump is led.
    for (int c = std::max(md, int(Petit)); c <= VingtEtUn; ++c)
        if (tient(q, c) && a > 0)
            --a;
    if (a < 2 && k > 1)
        return jouatout(q);
    if (a > 0 && a < e && k > 1 && e + d > 5) {
        int t = 0, vus = 0;
        // t ends on the lowest of the six highest trumps still out, the 21 aside. Holding more
        // than two from there up to the 20 justifies wearing the others down with small trumps.
        for (int c = 76; c >= Petit && vus < 6; --c)
            if (nonjouee(Tcarte(c))) {
                t = c;
                ++vus;
            }
        int miens = 0;
        for (int c = t; c <= 76; ++c)
            miens += tient(q, c);
        if (vus > 0 && miens > 2)
            return petitatout(q);
    }
    return Aucune;
}

Tcarte jouegagnantes(std::uint8_t q)
{
    Tcarte R = Aucune;
    // The three passes go from weakest to strongest reason, and each overwrites the one before:
    // suits some seat trumps, then any master card, then a master in a suit of neither camp.
    for (int s = 0; s <= 3; ++s)
        for (int v = 1; v <= nombre(); ++v) {
            if (!jou[v].coupe[s])
                continue;
            const Tcarte h = plusHauteDehors(s);
            if (h != Aucune && tient(q, h))
                R = h;
            else if (plusBasse(q, s) != Aucune)
                R = plusBasse(q, s);
        }
    for (int s = 0; s <= 3; ++s) {
        const Tcarte h = plusHauteDehors(s);
        if (h != Aucune && tient(q, h))
            R = h;
    }
    for (int s = 0; s <= 3; ++s) {
        const Tcarte h = plusHauteDehors(s);
        if (aucunCamp(s) && h != Aucune && tient(q, h))
            R = h;
    }
    return R;
}

Tcarte joueperdantes(std::uint8_t q)
{
    Tcarte P = Aucune;
    for (int s = 0; s <= 3 && P == Aucune; ++s) {
        if (jou[q].coupe[s])
            continue;
        // r is the number of cards others hold and M the highest. Each held card above M removes
        // one: with 9 and 13 outside and 14 held, r drops from 2 to 1, so the suit still has a
        // loser and is led.
        int r = 0, M = 0;
        for (int k = 1; k <= 14; ++k) {
            const int c = CarteDe(s, k);
            if (nonjouee(Tcarte(c)) && !vuchien.has(c) && !tient(q, c)) {
                ++r;
                M = k;
            }
        }
        if (r == 0)
            continue;
        for (int k = M; k <= 14; ++k)
            if (tient(q, CarteDe(s, k)) && r > 0)
                --r;
        if (r > 0)
            P = joucoul(std::uint8_t(s), q);
    }
    if (P == Aucune)
        P = jouatout(q);
    return P;
}

int compteperdantes(std::uint8_t q)
{
    int c = 0;
    // One suit's cards out, by position lo..hi: each card of the seat pairs with the highest
    // card it does not hold at or below it (a trick won), each card it lacks with the seat's
    // highest below it (a trick lost).
    auto compte = [&](int lo, int hi) {
        const int n = hi - lo + 1;
        // Sized for the 21 trumps, the longest run passed in. Cards in vuchien are left out, as no
        // other hand can play them.
        std::array<bool, 22> S{};
        for (int i = 0; i < n; ++i)
            S[std::size_t(i)] = nonjouee(Tcarte(lo + i)) && !vuchien.has(lo + i);
        for (int r = n - 1; r >= 0; --r) {
            if (!S[std::size_t(r)])
                continue;
            if (tient(q, lo + r)) {
                // The scan starts at the bottom, so a held 14 uses up an outside 2 and leaves an
                // outside 13 free to beat the seat's 5, which then counts as one loser.
                for (int b = 0; b <= r; ++b)
                    if (S[std::size_t(b)] && !tient(q, lo + b)) {
                        S[std::size_t(b)] = S[std::size_t(r)] = false;
                        break;
                    }
            } else {
                for (int b = r - 1; b >= 0; --b)
                    if (S[std::size_t(b)] && tient(q, lo + b)) {
                        S[std::size_t(b)] = S[std::size_t(r)] = false;
                        ++c;
                        break;
                    }
            }
        }
    };
    for (int s = 0; s <= 3; ++s)
        compte(CarteDe(s, 1), CarteDe(s, 14));
    compte(Petit, VingtEtUn);
    if (tient(q, Excuse))
        ++c;
    // The losers are capped at half the tricks left: with four players and nbplis at 8, reste is
    // 10 and the cap 5. The inner max keeps a negative remainder from lowering the result below 0.
    const int reste = 72 / nombre() - Uia::nbplis;
    return std::min(c, std::max(reste, 0) / 2);
}

bool fermeture(std::uint8_t q)
{
    for (int s = 0; s <= 3; ++s) {
        if (jenaicombien(q, std::uint8_t(s)) == 0)
            continue;
        int r = 0, M = 0;
        for (int k = 1; k <= 14; ++k) {
            const int c = CarteDe(s, k);
            if (!joueeAvant(c) && !Uia::chien.has(c) && !tient(q, c)) {
                ++r;
                M = k;
            }
        }
        if (r == 0)
            continue;
        // A suit fails only if outside cards survive the held masters and the seat has a card
        // below M. With 10 and 12 outside and 14 and 5 held, one survives and the 5 is exposed, so
        // the answer is false.
        int dessus = 0;
        for (int k = M + 1; k <= 14; ++k)
            dessus += tient(q, CarteDe(s, k));
        if (r - dessus > 0 && plusBasse(q, s, 1, M - 1) != Aucune)
            return false;
    }
    int r = 0, M = 0;
    for (int c = Petit; c <= VingtEtUn; ++c)
        if (nonjouee(Tcarte(c)) && !tient(q, c)) {
            ++r;
            M = c;
        }
    // Trumps are judged more strictly than suits: one outside trump left over is enough to refuse,
    // even with no low trump in hand.
    if (r > 0) {
        int dessus = 0;
        for (int c = M + 1; c <= VingtEtUn; ++c)
            dessus += tient(q, c);
        if (r - dessus > 0)
            return false;
    }
    return !tient(q, Excuse);
}

bool possiblefermer(std::uint8_t q)
{
    const int p = compteperdantes(q);
    int rois = 0;
    for (int s = 0; s <= 3; ++s)
        rois += aucunCamp(s) && tient(q, Roi(s));
    // u includes the seat's own trumps, so 2 * t >= u asks for at least half of those unplayed.
    int t = 0, u = 0;
    for (int c = Petit; c <= VingtEtUn; ++c) {
        t += tient(q, c);
        u += !joueeAvant(c);
    }
    return p < 5 && 2 * t >= u && t + rois >= 2;
}

Tcarte attdebute(std::uint8_t q)
{
    Tcarte P = Aucune;
    if (jou[q].chelem && toujoursvrai()) {
        P = jouatout(q);
        if (P == Aucune)
            P = jouegagnantes(q);
        if (P == Aucune && tient(q, Petit))
            P = Petit;
    }
    if (plusdatout(q) && restepaseul(q))
        P = jouegagnantes(q);
    // The hunt takes precedence over slam and winners: its result replaces P even when it is 255,
    // which leaves the lead to the rules below.
    if (nonjouee(Petit) && !tient(q, Petit))
        P = chasse(q);
    // Closing is tried only in the second half of the deal; with four players 72 / 8 is 9, so
    // nbplis must reach 10. Losers are led first, and the highest trump only once fermeture finds
    // nothing left to lose.
    if (P == Aucune && Uia::nbplis > 72 / (2 * nombre()) && possiblefermer(q)) {
        P = joueperdantes(q);
        if (fermeture(q) && restepaseul(q))
            P = jouatout(q);
    }
    parLongueur(q, [&](std::uint8_t s) {
        if (P == Aucune && plusBasse(q, s) != Aucune)
            P = joucoul(s, q);
    });
    if (P == Aucune)
        P = petitatout(q);
    // The Petit is the very last resort, behind the Excuse and whatever nimporte finds.
    if (P == Aucune && tient(q, Excuse))
        P = Excuse;
    if (P == Aucune)
        P = nimporte(q);
    if (P == Aucune && tient(q, Petit))
        P = Petit;
    return P;
}

} // namespace Ufftia
