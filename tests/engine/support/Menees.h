// Tricks for the lead routines' cases: one seat leads and wins trick after trick, so that it is
// on lead again with the cards a case leaves it, and the cases' marks on top of the replay.
#pragma once

#include <algorithm>
#include <vector>

#include "support/Rejouee.h"

namespace velmorin64::essai {

inline bool parmi(const std::vector<int> &v, int c) { return std::find(v.begin(), v.end(), c) != v.end(); }

inline std::vector<int> plus(std::vector<int> a, const std::vector<int> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline std::vector<int> suite(int de, int a)
{
    std::vector<int> v;
    for (int c = de; c <= a; ++c) v.push_back(c);
    return v;
}

// The side cards ace to 10 of every suit, diamonds first, leaving out `sauf`: cards that lose
// to any honour or trump led.
inline std::vector<int> petites(const std::vector<int> &sauf = {})
{
    std::vector<int> v;
    for (int s = CARREAU; s >= PIQUE; --s)
        for (int r = 1; r <= 10; ++r)
            if (!parmi(sauf, 14 * s + 7 + r)) v.push_back(14 * s + 7 + r);
    return v;
}

// Every side card but `sauf`, the small ones first: cards that lose to any trump led.
inline std::vector<int> cotes(const std::vector<int> &sauf = {})
{
    std::vector<int> v = petites(sauf);
    for (int s = CARREAU; s >= PIQUE; --s)
        for (int r = 11; r <= 14; ++r)
            if (!parmi(sauf, 14 * s + 7 + r)) v.push_back(14 * s + 7 + r);
    return v;
}

// Each card of `menees` led in turn, the three seats after the leader playing the next cards
// of `suivies`; the case chooses them so that the lead wins every trick.
inline std::vector<int> menees(const std::vector<int> &menees, const std::vector<int> &suivies)
{
    std::vector<int> r;
    std::size_t k = 0;
    for (int c : menees) {
        r.push_back(c);
        for (int q = 0; q < 3 && k < suivies.size(); ++q) r.push_back(suivies[k++]);
    }
    return r;
}

// The engine (seat moi, the taker in seat 1) leads every trick: first the trumps of `menes`,
// on which the others play `dessous` and then any side cards, then its side honours, on which
// they play small cards. It keeps `garde`; the hand is exactly the leads and `garde`.
inline Rejouee mene(int moi, const std::vector<int> &menes, const std::vector<int> &garde,
             const std::vector<int> &dessous = {}, int contrat = GARDE_SANS)
{
    std::vector<int> atouts, tetes;
    for (int c : menes) (estAtout(c) ? atouts : tetes).push_back(c);
    const std::vector<int> pris = plus(plus(menes, garde), dessous);
    std::vector<int> suivies = dessous;
    const std::vector<int> pet = petites(pris);
    // Honours and small cards nobody holds go on the trumps; small cards on the honours.
    std::vector<int> surAtouts;
    for (int c : cotes(pris))
        if (!parmi(pet, c)) surAtouts.push_back(c);
    std::size_t k = 0;
    while (suivies.size() < 3 * atouts.size()) {
        if (!surAtouts.empty()) {
            suivies.push_back(surAtouts.back());
            surAtouts.pop_back();
        } else {
            suivies.push_back(pet[k++]);
        }
    }
    for (; k < pet.size(); ++k) suivies.push_back(pet[k]);
    suivies.insert(suivies.end(), surAtouts.rbegin(), surAtouts.rend());
    Rejouee r(moi, 1);
    r.contrat(contrat).premier(moi).main(plus(menes, garde)).joues(menees(plus(atouts, tetes), suivies));
    return r;
}

// The marks of the inference that the lead rules read, cleared for the deciding seat so that
// a case sets only those it is about: voids of the other seats, closing and Petit marks,
// signals, the forced suit and the estimate of the taker's trumps.
inline void sansMarques(Moteur &m)
{
    const int jr = m.jr;
    for (int s = 1; s <= 4; ++s) {
        if (s != jr)
            for (int c = 0; c < NS; ++c) m.cpe[jr][s][c] = 0;
        m.bip[s] = 0;
        m.ten[s] = m.hon_annonce[s] = m.dameannoncee[s] = m.surc[s] = m.enfume[s] = 0;
        m.nbre_defausse[s] = 0;
        m.reste[s] = 0;
    }
    m.fer[jr] = m.nbce[jr] = m.nbc[jr] = m.oblig[jr] = 0;
    m.petit_anno = m.petit_anno2 = m.amb = m.cb = m.cb2 = m.chasse = 0;
    m.mf = m.impair = m.jr_impair = 0;
    m.atiremaitre = m.dejacoupe = m.ilapasleroi = m.xse_chien = 0;
    m.nbrechezpreneur = 0;
}

}  // namespace velmorin64::essai
