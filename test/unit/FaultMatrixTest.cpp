// Every client step that can fail, at each of the four attempts, alone and two
// attempts at a time: each failing attempt reports exactly its own failure,
// every other attempt "--> OK", and no failure reaches another attempt or the
// next run.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "db/IBDatabase.h"
#include "db/IBTransaction.h"
#include "nettest/Identity.h"
#include "nettest/TestRun.h"
#include "support/ConnectionPair.h"
#include "support/DefaultIdentities.h"
#include "support/FakeClient.h"
#include "support/FakePlatform.h"
#include "support/MemoryReport.h"
#include "support/Texts.h"

namespace {

using namespace testing_support;
using Lines = std::vector<std::string>;

enum class Step { Attach, DialectReading, Start, Commit, RollbackAfterFailedCommit, Detach, SecondDetach };
constexpr std::array kSteps = {
    Step::Attach, Step::DialectReading, Step::Start, Step::Commit, Step::RollbackAfterFailedCommit,
    Step::Detach, Step::SecondDetach};

const char* Name(Step step) {
    switch (step) {
        case Step::Attach: return "Attach";
        case Step::DialectReading: return "DialectReading";
        case Step::Start: return "Start";
        case Step::Commit: return "Commit";
        case Step::RollbackAfterFailedCommit: return "RollbackAfterFailedCommit";
        case Step::Detach: return "Detach";
        case Step::SecondDetach: return "SecondDetach";
    }
    return "?";
}

// A failed commit is rolled back quietly, and a second detach is only the
// last try after a failed one: of these the attempt reports nothing of its own.
// A rollback that fails too leaves the transaction open on the server, which
// then refuses the detach: that failure is the attempt's.
bool Reported(Step step) { return step != Step::Commit; }
const std::string kOpenTransactions = "cannot disconnect database with open transactions";

std::string OwnMessage(int attempt, const char* what) {
    return "tentative " + std::to_string(attempt + 1) + " : " + what;
}

using Cell = std::array<std::optional<Step>, 4>;

std::string CellName(const Cell& cell) {
    std::string name;
    for (int i = 0; i < 4; ++i)
        if (cell[i]) name += (name.empty() ? "" : "_") + std::string("A") + std::to_string(i + 1) + Name(*cell[i]);
    return name;
}

void PrintTo(const Cell& cell, std::ostream* os) { *os << CellName(cell); }

// The script that makes each attempt meet its failure. The fake client counts
// the calls of each entry point over the whole run, so the call to fail is
// found by going through the attempts as the layer makes its calls.
std::string ScriptFor(const Cell& cell) {
    std::map<std::string, int> calls;
    std::string script;
    const auto call = [&](const char* function, bool fails, const std::string& text) {
        const int number = ++calls[function];
        if (fails) script += std::string("fail ") + function + " " + std::to_string(number) + " -902 " + text + "\n";
    };
    for (int i = 0; i < 4; ++i) {
        const auto is = [&](Step step) { return cell[i] == step; };
        call("isc_attach_database", is(Step::Attach), OwnMessage(i, "attach"));
        if (is(Step::Attach)) continue;
        call("isc_database_info", is(Step::DialectReading), OwnMessage(i, "dialect"));
        if (is(Step::DialectReading)) {
            call("isc_detach_database", false, "");  // closed after the failure
            continue;
        }
        call("isc_start_multiple", is(Step::Start), OwnMessage(i, "start"));
        if (is(Step::Start)) {
            call("isc_detach_database", false, "");
            continue;
        }
        const bool commitFails = is(Step::Commit) || is(Step::RollbackAfterFailedCommit);
        call("isc_commit_transaction", commitFails, OwnMessage(i, "commit"));
        if (commitFails)
            call("isc_rollback_transaction", is(Step::RollbackAfterFailedCommit), OwnMessage(i, "rollback"));
        if (is(Step::RollbackAfterFailedCommit)) {
            // The server still holds the transaction and refuses both tries of the detach.
            call("isc_detach_database", false, "");
            call("isc_detach_database", false, "");
            continue;
        }
        const bool detachFails = is(Step::Detach) || is(Step::SecondDetach);
        call("isc_detach_database", detachFails, OwnMessage(i, "detach"));
        if (detachFails) call("isc_detach_database", is(Step::SecondDetach), OwnMessage(i, "second detach"));
    }
    return script;
}

std::string FailureText(int attempt, Step step) {
    switch (step) {
        case Step::Attach: return OwnMessage(attempt, "attach");
        case Step::DialectReading: return OwnMessage(attempt, "dialect");
        case Step::Start: return OwnMessage(attempt, "start");
        case Step::RollbackAfterFailedCommit: return kOpenTransactions;
        default: return OwnMessage(attempt, "detach");  // the first detach's failure, whatever the second gave
    }
}

Lines ExpectedReport(const Cell& cell) {
    Lines lines = {"Nom du serveur : SERVEUR", "", "Chemin de l'application sur le serveur : D:\\Appli",
                   "Chemin des banques sur le serveur : D:\\Appli\\Banques", ""};
    const std::string headings[4] = {kHeading1, kHeading2, kHeading3, kHeading4};
    for (int i = 0; i < 4; ++i) {
        if (i == 2) lines.push_back("");
        lines.push_back(headings[i]);
        if (cell[i] && Reported(*cell[i])) {
            lines.insert(lines.end(), {kFailed, FailureText(i, *cell[i])});
        } else {
            lines.push_back(kOk);
        }
    }
    lines.insert(lines.end(), {"", kEnd});
    return lines;
}

std::vector<Cell> AllCells() {
    std::vector<Cell> cells;
    for (int i = 0; i < 4; ++i)
        for (Step step : kSteps) {
            Cell cell;
            cell[i] = step;
            cells.push_back(cell);
        }
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            for (Step first : kSteps)
                for (Step second : kSteps) {
                    if (first == second) continue;
                    Cell cell;
                    cell[i] = first;
                    cell[j] = second;
                    cells.push_back(cell);
                }
    return cells;
}

// A report that checks, when each heading and "Fin" arrive, that the attempt
// before left the connection detached and the transaction inactive.
class CheckingReport : public MemoryReport {
public:
    CheckingReport(const db::TIBDatabase& database, const db::TIBTransaction& transaction)
        : database_(database), transaction_(transaction) {}
    void Append(std::string_view line) override {
        const bool between =
            line == kHeading1 || line == kHeading2 || line == kHeading3 || line == kHeading4 || line == kEnd;
        if (between && (database_.Connected() || transaction_.Active()))
            leftOpen.push_back(std::string(line) + (database_.Connected() ? ": attached" : ": transaction active"));
        MemoryReport::Append(line);
    }
    std::vector<std::string> leftOpen;

private:
    const db::TIBDatabase& database_;
    const db::TIBTransaction& transaction_;
};

class FaultMatrix : public testing::TestWithParam<Cell> {
protected:
    FaultMatrix() : pair(client.Library()), report(pair.database, pair.transaction) {
        platform.modulePath = "\\\\SERVEUR\\Partage\\Appli\\tests.exe";
        platform.files.insert("\\\\SERVEUR\\Partage\\Appli\\rep.ini");
        platform.ini["\\\\SERVEUR\\Partage\\Appli\\rep.ini"] = {{"Dirs/Application", "D:\\Appli"},
                                                                {"Dirs/Banques", "D:\\Appli\\Banques"}};
    }
    void Run() { nettest::RunTests({report, pair.database, pair.transaction, identities, platform}); }

    FakeClient client;
    ConnectionPair pair;
    FakePlatform platform;
    CheckingReport report;
    testing_support::DefaultIdentitySettings identities;
};

TEST_P(FaultMatrix, EachFailureStaysWithItsAttempt) {
    const std::string script = ScriptFor(GetParam());
    client.Script(script);
    Run();
    EXPECT_EQ(report.Lines(), ExpectedReport(GetParam())) << script;
    EXPECT_EQ(report.leftOpen, Lines{}) << script;
    EXPECT_FALSE(pair.database.Connected());
    EXPECT_FALSE(pair.transaction.Active());
    // The client failed only the calls the script names: a call out of order
    // (on a handle it had not given, say) would fail too, even where the
    // attempt reports nothing of it.
    int scripted = 0, failed = 0;
    for (std::size_t at = script.find("fail "); at != std::string::npos; at = script.find("fail ", at + 1)) ++scripted;
    for (const auto& step : GetParam())
        if (step == Step::RollbackAfterFailedCommit) scripted += 2;  // the detach and its second try, refused
    for (const auto& line : client.Log()) failed += line.ends_with("-> fail");
    EXPECT_EQ(failed, scripted) << script;

    // The same conditions give the same report: nothing carries over.
    client.Script(script);
    Run();
    EXPECT_EQ(report.Lines(), ExpectedReport(GetParam())) << "second run\n" << script;
    EXPECT_EQ(report.leftOpen, Lines{});
}

INSTANTIATE_TEST_SUITE_P(Cells, FaultMatrix, testing::ValuesIn(AllCells()),
                         [](const auto& info) { return CellName(info.param); });

}  // namespace
