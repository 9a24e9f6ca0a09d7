#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "common/Exception.h"
#include "db/IBDatabase.h"
#include "db/IBTransaction.h"
#include "nettest/Identity.h"
#include "nettest/TestRun.h"
#include "support/CodePages.h"
#include "support/ConnectionPair.h"
#include "support/DefaultIdentities.h"
#include "support/FakeClient.h"
#include "support/FakePlatform.h"
#include "support/LeftCopies.h"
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

// Passwords of their own for both identities, short and long, either way round.
class OwnPasswords : public nettest::IdentitySettings {
public:
    OwnPasswords(const char* system, const char* application) : system_(system), application_(application) {}
    nettest::Identity SystemIdentity() const override { return {"ADMIN", system_}; }
    nettest::Identity ApplicationIdentity() const override { return {"APPLI", application_}; }

private:
    const char* system_;
    const char* application_;
};

class TestRun : public ::testing::Test {
protected:
    TestRun() : pair(client.Library()) { platform.modulePath = kProgram; }
    void WithRepIni(std::map<std::string, std::string> values) {
        platform.files.insert(kRepIni);
        platform.ini[kRepIni] = std::move(values);
    }
    void Run(const nettest::IdentitySettings& identities) {
        nettest::RunTests({report, database, transaction, identities, platform});
    }
    void Run() { Run(defaults); }

    // A report area that fails when one given line is appended.
    struct FailingReport : MemoryReport {
        std::optional<std::string> failOn;
        void Append(std::string_view line) override {
            if (failOn && line == *failOn) throw rtl::Exception("zone de rapport indisponible");
            MemoryReport::Append(line);
        }
    };

    FakeClient client;
    ConnectionPair pair;
    db::TIBDatabase& database = pair.database;
    db::TIBTransaction& transaction = pair.transaction;
    FakePlatform platform;
    FailingReport report;
    testing_support::DefaultIdentitySettings defaults;
};

TEST_F(TestRun, LocalStartSaysSoAndTouchesNothing) {
    platform.modulePath = "C:\\Appli\\tests.exe";
    Run();
    EXPECT_EQ(report.Text(), ReportText({"Ex\xE9"
                                         "cution locale, test impossible",
                                         "", kEnd}));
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
    kHeading1,
    kOk,
    kHeading2,
    kOk,
    "",
    kHeading3,
    kOk,
    kHeading4,
    kOk,
    "",
    kEnd,
};

// The whole call log of a run, attempt by attempt. Each attempt's calls are
// written out from what the client would be asked: the connection string and
// the parameter block of its row, the dialect reading, the start, the commit
// (never a rollback after a good commit) and the detach.
const std::string kCatalogue = "SERVEUR:D:\\Appli\\structurecatalogue.fdb";
const std::string kLibrary = "SERVEUR:D:\\Appli\\Bibliotheque\\bibliotheque.kvt";
const std::string kSystemDpb = "011c065359534442411d0971756172747a66656e";  // SYSDBA, quartzfen
const std::string kKvtDpb = "011c034b56541d0750454d5241564f";               // KVT, PEMRAVO

// Where an attempt stops, if it does.
enum class Stop { None, Attach, DialectReading, Start, Commit, Detach };

// The calls that make a failure's message from one text: the SQLCODE, then the
// interpreter until it has no more.
Lines MessageCalls() { return {"isc_sqlcode", "fb_interpret size=8192", "fb_interpret size=8192"}; }

Lines AttemptCalls(const std::string& database, const std::string& dpb, Stop stop) {
    const auto outcome = [&](Stop at) { return stop == at ? " -> fail" : " -> ok"; };
    Lines calls = {"isc_attach_database name=" + database + " dpb=" + dpb + outcome(Stop::Attach)};
    const auto append = [&](const Lines& more) { calls.insert(calls.end(), more.begin(), more.end()); };
    if (stop == Stop::Attach) {
        append(MessageCalls());
        return calls;
    }
    calls.push_back(std::string("isc_database_info items=3e buffer=512") + outcome(Stop::DialectReading));
    if (stop == Stop::DialectReading) {
        append(MessageCalls());
        append({"isc_detach_database -> ok"});  // closed after the failure
        return calls;
    }
    append({"isc_vax_integer len=2", "isc_vax_integer len=1"});
    calls.push_back(std::string("isc_start_multiple count=1 tpb=0") + outcome(Stop::Start));
    if (stop == Stop::Start) {
        append(MessageCalls());
        append({"isc_detach_database -> ok"});
        return calls;
    }
    calls.push_back(std::string("isc_commit_transaction") + outcome(Stop::Commit));
    if (stop == Stop::Commit) calls.push_back("isc_rollback_transaction -> ok");  // quietly, then on
    calls.push_back(std::string("isc_detach_database") + outcome(Stop::Detach));
    if (stop == Stop::Detach) {
        append(MessageCalls());
        append({"isc_detach_database -> ok"});  // tried once more
    }
    return calls;
}

struct RunCase {
    const char* name;
    const char* script;
    Stop stops[4];   // per attempt, in the plan's order
    bool failed[4];  // which attempts report "--> ÉCHEC"
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class RunCalls : public TestRun, public testing::WithParamInterface<RunCase> {};

TEST_P(RunCalls, ReportAndEveryClientCallInOrder) {
    const RunCase& c = GetParam();
    WithRepIni({{"Dirs/Application", "D:\\Appli"}, {"Dirs/Banques", "D:\\Appli\\Banques"}});
    client.Script(c.script);
    Run();

    const std::string databases[4] = {kCatalogue, kCatalogue, kLibrary, kLibrary};
    const std::string dpbs[4] = {kSystemDpb, kKvtDpb, kSystemDpb, kKvtDpb};
    Lines calls;
    for (int i = 0; i < 4; ++i) {
        const Lines attempt = AttemptCalls(databases[i], dpbs[i], c.stops[i]);
        calls.insert(calls.end(), attempt.begin(), attempt.end());
    }
    EXPECT_EQ(client.Log(), calls);

    Lines expected(kFourSuccesses.begin(), kFourSuccesses.begin() + 5);
    const std::string headings[4] = {kHeading1, kHeading2, kHeading3, kHeading4};
    for (int i = 0; i < 4; ++i) {
        if (i == 2) expected.push_back("");
        expected.push_back(headings[i]);
        if (c.failed[i]) {
            expected.insert(expected.end(), {kFailed, "boom"});
        } else {
            expected.push_back(kOk);
        }
    }
    expected.insert(expected.end(), {"", kEnd});
    EXPECT_EQ(report.Lines(), expected);
    EXPECT_FALSE(database.Connected());
    EXPECT_FALSE(transaction.Active());
    EXPECT_EQ(database.SQLDialect(), 3) << "the run sets the dialect to 3 (the pair starts at 1)";
}

constexpr Stop kNone = Stop::None;
constexpr bool kOkay = false, kFail = true;

INSTANTIATE_TEST_SUITE_P(
    Scenarios, RunCalls,
    testing::Values(RunCase{"FourSuccesses", "", {kNone, kNone, kNone, kNone}, {kOkay, kOkay, kOkay, kOkay}},
                    RunCase{"AttachRefusedAtTheSecond",
                            "fail isc_attach_database 2 -902 boom",
                            {kNone, Stop::Attach, kNone, kNone},
                            {kOkay, kFail, kOkay, kOkay}},
                    RunCase{"DialectReadingFailsAtTheThird",
                            "fail isc_database_info 3 -902 boom",
                            {kNone, kNone, Stop::DialectReading, kNone},
                            {kOkay, kOkay, kFail, kOkay}},
                    RunCase{"StartFailsAtTheFourth",
                            "fail isc_start_multiple 4 -902 boom",
                            {kNone, kNone, kNone, Stop::Start},
                            {kOkay, kOkay, kOkay, kFail}},
                    RunCase{"CommitFailsAtTheFirstAndIsRolledBackQuietly",
                            "fail isc_commit_transaction 1 -902 boom",
                            {Stop::Commit, kNone, kNone, kNone},
                            {kOkay, kOkay, kOkay, kOkay}},
                    RunCase{"DetachFailsAtTheSecond",
                            "fail isc_detach_database 2 -902 boom",
                            {kNone, Stop::Detach, kNone, kNone},
                            {kOkay, kFail, kOkay, kOkay}}),
    [](const auto& info) { return std::string(info.param.name); });

// The banks path is reported and nothing else: the attempts are the same
// whatever it holds.
TEST_F(TestRun, AWrongOrEmptyBanksPathChangesOnlyItsLine) {
    WithRepIni({{"Dirs/Application", "D:\\Appli"}, {"Dirs/Banques", "D:\\Appli\\Banques"}});
    Run();
    const Lines reference = client.Log();

    for (const char* banks : {"", "Q:\\nulle part", "D:\\Appli\\Banques\\..\\..\\..\\x"}) {
        WithRepIni({{"Dirs/Application", "D:\\Appli"}, {"Dirs/Banques", banks}});
        client.Script("");
        Run();
        Lines expected = kFourSuccesses;
        expected[3] = "Chemin des banques sur le serveur : " + std::string(banks);
        EXPECT_EQ(report.Lines(), expected);
        EXPECT_EQ(client.Log(), reference) << banks;
    }
}

TEST_F(TestRun, HeadingsStayTheSameWhateverTheUserNamesAndNoPasswordIsShown) {
    WithRepIni({{"Dirs/Application", "D:\\Appli"}, {"Dirs/Banques", "D:\\Appli\\Banques"}});
    Run(OtherNames());
    EXPECT_EQ(report.Text(), ReportText(kFourSuccesses));
}

TEST_F(TestRun, AllFourFailingStillMakesEveryAttempt) {
    WithRepIni({});
    client.Script(
        "fail isc_attach_database * -902 Unable to complete network request to host \"SERVEUR\".|"
        "Failed to establish a connection.");
    Run();
    const Lines failure = {kFailed, "Unable to complete network request to host \"SERVEUR\".",
                           "Failed to establish a connection"};
    Lines expected = {"Nom du serveur : SERVEUR",
                      "",
                      "Chemin de l'application sur le serveur : ",
                      "Chemin des banques sur le serveur : ",
                      "",
                      kHeading1};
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

// On code page 932 the workstation's lead bytes reach the connection string:
// Application=D:\KVT\一覧表, whose last byte is 0x5C, gets its backslash.
TEST_F(TestRun, TheApplicationPathOnCodePage932) {
    platform.leadBytes = kCodePage932;
    const std::string folder = kKvtListFolder932;
    WithRepIni({{"Dirs/Application", folder}, {"Dirs/Banques", folder + "\\Banques"}});
    Run();
    std::vector<std::string> names;
    for (const std::string& line : client.Log())
        if (line.starts_with("isc_attach_database name=")) names.push_back(line.substr(25, line.find(" dpb=") - 25));
    const std::string catalogue = "SERVEUR:" + folder + "\\structurecatalogue.fdb";
    const std::string library = "SERVEUR:" + folder + "\\Bibliotheque\\bibliotheque.kvt";
    EXPECT_EQ(names, (Lines{catalogue, catalogue, library, library}));
}

int AttachCount(const FakeClient& client) {
    int count = 0;
    for (const std::string& line : client.Log()) count += line.starts_with("isc_attach_database") ? 1 : 0;
    return count;
}

// A program folder that the code page cannot name is reached all the same
// (the platform names what lies below it in UTF-16): the standard report, and
// the four attempts.
TEST_F(TestRun, AProgramFolderTheCodePageCannotName) {
    platform.modulePath = kUnnamedFolder + "tests.exe";
    platform.files.insert(kUnnamedFolder + "rep.ini");
    platform.ini[kUnnamedFolder + "rep.ini"] = {{"Dirs/Application", "D:\\Appli"},
                                                {"Dirs/Banques", "D:\\Appli\\Banques"}};
    Run();
    EXPECT_EQ(report.Text(), ReportText(kFourSuccesses));
    EXPECT_EQ(AttachCount(client), 4);
}

// A value of rep.ini that the code page cannot hold would name another file:
// the run stops and says so.
TEST_F(TestRun, AValueTheCodePageCannotHold) {
    platform.modulePath = kUnnamedFolder + "tests.exe";
    platform.files.insert(kUnnamedFolder + "rep.ini");
    platform.ini[kUnnamedFolder + "rep.ini"] = {{"Dirs/Application", "D:\\Appli"}};
    platform.valuesOutsideCodePage.insert(kUnnamedFolder + "rep.ini|Dirs|Application");
    Run();
    EXPECT_EQ(report.Text(),
              ReportText({"Nom du serveur : SERVEUR",
                          "Valeur de rep.ini hors de la page de code du poste, suite du test impossible", "", kEnd}));
    EXPECT_TRUE(client.Calls().empty());
}

// A server's name that the code page cannot hold would send the attempts to
// another machine: the report names the folder as well as it can, and what
// helps, and makes no attempt.
TEST_F(TestRun, AServerNameTheCodePageCannotHold) {
    const std::string folder =
        "\\\\?\xD3"
        "D?\\Partage\\";
    platform.modulePath = folder + "tests.exe";
    Run();
    EXPECT_EQ(report.Text(), ReportText({"Nom du serveur : ?\xD3"
                                         "D?",
                                         "Dossier du programme : " + folder,
                                         "Nom de dossier hors de la page de code du poste, suite du test impossible",
                                         kUnnamedFolderRemedy, "", kEnd}));
    EXPECT_TRUE(client.Calls().empty());
}

// Each attempt's password goes with its attempt: before the next one fills the
// parameter list, and after the run, the storage the list used holds neither.
TEST_F(TestRun, NeitherPasswordOutlivesItsAttempt) {
    WithRepIni({{"Dirs/Application", "D:\\Appli"}, {"Dirs/Banques", "D:\\Appli\\Banques"}});
    const char* const shortPassword = kLeftCopyPasswords[0];
    const char* const longPassword = kLeftCopyPasswords[1];
    const OwnPasswords settings[] = {{shortPassword, longPassword}, {longPassword, shortPassword}};
    for (const auto& identities : settings) {
        for (const char* script : {"", "fail isc_attach_database * -902 boom", "fail isc_start_multiple * -902 boom"}) {
            SCOPED_TRACE(std::string("system password of ") +
                         std::to_string(identities.SystemIdentity().Password.size()) +
                         " characters, script: " + script);
            client.Script(script);
            ListStorageWatch watch(database.Params());
            int attempts = 0;
            watch.BeforeEachFill([&] {
                ++attempts;
                EXPECT_FALSE(watch.Holds(shortPassword)) << "before attempt " << attempts;
                EXPECT_FALSE(watch.Holds(longPassword)) << "before attempt " << attempts;
            });
            Run(identities);
            EXPECT_EQ(attempts, 4);
            EXPECT_EQ(database.Params().Count(), 0u);
            EXPECT_FALSE(watch.Holds(shortPassword)) << "after the run";
            EXPECT_FALSE(watch.Holds(longPassword)) << "after the run";
        }
    }
}

// An identity setting that cannot be used stops the run before the dialect is
// set and before the first attempt, so that nothing reaches the server.
TEST_F(TestRun, AnUnusableIdentitySettingStopsTheRunBeforeAnythingIsOpened) {
    WithRepIni({{"Dirs/Application", "D:\\Appli"}});
    EXPECT_THROW(Run(SettingsThatFail()), rtl::Exception);
    EXPECT_EQ(report.Lines(),
              (Lines{"Nom du serveur : SERVEUR", "", "Chemin de l'application sur le serveur : D:\\Appli",
                     "Chemin des banques sur le serveur : "}));
    EXPECT_TRUE(client.Calls().empty());
    EXPECT_EQ(database.SQLDialect(), 1) << "the dialect is not set";

    Run();  // the next run starts afresh
    EXPECT_EQ(report.Lines().front(), "Nom du serveur : SERVEUR");
    EXPECT_EQ(report.Lines().back(), kEnd);
}

// A failure outside the attempts' guarded steps leaves the run where it is:
// here the report area refuses the third heading.
TEST_F(TestRun, AFailureOutsideTheAttemptsStopsTheRunWithoutFin) {
    WithRepIni({{"Dirs/Application", "D:\\Appli"}});
    report.failOn = kHeading3;
    EXPECT_THROW(Run(), rtl::Exception);
    const Lines lines = report.Lines();
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[5], kHeading1);
    EXPECT_EQ(lines[8], kOk);
    EXPECT_EQ(lines[9], "");
    EXPECT_FALSE(database.Connected());

    report.failOn.reset();
    Run();
    EXPECT_EQ(report.Lines().back(), kEnd);
}

// A folder of a DFS namespace served by another machine than the one its
// universal name names: the report says which file server's share serves it,
// after the server line, and the attempts still go to the server its
// universal name names, as the application's own do. Served by that very
// server (a standalone root on its own machine), the report is the one
// without a namespace.
const std::string kNamespaceLine = "Espace de noms DFS : \\\\SERVEUR\\Partage\\Appli";
const std::string kNoneMarked =
    "Cibles DFS, aucune n'est marqu\xE9"
    "e active : ";

struct NamespaceCase {
    const char* name;
    std::vector<nettest::DfsTarget> targets;
    Lines namespaceLines;  // after the server line
};

void PrintTo(const NamespaceCase& c, std::ostream* os) { *os << c.name; }

class NamespaceLines : public TestRun, public testing::WithParamInterface<NamespaceCase> {
protected:
    NamespaceLines() {
        platform.dfsEntries["\\\\SERVEUR\\Partage\\Appli"] = {"\\\\SERVEUR\\Partage\\Appli", GetParam().targets};
    }
};

TEST_P(NamespaceLines, FollowTheServerLineAndLeaveTheAttemptsAlone) {
    WithRepIni({{"Dirs/Application", "D:\\Appli"}, {"Dirs/Banques", "D:\\Appli\\Banques"}});
    Run();
    Lines expected = kFourSuccesses;
    expected.insert(expected.begin() + 1, GetParam().namespaceLines.begin(), GetParam().namespaceLines.end());
    EXPECT_EQ(report.Text(), ReportText(expected));
    Lines attached;
    const std::string attach = "isc_attach_database name=";
    for (const auto& call : client.Log()) {
        if (call.rfind(attach, 0) == 0)
            attached.push_back(call.substr(attach.size(), call.find(" dpb=") - attach.size()));
    }
    EXPECT_EQ(attached, (Lines{kCatalogue, kCatalogue, kLibrary, kLibrary}));
}

TEST_P(NamespaceLines, ComeBeforeAMissingRepIni) {
    Run();
    Lines expected = {"Nom du serveur : SERVEUR", "Fichier rep.ini absent, suite du test impossible", "", kEnd};
    expected.insert(expected.begin() + 1, GetParam().namespaceLines.begin(), GetParam().namespaceLines.end());
    EXPECT_EQ(report.Text(), ReportText(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Targets, NamespaceLines,
    testing::Values(NamespaceCase{"TheActiveOneIsNotTheFirst",
                                  {{"FS01", "Appli", false}, {"FS02", "Appli", true}, {"FS03", "Appli", false}},
                                  {kNamespaceLine, "Cible DFS active : \\\\FS02\\Appli"}},
                    NamespaceCase{"ATargetBelowAShare",
                                  {{"fs02.corp.example", "Donnees\\Appli", true}},
                                  {kNamespaceLine, "Cible DFS active : \\\\fs02.corp.example\\Donnees\\Appli"}},
                    NamespaceCase{"TheActiveOneOnAnotherServerThanAnUnusedOne",
                                  {{"SERVEUR", "Partage\\Appli", false}, {"FS02", "Appli", true}},
                                  {kNamespaceLine, "Cible DFS active : \\\\FS02\\Appli"}},
                    NamespaceCase{"NoneMarkedNamesAllListed",
                                  {{"FS01", "Appli", false}, {"FS02", "Appli", false}},
                                  {kNamespaceLine, kNoneMarked + "\\\\FS01\\Appli, \\\\FS02\\Appli"}},
                    NamespaceCase{"NoneMarkedOneOnAnotherServer",
                                  {{"SERVEUR", "Partage\\Appli", false}, {"FS02", "Appli", false}},
                                  {kNamespaceLine, kNoneMarked + "\\\\SERVEUR\\Partage\\Appli, \\\\FS02\\Appli"}},
                    NamespaceCase{"NoneListedNamesTheNamespaceAlone", {}, {kNamespaceLine}},
                    NamespaceCase{"ARootServedByItsOwnMachine", {{"SERVEUR", "Partage", true}}, {}},
                    NamespaceCase{"ItsOwnMachineInAnotherLetterCase", {{"Serveur", "Partage\\Appli", true}}, {}},
                    NamespaceCase{
                        "ItsOwnMachineActiveAmongOthers", {{"FS01", "Appli", false}, {"serveur", "Partage", true}}, {}},
                    NamespaceCase{"NoneMarkedAllOnItsOwnMachine", {{"SERVEUR", "Partage", false}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A server named in double-byte characters: only single-byte letters are
// folded when the names are compared, a second byte is never one (on 932,
// ア is 83 41 and ヂ 83 61: another machine).
TEST_F(TestRun, TheNamespacesServerComparedCharacterByCharacter) {
    platform.leadBytes = kCodePage932;
    platform.modulePath = "\\\\\x83\x41\\Partage\\Appli\\tests.exe";
    const std::string entry = "\\\\\x83\x41\\Partage\\Appli";
    const Lines noDescription = {"Fichier rep.ini absent, suite du test impossible", "", kEnd};
    struct Case {
        const char* target;
        Lines namespaceLines;
    };
    for (const Case& c :
         {Case{"\x83\x41", {}},
          Case{"\x83\x61", {"Espace de noms DFS : " + entry, "Cible DFS active : \\\\\x83\x61\\Partage"}}}) {
        platform.dfsEntries[entry] = {entry, {{c.target, "Partage", true}}};
        Run();
        Lines expected = {"Nom du serveur : \x83\x41"};
        expected.insert(expected.end(), c.namespaceLines.begin(), c.namespaceLines.end());
        expected.insert(expected.end(), noDescription.begin(), noDescription.end());
        EXPECT_EQ(report.Text(), ReportText(expected)) << c.target;
    }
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
    EXPECT_EQ(database.SQLDialect(), 1) << "lowered again by the same database";

    client.Script("");  // the database answers dialect 3 again
    Run();
    EXPECT_EQ(report.Text(), ReportText(kFourSuccesses));
    EXPECT_EQ(database.SQLDialect(), 3) << "each run sets 3 again";
}

}  // namespace
