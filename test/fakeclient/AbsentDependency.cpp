// The DLL that the missing-dependency client imports; it is built so that the
// client can be linked, and never copied beside it.
extern "C" __declspec(dllexport) int AbsentDependencyAnswer() { return 42; }
