/*
 * Holds the shared state of the current deal and answers what the rules allow on it. For a card,
 * masqueLegal builds the set of allowed cards from couleur, nbplis, the call and forte; both
 * peutjouer overloads and cartesJouables read that same set, so they agree. Those variables must
 * therefore be up to date for the trick before a question is asked. The discard, handful and
 * misere checks work on the card sets passed in. IAJoueBasseCarte picks a card through the same
 * rule and hands it to Uextensions::CoupCarte, and getIArandom keeps its own state so that live
 * tables draw equal numbers.
 */
#include "game/Uia.h"

#include "game/Uextensions.h"
#include "game/UextensionsCoups.h"
#include "game/UextensionsDonne.h"
#include "game/UextensionsMode.h"
#include "game/UinterfaceEtat.h"
#include "game/UiaSuivi.h"
#include "game/UreseauTable.h"

#include <algorithm>
#include <cstring>

namespace Uia {

Arr<Tjou, 1, 5> jou;
std::uint8_t nombre = 4;
std::uint8_t mapos = 1;
std::uint8_t mapos2 = 1;
std::uint8_t appelee = 255;
std::uint8_t appele = 0;
bool appel = false;
std::uint8_t nbplis = 0;
std::uint8_t entame = 0;
std::uint8_t meneur = 0;
std::uint8_t couleur = 255;
Arr<Tpli, 1, 24> LesPlis;
TEnsCartes chiendeb;
TEnsCartes chien;
TEnsCartes dejajoue;
Arr<std::uint8_t, 0, 4> couljouee;
bool chelem = false;
std::uint8_t QuiChelem = 0;
bool CestAmoi = false;

bool IAdll = false;
bool FFT = false;
TEnsCartes ToBeIAed;
bool IApoigneeDejaFaite = false;
std::int32_t lastIArandom = 1;

TJoueurs Joueurs;

// Leaves forte, nbatouts and ambulance alone, which resetSuivi clears, and keeps the callbacks
// connected in Joueurs.
void reset()
{
    jou = {};
    nombre = 4;
    mapos = 1;
    mapos2 = 1;
    appelee = 255;
    appele = 0;
    appel = false;
    nbplis = 0;
    entame = 0;
    meneur = 0;
    couleur = 255;
    LesPlis = {};
    chiendeb.clear();
    chien.clear();
    dejajoue.clear();
    couljouee = {};
    chelem = false;
    QuiChelem = 0;
    CestAmoi = false;
    IAdll = false;
    FFT = false;
    ToBeIAed.clear();
    IApoigneeDejaFaite = false;
    lastIArandom = 1;
}

// ---- The rule of play ---------------------------------------------------------------------------

namespace {

// Card sets as 128-bit masks (bit n for card n), for the rule of play on every card.
using Masque = unsigned __int128;

// Byte 0 of the set must land in the lowest bits for bit n to mean card n, which holds on a
// little-endian machine.
Masque masqueDe(const TEnsCartes &e)
{
    std::uint64_t bas, haut;
    std::memcpy(&bas, e.octets.data(), 8);
    std::memcpy(&haut, e.octets.data() + 8, 8);
    return (Masque(haut) << 64) | bas;
}

constexpr Masque plage(int de, int a)
{
    Masque m = 0;
    for (int c = de; c <= a; ++c)
        m |= Masque(1) << c;
    return m;
}

constexpr Masque masqueCouleur[4] = {plage(CarteDe(Coeur, 1), Roi(Coeur)), plage(CarteDe(Pique, 1), Roi(Pique)),
                                     plage(CarteDe(Carreau, 1), Roi(Carreau)), plage(CarteDe(Trefle, 1), Roi(Trefle))};
// The Excuse is left out, so a hand with the Excuse but no trump counts as having none.
constexpr Masque masqueAtouts = plage(Petit, VingtEtUn);
constexpr Masque masqueToutes = plage(1, Excuse);
constexpr Masque bitExcuse = Masque(1) << Excuse;

// Trumps above the card f.
Masque atoutsAuDessus(int f)
{
    // With f at 0 or at a plain card, which numbers below the trumps, every trump remains.
    return f >= VingtEtUn ? Masque(0) : masqueAtouts & ~((Masque(1) << (std::max(f, 0) + 1)) - 1);
}

// The cards the rule allows a hand now, held or not; the Excuse always.
Masque masqueLegal(const TEnsCartes &jeu)
{
    const Masque main = masqueDe(jeu);
    if (couleur == 78 || couleur == 255) {
        // The leader, or the seat after a lone Excuse, is free except at the first trick at five:
        // there the called suit is barred, save the called card itself.
        if (nombre == 5 && nbplis <= 1 && appelee != 255 && getCouleurAppelee() <= 3)
            return masqueToutes
                   & ~(masqueCouleur[getCouleurAppelee()] & ~(Masque(1) << CarteAppelee(appelee)));
        return masqueToutes;
    }
    if (couleur <= 3 && (main & masqueCouleur[couleur]))
        return masqueCouleur[couleur] | bitExcuse;
    if (!(main & masqueAtouts))
        return masqueToutes;
    // Holding the 9 and the 18 of trumps against a 15, a hand is left the 18 and the Excuse;
    // holding just the 9, it must still play a trump, so any trump passes.
    const Masque dessus = atoutsAuDessus(forte);
    if (main & dessus)
        return dessus | bitExcuse;
    return masqueAtouts | bitExcuse;
}

} // namespace

// Does not test that the hand holds the card; the caller checks that itself, as IAJoueBasseCarte
// does.
bool peutjouer(const TEnsCartes &main, Tcarte c)
{
    if (c == Excuse)
        return true;
    if (!EstCarte(c))
        return false;
    return (masqueLegal(main) >> c) & 1;
}

bool peutjouer(std::uint8_t seat, Tcarte c)
{
    if (c == Excuse)
        return true;
    if (seat < 1 || seat > 5)
        return false;
    return peutjouer(jou[seat].jeu, c);
}

std::uint8_t PremierEntameur(std::uint8_t donneur)
{
    for (int i = 1; i <= nombre && i <= 5; ++i)
        if (jou[i].chelem)
            return std::uint8_t(i);
    // With four players, dealer 3 gives seat 4 and dealer 4 wraps to seat 1; a dealer of 0 or
    // above nombre also gives seat 1.
    return std::uint8_t(donneur >= 1 && donneur < nombre ? donneur + 1 : 1);
}

int AtoutsAuChien(const TEnsCartes &cartes, int taille)
{
    int petites = 0;
    cartes.pourChaque([&](Tcarte c) { petites += EstCouleur(c) && RangDe(c) <= 13; });
    // For a discard of 6, four plain cards below the roi leave 2 trumps to put away; six or more
    // leave 0.
    return std::max(0, taille - petites);
}

bool EcartValide(const TEnsCartes &cartes, const TEnsCartes &ecart, int taille)
{
    if (ecart.count() != taille || !(ecart - cartes).empty())
        return false;
    int atouts = 0;
    bool ok = true;
    ecart.pourChaque([&](Tcarte c) {
        if (InterditAuChien(c))
            ok = false;
        atouts += EstAtout(c);
    });
    // An upper bound is enough: with rois and oudlers refused, too few trumps would need more
    // plain cards than there are.
    return ok && atouts <= AtoutsAuChien(cartes, taille);
}

namespace {

int atoutsEtExcuse(const TEnsCartes &main)
{
    int n = 0;
    main.pourChaque([&](Tcarte c) { n += SuiteDe(c) == Atout; });
    return n;
}

} // namespace

bool CartePoigneeValide(const TEnsCartes &main, int c, std::optional<int> taille)
{
    if (!main.has(c))
        return false;
    if (EstAtout(c))
        return true;
    // For a size of 10, nine trumps and the Excuse make 10, so it may be shown; ten trumps and the
    // Excuse make 11, so it may not.
    return c == Excuse && (!taille || atoutsEtExcuse(main) == *taille);
}

bool PoigneeValide(const TEnsCartes &main, const TEnsCartes &poignee, int taille)
{
    // Refusing a size of 0 keeps an empty set from passing as a handful.
    if (taille <= 0 || poignee.count() != taille)
        return false;
    bool ok = true;
    poignee.pourChaque([&](Tcarte c) { ok = ok && CartePoigneeValide(main, c, taille); });
    return ok;
}

bool MisereAtout(const TEnsCartes &main)
{
    return atoutsEtExcuse(main) == 0;
}

bool MisereTete(const TEnsCartes &main, const TEnsCartes &ecart, bool preneur, std::uint8_t contrat)
{
    const TEnsCartes jugees = preneur && !ChienMisDeCote(contrat) ? main | ecart : main;
    bool sansTete = true;
    jugees.pourChaque([&](Tcarte c) { sansTete = sansTete && !EstBout(c) && !(EstCouleur(c) && RangDe(c) >= 11); });
    return sansTete;
}

CartesJouables cartesJouables(std::uint8_t seat)
{
    CartesJouables r;
    Masque m = masqueDe(jou[seat].jeu) & masqueLegal(jou[seat].jeu);
    while (m && r.n < int(r.cartes.size())) {
        const std::uint64_t bas = std::uint64_t(m);
        // The count of trailing zeros is undefined for 0, so the upper half is read just when the
        // lower one is empty; the loop condition ensures a bit is left.
        const int c = bas ? __builtin_ctzll(bas) : 64 + __builtin_ctzll(std::uint64_t(m >> 64));
        r.cartes[std::size_t(r.n++)] = Tcarte(c);
        // Clears the lowest set bit, which gives the ascending order.
        m &= m - 1;
    }
    return r;
}

void IAJoueBasseCarte()
{
    const std::uint8_t s = Uextensions::encour;
    const Tjou &j = jou[s];
    Tcarte c = 0;
    // The Excuse goes at the last trick but one, because at the last trick IAinitvarPli normally
    // gives it to the other side.
    if (nbplis == Uextensions::NbCartJeu() - 1 && j.jeu.has(Excuse))
        c = Excuse;
    // Rank is the outer loop, so a 2 in any suit goes before a 3; equal ranks go to the first
    // suit.
    for (int rang = 1; rang <= 14 && !c; ++rang)
        for (int suite = Coeur; suite <= Trefle && !c; ++suite)
            if (j.jeu.has(CarteDe(suite, rang)) && peutjouer(s, CarteDe(suite, rang)))
                c = CarteDe(suite, rang);
    for (int t = Petit + 1; t <= Excuse && !c; ++t)
        if (j.jeu.has(t) && peutjouer(s, Tcarte(t)))
            c = Tcarte(t);
    // The Petit comes last, when no other held card is legal.
    if (!c && j.jeu.has(Petit) && peutjouer(s, Petit))
        c = Petit;
    ++Uextensions::NbCartesAuto;
    // The fifth automatic card is still played, with AutoPlay already off.
    if (Uextensions::NbCartesAuto >= 5)
        Uinterface::AutoPlay = false;
    Uextensions::CoupCarte(s, c, Uextensions::TOrigine::Automatique);
}

// ---- Who computes, and the random numbers -------------------------------------------------------

bool FaitIA()
{
    const Uextensions::TModeDonne &m = Uextensions::ModeDonne;
    const bool r = (m.IsServ || !Uextensions::JeuEnReseau()) && !m.IsSpectateur;
    if (Uextensions::DebugActif())
        Uextensions::AddDebug(QLatin1String("Lance FaitIA, NB=") + QString::number(Ureseau::NumBuff)
                              + QLatin1String(" IR=") + QString::number(int(Ureseau::IsReady))
                              + QLatin1String(" TR=") + QString::number(int(Ureseau::TempREady))
                              + QLatin1String(" AttDe=") + QString::number(Uextensions::AttenteDe)
                              + QLatin1String(" R=") + QString::number(int(r)));
    return r;
}

int getIArandom(std::int32_t max)
{
    if (max <= 0)
        return 0;
    if (Uextensions::ModeDonne.IsLive) {
        // The same sequence on every program at the table.
        const std::int64_t v = (std::int64_t(max) + 1) * lastIArandom + 13;
        // With max 100 and state 1, 101 * 1 + 13 = 114 gives 14, and the next call gives 27. The
        // state moves at each call, so the programs must make the same calls in the same order
        // with the same max.
        lastIArandom = std::int32_t(std::int32_t(v) % max);
        // The cut to 32 bits can turn the value negative; adding max brings it back to 0..max-1.
        if (lastIArandom < 0)
            lastIArandom += max;
        return lastIArandom;
    }
    return Uextensions::Random(max);
}

void initIArandom()
{
    lastIArandom = 1;
}

void initIArandomPlis()
{
    // The state then depends on the trick number alone, whatever was drawn before.
    lastIArandom = nbplis;
}

} // namespace Uia
