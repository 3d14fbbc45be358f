// A deal situation laid out in the engine state for the play evaluations: the seats' roles,
// the engine's own hand with its counts, the cards already played with the counts and the
// masters still out that follow from them, and the taker's discard.
#pragma once

#include <algorithm>
#include <vector>

#include "model/Moteur.h"

namespace velmorin64::essai {

// Card of suit s (1..4) by rank: ace 1 .. king 14.
constexpr int carte(int s, int rang) { return 14 * s + 7 + rang; }

struct Situation {
    Moteur m{};
    std::vector<int> joues_;
    std::vector<int> ecart_;

    // The engine sits at `moi`; the taker at `preneur`.
    Situation(int moi, int preneur)
    {
        m.raz();
        m.moi = m.jr = moi;
        m.prn = preneur;
        m.duf = siegeApres(preneur, 1);
        m.dum = siegeApres(preneur, 2);
        m.dev = siegeApres(preneur, 3);
    }

    // The engine's hand; the trick number follows from its size (18 - pli cards in hand).
    Situation &main(const std::vector<int> &cartes)
    {
        std::vector<int> t(cartes);
        std::sort(t.begin(), t.end());
        const int moi = m.moi;
        for (int k = 1; k < NSLOTS; ++k) m.az[moi][k] = AUCUNE;
        for (std::size_t k = 0; k < t.size(); ++k) m.az[moi][k + 1] = t[k];
        m.pli = 18 - static_cast<int>(t.size());
        for (int s = 0; s < NS; ++s) m.nb[s][moi] = 0;
        m.max[moi][moi] = -1;
        m.bout = 0;
        for (int c : t) {
            ++m.nb[couleurDe(c)][moi];
            if (estAtout(c)) m.max[moi][moi] = c;
            if (estBout(c)) ++m.bout;
        }
        for (int s = 0; s < NS; ++s) {
            m.nbi[s][moi] = m.nb[s][moi];
            m.cpe[moi][moi][s] = s <= CARREAU && m.nb[s][moi] == 0 ? 1 : 0;
        }
        return *this;
    }

    // Cards already played, in any order.
    Situation &joues(const std::vector<int> &cartes)
    {
        joues_.insert(joues_.end(), cartes.begin(), cartes.end());
        m.vv = 0;
        for (int s = 0; s < NS; ++s) m.tot[s] = 0;
        m.nbat = m.bp = m.xcu = 0;
        for (int c = 0; c < NB_CARTES; ++c) m.tti[c + 1] = c;
        for (int c : joues_) {
            m.tc[++m.vv] = c;
            ++m.tot[couleurDe(c)];
            m.tti[c + 1] = AUCUNE;
            if (estAtout(c)) ++m.nbat;
            if (c == PETIT) m.bp = 1;
            if (c == EXCUSE) m.xcu = 1;
        }
        trierCroissant(&m.tc[1], m.vv);
        maitres();
        return *this;
    }

    // The taker's discard, gone from the taker's view of the masters.
    Situation &ecart(const std::vector<int> &cartes)
    {
        ecart_.assign(cartes.begin(), cartes.end());
        for (int s = 0; s < NS; ++s) m.totpr[s] = 0;
        for (int c : ecart_) ++m.totpr[couleurDe(c)];
        maitres();
        return *this;
    }

    // The engine knows `siege` void in suit s (0: out of trumps).
    Situation &vide(int siege, int s)
    {
        m.cpe[m.moi][siege][s] = 1;
        return *this;
    }

private:
    bool parmi(const std::vector<int> &v, int c) const { return std::find(v.begin(), v.end(), c) != v.end(); }

    // The three highest cards of each suit still out, publicly and from the taker's view.
    void maitres()
    {
        for (int s = ATOUT; s <= CARREAU; ++s) {
            const int haut = s == ATOUT ? 21 : roiDe(s), bas = s == ATOUT ? 1 : asDe(s);
            int pub[3] = {0, 0, 0}, pr[3] = {0, 0, 0};
            int np = 0, npr = 0;
            for (int c = haut; c >= bas; --c) {
                if (parmi(joues_, c)) continue;
                if (np < 3) pub[np++] = c;
                if (!parmi(ecart_, c) && npr < 3) pr[npr++] = c;
            }
            m.maitre[s] = pub[0], m.mtr2[s] = pub[1], m.mtr3[s] = pub[2];
            m.mtrpr[s] = pr[0], m.mtr2pr[s] = pr[1], m.mtr3pr[s] = pr[2];
        }
    }
};

}  // namespace velmorin64::essai
