#include <gtest/gtest.h>

#include <new>

#include "common/Exception.h"
#include "db/IBDatabase.h"
#include "db/IBTransaction.h"
#include "nettest/Identity.h"
#include "nettest/OpeningAttempt.h"
#include "support/ConnectionPair.h"
#include "support/FakeClient.h"
#include "support/MemoryReport.h"
#include "support/Texts.h"

namespace {

using namespace testing_support;
using Lines = std::vector<std::string>;

struct ConnectionCase {
    const char* server;
    const char* applicationPath;
    const char* file;
    const char* expected;
};

TEST(ConnectionString, JoinsServerPathAndFile) {
    const ConnectionCase cases[] = {
        {"SRV01", "D:\\Appli", "structurecatalogue.fdb", "SRV01:D:\\Appli\\structurecatalogue.fdb"},
        {"SRV01", "D:\\Appli\\", "structurecatalogue.fdb", "SRV01:D:\\Appli\\structurecatalogue.fdb"},
        {"SRV01", "D:\\Appli", "Bibliotheque\\bibliotheque.kvt", "SRV01:D:\\Appli\\Bibliotheque\\bibliotheque.kvt"},
        {"SRV01", "", "structurecatalogue.fdb", "SRV01:\\structurecatalogue.fdb"},
        {"SRV01", " D:/Appli/ ", "x.fdb", "SRV01: D:/Appli/ \\x.fdb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nettest::BuildConnectionString(c.server, c.applicationPath, c.file), c.expected);
}

class OpeningAttempt : public ::testing::Test {
protected:
    OpeningAttempt() : pair(client.Library()) {}
    void Attempt(const nettest::Identity& identity = nettest::DefaultSystemIdentity()) {
        nettest::TryOpenDatabase(report, database, transaction, "SRV01", "D:\\Appli", "structurecatalogue.fdb",
                                 identity);
    }

    FakeClient client;
    ConnectionPair pair;
    db::TIBDatabase& database = pair.database;
    db::TIBTransaction& transaction = pair.transaction;
    MemoryReport report;
};

TEST_F(OpeningAttempt, SuccessIsOneLine) {
    Attempt();
    EXPECT_EQ(report.Lines(), (Lines{kOk}));
    EXPECT_EQ(database.Params().Count(), 2u);
    EXPECT_EQ(database.Params()[0], "user_name=SYSDBA");
    EXPECT_EQ(database.Params()[1], "password=quartzfen");
    EXPECT_FALSE(database.Connected());
}

TEST_F(OpeningAttempt, FailureShowsTheClientsTextsUnderEchec) {
    client.Script("fail isc_attach_database * -902 I/O error during \"open\" operation|No such file or directory.");
    Attempt();
    EXPECT_EQ(report.Lines(), (Lines{kFailed, "I/O error during \"open\" operation", "No such file or directory"}));
}

TEST_F(OpeningAttempt, AnEmptyMessageGivesAnEmptyLine) {
    client.Script("fail isc_attach_database * -902");
    Attempt();
    EXPECT_EQ(report.Lines(), (Lines{kFailed, ""}));
}

// A start or a dialect reading that fails after the attach must not leave the
// connection open: the next attempts would all be refused.
TEST_F(OpeningAttempt, AFailureAfterTheAttachDoesNotCascade) {
    for (const char* step : {"isc_start_multiple", "isc_database_info"}) {
        SCOPED_TRACE(step);
        client.Script(std::string("fail ") + step + " 1 -902 refused");
        report.Clear();
        Attempt();
        Attempt(nettest::DefaultApplicationIdentity());
        EXPECT_EQ(report.Lines(), (Lines{kFailed, "refused", kOk}));
        EXPECT_FALSE(database.Connected());
        EXPECT_FALSE(transaction.Active());
    }
}

// A failure of another kind than the layer's is not the attempt's to report,
// but the connection does not stay attached behind it.
TEST_F(OpeningAttempt, AFailureOfAnotherKindGoesOnUpWithTheConnectionClosed) {
    for (const char* script : {"throw isc_start_multiple 1", "throw isc_database_info 1"}) {
        client.Script(script);
        EXPECT_THROW(Attempt(), std::bad_alloc) << script;
        EXPECT_TRUE(report.Lines().empty()) << script;
        EXPECT_FALSE(database.Connected()) << script;
        EXPECT_EQ(client.Calls().back(), "isc_detach_database") << script;
    }
}

TEST_F(OpeningAttempt, TooLongPasswordIsAFailedAttemptAndTheClientIsNotCalled) {
    Attempt({"SYSDBA", std::string(300, 'p')});
    const auto lines = report.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], kFailed);
    EXPECT_NE(lines[1].find("255"), std::string::npos) << lines[1];
    EXPECT_EQ(lines[1].find("ppp"), std::string::npos);
    EXPECT_TRUE(client.Calls().empty());
}

TEST_F(OpeningAttempt, SettingTheConnectionWhileAttachedLeavesTheAttemptUnguarded) {
    database.SetDatabaseName("SRV01:D:\\Autre\\x.fdb");
    database.SetConnected(true);
    try {
        Attempt();
        FAIL() << "the attempt did not let the failure through";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), kDatabaseOpen);
    }
    EXPECT_TRUE(report.Lines().empty());
}

}  // namespace
