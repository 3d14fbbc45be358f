// A defender about to lead, laid out in the engine state for the general lead's rules: the
// taker sits in seat 1, so duf is seat 2, dum seat 3 and dev seat 4. A case runs one phase of
// the chain and reads what it hands over, or runs the whole chain and reads the card.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "Situation.h"

namespace velmorin64::essai {

inline constexpr int PRN = 1, DUF = 2, DUM = 3, DEV = 4;
inline constexpr int P = PIQUE, C = COEUR, T = TREFLE, K = CARREAU;
inline constexpr int VALET = 11, CAV = 12, DAME = 13, ROI = 14;

// Cards of suit s by rank (ace 1 .. king 14).
inline std::vector<int> de(int s, std::initializer_list<int> rangs)
{
    std::vector<int> v;
    for (int r : rangs) v.push_back(carte(s, r));
    return v;
}
inline std::vector<int> operator+(std::vector<int> a, const std::vector<int> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// What a phase hands over: the way, and the card it stands for (the slot's card, the highest
// or the lowest card of the range, -1 for none).
struct Remise {
    Moteur::Suite suite;
    int carte;
    bool operator==(const Remise &) const = default;
};
inline std::ostream &operator<<(std::ostream &o, const Remise &r)
{
    return o << "{suite " << static_cast<int>(r.suite) << ", carte " << r.carte << "}";
}
inline Remise fente(int c) { return {Moteur::SUITE_FENTE, c}; }
inline Remise haute(int c) { return {Moteur::SUITE_PLAGE_HAUTE, c}; }
inline Remise basse(int c) { return {Moteur::SUITE_PLAGE_BASSE, c}; }
inline Remise rien() { return {Moteur::SUITE_RIEN, -1}; }
inline Remise vers(Moteur::Suite s) { return {s, -1}; }

struct Entame {
    Situation s;
    Moteur &m;

    Entame(int moi, const std::vector<int> &main, int contrat = GARDE) : s(moi, PRN), m(s.m)
    {
        m.cp = contrat;
        s.main(main);
        s.joues({});
        m.ordre2();
    }
    Entame &joues(const std::vector<int> &c)
    {
        s.joues(c);
        return *this;
    }
    Entame &vide(int siege, int coul)
    {
        s.vide(siege, coul);
        return *this;
    }

    // The card a hand-over stands for.
    Remise lit(Moteur::Suite suite) const
    {
        int c = -1;
        const int n = 18 - m.pli;
        if (suite == Moteur::SUITE_FENTE) c = m.az[m.jr][m.f];
        if (suite == Moteur::SUITE_PLAGE_HAUTE || suite == Moteur::SUITE_PLAGE_HAUTE_ATOUT)
            for (int k = n; k >= 1 && c < 0; --k)
                if (m.az[m.jr][k] >= m.d && m.az[m.jr][k] <= m.h) c = m.az[m.jr][k];
        if (suite == Moteur::SUITE_PLAGE_BASSE || suite == Moteur::SUITE_PLAGE_BASSE_ATOUT)
            for (int k = 1; k <= n && c < 0; ++k)
                if (m.az[m.jr][k] >= m.d && m.az[m.jr][k] <= m.h) c = m.az[m.jr][k];
        return {suite, c};
    }
    // The whole chain from its start, as the play decision runs it.
    int joue()
    {
        m.entame3();
        return m.cx;
    }
};

// A table row: a name, the leader, its hand, what else holds, and what is expected.
struct Cas {
    const char *nom;
    int moi;
    std::vector<int> main;
    std::function<void(Entame &)> regle;
    Remise attendu;
};

// Its name in gtest's messages, not its bytes.
inline void PrintTo(const Cas &c, std::ostream *os) { *os << c.nom; }
inline std::string nomDe(const ::testing::TestParamInfo<Cas> &info) { return info.param.nom; }

}  // namespace velmorin64::essai
