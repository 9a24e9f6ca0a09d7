#include "nettest/OpeningAttempt.h"

#include <optional>

#include "common/Exception.h"
#include "db/IBDatabase.h"
#include "db/IBTransaction.h"
#include "nettest/Identity.h"
#include "nettest/PathRules.h"
#include "nettest/Report.h"
#include "nettest/ReportTexts.h"

namespace nettest {

std::string BuildConnectionString(const std::string& serverName, const std::string& applicationPath,
                                  const std::string& databaseFile) {
    return serverName + ":" + IncludeTrailingBackslash(applicationPath) + databaseFile;
}

namespace {

// The guarded connection steps: the failure's message, or nothing when all of
// them succeeded.
std::optional<std::string> OpenAndClose(db::TIBDatabase& database, db::TIBTransaction& transaction) {
    try {
        database.SetConnected(true);
        transaction.SetActive(true);
        database.SetConnected(false);
        transaction.SetActive(false);
        return std::nullopt;
    } catch (const rtl::Exception& e) {
        return e.Message();
    }
}

}  // namespace

void TryOpenDatabase(Report& report, db::TIBDatabase& database, db::TIBTransaction& transaction,
                     const std::string& serverName, const std::string& applicationPath,
                     const std::string& databaseFile, const Identity& identity) {
    database.SetDatabaseName(BuildConnectionString(serverName, applicationPath, databaseFile));
    auto& params = database.Params();
    params.Clear();
    params.Add("user_name=" + identity.UserName);
    params.Add("password=" + identity.Password);

    const auto failure = OpenAndClose(database, transaction);
    if (!failure) {
        report.Append(texts::kOk);
        return;
    }
    // A start or a dialect reading that failed after the attach leaves the
    // connection open: close it, so that only this failure is reported and the
    // next attempt finds the connection as it expects.
    database.ForceClose();
    report.Append(texts::kFailed);
    report.Append(*failure);
}

}  // namespace nettest
