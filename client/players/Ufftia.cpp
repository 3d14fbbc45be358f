// The signalling player. Every routine is an ordered list of rules: a later rule replaces an
// earlier choice unless it says otherwise; 255 means no card chosen.

#include "players/Ufftia.h"
#include "players/UfftiaCartes.h"

#include "game/Uextensions.h"
#include "game/Uia.h"
#include "players/UiaJoue.h"
#include "game/UiaSuivi.h"

namespace Ufftia {

using namespace cartes;

// What each seat's cards have told the defence so far. FFTmaj writes it, and both the discard
// routines and cherchemainforte read it.
Arr<TFFTJou, 1, 4> FFTJou;
// The defender taken to hold the strong hand, 255 when none is known. The latest sign wins.
std::uint8_t mainforte = 255;
// True once the Petit has been played or is known from the dog or the taker's poignée. It extends
// the time in which a trump lead counts as a signal from one trump round to two.
bool ambulanceok = false;
TEnsCartes vuchien;
TEnsCartes vuchiendeb;
// Suits in order of surrender: high cards are given from place 0 onwards, low cards from place 3
// backwards. hierarchiedescouleurs rebuilds it before use.
Arr<std::uint8_t, 0, 3> hierarchie{{0, 1, 2, 3}};
bool Montante = false;
// Counts how often FFTjoue had to fall back, and why. reset() leaves it alone, so it adds up over
// deals.
TReplis Replis;

void reset()
{
    FFTJou = {};
    mainforte = 255;
    ambulanceok = false;
    vuchien.clear();
    vuchiendeb.clear();
    hierarchie = {{0, 1, 2, 3}};
    Montante = false;
}

namespace {

using Uia::jou;

// Suit of a card: 0..3, 4 for trumps and the Excuse; no card reads as suit 0.
constexpr std::uint8_t suiteDe(int c) { return c >= 1 ? SuiteDe(c) : 0; }

// A seat's flags exist for seats 1..4 only.
bool siege(std::uint8_t q) { return q >= 1 && q <= 4; }

// Only a human seat's signals are marked as true or false, and only before trick 13.
bool controle(std::uint8_t q) { return jou[q].humain && Uia::nbplis < 13; }
void note(std::uint8_t q, bool vrai)
{
    if (!controle(q))
        return;
    if (vrai)
        ++FFTJou[q].Vrai;
    else
        ++FFTJou[q].faux;
}

// Withdraws the odd-trump request of every seat at once, since the request concerns the whole
// defence.
void effaceDemandes()
{
    for (int s = 1; s <= nombre() && s <= 4; ++s)
        FFTJou[s].AtoutImpair = false;
}

// The seat refuses trumps. It becomes the strong hand and standing requests for trumps are
// dropped, as they would contradict the refusal.
void signalPetit(std::uint8_t q)
{
    FFTJou[q].RefusAtout = true;
    mainforte = q;
    effaceDemandes();
}

// The trick in progress is number nbplis, so the finished ones end one before it.
int nbPlisFinis() { return Uia::nbplis > 0 ? Uia::nbplis - 1 : 0; }

// The suit of a finished trick's first card, the Excuse reading as a trump.
std::uint8_t premiereSuite(const Tpli &p) { return suiteDe(p.cartes[1]); }

// The suit of a trick's lead: past a led Excuse, the suit of the second card.
std::uint8_t suiteEntame(const Tpli &p)
{
    if (p.cartes[1] == Excuse && p.cartes[2] != 0)
        return suiteDe(p.cartes[2]);
    return suiteDe(p.cartes[1]);
}

// Place of seat q in a trick, from 1. With four players and leader 3, seat 1 gives (4 + 1 - 3 + 1)
// % 4 = 3; seat 2 gives 0, which stands for place 4.
int position(std::uint8_t q, std::uint8_t leader)
{
    const int n = nombre();
    const int p = (n + q - leader + 1) % n;
    return p == 0 ? n : p;
}

Tcarte carteDans(const Tpli &p, std::uint8_t q) { return p.cartes[position(q, p.entame)]; }

// Cards known to have gone to the taker: those seen in the dog and those shown in the poignée.
bool dansLeChien(int c) { return vuchiendeb.has(c) || jou[preneur()].poignee.has(c); }

int pointsDe(Tcarte c)
{
    // Weighs more than a roi (5), so that a Petit on the table dominates pointsurtable. All other
    // trumps and the Excuse count 0.
    if (c == Petit)
        return 10;
    if (c == 0 || c > 56)
        return 0;
    switch (RangDe(c)) {
    case 14: return 5;
    case 13: return 4;
    case 12: return 3;
    case 11: return 2;
    default: return 0;
    }
}

} // namespace

bool Disponible() { return true; }

// ---- State and signals -----------------------------------------------------------------------

void FFTInit()
{
    // When the contract keeps the dog aside nobody has seen it, so both sets stay empty and no
    // rule can use its cards.
    const bool avecChien = !ChienMisDeCote(Uextensions::Cmax);
    vuchien = avecChien ? Uia::chien : TEnsCartes{};
    vuchiendeb = avecChien ? Uia::chiendeb : TEnsCartes{};
    ambulanceok = false;
    mainforte = 255;
    FFTJou = {};
}

// Reads one card just played by seat q and updates the signals. It relies on the table, the leader
// and the round counts already including this card. The blocks run in order, and later ones
// withdraw what earlier ones set.
void FFTmaj(std::uint8_t q, Tcarte c)
{
    if (!siege(q) || !EstCarte(c))
        return;
    const std::uint8_t T = preneur();
    const std::uint8_t S = covleurencours();
    // Rank 0 for trumps and the Excuse makes the rank tests below fail for them.
    const int r = c <= 56 ? RangDe(c) : 0;
    const int atouts = Uia::couljouee[4];
    const bool fenetreAtout = atouts < 2 || (atouts < 3 && ambulanceok);
    TFFTJou &f = FFTJou[q];

    if (c == Petit) {
        // With the Petit out there is nothing left to protect, so every refusal of trumps lapses.
        ambulanceok = true;
        for (int s = 1; s <= 4; ++s)
            FFTJou[s].RefusAtout = false;
    }

    // Only defenders signal: the taker's cards skip this whole block.
    if (q != T) {
        const bool mene = q == Uia::entame;
        if (mene) {
            if (S == 4)
                f.RefusAtout = false;
            if (S < 4) {
                const bool honneursDehors = nonjouee(Roi(S)) && nonjouee(Dame(S));
                // A card from 1 to 5 led in the first round of a suit promises the roi or the
                // dame, as long as neither has appeared. The promise is checked against the real
                // hand for the tally only.
                if (r >= 1 && r <= 5 && honneursDehors && premiertour(S)) {
                    f.RoiDame[S] = true;
                    note(q, tient(q, Roi(S)) || tient(q, Dame(S)));
                }
                // The reverse case: a middling card led although the seat holds an honour and a
                // low card to announce it. It sets no flag and only counts as a false signal.
                if (r >= 7 && r <= 11 && honneursDehors && premiertour(S) && !devant(q)
                    && (tient(q, Roi(S)) || tient(q, Dame(S))) && plusBasse(q, S, 1, 5) != Aucune)
                    note(q, false);
            }
            if (c >= 58 && c % 2 == 0 && pasaufond(q) && !tenue()) {
                bool demande = false;
                // An open odd-trump request from any defender takes precedence over the even-trump
                // meaning.
                for (int s = 1; s <= nombre() && s <= 4; ++s)
                    demande = demande || (s != T && FFTJou[s].AtoutImpair);
                if (!demande)
                    f.DeuxPour1 = true;
            }
            // Cards 57 to 69 are trumps 1 to 13, so an odd card is an odd trump. Led early, it
            // asks the partners to play trumps; the tally wants at least six trumps behind it.
            if (c >= Petit && c <= 69 && c % 2 == 1 && fenetreAtout) {
                f.AtoutImpair = true;
                mainforte = q;
                int n = 0;
                for (int k = Petit; k <= VingtEtUn; ++k)
                    n += tient(q, k);
                note(q, n >= 6);
            }
            if (c >= 58 && c <= 68 && c % 2 == 0 && fenetreAtout && controle(q)) {
                int n = 0;
                for (int k = Petit; k <= VingtEtUn; ++k)
                    n += tient(q, k);
                // An even trump led from more than five trumps hid a strong hand, which counts
                // against the player.
                if (n > 5)
                    note(q, false);
            }
            if (cherchemainforte(q, c))
                mainforte = q;
            if (S < 4) {
                // Leading the dame or roi settles the promise, so it is removed.
                if ((r == 13 || r == 14) && f.RoiDame[S])
                    f.RoiDame[S] = false;
                if (jou[q].coupe[S]) {
                    f.RoiDame[S] = false;
                    f.Signaltenue[S] = false;
                }
                // A defender who leads a plain suit after a single trump round ends the requests
                // of all seats.
                if (atouts == 1)
                    for (int s = 1; s <= 4; ++s)
                        FFTJou[s].AtoutImpair = false;
            }
        }

        // The second round of a plain suit shows a doubleton or a guard.
        if (S < 4 && c <= 56 && suiteDe(c) == S && Uia::couljouee[S] == 2) {
            // Finds the first finished trick in this suit, to compare the seat's card there with
            // the one it plays now.
            const Tpli *premier = nullptr;
            for (int t = 1; t <= nbPlisFinis() && !premier; ++t)
                if (suiteEntame(Uia::LesPlis[t]) == S)
                    premier = &Uia::LesPlis[t];
            if (premier) {
                const Tcarte F = carteDans(*premier, q);
                const int N = jenaicombien(q, S);
                const bool deS = F >= 1 && F <= 56 && suiteDe(F) == S;
                // High then low, on a first round led by another defender, announces a doubleton:
                // the 8 followed by the 3 sets the flag. A roi played first does not count.
                if (premier->entame != q && premier->entame != T && deS && RangDe(F) < 14 && c < F) {
                    f.SignalDoubleton[S] = true;
                    note(q, N == 1);
                }
                // On a suit opened by the taker, two cards up to the valet announce a guard by
                // their order: 6 then 3 normally, 3 then 6 when Montante is set. An Excuse in the
                // first round can stand for the first card.
                if (premier->entame == T
                    && ((deS && r <= 11 && RangDe(F) <= 11 && (Montante ? c > F : c < F))
                        || (F == Excuse && (RangDe(c) <= 10 || RangDe(c) == 14)))) { // a pip or the roi
                    f.Signaltenue[S] = true;
                    note(q, N >= 4);
                }
            }
        }

        if (S == 4 && atouts == 1 && c == Excuse)
            signalPetit(q);

        // In the second trump round the seat's two trumps are compared; going down may be a
        // refusal of trumps, but only if the higher one was not forced.
        if (S == 4 && atouts == 2) {
            int premier = 0;
            for (int t = 1; t <= nbPlisFinis() && !premier; ++t)
                if (suiteEntame(Uia::LesPlis[t]) == 4)
                    premier = t;
            if (premier) {
                const Tpli &P = Uia::LesPlis[premier];
                const int pos = position(q, P.entame);
                const Tcarte F = P.cartes[pos];
                if (F >= 58 && F <= 77 && c >= 58 && c <= 77 && c < F && !f.AtoutImpair) {
                    int M = Petit;
                    for (int i = 1; i < pos; ++i)
                        M = std::max<int>(M, P.cartes[i]);
                    // M is the highest card before the seat in the first round. After trump 3,
                    // playing 8 then 5 was a free choice (3 < 5), so it signals. After trump 5,
                    // playing 8 then 3 was forced by the duty to go above, so it does not.
                    if (q != Uia::meneur && (M < c || F < M))
                        signalPetit(q);
                    // A seat that led trumps itself since then cannot be refusing them.
                    for (int t = premier; t <= nbPlisFinis(); ++t) {
                        const Tpli &p = Uia::LesPlis[t];
                        if (p.entame == q && p.cartes[1] >= 58 && p.cartes[1] <= 77)
                            f.RefusAtout = false;
                    }
                }
            }
        }

        if (mene && c != Excuse) {
            if (S == 4)
                f.RefusAtout = false;
            else
                f.AtoutImpair = false;
        }
        if (c == Petit) {
            f.RefusAtout = false;
            effaceDemandes();
        }
        if (S < 4) {
            int n = 0;
            // An even number of guards announced in one suit cancels them all, since two defenders
            // claiming it contradict each other. An odd number stands.
            for (int s = 1; s <= nombre() && s <= 4; ++s)
                n += s != T && FFTJou[s].Signaltenue[S];
            if (n % 2 == 0)
                for (int s = 1; s <= nombre() && s <= 4; ++s)
                    FFTJou[s].Signaltenue[S] = false;
        }
    }

    // A taker without trumps leaves nothing to draw, so requests for trumps lapse.
    if (siege(T) && jou[T].pisse)
        effaceDemandes();

    if (q != T && q == Uia::meneur && bdc_verifie(q))
        f.baiedescochons = true;
    // H becomes the highest trump not yet played. The flag falls when the taker is known to ruff
    // the suit and this card goes above every such trump.
    Tcarte H = Petit;
    for (int k = Petit; k <= VingtEtUn; ++k)
        if (nonjouee(Tcarte(k)))
            H = Tcarte(k);
    if (q != T && f.baiedescochons && siege(T) && jou[T].coupe[S] && c > H)
        f.baiedescochons = false;
}

// Whether this card marks its player as the strong hand. The tests are alternatives, and the taker
// is excluded from the start.
bool cherchemainforte(std::uint8_t q, Tcarte c)
{
    if (q == preneur() || !EstCarte(c))
        return false;
    const std::uint8_t V = suiteDe(c);
    const int h = RangDe(c);
    const bool mene = q == Uia::entame;
    // Opening a suit with the cavalier or the roi counts, and so does opening one whose roi was
    // seen in the dog.
    if (mene && V < 4 && premiertour(V) && (h == 12 || h == 14 || vuchiendeb.has(Roi(V))))
        return true;
    if (mene && V < 4 && appartient(false, V))
        return true;
    // Giving up the Excuse on a trick whose leader played a trump also counts.
    if (c == Excuse && Uia::entame >= 1 && Uia::entame <= 5 && jou[Uia::entame].carte >= Petit)
        return true;
    if (mene && V < 4)
        for (int s = 1; s <= nombre() && s <= 4; ++s)
            if (s != preneur() && jou[s].carte != 0 && FFTJou[s].AtoutImpair)
                return true;
    return false;
}

// ---- Predicates ------------------------------------------------------------------------------

bool nonjouee(Tcarte c)
{
    // Looks at the finished tricks and the first three places of the table.
    const auto &p = Uextensions::pli;
    return !joueeAvant(c) && p[1] != c && p[2] != c && p[3] != c;
}

// For trumps the Excuse is counted too, unlike in existencore.
int jenaicombien(std::uint8_t q, std::uint8_t s)
{
    int n = 0;
    if (s >= 4) {
        for (int k = Petit; k <= Excuse; ++k)
            n += tient(q, k);
    } else {
        for (int r = 1; r <= 14; ++r)
            n += tient(q, CarteDe(s, r));
    }
    return n;
}

bool pasdernier(std::uint8_t q)
{
    for (int s = 1; s <= nombre(); ++s)
        if (s != q && !jou[s].joue)
            return true;
    return false;
}

// The seat right after the taker is excluded: with taker 4 of 4, that is 4 % 4 + 1 = seat 1.
// devant names the seat right before the taker.
bool pasaufond(std::uint8_t q) { return q != preneur() % nombre() + 1; }
bool devant(std::uint8_t q) { return q % nombre() + 1 == preneur(); }

// A trick opened with the Excuse counts as a trump trick here, so it does not use up the first
// round of the suit that followed.
bool premiertour(std::uint8_t s)
{
    for (int t = 1; t <= nbPlisFinis(); ++t)
        if (premiereSuite(Uia::LesPlis[t]) == s)
            return false;
    return true;
}

bool secondtour(std::uint8_t s)
{
    int n = 0;
    for (int t = 1; t <= nbPlisFinis(); ++t)
        n += premiereSuite(Uia::LesPlis[t]) == s;
    return n == 1;
}

std::uint8_t premierplicoulpreneur(std::uint8_t s)
{
    for (int t = 1; t <= nbPlisFinis(); ++t)
        if (Uia::LesPlis[t].entame == preneur() && premiereSuite(Uia::LesPlis[t]) == s)
            return std::uint8_t(t);
    return 255;
}

// The latest trick opened in suit s decides whose suit it is. A suit nobody has opened belongs to
// neither side, so both questions get false.
bool appartient(bool defense, std::uint8_t s)
{
    int derniereDuPreneur = -1;
    for (int t = nbPlisFinis(); t >= 1; --t) {
        const Tpli &p = Uia::LesPlis[t];
        const std::uint8_t suite = premiereSuite(p);
        if (p.entame == preneur() && suite < 4 && derniereDuPreneur < 0)
            derniereDuPreneur = suite;
        if (suite != s)
            continue;
        const bool parPreneur = p.entame == preneur();
        if (defense)
            return !parPreneur;
        // If the taker opened suit 0 in trick 2 and suit 1 in trick 5, suit 0 is not his. Had he
        // opened suit 0 in tricks 2 and 4, it would stay his after the change.
        if (!parPreneur)
            return false;
        // A suit that the taker opened once and then left is not his.
        if (derniereDuPreneur != s && premierplicoulpreneur(s) == t)
            return false;
        return true;
    }
    return false;
}

bool tenue()
{
    for (int q = 1; q <= nombre() && q <= 4; ++q)
        for (int s = 0; s <= 3; ++s)
            if (FFTJou[q].Signaltenue[s])
                return true;
    return false;
}

// The suit of the seat's most recent lead; 255 if it has not led, or if that lead was the Excuse.
std::uint8_t covleurdemandee(std::uint8_t q)
{
    for (int t = nbPlisFinis(); t >= 1; --t) {
        const Tpli &p = Uia::LesPlis[t];
        if (p.entame == q)
            return p.cartes[1] == Excuse ? 255 : premiereSuite(p);
    }
    return 255;
}

bool possedeRD(std::uint8_t s, std::uint8_t q)
{
    // True for exactly one of the two honours; holding both gives false.
    return s < 4 && tient(q, Roi(s)) != tient(q, Dame(s));
}

bool maitre(std::uint8_t q, std::uint8_t s)
{
    const int bas = s < 4 ? CarteDe(s, 1) : Petit;
    const int haut = s < 4 ? CarteDe(s, 14) : VingtEtUn;
    int leMien = 0, dehors = 0;
    for (int c = bas; c <= haut; ++c) {
        if (tient(q, c))
            leMien = c;
        if (nonjouee(Tcarte(c)))
            dehors = c;
    }
    // Compares the seat's highest card with the highest unplayed one. A suit that is completely
    // played gives 0 on both sides and so reads as true.
    return leMien == dehors;
}

bool deuxhonneurs(std::uint8_t q, std::uint8_t s)
{
    if (s > 3)
        return false;
    int n = 0;
    for (int r = 11; r <= 14; ++r)
        n += tient(q, CarteDe(s, r));
    return n >= 2;
}

// A guard is four or five cards with two honours from the valet up. Six cards or more also give
// true here.
bool pasunetenue(std::uint8_t q, std::uint8_t s)
{
    if (s > 3)
        return true;
    const int n = jenaicombien(q, s);
    return !((n == 4 || n == 5) && deuxhonneurs(q, s));
}

bool plusdatout(std::uint8_t q)
{
    const Tjou &j = jou[q];
    if (j.pisse)
        return true;
    bool dehors = false;
    for (int c = Petit; c <= VingtEtUn && !dehors; ++c)
        dehors = nonjouee(Tcarte(c));
    if (!dehors)
        return true;
    // Showing the Excuse in a poignée declares that no trump is held back. Once the shown trumps
    // are all played, the seat has none left.
    if (j.poignee.has(Excuse)) {
        for (int c = Petit; c <= VingtEtUn; ++c)
            if (j.poignee.has(c) && nonjouee(Tcarte(c)))
                return false;
        return true;
    }
    return false;
}

// Needs two things: another defender who may still have trumps, and a trump whose place is
// unknown, neither held by q nor played nor known to be the taker's.
bool defensepasnue(std::uint8_t q)
{
    bool habille = false;
    for (int s = 1; s <= nombre(); ++s)
        habille = habille || (s != q && s != preneur() && !jou[s].pisse);
    if (!habille)
        return false;
    for (int c = Petit; c <= VingtEtUn; ++c)
        if (!tient(q, c) && !joueeAvant(c) && !vuchiendeb.has(c) && !jou[preneur()].poignee.has(c))
            return true;
    return false;
}

bool restepaseul(std::uint8_t q)
{
    bool autre = false;
    for (int s = 1; s <= nombre(); ++s)
        autre = autre || (s != q && !jou[s].pisse);
    if (!autre)
        return false;
    int dehors = 0, tenus = 0;
    for (int c = Petit; c <= VingtEtUn; ++c) {
        dehors += nonjouee(Tcarte(c));
        tenus += tient(q, c);
    }
    // Any unplayed trump outside the seat's own hand makes the difference non-zero.
    return dehors - tenus != 0;
}

bool ilcoupe(std::uint8_t q, std::uint8_t v, std::uint8_t s)
{
    if (v < 1 || v > nombre())
        return false;
    bool reste = false;
    for (int c = Petit; c <= VingtEtUn && !reste; ++c) {
        bool surTable = false;
        for (int i = 1; i <= 5; ++i)
            surTable = surTable || Uextensions::pli[i] == c;
        reste = !tient(q, c) && !joueeAvant(c) && !surTable;
    }
    if (!reste || jou[v].pisse)
        return false;
    // While others may still hold the suit, a ruff is assumed only if v is already known to be
    // void. Once no card of it is left elsewhere, v can only ruff.
    if (chezlesautres(q, s) && !(s <= 4 && jou[v].coupe[s]))
        return false;
    return true;
}

// True while no defender has won a trick, which means a slam by the taker is still possible.
bool toujoursvrai()
{
    for (int s = 1; s <= nombre(); ++s)
        if (s != preneur() && !jou[s].gagne.empty())
            return false;
    return true;
}

void hierarchiedescouleurs()
{
    hierarchie.fill(255);
    // Puts suit s in the first free place from de towards a. If there is none, it takes place a
    // and the suit it pushes out is placed again by the second pass.
    auto place = [&](int s, int de, int a) {
        const int pas = de <= a ? 1 : -1;
        for (int i = de;; i += pas) {
            if (hierarchie[i] == 255) {
                hierarchie[i] = std::uint8_t(s);
                return;
            }
            if (i == a)
                break;
        }
        hierarchie[a] = std::uint8_t(s);
    };
    // The taker's suits fill from place 3 down and the defence's from place 0 up. With suit 1 the
    // taker's and suit 2 the defence's, the final order is 2, 0, 3, 1.
    for (int s = 0; s <= 3; ++s) {
        if (appartient(false, std::uint8_t(s)))
            place(s, 3, 0);
        else if (appartient(true, std::uint8_t(s)))
            place(s, 0, 2);
    }
    for (int s = 0; s <= 3; ++s) {
        bool range = false;
        for (int i = 0; i <= 3; ++i)
            range = range || hierarchie[i] == s;
        if (range)
            continue;
        // Suits of neither side take the free places in between, so each suit ends up in the table
        // exactly once.
        for (int i = 0; i <= 3; ++i)
            if (hierarchie[i] == 255) {
                hierarchie[i] = std::uint8_t(s);
                break;
            }
    }
}

// ---- Shared evaluations of the answers --------------------------------------------------------

std::uint8_t covleurencours()
{
    const auto &p = Uextensions::pli;
    // After a led Excuse the second card sets the suit. An empty table reads as suit 0, so callers
    // need a card down for a meaningful answer.
    const Tcarte c = p[1] == Excuse ? p[2] : p[1];
    return std::min<std::uint8_t>(suiteDe(c), 4);
}

// The Excuse alone is not a trump here: a hand with only the Excuse goes to defausse rather than
// coupe or repondatout.
bool existencore(std::uint8_t q, std::uint8_t s)
{
    if (s >= 4) {
        for (int c = Petit; c <= VingtEtUn; ++c)
            if (tient(q, c))
                return true;
        return false;
    }
    return plusBasse(q, s) != Aucune;
}

bool chezlesautres(std::uint8_t q, std::uint8_t s)
{
    const int bas = s < 4 ? CarteDe(s, 1) : Petit;
    const int haut = s < 4 ? CarteDe(s, 14) : VingtEtUn;
    int n = 0;
    for (int c = bas; c <= haut; ++c) {
        bool surTable = false;
        for (int i = 1; i <= nombre(); ++i)
            surTable = surTable || Uextensions::pli[i] == c;
        // Counts the cards of the suit whose place is known. Fewer than 14, or than 21 for trumps,
        // means that some are elsewhere.
        n += joueeAvant(c) || tient(q, c) || surTable;
    }
    return n != haut - bas + 1;
}

int pointsurtable()
{
    int p = 0;
    for (int s = 1; s <= nombre(); ++s)
        if (jou[s].joue)
            p += pointsDe(jou[s].carte);
    return p;
}

// Whether a trump is still hidden, neither played nor shown by the taker.
bool restelapoignee()
{
    for (int c = Petit; c <= VingtEtUn; ++c)
        if (!joueeAvant(c) && !jou[preneur()].poignee.has(c))
            return true;
    return false;
}

// Estimates from earlier tricks whether seat v can go above the taker's trump.
bool peutmonter(std::uint8_t v)
{
    if (v < 1 || v > nombre())
        return false;
    int borne = 0;
    for (int t = 1; t <= nbPlisFinis(); ++t) {
        const Tpli &p = Uia::LesPlis[t];
        int haute = 0;
        for (int i = 1; i <= nombre(); ++i) {
            const Tcarte c = p.cartes[i];
            const std::uint8_t qui = std::uint8_t((p.entame + i - 2) % nombre() + 1);
            // A trump played under a higher one shows that v had nothing above it, as going above
            // is compulsory. Playing trump 4 under trump 14 sets borne to trump 14, and the lowest
            // such limit is kept.
            if (qui == v && EstAtout(c) && c < haute && (borne == 0 || haute < borne))
                borne = haute;
            if (c != Excuse)
                haute = std::max<int>(haute, c);
        }
    }
    auto libre = [](int c) { return nonjouee(Tcarte(c)) && !dansLeChien(c); };
    const Tcarte sienne = jou[preneur()].carte;
    bool auDessus = false;
    int libres = 0;
    for (int c = Petit; c <= VingtEtUn; ++c)
        if (libre(c)) {
            ++libres;
            auDessus = auDessus || c > sienne;
        }
    if (!auDessus)
        return false;
    // With no limit known, more than two trumps must still be unplaced for v to be credited with
    // one.
    if (borne == 0)
        return libres > 2;
    // With a limit, v needs an unplaced trump between the best on the table and that limit.
    const int forte = Uia::forte;
    if (forte >= borne)
        return false;
    for (int c = std::max(forte, int(Petit)); c <= borne && c <= VingtEtUn; ++c)
        if (libre(c))
            return true;
    return false;
}

// Guesses whether the defence will win the trick, so that defausse can add points to it. Any one
// rule is enough; none turns a true answer back to false.
bool evalupli(std::uint8_t q, std::uint8_t s)
{
    const std::uint8_t T = preneur();
    const Tjou &P = jou[T];
    int m = 0;
    for (int i = 1; i <= nombre(); ++i)
        m = std::max<int>(m, Uextensions::pli[i]);
    bool r = false;
    if (s < 4 && appartient(false, s)) {
        int maitresse = 0;
        for (int k = 1; k <= 14; ++k)
            if (!joueeAvant(CarteDe(s, k)))
                maitresse = CarteDe(s, k);
        for (int v = 1; v <= nombre(); ++v) {
            if (v == q || v == T || jou[v].joue)
                continue;
            const Tjou &j = jou[v];
            // In the taker's suit, a void partner counts if he may ruff. Otherwise the suit's best
            // unplayed card must beat the table once the taker has played, or already be beaten
            // while he has not.
            if (j.coupe[s] ? (!j.pisse && restelapoignee())
                           : (P.joue ? maitresse > m : maitresse < m))
                r = true;
        }
    }
    if (s < 4 && appartient(true, s) && P.pisse)
        r = true;
    if (EstAtout(P.carte) && s <= 4)
        for (int v = 1; v <= nombre(); ++v)
            if (v != q && v != T && !jou[v].joue && !jou[v].pisse && jou[v].coupe[s]
                && peutmonter(std::uint8_t(v)))
                r = true;
    if (!P.joue && s == 4) {
        bool plusHaut = false;
        for (int c = Uia::forte + 1; c <= VingtEtUn; ++c) {
            if (c < Petit)
                continue;
            bool surTable = false;
            for (int i = 1; i <= nombre(); ++i)
                surTable = surTable || Uextensions::pli[i] == c;
            plusHaut = plusHaut || (!joueeAvant(c) && !surTable);
        }
        // No trump above the best one on the table is left, so the taker cannot overtake it.
        if (!plusHaut)
            r = true;
    }
    const int avantDernier = nombre() == 4 ? 17 : nombre() == 3 ? 22 : 0;
    if (Uia::nbplis == avantDernier && !joueeAvant(Excuse))
        r = true;
    if (P.joue && Uia::meneur != T)
        r = true;
    // The Excuse does not win the trick, so the taker has given it up.
    if (P.carte == Excuse)
        r = true;
    return r;
}

bool bdc_verifie(std::uint8_t q)
{
    const std::uint8_t T = preneur();
    const std::uint8_t S = covleurencours();
    if (!appartient(false, S) && S != covleurdemandee(T))
        return false;
    if (!defensepasnue(q) || Uia::entame < 1 || Uia::entame > nombre() || plusdatout(Uia::entame))
        return false;
    Tcarte H = 0;
    for (int c = Petit; c <= VingtEtUn; ++c)
        if (nonjouee(Tcarte(c)))
            H = Tcarte(c);
    // The highest unplayed trump must not be known to be the taker's, or the defence could not
    // count on it.
    if (H == 0 || dansLeChien(H))
        return false;
    for (int s = 0; s <= 3; ++s)
        if (jou[T].coupe[s] && nonjouee(Roi(s)))
            return true;
    return false;
}

// False only when the seat holds dame and cavalier together in a suit of fewer than four cards.
bool paspetitmariage(std::uint8_t q, std::uint8_t s)
{
    if (s > 3)
        return true;
    return !(jou[q].coul[s] < 4 && tient(q, Dame(s)) && tient(q, CarteDe(s, 12)));
}

// ---- Card choice -----------------------------------------------------------------------------

Tcarte nimporte(std::uint8_t q)
{
    // Takes the first legal card in card order and leaves the Petit for last, even after the
    // Excuse, since losing it costs the most.
    for (int c = 1; c <= NbCartes; ++c)
        if (c != Petit && tient(q, c) && Uia::peutjouer(q, Tcarte(c)))
            return Tcarte(c);
    return tient(q, Petit) ? Petit : Aucune;
}

// Follows suit if possible, otherwise ruffs, otherwise discards, which is the order the rules of
// tarot impose.
Tcarte FFTrepond(std::uint8_t q)
{
    const std::uint8_t s = covleurencours();
    if (s < 4) {
        if (existencore(q, s))
            return repondcoul(q, s);
        if (existencore(q, 4))
            return coupe(q, s);
        return defausse(q, s);
    }
    if (existencore(q, 4))
        return repondatout(q);
    return defausse(q, 4);
}

// Chooses the seat's card and makes sure it is held and legal. The known dog is refreshed first,
// because the rules called below read it.
Tcarte FFTjoue(std::uint8_t q)
{
    const bool avecChien = !ChienMisDeCote(Uextensions::Cmax);
    vuchien = avecChien ? Uia::chien : TEnsCartes{};
    vuchiendeb = avecChien ? Uia::chiendeb : TEnsCartes{};
    const std::uint8_t T = preneur();
    if (vuchiendeb.has(Petit) || (T >= 1 && T <= 5 && jou[T].poignee.has(Petit)) || joueeAvant(Petit))
        ambulanceok = true;

    // Number of tricks in the deal: 18 for four players, 24 for three. In the last one a single
    // card is left, so there is nothing to choose.
    const int L = 72 / nombre();
    if (Uia::nbplis == L)
        return nimporte(q);
    const std::uint8_t e = Uia::entame;
    Tcarte c = q == e ? FFTdebute(q) : FFTrepond(q);
    // After a led Excuse the second player sets the suit, so he chooses as a leader would.
    if (e >= 1 && e <= nombre() && jou[e].carte == Excuse && q == e % nombre() + 1)
        c = FFTdebute(q);
    // The Excuse is lost if kept for the last trick, so it goes now, whatever was chosen above.
    // While the defence has no trick it is kept, since a slam changes that rule.
    if (Uia::nbplis == L - 1 && tient(q, Excuse) && !toujoursvrai())
        c = Excuse;
    // These counters must be updated before the fallback replaces c, or the reason would be lost.
    if (c == Aucune)
        ++Replis.aucune;
    else if (!tient(q, c))
        ++Replis.horsMain;
    else if (!Uia::peutjouer(q, c))
        ++Replis.refusee;
    if (c == Aucune || !tient(q, c) || !Uia::peutjouer(q, c))
        c = nimporte(q);
    if (c == Aucune)
        ++Replis.sansCarte;
    return c;
}

// Decides on the poignée in the first trick and picks the trumps to show. The count is taken from
// the seat encour, the shown cards from q.
void FFTchoisiPoignee(std::uint8_t q)
{
    if (Uia::nbplis != 1 || q < 1 || q > nombre())
        return;
    const std::uint8_t e = Uextensions::encour;
    int n = jou[e].coul[4];
    const bool v21 = tient(q, VingtEtUn), excuse = tient(q, Excuse), petit = tient(q, Petit);
    if (n >= 10) {
        // Cards 76, 75 and 74 are trumps 20, 19 and 18. With exactly ten trumps and no 21, at
        // least two of them are needed to announce.
        const int hauts = tient(q, 76) + tient(q, 75) + tient(q, 74);
        if (n == 10 && !v21 && hauts < 2)
            n = 0;
        // Without the Petit, holding just one of the 21 and the Excuse keeps the hand silent,
        // unless 21, 20 and 19 are all there.
        if (!petit && v21 != excuse && !(v21 && tient(q, 76) && tient(q, 75)))
            n = 0;
    }
    if (const TGenrePoignee g = PoigneePour(n, nombre()); g != TGenrePoignee::Aucune)
        jou[e].genrePoignee = g;
    const int K = Uextensions::NbCartPoignee();
    if (K <= 0)
        return;
    Tjou &j = jou[q];
    j.poignee.clear();
    int C = 0;
    for (int c = Petit; c <= VingtEtUn; ++c)
        if (j.jeu.has(c)) {
            j.poignee.add(c);
            ++C;
        }
    // The Excuse is shown only to fill up the number, as it tells the table that no trump is
    // hidden.
    if (C < K && excuse)
        j.poignee.add(Excuse);
    // Show the lowest trumps, but keep those the taker took from the dog in view.
    const bool avecChien = !ChienMisDeCote(Uextensions::Cmax);
    // Starts at 76, so the 21 stays in view. With trumps 1 to 11 and 21, none from the dog and ten
    // to show, 11 and 10 are taken out.
    for (int c = 76; c >= Petit && C > K; --c)
        if (j.poignee.has(c) && !(avecChien && Uia::chiendeb.has(c))) {
            j.poignee.remove(c);
            --C;
        }
    // If the dog's trumps alone still exceed the number, they are removed too, highest first.
    for (int c = 76; c >= Petit && C > K; --c)
        if (j.poignee.has(c)) {
            j.poignee.remove(c);
            --C;
        }
}

// ---- Discards --------------------------------------------------------------------------------

namespace {

// The lowest held card among the ranks, ties going to the suit given up last; or the highest,
// ties going to the suit given up first.
Tcarte selonHierarchie(std::uint8_t q, int r1, int r2, bool plusHauteCarte)
{
    // Rank comes before suit: all four suits are tried at one rank before the next, so the
    // hierarchy only settles ties.
    for (int k = 0; k <= r2 - r1; ++k) {
        const int r = plusHauteCarte ? r2 - k : r1 + k;
        for (int i = 0; i <= 3; ++i) {
            const int s = hierarchie[plusHauteCarte ? i : 3 - i];
            if (s <= 3 && tient(q, CarteDe(s, r)))
                return CarteDe(s, r);
        }
    }
    return Aucune;
}

} // namespace

// The taker just throws low. A defender looks first for losers once the taker is out of trumps,
// then gives points if the trick looks won, then throws low.
Tcarte defausse(std::uint8_t q, std::uint8_t s)
{
    if (q == preneur())
        return lachebasse(q);
    Tcarte c = Aucune;
    if (plusdatout(preneur()))
        c = lacheperdantes(q);
    if (c == Aucune && evalupli(q, s))
        c = sauvpoint(q);
    if (c == Aucune)
        c = lachebasse(q);
    return c;
}

Tcarte lachebasse(std::uint8_t q)
{
    hierarchiedescouleurs();
    const bool defenseur = q != preneur();
    Tcarte c = Aucune;
    for (int s = 0; s <= 3 && c == Aucune; ++s) {
        if (!appartient(defenseur, std::uint8_t(s))) {
            const int h = jenaicombien(q, std::uint8_t(s));
            const Tcarte haute = plusHaute(q, s);
            int a = 0, o = 0;
            for (int r = 1; r <= 14; ++r) {
                const Tcarte k = CarteDe(s, r);
                if (!joueeAvant(k) && (haute == Aucune || k > haute))
                    ++a;
                if (!tient(q, k) && !joueeAvant(k))
                    ++o;
            }
            // a counts unplayed cards above the seat's best, o those held elsewhere. Holding 3 and
            // 5 in an untouched suit gives h = 2 and a = 9, so the 3 can go. A suit in which the
            // seat announced a guard is left alone.
            if ((h < a || (a < h && o < h)) && !FFTJou[q].Signaltenue[s])
                c = plusBasse(q, s, 1, 13);
        } else {
            // In the side's own suit only cards up to the 10 are given, to keep its honours.
            c = plusBasse(q, s, 1, 10);
        }
    }
    if (c == Aucune)
        c = selonHierarchie(q, 1, 10, false);
    if (c == Aucune && tient(q, Excuse))
        c = Excuse;
    if (c == Aucune)
        c = selonHierarchie(q, 11, 14, false);
    // Replaces the choice above: as last player, the taker spends the Excuse on a trick worth
    // fewer than 2 points.
    if (!defenseur && tient(q, Excuse) && !pasdernier(q) && pointsurtable() < 2)
        c = Excuse;
    return c;
}

// Looks in the taker's suits for cards that cannot win, keeping those that may. Later suits
// replace earlier ones, and Aucune means there is nothing to spare.
Tcarte lacheperdantes(std::uint8_t q)
{
    Tcarte c = Aucune;
    for (int s = 0; s <= 3; ++s) {
        if (!appartient(false, std::uint8_t(s)))
            continue;
        Tcarte P = 0;
        int N = 0;
        for (int r = 1; r <= 14; ++r)
            if (nonjouee(CarteDe(s, r))) {
                P = CarteDe(s, r);
                ++N;
            }
        if (P == 0)
            continue;
        P = std::min(P, Tcarte(CarteDe(s, 10)));
        if (N > 1 && tient(q, P) && RangDe(P) > 1) {
            const Tcarte b = plusBasse(q, s, 1, RangDe(P) - 1);
            if (b != Aucune)
                c = b;
        }
        const Tcarte haute = plusHaute(q, s);
        if (haute != Aucune) {
            int C = 0;
            for (int k = haute; k <= P; ++k)
                C += nonjouee(Tcarte(k));
            // If the 8 is the best card left and is held alone, both counts are 1 and it is kept.
            // With the 5 beside it the seat has 2 cards against C = 1, so the 5 goes.
            if (jenaicombien(q, std::uint8_t(s)) != C)
                c = plusBasse(q, s);
        }
    }
    return c;
}

// Tries the sources of points in turn, from the honours most at risk to any honour at all, and
// falls back on a low card. The first one found is kept.
Tcarte sauvpoint(std::uint8_t q)
{
    hierarchiedescouleurs();
    Tcarte c = Aucune;
    if (jou[preneur()].pisse)
        c = dcnonposee(q);
    if (c == Aucune)
        c = rdcdefense(q);
    if (c == Aucune)
        c = valets(q);
    if (c == Aucune)
        c = rdcattaque(q);
    if (c == Aucune)
        c = selonHierarchie(q, 11, 14, true);
    if (c == Aucune)
        c = lachebasse(q);
    return c;
}

Tcarte dcnonposee(std::uint8_t q)
{
    Tcarte c = Aucune;
    for (int s = 0; s <= 3; ++s) {
        const Tcarte cav = CarteDe(s, 12), dame = Dame(s);
        if (!tient(q, cav) && !tient(q, dame))
            continue;
        const int n = jenaicombien(q, std::uint8_t(s));
        // While the roi is out, a cavalier needs two other cards beside it and a dame needs one.
        // Once it has been played, a cavalier needs one and a dame none.
        const int t = joueeAvant(Roi(s)) ? 0 : 1;
        if (tient(q, cav) && n < t + 2)
            c = cav;
        if (tient(q, dame) && n < t + 1)
            c = dame;
    }
    return c;
}

Tcarte rdcdefense(std::uint8_t q)
{
    Tcarte c = Aucune;
    int meilleur = 0;
    for (int s = 0; s <= 3; ++s) {
        if (!appartient(true, std::uint8_t(s)) || FFTJou[q].Signaltenue[s])
            continue;
        const Tcarte h = plusHaute(q, s, 12, 14);
        // On equal ranks the later suit wins, because of the >=.
        if (h != Aucune && RangDe(h) >= meilleur) {
            meilleur = RangDe(h);
            c = h;
        }
    }
    return c;
}

Tcarte valets(std::uint8_t q)
{
    Tcarte c = Aucune;
    for (int s = 0; s <= 3; ++s)
        if (!FFTJou[q].Signaltenue[s] && tient(q, CarteDe(s, 11)))
            c = CarteDe(s, 11);
    return c;
}

// Gives an honour only if the card just below it is held too, so a near equal stays in the suit.
// The tests go up in rank, and a later match replaces an earlier one: valet, cavalier and dame
// together give the dame.
Tcarte rdcattaque(std::uint8_t q)
{
    Tcarte c = Aucune;
    for (int s = 0; s <= 3; ++s) {
        if (!appartient(false, std::uint8_t(s)))
            continue;
        auto a = [&](int r) { return tient(q, CarteDe(s, r)); };
        if (a(11) && a(10))
            c = CarteDe(s, 11);
        if (a(11) && a(12) && a(10))
            c = CarteDe(s, 12);
        if (a(12) && a(13) && a(11))
            c = CarteDe(s, 13);
        if (a(13) && a(14))
            c = CarteDe(s, 14);
    }
    return c;
}

} // namespace Ufftia
