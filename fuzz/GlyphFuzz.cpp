// The button picture reader on any bytes: it answers or refuses with the
// program's failure, never reads outside the bytes (ASan watches), and what it
// answers is what the button's bitmap takes for granted.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/Exception.h"
#include "ui/GlyphImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const ui::GlyphImage image = ui::ReadGlyphBitmap(std::string_view(reinterpret_cast<const char*>(data), size));
        const bool sane = image.width >= 1 && image.width <= 1024 && image.height >= 1 && image.height <= 1024 &&
                          image.pixels.size() == static_cast<std::size_t>(image.width) * image.height;
        if (!sane) std::abort();
    } catch (const rtl::Exception&) {
    }
    return 0;
}
