#include <windows.h>

#include "platform/DynamicLibrary.h"
#include "platform/win32/SystemError.h"

namespace platform {
namespace {

class Win32Library final : public DynamicLibrary {
public:
    explicit Win32Library(HMODULE module) : module_(module) {}
    ~Win32Library() override { FreeLibrary(module_); }
    Win32Library(const Win32Library&) = delete;
    Win32Library& operator=(const Win32Library&) = delete;

    void* Symbol(const char* name, unsigned long& errorCode, std::string& errorText) const override {
        FARPROC address = GetProcAddress(module_, name);
        if (!address) {
            errorCode = GetLastError();
            errorText = win32::SystemErrorText(errorCode);
        }
        return reinterpret_cast<void*>(address);
    }

private:
    HMODULE module_;
};

}  // namespace

std::unique_ptr<DynamicLibrary> DynamicLibrary::Load(const std::string& name, std::string& error) {
    // No "cannot find" box from the system: the caller reports the failure itself.
    const UINT previous = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    HMODULE module = LoadLibraryA(name.c_str());
    const DWORD code = GetLastError();
    SetErrorMode(previous);
    if (!module) {
        error = win32::SystemErrorText(code);
        return nullptr;
    }
    return std::make_unique<Win32Library>(module);
}

}  // namespace platform
