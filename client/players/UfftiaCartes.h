#pragma once
// Small readings of the hands and the deal that the signalling player's rule files share.

#include "players/Ufftia.h"

#include "game/Uextensions.h"
#include "game/Uia.h"
#include "game/UiaSuivi.h"

namespace Ufftia::cartes {


inline std::uint8_t preneur() { return Uextensions::Cmeneur; }
inline int nombre() { return Uia::nombre; }
inline bool tient(std::uint8_t q, int c) { return Uia::jou[q].jeu.has(c); }
inline bool joueeAvant(int c) { return Uia::dejajoue.has(c); }
// The card beats the trick's best card so far.
inline bool bat(Tcarte c) { return c != Aucune && c > Uia::forte; }

// The lowest (highest) held card of a suit between two ranks; Aucune when none.
inline Tcarte plusBasse(std::uint8_t q, int s, int r1 = 1, int r2 = 14)
{
    for (int r = r1; r <= r2; ++r)
        if (tient(q, CarteDe(s, r)))
            return CarteDe(s, r);
    return Aucune;
}

inline Tcarte plusHaute(std::uint8_t q, int s, int r1 = 1, int r2 = 14)
{
    for (int r = r2; r >= r1; --r)
        if (tient(q, CarteDe(s, r)))
            return CarteDe(s, r);
    return Aucune;
}

// The lowest (highest) held trump between two cards; Aucune when none.
inline Tcarte atoutBas(std::uint8_t q, int de, int a)
{
    for (int c = de; c <= a; ++c)
        if (tient(q, c))
            return Tcarte(c);
    return Aucune;
}

inline Tcarte atoutHaut(std::uint8_t q, int de, int a)
{
    for (int c = a; c >= de; --c)
        if (tient(q, c))
            return Tcarte(c);
    return Aucune;
}

} // namespace Ufftia::cartes
