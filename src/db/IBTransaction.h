#pragma once
// A transaction on one connection, without transaction parameters: the
// server applies its default options.
#include <memory>

#include "db/ClientApi.h"

namespace db {

class ClientLibrary;
class TIBDatabase;

enum class TTransactionAction { TARollback, TACommit };

class TIBTransaction {
public:
    explicit TIBTransaction(std::shared_ptr<const ClientLibrary> client);
    ~TIBTransaction();  // an active transaction is rolled back quietly
    TIBTransaction(const TIBTransaction&) = delete;
    TIBTransaction& operator=(const TIBTransaction&) = delete;

    TIBDatabase* DefaultDatabase() const { return defaultDatabase_; }
    void SetDefaultDatabase(TIBDatabase* database);

    // How a detach of the connection ends this transaction while it is active.
    TTransactionAction DefaultAction() const { return defaultAction_; }

    bool Active() const { return handle_ != 0; }
    // Starting needs an attached connection; stopping rolls back.
    void SetActive(bool active);

    isc::isc_tr_handle* Handle() { return &handle_; }

private:
    friend class TIBDatabase;
    void Start();
    void Rollback();
    // Ends the transaction by its default action (commit falls back to
    // rollback) and forgets its handle, reporting nothing.
    void EndQuietly(TTransactionAction action) noexcept;
    void ForgetDatabase(TIBDatabase* database);

    std::shared_ptr<const ClientLibrary> client_;
    TIBDatabase* defaultDatabase_ = nullptr;
    TTransactionAction defaultAction_ = TTransactionAction::TACommit;
    isc::isc_tr_handle handle_ = 0;
};

}  // namespace db
