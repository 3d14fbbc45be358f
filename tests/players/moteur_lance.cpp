// A stand-in engine library whose three operations throw a C++ exception, as a faulty library
// build could: the binding's guard turns each question to the online service.
#include <stdexcept>

#define EXPORT extern "C" __attribute__((visibility("default")))

EXPORT int Carte(int, int, int, const int *, int, const int *, const int *, const int *, int, int, const int *, int,
                 int, int)
{
    throw std::runtime_error("Carte");
}

EXPORT int faire_ecart(const int *, const int *, int)
{
    throw std::runtime_error("faire_ecart");
}

EXPORT int enchere(const int *, int, int)
{
    throw std::logic_error("enchere");
}
