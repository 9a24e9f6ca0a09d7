// A stand-in for the Firebird client library (libfbclient.so.2 / gds32.dll) whose
// answers are scripted per test and whose calls are logged. The script language
// and the log format are described in README.md beside this file.
//
// Built in variants through compile definitions:
//   FAKE_CLIENT_NO_FB_INTERPRET  the library lacks fb_interpret (an old client);
//   FAKE_CLIENT_NO_SQLCODE       the library lacks isc_sqlcode (a required entry missing);
//   FAKE_CLIENT_KIT              the client of a stand-in Firebird kit, whose attach
//                                first does the kit's own work (KitClient.cpp).
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>

#include "db/ClientApi.h"

#if defined(_WIN32)
#define FAKE_EXPORT __declspec(dllexport)
#else
#define FAKE_EXPORT __attribute__((visibility("default")))
#endif

using db::isc::FB_API_HANDLE;
using db::isc::ISC_LONG;
using db::isc::ISC_STATUS;

#if defined(FAKE_CLIENT_KIT)
// The kit's own work at attach time: what it did, for the log, and its
// failure's texts, none when it went well.
std::vector<std::string> KitAttachFailure(std::string& done);
#endif

namespace {

// Codes in status vectors are this base plus an index into the text table.
constexpr ISC_STATUS kCodeBase = 335544000;
constexpr std::size_t kMaxTexts = (db::isc::kStatusLength - 2) / 2;  // pairs, then isc_arg_end
constexpr int kUnknownSqlcode = -999;                                // what a real client answers

[[noreturn]] void ScriptError(int lineNumber, const std::string& reason, std::string_view line) {
    std::fprintf(stderr, "fake client: script line %d: %s: \"%.*s\"\n", lineNumber, reason.c_str(),
                 static_cast<int>(line.size()), line.data());
    std::fflush(stderr);
    std::abort();
}

[[noreturn]] void SetupError(const std::string& reason) {
    std::fprintf(stderr, "fake client: %s\n", reason.c_str());
    std::fflush(stderr);
    std::abort();
}

std::string Hex(const char* bytes, std::size_t length) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (std::size_t i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xF];
    }
    return hex;
}

// Handles are integers on 64-bit platforms and pointers on 32-bit ones; templates,
// so that only the branch for this platform's kind is compiled.
template <typename Handle>
std::uintptr_t HandleValue(Handle handle) {
    if constexpr (std::is_pointer_v<Handle>) {
        return reinterpret_cast<std::uintptr_t>(handle);
    } else {
        return handle;
    }
}

template <typename Handle = FB_API_HANDLE>
Handle MakeHandle(std::uintptr_t value) {
    if constexpr (std::is_pointer_v<Handle>) {
        return reinterpret_cast<Handle>(value);
    } else {
        return static_cast<Handle>(value);
    }
}

// The functions that take a status vector, and so can be made to fail.
constexpr std::string_view kFallible[] = {
    "isc_attach_database",    "isc_database_info",        "isc_start_multiple",
    "isc_commit_transaction", "isc_rollback_transaction", "isc_detach_database",
};

// One failure as the status vector carries it: its texts' indices and its sqlcode.
struct Failure {
    std::vector<std::size_t> texts;
    int sqlcode = 0;
};

// The calls of a function that a directive claims.
struct CallSet {
    bool everyCall = false;
    std::set<int> calls;

    bool Matches(int call) const { return everyCall || calls.count(call) != 0; }
    bool Overlaps(const CallSet& other) const {
        if (everyCall || other.everyCall) return true;
        return std::any_of(calls.begin(), calls.end(), [&](int call) { return other.calls.count(call) != 0; });
    }
};

// A `fail` directive: which calls of a function fail, and how.
struct FailRule : CallSet {
    std::size_t failure = 0;  // index into Script::failures
};

// A `delay` directive: which calls of a function answer late, as over a slow network.
struct DelayRule : CallSet {
    int milliseconds = 0;
};

struct Script {
    std::vector<std::string> texts;  // the text table; a code is kCodeBase + index
    std::vector<int> sqlcodeOfText;  // the sqlcode of the failure each text belongs to
    std::vector<Failure> failures;
    std::map<std::string, std::vector<FailRule>, std::less<>> rules;    // by function name
    std::map<std::string, std::vector<DelayRule>, std::less<>> delays;  // by function name
    std::map<std::string, std::vector<CallSet>, std::less<>> throws;    // by function name
    std::vector<char> dialectAnswer{0x3e, 0x01, 0x00, 0x03, 0x01};      // dialect 3

    std::size_t AddFailure(int sqlcode, const std::vector<std::string>& failureTexts) {
        Failure failure;
        failure.sqlcode = sqlcode;
        for (const auto& text : failureTexts) {
            failure.texts.push_back(texts.size());
            texts.push_back(text);
            sqlcodeOfText.push_back(sqlcode);
        }
        failures.push_back(std::move(failure));
        return failures.size() - 1;
    }
};

// Reads one script; any mistake in it stops the process with a message.
class ScriptParser {
public:
    static Script Parse(std::string_view source) {
        ScriptParser parser;
        int lineNumber = 0;
        bool dialectSeen = false;
        while (!source.empty()) {
            const auto end = source.find('\n');
            std::string_view line = source.substr(0, end);
            source = end == std::string_view::npos ? std::string_view{} : source.substr(end + 1);
            ++lineNumber;
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // scripts written on Windows
            parser.line_ = line;
            parser.lineNumber_ = lineNumber;
            parser.rest_ = line;
            parser.SkipBlanks();
            if (parser.rest_.empty() || parser.rest_.front() == '#') continue;
            const std::string_view directive = parser.Word();
            if (directive == "fail") {
                parser.ParseFail();
            } else if (directive == "delay") {
                parser.ParseDelay();
            } else if (directive == "throw") {
                parser.ParseThrow();
            } else if (directive == "dialect") {
                if (dialectSeen) parser.Error("dialect given twice");
                dialectSeen = true;
                parser.ParseDialect();
            } else {
                parser.Error("unknown directive \"" + std::string(directive) + "\"");
            }
        }
        return std::move(parser.script_);
    }

private:
    Script script_;
    std::string_view line_;
    std::string_view rest_;
    int lineNumber_ = 0;

    [[noreturn]] void Error(const std::string& reason) const { ScriptError(lineNumber_, reason, line_); }

    static bool IsBlank(char c) { return c == ' ' || c == '\t'; }

    void SkipBlanks() {
        while (!rest_.empty() && IsBlank(rest_.front())) rest_.remove_prefix(1);
    }

    std::string_view Word() {
        SkipBlanks();
        std::size_t length = 0;
        while (length < rest_.size() && !IsBlank(rest_[length])) ++length;
        const std::string_view word = rest_.substr(0, length);
        rest_.remove_prefix(length);
        return word;
    }

    std::string_view RequiredWord(const char* what) {
        const std::string_view word = Word();
        if (word.empty()) Error(std::string("missing ") + what);
        return word;
    }

    int Number(std::string_view text, const char* what) const {
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc{} || end != text.data() + text.size()) {
            Error(std::string("bad ") + what + " \"" + std::string(text) + "\"");
        }
        return value;
    }

    std::string_view FallibleFunction() {
        const std::string_view function = RequiredWord("function name");
        if (std::find(std::begin(kFallible), std::end(kFallible), function) == std::end(kFallible)) {
            Error("\"" + std::string(function) + "\" is not a function that can fail");
        }
        return function;
    }

    void ParseFail() {
        const std::string_view function = FallibleFunction();
        FailRule rule{ParseCalls(RequiredWord("call numbers"))};
        const int sqlcode = Number(RequiredWord("sqlcode"), "sqlcode");
        // The texts are the rest of the line after one blank; none at all is one empty text.
        if (!rest_.empty()) rest_.remove_prefix(1);
        const std::vector<std::string> texts = SplitTexts(rest_);
        if (texts.size() > kMaxTexts) {
            Error("more than " + std::to_string(kMaxTexts) + " texts do not fit in a status vector");
        }
        auto& rules = script_.rules[std::string(function)];
        for (const auto& other : rules) {
            if (rule.Overlaps(other)) Error("a call of " + std::string(function) + " is already scripted to fail");
        }
        rule.failure = script_.AddFailure(sqlcode, texts);
        rules.push_back(std::move(rule));
    }

    void ParseDelay() {
        const std::string_view function = FallibleFunction();
        DelayRule rule{ParseCalls(RequiredWord("call numbers"))};
        rule.milliseconds = Number(RequiredWord("milliseconds"), "delay");
        if (rule.milliseconds < 1 || rule.milliseconds > 60000) Error("a delay is 1 to 60000 milliseconds");
        if (!Word().empty()) Error("text after the delay");
        auto& delays = script_.delays[std::string(function)];
        for (const auto& other : delays) {
            if (rule.Overlaps(other)) Error("a call of " + std::string(function) + " is already scripted to wait");
        }
        delays.push_back(std::move(rule));
    }

    void ParseThrow() {
        const std::string_view function = FallibleFunction();
        CallSet rule = ParseCalls(RequiredWord("call numbers"));
        if (!Word().empty()) Error("text after the call numbers");
        auto& throws = script_.throws[std::string(function)];
        for (const auto& other : throws) {
            if (rule.Overlaps(other)) Error("a call of " + std::string(function) + " is already scripted to throw");
        }
        throws.push_back(std::move(rule));
    }

    CallSet ParseCalls(std::string_view text) const {
        CallSet rule;
        if (text == "*") {
            rule.everyCall = true;
            return rule;
        }
        while (true) {
            const auto comma = text.find(',');
            const int call = Number(text.substr(0, comma), "call number");
            if (call < 1) Error("call numbers start at 1");
            rule.calls.insert(call);
            if (comma == std::string_view::npos) break;
            text.remove_prefix(comma + 1);
        }
        return rule;
    }

    std::vector<std::string> SplitTexts(std::string_view field) const {
        std::vector<std::string> texts(1);
        for (std::size_t i = 0; i < field.size(); ++i) {
            const char c = field[i];
            if (c == '|') {
                texts.emplace_back();
            } else if (c != '\\') {
                texts.back() += c;
            } else if (++i == field.size()) {
                Error("a text ends with a lone backslash");
            } else {
                switch (field[i]) {
                    case 'n': texts.back() += '\n'; break;
                    case 'r': texts.back() += '\r'; break;
                    case '\\': texts.back() += '\\'; break;
                    case '|': texts.back() += '|'; break;
                    default: Error(std::string("unknown escape \\") + field[i]);
                }
            }
        }
        return texts;
    }

    void ParseDialect() {
        std::vector<char> bytes;
        for (std::string_view word = Word(); !word.empty(); word = Word()) {
            unsigned value = 0;
            const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, 16);
            if (word.size() > 2 || error != std::errc{} || end != word.data() + word.size()) {
                Error("bad byte \"" + std::string(word) + "\" (two hex digits each)");
            }
            bytes.push_back(static_cast<char>(value));
        }
        script_.dialectAnswer = std::move(bytes);
    }
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::string ReadFile(const char* path) {
    const File file(std::fopen(path, "rb"));
    if (!file) SetupError(std::string("cannot read the script file \"") + path + "\"");
    std::string content;
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0;) content.append(chunk, got);
    return content;
}

// The state of the fake client: the script in force, the calls so far, the handles it gave.
class FakeClient {
public:
    FakeClient() {
        if (const char* logPath = std::getenv("FAKE_CLIENT_LOG"); logPath && *logPath) {
            logFile_.reset(std::fopen(logPath, "ab"));
            if (!logFile_) SetupError(std::string("cannot open the log file \"") + logPath + "\"");
        }
        const char* scriptPath = std::getenv("FAKE_CLIENT_SCRIPT");
        Install(scriptPath && *scriptPath ? ReadFile(scriptPath) : std::string());
    }

    void Install(std::string_view source) {
        script_ = ScriptParser::Parse(source);
        badDatabase_ = script_.AddFailure(-901, {"invalid database handle (no active connection)"});
        badTransaction_ =
            script_.AddFailure(-901, {"invalid transaction handle (expecting explicit transaction start)"});
        openTransactions_ = script_.AddFailure(-901, {"cannot disconnect database with open transactions"});
        notOneDatabase_ = script_.AddFailure(-901, {"fake client: isc_start_multiple takes exactly one database here"});
        calls_.clear();
        databases_.clear();
        transactions_.clear();
        nextHandle_ = 1;
        log_.clear();
        logCopy_.clear();
    }

    const char* LogCopy() {
        logCopy_ = log_;
        return logCopy_.c_str();
    }

    void Log(const std::string& line) {
        log_ += line;
        log_ += '\n';
        if (logFile_) {
            std::fprintf(logFile_.get(), "%s\n", line.c_str());
            std::fflush(logFile_.get());
        }
    }

    // Counts the call, waits first when the script delays it, throws when the
    // script says so, and tells whether the script makes it fail, and how.
    std::optional<std::size_t> Scripted(std::string_view function) {
        const int call = ++calls_[std::string(function)];
        if (const auto delays = script_.delays.find(function); delays != script_.delays.end()) {
            for (const auto& rule : delays->second) {
                if (rule.Matches(call)) std::this_thread::sleep_for(std::chrono::milliseconds(rule.milliseconds));
            }
        }
        if (const auto throws = script_.throws.find(function); throws != script_.throws.end()) {
            for (const auto& rule : throws->second) {
                if (rule.Matches(call)) throw std::bad_alloc();
            }
        }
        const auto found = script_.rules.find(function);
        if (found == script_.rules.end()) return std::nullopt;
        for (const auto& rule : found->second) {
            if (rule.Matches(call)) return rule.failure;
        }
        return std::nullopt;
    }

    std::size_t AddFailure(int sqlcode, const std::vector<std::string>& texts) {
        return script_.AddFailure(sqlcode, texts);
    }

    static ISC_STATUS Succeed(ISC_STATUS* status) {
        status[0] = db::isc::isc_arg_gds;
        status[1] = 0;
        status[2] = db::isc::isc_arg_end;
        return 0;
    }

    ISC_STATUS Fail(ISC_STATUS* status, std::size_t failure) const {
        std::fill(status, status + db::isc::kStatusLength, 0);
        std::size_t at = 0;
        for (const std::size_t text : script_.failures[failure].texts) {
            status[at++] = db::isc::isc_arg_gds;
            status[at++] = kCodeBase + static_cast<ISC_STATUS>(text);
        }
        status[at] = db::isc::isc_arg_end;
        return status[1];
    }

    // The text of a code, or null for a code this library did not give.
    const std::string* Text(ISC_STATUS code) const {
        if (code < kCodeBase || static_cast<std::size_t>(code - kCodeBase) >= script_.texts.size()) return nullptr;
        return &script_.texts[static_cast<std::size_t>(code - kCodeBase)];
    }

    int Sqlcode(const ISC_STATUS* status) const {
        if (status[1] == 0) return 0;
        if (!Text(status[1])) return kUnknownSqlcode;
        return script_.sqlcodeOfText[static_cast<std::size_t>(status[1] - kCodeBase)];
    }

    std::uintptr_t NewHandle() { return nextHandle_++; }
    bool Attached(std::uintptr_t database) const { return databases_.count(database) != 0; }
    bool Active(std::uintptr_t transaction) const { return transactions_.count(transaction) != 0; }
    bool HasTransactions(std::uintptr_t database) const {
        return std::any_of(transactions_.begin(), transactions_.end(),
                           [&](const auto& entry) { return entry.second == database; });
    }

    const Script& script() const { return script_; }
    std::set<std::uintptr_t>& databases() { return databases_; }
    std::map<std::uintptr_t, std::uintptr_t>& transactions() { return transactions_; }  // → database
    std::size_t badDatabase() const { return badDatabase_; }
    std::size_t badTransaction() const { return badTransaction_; }
    std::size_t openTransactions() const { return openTransactions_; }
    std::size_t notOneDatabase() const { return notOneDatabase_; }

private:
    Script script_;
    std::size_t badDatabase_ = 0;
    std::size_t badTransaction_ = 0;
    std::size_t openTransactions_ = 0;
    std::size_t notOneDatabase_ = 0;
    std::map<std::string, int, std::less<>> calls_;
    std::set<std::uintptr_t> databases_;
    std::map<std::uintptr_t, std::uintptr_t> transactions_;
    std::uintptr_t nextHandle_ = 1;
    std::string log_;
    std::string logCopy_;
    File logFile_;
};

// The one instance, made at the first call so that the environment is read then
// (and not while the system loader holds its lock).
FakeClient& Client() {
    static FakeClient client;
    return client;
}

#if defined(FAKE_CLIENT_KIT)
std::vector<std::string> KitAttach(FakeClient& client) {
    std::string done;
    std::vector<std::string> texts = KitAttachFailure(done);
    client.Log("kit " + done);
    return texts;
}
#endif

// A caller may pass no status vector, as a real client allows.
class StatusOut {
public:
    explicit StatusOut(ISC_STATUS* status) : status_(status ? status : local_) {}
    operator ISC_STATUS*() const { return status_; }

private:
    ISC_STATUS local_[db::isc::kStatusLength] = {};
    ISC_STATUS* status_;
};

std::string Outcome(ISC_STATUS result) { return result == 0 ? " -> ok" : " -> fail"; }

ISC_LONG CopyText(const ISC_STATUS** vector, char* buffer, std::size_t capacity) {
    const ISC_STATUS* entry = *vector;
    if (entry[0] == db::isc::isc_arg_end) return 0;
    const std::string* known = Client().Text(entry[1]);
    const std::string text = known ? *known : "fake client: no text for code " + std::to_string(entry[1]);
    *vector = entry + 2;
    const std::size_t length = std::min(text.size(), capacity);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return static_cast<ISC_LONG>(length);
}

// Commit and rollback end a transaction the same way, as far as the fake can tell.
ISC_STATUS EndTransaction(const char* function, ISC_STATUS* statusIn, db::isc::isc_tr_handle* transaction) {
    FakeClient& client = Client();
    const StatusOut status(statusIn);
    ISC_STATUS result;
    const auto scripted = client.Scripted(function);
    if (!transaction || !client.Active(HandleValue(*transaction))) {
        result = client.Fail(status, client.badTransaction());
    } else if (scripted) {
        result = client.Fail(status, *scripted);
    } else {
        client.transactions().erase(HandleValue(*transaction));
        *transaction = MakeHandle(0);
        result = FakeClient::Succeed(status);
    }
    client.Log(function + Outcome(result));
    return result;
}

}  // namespace

extern "C" {

FAKE_EXPORT void fake_client_script(const char* script) { Client().Install(script ? script : ""); }

FAKE_EXPORT const char* fake_client_log(void) { return Client().LogCopy(); }

FAKE_EXPORT ISC_STATUS ISC_CALL isc_attach_database(ISC_STATUS* statusIn, short nameLength, const char* name,
                                                    db::isc::isc_db_handle* database, short dpbLength,
                                                    const char* dpb) {
    FakeClient& client = Client();
    const StatusOut status(statusIn);
    const std::size_t nameSize = nameLength > 0 ? static_cast<std::size_t>(nameLength) : name ? std::strlen(name) : 0;
    const std::string dpbHex = dpb && dpbLength > 0 ? Hex(dpb, static_cast<std::size_t>(dpbLength)) : "";
    ISC_STATUS result;
    const auto scripted = client.Scripted("isc_attach_database");
    if (!database || HandleValue(*database) != 0) {
        result = client.Fail(status, client.badDatabase());
#if defined(FAKE_CLIENT_KIT)
    } else if (const auto kitFailure = KitAttach(client); !kitFailure.empty()) {
        result = client.Fail(status, client.AddFailure(-902, kitFailure));
#endif
    } else if (scripted) {
        result = client.Fail(status, *scripted);
    } else {
        const std::uintptr_t handle = client.NewHandle();
        client.databases().insert(handle);
        *database = MakeHandle(handle);
        result = FakeClient::Succeed(status);
    }
    client.Log("isc_attach_database name=" + std::string(name ? name : "", nameSize) + " dpb=" + dpbHex +
               Outcome(result));
    return result;
}

FAKE_EXPORT ISC_STATUS ISC_CALL isc_database_info(ISC_STATUS* statusIn, db::isc::isc_db_handle* database,
                                                  short itemsLength, const char* items, short bufferLength,
                                                  char* buffer) {
    FakeClient& client = Client();
    const StatusOut status(statusIn);
    ISC_STATUS result;
    const auto scripted = client.Scripted("isc_database_info");
    if (!database || !client.Attached(HandleValue(*database))) {
        result = client.Fail(status, client.badDatabase());
    } else if (scripted) {
        result = client.Fail(status, *scripted);
    } else {
        const auto& answer = client.script().dialectAnswer;
        const std::size_t room = bufferLength > 0 ? static_cast<std::size_t>(bufferLength) : 0;
        std::copy_n(answer.begin(), std::min(room, answer.size()), buffer);
        result = FakeClient::Succeed(status);
    }
    const std::string itemsHex = items && itemsLength > 0 ? Hex(items, static_cast<std::size_t>(itemsLength)) : "";
    client.Log("isc_database_info items=" + itemsHex + " buffer=" + std::to_string(bufferLength) + Outcome(result));
    return result;
}

FAKE_EXPORT ISC_LONG ISC_CALL isc_vax_integer(const char* bytes, short length) {
    Client().Log("isc_vax_integer len=" + std::to_string(length));
    // As the real client: little-endian, the last byte signed; nothing outside 1..4 bytes.
    if (!bytes || length <= 0 || length > 4) return 0;
    std::uint32_t value = 0;
    for (short i = 0; i < length - 1; ++i) value |= std::uint32_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
    const auto last = static_cast<std::int32_t>(static_cast<signed char>(bytes[length - 1]));
    value += static_cast<std::uint32_t>(last) << (8 * (length - 1));
    return static_cast<ISC_LONG>(value);
}

FAKE_EXPORT ISC_STATUS ISC_CALL isc_start_multiple(ISC_STATUS* statusIn, db::isc::isc_tr_handle* transaction,
                                                   short count, void* vector) {
    FakeClient& client = Client();
    const StatusOut status(statusIn);
    const auto* entries = static_cast<const db::isc::TransactionEntry*>(vector);
    const long tpbLength = entries && count >= 1 ? entries[0].tpbLength : 0;
    ISC_STATUS result;
    const auto scripted = client.Scripted("isc_start_multiple");
    if (!transaction || HandleValue(*transaction) != 0) {
        result = client.Fail(status, client.badTransaction());
    } else if (count != 1 || !entries) {
        result = client.Fail(status, client.notOneDatabase());
    } else if (!entries[0].database || !client.Attached(HandleValue(*entries[0].database))) {
        result = client.Fail(status, client.badDatabase());
    } else if (scripted) {
        result = client.Fail(status, *scripted);
    } else {
        const std::uintptr_t handle = client.NewHandle();
        client.transactions()[handle] = HandleValue(*entries[0].database);
        *transaction = MakeHandle(handle);
        result = FakeClient::Succeed(status);
    }
    client.Log("isc_start_multiple count=" + std::to_string(count) + " tpb=" + std::to_string(tpbLength) +
               Outcome(result));
    return result;
}

FAKE_EXPORT ISC_STATUS ISC_CALL isc_commit_transaction(ISC_STATUS* status, db::isc::isc_tr_handle* transaction) {
    return EndTransaction("isc_commit_transaction", status, transaction);
}

FAKE_EXPORT ISC_STATUS ISC_CALL isc_rollback_transaction(ISC_STATUS* status, db::isc::isc_tr_handle* transaction) {
    return EndTransaction("isc_rollback_transaction", status, transaction);
}

FAKE_EXPORT ISC_STATUS ISC_CALL isc_detach_database(ISC_STATUS* statusIn, db::isc::isc_db_handle* database) {
    FakeClient& client = Client();
    const StatusOut status(statusIn);
    ISC_STATUS result;
    const auto scripted = client.Scripted("isc_detach_database");
    if (!database || !client.Attached(HandleValue(*database))) {
        result = client.Fail(status, client.badDatabase());
    } else if (client.HasTransactions(HandleValue(*database))) {
        result = client.Fail(status, client.openTransactions());  // as a real client refuses
    } else if (scripted) {
        result = client.Fail(status, *scripted);
    } else {
        client.databases().erase(HandleValue(*database));
        *database = MakeHandle(0);
        result = FakeClient::Succeed(status);
    }
    client.Log("isc_detach_database" + Outcome(result));
    return result;
}

#if !defined(FAKE_CLIENT_NO_SQLCODE)
FAKE_EXPORT ISC_LONG ISC_CALL isc_sqlcode(const ISC_STATUS* status) {
    Client().Log("isc_sqlcode");
    return status ? Client().Sqlcode(status) : 0;
}
#endif

FAKE_EXPORT ISC_LONG ISC_CALL isc_interprete(char* buffer, ISC_STATUS** vector) {
    Client().Log("isc_interprete");
    if (!buffer || !vector || !*vector) return 0;
    const ISC_STATUS* entry = *vector;
    const ISC_LONG length = CopyText(&entry, buffer, static_cast<std::size_t>(-1) - 1);
    *vector = const_cast<ISC_STATUS*>(entry);
    return length;
}

#if !defined(FAKE_CLIENT_NO_FB_INTERPRET)
FAKE_EXPORT ISC_LONG ISC_CALL fb_interpret(char* buffer, unsigned int size, const ISC_STATUS** vector) {
    Client().Log("fb_interpret size=" + std::to_string(size));
    if (!buffer || size == 0 || !vector || !*vector) return 0;
    return CopyText(vector, buffer, size - 1);
}
#endif

}  // extern "C"
