#pragma once
// The machine a Windows image (.exe, .dll) is built for, read from its PE
// header: "MZ", the header's offset at 0x3C, "PE\0\0", then the 16-bit
// machine field. Read from the file's bytes, so that it works on any system.
#include <cstdint>
#include <optional>
#include <span>

namespace platform {

inline constexpr std::uint16_t kMachineI386 = 0x014C;   // IMAGE_FILE_MACHINE_I386
inline constexpr std::uint16_t kMachineAmd64 = 0x8664;  // IMAGE_FILE_MACHINE_AMD64
inline constexpr std::uint16_t kMachineArm64 = 0xAA64;  // IMAGE_FILE_MACHINE_ARM64

// The machine this program is built for (0 when it is none of those above).
#if defined(_M_X64) || defined(__x86_64__)
inline constexpr std::uint16_t kProgramMachine = kMachineAmd64;
#elif defined(_M_IX86) || defined(__i386__)
inline constexpr std::uint16_t kProgramMachine = kMachineI386;
#elif defined(_M_ARM64) || defined(__aarch64__)
inline constexpr std::uint16_t kProgramMachine = kMachineArm64;
#else
inline constexpr std::uint16_t kProgramMachine = 0;
#endif

// The machine field of the PE header that `head`, the first bytes of a file,
// holds; nothing when they hold no whole PE signature and machine field.
std::optional<std::uint16_t> ImageMachine(std::span<const unsigned char> head);

// 32 for I386, 64 for AMD64 and ARM64, 0 for any other machine.
int MachineBits(std::uint16_t machine);

// The base address the image was linked for, from the optional header that
// follows the PE header: 32 bits in a PE32 image, 64 in a PE32+ one. Nothing
// when `head` holds no whole PE header, magic and field.
std::optional<std::uint64_t> ImagePreferredBase(std::span<const unsigned char> head);

// An address inside an image loaded at `loadedAt`, as it would be with the
// image at its preferred base: with ASLR the load address changes from one
// start to the next, this one does not, and the link map names it.
inline std::uint64_t AddressAtPreferredBase(std::uint64_t address, std::uint64_t loadedAt,
                                            std::uint64_t preferredBase) {
    return preferredBase + (address - loadedAt);
}

}  // namespace platform
