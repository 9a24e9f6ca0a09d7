#pragma once
// A shared library loaded at run time, and unloaded when its owner goes.
#include <memory>
#include <string>

namespace platform {

class DynamicLibrary {
public:
    // Loads by name through the system's ordinary search. Returns null when the
    // library cannot be loaded; `error` then holds the system's reason.
    static std::unique_ptr<DynamicLibrary> Load(const std::string& name, std::string& error);
    virtual ~DynamicLibrary() = default;

    // Address of an exported function, or null. On failure `errorCode` and
    // `errorText` hold the system's error number and text.
    virtual void* Symbol(const char* name, unsigned long& errorCode, std::string& errorText) const = 0;
};

}  // namespace platform
