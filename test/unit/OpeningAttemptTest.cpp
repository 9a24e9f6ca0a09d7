/*
 * Runs nettest::BuildConnectionString and nettest::TryOpenDatabase against a scripted FakeClient,
 * with no real server behind it. A test scripts the client call that is to fail, runs Attempt,
 * then compares the report's lines, the calls the client received and the state the database and
 * transaction are left in. The report collects lines across the attempts of one test, so the loops
 * that compare lines clear it before each round. GoogleTest builds a new fixture for each test, so
 * no connection, script or report carries over into the next one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <optional>
#include <string>

#include "common/Exception.h"
#include "db/IBDatabase.h"
#include "db/IBTransaction.h"
#include "nettest/Identity.h"
#include "nettest/OpeningAttempt.h"
#include "support/CodePages.h"
#include "support/ConnectionPair.h"
#include "support/FakeClient.h"
#include "support/LeftCopies.h"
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
    // The path is taken as it stands: blanks and forward slashes are kept, and a backslash is
    // added unless the path already ends in one. " D:/Appli/ " ends in a blank, so it gets the
    // backslash; an empty path gets one too, which gives "SRV01:\structurecatalogue.fdb".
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

// Part of the path's last character is no backslash: the one that separates
// the file is added all the same.
TEST(ConnectionString, TheApplicationPathsLastCharacterOnDoubleByteCodePages) {
    using namespace testing_support;
    const std::string list932 = kKvtListFolder932;
    EXPECT_EQ(nettest::BuildConnectionString("SRV", list932, "structurecatalogue.fdb", kCodePage932),
              "SRV:" + list932 + "\\structurecatalogue.fdb");
    // A real backslash after the double-byte character is still recognised and not doubled, so
    // both spellings of the folder give the same string.
    EXPECT_EQ(nettest::BuildConnectionString("SRV", list932 + "\\", "structurecatalogue.fdb", kCodePage932),
              "SRV:" + list932 + "\\structurecatalogue.fdb");
    const std::string work950 = kKvtWorkFolder950;
    EXPECT_EQ(nettest::BuildConnectionString("SRV", work950, "x.fdb", kCodePage950), "SRV:" + work950 + "\\x.fdb");
}

class OpeningAttempt : public ::testing::Test {
protected:
    OpeningAttempt() : pair(client.Library()) {}
    // Server, path and file are fixed, so each attempt attaches to
    // SRV01:D:\Appli\structurecatalogue.fdb and tests vary only the identity and the client's
    // script.
    void Attempt(const nettest::Identity& identity = nettest::DefaultSystemIdentity()) {
        nettest::TryOpenDatabase(report, database, transaction, "SRV01", "D:\\Appli", "structurecatalogue.fdb",
                                 identity);
    }

    // Declared before the pair because members are constructed in this order: the pair takes the
    // client's library in the constructor, and the two references below bind to members of the
    // pair.
    FakeClient client;
    ConnectionPair pair;
    db::TIBDatabase& database = pair.database;
    db::TIBTransaction& transaction = pair.transaction;
    MemoryReport report;
};

TEST_F(OpeningAttempt, SuccessIsOneLine) {
    Attempt();
    EXPECT_EQ(report.Lines(), (Lines{kOk}));
    // The two lines of the identity, as the attach carried them; gone afterwards.
    ASSERT_FALSE(client.Log().empty());
    // In the parameter block, the version byte 01 is followed by a tag, a one-byte length and the
    // text for each entry: 1c 06 and six bytes for the user name, then 1d 09 and nine bytes for
    // the password.
    EXPECT_EQ(client.Log()[0],
              "isc_attach_database name=SRV01:D:\\Appli\\structurecatalogue.fdb "
              "dpb=011c065359534442411d0971756172747a66656e -> ok");  // SYSDBA, quartzfen
    EXPECT_EQ(database.Params().Count(), 0u);
    EXPECT_FALSE(database.Connected());
}

TEST_F(OpeningAttempt, FailureShowsTheClientsTextsUnderEchec) {
    // The bar separates two texts of the client, and each becomes a line of its own. The full stop
    // that ends the second text does not appear in the report.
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
        // The scripted failure hits this attempt only. The second one runs on the same database
        // and transaction, so it can report kOk only if the first left them closed.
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
        // Nothing is written before the exception passes through, not even kFailed, so this loop
        // has no report to clear.
        EXPECT_TRUE(report.Lines().empty()) << script;
        EXPECT_FALSE(database.Connected()) << script;
        EXPECT_EQ(client.Calls().back(), "isc_detach_database") << script;
    }
}

TEST_F(OpeningAttempt, TooLongPasswordIsAFailedAttemptAndTheClientIsNotCalled) {
    // A length byte holds at most 255, so 300 characters cannot be carried, and the attempt fails
    // before the attach.
    Attempt({"SYSDBA", rtl::Secret::TakeFrom(std::string(300, 'p'))});
    const auto lines = report.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], kFailed);
    EXPECT_NE(lines[1].find("255"), std::string::npos) << lines[1];
    // The message may name the limit but not quote the password. Three letters are looked for, as
    // a single p could occur in ordinary wording.
    EXPECT_EQ(lines[1].find("ppp"), std::string::npos);
    EXPECT_TRUE(client.Calls().empty());
}

// The parameter list holds the identity's password during the attempt only:
// however the attempt ends, the storage the list used holds no piece of it.
TEST_F(OpeningAttempt, NoPasswordOutlivesTheAttempt) {
    struct Ending {
        const char* name;
        const char* script;
        std::optional<std::string> result;  // the report's first line; none for a failure that goes on up
        bool tooLong;                       // the password end to end until the block cannot carry it
    };
    // Only the first line is compared. A failed commit still counts as kOk, whereas a failed
    // detach turns the result into kFailed even though the database ends up not connected.
    const Ending endings[] = {
        {"success", "", kOk, false},
        {"refused attach", "fail isc_attach_database 1 -902 refused", kFailed, false},
        {"failed dialect reading", "fail isc_database_info 1 -902 refused", kFailed, false},
        {"failed start", "fail isc_start_multiple 1 -902 refused", kFailed, false},
        {"failed commit, rolled back", "fail isc_commit_transaction 1 -902 refused", kOk, false},
        {"failed detach", "fail isc_detach_database 1 -902 refused", kFailed, false},
        {"no memory at the dialect reading", "throw isc_database_info 1", std::nullopt, false},
        {"no memory at the start", "throw isc_start_multiple 1", std::nullopt, false},
        {"password too long for the block", "", kFailed, true},
    };
    for (const char* secret : kLeftCopyPasswords) {
        for (const Ending& ending : endings) {
            SCOPED_TRACE(std::string(ending.name) + ", a password of " + std::to_string(std::strlen(secret)) +
                         " characters");
            client.Script(ending.script);
            // Built anew for each ending, because the loop below lengthens it: a password of 40
            // characters is repeated until it has 280, the first multiple above 255. The search is
            // for the single password, so one surviving repetition is enough to be found.
            nettest::Identity identity{"ADMIN", secret};
            while (ending.tooLong && identity.Password.size() <= 255) identity.Password.append(secret);
            report.Clear();
            // Set up before the attempt, while the list has yet to receive the password.
            ListStorageWatch watch(database.Params());
            // Searched first, before the checks' own allocations reuse the storage.
            if (!ending.result)
                EXPECT_THROW(Attempt(identity), std::bad_alloc);
            else
                Attempt(identity);
            EXPECT_FALSE(watch.Holds(secret));
            EXPECT_EQ(database.Params().Count(), 0u);
            EXPECT_FALSE(database.Connected());
            if (ending.result) {
                EXPECT_EQ(report.Lines().at(0), *ending.result);
            }
        }
    }
}

TEST_F(OpeningAttempt, SettingTheConnectionWhileAttachedLeavesTheAttemptUnguarded) {
    // The database is attached under another name first, so the attempt already fails when it sets
    // its own connection. That step is outside the part whose failures are reported, so the
    // exception reaches the caller and the report stays empty.
    database.SetDatabaseName("SRV01:D:\\Autre\\x.fdb");
    database.SetConnected(true);
    try {
        Attempt();
        // FAIL returns from the test without throwing, so the handler below sees only what the
        // attempt itself threw.
        FAIL() << "the attempt did not let the failure through";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), kDatabaseOpen);
    }
    EXPECT_TRUE(report.Lines().empty());
}

}  // namespace
