// Walks of a trump bound over a list of cards, shared by the per-card inference steps.
#pragma once

namespace velmorin64 {

// The first entry (1..n) of a list sorted ascending that is at least v; n + 1 when none is.
inline int premierAuMoins(const int *liste, int n, int v)
{
    int bas = 1, haut = n + 1;
    while (bas < haut) {
        const int milieu = (bas + haut) / 2;
        if (liste[milieu] < v)
            bas = milieu + 1;
        else
            haut = milieu;
    }
    return bas;
}

// From the last entry to the first, the bound drops by one each time it meets an entry;
// true when it moved. Any order of entries.
inline bool baisseSurListe(int &borne, const int *liste, int n)
{
    bool bouge = false;
    for (int k = n; k >= 1; --k)
        if (borne == liste[k]) {
            --borne;
            bouge = true;
        }
    return bouge;
}

// The same walk over a list sorted ascending (the cards played, a hand row, a handful row):
// once an entry is below the bound, every entry before it is too and none can meet it.
inline bool baisseSur(int &borne, const int *liste, int n)
{
    bool bouge = false;
    for (int k = n; k >= 1; --k) {
        const int c = liste[k];
        if (c > borne) continue;
        if (c < borne) break;
        --borne;
        bouge = true;
    }
    return bouge;
}

// From the first entry to the last of a list sorted ascending, the bound climbs by one each
// time it meets an entry, never past 21; once an entry is above the bound, none after it can
// meet it.
inline bool monteSur(int &borne, const int *liste, int n)
{
    bool bouge = false;
    for (int k = 1; k <= n; ++k) {
        const int c = liste[k];
        if (c < borne) continue;
        if (c > borne) break;
        if (borne <= 20) {
            ++borne;
            bouge = true;
        }
    }
    return bouge;
}

// A list length kept inside its row (entries 1..taille-1).
inline int dansLigne(int n, int taille) { return n < 0 ? 0 : n > taille - 1 ? taille - 1 : n; }

}  // namespace velmorin64
