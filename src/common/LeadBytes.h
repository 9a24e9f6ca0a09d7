#pragma once
// The bytes that begin a double-byte character in an ANSI code page (932, 936,
// 949, 950): the byte after one of them is that character's second byte, which
// may look like "\" (0x5C). A single-byte code page has none, and so has UTF-8,
// where no byte of a longer character is an ASCII one.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace rtl {

class LeadBytes {
public:
    constexpr LeadBytes() = default;
    // Ranges of lead bytes, each its first and last byte (GetCPInfo's form).
    constexpr LeadBytes(std::initializer_list<std::pair<unsigned char, unsigned char>> ranges) {
        for (const auto& [first, last] : ranges) AddRange(first, last);
    }
    constexpr void AddRange(unsigned char first, unsigned char last) {
        for (unsigned byte = first; byte <= last; ++byte) bits_[byte / 32] |= std::uint32_t{1} << (byte % 32);
    }
    constexpr bool Has(unsigned char byte) const { return ((bits_[byte / 32] >> (byte % 32)) & 1u) != 0; }

private:
    std::uint32_t bits_[8]{};
};

// The bytes of the character that begins at `at`: 2 for a lead byte that a
// second byte follows, 1 otherwise.
inline std::size_t CharacterSize(std::string_view text, std::size_t at, const LeadBytes& leadBytes) {
    return leadBytes.Has(static_cast<unsigned char>(text[at])) && at + 1 < text.size() ? 2 : 1;
}

// The lead bytes of the workstation's ANSI code page, which stays the same
// while the program runs. Implemented by the platform layer.
const LeadBytes& WorkstationLeadBytes();

}  // namespace rtl
