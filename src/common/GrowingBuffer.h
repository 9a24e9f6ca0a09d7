#pragma once
// The system calls that fill a caller's buffer (a path, a universal name, a
// connection, an enumerated resource) say in one of a few ways that the buffer
// was too small. One loop reads them all, growing the buffer as asked, within a
// bound, so that no answer can keep it going or make it grow without end.
#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

namespace rtl {

// What one call answered.
struct FillAnswer {
    enum class Kind {
        Done,       // the buffer holds the answer; `size` is the part used
        Truncated,  // the answer was cut to the buffer: try a larger one
        NeedsSize,  // the answer needs `size` bytes
        Failed,     // no answer to give
    };
    Kind kind;
    std::size_t size = 0;

    static FillAnswer Done(std::size_t used) { return {Kind::Done, used}; }
    static FillAnswer Truncated() { return {Kind::Truncated, 0}; }
    static FillAnswer NeedsSize(std::size_t size) { return {Kind::NeedsSize, size}; }
    static FillAnswer Failed() { return {Kind::Failed, 0}; }
};

// Calls `fill(buffer, size)` with a buffer of `initial` bytes, then a larger
// one as long as the answer asks for it, up to `limit` bytes. Returns the
// buffer of the Done answer cut to its used part; nothing when the call
// failed, when it asked for more than `limit`, or when it asked for a size
// that is not larger than the one it was given (it would never end).
template <typename Fill>
std::optional<std::vector<char>> FillGrowing(std::size_t initial, std::size_t limit, Fill&& fill) {
    std::vector<char> buffer(initial);
    for (;;) {
        const FillAnswer answer = fill(buffer.data(), buffer.size());
        std::size_t next = 0;
        switch (answer.kind) {
            case FillAnswer::Kind::Done:
                if (answer.size > buffer.size()) return std::nullopt;
                buffer.resize(answer.size);
                return buffer;
            case FillAnswer::Kind::Failed: return std::nullopt;
            case FillAnswer::Kind::Truncated:
                next = std::min(buffer.size() * 2, limit);  // the last round may use the limit itself
                break;
            case FillAnswer::Kind::NeedsSize: next = answer.size; break;
        }
        // Every round grows the buffer, and the limit bounds it: the loop ends.
        if (next <= buffer.size() || next > limit) return std::nullopt;
        buffer.assign(next, '\0');
    }
}

}  // namespace rtl
