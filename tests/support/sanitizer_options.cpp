// Sanitizer settings built into the test programs. Test discovery passes only one environment
// variable through to each test, so the settings cannot travel in the environment; the
// runtimes ask for these defaults at start-up (an environment variable still overrides them).
extern "C" {

const char *__asan_default_options() { return "detect_leaks=1:abort_on_error=0"; }

const char *__lsan_default_options()
{
    return "suppressions=" VELMORIN_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

const char *__ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

}
