// The per-card inference's own helpers shared by its steps, and the running sets of the replay.
#include <algorithm>
#include <cassert>

#include "inference/Parcours.h"
#include "model/Moteur.h"

namespace velmorin64 {

namespace {

bool dans(const unsigned long long *e, int c) { return (e[c / 64] >> (c % 64)) & 1ULL; }

int nJoues(const Moteur &m) { return m.vv < 0 ? 0 : m.vv > NTC - 1 ? NTC - 1 : m.vv; }

// The played cards 0..21 counted from tc itself: tc is sorted, so they come first.
int compteAtoutsJoues(const Moteur &m)
{
    const int n = nJoues(m);
    // The trumps counted so far and the Excuse give the answer at once when tc bears it out.
    const int k = m.nbat + (n >= 1 && m.tc[1] == EXCUSE ? 1 : 0);
    if (k >= 0 && k <= n && (k == 0 || m.tc[k] <= 21) && (k == n || m.tc[k + 1] > 21)) return k;
    return static_cast<int>(std::upper_bound(&m.tc[1], &m.tc[n + 1], 21) - &m.tc[1]);
}

bool tientDansLigne(const Moteur &m, int siege, int carte)
{
    for (int k = 1; k <= 18 - m.pli && k < NSLOTS; ++k)
        if (m.az[siege][k] == carte) return true;
    return false;
}

}  // namespace

void Moteur::suiviDebut()
{
    suivi.actif = true;
    suivi.vv = -1;  // built afresh at the first card
}

void Moteur::suiviFin() { suivi.actif = false; }

// The sets built afresh from tc and the engine's row.
void Moteur::suiviRefait()
{
    Suivi &s = suivi;
    s.joues[0] = s.joues[1] = s.main[0] = s.main[1] = 0;
    s.atouts = 0;
    s.vv = -1;
    for (int k = 1, n = nJoues(*this); k <= n; ++k) {
        const int c = tc[k];
        if (!estCarte(c)) return;  // not a card: the readings keep scanning tc
        s.joues[c / 64] |= 1ULL << (c % 64);
        if (c <= 21) ++s.atouts;
    }
    if (moi >= 0 && moi < NS)
        for (int k = 1, n = dansLigne(18 - pli, NSLOTS); k <= n; ++k) {
            const int c = az[moi][k];
            if (estCarte(c)) s.main[c / 64] |= 1ULL << (c % 64);
        }
    s.vv = vv;
}

// Whether a seat's hand row holds the card (only the engine's row holds cards).
bool Moteur::tientCarte(int siege, int carte) const
{
    if (siege < 1 || siege > 4) return false;
    if (siege == moi && estCarte(carte) && suiviCourant()) {
        assert(dans(suivi.main, carte) == tientDansLigne(*this, siege, carte));
        return dans(suivi.main, carte);
    }
    return tientDansLigne(*this, siege, carte);
}

// The played cards that a trump bound can meet: tc is sorted, so the Excuse and the trumps
// come first and a walk of a bound (never above 21) over the side cards changes nothing.
int Moteur::atoutsJouesTables() const { return compteAtoutsJoues(*this); }

unsigned long Moteur::jouesAtouts21Tables() const { return masque21(tc, compteAtoutsJoues(*this)); }

unsigned long Moteur::mainAtouts21Tables() const { return masque21(az[moi], dansLigne(18 - pli, NSLOTS)); }

bool Moteur::jouee(int c) const
{
    if (suiviCourant()) return estCarte(c) && dans(suivi.joues, c);
    for (int k = 1, n = nJoues(*this); k <= n; ++k)
        if (tc[k] == c) return true;
    return false;
}

}  // namespace velmorin64
