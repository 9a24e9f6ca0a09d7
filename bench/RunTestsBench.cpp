// How much the program's own layers add to the client's work: a whole test
// run with four successful attempts, against the same client calls made
// directly, measured side by side in one process (repetitions interleaved).
//
//   scripts/firebird-server.sh start /tmp/fb && FIREBIRD_TEST_ROOT=/tmp/fb run_tests_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>

#include "db/ClientLibrary.h"
#include "db/IBDatabase.h"
#include "db/IBTransaction.h"
#include "nettest/Identity.h"
#include "nettest/TestRun.h"
#include "support/ConnectionPair.h"
#include "support/DefaultIdentities.h"
#include "support/FakePlatform.h"
#include "support/MemoryReport.h"

namespace {

using Client = std::shared_ptr<const db::ClientLibrary>;

void RunTests(benchmark::State& state, const Client& client) {
    testing_support::ConnectionPair pair(client);
    testing_support::FakePlatform platform;
    platform.modulePath = "\\\\127.0.0.1\\Partage\\Appli\\tests.exe";
    platform.files = {"\\\\127.0.0.1\\Partage\\Appli\\rep.ini"};
    platform.ini = {{"\\\\127.0.0.1\\Partage\\Appli\\rep.ini",
                     {{"Dirs/Application", "D:\\Appli"}, {"Dirs/Banques", "D:\\Appli\\Banques"}}}};
    testing_support::MemoryReport report;
    testing_support::DefaultIdentitySettings identities;

    for (auto _ : state) {
        nettest::RunTests({report, pair.database, pair.transaction, identities, platform});
        if (report.Lines().size() != 16) state.SkipWithError("the run did not give four successes");
    }
}

std::string Dpb(const nettest::Identity& identity) {
    std::string dpb(1, '\1');
    dpb += '\x1c';
    dpb += static_cast<char>(identity.UserName.size());
    dpb += identity.UserName;
    dpb += '\x1d';
    dpb += static_cast<char>(identity.Password.size());
    dpb += identity.Password.view();
    return dpb;
}

// The client calls of one run's four attempts, with nothing around them.
void DirectClientCalls(benchmark::State& state, const Client& client) {
    const auto& api = client->Api();
    struct Attempt {
        std::string name, dpb;
    };
    const std::string catalogue = "127.0.0.1:D:\\Appli\\structurecatalogue.fdb";
    const std::string library = "127.0.0.1:D:\\Appli\\Bibliotheque\\bibliotheque.kvt";
    const Attempt attempts[] = {{catalogue, Dpb(nettest::DefaultSystemIdentity())},
                                {catalogue, Dpb(nettest::DefaultApplicationIdentity())},
                                {library, Dpb(nettest::DefaultSystemIdentity())},
                                {library, Dpb(nettest::DefaultApplicationIdentity())}};
    for (auto _ : state) {
        for (const auto& attempt : attempts) {
            db::isc::StatusVector status{};
            db::isc::isc_db_handle database = 0;
            db::isc::isc_tr_handle transaction = 0;
            const char item = db::isc::isc_info_db_SQL_dialect;
            char answer[512];
            db::isc::TransactionEntry entry{&database, 0, nullptr};
            bool ok =
                api.isc_attach_database(status, static_cast<short>(attempt.name.size()), attempt.name.data(), &database,
                                        static_cast<short>(attempt.dpb.size()), attempt.dpb.data()) == 0 &&
                api.isc_database_info(status, &database, 1, &item, sizeof answer, answer) == 0;
            if (ok) {
                const int length = api.isc_vax_integer(answer + 1, 2);
                benchmark::DoNotOptimize(api.isc_vax_integer(answer + 3, static_cast<short>(length)));
                ok = api.isc_start_multiple(status, &transaction, 1, &entry) == 0 &&
                     api.isc_commit_transaction(status, &transaction) == 0 &&
                     api.isc_detach_database(status, &database) == 0;
            }
            if (!ok) state.SkipWithError("a direct client call failed");
        }
    }
}

// Keeps each benchmark's median time per iteration, to print their ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    void PrintRatio() const {
        const auto ours = medians_.find("RunTests"), direct = medians_.find("DirectClientCalls");
        if (ours == medians_.end() || direct == medians_.end() || direct->second <= 0) return;
        std::cout << "ratio RunTests / DirectClientCalls (medians): " << ours->second / direct->second
                  << " (goal: at most 1.05)\n";
    }

private:
    std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    // The client reads the private server's port from $FIREBIRD/firebird.conf.
    if (const char* root = std::getenv("FIREBIRD_TEST_ROOT")) {
        const std::string client = std::string(root) + "/client";
        setenv("FIREBIRD", client.c_str(), 0);
    }
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.push_back(interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    const Client client = db::ClientLibrary::Load();
    for (const auto& [name, function] :
         {std::pair{"RunTests", &RunTests}, std::pair{"DirectClientCalls", &DirectClientCalls}})
        benchmark::RegisterBenchmark(name, function, client)->Unit(benchmark::kMillisecond)->Repetitions(12);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio();
    benchmark::Shutdown();
}
