/*
 * Defines the one shared engine instance and a small insertion sort for short card lists.
 */
#include "model/Moteur.h"

namespace velmorin64 {

Moteur moteur;

void trierCroissant(int *t, int n)
{
    for (int a = 1; a < n; ++a) {
        const int v = t[a];
        int b = a - 1;
        while (b >= 0 && t[b] > v) {
            t[b + 1] = t[b];
            --b;
        }
        t[b + 1] = v;
    }
}

}  // namespace velmorin64
