#include "ui/PackedBytes.h"

#include "common/Exception.h"
#include "ui/UiTexts.h"

namespace ui {
namespace {

[[noreturn]] void Fail() { throw rtl::Exception(texts::kBadPicture.Text() + " : " + texts::kBadSize.Text()); }

}  // namespace

std::string UnpackBytes(std::string_view packed) {
    if (packed.size() < 4) Fail();
    std::size_t size = 0;
    for (int i = 3; i >= 0; --i) size = (size << 8) | static_cast<unsigned char>(packed[static_cast<std::size_t>(i)]);
    if (size > kLargestUnpacked) Fail();
    std::string out;
    out.reserve(size);
    std::size_t at = 4;
    while (at < packed.size()) {
        const unsigned code = static_cast<unsigned char>(packed[at++]);
        if (code < 128) {
            const std::size_t count = code + 1;
            if (count > packed.size() - at || count > size - out.size()) Fail();
            out.append(packed.substr(at, count));
            at += count;
        } else {
            if (packed.size() - at < 2) Fail();
            const std::size_t back = static_cast<unsigned char>(packed[at]) |
                                     static_cast<std::size_t>(static_cast<unsigned char>(packed[at + 1])) << 8;
            at += 2;
            const std::size_t count = code - 128 + 3;
            if (back == 0 || back > out.size() || count > size - out.size()) Fail();
            // Byte by byte: a copy may overlap what it writes (a run).
            for (std::size_t i = 0; i < count; ++i) out.push_back(out[out.size() - back]);
        }
    }
    if (out.size() != size) Fail();
    return out;
}

}  // namespace ui
