#include "nettest/Identity.h"

namespace nettest {

// The accounts a standard installation of the application creates on its
// database server; a site that changed them sets its own (see README).
Identity DefaultSystemIdentity() { return {"SYSDBA", "quartzfen"}; }
Identity DefaultApplicationIdentity() { return {"KVT", "PEMRAVO"}; }

}  // namespace nettest
