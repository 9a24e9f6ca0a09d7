#include "inspector/MemoView.h"

#include "inspector/WindowSearch.h"

namespace inspector {
namespace {

constexpr UINT kAnswerMs = 5000;

LRESULT Ask(HWND memo, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(memo, message, wParam, lParam, SMTO_NORMAL, kAnswerMs, &result))
        Fail("the memo did not answer message " + std::to_string(message));
    return static_cast<LRESULT>(result);
}

// The top of a line in the memo's client coordinates.
int LineTop(HWND memo, int line) {
    const LRESULT start = Ask(memo, EM_LINEINDEX, static_cast<WPARAM>(line));
    if (start < 0) Fail("the memo has no line " + std::to_string(line));
    const LRESULT position = Ask(memo, EM_POSFROMCHAR, static_cast<WPARAM>(start));
    if (position == -1) Fail("the memo gives no position for line " + std::to_string(line));
    return static_cast<short>(HIWORD(position));
}

}  // namespace

std::string MemoView(HWND form) {
    const HWND memo = FormMemo(form);
    const int count = static_cast<int>(Ask(memo, EM_GETLINECOUNT));
    const int first = static_cast<int>(Ask(memo, EM_GETFIRSTVISIBLELINE));
    // Two lines that have characters: the last line may be an empty one after the final line break.
    if (count < 3) Fail("the memo has fewer than three lines");
    const int measured = first + 1 < count - 1 ? first : count - 3;
    const int lineHeight = LineTop(memo, measured + 1) - LineTop(memo, measured);
    if (lineHeight <= 0) Fail("the memo's lines do not go down");
    RECT format{};
    Ask(memo, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    const int visible = (format.bottom - format.top) / lineHeight;
    return "line_count=" + std::to_string(count) + "\nfirst_visible=" + std::to_string(first) +
           "\nline_height=" + std::to_string(lineHeight) + "\nvisible_lines=" + std::to_string(visible) +
           "\nlast_in_view=" + (count - 1 < first + visible ? "1" : "0") +
           "\nfirst_visible_start=" + std::to_string(Ask(memo, EM_LINEINDEX, static_cast<WPARAM>(first))) +
           "\nfirst_visible_end=" + std::to_string(Ask(memo, EM_LINEINDEX, static_cast<WPARAM>(first + 1))) + "\n";
}

}  // namespace inspector
