// Sanitizer settings built into the test programs. Test discovery passes only one environment
// variable through to each test, so the settings cannot travel in the environment; the
// runtimes ask for these defaults at start-up (an environment variable still overrides them).
#include <cstdlib>
#include <string>

extern "C" {

const char *__asan_default_options() { return "detect_leaks=1:abort_on_error=0"; }

const char *__lsan_default_options()
{
    return "suppressions=" VELMORIN_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

const char *__ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

}

namespace {

// The programs a test starts (the program itself, the stand-in servers, helpers) are built with
// the same sanitizers but without these defaults: they get them through the environment they
// inherit, so that they report what the test programs report and suppress what they suppress.
// A setting the environment already holds comes last, so it still wins.
void transmet(const char *variable, const char *defaut)
{
    const char *avant = std::getenv(variable);
    std::string valeur = defaut;
    if (avant && *avant)
        valeur += std::string(":") + avant;
    setenv(variable, valeur.c_str(), 1);
}

[[maybe_unused]] const bool transmis = [] {
    transmet("ASAN_OPTIONS", __asan_default_options());
    transmet("LSAN_OPTIONS", __lsan_default_options());
    transmet("UBSAN_OPTIONS", __ubsan_default_options());
    return true;
}();

} // namespace
