#include "platform/win32/ProtectedPassword.h"

#include <windows.h>
#include <dpapi.h>

#include <vector>

namespace platform::win32 {
namespace {

// Owns the output of CryptProtectData / CryptUnprotectData.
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

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::vector<BYTE>> FromHex(const std::string& text) {
    if (text.size() % 2 != 0) return std::nullopt;
    std::vector<BYTE> bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<BYTE>(high * 16 + low));
    }
    return bytes;
}

}  // namespace

std::optional<std::string> UnprotectPassword(const std::string& protectedText) {
    auto bytes = FromHex(protectedText);
    if (!bytes || bytes->empty()) return std::nullopt;
    DATA_BLOB in{static_cast<DWORD>(bytes->size()), bytes->data()};
    LocalBlob out;
    if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, out.Out()))
        return std::nullopt;

    const DATA_BLOB& plain = out.Get();
    if (plain.cbData % 2 != 0) return std::nullopt;
    const auto* wide = reinterpret_cast<const wchar_t*>(plain.pbData);
    const int wideLength = static_cast<int>(plain.cbData / 2);
    if (wideLength == 0) return std::string();
    const int length = WideCharToMultiByte(CP_ACP, 0, wide, wideLength, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return std::nullopt;
    std::string password(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide, wideLength, password.data(), length, nullptr, nullptr);
    return password;
}

std::optional<std::string> ProtectPassword(const std::string& password) {
    std::wstring wide;
    if (!password.empty()) {
        const int length =
            MultiByteToWideChar(CP_ACP, 0, password.data(), static_cast<int>(password.size()), nullptr, 0);
        if (length <= 0) return std::nullopt;
        wide.resize(static_cast<std::size_t>(length));
        MultiByteToWideChar(CP_ACP, 0, password.data(), static_cast<int>(password.size()), wide.data(), length);
    }
    DATA_BLOB in{static_cast<DWORD>(wide.size() * sizeof(wchar_t)),
                 reinterpret_cast<BYTE*>(wide.data())};
    LocalBlob out;
    if (!CryptProtectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, out.Out()))
        return std::nullopt;
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    for (DWORD i = 0; i < out.Get().cbData; ++i) {
        text += kHex[out.Get().pbData[i] >> 4];
        text += kHex[out.Get().pbData[i] & 15];
    }
    return text;
}

}  // namespace platform::win32
