#pragma once
// Text that may hold a password, from where it is read to the attach request's
// parameter block. Unlike std::string it has no inline buffer, which a move or
// a swap copies and leaves behind: its bytes lie only in storage of its own on
// the heap, a move hands that storage over, and every storage it lets go of
// (when it grows, is assigned to, cleared or destroyed) is zeroed first.
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "common/Wipe.h"

namespace rtl {

// The names are std::string's, where they mean the same. `Allocator` gets and
// frees the storage (the tests' notes what it is given back).
template <typename Allocator = std::allocator<char>>
class BasicSecret {
public:
    BasicSecret() noexcept = default;
    // From any text that stays its owner's, e.g. a default password or a test's.
    template <typename Text>
        requires(std::is_convertible_v<const Text&, std::string_view> && !std::is_same_v<Text, BasicSecret>)
    BasicSecret(const Text& text) {
        append(text);
    }
    // A std::string given up would take its copy of the bytes with it,
    // never zeroed: only TakeFrom makes a secret of one.
    BasicSecret(std::string&&) = delete;
    // The bytes of a std::string given up, which is left empty and zeroed.
    static BasicSecret TakeFrom(std::string&& text) {
        BasicSecret secret(std::as_const(text));
        text.resize(text.capacity());  // what it held past its end too
        WipeBytes(text.data(), text.size());
        text.clear();
        return secret;
    }
    BasicSecret(const BasicSecret& other) { append(other.view()); }
    BasicSecret(BasicSecret&& other) noexcept
        : bytes_(std::exchange(other.bytes_, nullptr)),
          size_(std::exchange(other.size_, 0)),
          capacity_(std::exchange(other.capacity_, 0)) {}
    // The storage this one had goes, zeroed, with `other`.
    BasicSecret& operator=(BasicSecret other) noexcept {
        std::swap(bytes_, other.bytes_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
        return *this;
    }
    ~BasicSecret() { clear(); }

    const char* data() const noexcept { return bytes_; }
    char* data() noexcept { return bytes_; }
    std::size_t size() const noexcept { return size_; }
    std::size_t capacity() const noexcept { return capacity_; }
    bool empty() const noexcept { return size_ == 0; }
    std::string_view view() const noexcept { return {bytes_, size_}; }

    // Room for `size` bytes: what is appended within it moves nothing.
    void reserve(std::size_t size) {
        if (size <= capacity_) return;
        char* grown = Allocator().allocate(size);
        if (size_) std::memcpy(grown, bytes_, size_);
        Release();
        bytes_ = grown;
        capacity_ = size;
    }
    // New bytes are zeros, to be written at data() (by a conversion, say).
    void resize(std::size_t size) {
        Room(size);
        if (size > size_) std::memset(bytes_ + size_, 0, size - size_);
        size_ = size;
    }
    // `text` may be a view of this secret's own bytes: a grown storage gets
    // them before the old one is let go of.
    BasicSecret& append(std::string_view text) {
        if (size_ + text.size() > capacity_) {
            BasicSecret grown;
            grown.reserve(Grown(size_ + text.size()));
            grown.append(view()).append(text);
            return *this = std::move(grown);
        }
        if (!text.empty()) std::memmove(bytes_ + size_, text.data(), text.size());
        size_ += text.size();
        return *this;
    }
    void push_back(char byte) { append({&byte, 1}); }
    // Empty, and its storage given back (zeroed).
    void clear() noexcept {
        Release();
        bytes_ = nullptr;
        size_ = capacity_ = 0;
    }

    friend bool operator==(const BasicSecret& secret, std::string_view text) noexcept { return secret.view() == text; }

private:
    // At least `size` bytes, growing by half at least.
    std::size_t Grown(std::size_t size) const noexcept {
        return size < capacity_ + capacity_ / 2 ? capacity_ + capacity_ / 2 : size;
    }
    void Room(std::size_t size) {
        if (size > capacity_) reserve(Grown(size));
    }
    void Release() noexcept {
        if (!bytes_) return;
        WipeBytes(bytes_, capacity_);
        Allocator().deallocate(bytes_, capacity_);
    }

    char* bytes_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

using Secret = BasicSecret<>;

// A vector of them moves them when it grows, rather than copying their bytes.
static_assert(std::is_nothrow_move_constructible_v<Secret>);

}  // namespace rtl
