#pragma once
// A shared library loaded at run time. It stays loaded until the process ends,
// whoever owned it: a database client may run threads of its own, whose code
// must not go away under them.
#include <memory>
#include <string>

#include "platform/LibrarySearch.h"

namespace platform {

class DynamicLibrary {
public:
    // Loads by name. On Windows a file name alone is the module of that name
    // when one is loaded already, or else the first one that the search of
    // LibrarySearch.h finds; a path is loaded as it is. Elsewhere the system's
    // ordinary search. Returns null when nothing was loaded; `failure` says why.
    static std::unique_ptr<DynamicLibrary> Load(const std::string& name, LoadFailure& failure);
    // Leaves the library loaded.
    virtual ~DynamicLibrary() = default;

    // Address of an exported function, or null. On failure `errorCode` and
    // `errorText` hold the system's error number and text.
    virtual void* Symbol(const char* name, unsigned long& errorCode, std::string& errorText) const = 0;
};

}  // namespace platform
