// The parameter block from any parameter lines: either refused with the
// layer's own failure, or a block that reads back as items of the lines' values.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "db/Dpb.h"
#include "db/DatabaseExceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    db::TStringList params;
    std::string line;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            params.Add(line);
            line.clear();
        } else {
            line += static_cast<char>(data[i]);
        }
    }
    params.Add(line);

    rtl::Secret block;
    try {
        block = db::BuildDpb(params);
    } catch (const db::EIBClientError&) {
        return 0;
    }
    const std::string_view dpb = block.view();
    // version byte, then (code, length, value) items filling the block exactly
    if (dpb.empty() || dpb[0] != 1) std::abort();
    std::size_t at = 1;
    while (at < dpb.size()) {
        const auto code = static_cast<unsigned char>(dpb[at]);
        if ((code != 28 && code != 29) || at + 1 >= dpb.size()) std::abort();
        at += 2 + static_cast<unsigned char>(dpb[at + 1]);
    }
    if (at != dpb.size()) std::abort();
    return 0;
}
