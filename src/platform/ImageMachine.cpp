#include "platform/ImageMachine.h"

namespace platform {
namespace {

constexpr std::uint64_t kHeaderOffsetField = 0x3C;  // e_lfanew of the DOS header

// The little-endian number of `count` bytes at `at`, which the caller has checked lie within `bytes`.
std::uint64_t Little(std::span<const unsigned char> bytes, std::uint64_t at, std::size_t count) {
    const auto first = static_cast<std::size_t>(at);
    std::uint64_t value = 0;
    for (std::size_t i = count; i-- > 0;) value = (value << 8) | bytes[first + i];
    return value;
}

// The offset of the "PE\0\0" signature, when `head` holds it and `needed`
// bytes from there on.
std::optional<std::uint64_t> PeHeader(std::span<const unsigned char> head, std::uint64_t needed) {
    // 64-bit arithmetic: an offset near 2^32 cannot wrap past the bounds checks.
    const std::uint64_t size = head.size();
    if (size < kHeaderOffsetField + 4 || head[0] != 'M' || head[1] != 'Z') return std::nullopt;
    const std::uint64_t header = Little(head, kHeaderOffsetField, 4);
    if (header + needed > size) return std::nullopt;
    const auto at = static_cast<std::size_t>(header);
    if (head[at] != 'P' || head[at + 1] != 'E' || head[at + 2] != 0 || head[at + 3] != 0) return std::nullopt;
    return header;
}

}  // namespace

std::optional<std::uint16_t> ImageMachine(std::span<const unsigned char> head) {
    const auto header = PeHeader(head, 6);
    if (!header) return std::nullopt;
    return static_cast<std::uint16_t>(Little(head, *header + 4, 2));
}

std::optional<std::uint64_t> ImagePreferredBase(std::span<const unsigned char> head) {
    // The optional header follows the signature (4 bytes) and the file header (20).
    constexpr std::uint64_t kOptional = 24;
    constexpr std::uint16_t kPe32 = 0x10B, kPe32Plus = 0x20B;
    const auto header = PeHeader(head, kOptional + 2);
    if (!header) return std::nullopt;
    const std::uint64_t optional = *header + kOptional;
    const auto magic = Little(head, optional, 2);
    const std::uint64_t field = magic == kPe32 ? 28 : 24;  // ImageBase
    const std::size_t width = magic == kPe32 ? 4 : 8;
    if ((magic != kPe32 && magic != kPe32Plus) || optional + field + width > head.size()) return std::nullopt;
    return Little(head, optional + field, width);
}

int MachineBits(std::uint16_t machine) {
    switch (machine) {
        case kMachineI386: return 32;
        case kMachineAmd64:
        case kMachineArm64: return 64;
        default: return 0;
    }
}

}  // namespace platform
