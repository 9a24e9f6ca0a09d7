#include "ui/TypeName.h"

#include <cstddef>

// Not abi::__cxa_demangle: the whole demangler and the C run-time's printf it
// uses would take some 60 KiB of the 32-bit program for the few names a
// standard failure can have.

namespace ui {
namespace {

// <source-name> ::= <length> <identifier>, the length in decimal without a
// leading zero. False, `rest` unchanged, when `rest` does not start with one.
bool ReadSourceName(std::string_view& rest, std::string_view& name) {
    std::size_t digits = 0;
    std::size_t length = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') {
        length = length * 10 + static_cast<std::size_t>(rest[digits] - '0');
        if (length > rest.size()) return false;
        ++digits;
    }
    if (digits == 0 || rest[0] == '0' || length > rest.size() - digits) return false;
    name = rest.substr(digits, length);
    rest.remove_prefix(digits + length);
    return true;
}

// GCC's name of the anonymous namespace ("_GLOBAL__N_1"), as the demangler
// recognises it.
bool IsAnonymousNamespace(std::string_view name) {
    return name.size() >= 10 && name.substr(0, 8) == "_GLOBAL_" &&
           (name[8] == '.' || name[8] == '_' || name[8] == '$') && name[9] == 'N';
}

}  // namespace

std::string ReadableTypeName(std::string_view mangled) {
    std::string_view rest = mangled;
    // <nested-name> ::= N <prefix> E; otherwise a single name, maybe in std.
    const bool nested = !rest.empty() && rest.front() == 'N';
    if (nested) rest.remove_prefix(1);
    std::string readable;
    if (rest.substr(0, 2) == "St") {
        readable = "std";
        rest.remove_prefix(2);
    }
    bool named = false;
    while (!rest.empty() && rest.front() != 'E') {
        std::string_view name;
        if (rest.front() == 'B') {
            // <abi-tag> ::= B <source-name>, on the name before it
            rest.remove_prefix(1);
            if (!named || !ReadSourceName(rest, name)) return std::string(mangled);
            readable.append("[abi:").append(name).append("]");
            continue;
        }
        if ((named && !nested) || !ReadSourceName(rest, name)) return std::string(mangled);
        if (!readable.empty()) readable += "::";
        if (IsAnonymousNamespace(name))
            readable += "(anonymous namespace)";
        else
            readable += name;
        named = true;
    }
    if (!named || rest != (nested ? "E" : "")) return std::string(mangled);
    return readable;
}

}  // namespace ui
