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

}  // namespace

std::optional<std::uint16_t> ImageMachine(std::span<const unsigned char> head) {
    // 64-bit arithmetic: an offset near 2^32 cannot wrap past the bounds checks.
    const std::uint64_t size = head.size();
    if (size < kHeaderOffsetField + 4 || head[0] != 'M' || head[1] != 'Z') return std::nullopt;
    const std::uint64_t header = Little(head, kHeaderOffsetField, 4);
    if (header + 6 > size) return std::nullopt;
    const auto at = static_cast<std::size_t>(header);
    if (head[at] != 'P' || head[at + 1] != 'E' || head[at + 2] != 0 || head[at + 3] != 0) return std::nullopt;
    return static_cast<std::uint16_t>(Little(head, header + 4, 2));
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
