// The window layout reader and the picture reader on any bytes: they answer
// or refuse with the program's own failure, never crash.
#include <cstdint>
#include <string_view>

#include "common/Exception.h"
#include "ui/FormLayout.h"
#include "ui/GlyphImage.h"
#include "ui/Layout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const ui::LayoutObject layout = ui::ParseLayout(bytes);
        ui::ReadFormSettings(layout);
    } catch (const rtl::Exception&) {
    }
    try {
        ui::ReadGlyphBitmap(bytes);
    } catch (const rtl::Exception&) {
    }
    return 0;
}
