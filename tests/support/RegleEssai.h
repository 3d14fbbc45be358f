#pragma once
// The rule of play written out on its own, apart from the game's, to check the cards played.

#include "game/Types.h"
#include "game/Uextensions.h"
#include "game/Uia.h"

#include <algorithm>
#include <cstdint>

// Whether a hand may play card c on the nb cards of the trick so far, at trick t of an n-player
// deal whose called card is appel.
inline bool regleDuJeu(const TEnsCartes &main, const Tcarte *pli, int nb, Tcarte c, int n, int t, std::uint8_t appel)
{
    if (!main.has(c))
        return false;
    if (c == Excuse)
        return true;
    int demandee = -1;
    int plusHaut = 0;
    for (int i = 0; i < nb; ++i) {
        if (pli[i] == Excuse)
            continue;
        if (demandee < 0)
            demandee = SuiteDe(pli[i]);
        if (pli[i] >= Petit && pli[i] <= VingtEtUn)
            plusHaut = std::max<int>(plusHaut, pli[i]);
    }
    auto tient = [&](auto pred) {
        for (int k = 1; k <= 78; ++k)
            if (main.has(k) && pred(k))
                return true;
        return false;
    };
    auto estAtout = [](int k) { return k >= Petit && k <= VingtEtUn; };
    if (demandee < 0)
        return !(n == 5 && t == 1 && c <= 56 && SuiteDe(c) == (appel & 0x7F) && c != Uia::CarteAppelee(appel));
    if (demandee < 4 && tient([&](int k) { return k <= 56 && SuiteDe(k) == demandee; }))
        return SuiteDe(c) == demandee;
    if (!tient(estAtout))
        return true;
    if (!estAtout(c))
        return false;
    if (tient([&](int k) { return estAtout(k) && k > plusHaut; }))
        return c > plusHaut;
    return true;
}
