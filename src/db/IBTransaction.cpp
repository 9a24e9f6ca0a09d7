#include "db/IBTransaction.h"

#include "db/ClientLibrary.h"
#include "db/ClientFailure.h"
#include "db/DatabaseExceptions.h"
#include "db/IBDatabase.h"
#include "db/DatabaseTexts.h"

namespace db {

TIBTransaction::TIBTransaction(std::shared_ptr<const ClientLibrary> client) : client_(std::move(client)) {}

TIBTransaction::~TIBTransaction() {
    if (Active()) EndQuietly(TTransactionAction::TARollback);
    if (defaultDatabase_) defaultDatabase_->RemoveTransaction(this);
}

void TIBTransaction::SetDefaultDatabase(TIBDatabase* database) {
    if (database == defaultDatabase_) return;
    if (defaultDatabase_) defaultDatabase_->RemoveTransaction(this);
    defaultDatabase_ = database;
    if (database) database->AddTransaction(this);
}

void TIBTransaction::ForgetDatabase(TIBDatabase* database) {
    if (defaultDatabase_ == database) defaultDatabase_ = nullptr;
}

void TIBTransaction::SetActive(bool active) {
    if (active == Active()) return;
    if (active)
        Start();
    else
        Rollback();
}

void TIBTransaction::Start() {
    if (!defaultDatabase_) throw EIBClientError(std::string(messages::kNoDatabase));
    if (!defaultDatabase_->Connected()) throw EIBClientError(std::string(messages::kDatabaseClosed));

    // No transaction parameter block: the server's default options apply.
    isc::TransactionEntry entry{defaultDatabase_->Handle(), 0, nullptr};
    isc::StatusVector status{};
    if (client_->Api().isc_start_multiple(status, &handle_, 1, &entry) != 0) {
        handle_ = 0;
        throw MakeClientFailure(*client_, status);
    }
}

void TIBTransaction::Rollback() {
    isc::StatusVector status{};
    if (client_->Api().isc_rollback_transaction(status, &handle_) != 0) throw MakeClientFailure(*client_, status);
    handle_ = 0;
}

void TIBTransaction::EndQuietly(TTransactionAction action) noexcept {
    const auto& api = client_->Api();
    isc::StatusVector status{};
    if (action != TTransactionAction::TACommit || api.isc_commit_transaction(status, &handle_) != 0)
        api.isc_rollback_transaction(status, &handle_);
    handle_ = 0;
}

}  // namespace db
