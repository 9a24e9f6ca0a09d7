#pragma once
// Bytes packed by repeats: the button pictures drawn for the larger scales,
// mostly transparent or flat runs, are stored so and unpacked when a screen
// needs them. The stream: the unpacked size (4 bytes, little-endian), then
// items, each one byte `c` and what it announces:
//   c < 128:  c + 1 bytes taken as they are, which follow;
//   c >= 128: (c - 128) + 3 bytes copied from `d` bytes back in the output,
//             with `d` in the 2 bytes that follow (little-endian, 1 or more).
// tools/resgen packs (PackBytes), the program unpacks.
#include <string>
#include <string_view>

namespace ui {

inline constexpr std::size_t kLargestUnpacked = 1 << 20;

// Throws rtl::Exception for a stream that is cut short, reaches before its
// start, or whose size is not what it announces or beyond kLargestUnpacked.
std::string UnpackBytes(std::string_view packed);

}  // namespace ui
