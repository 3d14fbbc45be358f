/* A stand-in engine library for another machine: the three operations, built for 32-bit x86
   without the C library (no 32-bit headers or libraries are needed), so that a 64-bit program
   can never load it although its exports are all there. */
#define EXPORT __attribute__((visibility("default")))

EXPORT int Carte(int seat, int dealer, int taker, const int *dog, int contract, const int *hand, const int *played,
                 const int *discard, int shown, int last, const int *handfuls, int slam, int question, int index)
{
    (void)seat; (void)dealer; (void)taker; (void)dog; (void)contract; (void)played; (void)discard;
    (void)shown; (void)last; (void)handfuls; (void)slam; (void)question; (void)index;
    return hand[0];
}

EXPORT int faire_ecart(const int *chien, const int *jeu, int k)
{
    (void)jeu;
    return chien[k - 1];
}

EXPORT int enchere(const int *jeu, int meilleure, int minimum)
{
    (void)jeu; (void)meilleure; (void)minimum;
    return 0;
}
