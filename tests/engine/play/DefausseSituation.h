// A discard laid out in the engine state: the seats, the engine's hand (which gives the trick
// number), the cards played, the trick in progress, and the suits' order as the play decision
// sets it before a discard. A case then sets the few flags its rule reads.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "Situation.h"

namespace velmorin64::essai {

constexpr int pi(int rang) { return carte(PIQUE, rang); }
constexpr int co(int rang) { return carte(COEUR, rang); }
constexpr int tr(int rang) { return carte(TREFLE, rang); }
constexpr int ca(int rang) { return carte(CARREAU, rang); }
constexpr int VALET = 11, CAVALIER = 12, DAME = 13, ROI = 14;

// The cards de to a, and a list with another one after it.
inline std::vector<int> serie(int de, int a)
{
    std::vector<int> v;
    for (int c = de; c <= a; ++c) v.push_back(c);
    return v;
}
inline std::vector<int> plus(std::vector<int> a, const std::vector<int> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Defausse : Situation {
    // A garde sans unless the case says otherwise: the rules that need the dog shown stay out.
    Defausse(int moi, int preneur) : Situation(moi, preneur) { m.cp = GARDE_SANS; }

    Defausse &main(const std::vector<int> &cartes)
    {
        Situation::main(cartes);
        m.ordre2();
        m.ordre1();
        return *this;
    }
    Defausse &joues(const std::vector<int> &cartes)
    {
        Situation::joues(cartes);
        return *this;
    }
    Defausse &vide(int siege, int s)
    {
        Situation::vide(siege, s);
        return *this;
    }

    // The trick so far: `cartes` in playing order from `meneur`; they count as played.
    Defausse &pli(int meneur, const std::vector<int> &cartes)
    {
        Situation::joues(cartes);
        m.crt = static_cast<int>(cartes.size());
        m.maitravant = meneur;
        m.cnp = AUCUNE;
        int gagnant = 0, meilleure = -1;
        for (int k = 0; k < m.crt; ++k) {
            const int c = cartes[static_cast<std::size_t>(k)];
            const int siege = siegeApres(meneur, k);
            m.p[k + 1] = c;
            if (siege == m.prn) m.pj = 1;
            if (siege == m.duf) m.dufj = 1;
            if (siege == m.dum) m.dumj = 1;
            if (siege == m.dev) m.devj = 1;
            if (c == EXCUSE) continue;
            if (m.cnp == AUCUNE) m.cnp = couleurDe(c);
            // Trumps beat side cards, else the higher card of the suit led.
            const int force = estAtout(c) ? 100 + c : couleurDe(c) == m.cnp ? c : -1;
            if (force > meilleure) {
                meilleure = force;
                gagnant = siege;
            }
        }
        if (m.cnp == AUCUNE) m.cnp = COUL_EXCUSE;
        m.mtr = gagnant;
        // As the play decision does: d and h span the suit of the card that gives the suit.
        m.z = m.p[1] == EXCUSE && m.crt > 1 ? m.p[2] : m.p[1];
        m.sub1900();
        return *this;
    }

    // The card the discard plays from a section on, hand slot cleared.
    int depuis(int section)
    {
        m.defaussDepuis(section);
        return m.cx;
    }
    int section(int s) { return m.defaussSection(s); }
};

}  // namespace velmorin64::essai
