/*
 * Packs bytes into a four-byte little-endian length followed by runs of two kinds. A first byte
 * below 128 announces literals, one from 128 on a repeat of earlier output. Literals are collected
 * until a repeat is found or the input ends, then flushed ahead of it so that the order is kept.
 */
#include "Packer.h"

#include <algorithm>
#include <cstddef>

namespace resgen {
namespace {

constexpr std::size_t kMinRepeat = 3;
constexpr std::size_t kMaxRepeat = 127 + kMinRepeat;
constexpr std::size_t kMaxLiterals = 128;
constexpr std::size_t kMaxDistance = 0xFFFF;

}  // namespace

std::vector<std::uint8_t> PackBytes(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::uint8_t> out;
    const auto size = static_cast<std::uint32_t>(bytes.size());
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(size >> shift));
    std::vector<std::uint8_t> literals;
    auto flush = [&] {
        for (std::size_t from = 0; from < literals.size(); from += kMaxLiterals) {
            // A count of 1 to 128 is stored as 0 to 127.
            const std::size_t count = std::min(kMaxLiterals, literals.size() - from);
            out.push_back(static_cast<std::uint8_t>(count - 1));
            out.insert(out.end(), literals.begin() + std::ptrdiff_t(from),
                       literals.begin() + std::ptrdiff_t(from + count));
        }
        literals.clear();
    };
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t bestLength = 0, bestDistance = 0;
        const std::size_t limit = std::min(kMaxRepeat, bytes.size() - at);
        for (std::size_t distance = 1; distance <= std::min(at, kMaxDistance); ++distance) {
            std::size_t length = 0;
            while (length < limit && bytes[at + length] == bytes[at + length - distance]) ++length;
            if (length > bestLength) bestLength = length, bestDistance = distance;
            if (bestLength == limit) break;
        }
        if (bestLength >= kMinRepeat) {
            flush();
            // Lengths 3 to 130 become 128 to 255.
            out.push_back(static_cast<std::uint8_t>(128 + bestLength - kMinRepeat));
            out.push_back(static_cast<std::uint8_t>(bestDistance));
            out.push_back(static_cast<std::uint8_t>(bestDistance >> 8));
            at += bestLength;
        } else {
            literals.push_back(bytes[at++]);
        }
    }
    flush();
    return out;
}

}  // namespace resgen
