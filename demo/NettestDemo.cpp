// nettest_demo <program path> <share root> <share folder>
// e.g. nettest_demo '\\127.0.0.1\Partage\Appli\tests.exe' '\\127.0.0.1\Partage' /tmp/share
// Runs one test with the default identities and prints the report (Windows-1252).
#include <iostream>

#include "ShareFolderPlatform.h"
#include "common/Exception.h"
#include "db/ClientLibrary.h"
#include "db/IBDatabase.h"
#include "db/IBTransaction.h"
#include "nettest/Identity.h"
#include "nettest/Report.h"
#include "nettest/TestRun.h"

namespace {

class StreamReport final : public nettest::Report {
public:
    void Clear() override {}
    void Append(std::string_view line) override { std::cout << line << "\r\n"; }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: nettest_demo <program path> <share root> <share folder>\n";
        return 2;
    }
    try {
        const auto client = db::ClientLibrary::Load();
        db::TIBDatabase database(client);
        db::TIBTransaction transaction(client);
        database.SetLoginPrompt(false);
        database.SetDefaultTransaction(&transaction);
        transaction.SetDefaultDatabase(&database);

        const demo::ShareFolderPlatform platform(argv[1], argv[2], argv[3]);
        const nettest::DefaultIdentitySettings identities;
        StreamReport report;
        nettest::RunTests({report, database, transaction, identities, platform});
        return 0;
    } catch (const rtl::Exception& e) {
        std::cerr << e.ClassName() << ": " << e.Message() << "\n";
        return 1;
    }
}
