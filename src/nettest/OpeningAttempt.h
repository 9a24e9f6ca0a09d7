#pragma once
// One attempt to open a database under one identity, reported in the report.
#include <string>

#include "common/LeadBytes.h"

namespace db {
class TIBDatabase;
class TIBTransaction;
}  // namespace db

namespace nettest {

class Report;
struct Identity;

// server ":" application path with a trailing backslash, then the file. The
// path's last character is told by the lead bytes of its code page.
std::string BuildConnectionString(const std::string& serverName, const std::string& applicationPath,
                                  const std::string& databaseFile,
                                  const rtl::LeadBytes& leadBytes = rtl::WorkstationLeadBytes());

// Attaches, starts a transaction, detaches, and reports "--> OK", or
// "--> ÉCHEC" and the failure's message. The connection is left detached.
// Failures while setting the connection string or the identity are not caught.
void TryOpenDatabase(Report& report, db::TIBDatabase& database, db::TIBTransaction& transaction,
                     const std::string& serverName, const std::string& applicationPath, const std::string& databaseFile,
                     const Identity& identity, const rtl::LeadBytes& leadBytes = rtl::WorkstationLeadBytes());

}  // namespace nettest
