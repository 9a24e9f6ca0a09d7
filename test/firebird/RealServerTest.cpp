// The test run against a real Firebird 3 server, started privately on
// 127.0.0.1 for these tests, reached through the real client library.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string_view>
#include <utility>

#include "db/ClientLibrary.h"
#include "db/IBDatabase.h"
#include "db/IBTransaction.h"
#include "nettest/Identity.h"
#include "nettest/TestRun.h"
#include "support/ConnectionPair.h"
#include "support/FakePlatform.h"
#include "support/MemoryReport.h"
#include "support/Texts.h"

namespace {

using namespace testing_support;
using Lines = std::vector<std::string>;

// What the server script wrote: its port and the client's configuration folder.
std::map<std::string, std::string> ServerEnvironment() {
    const char* root = std::getenv("FIREBIRD_TEST_ROOT");
    std::map<std::string, std::string> values;
    if (!root) return values;
    std::ifstream in(std::string(root) + "/server.env");
    for (std::string line; std::getline(in, line);)
        if (const auto eq = line.find('='); eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
    return values;
}

class Identities : public nettest::IdentitySettings {
public:
    Identities(nettest::Identity system, nettest::Identity application)
        : system_(std::move(system)), application_(std::move(application)) {}
    nettest::Identity SystemIdentity() const override { return system_; }
    nettest::Identity ApplicationIdentity() const override { return application_; }

private:
    nettest::Identity system_, application_;
};

const Identities kDefaults{nettest::DefaultSystemIdentity(), nettest::DefaultApplicationIdentity()};

const std::string kRefusedLogin =
    "Your user name and password are not defined. Ask your database administrator to set up a Firebird login";

class RealServer : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const auto env = ServerEnvironment();
        const auto client = env.find("FIREBIRD_TEST_CLIENT");
        if (client == env.end()) return;
        // The client reads the port from $FIREBIRD/firebird.conf when it loads.
        setenv("FIREBIRD", client->second.c_str(), 1);
        library_ = db::ClientLibrary::Load();
    }
    static void TearDownTestSuite() {
        if (!library_) return;
        library_.reset();
    }

    void SetUp() override {
        if (!library_) GTEST_FAIL() << "no private server: FIREBIRD_TEST_ROOT/server.env is missing";
        pair_ = std::make_unique<ConnectionPair>(library_);
    }

    // A run of the program started as \\<server>\Partage\Appli\tests.exe with
    // a rep.ini whose application path is `application`.
    Lines Run(const std::string& server, const std::string& application,
              const nettest::IdentitySettings& identities = kDefaults) {
        platform_.modulePath = "\\\\" + server + "\\Partage\\Appli\\tests.exe";
        const std::string ini = "\\\\" + server + "\\Partage\\Appli\\rep.ini";
        platform_.files = {ini};
        platform_.ini = {{ini, {{"Dirs/Application", application}, {"Dirs/Banques", application + "\\Banques"}}}};
        nettest::RunTests({report_, pair_->database, pair_->transaction, identities, platform_});
        return report_.Lines();
    }

    static Lines Report(const std::string& server, const std::string& application, const Lines& results) {
        Lines lines = {"Nom du serveur : " + server, "", "Chemin de l'application sur le serveur : " + application,
                       "Chemin des banques sur le serveur : " + application + "\\Banques", ""};
        const std::string headings[] = {kHeading1, kHeading2, kHeading3, kHeading4};
        std::size_t result = 0;
        for (int attempt = 0; attempt < 4; ++attempt) {
            if (attempt == 2) lines.push_back("");
            lines.push_back(headings[attempt]);
            // Each attempt's result: "--> OK", or "--> ÉCHEC" and the message's lines.
            lines.push_back(results[result++]);
            while (result < results.size() && results[result] != kOk && results[result] != kFailed)
                lines.push_back(results[result++]);
        }
        lines.insert(lines.end(), {"", kEnd});
        return lines;
    }

    static Lines Repeat(const Lines& once, int times) {
        Lines all;
        for (int i = 0; i < times; ++i) all.insert(all.end(), once.begin(), once.end());
        return all;
    }

    static inline std::shared_ptr<const db::ClientLibrary> library_;
    std::unique_ptr<ConnectionPair> pair_;
    FakePlatform platform_;
    MemoryReport report_;
};

TEST_F(RealServer, FourSuccesses) {
    EXPECT_EQ(Run("127.0.0.1", "D:\\Appli"), Report("127.0.0.1", "D:\\Appli", Repeat({kOk}, 4)));
    EXPECT_FALSE(pair_->database.Connected());
}

TEST_F(RealServer, WrongPasswordAndUnknownUserAreRefusedLogins) {
    const Identities wrong({"SYSDBA", "pas-le-bon"}, {"INCONNU", "PEMRAVO"});
    const Lines refused = {kFailed, kRefusedLogin};
    EXPECT_EQ(Run("127.0.0.1", "D:\\Appli", wrong), Report("127.0.0.1", "D:\\Appli", Repeat(refused, 4)));

    const Identities emptyUser({"", ""}, nettest::DefaultApplicationIdentity());
    EXPECT_EQ(Run("127.0.0.1", "D:\\Appli", emptyUser),
              Report("127.0.0.1", "D:\\Appli", {kFailed, kRefusedLogin, kOk, kFailed, kRefusedLogin, kOk}));
}

TEST_F(RealServer, MissingDatabaseFile) {
    // The server quotes the file as the client named it: the alias.
    const auto missing = [](const std::string& file) {
        return Lines{kFailed, "I/O error during \"open\" operation for file \"" + file + "\"",
                     "Error while trying to open file", "No such file or directory"};
    };
    const Lines catalogue = missing("D:\\Manquant\\structurecatalogue.fdb");
    const Lines library = missing("D:\\Manquant\\Bibliotheque\\bibliotheque.kvt");
    Lines results = catalogue;
    results.insert(results.end(), catalogue.begin(), catalogue.end());
    results.insert(results.end(), library.begin(), library.end());
    results.insert(results.end(), library.begin(), library.end());
    EXPECT_EQ(Run("127.0.0.1", "D:\\Manquant"), Report("127.0.0.1", "D:\\Manquant", results));
}

TEST_F(RealServer, NothingListening) {
    // A server name may carry a port: nothing listens on port 1 of this machine.
    const Lines refused = {kFailed, "Unable to complete network request to host \"127.0.0.1\".",
                           "Failed to establish a connection"};
    EXPECT_EQ(Run("127.0.0.1/1", "D:\\Appli"), Report("127.0.0.1/1", "D:\\Appli", Repeat(refused, 4)));
}

TEST_F(RealServer, UnresolvableHost) {
    const Lines unknown = {kFailed, "Unable to complete network request to host \"nosuchhost.invalid\".",
                           "Failed to locate host machine.",
                           "The specified name was not found in the hosts file or Domain Name Services"};
    EXPECT_EQ(Run("nosuchhost.invalid", "D:\\Appli"), Report("nosuchhost.invalid", "D:\\Appli", Repeat(unknown, 4)));
}

TEST_F(RealServer, DialectOneDatabaseOpensAndTheNextRunSetsThreeAgain) {
    EXPECT_EQ(Run("127.0.0.1", "D:\\Dialecte1"), Report("127.0.0.1", "D:\\Dialecte1", Repeat({kOk}, 4)));
    EXPECT_EQ(pair_->database.SQLDialect(), 1);
    EXPECT_EQ(Run("127.0.0.1", "D:\\Appli"), Report("127.0.0.1", "D:\\Appli", Repeat({kOk}, 4)));
    EXPECT_EQ(pair_->database.DBSQLDialect(), 3);
}

// A server of this test's own, so that stopping it disturbs no other test: the
// attempts reach it as "127.0.0.1/<port>". Its folder is this process's own, as
// the same case may run at the same time in another process (the whole suite
// under Memcheck beside the cases one by one); it is left behind for a look
// when the case failed.
class OwnServer {
public:
    // `name` ("stopping") names the folder, beside the shared server's.
    explicit OwnServer(const std::string& name) : dir_(FolderOfItsOwn(name)) {
        Command("start");
        std::ifstream in(dir_ + "/server.env");
        for (std::string line; std::getline(in, line);)
            if (line.starts_with("FIREBIRD_TEST_PORT=")) name_ = "127.0.0.1/" + line.substr(19);
    }
    ~OwnServer() {
        Command("stop");
        std::error_code ignored;
        if (!::testing::Test::HasFailure()) std::filesystem::remove_all(dir_, ignored);
    }
    OwnServer(const OwnServer&) = delete;
    OwnServer& operator=(const OwnServer&) = delete;

    const std::string& Name() const { return name_; }
    // "stop", "resume", "dropuser KVT"...
    void Command(const std::string& command) const {
        const std::string line = "bash '" FIREBIRD_SERVER_SCRIPT "' " + command.substr(0, command.find(' ')) + " '" +
                                 dir_ + "'" +
                                 (command.find(' ') == std::string::npos ? "" : command.substr(command.find(' ')));
        if (std::system(line.c_str()) != 0) ADD_FAILURE() << "failed: " << line;
    }

private:
    static std::string FolderOfItsOwn(const std::string& name) {
        const char* root = std::getenv("FIREBIRD_TEST_ROOT");
        std::string folder = std::string(root ? root : "/tmp/firebird-test") + "-" + name + "-XXXXXX";
        if (!mkdtemp(folder.data())) ADD_FAILURE() << "no folder " << folder << ": " << std::strerror(errno);
        return folder;
    }

    std::string dir_;
    std::string name_;
};

// A report that acts on the server when a given line arrives, between two
// attempts: the failure comes at a known point of the run.
class ActingReport : public MemoryReport {
public:
    std::string when;
    std::function<void()> action;
    void Append(std::string_view line) override {
        if (action && line == when) std::exchange(action, nullptr)();
        MemoryReport::Append(line);
    }
};

TEST_F(RealServer, TheServerStoppingMidRunFailsTheLaterAttemptsOnly) {
    const OwnServer server("stopping");
    ASSERT_FALSE(server.Name().empty());
    ActingReport report;
    report.when = kHeading3;
    report.action = [&] { server.Command("stop"); };
    platform_.modulePath = "\\\\" + server.Name() + "\\Partage\\Appli\\tests.exe";
    const std::string ini = "\\\\" + server.Name() + "\\Partage\\Appli\\rep.ini";
    platform_.files = {ini};
    platform_.ini = {{ini, {{"Dirs/Application", "D:\\Appli"}, {"Dirs/Banques", "D:\\Appli\\Banques"}}}};
    nettest::RunTests({report, pair_->database, pair_->transaction, kDefaults, platform_});

    const Lines down = {kFailed, "Unable to complete network request to host \"127.0.0.1\".",
                        "Failed to establish a connection"};
    Lines results = {kOk, kOk};
    results.insert(results.end(), down.begin(), down.end());
    results.insert(results.end(), down.begin(), down.end());
    EXPECT_EQ(report.Lines(), Report(server.Name(), "D:\\Appli", results));
    EXPECT_FALSE(pair_->database.Connected());

    // Back again: the next run is whole.
    server.Command("resume");
    nettest::RunTests({report, pair_->database, pair_->transaction, kDefaults, platform_});
    EXPECT_EQ(report.Lines(), Report(server.Name(), "D:\\Appli", Repeat({kOk}, 4)));
}

TEST_F(RealServer, TheApplicationsUserDroppedBetweenTwoRuns) {
    const OwnServer server("dropping");
    ASSERT_FALSE(server.Name().empty());
    EXPECT_EQ(Run(server.Name(), "D:\\Appli"), Report(server.Name(), "D:\\Appli", Repeat({kOk}, 4)));
    server.Command("dropuser KVT");
    EXPECT_EQ(Run(server.Name(), "D:\\Appli"),
              Report(server.Name(), "D:\\Appli", {kOk, kFailed, kRefusedLogin, kOk, kFailed, kRefusedLogin}));
}

TEST_F(RealServer, ARunAfterAFailedRunGivesTheSameResultAgain) {
    Run("127.0.0.1/1", "D:\\Appli");
    const Lines good = Report("127.0.0.1", "D:\\Appli", Repeat({kOk}, 4));
    EXPECT_EQ(Run("127.0.0.1", "D:\\Appli"), good);
    EXPECT_EQ(Run("127.0.0.1", "D:\\Appli"), good);
}

}  // namespace
