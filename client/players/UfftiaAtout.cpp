// The signalling player with trumps: trumping a suit it is void in, answering a trump lead,
// the estimates about trumps and the Petit they rest on, and the texts its traces are made of.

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

// Picks the trump a seat plays when it is void in the suit led or when trumps are led, and turns
// seats, suits and cards into text. coupe and repondatout each split into a taker's and a
// defender's branch and run their rules in order, so a later assignment replaces an earlier
// choice. The estimates weigh the seat's trumps against those still out, and their answers decide
// between winning cheaply, winning high and giving up the Petit. Trumps run from 57, the Petit, to
// 77, with the Excuse above them and 255 for no card.
std::uint8_t suivant(std::uint8_t q) { return std::uint8_t(q % nombre() + 1); }

// The lowest held trump 58..77 above the given card.
Tcarte atoutAuDessus(std::uint8_t q, int f) { return atoutBas(q, std::max(58, f + 1), VingtEtUn); }

// The highest trump 58..77 still out; 255 when none.
Tcarte plusHautAtoutDehors()
{
    // Trumps in the asking seat's own hand count as out too, so a caller that cares who holds the
    // result must check it with tient.
    for (int c = VingtEtUn; c >= 58; --c)
        if (nonjouee(Tcarte(c)))
            return Tcarte(c);
    return Aucune;
}

int atoutsTenus(std::uint8_t q)
{
    // The Petit counts here and the Excuse does not.
    int n = 0;
    for (int c = Petit; c <= VingtEtUn; ++c)
        n += tient(q, c);
    return n;
}

int siegesHabilles()
{
    // The result can be 0, so callers test it before dividing by it.
    int n = 0;
    for (int v = 1; v <= nombre(); ++v)
        n += !jou[v].pisse;
    return n;
}

} // namespace

// ---- Estimates -------------------------------------------------------------------------------

bool coupeseul(std::uint8_t s, std::uint8_t q)
{
    // The answer is settled by successive replacements: a void seat that can still trump makes it
    // false, then premiertour decides for the taker, and the last test wins over both.
    const std::uint8_t T = preneur();
    bool r = true;
    for (int v = 1; v <= nombre(); ++v)
        if (v != q && s <= 4 && jou[v].coupe[s] && !jou[v].pisse)
            r = false;
    if (s <= 3) {
        int joues = 0;
        // Once more than 8 of the fourteen cards are gone, at most 5 are left to go round, too few
        // to count on the other seats following suit.
        for (int k = CarteDe(s, 1); k <= CarteDe(s, 14); ++k)
            joues += joueeAvant(k) || (q == T && vuchien.has(k));
        if (joues > 8)
            r = false;
    }
    if (q == T)
        r = premiertour(s);
    if (!pasdernier(q) || (q != T && jou[T].joue))
        r = true;
    return r;
}

bool coupossible(std::uint8_t q, std::uint8_t s)
{
    // Seats not known to be void share what is left of the suit. The early return for none of them
    // also keeps the divisions below from dividing by zero.
    int presents = 0;
    for (int v = 1; v <= nombre(); ++v)
        presents += !(s <= 4 && jou[v].coupe[s]);
    if (presents == 0)
        return true;
    bool r = true;
    if (!jou[q].coupe[s]) {
        // Integer division gives 0 when fewer cards are left than seats to share them: 3 cards
        // over 4 seats is 0, so at least one of those seats must be out of the suit.
        int restent = 0;
        for (int k = CarteDe(s, 1); s <= 3 && k <= CarteDe(s, 14); ++k)
            restent += !joueeAvant(k);
        r = restent / presents == 0;
    }
    if (jou[q].pisse)
        r = false;
    int atouts = 21;
    for (int c = Petit; c <= VingtEtUn; ++c)
        atouts -= joueeAvant(c);
    if (atouts / presents == 0)
        r = true;
    return r;
}

Tcarte intermediaire(std::uint8_t q)
{
    // The search starts at 73, the 17 of trumps, which keeps the 18 to 21 in hand; a seat that
    // could win only with those gets 255.
    for (int c = 73; c >= Petit; --c)
        if (tient(q, c) && bat(Tcarte(c)))
            return Tcarte(c);
    return Aucune;
}

bool petitaubout(std::uint8_t q)
{
    // O counts the trumps and the Excuse still out, the seat's own included, and M those it holds,
    // so O - M is what the others have.
    int O = 0, M = 0;
    for (int c = Petit; c <= Excuse; ++c)
        if (nonjouee(Tcarte(c))) {
            ++O;
            M += tient(q, c);
        }
    // A missing Excuse cannot capture the Petit, so when it is the one card the others have, it is
    // dropped and M == O can hold.
    if (O - M == 1 && !tient(q, Excuse) && !joueeAvant(Excuse))
        --O;
    if (M == O)
        return true;
    const int T = siegesHabilles();
    // With fewer than two seats left holding trumps there is no share to reckon with.
    if (T < 2)
        return false;
    // An even share plus one stands for the trumps a seat may have to follow. With O = 12 and T =
    // 4 the part is 4, so L = 1 asks for M >= 5; with a larger L the last test still accepts M
    // above 4 * 3 / 2 = 6.
    const int part = O / T + 1;
    const int L = std::max(compteperdantes(q) - 1, 0);
    if (part + L <= M)
        return true;
    if (O - M == 72 / nombre() - Uia::nbplis && T == 2)
        return false;
    return part * 3 / 2 < M;
}

Tcarte maxipoignee(std::uint8_t v)
{
    // Only a handful that shows the Excuse is read; without it the answer is 255, whatever trumps
    // were shown.
    const TEnsCartes &p = jou[v].poignee;
    if (!p.has(Excuse))
        return Aucune;
    for (int c = VingtEtUn; c >= Petit; --c)
        if (p.has(c) && nonjouee(Tcarte(c)))
            return Tcarte(c);
    return Aucune;
}

bool bientotplusmaitre(std::uint8_t q)
{
    // Each unplayed trump above the seat's best can beat one of its own. Holding 60 and 70 with
    // three higher ones unplayed gives 2 <= 3, hence true; a seat without trumps also gets true.
    const Tcarte h = atoutHaut(q, Petit, VingtEtUn);
    int a = 0;
    for (int c = (h == Aucune ? Petit : h + 1); c <= VingtEtUn; ++c)
        a += !joueeAvant(c);
    return atoutsTenus(q) <= a;
}

bool superdeuxtiers(std::uint8_t q)
{
    // The total includes the seat's own trumps. With 12 out, 12 * 2 / 3 is 8, so the seat needs at
    // least 9 of them.
    int dehors = 0;
    for (int c = Petit; c <= VingtEtUn; ++c)
        dehors += nonjouee(Tcarte(c));
    return dehors * 2 / 3 < atoutsTenus(q);
}

Tcarte metgros(std::uint8_t q)
{
    // The choice ignores the card now winning the trick, so a caller that needs to win must check
    // the result with bat.
    const Tcarte c = atoutHaut(q, 58, VingtEtUn);
    if (c != Aucune)
        return c;
    if (tient(q, Excuse))
        return Excuse;
    return tient(q, Petit) ? Petit : Aucune;
}

Tcarte montenormal(std::uint8_t q)
{
    // Overtrumps with the cheapest card that does it, and otherwise throws the lowest trump,
    // falling back on the Excuse and then the Petit.
    Tcarte R = atoutAuDessus(q, Uia::forte);
    if (R == Aucune)
        R = atoutBas(q, 58, VingtEtUn);
    if (R == Aucune && tient(q, Excuse))
        R = Excuse;
    if (R == Aucune && tient(q, Petit))
        R = Petit;
    if (tient(q, Petit)) {
        int autres = 0;
        Tcarte x = Aucune;
        for (int c = 58; c <= VingtEtUn; ++c)
            if (tient(q, c)) {
                ++autres;
                x = Tcarte(c);
            }
        const std::uint8_t T = preneur();
        Tcarte y = Aucune;
        for (int c = VingtEtUn; c >= 58 && y == Aucune; --c)
            if (!joueeAvant(c) && jou[T].carte != c && !tient(q, c))
                y = Tcarte(c);
        // The only trump that could beat the last one is already known to be the taker's. The
        // Petit goes only where the rule of play allows it: not while the other trump can
        // overtrump the winning card.
        const bool doitMonter = EstAtout(Uia::forte) && x != Aucune && x > Uia::forte;
        // With x = 76, 75 and 77 played and y = 74 shown by the taker, x is the master trump and
        // worth keeping, so the Petit goes instead unless a trump below 76 is winning the trick.
        if (autres == 1 && y != Aucune && y < x && (jou[T].poignee.has(y) || vuchiendeb.has(y)) && !doitMonter)
            R = Petit;
    }
    return R;
}

bool defenseul(std::uint8_t q)
{
    const std::uint8_t T = preneur();
    // A includes the Excuse and O includes the seat's own cards. With O = 13 the first test needs
    // A >= 7.
    int A = 0, O = 0;
    for (int c = Petit; c <= Excuse; ++c) {
        A += tient(q, c);
        O += nonjouee(Tcarte(c));
    }
    if (O / 2 < A)
        return true;
    const int Tn = siegesHabilles();
    // A holding above the average is enough only if the taker showed no handful, and then with two
    // of the five highest cards still out or a place right after a taker who is winning.
    if (Tn > 0 && O / Tn < A && jou[T].poignee.empty()) {
        int vus = 0, miens = 0;
        for (int c = Excuse; c >= Petit && vus < 5; --c)
            if (nonjouee(Tcarte(c))) {
                ++vus;
                miens += tient(q, c);
            }
        if (miens >= 2 || (Uia::meneur == T && q == suivant(T)))
            return true;
    }
    // D is the highest trump up to 76 whose place is not known: not held, not in the taker's
    // handful and not seen in the dealt dog.
    int D = 0;
    for (int c = 76; c >= Petit && D == 0; --c)
        if (nonjouee(Tcarte(c)) && !tient(q, c) && !jou[T].poignee.has(c) && !vuchiendeb.has(c))
            D = c;
    if (D == 0)
        return true;
    for (int c = D + 1; c <= VingtEtUn; ++c)
        if (!tient(q, c) && !joueeAvant(c) && A > 0)
            --A;
    return A == 0;
}

// ---- Trumping --------------------------------------------------------------------------------

Tcarte coupe(std::uint8_t q, std::uint8_t s)
{
    const std::uint8_t T = preneur();
    const Tcarte f = Uia::forte;
    const int pts = pointsurtable();
    Tcarte P = Aucune;
    if (q == T) {
        // The taker risks the Petit only while no trump is winning the trick and petitaubout gives
        // no hope of keeping it to the end.
        if (tient(q, Petit) && !petitaubout(q) && coupeseul(s, q) && f < Petit
            && (premiertour(s) || !pasdernier(q)))
            P = Petit;
        if (!coupeseul(s, q) && f < VingtEtUn && pts > 3) {
            if (pasdernier(q)) {
                P = metgros(q);
                if (!bat(P))
                    P = petitatout(q);
            }
            if (P == Aucune)
                P = petitatout(q);
        }
        // A trick worth nothing is a cheap place for the Excuse, so it replaces a trump already
        // picked, but not the Petit.
        if (P != Petit && tient(q, Excuse) && pts == 0 && !pasdernier(q))
            P = Excuse;
        if (P == Aucune && tient(q, Excuse) && pts == 0 && jou[suivant(q)].coupe[s])
            P = Excuse;
        if (P == Aucune) {
            P = atoutAuDessus(q, f);
            if (P == Aucune && tient(q, Excuse))
                P = Excuse;
        }
        if (P == Aucune) {
            P = atoutBas(q, 58, VingtEtUn);
            if (P == Aucune && tient(q, Excuse))
                P = Excuse;
        }
    } else {
        const bool preneurJoue = jou[T].joue;
        const bool preneurGagne = Uia::meneur == T;
        if (!tient(q, Petit) || (superdeuxtiers(q) && !jou[T].pisse)) {
            if (pasaufond(q) && !preneurJoue && coupossible(T, s)) {
                if (pts < 3) {
                    // On a cheap trick the loop keeps the highest winning trump below H: holding
                    // 60, 70 and 77 with H = 77, the seat plays 70 and saves the 77.
                    const Tcarte H = plusHautAtoutDehors();
                    P = Aucune;
                    for (int c = 58; c <= VingtEtUn; ++c)
                        if (tient(q, c) && bat(Tcarte(c)) && H != Aucune && c < H)
                            P = Tcarte(c);
                    // If the seat just before the taker is void as well, the choice is dropped and
                    // the later rules pick again.
                    if (!devant(q)) {
                        for (int v = 1; v <= nombre(); ++v)
                            if (suivant(std::uint8_t(v)) == T && jou[v].coupe[s])
                                P = Aucune;
                    }
                } else {
                    P = metgros(q);
                }
            }
            if (preneurJoue && !preneurGagne && tient(q, Excuse) && P == Aucune)
                P = Excuse;
            const std::uint8_t v = petitestsignale();
            if (preneurJoue && v != 255 && jou[v].coupe[s] && jou[v].joue)
                P = atoutAuDessus(q, std::max<int>(jou[v].maximum, f));
            std::uint8_t d = 255;
            for (int w = 1; w <= nombre(); ++w)
                if (w != T && w != q && !jou[w].joue && jou[w].coupe[s])
                    d = std::uint8_t(w);
            if (preneurJoue && d != 255 && bientotplusmaitre(q))
                P = atoutAuDessus(q, std::max<int>(jou[d].maximum, f));
        } else {
            // The Petit is held in this branch, so metgros returns a card; the tests that follow
            // only decide whether the Petit goes now.
            P = metgros(q);
            if (preneurJoue && !preneurGagne && (P < f || P == Excuse) && restepaseul(q))
                P = Petit;
            if (preneurJoue && f < Petit && restepaseul(q))
                P = Petit;
            if (EstAtout(f) && !preneurGagne) {
                bool dessus = false;
                // If no trump above the winning one is out, the taker cannot win the trick back
                // from the defence, so the Petit can go on it.
                for (int c = f + 1; c <= VingtEtUn; ++c)
                    dessus = dessus || nonjouee(Tcarte(c));
                if (!dessus)
                    P = Petit;
            }
            const Tcarte mp = maxipoignee(T);
            if (mp != Aucune && mp < f && !preneurGagne)
                P = Petit;
        }
        // This can turn an Excuse into 255 when no trump up to 73 wins; the searches below then
        // pick a trump or come back to the Excuse.
        if ((P == Aucune || P == Excuse) && !devant(q) && coupeseul(s, q) && Uia::entame == T
            && atoutsTenus(q) < 5)
            P = intermediaire(q);
        if (P == Aucune)
            P = atoutAuDessus(q, f);
        if (P == Aucune)
            P = atoutBas(q, 58, VingtEtUn);
    }
    if (P == Aucune && tient(q, Excuse))
        P = Excuse;
    if (P == Aucune && tient(q, Petit))
        P = Petit;
    return P;
}

// ---- Answering a trump lead ------------------------------------------------------------------

Tcarte repondatout(std::uint8_t q)
{
    const std::uint8_t T = preneur();
    const Tcarte f = Uia::forte;
    const int pts = pointsurtable();
    Tcarte P = Aucune;
    if (q == T) {
        if (pts > 3 && pasdernier(q)) {
            P = metgros(q);
            // petitatout looks only above the winning card, so after a failed metgros it finds
            // nothing, and without the Excuse the choice falls to montenormal.
            if (!bat(P)) {
                P = petitatout(q);
                if (tient(q, Excuse))
                    P = Excuse;
            }
        }
        // A result of 255 from chasse means the taker has no trump hunt to pursue.
        if (P == Aucune && tient(q, Excuse) && pts == 0 && chasse(q) == Aucune)
            P = Excuse;
        if (P == Aucune)
            P = montenormal(q);
        return P;
    }
    const bool preneurJoue = jou[T].joue;
    const bool preneurGagne = Uia::meneur == T;
    if (tient(q, Petit)) {
        if (!defenseul(q)) {
            P = metgros(q);
            if (Uia::entame != T && tient(q, Excuse))
                P = Excuse;
            // With h below f no held trump can win. The Petit then goes to a trick the defence is
            // winning, or, while the taker is winning, on the chance that a defender still to play
            // can go higher.
            const Tcarte h = atoutHaut(q, Petit, VingtEtUn);
            if (h != Aucune && h < f) {
                if (preneurJoue && !preneurGagne)
                    P = Petit;
                if (preneurGagne)
                    for (int v = 1; v <= nombre(); ++v)
                        if (v != q && !jou[v].joue && peutmonter(std::uint8_t(v)))
                            P = Petit;
            }
        } else {
            P = tient(q, Excuse) ? Excuse : montenormal(q);
        }
        // The taker may still overtrump, so the highest trump replaces the choices above; the two
        // tests below can bring the Petit back.
        if (!preneurJoue)
            P = metgros(q);
        bool dessus = false;
        for (int c = f + 1; c <= VingtEtUn; ++c)
            dessus = dessus || nonjouee(Tcarte(c));
        if (EstAtout(f) && !dessus && !preneurGagne)
            P = Petit;
        if (preneurJoue && !preneurGagne && f > Petit && f <= VingtEtUn && atoutBas(q, f, VingtEtUn) == Aucune)
            P = Petit;
    }
    // Only seats without the Petit get here, since metgros and montenormal both return a card when
    // it is held.
    if (P == Aucune) {
        const Tcarte H = plusHautAtoutDehors();
        const std::uint8_t L = Uia::entame;
        if (devant(q) && !preneurJoue && !(L >= 1 && L <= 4 && FFTJou[L].DeuxPour1)
            && Uia::meneur == suivant(T) && H != Aucune) {
            // Starting just below H takes the highest trump that wins without spending the master.
            for (int c = H - 1; c >= 58; --c)
                if (tient(q, c) && bat(Tcarte(c))) {
                    P = Tcarte(c);
                    break;
                }
        }
        // No trump still out beats H, so playing it secures the points before the taker's turn.
        if (H != Aucune && f < H && pts > 3 && pasdernier(q) && !preneurJoue && tient(q, H))
            P = H;
        if (preneurJoue && bientotplusmaitre(q) && L == T && q == suivant(T)) {
            const Tcarte h = atoutHaut(q, 58, VingtEtUn);
            if (bat(h))
                P = h;
        }
        if (!premiertour(4) && tient(q, Excuse) && !devant(q) && pts < 3)
            P = Excuse;
        if (P == Aucune)
            P = montenormal(q);
    }
    return P;
}

// ---- Texts of the traces ---------------------------------------------------------------------

QString saikissa(std::uint8_t seat)
{
    switch (seat) {
    case 1: return QStringLiteral("sud");
    case 2: return QStringLiteral("est");
    case 3: return QStringLiteral("nord");
    case 4: return QStringLiteral("ouest");
    default: return {};
    }
}

QString saikelkarte(Tcarte c)
{
    if (c == Petit)
        return QStringLiteral("petit");
    if (c == Excuse)
        return QStringLiteral("excuse");
    // Trump numbers start after 56, so 58 reads as 2 and 77 as 21.
    if (c > Petit && c <= VingtEtUn)
        return QString::number(c - 56) + QStringLiteral(" d'atout");
    if (c < 1 || c > 56)
        return QStringLiteral("ERREUR");
    static const char *const couleurs[] = {" de coeur", " de pique", " de carreau", " de trèfle"};
    static const char *const figures[] = {"valet", "cavalier", "dame", "roi"};
    // Ranks 11 to 14 index the figures from 0, so rank 14 takes "roi" at index 3.
    const int r = RangDe(c);
    const QString rang = r >= 11 ? QString::fromUtf8(figures[r - 11]) : QString::number(r);
    return rang + QString::fromUtf8(couleurs[SuiteDe(c)]);
}

QString coul2text(std::uint8_t suit)
{
    static const char *const noms[] = {"coeur", "pique", "carreau", "trèfle", "atout"};
    // Suit 4 is trumps; any larger value, such as 255, gives a null string.
    return suit <= 4 ? QString::fromUtf8(noms[suit]) : QString();
}

QString bool2text(bool b) { return b ? QStringLiteral(" vrai") : QStringLiteral(" faux"); }

} // namespace Ufftia
