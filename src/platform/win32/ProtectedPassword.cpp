#include "platform/win32/ProtectedPassword.h"

#include <windows.h>
#include <dpapi.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Hex.h"
#include "platform/win32/ExactAnsi.h"
#include "platform/win32/SystemLibrary.h"

namespace platform::win32 {
namespace {

// Owns the output of CryptUnprotectData, the password, and overwrites it
// before it gives it back.
class LocalBlob {
public:
    LocalBlob() = default;
    ~LocalBlob() {
        if (blob_.pbData) {
            SecureZeroMemory(blob_.pbData, blob_.cbData);
            LocalFree(blob_.pbData);
        }
    }
    LocalBlob(const LocalBlob&) = delete;
    LocalBlob& operator=(const LocalBlob&) = delete;
    DATA_BLOB* Out() { return &blob_; }
    const DATA_BLOB& Get() const { return blob_; }

private:
    DATA_BLOB blob_{0, nullptr};
};

std::optional<std::vector<BYTE>> FromHex(const std::string& text) {
    if (text.size() % 2 != 0) return std::nullopt;
    std::vector<BYTE> bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = rtl::HexDigitValue(text[i]), low = rtl::HexDigitValue(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<BYTE>(high * 16 + low));
    }
    return bytes;
}

using UnprotectFunction = BOOL(WINAPI*)(DATA_BLOB*, LPWSTR*, DATA_BLOB*, PVOID, CRYPTPROTECT_PROMPTSTRUCT*, DWORD,
                                        DATA_BLOB*);

// CryptUnprotectData, loaded the first time a password is read: a start loads
// neither crypt32 nor what it loads, and most runs read no password.
UnprotectFunction Unprotector() {
    static const auto function = SystemFunctionAs<UnprotectFunction>("crypt32.dll", "CryptUnprotectData");
    return function;
}

}  // namespace

UnprotectResult UnprotectPassword(const std::string& protectedText, rtl::Secret& password) {
    password.clear();
    auto bytes = FromHex(protectedText);
    if (!bytes || bytes->empty()) return UnprotectResult::NotProtected;
    DATA_BLOB in{static_cast<DWORD>(bytes->size()), bytes->data()};
    LocalBlob out;
    const UnprotectFunction unprotect = Unprotector();
    if (!unprotect || !unprotect(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, out.Out()))
        return UnprotectResult::NotProtected;

    // The UTF-16 text, in the memory that LocalBlob overwrites.
    const DATA_BLOB& plain = out.Get();
    if (plain.cbData % sizeof(wchar_t) != 0) return UnprotectResult::NotProtected;
    const std::wstring_view wide(reinterpret_cast<const wchar_t*>(plain.pbData), plain.cbData / sizeof(wchar_t));
    return ToAnsiExactly(wide, password) ? UnprotectResult::Done : UnprotectResult::NotAnsi;
}

}  // namespace platform::win32
