#pragma once
// The attach request's parameter block, built from the connection's
// parameter lines ("name=value").
#include "common/Secret.h"
#include "db/StringList.h"

namespace db {

// Throws EIBClientError for a name the layer does not know, and for a value
// longer than the block's one-byte length can carry.
rtl::Secret BuildDpb(const TStringList& params);

}  // namespace db
