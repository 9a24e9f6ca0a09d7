#pragma once
// Overwrites memory that may hold a secret before it goes back to the heap or
// the stack, where a later crash dump or reuse could show it.
#include <cstddef>

namespace rtl {

// Zeroes the bytes. The writes go through a volatile pointer, so the compiler
// cannot drop them as dead stores.
inline void WipeBytes(void* memory, std::size_t size) noexcept {
    volatile unsigned char* bytes = static_cast<unsigned char*>(memory);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = 0;
}

}  // namespace rtl
