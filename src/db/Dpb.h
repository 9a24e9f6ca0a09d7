#pragma once
// The attach request's parameter block, built from the connection's
// parameter lines ("name=value").
#include <string>

#include "db/StringList.h"

namespace db {

// Throws EIBClientError for a name the layer does not know, and for a value
// longer than the block's one-byte length can carry.
std::string BuildDpb(const TStringList& params);

}  // namespace db
