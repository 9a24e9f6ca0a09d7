#include "nettest/OpeningAttempt.h"

#include <optional>
#include <string_view>

#include "common/Exception.h"
#include "common/FilePath.h"
#include "db/IBDatabase.h"
#include "db/IBTransaction.h"
#include "nettest/Identity.h"
#include "nettest/Report.h"
#include "nettest/ReportTexts.h"

namespace nettest {

std::string BuildConnectionString(const std::string& serverName, const std::string& applicationPath,
                                  const std::string& databaseFile, const rtl::LeadBytes& leadBytes) {
    return serverName + ":" + rtl::IncludeTrailingBackslash(applicationPath, leadBytes) + databaseFile;
}

namespace {

// Closes the connection, then empties its parameter list, on every way out of an
// attempt. A failure after the attach (a start, or a dialect reading) leaves the
// connection attached, and so would a failure of any other kind on its way up:
// closing it means that only this attempt's failure is reported and that the
// next attempt finds the connection as it expects. The list holds the
// identity's password, which no one needs once the connection is detached; a
// detached connection never refuses the change.
class ClosedAndWipedOnExit {
public:
    explicit ClosedAndWipedOnExit(db::TIBDatabase& database) : database_(database) {}
    ~ClosedAndWipedOnExit() {
        database_.ForceClose();
        database_.Params().Clear();
    }
    ClosedAndWipedOnExit(const ClosedAndWipedOnExit&) = delete;
    ClosedAndWipedOnExit& operator=(const ClosedAndWipedOnExit&) = delete;

private:
    db::TIBDatabase& database_;
};

// The guarded connection steps: the failure's message, or nothing when all of
// them succeeded.
std::optional<std::string> OpenAndClose(db::TIBDatabase& database, db::TIBTransaction& transaction) {
    const ClosedAndWipedOnExit cleanup(database);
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

// Adds "name=value" to the list, made in the storage that the list takes over.
void AddParameter(db::TStringList& params, std::string_view name, std::string_view value) {
    rtl::Secret line;
    line.reserve(name.size() + value.size());
    line.append(name).append(value);
    params.Add(std::move(line));
}

}  // namespace

void TryOpenDatabase(Report& report, db::TIBDatabase& database, db::TIBTransaction& transaction,
                     const std::string& serverName, const std::string& applicationPath, const std::string& databaseFile,
                     const Identity& identity, const rtl::LeadBytes& leadBytes) {
    database.SetDatabaseName(BuildConnectionString(serverName, applicationPath, databaseFile, leadBytes));
    auto& params = database.Params();
    params.Clear();
    AddParameter(params, "user_name=", identity.UserName);
    AddParameter(params, "password=", identity.Password.view());

    const auto failure = OpenAndClose(database, transaction);
    if (!failure) {
        report.Append(texts::kOk.Text());
        return;
    }
    report.Append(texts::kFailed.Text());
    report.Append(*failure);
}

}  // namespace nettest
