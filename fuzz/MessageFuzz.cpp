// The failure's message from any client texts, through the scripted client:
// up to nine texts of any bytes and length (empty ones, texts past the
// interpreter's buffer, line breaks of their own), through fb_interpret and
// through the older isc_interprete. The message must be the texts as the
// interpreter gives them, joined by CR LF where a text does not already end a
// line, with one final period removed: nothing more, nothing lost.
//
// Input: one byte that picks the interpreter (bit 0), then the texts,
// separated by NUL bytes (a client's text holds none).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/Exception.h"
#include "db/IBDatabase.h"
#include "support/FakeClient.h"

namespace {

constexpr std::size_t kInterpretBuffer = 8192;  // the layer's buffer, terminator included

// The script line that makes the first attach fail with these texts.
std::string Script(const std::vector<std::string>& texts) {
    std::string line = "fail isc_attach_database 1 -902 ";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) line += '|';
        for (const char c : texts[i]) {
            switch (c) {
                case '\n': line += "\\n"; break;
                case '\r': line += "\\r"; break;
                case '\\': line += "\\\\"; break;
                case '|': line += "\\|"; break;
                default: line += c;
            }
        }
    }
    return line;
}

std::string Expected(const std::vector<std::string>& texts, bool cutToBuffer) {
    std::string message;
    for (const std::string& text : texts) {
        if (text.empty()) break;  // the interpreter has no more
        if (!message.empty() && message.back() != '\n') message += "\r\n";
        message += cutToBuffer ? text.substr(0, kInterpretBuffer - 1) : text;
    }
    if (!message.empty() && message.back() == '.') message.pop_back();
    return message;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool newer = (data[0] & 1) != 0;
    std::vector<std::string> texts(1);
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] == 0) {
            texts.emplace_back();
        } else {
            texts.back() += static_cast<char>(data[i]);
        }
    }
    if (texts.size() > 9) return 0;  // as many as a status vector holds
    if (!newer)
        // isc_interprete is given no size: a client writes within what it
        // documents, which the layer's buffer holds.
        for (const auto& text : texts)
            if (text.size() >= kInterpretBuffer) return 0;

    static const testing_support::FakeClient withFbInterpret(FAKE_CLIENT_PATH);
    static const testing_support::FakeClient withoutFbInterpret(FAKE_CLIENT_NOFB_PATH);
    const testing_support::FakeClient& client = newer ? withFbInterpret : withoutFbInterpret;
    client.Script(Script(texts));

    db::TIBDatabase database(client.Library());
    database.SetDatabaseName("SRV01:D:\\Appli\\structurecatalogue.fdb");
    std::string message = "(no failure)";
    try {
        database.SetConnected(true);
    } catch (const rtl::Exception& failure) {
        message = failure.Message();
    }
    if (message != Expected(texts, newer)) std::abort();
    if (database.Connected()) std::abort();
    return 0;
}
