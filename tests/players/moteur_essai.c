/* A stand-in engine library for the binding's tests: the three operations with the engine's C
   signatures, answering what the test puts in the environment. Built three times: whole, without
   `enchere` (a library that lacks an operation), and needing a library found nowhere (one that
   has its operations but cannot be loaded). Its start-up code leaves a file where
   VELMORIN_ESSAI_TEMOIN says, so that a test sees whether the library was ever loaded. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifdef AVEC_ABSENTE
int velmorin_essai_absente(void);
#endif

__attribute__((constructor)) static void demarrage(void)
{
#ifdef AVEC_ABSENTE
    /* Keeps the needed library in the file's list. */
    if (getenv("VELMORIN_ESSAI_ABSENTE"))
        velmorin_essai_absente();
#endif
    const char *temoin = getenv("VELMORIN_ESSAI_TEMOIN");
    FILE *f = temoin && *temoin ? fopen(temoin, "a") : NULL;
    if (f) {
        fputs("charge\n", f);
        fclose(f);
    }
}

#define EXPORT __attribute__((visibility("default")))

/* The k-th (from 0) number of a comma-separated list in the variable; 99 past its end. */
static int nieme(const char *variable, int k)
{
    const char *s = getenv(variable);
    if (!s || !*s)
        return -1;
    for (int i = 0; i < k; ++i) {
        s = strchr(s, ',');
        if (!s)
            return 99;
        ++s;
    }
    return atoi(s);
}

EXPORT int Carte(int seat, int dealer, int taker, const int *dog, int contract, const int *hand, const int *played,
                 const int *discard, int shown, int last, const int *handfuls, int slam, int question, int index)
{
    (void)seat; (void)dealer; (void)taker; (void)dog; (void)contract; (void)discard;
    (void)shown; (void)last; (void)handfuls; (void)slam;
    if (question == 1) {
        if (index == 0)
            return nieme("VELMORIN_ESSAI_POIGNEE", 0) < 0 ? 100 : 200;
        return nieme("VELMORIN_ESSAI_POIGNEE", index - 1);
    }
    const int impose = nieme("VELMORIN_ESSAI_CARTE", 0);
    if (impose >= 0)
        return impose;
    /* Else the seat's first card as dealt that is not yet played. */
    for (int i = 0; i < 18; ++i) {
        int joue = 0;
        for (int p = 0; p < 78 && played[p] != 99; ++p)
            joue |= played[p] == hand[i];
        if (!joue)
            return hand[i];
    }
    return 99;
}

EXPORT int faire_ecart(const int *chien, const int *jeu, int k)
{
    (void)chien; (void)jeu;
    const int v = nieme("VELMORIN_ESSAI_ECART", k - 1);
    return v < 0 ? 99 : v;
}

#ifndef SANS_ENCHERE
EXPORT int enchere(const int *jeu, int meilleure, int minimum)
{
    (void)jeu; (void)meilleure; (void)minimum;
    const int v = nieme("VELMORIN_ESSAI_ENCHERE", 0);
    return v < 0 ? 0 : v;
}
#endif
