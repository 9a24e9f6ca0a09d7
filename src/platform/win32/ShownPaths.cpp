#include "platform/win32/ShownPaths.h"

#include <windows.h>

#include <limits>

#include "platform/win32/ExactAnsi.h"

namespace platform::win32 {

std::wstring FromAnsi(std::string_view text) {
    if (text.empty() || text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (length <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), length) != length) return {};
    return wide;
}

std::string ShownPaths::Show(std::wstring_view path) {
    std::string ansi;
    if (ToAnsiExactly(path, ansi)) return ansi;
    ansi = ToAnsiAsShown(path);
    std::string key = ansi;
    std::wstring wide(path);
    if (!key.empty() && key.back() == '\\' && !wide.empty() && wide.back() == L'\\') {
        key.pop_back();
        wide.pop_back();
    }
    Remember(std::move(key), std::move(wide));
    return ansi;
}

// The newest answer for a form wins: a drive may have been mapped again.
void ShownPaths::Remember(std::string shown, std::wstring named) {
    for (auto& [known, knownNamed] : shown_)
        if (known == shown) {
            knownNamed = std::move(named);
            return;
        }
    shown_.emplace_back(std::move(shown), std::move(named));
}

void ShownPaths::Alias(std::string_view from, std::string_view to) {
    const std::wstring wideFrom = FromAnsi(from);
    const std::wstring wideTo = FromAnsi(to);
    if (wideFrom.empty() || wideTo.empty()) return;
    std::vector<std::pair<std::string, std::wstring>> aliases;
    for (const auto& [shown, named] : shown_)
        if (shown.size() > from.size() && shown.starts_with(from) && shown[from.size()] == '\\' &&
            named.starts_with(wideFrom))
            aliases.emplace_back(std::string(to) + shown.substr(from.size()), wideTo + named.substr(wideFrom.size()));
    for (auto& [shown, named] : aliases) Remember(std::move(shown), std::move(named));
}

std::optional<std::wstring> ShownPaths::Named(std::string_view path) const {
    for (const auto& [shown, named] : shown_) {
        // Bytes of the ANSI form: a "\" right after it is a separator, as the
        // shown form ends in a whole character.
        if (!path.starts_with(shown)) continue;
        const std::string_view rest = path.substr(shown.size());
        if (!rest.empty() && rest.front() != '\\') continue;
        if (rest.empty()) return named;
        const std::wstring wideRest = FromAnsi(rest);
        if (wideRest.empty()) return std::nullopt;
        return named + wideRest;
    }
    return std::nullopt;
}

}  // namespace platform::win32
