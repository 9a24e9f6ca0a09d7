#include "db/IBDatabase.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "db/ClientLibrary.h"
#include "db/Dpb.h"
#include "db/ClientFailure.h"
#include "db/DatabaseExceptions.h"
#include "db/IBTransaction.h"
#include "db/DatabaseTexts.h"

namespace db {
namespace {

// The client's detach. A refused one is tried once more, after `refused` has
// read the first answer, and the handle is forgotten whatever the second try
// gives: a connection is never left half closed.
template <typename Refused>
void DetachTryingTwice(const ClientLibrary& client, isc::isc_db_handle& handle, Refused refused) {
    isc::StatusVector status{};
    if (client.Api().isc_detach_database(status, &handle) != 0) {
        refused(status);
        isc::StatusVector again{};
        client.Api().isc_detach_database(again, &handle);
    }
    handle = 0;
}

}  // namespace

TIBDatabase::TIBDatabase(std::shared_ptr<const ClientLibrary> client) : client_(std::move(client)) {
    params_.OnChanging = [this] { CheckInactive(); };
}

TIBDatabase::~TIBDatabase() {
    ForceClose();
    for (TIBTransaction* transaction : transactions_) transaction->ForgetDatabase(this);
}

void TIBDatabase::CheckInactive() const {
    if (Connected()) throw EIBClientError(std::string(messages::kDatabaseOpen));
}

void TIBDatabase::SetDatabaseName(const std::string& name) {
    if (name == databaseName_) return;
    CheckInactive();
    databaseName_ = name;
}

void TIBDatabase::SetSQLDialect(int dialect) {
    if (dialect < 1 || (Connected() && dialect > dbSqlDialect_))
        throw EIBClientError(std::string(messages::kInvalidDialect));
    sqlDialect_ = dialect;
}

void TIBDatabase::SetDefaultTransaction(TIBTransaction* transaction) {
    defaultTransaction_ = transaction;
    if (transaction) AddTransaction(transaction);
}

void TIBDatabase::AddTransaction(TIBTransaction* transaction) {
    if (std::find(transactions_.begin(), transactions_.end(), transaction) == transactions_.end())
        transactions_.push_back(transaction);
    if (transaction->DefaultDatabase() != this) transaction->SetDefaultDatabase(this);
}

void TIBDatabase::RemoveTransaction(TIBTransaction* transaction) {
    std::erase(transactions_, transaction);
    if (defaultTransaction_ == transaction) defaultTransaction_ = nullptr;
}

void TIBDatabase::SetConnected(bool connected) {
    if (connected == Connected()) return;
    if (connected)
        Attach();
    else
        Detach();
}

void TIBDatabase::Attach() {
    if (databaseName_.size() > SHRT_MAX) throw EIBClientError(std::string(messages::kDatabaseNameTooLong));
    // The block carries the password: it lives for the attach call alone.
    const rtl::Secret dpb = BuildDpb(params_);
    if (dpb.size() > SHRT_MAX) throw EIBClientError(std::string(messages::kParameterBlockTooLong));

    isc::StatusVector status{};
    const auto& api = client_->Api();
    if (api.isc_attach_database(status, static_cast<short>(databaseName_.size()), databaseName_.data(), &handle_,
                                static_cast<short>(dpb.size()), dpb.data()) != 0) {
        handle_ = 0;
        throw MakeClientFailure(*client_, status);
    }
    ReadDatabaseDialect();
    if (dbSqlDialect_ < sqlDialect_) sqlDialect_ = dbSqlDialect_;
}

void TIBDatabase::ReadDatabaseDialect() {
    const auto& api = client_->Api();
    isc::StatusVector status{};
    const char item = isc::isc_info_db_SQL_dialect;
    char answer[512] = {};
    if (api.isc_database_info(status, &handle_, 1, &item, sizeof answer, answer) != 0)
        throw MakeClientFailure(*client_, status);

    // item, a 2-byte length, then the value; anything else means dialect 1.
    dbSqlDialect_ = 1;
    if (answer[0] == isc::isc_info_db_SQL_dialect) {
        const int length = api.isc_vax_integer(answer + 1, 2);
        if (length >= 0 && length <= static_cast<int>(sizeof answer) - 3)
            dbSqlDialect_ = api.isc_vax_integer(answer + 3, static_cast<short>(length));
    }
}

void TIBDatabase::Detach() {
    for (TIBTransaction* transaction : transactions_)
        if (transaction->Active()) transaction->EndQuietly(transaction->DefaultAction());

    std::optional<EIBInterBaseError> failure;
    DetachTryingTwice(*client_, handle_,
                      [&](const isc::ISC_STATUS* status) { failure.emplace(MakeClientFailure(*client_, status)); });
    if (failure) throw *failure;
}

void TIBDatabase::ForceClose() noexcept {
    if (!Connected()) return;
    for (TIBTransaction* transaction : transactions_)
        if (transaction->Active()) transaction->EndQuietly(TTransactionAction::TARollback);
    DetachTryingTwice(*client_, handle_, [](const isc::ISC_STATUS*) {});
}

}  // namespace db
