// The signalling player's bidding and discard, the boldness, and the computer replay of a
// finished local deal with its match points.

#include "players/Ualtern.h"

#include "game/Uextensions.h"
#include "game/UextensionsDonne.h"
#include "game/UextensionsMode.h"
#include "game/UextensionsStades.h"
#include "game/Ufinpartie.h"
#include "game/UinterfaceEtat.h"
#include "game/Uoptions.h"
#include "players/UIADLL.h"
#include "players/Ufftia.h"
#include "game/Uia.h"
#include "game/UiaSuivi.h"
#include "game/UreseauTable.h"
#include "players/UiaClassique.h"
#include "players/UiaDispatch.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace Ualtern {

// Running total of match points, counted from seat 1's side. A scored replay adds to it, and so
// does one where everyone passes; stopping a replay midway adds nothing.
double totptsmatch;
bool iareplayencours = false;
// The saved delays and click waits mean something only while optionsARendre is true. IAReplay
// copies each one before changing the option it comes from.
std::uint8_t SavDelaiPli, SavDelaiCarte, SavDelaiContrat;
bool SavAttPliClick, SavAttCartClick, SavAttContratClick;
Arr<Tpli, 1, 24> Savlesplis;
Tdonne savdonneencours;
TEnsCartes savchien;
std::uint8_t savcmeneur, savcmax;
// The real bids by seat, copied before the replay sets the table up again, because the bidding
// loop repeats them for the seats that are not human.
Arr<std::uint8_t, 1, 5> IARcontrat;
// The attack's points in the last scored replay; iareplaycalcule shows them negated, as the
// defence's score.
std::int32_t IARpts;
std::function<void(bool positif, const QString &texte, const QString &bulle)> AffichePM;
// Boldness by seat, kept by gain between -10 and 10. evalSelon subtracts it from each bidding
// threshold: at 6, a Petite needs more than 28 points instead of more than 34.
Arr<std::int8_t, 1, 5> temerite;
// Deals lost, then deals won, by seat; the order matters to the structured binding in gain.
Arr<std::array<std::int32_t, 2>, 1, 5> resultats;

namespace {

// What the end-of-deal window and its buttons read of the real deal, beyond the copies the
// replay keeps by name: the replay overwrites it all, and it comes back when the replay ends
// or is left, so that the review, the hands and the next deal see the real deal again.
struct TDonneReelle {
    Arr<Tjou, 1, 5> jou;
    TEnsCartes chiendeb;
    QByteArray chiencrypte, chiendebcrypte;
    std::uint8_t appele = 0, appelee = 255;
    bool appel = false;
    std::uint8_t nbplis = 0, entame = 0, meneur = 0, entameprec = 0, encourp = 0, encour = 0, NumTour = 0;
    std::uint8_t QuiChelem = 0;
    Arr<Tcarte, 1, 5> pli, prec;
    bool chelem = false, CompteLaPartie = false;
    // What the play help counts, and the table the end-of-deal window leaves on view (the
    // discard, the seats' labels, the called suit, no previous-trick button).
    TEnsCartes dejajoue;
    std::uint8_t nbatouts = 0, LastData = 0;
    Arr<Uinterface::TEtiquettes, 1, 5> etiquettes;
    bool imageChien = false, boutonPliPrecedent = false, boutonRevoirChien = false;
    Tcarte appelAffiche = 0;
};
TDonneReelle reelle;
bool reelleARendre = false;   // the real deal is still to be put back
bool optionsARendre = false;  // the pacing options are still to be put back

} // namespace

// Drops everything, including the saved deal and options, without putting them back. AffichePM is
// emptied too, so the display callback has to be set again afterwards.
void reset()
{
    totptsmatch = 0;
    iareplayencours = false;
    SavDelaiPli = SavDelaiCarte = SavDelaiContrat = 0;
    SavAttPliClick = SavAttCartClick = SavAttContratClick = false;
    Savlesplis = {};
    savdonneencours = {};
    savchien.clear();
    savcmeneur = savcmax = 0;
    IARcontrat = {};
    IARpts = 0;
    AffichePM = nullptr;
    reelle = {};
    reelleARendre = optionsARendre = false;
    raz();
}

// The boldness and the results it is derived from are cleared together, so that gain does not
// apply its bonus or penalty from older results.
void raz()
{
    temerite = {};
    resultats = {};
}

namespace {

using Uia::jou;


// The loop runs from Petit through Excuse, so the Excuse counts as a trump in the bid evaluation.
int atoutsEtExcuse(const Tjou &j)
{
    int n = 0;
    for (int c = Petit; c <= Excuse; ++c)
        n += j.jeu.has(c);
    return n;
}

int cartesDe(const Tjou &j, int suit)
{
    int n = 0;
    for (int r = 1; r <= 14; ++r)
        n += j.jeu.has(CarteDe(suit, r));
    return n;
}

// The bid constants per player count.
struct Bareme {
    // With fewer trumps than this, Excuse included, the Petit is not counted among the bouts that
    // index base.
    int limitePetit;
    // Starting points for zero, one, two or three counted bouts.
    std::array<int, 4> base;
    // Trumps score only above debutAtouts, but are then counted from the fifth: with three
    // players, 7 trumps give nothing and 8 give 12.
    int debutAtouts, atoutsLongs, bonusPetit;
    int roi, dame, cavalier;
    int couleurLongue;
};
constexpr Bareme Bareme3{7, {0, 4, 24, 33}, 7, 11, 12, 9, 6, 3, 7};
constexpr Bareme Bareme4{6, {0, 9, 24, 33}, 5, 10, 10, 7, 3, 0, 6};
constexpr Bareme Bareme5{5, {6, 20, 30, 39}, 5, 8, 8, 8, 2, 0, 5};

// Adds up the hand's points and turns them into a bid. Four players, boldness 0, eight trumps with
// the Petit and the 21, one roi and one dame, no long suit: 24 for two bouts, 12 for trumps, 1 for
// the 21, 7 and 3 make 47, which is above 44 and gives Garde.
std::uint8_t evalSelon(const Bareme &b, bool quatre, std::uint8_t q, std::uint8_t best)
{
    const Tjou &j = jou[q];
    const int T = atoutsEtExcuse(j);
    const bool petit = j.jeu.has(Petit);
    int o = int(j.jeu.has(Excuse)) + int(j.jeu.has(VingtEtUn)) + int(petit);
    // With four players, Petit and Excuse among five trumps count as one bout, so the base is 9
    // and not 24.
    if (petit && T < b.limitePetit)
        --o;
    int p = b.base[std::size_t(o)];
    if (T > b.debutAtouts)
        p += 4 * (T - 5);
    if (T >= b.atoutsLongs)
        p += 7;
    // Cards 71 to 77 are the trumps 15 to 21, one point each.
    for (int c = 71; c <= 77; ++c)
        p += j.jeu.has(c);
    if (petit && T >= b.bonusPetit)
        p += 10;
    bool coupe = false, singleton = false;
    for (int s = 0; s <= 3; ++s) {
        if (j.jeu.has(Roi(s)))
            p += b.roi;
        if (j.jeu.has(Dame(s)))
            p += b.dame;
        if (j.jeu.has(CarteDe(s, 12)))
            p += b.cavalier;
        const int n = cartesDe(j, s);
        if (n >= b.couleurLongue)
            p += 5;
        coupe = coupe || n == 0;
        singleton = singleton || n == 1;
    }
    // A four-player hand short of trumps loses 3 points for each one missing below five: three
    // trumps cost 6.
    if (quatre && T < 5 && p > 15)
        p -= 3 * (5 - T);

    const int t = temerite[q];
    // The two highest bids also need a void or a singleton; when the Petit is held, a singleton
    // counts only from ten trumps. Without that shape the bid stops at Garde, whatever the points.
    const bool forme = coupe || (!petit && singleton) || (petit && singleton && T >= 10);
    std::uint8_t c = Passe;
    if (p > 34 - t)
        c = Petite;
    if (p > 44 - t)
        c = Garde;
    if (p > 55 - t && forme)
        c = p > 65 - t ? GardeContre : GardeSans;
    Ufftia::qkdebug(QStringLiteral("evaluation %1 : %2 points").arg(q).arg(p));
    // An equal bid is not enough: a hand worth Garde passes over a Garde.
    return c > best ? c : Passe;
}

} // namespace

std::uint8_t eval3(std::uint8_t q, std::uint8_t best) { return evalSelon(Bareme3, false, q, best); }
std::uint8_t eval4(std::uint8_t q, std::uint8_t best) { return evalSelon(Bareme4, true, q, best); }
std::uint8_t eval5(std::uint8_t q, std::uint8_t best) { return evalSelon(Bareme5, false, q, best); }

// The bid of seat q over best, by the scale for the number of players. It also runs
// chelempossible, which may set the seat's chelem even when the bid is Passe.
std::uint8_t evalue(std::uint8_t q, std::uint8_t best)
{
    if (Uextensions::ModeDonne.isdiffere)
        raz();
    std::uint8_t r = Uia::nombre == 3 ? eval3(q, best) : Uia::nombre == 4 ? eval4(q, best) : eval5(q, best);
    // In this mode the computed bid counts only for preneurobligatoire under contratlibre, where
    // it is raised to at least Petite. Otherwise that seat bids Garde, and every other seat
    // passes.
    if (Uextensions::ModeDonne.isdiffere) {
        if (q != Uextensions::ModeDonne.preneurobligatoire)
            r = Passe;
        else if (Uextensions::ModeDonne.contratlibre)
            r = std::max<std::uint8_t>(r, Petite);
        else
            r = Garde;
    }
    chelempossible(q);
    return r;
}

// Sets chelem when no suit and no trump seems able to lose a trick. The flag is never cleared
// here, so an earlier true survives a failed check.
void chelempossible(std::uint8_t q)
{
    Tjou &j = jou[q];
    // Each master card is taken to draw this many of the cards still out: two with four players.
    const int reduc = Uia::nombre - 2;
    for (int s = 0; s <= 3; ++s) {
        int o = 0, h = 0;
        for (int r = 1; r <= 14; ++r) {
            const Tcarte c = CarteDe(s, r);
            if (Uia::chien.has(c) || j.jeu.has(c))
                continue;
            // Cards still out and cards already played alike.
            ++o;
            // Ranks rise through the loop, so h ends as the highest card out.
            h = r;
        }
        bool plusBasse = false;
        for (int r = 1; r <= 14; ++r) {
            if (!j.jeu.has(CarteDe(s, r)))
                continue;
            // Four players, hand R, D, C, V, 10 and 2: eight cards are out, the 9 being highest;
            // the five cards above it remove ten, leaving -2, and the suit passes.
            if (r >= h)
                o -= reduc;
            else
                plusBasse = true;
        }
        // A suit fails only if the hand also holds a card below h. A void, or a holding made of
        // masters alone, passes whatever is left out.
        if (o > 0 && plusBasse)
            return;
    }
    int o = 0;
    Tcarte h = Petit;
    // Unlike the suits, trumps are filtered by nonjouee. If none is out, h stays at the Petit and
    // the total cannot be positive.
    for (int c = Petit; c <= VingtEtUn; ++c)
        if (Ufftia::nonjouee(Tcarte(c)) && !j.jeu.has(c)) {
            ++o;
            h = Tcarte(c);
        }
    for (int c = h; c <= VingtEtUn; ++c)
        if (j.jeu.has(c))
            o -= reduc;
    if (o > 0)
        return;
    j.chelem = true;
}

// Tells whether some seat would open with its boldness raised by 5 for the trial. Each seat is
// asked against Passe, so one seat's answer does not affect the next.
bool test()
{
    bool accepte = Uextensions::ModeDonne.isdiffere;
    for (int s = 1; s <= Uia::nombre; ++s) {
        temerite[s] = std::int8_t(temerite[s] + 5);
        const std::uint8_t c = evalue(std::uint8_t(s), Passe);
        temerite[s] = std::int8_t(temerite[s] - 5);
        if (c != Passe)
            accepte = true;
    }
    return accepte;
}

// Updates a seat's boldness after a deal. From 0 with no results, a win gives 1, then 5 more
// because 3 times 0 losses is below 1 win, so 6; a loss gives -6.
void gain(std::uint8_t q, bool gagne)
{
    if (q < 1 || q > 5)
        return;
    auto &[perdues, gagnees] = resultats[q];
    int t = temerite[q];
    if (gagne) {
        ++gagnees;
        ++t;
    } else {
        ++perdues;
        --t;
    }
    if (gagnees < perdues)
        t -= 5;
    if (3 * perdues < gagnees)
        t += 5;
    t = std::clamp(t, -10, 10);
    // A human seat is set to the top value whatever its results, so evalSelon judges its hand with
    // every threshold 10 lower.
    if (jou[q].humain)
        t = 10;
    temerite[q] = std::int8_t(t);
}

// Scores the hand against a need that falls as bouts rise. Excuse and 21 without the Petit need
// 13: trumps 15, 16, 17 and 21 give 8, coul[4] at 10 gives 4 and the lead 2, so 14 is enough. coul
// must be up to date for the seat.
bool surcontratpossible(std::uint8_t q)
{
    const Tjou &j = jou[q];
    constexpr std::array<int, 4> besoin{18, 16, 13, 11};
    const int o = int(j.jeu.has(Excuse)) + int(j.jeu.has(VingtEtUn)) + int(j.jeu.has(Petit));
    int s = 0;
    for (int t = 10; t <= 14; ++t)
        s += j.jeu.has(56 + t);
    for (int t = 15; t <= 21; ++t)
        s += 2 * j.jeu.has(56 + t);
    if (j.coul[4] >= 8)
        s += 2;
    if (j.coul[4] >= 10)
        s += 2;
    if (q == Uia::entame)
        s += 2;
    for (int c = 0; c <= 3; ++c) {
        const bool d = j.jeu.has(CarteDe(c, 13)), cv = j.jeu.has(CarteDe(c, 12));
        const bool v = j.jeu.has(CarteDe(c, 11)), dix = j.jeu.has(CarteDe(c, 10));
        // Dame, cavalier and valet together bring 5 points: 2, 1, 1 for the pair and 1 for the
        // valet beside them. The roi brings none.
        s += 2 * d + cv + (d && cv);
        if ((d && v) || (cv && v) || (v && dix))
            ++s;
    }
    return s >= besoin[std::size_t(o)];
}

namespace {

// The running state of one discard.
struct Ecart {
    std::uint8_t q;
    // Cards still to discard; n holds the suit counts left in the hand and goes down with it.
    int r = 6;
    std::array<int, 4> n{};

    bool tient(Tcarte c) const { return jou[q].jeu.has(c); }

    // Does nothing once the discard is full or when the card is not held, so callers can offer
    // whole ranges of cards without checking.
    void ecarte(Tcarte c)
    {
        if (r <= 0 || !tient(c))
            return;
        Uia::enleve(q, c);
        Uia::chien.add(c);
        --r;
        if (c <= 56)
            --n[SuiteDe(c)];
    }

    // This would throw the roi as well, so callers must pass suits that have none.
    void toute(int s)
    {
        for (int k = 1; k <= 14; ++k)
            ecarte(CarteDe(s, k));
    }

    // A low card in the discard gives way to the next one up still in the hand.
    void echange(int s)
    {
        // One upward pass is enough for a card to climb a whole run: with 3 discarded and 4 and 5
        // held, the discard ends with 5 and the hand with 3 and 4. It stops at the 10, so no
        // honour moves, and the counts stay the same.
        for (int k = 1; k <= 9; ++k) {
            const Tcarte bas = CarteDe(s, k), haut = CarteDe(s, k + 1);
            if (Uia::chien.has(bas) && tient(haut)) {
                Uia::chien.remove(bas);
                Uia::chien.add(haut);
                jou[q].jeu.remove(haut);
                jou[q].jeu.add(bas);
            }
        }
    }

    // Cavalier, valet, then small cards while the suit keeps two cards, then the exchange.
    void raccourcit(int s)
    {
        ecarte(CarteDe(s, 12));
        ecarte(CarteDe(s, 11));
        // The last card is left in the suit: R, V, 6 and 3 lose the valet, the 3, then the 6, and
        // the roi stays alone.
        for (int k = 1; k <= 10 && n[std::size_t(s)] >= 2; ++k)
            ecarte(CarteDe(s, k));
        Ufftia::qkdebug(QStringLiteral("optimisation écart"));
        echange(s);
    }
};

} // namespace

// Builds the discard in chien by passes, from the most useful shape to the last resort, each
// stopping when six cards are out. The hand must already include the dog's cards, since chien is
// emptied first. No pass throws a roi, the Petit, the 21 or the Excuse.
void faitecart(std::uint8_t q)
{
    if (q < 1 || q > Uia::nombre)
        return;
    Tjou &j = jou[q];
    Uia::chien.clear();
    Uia::initcoul();
    Uia::initlongues(q);
    Ecart e{q};
    std::array<bool, 4> roi{}, c{};
    for (int s = 0; s <= 3; ++s) {
        e.n[std::size_t(s)] = cartesDe(j, s);
        roi[std::size_t(s)] = j.jeu.has(Roi(s));
    }
    // Trumps are counted once, before the discard, and all later thresholds use that figure.
    const int A = j.coul[4];
    const int L = j.longues[1];
    bool v = false;
    auto n = [&](int s) { return e.n[std::size_t(s)]; };

    // A void first, when trumps allow ruffing it.
    if (A >= 6 || j.jeu.has(Petit)) {
        // The shortest suit without a roi wins, the first one on a tie. A suit already empty can
        // be chosen: nothing is thrown, but v records the void.
        int choix = -1;
        for (int s = 0; s <= 3; ++s)
            if (!roi[std::size_t(s)] && n(s) < 7 && Ufftia::paspetitmariage(q, std::uint8_t(s))
                && (choix < 0 || n(s) < n(choix)))
                choix = s;
        if (choix >= 0) {
            v = true;
            e.toute(choix);
        }
    }
    // With long trumps, further suits go if they fit entirely in what remains: after a void of
    // four cards, a suit of one or two.
    if (v && A >= 8)
        for (int s = 0; s <= 3; ++s)
            if (n(s) > 0 && n(s) <= e.r && !roi[std::size_t(s)] && Ufftia::paspetitmariage(q, std::uint8_t(s)))
                e.toute(s);

    bool singleton = false;
    for (int s = 0; s <= 3; ++s)
        singleton = singleton || n(s) == 1;
    // When a singleton exists this block is skipped and c stays all false, which also disables the
    // next pass.
    if (!singleton) {
        // A short suit reduced to its roi.
        int t = 0, mieux = e.r + 2;
        for (int s = 0; s <= 3; ++s) {
            if (n(s) < 2)
                continue;
            // A candidate must fit in the discard but for one card, the one raccourcit leaves.
            c[std::size_t(s)] = n(s) <= e.r + 1;
            if (c[std::size_t(s)] && roi[std::size_t(s)]) {
                if (j.jeu.has(Dame(s)))
                    c[std::size_t(s)] = false;
                else if (n(s) < mieux && s != L) {
                    mieux = n(s);
                    t = s;
                }
            }
        }
        // Without a usable choice so far, the last candidate among suits 1 to 3 other than L is
        // taken, with or without a roi.
        if (!c[std::size_t(t)])
            for (int s = 1; s <= 3; ++s)
                if (c[std::size_t(s)] && s != L)
                    t = s;
        if (c[std::size_t(t)]) {
            c[std::size_t(t)] = false;
            // In this case the dame is kept; as the suit is then stripped to one card, she is the
            // one that remains.
            const bool garde = j.jeu.has(Excuse) && !j.jeu.has(Petit) && A >= 9 && !Uia::chiendeb.has(Dame(t))
                               && q == Uextensions::encourp;
            if (garde)
                Ufftia::qkdebug(QStringLiteral("écart particulier"));
            else
                e.ecarte(Dame(t));
            e.raccourcit(t);
        }
    }

    // The size is tested again because the previous pass has used up part of the discard since c
    // was filled.
    if (e.r > 0 && (!v || A >= 10))
        for (int s = 0; s <= 3; ++s)
            if (c[std::size_t(s)] && n(s) <= e.r + 1) {
                c[std::size_t(s)] = false;
                e.ecarte(Dame(s));
                e.raccourcit(s);
            }

    if (e.r > 0) {
        // Evaluated afresh at each use, so a suit brought down to one card drops out of the
        // following loops.
        auto courte = [&](int s) { return s != L && n(s) >= 2; };
        for (int s = 0; s <= 3; ++s)
            if (courte(s) && !roi[std::size_t(s)])
                e.ecarte(Dame(s));
        // Where dame and cavalier are both held the dame goes first; a cavalier without her goes
        // itself.
        for (int s = 0; s <= 3; ++s)
            if (courte(s) && j.jeu.has(CarteDe(s, 12)))
                e.ecarte(j.jeu.has(Dame(s)) ? Dame(s) : CarteDe(s, 12));
        for (int s = 0; s <= 3; ++s)
            if (courte(s))
                e.ecarte(CarteDe(s, 11));
        for (int s = 0; s <= 3; ++s)
            if (courte(s)) {
                for (int k = 1; k <= 10; ++k)
                    e.ecarte(CarteDe(s, k));
                e.echange(s);
            }
    }
    if (e.r > 0 && A >= 8)
        for (int s = 0; s <= 3; ++s)
            if (n(s) == 1 && !roi[std::size_t(s)])
                for (int k = 1; k <= 13; ++k)
                    e.ecarte(CarteDe(s, k));
    // Only now is suit L opened, from its lowest card, stopping before the roi.
    for (int k = 1; k <= 13 && e.r > 0; ++k)
        e.ecarte(CarteDe(L, k));
    for (int s = 0; s <= 3 && e.r > 0; ++s)
        for (int k = 1; k <= 13; ++k)
            e.ecarte(CarteDe(s, k));
    // Last resort: trumps 2 to 20, lowest first.
    for (int t = 58; t <= 76 && e.r > 0; ++t)
        e.ecarte(Tcarte(t));
    Ufftia::qkdebug(QStringLiteral("écart terminé"));
    // Run after the discard because chelempossible does not count cards in chien as still out.
    chelempossible(q);
}

// ---- The computer replay ---------------------------------------------------------------------

double EcartPM(std::int32_t reel, std::int32_t rejoue)
{
    if (reel == rejoue)
        return 0;
    const double d = std::abs(double(reel) - double(rejoue));
    // Two decimals, cut and not rounded: a difference of 5 gives 2.23.
    const double m = std::floor(std::sqrt(d) * 100 + 1e-9) / 100;
    return reel < rejoue ? -m : m;
}

QString TextePM(double m)
{
    // Fifteen significant digits print 2.5 as "2,5" and hide the binary residue that a running sum
    // gathers.
    return QLocale(QLocale::French, QLocale::France).toString(m, 'g', 15);
}

namespace {

using Uextensions::Cmax;
using Uextensions::Cmeneur;

// The real deal's attack value: minus what the window shows for the defence.
std::int32_t valeurReelle()
{
    // Explication must still describe the real deal when this is read during the replay's scoring.
    return -Ufinpartie::Explication.scoreDefense;
}

void montre(double m, const QString &texte, const QString &bulle)
{
    if (AffichePM)
        AffichePM(m >= 0, texte, bulle);
}

void rendOptions()
{
    // The flag makes a second call harmless; otherwise old copies would overwrite options changed
    // since.
    if (!optionsARendre)
        return;
    optionsARendre = false;
    Uoptions::AttPliClick = SavAttPliClick;
    Uoptions::AttCartClick = SavAttCartClick;
    Uoptions::AttContratClick = SavAttContratClick;
    Uoptions::DelaiPli = SavDelaiPli;
    Uoptions::DelaiCarte = SavDelaiCarte;
    Uoptions::DelaiContrat = SavDelaiContrat;
}

// Must run before the replay touches the table, encourp included; the deal record, tricks, dog,
// taker and contract are copied separately by IAReplay.
void gardeReelle()
{
    TDonneReelle &r = reelle;
    r.jou = Uia::jou;
    r.chiendeb = Uia::chiendeb;
    r.chiencrypte = Uextensions::chiencrypte;
    r.chiendebcrypte = Uextensions::chiendebcrypte;
    r.appele = Uia::appele;
    r.appelee = Uia::appelee;
    r.appel = Uia::appel;
    r.nbplis = Uia::nbplis;
    r.entame = Uia::entame;
    r.meneur = Uia::meneur;
    r.entameprec = Uextensions::entameprec;
    r.encourp = Uextensions::encourp;
    r.encour = Uextensions::encour;
    r.NumTour = Uextensions::NumTour;
    r.QuiChelem = Uia::QuiChelem;
    r.pli = Uextensions::pli;
    r.prec = Uextensions::prec;
    r.chelem = Uia::chelem;
    r.CompteLaPartie = Uextensions::CompteLaPartie;
    r.dejajoue = Uia::dejajoue;
    r.nbatouts = Uia::nbatouts;
    r.LastData = Ureseau::LastData;
    r.etiquettes = Uinterface::Etiquettes;
    r.imageChien = Uinterface::ImageChien;
    r.boutonPliPrecedent = Uinterface::BoutonPliPrecedent;
    r.boutonRevoirChien = Uinterface::BoutonRevoirChien;
    r.appelAffiche = Uinterface::AppelAffiche;
    reelleARendre = true;
}

// The real deal back, as its end-of-deal window left it.
void rendReelle()
{
    if (!reelleARendre)
        return;
    reelleARendre = false;
    const TDonneReelle &r = reelle;
    Uia::mapos2 = 1;
    Uia::LesPlis = Savlesplis;
    Uextensions::DonneEnCours = savdonneencours;
    Uia::chien = savchien;
    Cmeneur = savcmeneur;
    Cmax = savcmax;
    Uia::jou = r.jou;
    // The hands come from the deal's record, not the saved seats, so DonneEnCours has to be
    // restored first.
    for (int i = 1; i <= 5; ++i)
        Uia::jou[i].jeu = Uextensions::DonneEnCours.jeux[i];
    Uia::chiendeb = r.chiendeb;
    Uextensions::chiencrypte = r.chiencrypte;
    Uextensions::chiendebcrypte = r.chiendebcrypte;
    Uia::appele = r.appele;
    Uia::appelee = r.appelee;
    Uia::appel = r.appel;
    Uia::nbplis = r.nbplis;
    Uia::entame = r.entame;
    Uia::meneur = r.meneur;
    Uextensions::entameprec = r.entameprec;
    Uextensions::encourp = r.encourp;
    Uextensions::encour = r.encour;
    Uextensions::NumTour = r.NumTour;
    Uia::QuiChelem = r.QuiChelem;
    Uextensions::pli = r.pli;
    Uextensions::prec = r.prec;
    Uia::chelem = r.chelem;
    Uextensions::CompteLaPartie = r.CompteLaPartie;
    Uia::dejajoue = r.dejajoue;
    Uia::nbatouts = r.nbatouts;
    Ureseau::LastData = r.LastData;
    Uinterface::Etiquettes = r.etiquettes;
    Uinterface::ImageChien = r.imageChien;
    Uinterface::BoutonPliPrecedent = r.boutonPliPrecedent;
    Uinterface::BoutonRevoirChien = r.boutonRevoirChien;
    Uinterface::AppelAffiche = r.appelAffiche;
    // IAReplay turned this off to play the same deal again; the next one has to be dealt afresh.
    Uextensions::DoitDistribuer = true;
    // No deal runs behind the end-of-deal window.
    Uextensions::QuitteDonne();
    Uinterface::Rafraichir();
}

} // namespace

// Saves the real deal and the options, sets the same deal up again, bids it and starts the play
// with all seats run by the computer. Scoring is left to iareplaycalcule, giving up to
// ArreteReplay.
void IAReplay()
{
    using namespace Uextensions;
    Uinterface::StartMess(1, QStringLiteral("[IA]Comparaison en cours..."));
    const int v = std::clamp(Uoptions::VitessePM, 0, 3);
    if (v == 0)
        return;

    iareplayencours = true;
    savcmeneur = Cmeneur;
    Savlesplis = Uia::LesPlis;
    savdonneencours = DonneEnCours;
    savchien = Uia::chien;
    savcmax = Cmax;
    SavDelaiPli = Uoptions::DelaiPli;
    SavDelaiCarte = Uoptions::DelaiCarte;
    SavDelaiContrat = Uoptions::DelaiContrat;
    gardeReelle();

    // Speed 1 keeps the player's delays, 2 halves them rounding down, and 3 leaves only a short
    // one between tricks.
    if (v == 3) {
        Uoptions::DelaiPli = 2;
        Uoptions::DelaiCarte = 0;
        Uoptions::DelaiContrat = 0;
    } else if (v == 2) {
        Uoptions::DelaiPli = std::uint8_t(Uoptions::DelaiPli / 2);
        Uoptions::DelaiCarte = std::uint8_t(Uoptions::DelaiCarte / 2);
        Uoptions::DelaiContrat = std::uint8_t(Uoptions::DelaiContrat / 2);
    }
    SavAttPliClick = Uoptions::AttPliClick;
    SavAttCartClick = Uoptions::AttCartClick;
    SavAttContratClick = Uoptions::AttContratClick;
    Uoptions::AttPliClick = Uoptions::AttCartClick = Uoptions::AttContratClick = false;
    optionsARendre = true;

    for (int i = 1; i <= 5; ++i)
        IARcontrat[i] = Uia::jou[i].contrat;

    Uia::nombre = DonneEnCours.nombre;
    DoitDistribuer = false;
    AddDebug(QStringLiteral("IA\u00A0rejoue"));

    const bool dllChargee = Uia::IAdll && UIADLL::chargerDLL(true);

    DecrypteJeux();
    DecrypteChienDeb();
    encourp = DonneEnCours.encourp;
    AddDebug(QStringLiteral("FAKELancePartie"));
    Temporiser = false;
    DejaVuChien = true;
    Uinterface::ChienFait = true;
    Uinterface::baissee.fill(true);
    PartieEnCours = true;

    initavantpartie();
    distribue();
    initdebutpartie();
    OuvreEncheres();

    // Only the person's seat is bid anew, by the computer; the others repeat their real bids.
    std::uint8_t s = encour;
    // At most one turn of the table, ending after seat encourp has bid.
    for (int k = 0; k < 5; ++k) {
        Tjou &j = Uia::jou[s];
        // Evaluated for every seat although only the human's bid is used: evalue may also set
        // chelem, which is displayed below.
        std::uint8_t c = Uia::FFT && Uia::nombre != 5 ? evalue(s, Cmax) : Uia::prend(s, Cmax);
        if (c == Petite && !Uoptions::PetitesAutorisees)
            c = Passe;
        if (!j.humain)
            c = IARcontrat[s];
        j.contrat = c;
        RetientEnchere(s, c);
        if (s == encourp)
            break;
        aug(s);
    }
    // Cleared only after the bidding, which needs to know the person's seat; from here the
    // computer plays that one too.
    for (int i = 1; i <= 5; ++i)
        Uia::jou[i].humain = false;

    // All passed: the replay is worth 0. If another seat took the real deal and its attack made
    // 64, the gap is 8 and seat 1 gets -8. iareplayencours stays true, which lets ArreteReplay
    // restore the options later.
    if (Cmax == 0) {
        Uinterface::StopMess(1);
        double m = EcartPM(valeurReelle(), 0);
        if (savcmeneur != 1)
            m = -m;
        totptsmatch += m;
        rendReelle();
        // The pacing options come back when the window closes.
        montre(m, TextePM(m) + QStringLiteral(" PM"), QString());
        return;
    }

    encour = Uia::PremierEntameur(encourp);
    const std::uint8_t T = Cmeneur;
    NommePreneur();
    // The replay's bids are made unseen: its taker and the slams announced show as a deal's do
    // once its bidding is over.
    Uinterface::Etiquettes[T].contrat = ContratBorne(Cmax);
    Uinterface::MarquePreneur(T);
    for (int i = 1; i <= Uia::nombre; ++i)
        if (Uia::jou[i].chelem)
            Uinterface::AjouteChelem(std::uint8_t(i));
    if (Uia::nombre == 5) {
        Uia::appelee = Uia::faitappel(T, Cmax);
        Uinterface::AppelFait = true;
    }
    DecrypteJeux();
    DecrypteChienDeb();
    if (PrendLeChien(Cmax)) {
        // The suit counts follow the discard, as after the deal's own discard.
        ChienDansLaMain([&] {
            // The classic player discards at five, or when neither option is on. The engine does
            // so at four if it loaded; if loading failed, the signalling player takes over.
            const Uia::TJoueur joueur = (!Uia::FFT && !Uia::IAdll) || Uia::nombre == 5 ? Uia::TJoueur::Classique
                                        : Uia::IAdll && Uia::nombre == 4 && dllChargee ? Uia::TJoueur::Moteur
                                                                                       : Uia::TJoueur::Signalisation;
            Uia::chien = Uia::EcartDuJoueur(T, joueur);
            OteEcart(T, Uia::chien);
        });
    } else {
        MetChienDeCote();
    }
    Uia::mapos2 = 6;
    NouveauPli();
}

// Compares the real attack value with the replayed one, so a real 100 against 36 is worth 8 to
// seat 1 in attack and -8 in defence.
double IARcalculepoints()
{
    const Ufinpartie::TExplication e = Ufinpartie::CompteDonne();
    IARpts = e.pts;
    double m = EcartPM(valeurReelle(), e.pts);
    // Seen from the person's seat: the sign turns when seat 1 defends in the replay. (Read
    // literally, a taker at five who called himself would be turned twice, against himself.)
    const std::uint8_t appele = Uia::nombre == 5 ? Uia::appele : 0;
    if (Cmeneur != 1 && appele != 1)
        m = -m;
    return m;
}

// Ends a replay played to its last card. The points are computed before rendReelle, since they
// depend on the replay's taker and called seat, which it overwrites.
void iareplaycalcule()
{
    iareplayencours = false;
    Uinterface::StopMess(1);
    const double m = IARcalculepoints();
    totptsmatch += m;
    rendOptions();
    rendReelle();
    montre(m, TextePM(m) + QStringLiteral(" PM (") + QString::number(-IARpts) + QStringLiteral(")"),
           TextePM(totptsmatch) + QStringLiteral(" PM cumulés"));
}

// Leaves the replay when its window closes. Pending waits and planned moves are cancelled before
// the real deal returns, or they could act on it. After an all-pass replay the deal is already
// back, so only the options are restored.
void ArreteReplay()
{
    if (!iareplayencours)
        return;
    // Nothing of the replay may run once its window is gone.
    Uextensions::ArreteAttente();
    Uia::AnnuleCoupsPrevus();
    rendOptions();
    rendReelle();
    Uinterface::StopMess(1);
    iareplayencours = false;
}

} // namespace Ualtern
