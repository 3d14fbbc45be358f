#pragma once

#include <array>
#include <cassert>
#include <concepts>
#include <cstddef>

// An array indexed Lo..Hi, as the game's tables are (seats from 1, suits from 0, player
// counts from 3). Plain storage, so records that hold one keep their byte layout.
template <typename T, int Lo, int Hi>
struct Arr {
    static_assert(Hi >= Lo);
    static constexpr int lo = Lo;
    static constexpr int hi = Hi;
    std::array<T, Hi - Lo + 1> v{};

    constexpr T &operator[](int i) { assert(i >= Lo && i <= Hi); return v[std::size_t(i - Lo)]; }
    constexpr const T &operator[](int i) const { assert(i >= Lo && i <= Hi); return v[std::size_t(i - Lo)]; }
    constexpr void fill(const T &x) { v.fill(x); }
    friend constexpr bool operator==(const Arr &a, const Arr &b)
        requires std::equality_comparable<T>
    {
        return a.v == b.v;
    }
};
