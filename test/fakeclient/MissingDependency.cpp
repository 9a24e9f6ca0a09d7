// Linked into a gds32.dll that imports a DLL shipped nowhere: the system finds
// that client and fails to load it (ERROR_MOD_NOT_FOUND), as it does a client
// copied to a workstation without the run-time DLLs it needs.
extern "C" __declspec(dllimport) int AbsentDependencyAnswer();
extern "C" __declspec(dllexport) int FakeClientDependencyAnswer() { return AbsentDependencyAnswer(); }
