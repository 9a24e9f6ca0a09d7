#include <dlfcn.h>

#include "platform/DynamicLibrary.h"

namespace platform {
namespace {

// The handle is never closed: the library stays until the process ends.
class PosixLibrary final : public DynamicLibrary {
public:
    explicit PosixLibrary(void* handle) : handle_(handle) {}
    PosixLibrary(const PosixLibrary&) = delete;
    PosixLibrary& operator=(const PosixLibrary&) = delete;

    void* Symbol(const char* name, unsigned long& errorCode, std::string& errorText) const override {
        dlerror();
        void* address = dlsym(handle_, name);
        if (!address) {
            const char* reason = dlerror();
            errorCode = 127;  // as Windows' ERROR_PROC_NOT_FOUND: the number says "no such entry point"
            errorText = reason ? reason : "undefined symbol";
        }
        return address;
    }

private:
    void* handle_;
};

}  // namespace

std::unique_ptr<DynamicLibrary> DynamicLibrary::Load(const std::string& name, LoadFailure& failure) {
    void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        failure = LoadFailure{};
        failure.reason = reason ? reason : "cannot load";
        return nullptr;
    }
    return std::make_unique<PosixLibrary>(handle);
}

}  // namespace platform
