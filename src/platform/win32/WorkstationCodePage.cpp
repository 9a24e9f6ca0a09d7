// The program's French texts in the ANSI code page that the workstation runs
// with (GetACP): 1252 on a French or Western system, another one elsewhere, or
// UTF-8 (65001) when Windows' "use Unicode UTF-8 for worldwide language
// support" is ticked. And the bytes that begin its double-byte characters.
#include <windows.h>

#include <string>

#include "common/CodePage.h"
#include "common/LeadBytes.h"
#include "platform/win32/ExactAnsi.h"

namespace platform::win32 {
namespace {

// A character counts as held only when the code page writes that very
// character: no look-alike ("best fit"), no default character.
bool AppendInAnsiCodePage(char16_t character, std::string& text) {
    const wchar_t wide = character;
    std::string bytes;
    if (!ToAnsiExactly({&wide, 1}, bytes)) return false;
    text += bytes;
    return true;
}

}  // namespace
}  // namespace platform::win32

std::string rtl::InWorkstationCodePage(std::string_view windows1252) {
    return FromFrench(windows1252, platform::win32::AppendInAnsiCodePage);
}

const rtl::LeadBytes& rtl::WorkstationLeadBytes() {
    // The ANSI code page is set when Windows starts: read once.
    static const LeadBytes leadBytes = [] {
        // Pairs of first and last lead byte, ended by a pair of zeros; none for
        // a single-byte code page or UTF-8.
        LeadBytes read;
        CPINFO info{};
        if (!GetCPInfo(CP_ACP, &info)) return read;
        for (std::size_t i = 0; i + 1 < MAX_LEADBYTES && info.LeadByte[i] != 0; i += 2)
            read.AddRange(info.LeadByte[i], info.LeadByte[i + 1]);
        return read;
    }();
    return leadBytes;
}
