#include "db/ClientLibrary.h"

#include "db/DatabaseExceptions.h"
#include "db/DatabaseTexts.h"
#include "platform/DynamicLibrary.h"
#include "platform/ImageMachine.h"
#include "platform/LibrarySearch.h"

namespace db {

#if defined(_WIN32)
const char* const ClientLibrary::kDefaultName = "gds32.dll";
#else
const char* const ClientLibrary::kDefaultName = "libfbclient.so.2";
#endif

namespace {

template <typename Function>
void Required(const platform::DynamicLibrary& library, const char* name, Function& target) {
    unsigned long code = 0;
    std::string text;
    void* address = library.Symbol(name, code, text);
    if (!address) throw rtl::EOSError(code, text);
    target = reinterpret_cast<Function>(address);
}

template <typename Function>
void Optional(const platform::DynamicLibrary& library, const char* name, Function& target) {
    unsigned long code = 0;
    std::string text;
    target = reinterpret_cast<Function>(library.Symbol(name, code, text));
}

}  // namespace

std::string LoadFailureMessage(const platform::LoadFailure& failure) {
    if (failure.kind == platform::LoadFailure::Kind::NotFound) return std::string(messages::kClientLibraryMissing);
    // The first file found failed to load for a reason of its own (a missing
    // dependency, access denied, a policy, its start-up code): which file, and
    // the system's own number and text, which tell the technician what to mend.
    if (failure.kind == platform::LoadFailure::Kind::CannotLoad) {
        std::string message = std::string(messages::kClientLibraryFile) + failure.file +
                              std::string(messages::kClientLibraryCannotLoad) + std::to_string(failure.errorCode) +
                              std::string(messages::kClientLibraryCannotLoadEnd);
        if (!failure.reason.empty()) message += " : " + failure.reason;
        return message;
    }
    std::string message = std::string(messages::kClientLibraryFoundIn) + failure.folder;
    const int fileBits = failure.machine ? platform::MachineBits(*failure.machine) : 0;
    const int programBits = platform::MachineBits(failure.programMachine);
    if (fileBits == 0 || programBits == 0 || fileBits == programBits)
        return message + std::string(messages::kClientLibraryNotUsable);
    return message + std::string(messages::kClientLibraryIsIn) + std::to_string(fileBits) +
           std::string(messages::kClientLibraryWhileProgramIsIn) + std::to_string(programBits) +
           std::string(messages::kClientLibraryBitsEnd);
}

std::shared_ptr<const ClientLibrary> ClientLibrary::Load(const std::string& name) {
    platform::LoadFailure failure;
    auto library = platform::DynamicLibrary::Load(name, failure);
    if (!library) throw EIBClientError(LoadFailureMessage(failure));
    return std::shared_ptr<const ClientLibrary>(new ClientLibrary(std::move(library)));
}

ClientLibrary::ClientLibrary(std::unique_ptr<platform::DynamicLibrary> library) : library_(std::move(library)) {
    const auto& lib = *library_;
    Required(lib, "isc_attach_database", api_.isc_attach_database);
    Required(lib, "isc_database_info", api_.isc_database_info);
    Required(lib, "isc_vax_integer", api_.isc_vax_integer);
    Required(lib, "isc_start_multiple", api_.isc_start_multiple);
    Required(lib, "isc_commit_transaction", api_.isc_commit_transaction);
    Required(lib, "isc_rollback_transaction", api_.isc_rollback_transaction);
    Required(lib, "isc_detach_database", api_.isc_detach_database);
    Required(lib, "isc_sqlcode", api_.isc_sqlcode);
    Required(lib, "isc_interprete", api_.isc_interprete);
    Optional(lib, "fb_interpret", api_.fb_interpret);
}

ClientLibrary::~ClientLibrary() = default;

}  // namespace db
