#include "db/ClientFailure.h"

#include <cstring>
#include <vector>

#include "db/ClientLibrary.h"

namespace db {
namespace {

// isc_interprete writes without a size: give it room for any message it makes.
constexpr std::size_t kInterpretBuffer = 8192;

}  // namespace

EIBInterBaseError MakeClientFailure(const ClientLibrary& client, const isc::ISC_STATUS* status, const void* raisedAt) {
    const auto& api = client.Api();
    const isc::ISC_LONG sqlCode = api.isc_sqlcode(status);

    std::vector<char> buffer(kInterpretBuffer);
    std::string message;
    const isc::ISC_STATUS* cursor = status;
    // Each text uses at least one entry of the vector: no more texts than entries.
    for (int i = 0; i < isc::kStatusLength; ++i) {
        buffer[0] = '\0';
        const isc::ISC_LONG length =
            api.fb_interpret ? api.fb_interpret(buffer.data(), static_cast<unsigned>(buffer.size()), &cursor)
                             : api.isc_interprete(buffer.data(), const_cast<isc::ISC_STATUS**>(&cursor));
        if (length <= 0) break;
        buffer.back() = '\0';
        if (!message.empty() && message.back() != '\n') message += "\r\n";
        message.append(buffer.data(), strnlen(buffer.data(), buffer.size()));
    }
    if (!message.empty() && message.back() == '.') message.pop_back();
    return EIBInterBaseError(std::move(message), sqlCode, raisedAt);
}

}  // namespace db
