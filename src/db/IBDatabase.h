#pragma once
// A connection to one database through the client library.
#include <memory>
#include <string>
#include <vector>

#include "db/ClientApi.h"
#include "db/StringList.h"

namespace db {

class ClientLibrary;
class TIBTransaction;

class TIBDatabase {
public:
    explicit TIBDatabase(std::shared_ptr<const ClientLibrary> client);
    ~TIBDatabase();  // an attached connection is closed quietly
    TIBDatabase(const TIBDatabase&) = delete;
    TIBDatabase& operator=(const TIBDatabase&) = delete;

    // The connection string. A different one is refused while attached.
    const std::string& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const std::string& name);

    // "name=value" lines of the attach request; changes are refused while attached.
    TStringList& Params() { return params_; }
    const TStringList& Params() const { return params_; }

    // Client SQL dialect: at least 1, and while attached at most the database's.
    int SQLDialect() const { return sqlDialect_; }
    void SetSQLDialect(int dialect);
    // Dialect of the attached database, as it answered at the attach.
    int DBSQLDialect() const { return dbSqlDialect_; }

    void SetDefaultTransaction(TIBTransaction* transaction);

    bool Connected() const { return handle_ != 0; }
    void SetConnected(bool connected);

    // Ends every transaction and detaches, reporting nothing: for a connection
    // that must not stay attached after a failure.
    void ForceClose() noexcept;

    const ClientLibrary& Client() const { return *client_; }
    isc::isc_db_handle* Handle() { return &handle_; }

private:
    friend class TIBTransaction;
    void AddTransaction(TIBTransaction* transaction);
    void RemoveTransaction(TIBTransaction* transaction);

    void CheckInactive() const;
    void Attach();
    void ReadDatabaseDialect();
    void Detach();

    std::shared_ptr<const ClientLibrary> client_;
    std::string databaseName_;
    TStringList params_;
    int sqlDialect_ = 1;
    int dbSqlDialect_ = 0;
    TIBTransaction* defaultTransaction_ = nullptr;
    std::vector<TIBTransaction*> transactions_;
    isc::isc_db_handle handle_ = 0;
};

}  // namespace db
