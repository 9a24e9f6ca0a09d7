#pragma once
// Turning a failed client call's status vector into a failure.
#include <string>

#include "db/ClientApi.h"
#include "db/DatabaseExceptions.h"

namespace db {

class ClientLibrary;

// The message of a status vector: the client's texts, one per line, with one
// final period removed. Calls isc_sqlcode, then the interpreter until it has
// nothing more to say.
EIBInterBaseError MakeClientFailure(const ClientLibrary& client, const isc::ISC_STATUS* status,
                                    const void* raisedAt = rtl::CallerCodeAddress());

}  // namespace db
