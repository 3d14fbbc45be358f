/* The library the stand-in engine moteur_essai_dependance needs, never where the loader looks. */
__attribute__((visibility("default"))) int velmorin_essai_absente(void)
{
    return 1;
}
