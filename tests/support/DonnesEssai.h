#pragma once
// Four-player deals built for the tests of the computer replay.

#include "game/Types.h"
#include "game/UreseauTable.h"

namespace donnes {

// One seat holds the trumps 4 to 21: at a garde sans or a garde contre it takes every trick
// whatever anyone plays. The dog holds the Petit, the 2, the 3, the Excuse and the ace and 2 of
// hearts. The person bids first; when it does not hold the trumps, its hand has no honours.
inline Tdonne donneDesAtouts(int preneur)
{
    Tdonne d;
    d.nombre = 4;
    d.setDonneur(4);
    for (int c : {57, 58, 59, 78, 1, 2})
        d.chien.add(c);
    for (int t = 4; t <= 21; ++t)
        d.jeux[preneur].add(56 + t);
    int seat = preneur == 1 ? 2 : 1;
    for (int r = 1; r <= 14; ++r)
        for (int s = 0; s <= 3; ++s) {
            const int c = 14 * s + r;
            if (d.chien.has(c))
                continue;
            while (seat == preneur || d.jeux[seat].count() == 18)
                ++seat;
            d.jeux[seat].add(c);
        }
    return d;
}

// Nobody but the person would take: three low trumps and small cards for it, the other
// trumps spread over the three others.
inline Tdonne donneFaible()
{
    Tdonne d;
    d.nombre = 4;
    d.setDonneur(4);
    for (int c : {58, 59, 60})
        d.jeux[1].add(c);
    for (int r = 1; r <= 4; ++r)
        for (int s = 0; s <= 3 && d.jeux[1].count() < 18; ++s)
            d.jeux[1].add(14 * s + r);
    for (int s = 0; s <= 3; ++s)
        d.chien.add(14 * s + 5);
    d.chien.add(6);
    d.chien.add(20);
    int seat = 2;
    for (int c = 1; c <= 78; ++c) {
        if (d.jeux[1].has(c) || d.chien.has(c))
            continue;
        d.jeux[seat].add(c);
        seat = seat == 4 ? 2 : seat + 1;
    }
    return d;
}

// The contracts a saved deal imposes: a garde contre for the seat, a pass for every other.
inline void imposeGardeContre(int preneur)
{
    Ureseau::ContratObligatoire = Ureseau::ContratsParPlace;
    for (int i = 1; i <= 5; ++i)
        Ureseau::ContratsObligatoires[i] = std::uint8_t(i == preneur ? 7 : 0);
}

inline void libereContrats()
{
    Ureseau::ContratObligatoire = Ureseau::AucunContratImpose;
    Ureseau::ContratsObligatoires = {};
}

} // namespace donnes
