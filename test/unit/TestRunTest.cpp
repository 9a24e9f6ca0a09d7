#include <gtest/gtest.h>

#include "common/Exception.h"
#include "db/IBDatabase.h"
#include "db/IBTransaction.h"
#include "nettest/Identity.h"
#include "nettest/TestRun.h"
#include "support/ConnectionPair.h"
#include "support/FakeClient.h"
#include "support/FakePlatform.h"
#include "support/MemoryReport.h"
#include "support/Texts.h"

namespace {

using namespace testing_support;
using Lines = std::vector<std::string>;

const std::string kProgram = "\\\\SERVEUR\\Partage\\Appli\\tests.exe";
const std::string kRepIni = "\\\\SERVEUR\\Partage\\Appli\\rep.ini";

class SettingsThatFail : public nettest::IdentitySettings {
public:
    nettest::Identity SystemIdentity() const override { return nettest::DefaultSystemIdentity(); }
    nettest::Identity ApplicationIdentity() const override { throw rtl::Exception("illisible"); }
};

class OtherNames : public nettest::IdentitySettings {
public:
    nettest::Identity SystemIdentity() const override { return {"ADMIN", "a"}; }
    nettest::Identity ApplicationIdentity() const override { return {"APPLI", "b"}; }
};

class TestRun : public ::testing::Test {
protected:
    TestRun() : pair(client.Library()) {
        platform.modulePath = kProgram;
    }
    void WithRepIni(std::map<std::string, std::string> values) {
        platform.files.insert(kRepIni);
        platform.ini[kRepIni] = std::move(values);
    }
    void Run(const nettest::IdentitySettings& identities) {
        nettest::RunTests({report, database, transaction, identities, platform});
    }
    void Run() { Run(defaults); }

    FakeClient client;
    ConnectionPair pair;
    db::TIBDatabase& database = pair.database;
    db::TIBTransaction& transaction = pair.transaction;
    FakePlatform platform;
    MemoryReport report;
    nettest::DefaultIdentitySettings defaults;
};

TEST_F(TestRun, LocalStartSaysSoAndTouchesNothing) {
    platform.modulePath = "C:\\Appli\\tests.exe";
    Run();
    EXPECT_EQ(report.Text(), ReportText({"Ex\xE9" "cution locale, test impossible", "", kEnd}));
    EXPECT_TRUE(client.Calls().empty());
    EXPECT_EQ(database.SQLDialect(), 1) << "the dialect is not set";
}

TEST_F(TestRun, MissingRepIniEndsAfterTheServerName) {
    Run();
    EXPECT_EQ(report.Text(),
              ReportText({"Nom du serveur : SERVEUR", "Fichier rep.ini absent, suite du test impossible", "", kEnd}));
    EXPECT_TRUE(client.Calls().empty());
}

const Lines kFourSuccesses = {
    "Nom du serveur : SERVEUR",
    "",
    "Chemin de l'application sur le serveur : D:\\Appli",
    "Chemin des banques sur le serveur : D:\\Appli\\Banques",
    "",
    kHeading1, kOk,
    kHeading2, kOk,
    "",
    kHeading3, kOk,
    kHeading4, kOk,
    "",
    kEnd,
};

TEST_F(TestRun, FoundAndFourSuccessesGiveTheSixteenLines) {
    WithRepIni({{"Dirs/Application", "D:\\Appli"}, {"Dirs/Banques", "D:\\Appli\\Banques"}});
    Run();
    EXPECT_EQ(report.Text(), ReportText(kFourSuccesses));

    std::vector<std::string> attaches;
    for (const auto& line : client.Log())
        if (line.starts_with("isc_attach_database")) attaches.push_back(line.substr(0, line.find(" dpb=")));
    EXPECT_EQ(attaches, (Lines{
                            "isc_attach_database name=SERVEUR:D:\\Appli\\structurecatalogue.fdb",
                            "isc_attach_database name=SERVEUR:D:\\Appli\\structurecatalogue.fdb",
                            "isc_attach_database name=SERVEUR:D:\\Appli\\Bibliotheque\\bibliotheque.kvt",
                            "isc_attach_database name=SERVEUR:D:\\Appli\\Bibliotheque\\bibliotheque.kvt",
                        }));
}

TEST_F(TestRun, HeadingsStayTheSameWhateverTheUserNamesAndNoPasswordIsShown) {
    WithRepIni({{"Dirs/Application", "D:\\Appli"}, {"Dirs/Banques", "D:\\Appli\\Banques"}});
    Run(OtherNames());
    EXPECT_EQ(report.Text(), ReportText(kFourSuccesses));
}

TEST_F(TestRun, AllFourFailingStillMakesEveryAttempt) {
    WithRepIni({});
    client.Script("fail isc_attach_database * -902 Unable to complete network request to host \"SERVEUR\".|"
                  "Failed to establish a connection.");
    Run();
    const Lines failure = {kFailed, "Unable to complete network request to host \"SERVEUR\".",
                           "Failed to establish a connection"};
    Lines expected = {"Nom du serveur : SERVEUR", "", "Chemin de l'application sur le serveur : ",
                      "Chemin des banques sur le serveur : ", "", kHeading1};
    expected.insert(expected.end(), failure.begin(), failure.end());
    expected.push_back(kHeading2);
    expected.insert(expected.end(), failure.begin(), failure.end());
    expected.insert(expected.end(), {"", kHeading3});
    expected.insert(expected.end(), failure.begin(), failure.end());
    expected.push_back(kHeading4);
    expected.insert(expected.end(), failure.begin(), failure.end());
    expected.insert(expected.end(), {"", kEnd});
    EXPECT_EQ(report.Lines(), expected);
    EXPECT_NE(client.Log()[0].find("name=SERVEUR:\\structurecatalogue.fdb "), std::string::npos)
        << "an empty application path still gives a connection string";
}

TEST_F(TestRun, AFailureOutsideTheAttemptsStopsTheRunWithoutFin) {
    WithRepIni({{"Dirs/Application", "D:\\Appli"}});
    EXPECT_THROW(Run(SettingsThatFail()), rtl::Exception);
    const Lines lines = report.Lines();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[5], kHeading1);
    EXPECT_EQ(lines[6], kOk);
    EXPECT_EQ(lines[7], kHeading2);

    Run();  // the next run starts afresh
    EXPECT_EQ(report.Lines().front(), "Nom du serveur : SERVEUR");
    EXPECT_EQ(report.Lines().back(), kEnd);
}

// One failing database must not turn the later attempts, nor the next run,
// into "the database is open" or "invalid dialect" failures.
TEST_F(TestRun, ASecondRunAfterAFailedStartOnADialectOneDatabaseIsClean) {
    WithRepIni({{"Dirs/Application", "D:\\Appli"}, {"Dirs/Banques", "D:\\Appli\\Banques"}});
    client.Script("dialect 3e 01 00 01 01\nfail isc_start_multiple 4 -902 lock time-out");
    Run();
    const Lines first = report.Lines();
    ASSERT_EQ(first.size(), 17u);
    EXPECT_EQ(first[12], kHeading4);
    EXPECT_EQ(first[13], kFailed);
    EXPECT_EQ(first[14], "lock time-out") << "only the attempt's own failure";
    EXPECT_EQ(database.SQLDialect(), 1);

    Run();
    EXPECT_EQ(report.Text(), ReportText(kFourSuccesses));
}

}  // namespace
