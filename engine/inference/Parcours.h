// Walks of a trump bound over a list of cards, shared by the per-card inference steps.
#pragma once

namespace velmorin64 {

// From the last entry to the first, the bound drops by one each time it meets an entry;
// true when it moved.
inline bool baisseSur(int &borne, const int *liste, int n)
{
    bool bouge = false;
    for (int k = n; k >= 1; --k)
        if (borne == liste[k]) {
            --borne;
            bouge = true;
        }
    return bouge;
}

// From the first entry to the last, the bound climbs by one each time it meets an entry,
// never past 21.
inline bool monteSur(int &borne, const int *liste, int n)
{
    bool bouge = false;
    for (int k = 1; k <= n; ++k)
        if (borne == liste[k] && borne <= 20) {
            ++borne;
            bouge = true;
        }
    return bouge;
}

// A list length kept inside its row (entries 1..taille-1).
inline int dansLigne(int n, int taille) { return n < 0 ? 0 : n > taille - 1 ? taille - 1 : n; }

}  // namespace velmorin64
