// Whole random four-seat deals for the card question's tests and benchmark: a deal, a legal
// discard, handfuls, and cards chosen at random among the legal ones, with an independent
// count of every trick.
#pragma once

#include <algorithm>
#include <array>
#include <random>
#include <vector>

namespace donne_test {

inline int couleur(int c) { return c == 0 ? 5 : c <= 21 ? 0 : (c - 8) / 14; }
inline bool atout(int c) { return c >= 1 && c <= 21; }
inline int suivant(int s, int n = 1) { return (s - 1 + n) % 4 + 1; }

// Tenths of a point of one card; the Excuse is the caller's.
inline int dixiemes(int c)
{
    if (c == 0 || c == 1 || c == 21) return 45;
    if (c <= 21) return 5;
    switch ((c - 8) % 14) {
    case 13: return 45;
    case 12: return 35;
    case 11: return 25;
    case 10: return 15;
    default: return 5;
    }
}

struct Donne {
    int donneur = 1, preneur = 1, contrat = 1, chelem = 0;
    std::array<std::array<int, 18>, 5> mains{};  // [seat 1..4] as dealt
    std::array<int, 6> chien{}, ecart{};
    std::array<int, 78> joues{};                 // 72 cards in playing order, then 99
    std::array<int, 72> qui{};                   // seat of each card
    std::array<int, 88> poignees{};              // 4 rows of 22
    int montrees = 0;
    // Independent count, per trick: winner, taker's tricks and defence tenths after it.
    std::array<int, 18> gagnant{}, plisPreneur{}, pointsDefense{};
    std::array<int, 18> entameur{};
};

inline int gagnantPli(const int *c, int entame)
{
    int best = -1;
    int demandee = -1;
    for (int k = 0; k < 4; ++k) {
        if (c[k] == 0) continue;
        if (demandee < 0) demandee = couleur(c[k]);
        if (best < 0) { best = k; continue; }
        const int b = c[best];
        if (atout(c[k]) ? (!atout(b) || c[k] > b) : (!atout(b) && couleur(c[k]) == demandee && c[k] > b))
            best = k;
    }
    return suivant(entame, best);
}

inline Donne tirer(std::mt19937 &rng)
{
    Donne d;
    std::vector<int> paquet(78);
    for (int c = 0; c < 78; ++c) paquet[c] = c;
    std::shuffle(paquet.begin(), paquet.end(), rng);
    for (int s = 1; s <= 4; ++s)
        for (int k = 0; k < 18; ++k) d.mains[s][k] = paquet[(s - 1) * 18 + k];
    for (int k = 0; k < 6; ++k) d.chien[k] = paquet[72 + k];
    d.donneur = 1 + rng() % 4;
    d.preneur = 1 + rng() % 4;
    d.contrat = 1 + rng() % 4;
    d.chelem = rng() % 10 == 0 ? 1 : 0;

    // What each seat holds during the play.
    std::array<std::vector<int>, 5> jeu;
    for (int s = 1; s <= 4; ++s) jeu[s].assign(d.mains[s].begin(), d.mains[s].end());
    if (d.contrat <= 2) {
        std::vector<int> &p = jeu[d.preneur];
        p.insert(p.end(), d.chien.begin(), d.chien.end());
        // Plain low cards first, then small trumps: never a king or an oudler.
        std::vector<int> cand;
        for (int c : p)
            if (c > 21 && (c - 8) % 14 != 13) cand.push_back(c);
        std::shuffle(cand.begin(), cand.end(), rng);
        for (int c : p)
            if (c >= 2 && c <= 20) cand.push_back(c);
        for (int k = 0; k < 6; ++k) {
            d.ecart[k] = cand[k];
            p.erase(std::find(p.begin(), p.end(), cand[k]));
        }
    } else {
        d.ecart.fill(99);
    }

    // Handfuls: a seat with ten trumps or more shows ten of them, now and then.
    d.poignees.fill(99);
    for (int s = 1; s <= 4 && d.montrees < 2; ++s) {
        std::vector<int> t;
        for (int c : jeu[s])
            if (c <= 21) t.push_back(c);
        if (t.size() < 10 || rng() % 2) continue;
        std::sort(t.begin(), t.end());
        if (t[0] == 0 && rng() % 2) t.erase(t.begin());
        if (t.size() < 10) continue;
        for (int k = 0; k < 10; ++k) d.poignees[22 * (s - 1) + k] = t[t.size() - 10 + k];
        ++d.montrees;
    }

    d.joues.fill(99);
    int entame = d.chelem == 1 ? d.preneur : suivant(d.donneur);
    int plis = 0, points = 0;
    for (int t = 0; t < 18; ++t) {
        d.entameur[t] = entame;
        int pli[4];
        for (int k = 0; k < 4; ++k) {
            const int s = suivant(entame, k);
            std::vector<int> &m = jeu[s];
            // The suit asked is that of the first card that is not the Excuse.
            int demandee = -1, plusHaut = 0;
            for (int q = 0; q < k; ++q) {
                if (pli[q] == 0) continue;
                if (demandee < 0) demandee = couleur(pli[q]);
                if (atout(pli[q])) plusHaut = std::max(plusHaut, pli[q]);
            }
            std::vector<int> legales;
            auto garder = [&](auto ok) {
                for (int c : m)
                    if (c == 0 || ok(c)) legales.push_back(c);
            };
            const bool aCouleur = demandee >= 0 && std::any_of(m.begin(), m.end(), [&](int c) {
                return c != 0 && couleur(c) == demandee;
            });
            const bool aAtout = std::any_of(m.begin(), m.end(), atout);
            const bool surAtout = std::any_of(m.begin(), m.end(), [&](int c) { return atout(c) && c > plusHaut; });
            if (demandee < 0) garder([](int) { return true; });
            else if (demandee != 0 && aCouleur) garder([&](int c) { return couleur(c) == demandee; });
            else if (aAtout) garder([&](int c) { return atout(c) && (!surAtout || c > plusHaut); });
            else garder([](int) { return true; });
            const int c = legales[rng() % legales.size()];
            m.erase(std::find(m.begin(), m.end(), c));
            pli[k] = c;
            d.joues[4 * t + k] = c;
            d.qui[4 * t + k] = s;
        }
        const int g = gagnantPli(pli, entame);
        // Where the taker's card lies in the trick.
        int placePreneur = -1;
        for (int k = 0; k < 4; ++k)
            if (suivant(entame, k) == d.preneur) placePreneur = k;
        for (int k = 0; k < 4; ++k) {
            if (g != d.preneur)
                points += pli[k] == 0 ? (k == placePreneur ? 15 : 45) : dixiemes(pli[k]);
            else if (pli[k] == 0 && k != placePreneur)
                points += 45;
        }
        if (g == d.preneur) ++plis;
        d.gagnant[t] = g;
        d.plisPreneur[t] = plis;
        d.pointsDefense[t] = points;
        entame = g;
    }
    return d;
}

}  // namespace donne_test
