// Built into the real-server tests only under AddressSanitizer.
//
// The real client keeps worker threads, some of which end only at exit.
// LeakSanitizer's check at exit stops every thread, and on some machines its
// tracer crashes on one of them, failing a suite whose tests all passed. So
// here AddressSanitizer and UBSan check everything but leaks; the leaks are
// checked by the same suite under Memcheck (firebird_tests_memcheck) and, for
// the database layer, under the fake client.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
