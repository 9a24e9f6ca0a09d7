#include "nettest/TestRun.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "common/AsciiCase.h"
#include "common/CommonTexts.h"
#include "db/IBDatabase.h"
#include "nettest/Identity.h"
#include "nettest/InstallationLocator.h"
#include "nettest/LocatorPlatform.h"
#include "nettest/OpeningAttempt.h"
#include "nettest/Report.h"
#include "nettest/ReportTexts.h"

namespace nettest {
namespace {

enum class Who { System, Application };

struct PlannedAttempt {
    bool emptyLineBefore;
    rtl::FrenchView heading;
    const char* databaseFile;  // relative to the application path
    Who identity;
};

constexpr PlannedAttempt kPlan[] = {
    {false, texts::kCatalogueSystem, "structurecatalogue.fdb", Who::System},
    {false, texts::kCatalogueApplication, "structurecatalogue.fdb", Who::Application},
    {true, texts::kLibrarySystem, "Bibliotheque\\bibliotheque.kvt", Who::System},
    {false, texts::kLibraryApplication, "Bibliotheque\\bibliotheque.kvt", Who::Application},
};

// Both identities, read once per run before anything is opened, so that a
// setting that cannot be used stops the run before the first attempt. Their
// passwords (rtl::Secret) are zeroed when the run ends, however it ends.
class RunIdentities {
public:
    explicit RunIdentities(const IdentitySettings& settings)
        : system_(settings.SystemIdentity()), application_(settings.ApplicationIdentity()) {}
    RunIdentities(const RunIdentities&) = delete;
    RunIdentities& operator=(const RunIdentities&) = delete;

    const Identity& Of(Who who) const { return who == Who::System ? system_ : application_; }

private:
    Identity system_;
    Identity application_;
};

// Why the attempts may fail where the folder itself opens: another machine
// serves it than the one its universal name names. The target the client
// uses, or else all it lists; nothing when that is the server the report
// names (a standalone root on its own machine), whose name Windows takes in
// any letter case.
void AppendNamespace(Report& report, const DfsEntry& entry, std::string_view serverName,
                     const rtl::LeadBytes& leadBytes) {
    const auto& targets = entry.Targets;
    const auto active = std::find_if(targets.begin(), targets.end(), [](const DfsTarget& t) { return t.Active; });
    const auto first = active == targets.end() ? targets.begin() : active;
    const auto last = active == targets.end() ? targets.end() : active + 1;
    const bool namedServer = std::all_of(first, last, [&](const DfsTarget& target) {
        return rtl::EqualIgnoringAsciiCase(target.Server, serverName, leadBytes);
    });
    if (first != last && namedServer) return;

    report.Append(std::string(texts::kDfsNamespace) + entry.Path);
    if (first == last) return;  // no target listed: none to name
    std::string line = active != targets.end() ? texts::kDfsActiveTarget.Text() : texts::kDfsNoActiveTarget.Text();
    const char* separator = "";
    for (auto target = first; target != last; ++target) {
        line.append(separator).append("\\\\").append(target->Server).append("\\").append(target->Share);
        separator = ", ";
    }
    report.Append(line);
}

void RunAttempts(const TestRunContext& context, const InstallationPaths& paths) {
    Report& report = context.report;
    report.Append("");
    report.Append(std::string(texts::kApplicationPath) + paths.ApplicationPath);
    report.Append(std::string(texts::kBanksPath) + paths.BanksPath);
    const RunIdentities identities(context.identities);
    context.database.SetSQLDialect(3);
    report.Append("");

    for (const auto& attempt : kPlan) {
        if (attempt.emptyLineBefore) report.Append("");
        report.Append(attempt.heading.Text());
        TryOpenDatabase(report, context.database, context.transaction, paths.ServerName, paths.ApplicationPath,
                        attempt.databaseFile, identities.Of(attempt.identity), context.platform.CodePageLeadBytes());
    }
}

}  // namespace

void RunTests(const TestRunContext& context) {
    Report& report = context.report;
    report.Clear();

    InstallationPaths paths;
    const LocateResult result = LocateInstallation(context.platform, paths);
    if (result == LocateResult::Local) {
        report.Append(texts::kLocalRun.Text());
    } else {
        report.Append(std::string(texts::kServerName) + paths.ServerName);
        if (!paths.Namespace.Path.empty())
            AppendNamespace(report, paths.Namespace, paths.ServerName, context.platform.CodePageLeadBytes());
        if (result == LocateResult::NoDescription) {
            report.Append(texts::kNoDescription.Text());
        } else if (result == LocateResult::UnnamedFolder) {
            report.Append(std::string(texts::kProgramFolder) + paths.ProgramFolder);
            report.Append(texts::kUnnamedFolder.Text());
            report.Append(rtl::texts::kUnnamedFolderRemedy.Text());
        } else if (result == LocateResult::ValueOutsideCodePage) {
            report.Append(texts::kValueOutsideCodePage.Text());
        } else {
            RunAttempts(context, paths);
        }
    }
    report.Append("");
    report.Append(texts::kEnd.Text());
}

}  // namespace nettest
