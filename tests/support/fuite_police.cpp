// A program that leaks inside the font library, as the program's own start-up sometimes does
// under load: started by a test, it must end as cleanly as the test programs themselves do.
#include <dlfcn.h>

int main()
{
    void *bibliotheque = dlopen("libfontconfig.so.1", RTLD_NOW);
    if (!bibliotheque)
        return 2;
    using Cree = void *(*)();
    const auto cree = reinterpret_cast<Cree>(dlsym(bibliotheque, "FcPatternCreate"));
    if (!cree)
        return 2;
    // Never destroyed.
    for (int k = 0; k < 4; ++k)
        cree();
    return 0;
}
