#pragma once
// Paths the ANSI code page cannot hold, handed to the program's ANSI rules in
// the form that code page shows them ("?" for each letter it lacks) and named
// to the system again by their UTF-16 form. "?" is reserved in Windows file
// names, so such a form names no file of its own: a path that begins with
// one that was handed out stands for the UTF-16 path it was made from.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::win32 {

class ShownPaths {
public:
    // The path in the ANSI code page: exactly, or as shown, and then
    // remembered so that paths below it can be named again.
    std::string Show(std::wstring_view path);
    // The UTF-16 form of a path below (or equal to) one shown before: that
    // path's own form and the rest converted from the ANSI code page; nothing
    // for any other path, which names itself in the ANSI code page.
    std::optional<std::wstring> Named(std::string_view path) const;
    // `from` (a drive, "W:") stands for `to` (its connection, "\\SRV\Partage"):
    // each form shown below `from` is also known below `to`, as a universal
    // name made of the connection and the rest of the path.
    void Alias(std::string_view from, std::string_view to);

private:
    void Remember(std::string shown, std::wstring named);
    std::vector<std::pair<std::string, std::wstring>> shown_;  // as shown → UTF-16, no trailing "\"
};

// The text from the ANSI code page in UTF-16; empty when a byte sequence is
// not a character of that code page.
std::wstring FromAnsi(std::string_view text);

}  // namespace platform::win32
