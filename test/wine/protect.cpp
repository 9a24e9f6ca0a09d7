// protect.exe <password> <file>: writes the password's protected form, as the
// program reads it from the registry (ConvertFrom-SecureString's text), to the
// file. Run as the same user as the program, since only that user can read it.
#include <cstdio>

#include "platform/win32/ProtectedPassword.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: protect <password> <file>\n");
        return 2;
    }
    const auto text = platform::win32::ProtectPassword(argv[1]);
    if (!text) {
        std::fprintf(stderr, "protect: CryptProtectData failed\n");
        return 1;
    }
    std::FILE* file = std::fopen(argv[2], "wb");
    if (!file) return 1;
    const bool written = std::fputs(text->c_str(), file) >= 0;
    return (std::fclose(file) == 0 && written) ? 0 : 1;
}
