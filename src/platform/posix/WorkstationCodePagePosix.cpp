// The native build stands for a French workstation: its ANSI code page is
// Windows-1252, in which the texts are written, and has no double-byte characters.
#include "common/CodePage.h"
#include "common/LeadBytes.h"

std::string rtl::InWorkstationCodePage(std::string_view windows1252) { return std::string(windows1252); }

const rtl::LeadBytes& rtl::WorkstationLeadBytes() {
    static constexpr LeadBytes kNone;
    return kNone;
}
