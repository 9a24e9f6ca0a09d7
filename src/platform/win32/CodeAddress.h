#pragma once
#include <cstdint>

namespace platform::win32 {

// A code address of this process as it would be with its module loaded at the
// preferred base that the module's file names (platform/ImageMachine.h): the
// same in every start, whatever base ASLR gave, and the one in the link map.
// Unchanged when no module holds it or the file's header cannot be read.
std::uintptr_t CodeAddressAtPreferredBase(const void* address);

}  // namespace platform::win32
