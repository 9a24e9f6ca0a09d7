#pragma once
// The InterBase/Firebird client library, loaded at run time by its file name
// alone, with one typed pointer per entry point the layer uses. Once loaded it
// stays loaded until the program ends, whoever held it.
#include <memory>
#include <string>

#include "db/ClientApi.h"

namespace platform {
class DynamicLibrary;
struct LoadFailure;
}  // namespace platform

namespace db {

struct ClientEntryPoints {
    isc::isc_attach_database_t isc_attach_database = nullptr;
    isc::isc_database_info_t isc_database_info = nullptr;
    isc::isc_vax_integer_t isc_vax_integer = nullptr;
    isc::isc_start_multiple_t isc_start_multiple = nullptr;
    isc::isc_commit_transaction_t isc_commit_transaction = nullptr;
    isc::isc_rollback_transaction_t isc_rollback_transaction = nullptr;
    isc::isc_detach_database_t isc_detach_database = nullptr;
    isc::isc_sqlcode_t isc_sqlcode = nullptr;
    isc::isc_interprete_t isc_interprete = nullptr;
    isc::fb_interpret_t fb_interpret = nullptr;  // optional: newer clients only
};

class ClientLibrary {
public:
    // "gds32.dll" on Windows, "libfbclient.so.2" elsewhere.
    static const char* const kDefaultName;

    // Loads the library: on Windows the module of that name already in the
    // process, or the first usable one in the order of the system's ordinary
    // search without the current directory (platform/LibrarySearch.h). Throws
    // EIBClientError when none can be loaded (LoadFailureMessage), rtl::EOSError
    // when it lacks a required entry point.
    static std::shared_ptr<const ClientLibrary> Load(const std::string& name = kDefaultName);

    ClientLibrary(const ClientLibrary&) = delete;
    ClientLibrary& operator=(const ClientLibrary&) = delete;
    ~ClientLibrary();  // leaves the library loaded

    const ClientEntryPoints& Api() const { return api_; }

private:
    explicit ClientLibrary(std::unique_ptr<platform::DynamicLibrary> library);

    std::unique_ptr<platform::DynamicLibrary> library_;
    ClientEntryPoints api_;
};

// The message of the failure to load the client: the folder and the bitness of a
// client of the other architecture, when only such a one was found; the file,
// the system's error number and text, when the file found failed to load;
// otherwise that the client cannot be found and InterBase must be installed.
std::string LoadFailureMessage(const platform::LoadFailure& failure);

}  // namespace db
