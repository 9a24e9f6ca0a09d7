#pragma once
// Readable names for the cases of a table test, safe in test names: letters,
// digits and plain punctuation stay, every other byte shows as <XX>.
#include <cstdio>
#include <string>
#include <string_view>

namespace testing_support {

inline std::string CaseText(std::string_view text) {
    constexpr std::string_view kPlain = " &:+-.,!?()/_=*'%@<>|~";
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
            kPlain.find(c) != std::string_view::npos) {
            shown += c;
        } else {
            char code[5];
            std::snprintf(code, sizeof code, "<%02X>", byte);
            shown += code;
        }
    }
    return shown;
}

}  // namespace testing_support
