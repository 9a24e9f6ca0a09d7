#pragma once
// One test run: where the installation lies, and the four opening attempts.
namespace db {
class TIBDatabase;
class TIBTransaction;
}  // namespace db

namespace nettest {

class IdentitySettings;
class LocatorPlatform;
class Report;

struct TestRunContext {
    Report& report;
    db::TIBDatabase& database;
    db::TIBTransaction& transaction;
    const IdentitySettings& identities;
    const LocatorPlatform& platform;
};

// Clears the report and writes the run's lines into it. A failure outside the
// opening attempts stops the run and reaches the caller.
void RunTests(const TestRunContext& context);

}  // namespace nettest
