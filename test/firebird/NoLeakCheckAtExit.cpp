// Built into the real-server tests only under AddressSanitizer.
//
// The real client keeps worker threads, some of which end only at exit.
// LeakSanitizer's check at exit stops every thread, and on some machines its
// tracer crashes on one of them, failing a suite whose tests all passed. The
// database layer's own leaks are checked under the fake client (the unit
// tests); here AddressSanitizer and UBSan keep checking everything else.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
