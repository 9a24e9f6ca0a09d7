#include "db/Dpb.h"

#include <string>
#include <string_view>

#include "common/AsciiCase.h"
#include "db/ClientApi.h"
#include "db/DatabaseExceptions.h"
#include "db/DatabaseTexts.h"

namespace db {
namespace {

struct DpbItem {
    std::string_view name;
    unsigned char code;
};

// The items this layer can send; a connection here carries an identity only.
constexpr DpbItem kItems[] = {
    {"user_name", isc::isc_dpb_user_name},
    {"password", isc::isc_dpb_password},
};

bool IsBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// The item that one "name=value" line sets, if any: code, length, value.
void AddItem(rtl::Secret& dpb, std::string_view line) {
    const auto equals = line.find('=');
    if (equals == std::string::npos) return;
    const std::string_view rawName(line.data(), equals);
    if (IsBlank(rawName)) return;

    std::string name = rtl::LowerAscii(rawName);
    constexpr std::string_view kPrefix = "isc_dpb_";
    if (name.starts_with(kPrefix)) name.erase(0, kPrefix.size());
    const std::string_view value(line.data() + equals + 1, line.size() - equals - 1);

    const DpbItem* item = nullptr;
    for (const auto& known : kItems)
        if (known.name == name) item = &known;
    if (!item) throw EIBClientError(std::string(messages::kParameterUnknown) + name);
    if (value.size() > 255) throw EIBClientError(std::string(messages::kParameterTooLong) + name);

    dpb.push_back(static_cast<char>(item->code));
    dpb.push_back(static_cast<char>(value.size()));
    dpb.append(value);
}

}  // namespace

rtl::Secret BuildDpb(const TStringList& params) {
    // Room for every item from the start: the block is built in one piece of storage.
    std::size_t room = 1;
    for (const rtl::Secret& line : params) room += line.size() + 1;
    rtl::Secret dpb;
    dpb.reserve(room);
    dpb.push_back(static_cast<char>(isc::isc_dpb_version1));
    for (const rtl::Secret& line : params) AddItem(dpb, line.view());
    return dpb;
}

}  // namespace db
