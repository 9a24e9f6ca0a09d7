#include <gtest/gtest.h>

#include "common/Exception.h"
#include "common/Ansi.h"
#include "db/DatabaseExceptions.h"
#include "db/IBDatabase.h"
#include "db/IBTransaction.h"
#include "support/ConnectionPair.h"
#include "support/FakeClient.h"

namespace {

using testing_support::FakeClient;
using Calls = std::vector<std::string>;

const std::string kDatabaseOpen(
    rtl::ToAnsi(u8"Impossible d'effectuer l'opération -- La base est actuellement ouverte."));
const std::string kInvalidDialect(rtl::ToAnsi(u8"Dialecte SQL incorrect"));

// The linked pair, set up for one database and identity.
struct ConnectionPair : testing_support::ConnectionPair {
    explicit ConnectionPair(const FakeClient& client) : testing_support::ConnectionPair(client.Library()) {
        database.SetDatabaseName("SRV01:D:\\Appli\\structurecatalogue.fdb");
        database.Params().Add("user_name=SYSDBA");
        database.Params().Add("password=quartzfen");
    }
};

template <typename Step>
std::string FailureOf(Step step) {
    try {
        step();
    } catch (const rtl::Exception& e) {
        return e.Message();
    }
    return "(no failure)";
}

TEST(DatabaseLayer, AGoodAttemptCallsTheClientInOrderAndEndsDetached) {
    const FakeClient client;
    ConnectionPair pair(client);

    pair.database.SetConnected(true);
    pair.transaction.SetActive(true);
    pair.database.SetConnected(false);
    pair.transaction.SetActive(false);

    EXPECT_EQ(client.Calls(), (Calls{"isc_attach_database", "isc_database_info", "isc_vax_integer", "isc_vax_integer",
                                     "isc_start_multiple", "isc_commit_transaction", "isc_detach_database"}));
    const auto log = client.Log();
    EXPECT_EQ(log[0],
              "isc_attach_database name=SRV01:D:\\Appli\\structurecatalogue.fdb "
              "dpb=011c065359534442411d0971756172747a66656e -> ok");
    EXPECT_EQ(log[1], "isc_database_info items=3e buffer=512 -> ok");
    EXPECT_EQ(log[4], "isc_start_multiple count=1 tpb=0 -> ok");
    EXPECT_FALSE(pair.database.Connected());
    EXPECT_FALSE(pair.transaction.Active());
    EXPECT_EQ(pair.database.DBSQLDialect(), 3);
}

struct StepFailure {
    const char* name;
    const char* script;
    bool raised;          // does the step that meets it raise?
    bool connectedAfter;  // the connection's state afterwards
    Calls calls;          // every call of the steps attach, start, detach
};

void PrintTo(const StepFailure& c, std::ostream* os) { *os << c.name; }

class FailingStep : public ::testing::TestWithParam<StepFailure> {};

// Attach, start, detach, stopping at the first failure, as an attempt does.
TEST_P(FailingStep, LeavesThePairInTheStateItSays) {
    const FakeClient client;
    client.Script(GetParam().script);
    ConnectionPair pair(client);

    const std::string message = FailureOf([&] {
        pair.database.SetConnected(true);
        pair.transaction.SetActive(true);
        pair.database.SetConnected(false);
    });

    EXPECT_EQ(message != "(no failure)", GetParam().raised) << message;
    if (GetParam().raised) {
        EXPECT_EQ(message, "boom");
    }
    EXPECT_EQ(pair.database.Connected(), GetParam().connectedAfter);
    EXPECT_FALSE(pair.transaction.Active());
    EXPECT_EQ(client.Calls(), GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(
    EachStep, FailingStep,
    ::testing::Values(StepFailure{"Attach",
                                  "fail isc_attach_database 1 -902 boom.",
                                  true,
                                  false,
                                  {"isc_attach_database", "isc_sqlcode", "fb_interpret", "fb_interpret"}},
                      StepFailure{
                          "DialectReading",
                          "fail isc_database_info 1 -902 boom",
                          true,
                          true,
                          {"isc_attach_database", "isc_database_info", "isc_sqlcode", "fb_interpret", "fb_interpret"}},
                      StepFailure{"Start",
                                  "fail isc_start_multiple 1 -902 boom",
                                  true,
                                  true,
                                  {"isc_attach_database", "isc_database_info", "isc_vax_integer", "isc_vax_integer",
                                   "isc_start_multiple", "isc_sqlcode", "fb_interpret", "fb_interpret"}},
                      StepFailure{"CommitFallsBackToRollbackSilently",
                                  "fail isc_commit_transaction 1 -902 boom",
                                  false,
                                  false,
                                  {"isc_attach_database", "isc_database_info", "isc_vax_integer", "isc_vax_integer",
                                   "isc_start_multiple", "isc_commit_transaction", "isc_rollback_transaction",
                                   "isc_detach_database"}},
                      StepFailure{"DetachIsTriedTwiceAndEndsDetached",
                                  "fail isc_detach_database 1 -902 boom",
                                  true,
                                  false,
                                  {"isc_attach_database", "isc_database_info", "isc_vax_integer", "isc_vax_integer",
                                   "isc_start_multiple", "isc_commit_transaction", "isc_detach_database", "isc_sqlcode",
                                   "fb_interpret", "fb_interpret", "isc_detach_database"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DatabaseLayer, ConnectionStringAndParamsAreRefusedWhileAttached) {
    const FakeClient client;
    ConnectionPair pair(client);
    pair.database.SetConnected(true);

    pair.database.SetDatabaseName(pair.database.DatabaseName());  // the same value needs no check
    EXPECT_EQ(FailureOf([&] { pair.database.SetDatabaseName("SRV01:D:\\Autre\\x.fdb"); }), kDatabaseOpen);
    EXPECT_EQ(FailureOf([&] { pair.database.Params().Clear(); }), kDatabaseOpen);
    EXPECT_EQ(FailureOf([&] { pair.database.Params().Add("user_name=KVT"); }), kDatabaseOpen);
    EXPECT_EQ(pair.database.Params().Count(), 2u);

    pair.database.SetConnected(false);
    pair.database.Params().Clear();
    pair.database.Params().Clear();  // emptying an empty list is no change, attached or not
    pair.database.SetConnected(true);
    pair.database.Params().Clear();
    pair.database.SetConnected(false);
}

TEST(DatabaseLayer, ThePasswordChangeReachesTheNextAttach) {
    const FakeClient client;
    ConnectionPair pair(client);
    pair.database.SetConnected(true);
    pair.database.SetConnected(false);
    pair.database.Params().Clear();
    pair.database.Params().Add("user_name=KVT");
    pair.database.Params().Add("password=PEMRAVO");
    pair.database.SetConnected(true);
    pair.database.SetConnected(false);
    EXPECT_NE(client.Log()[5].find("dpb=011c034b56541d0750454d5241564f "), std::string::npos) << client.Log()[5];
}

TEST(DatabaseLayer, DialectRules) {
    const FakeClient client;
    client.Script("dialect 3e 01 00 01 01");
    ConnectionPair pair(client);

    EXPECT_EQ(FailureOf([&] { pair.database.SetSQLDialect(0); }), kInvalidDialect);
    pair.database.SetSQLDialect(7);  // detached: any value from 1 up
    pair.database.SetSQLDialect(3);

    pair.database.SetConnected(true);
    EXPECT_EQ(pair.database.DBSQLDialect(), 1);
    EXPECT_EQ(pair.database.SQLDialect(), 1) << "lowered to the database's dialect";
    EXPECT_EQ(FailureOf([&] { pair.database.SetSQLDialect(3); }), kInvalidDialect);
    pair.database.SetSQLDialect(1);

    pair.database.SetConnected(false);
    EXPECT_EQ(pair.database.SQLDialect(), 1) << "detaching does not raise it";
    pair.database.SetSQLDialect(3);
    EXPECT_EQ(pair.database.SQLDialect(), 3);
}

TEST(DatabaseLayer, AnAnswerWithoutTheDialectItemMeansDialectOne) {
    const FakeClient client;
    client.Script("dialect 01");
    ConnectionPair pair(client);
    pair.database.SetSQLDialect(3);
    pair.database.SetConnected(true);
    EXPECT_EQ(pair.database.DBSQLDialect(), 1);
    EXPECT_EQ(pair.database.SQLDialect(), 1);
}

TEST(DatabaseLayer, SettingTheCurrentStateCallsNothing) {
    const FakeClient client;
    ConnectionPair pair(client);
    pair.database.SetConnected(false);
    pair.transaction.SetActive(false);
    EXPECT_TRUE(client.Calls().empty());
}

TEST(DatabaseLayer, TooLongPasswordFailsBeforeTheClientIsCalled) {
    const FakeClient client;
    ConnectionPair pair(client);
    pair.database.Params().Clear();
    pair.database.Params().Add("user_name=SYSDBA");
    pair.database.Params().Add(rtl::Secret::TakeFrom("password=" + std::string(256, 'p')));
    EXPECT_THROW(pair.database.SetConnected(true), db::EIBClientError);
    EXPECT_FALSE(pair.database.Connected());
    EXPECT_TRUE(client.Calls().empty());
}

TEST(DatabaseLayer, ForceCloseEndsTheTransactionAndDetachesQuietly) {
    const FakeClient client;
    client.Script("fail isc_rollback_transaction * -902 x\nfail isc_detach_database * -902 y");
    ConnectionPair pair(client);
    pair.database.SetConnected(true);
    pair.transaction.SetActive(true);
    pair.database.ForceClose();
    EXPECT_FALSE(pair.database.Connected());
    EXPECT_FALSE(pair.transaction.Active());
    const auto calls = client.Calls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()),
              (std::vector<std::string>{"isc_rollback_transaction", "isc_detach_database", "isc_detach_database"}))
        << "a failed detach is tried once more, as elsewhere in the layer";
}

TEST(DatabaseLayer, ForceCloseAfterAGoodDetachCallsNothingMore) {
    const FakeClient client;
    ConnectionPair pair(client);
    pair.database.SetConnected(true);
    pair.database.ForceClose();
    EXPECT_EQ(client.Calls().back(), "isc_detach_database");
    const auto count = client.Calls().size();
    pair.database.ForceClose();
    EXPECT_EQ(client.Calls().size(), count);
}

// Many short lines stay within each value's one-byte length but not within the
// block's 16-bit count, which would wrap and send the client a wrong length.
TEST(DatabaseLayer, ABlockLongerThanItsCountIsRefusedBeforeTheClientIsCalled) {
    const FakeClient client;
    ConnectionPair pair(client);
    for (int i = 0; i < 200; ++i)
        pair.database.Params().Add(rtl::Secret::TakeFrom("user_name=" + std::string(200, 'u')));
    EXPECT_THROW(pair.database.SetConnected(true), db::EIBClientError);
    EXPECT_FALSE(pair.database.Connected());
    EXPECT_TRUE(client.Calls().empty());

    pair.database.Params().Clear();
    for (int i = 0; i < 160; ++i)
        pair.database.Params().Add(rtl::Secret::TakeFrom("user_name=" + std::string(200, 'u')));  // 32,481 bytes
    pair.database.SetConnected(true);
    EXPECT_TRUE(pair.database.Connected()) << "a block that its count can carry is sent";
}

TEST(DatabaseLayer, ClosingTheWindowClosesAnOpenConnection) {
    const FakeClient client;
    {
        ConnectionPair pair(client);
        pair.database.SetConnected(true);
        pair.transaction.SetActive(true);
    }
    const auto calls = client.Calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "isc_rollback_transaction");
    EXPECT_EQ(calls.back(), "isc_detach_database");
}

TEST(DatabaseLayer, StartingWithoutAnAttachedConnectionIsRefused) {
    const FakeClient client;
    ConnectionPair pair(client);
    EXPECT_THROW(pair.transaction.SetActive(true), db::EIBClientError);
    EXPECT_TRUE(client.Calls().empty());
}

}  // namespace
