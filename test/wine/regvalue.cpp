// regvalue.exe <value name> <text> <bytes>: writes a REG_SZ value into
// HKEY_CURRENT_USER\Software\Krovan\KVT\Tests as RegSetValueExW stores what it
// is given: the text in UTF-16, followed by terminators, cut to <bytes> bytes.
// So a string without its terminator (2 x length), or of an odd byte count,
// which reg.exe never writes. ASCII texts only. Exit code 0 when written.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: regvalue <value name> <text> <bytes>\n");
        return 2;
    }
    const std::string text = argv[2];
    std::wstring data(text.begin(), text.end());
    data.append(2, L'\0');  // room for a terminator and half of another
    const unsigned long bytes = std::strtoul(argv[3], nullptr, 10);
    if (bytes > data.size() * sizeof(wchar_t)) {
        std::fprintf(stderr, "regvalue: at most %zu bytes\n", data.size() * sizeof(wchar_t));
        return 2;
    }
    HKEY key = nullptr;
    LONG status = RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Krovan\\KVT\\Tests", 0, nullptr, 0,
                                  KEY_SET_VALUE | KEY_WOW64_64KEY, nullptr, &key, nullptr);
    if (status == ERROR_SUCCESS) {
        const std::wstring name(argv[1], argv[1] + std::char_traits<char>::length(argv[1]));
        status = RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.data()),
                                static_cast<DWORD>(bytes));
        RegCloseKey(key);
    }
    if (status != ERROR_SUCCESS) {
        std::fprintf(stderr, "regvalue: error %ld\n", status);
        return 1;
    }
    return 0;
}
