// Defaults the sanitizer runtimes read at start, built into the test programs of a sanitizer
// build, so that ctest and a test program run by hand behave the same.

extern "C" {

// Fontconfig keeps its caches until the process ends, and so does the desktop bus the X platform
// connects to in the run on a display; those are not ours to free.
const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}

const char* __ubsan_default_options() {
  return "print_stacktrace=1";
}
}
