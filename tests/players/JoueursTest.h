#pragma once
// Fixture and helpers for the computer players' tests: every unit starts from its start values,
// message boxes are answered with their default button, and hands are written as card lists.

#include "ResetCouches.h"
#include "game/Types.h"
#include "base/Uboites.h"

#include <gtest/gtest.h>

#include <initializer_list>

class JoueursTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetCouches();
        Uboites::setRepondeur([](const Uboites::Boite &b) { return b.parDefaut; });
    }
    void TearDown() override { ResetCouches(); }
};

// Card numbers by name: coeur(14) is the king of hearts, atout(1) the Petit.
constexpr Tcarte coeur(int rang) { return Tcarte(rang); }
constexpr Tcarte pique(int rang) { return Tcarte(14 + rang); }
constexpr Tcarte carreau(int rang) { return Tcarte(28 + rang); }
constexpr Tcarte trefle(int rang) { return Tcarte(42 + rang); }
constexpr Tcarte atout(int n) { return Tcarte(56 + n); }

inline TEnsCartes ens(std::initializer_list<int> cartes)
{
    TEnsCartes s;
    for (int c : cartes)
        s.add(c);
    return s;
}
