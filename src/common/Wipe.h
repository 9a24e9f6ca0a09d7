#pragma once
// Overwrites text that may hold a secret before its memory goes back to the
// heap or the stack, where a later crash dump or reuse could show it.
#include <cstddef>
#include <string>

namespace rtl {

// Zeroes the whole buffer (capacity included) and leaves the text empty. The
// writes go through a volatile pointer, so the compiler cannot drop them as
// dead stores.
inline void Wipe(std::string& text) noexcept {
    text.resize(text.capacity());  // within the capacity: no allocation, no throw
    volatile char* bytes = text.data();
    for (std::size_t i = 0; i < text.size(); ++i) bytes[i] = '\0';
    text.clear();
}

// Wipes a text when the scope that owns it ends, on every way out.
class WipedOnExit {
public:
    explicit WipedOnExit(std::string& text) noexcept : text_(text) {}
    ~WipedOnExit() { Wipe(text_); }
    WipedOnExit(const WipedOnExit&) = delete;
    WipedOnExit& operator=(const WipedOnExit&) = delete;

private:
    std::string& text_;
};

}  // namespace rtl
