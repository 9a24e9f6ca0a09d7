#include "ui/StartupFailure.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <typeinfo>

#include "common/Exception.h"
#include "common/FilePath.h"
#include "platform/win32/CodeAddress.h"
#include "platform/win32/ModuleFileName.h"
#include "ui/ErrorBoxTexts.h"
#include "ui/TypeName.h"
#include "ui/UiTexts.h"

namespace ui {
namespace {

// The C++ name of a standard exception's type ("std::bad_alloc").
std::string TypeName(const std::exception& failure) {
    const char* raw = typeid(failure).name();
#if defined(__GNUC__)
    return ReadableTypeName(raw);  // "St9bad_alloc"
#else
    std::string name = raw;  // "class std::bad_alloc"
    const auto space = name.find(' ');
    return space == std::string::npos ? name : name.substr(space + 1);
#endif
}

std::string ModuleName() { return std::string(rtl::FileNamePart(platform::win32::ModuleFileName())); }

void ShowBox(std::string_view kind, std::uintptr_t address, std::string_view message) noexcept {
    std::string caption;
    try {
        caption = texts::kStartupBoxCaption;
        const std::string text = StartupFailureText(kind, ModuleName(), address, kAddressDigits, message);
        MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_ICONERROR | MB_OK | MB_TASKMODAL);
    } catch (...) {
        MessageBoxA(nullptr, "Exception", caption.c_str(), MB_ICONERROR | MB_OK | MB_TASKMODAL);
    }
}

}  // namespace

void ShowStartupFailure(const std::exception& failure) noexcept {
    try {
        if (const auto* own = dynamic_cast<const rtl::Exception*>(&failure)) {
            ShowBox(own->ClassName(), platform::win32::CodeAddressAtPreferredBase(own->RaisedAt()), own->Message());
        } else {
            ShowBox(TypeName(failure), 0, failure.what());
        }
    } catch (...) {
        ShowUnknownStartupFailure();
    }
}

void ShowUnknownStartupFailure() noexcept { ShowBox("Exception", 0, ""); }

}  // namespace ui
