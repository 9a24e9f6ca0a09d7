#include <gtest/gtest.h>

#include "db/DatabaseExceptions.h"
#include "db/IBDatabase.h"
#include "support/FakeClient.h"

namespace {

using testing_support::FakeClient;

struct MessageCase {
    const char* name;
    const char* texts;  // as the fake's script writes them
    const char* expected;
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

// The message the layer makes of a failed attach whose status holds `texts`.
std::string AttachFailure(const FakeClient& client, const std::string& texts, int sqlCode = -902) {
    client.Script("fail isc_attach_database * " + std::to_string(sqlCode) + " " + texts);
    db::TIBDatabase database(client.Library());
    database.SetDatabaseName("127.0.0.1:D:\\Appli\\structurecatalogue.fdb");
    try {
        database.SetConnected(true);
    } catch (const db::EIBInterBaseError& e) {
        EXPECT_EQ(e.SQLCode(), sqlCode);
        EXPECT_FALSE(database.Connected());
        return e.Message();
    }
    ADD_FAILURE() << "the attach did not fail";
    return {};
}

class MessageAssembly : public ::testing::TestWithParam<MessageCase> {};

TEST_P(MessageAssembly, JoinsTheClientsTextsLineByLine) {
    for (const char* path : {FAKE_CLIENT_PATH, FAKE_CLIENT_NOFB_PATH}) {
        SCOPED_TRACE(path);
        const FakeClient client(path);
        EXPECT_EQ(AttachFailure(client, GetParam().texts), GetParam().expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    StatusVectors, MessageAssembly,
    ::testing::Values(
        MessageCase{"OneText", "Your user name and password are not defined.",
                    "Your user name and password are not defined"},
        MessageCase{"SeveralTexts",
                    "Unable to complete network request to host \"127.0.0.1\".|Failed to establish a connection.",
                    "Unable to complete network request to host \"127.0.0.1\".\r\nFailed to establish a connection"},
        MessageCase{"TextEndingInLineFeedGetsNoSecondBreak", "first\\n|second", "first\nsecond"},
        MessageCase{"OnlyOneFinalPeriodGoes", "a. b..", "a. b."}, MessageCase{"InnerPeriodsStay", "x.y|z.", "x.y\r\nz"},
        MessageCase{"NoTextAtAll", "", ""}, MessageCase{"AnEmptyTextEndsTheMessage", "first||third", "first"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MessageAssembly, AsksForTheSqlCodeThenUsesTheBoundedInterpreterWhenThereIsOne) {
    const FakeClient client;
    AttachFailure(client, "one|two");
    EXPECT_EQ(client.Calls(), (std::vector<std::string>{"isc_attach_database", "isc_sqlcode", "fb_interpret",
                                                        "fb_interpret", "fb_interpret"}));
    EXPECT_EQ(client.Log()[2], "fb_interpret size=8192");

    const FakeClient old(FAKE_CLIENT_NOFB_PATH);
    AttachFailure(old, "one|two");
    EXPECT_EQ(old.Calls(), (std::vector<std::string>{"isc_attach_database", "isc_sqlcode", "isc_interprete",
                                                     "isc_interprete", "isc_interprete"}));
}

TEST(MessageAssembly, ALongTextIsTruncatedToTheBufferNotOverrun) {
    const FakeClient client;
    const std::string longText(10000, 'x');
    EXPECT_EQ(AttachFailure(client, longText), std::string(8191, 'x'));
}

}  // namespace
