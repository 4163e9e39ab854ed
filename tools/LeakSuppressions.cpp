// Fontconfig (reached through librsvg, pango and cairo's text) keeps a few pattern caches for
// the life of the process and never frees them; in sanitizer builds that would fail every run
// of the tool and its tests, so the leak checker is told to ignore that library only.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
