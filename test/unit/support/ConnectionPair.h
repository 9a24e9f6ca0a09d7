#pragma once
// The connection and its transaction, linked both ways as the main window's
// layout links them.
#include <memory>

#include "db/IBDatabase.h"
#include "db/IBTransaction.h"

namespace testing_support {

struct ConnectionPair {
    explicit ConnectionPair(const std::shared_ptr<const db::ClientLibrary>& client)
        : database(client), transaction(client) {
        database.SetDefaultTransaction(&transaction);
        transaction.SetDefaultDatabase(&database);
    }

    db::TIBDatabase database;
    db::TIBTransaction transaction;
};

}  // namespace testing_support
