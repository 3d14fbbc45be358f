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

// The entries 0..21 (the Excuse and the trumps) of a sorted list, one bit each.
inline unsigned long masque21(const int *liste, int n)
{
    unsigned long m = 0;
    for (int k = 1; k <= n && liste[k] <= 21; ++k)
        if (liste[k] >= 0) m |= 1ul << liste[k];
    return m;
}

// baisseSur over a sorted list whose entries 0..21 are the bits of m: a bound of 21 or less
// only ever meets those, one run of cards present.
inline bool baisseSurMasque(int &borne, unsigned long m, const int *liste, int n)
{
    if (borne > 21) return baisseSur(borne, liste, n);
    bool bouge = false;
    while (borne >= 0 && ((m >> borne) & 1)) {
        --borne;
        bouge = true;
    }
    return bouge;
}

// monteSur over a sorted list whose entries 0..21 are the bits of m.
inline bool monteSurMasque(int &borne, unsigned long m)
{
    bool bouge = false;
    while (borne >= 0 && borne <= 20 && ((m >> borne) & 1)) {
        ++borne;
        bouge = true;
    }
    return bouge;
}

// A list length kept inside its row (entries 1..taille-1).
inline int dansLigne(int n, int taille) { return n < 0 ? 0 : n > taille - 1 ? taille - 1 : n; }

}  // namespace velmorin64
