// protect.exe [--machine] <password> <file>: writes the password's protected
// form, as the program reads it from the registry, to the file. The password
// is taken from the command line as UTF-16, as PowerShell protects it.
//   without --machine  for the user running it (ConvertFrom-SecureString): only
//                      that user can read it, so run it as the program's user
//   --machine          for the machine (ProtectedData.Protect, 'LocalMachine'),
//                      as a machine-wide password is stored
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <memory>
#include <vector>

#include "platform/win32/ProtectedPassword.h"

namespace {

struct LocalFreer {
    void operator()(LPWSTR* p) const { LocalFree(p); }
};

}  // namespace

int main() {
    int count = 0;
    const std::unique_ptr<LPWSTR, LocalFreer> owner(CommandLineToArgvW(GetCommandLineW(), &count));
    std::vector<const wchar_t*> args(owner.get(), owner.get() + (owner ? count : 0));
    auto scope = platform::win32::ProtectionScope::CurrentUser;
    if (args.size() == 4 && std::wcscmp(args[1], L"--machine") == 0) {
        scope = platform::win32::ProtectionScope::LocalMachine;
        args.erase(args.begin() + 1);
    }
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: protect [--machine] <password> <file>\n");
        return 2;
    }
    const auto text = platform::win32::ProtectPassword(args[1], scope);
    if (!text) {
        std::fprintf(stderr, "protect: CryptProtectData failed\n");
        return 1;
    }
    std::FILE* file = _wfopen(args[2], L"wb");
    if (!file) return 1;
    const bool written = std::fputs(text->c_str(), file) >= 0;
    return (std::fclose(file) == 0 && written) ? 0 : 1;
}
