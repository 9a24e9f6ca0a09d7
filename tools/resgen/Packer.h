#pragma once
// Packs bytes as the program's ui/PackedBytes.h unpacks them.
#include <cstdint>
#include <vector>

namespace resgen {

// Greedy: at each place the longest earlier repeat of 3 bytes or more (the
// nearest of equal length), else the byte as it is.
std::vector<std::uint8_t> PackBytes(const std::vector<std::uint8_t>& bytes);

}  // namespace resgen
