// Checks of the fake client library itself, where a fault would mislead the tests
// that use it: call numbering, status vector layout, texts, the dialect answer.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "db/ClientApi.h"

namespace isc = db::isc;

namespace {

constexpr isc::ISC_STATUS kCodeBase = 335544000;

class Library {
public:
    explicit Library(const char* path) : handle_(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {}
    ~Library() {
        if (handle_) dlclose(handle_);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    bool Loaded() const { return handle_ != nullptr; }
    bool Has(const char* name) const { return handle_ && dlsym(handle_, name); }

    template <typename Function>
    Function Get(const char* name) const {
        void* address = handle_ ? dlsym(handle_, name) : nullptr;
        if (!address) throw std::runtime_error(std::string("no entry point ") + name);
        return reinterpret_cast<Function>(address);
    }

private:
    void* handle_;
};

// The fake's entry points, as the program and the tests reach them.
struct FakeApi {
    explicit FakeApi(const Library& library)
        : script(library.Get<void (*)(const char*)>("fake_client_script")),
          log(library.Get<const char* (*)()>("fake_client_log")),
          attach(library.Get<isc::isc_attach_database_t>("isc_attach_database")),
          info(library.Get<isc::isc_database_info_t>("isc_database_info")),
          vax(library.Get<isc::isc_vax_integer_t>("isc_vax_integer")),
          start(library.Get<isc::isc_start_multiple_t>("isc_start_multiple")),
          commit(library.Get<isc::isc_commit_transaction_t>("isc_commit_transaction")),
          rollback(library.Get<isc::isc_rollback_transaction_t>("isc_rollback_transaction")),
          detach(library.Get<isc::isc_detach_database_t>("isc_detach_database")),
          sqlcode(library.Get<isc::isc_sqlcode_t>("isc_sqlcode")),
          interprete(library.Get<isc::isc_interprete_t>("isc_interprete")),
          interpret(library.Get<isc::fb_interpret_t>("fb_interpret")) {}

    void (*script)(const char*);
    const char* (*log)();
    isc::isc_attach_database_t attach;
    isc::isc_database_info_t info;
    isc::isc_vax_integer_t vax;
    isc::isc_start_multiple_t start;
    isc::isc_commit_transaction_t commit;
    isc::isc_rollback_transaction_t rollback;
    isc::isc_detach_database_t detach;
    isc::isc_sqlcode_t sqlcode;
    isc::isc_interprete_t interprete;
    isc::fb_interpret_t interpret;
};

const char kName[] = "srv:D:\\Appli\\base.fdb";
const char kDpb[] = {1, 28, 3, 'K', 'V', 'T'};
const char kAttachLog[] = "isc_attach_database name=srv:D:\\Appli\\base.fdb dpb=011c034b5654";

isc::ISC_STATUS Attach(const FakeApi& api, isc::StatusVector& status, isc::isc_db_handle& database) {
    return api.attach(status, 0, kName, &database, sizeof kDpb, kDpb);
}

isc::ISC_STATUS Start(const FakeApi& api, isc::StatusVector& status, isc::isc_db_handle& database,
                      isc::isc_tr_handle& transaction) {
    static const char tpb[] = {3, 9, 15, 17};
    isc::TransactionEntry entry{&database, sizeof tpb, tpb};
    return api.start(status, &transaction, 1, &entry);
}

// Every text of a status vector, empty ones included.
std::vector<std::string> AllTexts(const FakeApi& api, const isc::ISC_STATUS* status) {
    std::vector<std::string> texts;
    char buffer[512];
    for (const isc::ISC_STATUS* p = status; *p != isc::isc_arg_end;) {
        const isc::ISC_LONG length = api.interpret(buffer, sizeof buffer, &p);
        texts.emplace_back(buffer, static_cast<std::size_t>(length));
    }
    return texts;
}

bool IsNull(isc::FB_API_HANDLE handle) { return handle == isc::FB_API_HANDLE{}; }

class FakeClientTest : public ::testing::Test {
protected:
    Library library_{FAKE_CLIENT_PATH};
    FakeApi api_{library_};
    isc::StatusVector status_{};
};

TEST_F(FakeClientTest, ScriptedCallsAreCountedPerFunctionFromTheScriptOn) {
    const char* script =
        "# comments and blank lines are skipped\n"
        "\n"
        "fail isc_attach_database 1,3 -902 refused\n"
        "fail isc_commit_transaction 2 -913 deadlock\n"
        "fail isc_rollback_transaction * -901 never\n";
    for (int round = 0; round < 2; ++round) {  // a second script starts the counts afresh
        SCOPED_TRACE(round);
        api_.script(script);
        isc::isc_db_handle first{}, second{};
        isc::isc_tr_handle transaction{};
        EXPECT_NE(Attach(api_, status_, first), 0);
        EXPECT_TRUE(IsNull(first));
        EXPECT_EQ(Attach(api_, status_, first), 0);
        EXPECT_NE(Attach(api_, status_, second), 0);
        EXPECT_EQ(Attach(api_, status_, second), 0);
        EXPECT_EQ(Start(api_, status_, first, transaction), 0);
        EXPECT_EQ(api_.commit(status_, &transaction), 0);
        EXPECT_EQ(Start(api_, status_, first, transaction), 0);
        EXPECT_NE(api_.commit(status_, &transaction), 0);
        EXPECT_FALSE(IsNull(transaction));  // a failed commit leaves the transaction open
        EXPECT_NE(api_.rollback(status_, &transaction), 0);
        EXPECT_EQ(api_.commit(status_, &transaction), 0);
        EXPECT_EQ(api_.detach(status_, &first), 0);
        EXPECT_EQ(api_.detach(status_, &second), 0);
        const std::string attach = kAttachLog;
        EXPECT_EQ(api_.log(), attach + " -> fail\n" + attach + " -> ok\n" + attach + " -> fail\n" + attach +
                                  " -> ok\n"
                                  "isc_start_multiple count=1 tpb=4 -> ok\n"
                                  "isc_commit_transaction -> ok\n"
                                  "isc_start_multiple count=1 tpb=4 -> ok\n"
                                  "isc_commit_transaction -> fail\n"
                                  "isc_rollback_transaction -> fail\n"
                                  "isc_commit_transaction -> ok\n"
                                  "isc_detach_database -> ok\n"
                                  "isc_detach_database -> ok\n");
    }
}

TEST_F(FakeClientTest, HandlesAreFilledAndClearedAsByARealClient) {
    api_.script("");
    isc::isc_db_handle database{};
    isc::isc_tr_handle transaction{};
    status_[2] = 99;
    ASSERT_EQ(Attach(api_, status_, database), 0);
    EXPECT_EQ(status_[0], 1);
    EXPECT_EQ(status_[1], 0);
    EXPECT_EQ(status_[2], 0);
    EXPECT_EQ(api_.sqlcode(status_), 0);
    EXPECT_FALSE(IsNull(database));
    ASSERT_EQ(Start(api_, status_, database, transaction), 0);
    EXPECT_FALSE(IsNull(transaction));
    EXPECT_NE(transaction, database);

    EXPECT_NE(api_.detach(status_, &database), 0) << "open transaction";
    EXPECT_FALSE(IsNull(database));
    EXPECT_EQ(api_.rollback(status_, &transaction), 0);
    EXPECT_TRUE(IsNull(transaction));
    EXPECT_NE(api_.commit(status_, &transaction), 0) << "ended transaction";
    EXPECT_EQ(api_.detach(status_, &database), 0);
    EXPECT_TRUE(IsNull(database));
    EXPECT_NE(api_.detach(status_, &database), 0) << "detached database";
    EXPECT_NE(Start(api_, status_, database, transaction), 0) << "detached database";
    EXPECT_EQ(AllTexts(api_, status_), std::vector<std::string>{"invalid database handle (no active connection)"});
    EXPECT_EQ(api_.sqlcode(status_), -901);
}

TEST_F(FakeClientTest, FailuresLayOutTheirTextsInTheStatusVector) {
    struct Case {
        const char* texts;  // as written in the script
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"", {""}},
        {"first||third", {"first", "", "third"}},
        {R"(a\nb\|c\\d\re)", {"a\nb|c\\d\re"}},
        {R"(x\\|y)", {"x\\", "y"}},
        {" leading blank kept", {" leading blank kept"}},
        {"1|2|3|4|5|6|7|8|9", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texts);
        const std::string script = std::string("fail isc_attach_database 1 -904 ") + c.texts + "\n";
        api_.script(*c.texts ? script.c_str() : "fail isc_attach_database 1 -904");
        isc::isc_db_handle database{};
        std::fill(std::begin(status_), std::end(status_), 77);
        const isc::ISC_STATUS result = Attach(api_, status_, database);

        EXPECT_EQ(result, status_[1]);
        const std::size_t count = c.expected.size();
        for (std::size_t i = 0; i < count; ++i) {
            EXPECT_EQ(status_[2 * i], isc::isc_arg_gds) << i;
            EXPECT_GE(status_[2 * i + 1], kCodeBase) << i;
        }
        EXPECT_EQ(status_[2 * count], isc::isc_arg_end);
        EXPECT_EQ(AllTexts(api_, status_), c.expected);
        EXPECT_EQ(api_.sqlcode(status_), -904);

        // A caller's loop over isc_interprete stops at the first empty text, as with a real client.
        char buffer[512];
        isc::ISC_STATUS* p = status_;
        EXPECT_EQ(api_.interprete(buffer, &p), static_cast<isc::ISC_LONG>(c.expected[0].size()));
        EXPECT_EQ(buffer, c.expected[0]);
        EXPECT_EQ(p, status_ + 2);
    }
}

TEST_F(FakeClientTest, EachFailureKeepsItsOwnSqlcode) {
    api_.script(
        "fail isc_attach_database 1 -902 unavailable\n"
        "fail isc_attach_database 2 -551 no permission\n");
    isc::StatusVector first{}, second{};
    isc::isc_db_handle database{};
    Attach(api_, first, database);
    Attach(api_, second, database);
    EXPECT_EQ(api_.sqlcode(second), -551);
    EXPECT_EQ(api_.sqlcode(first), -902);
    EXPECT_EQ(AllTexts(api_, first), std::vector<std::string>{"unavailable"});
}

TEST_F(FakeClientTest, DelayedCallsAnswerLateAndStillAsScripted) {
    using Clock = std::chrono::steady_clock;
    constexpr auto kDelay = std::chrono::milliseconds(500);
    // A slow failing attach, as to an unreachable server; the numbering is per function.
    api_.script(
        "delay isc_attach_database 2 500\n"
        "fail isc_attach_database 2 -902 timed out\n");
    isc::isc_db_handle first{}, second{}, third{};
    isc::isc_tr_handle transaction{};
    const auto timed = [](auto call) {
        const auto start = Clock::now();
        const isc::ISC_STATUS result = call();
        return std::pair{result, Clock::now() - start};
    };
    const auto [result1, took1] = timed([&] { return Attach(api_, status_, first); });
    EXPECT_EQ(result1, 0);
    EXPECT_LT(took1, kDelay);
    const auto [started, startTook] = timed([&] { return Start(api_, status_, first, transaction); });
    EXPECT_EQ(started, 0);
    EXPECT_LT(startTook, kDelay) << "the second call of another function";
    const auto [result2, took2] = timed([&] { return Attach(api_, status_, second); });
    EXPECT_NE(result2, 0);
    EXPECT_GE(took2, kDelay);
    EXPECT_EQ(AllTexts(api_, status_), std::vector<std::string>{"timed out"});
    const auto [result3, took3] = timed([&] { return Attach(api_, status_, third); });
    EXPECT_EQ(result3, 0);
    EXPECT_LT(took3, kDelay);
}

TEST_F(FakeClientTest, FbInterpretTruncatesToTheBufferSize) {
    api_.script("fail isc_detach_database * -901 abcdef|second");
    isc::isc_db_handle database{};
    Attach(api_, status_, database);
    api_.detach(status_, &database);

    char buffer[8] = "xxxxxxx";
    const isc::ISC_STATUS* p = status_;
    EXPECT_EQ(api_.interpret(buffer, 4, &p), 3);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(p, status_ + 2);
    EXPECT_EQ(api_.interpret(buffer, 1, &p), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(p, status_ + 4);
    EXPECT_EQ(api_.interpret(buffer, sizeof buffer, &p), 0) << "at the end";
    EXPECT_EQ(p, status_ + 4);
    const std::string log = api_.log();
    EXPECT_NE(log.find("fb_interpret size=4\nfb_interpret size=1\nfb_interpret size=8\n"), std::string::npos) << log;
}

TEST_F(FakeClientTest, DatabaseInfoWritesTheDialectAnswerTruncatedToTheBuffer) {
    struct Case {
        const char* script;
        short bufferLength;
        std::vector<unsigned char> expected;  // the buffer's first bytes afterwards
    };
    const Case cases[] = {
        {"", 8, {0x3e, 0x01, 0x00, 0x03, 0x01, 0xAA}},
        {"dialect 3e 01 00 01 01", 8, {0x3e, 0x01, 0x00, 0x01, 0x01, 0xAA}},
        {"", 3, {0x3e, 0x01, 0x00, 0xAA}},
        {"dialect 02", 8, {0x02, 0xAA}},
        {"dialect", 8, {0xAA}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.script << "\" buffer " << c.bufferLength);
        api_.script(c.script);
        isc::isc_db_handle database{};
        Attach(api_, status_, database);
        const char items[] = {isc::isc_info_db_SQL_dialect, isc::isc_info_end};
        unsigned char buffer[8];
        std::fill(std::begin(buffer), std::end(buffer), 0xAA);
        ASSERT_EQ(api_.info(status_, &database, sizeof items, items, c.bufferLength, reinterpret_cast<char*>(buffer)),
                  0);
        EXPECT_EQ(std::vector<unsigned char>(buffer, buffer + c.expected.size()), c.expected);
        EXPECT_EQ(api_.log(), std::string(kAttachLog) + " -> ok\nisc_database_info items=3e01 buffer=" +
                                  std::to_string(c.bufferLength) + " -> ok\n");
    }

    api_.script("fail isc_database_info 1 -902 lost");
    isc::isc_db_handle database{};
    Attach(api_, status_, database);
    char buffer[8] = {};
    EXPECT_NE(api_.info(status_, &database, 1, "\x3e", sizeof buffer, buffer), 0);
    EXPECT_EQ(AllTexts(api_, status_), std::vector<std::string>{"lost"});
}

TEST_F(FakeClientTest, VaxIntegerDecodesAsTheRealClient) {
    Library real("libfbclient.so.2");
    if (!real.Loaded()) GTEST_SKIP() << "no real client here to compare with";
    const auto realVax = real.Get<isc::isc_vax_integer_t>("isc_vax_integer");
    const char bytes[][5] = {
        {0x01, 0x02, 0x03, 0x04, 0x05},
        {char(0xff), char(0xff), char(0xff), char(0xff), char(0xff)},
        {0x01, char(0x80), 0x00, char(0x80), 0x00},
        {char(0xfe), 0x7f, char(0x80), 0x7f, 0x00},
    };
    api_.script("");
    for (const auto& value : bytes) {
        for (short length = -1; length <= 5; ++length) {
            EXPECT_EQ(api_.vax(value, length), realVax(value, length))
                << "length " << length << ", first byte " << int(static_cast<unsigned char>(value[0]));
        }
    }
    EXPECT_EQ(std::string(api_.log()).rfind("isc_vax_integer len=-1\nisc_vax_integer len=0\n", 0), 0u);
}

TEST_F(FakeClientTest, AMistakeInAScriptStopsTheTestWithAMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"fial isc_attach_database 1 -902 x", "unknown directive"},
        {"fail isc_attach_databse 1 -902 x", "not a function that can fail"},
        {"fail isc_sqlcode 1 -902 x", "not a function that can fail"},
        {"fail isc_attach_database", "missing call numbers"},
        {"fail isc_attach_database 1", "missing sqlcode"},
        {"fail isc_attach_database 0 -902 x", "call numbers start at 1"},
        {"fail isc_attach_database 1,,2 -902 x", "bad call number"},
        {"fail isc_attach_database 1 -9o2 x", "bad sqlcode"},
        {R"(fail isc_attach_database 1 -902 a\tb)", "unknown escape"},
        {R"(fail isc_attach_database 1 -902 a\)", "lone backslash"},
        {"fail isc_attach_database 1 -902 1|2|3|4|5|6|7|8|9|10", "more than 9 texts"},
        {"fail isc_attach_database * -902 x\nfail isc_attach_database 2 -901 y", "line 2: a call .* already"},
        {"dialect 3e 1g", "bad byte"},
        {"dialect 3e 100", "bad byte"},
        {"dialect 3e\ndialect 01", "dialect given twice"},
        {"delay isc_attach_database 1", "missing milliseconds"},
        {"delay isc_attach_database 1 soon", "bad delay"},
        {"delay isc_attach_database 1 0", "1 to 60000 milliseconds"},
        {"delay isc_attach_database 1 60001", "1 to 60000 milliseconds"},
        {"delay isc_attach_database 1 10 x", "text after the delay"},
        {"delay isc_vax_integer 1 10", "not a function that can fail"},
        {"delay isc_attach_database * 10\ndelay isc_attach_database 2 10",
         "line 2: a call .* already scripted to wait"},
    };
    for (const auto& c : cases) {
        EXPECT_DEATH(api_.script(c.script), c.message) << c.script;
    }
}

// The way a process that cannot call the control API (the Windows program under
// Wine) gets its script and gives its log: through the environment, read at the
// first call. Run in a process of its own so that the library is loaded afresh.
bool AttachTwiceAsScriptedThroughFiles(const std::string& scriptPath, const std::string& logPath) {
    setenv("FAKE_CLIENT_SCRIPT", scriptPath.c_str(), 1);
    setenv("FAKE_CLIENT_LOG", logPath.c_str(), 1);
    const Library library(FAKE_CLIENT_PATH);
    const auto attach = library.Get<isc::isc_attach_database_t>("isc_attach_database");
    isc::StatusVector status{};
    isc::isc_db_handle first{}, second{};
    return attach(status, 0, kName, &first, sizeof kDpb, kDpb) == 0 &&
           attach(status, 0, kName, &second, sizeof kDpb, kDpb) != 0;
}

TEST(FakeClientEnvironment, ReadsItsScriptAndAppendsItsLogThroughFiles) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The death-test child runs this test again from the start: it takes the folder
    // that the parent made, and its files, from the environment.
    constexpr const char* kFolderVariable = "FAKECLIENT_SELFTEST_FOLDER";
    const char* inherited = std::getenv(kFolderVariable);
    char made[] = "/tmp/fakeclient-selftest-XXXXXX";
    if (!inherited) {
        ASSERT_NE(mkdtemp(made), nullptr);
        setenv(kFolderVariable, made, 1);
    }
    const std::string folder = inherited ? inherited : made;
    const std::string scriptPath = folder + "/script";
    const std::string logPath = folder + "/log";
    if (!inherited) {
        std::ofstream(scriptPath) << "fail isc_attach_database 2 -902 refused\n";
        std::ofstream(logPath) << "earlier\n";
    }

    EXPECT_EXIT(_exit(AttachTwiceAsScriptedThroughFiles(scriptPath, logPath) ? 0 : 1), testing::ExitedWithCode(0),
                "");  // _exit, no clean-up: each line must already be in the file

    std::stringstream log;
    log << std::ifstream(logPath).rdbuf();
    const std::string attach = kAttachLog;
    EXPECT_EQ(log.str(), "earlier\n" + attach + " -> ok\n" + attach + " -> fail\n");
    unsetenv(kFolderVariable);
    std::remove(scriptPath.c_str());
    std::remove(logPath.c_str());
    rmdir(folder.c_str());
}

TEST(FakeClientVariants, LackExactlyTheirMissingEntryPoint) {
    struct Case {
        const char* path;
        bool hasFbInterpret;
        bool hasSqlcode;
    };
    const Case cases[] = {
        {FAKE_CLIENT_PATH, true, true},
        {FAKE_CLIENT_NOFB_PATH, false, true},
        {FAKE_CLIENT_NOSQLCODE_PATH, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const Library library(c.path);
        ASSERT_TRUE(library.Loaded()) << dlerror();
        for (const char* name : {"isc_attach_database", "isc_database_info", "isc_vax_integer", "isc_start_multiple",
                                 "isc_commit_transaction", "isc_rollback_transaction", "isc_detach_database",
                                 "isc_interprete", "fake_client_script", "fake_client_log"}) {
            EXPECT_TRUE(library.Has(name)) << name;
        }
        EXPECT_EQ(library.Has("fb_interpret"), c.hasFbInterpret);
        EXPECT_EQ(library.Has("isc_sqlcode"), c.hasSqlcode);
    }
}

}  // namespace
