#include "inspector/FormFacts.h"

#include <string_view>

#include "inspector/HookQuery.h"
#include "inspector/SystemMenu.h"
#include "inspector/Tooltips.h"
#include "inspector/WindowSearch.h"
#include "ui/Handles.h"

namespace inspector {
namespace {

void ReleaseProcess(HANDLE process) { CloseHandle(process); }

class Facts {
public:
    void Add(std::string_view key, const std::string& value) {
        text_.append(key).append("=").append(value).append("\n");
    }
    void Flag(std::string_view key, bool value) { Add(key, value ? "1" : "0"); }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

std::string Rect(const RECT& rect) {
    return std::to_string(rect.left) + " " + std::to_string(rect.top) + " " + std::to_string(rect.right - rect.left) +
           " " + std::to_string(rect.bottom - rect.top);
}

std::string Hex(DWORD value) {
    char text[16];
    wsprintfA(text, "0x%08lX", value);
    return text;
}

std::string Size(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

// The size of the icon of the window's class at that index, "none" or "unreadable".
std::string ClassIconSize(HWND window, int index) {
    const WPARAM size = AskProgram(window, hook_query::kClassIcon, index);
    if (size == 0) return "none";
    if (size == 1) return "unreadable";
    return Size(static_cast<int>(size >> 16), static_cast<int>(size & 0xFFFF));
}

// The font a control draws with, as "<character height> <weight>", or "none".
std::string FontOf(HWND control) {
    const WPARAM font = AskProgram(control, hook_query::kFont, 0);
    if (font == 0) return "none";
    return std::to_string(font & 0xFFFF) + " " + std::to_string(font >> 16);
}

// The hook DLL is of the inspector's bitness: it cannot enter a program of the other.
bool HookReaches(HWND window) {
    BOOL mine = FALSE, theirs = FALSE;
    const ui::UniqueHandle<HANDLE, ReleaseProcess> process(
        OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, ProcessOf(window)));
    if (!process) return true;  // then the hook's own failure tells
    IsWow64Process(GetCurrentProcess(), &mine);
    IsWow64Process(process.get(), &theirs);
    return mine == theirs;
}

std::string ToolTipOf(const std::vector<ToolTip>& tips, HWND tool) {
    std::string text;
    for (const ToolTip& tip : tips) {
        if (tip.tool != tool) continue;
        if (!text.empty()) text += " | ";
        text += tip.text;
    }
    return text;
}

}  // namespace

std::string FormFacts(HWND form) {
    Facts facts;
    facts.Add("caption", WindowText(form));
    const HWND owner = GetWindow(form, GW_OWNER);
    facts.Add("owner_text", owner ? WindowText(owner) : "");
    facts.Flag("owner_visible", owner && IsWindowVisible(owner));
    facts.Flag("zoomed", IsZoomed(form));
    facts.Flag("iconic", IsIconic(form));
    // What only the program's process can read, through the hook: left out,
    // and said so, for a program of the other bitness.
    const bool hook = HookReaches(form);
    facts.Flag("hook_reaches", hook);
    if (hook) {
        facts.Add("icon", ClassIconSize(form, GCLP_HICON));
        facts.Add("small_icon", ClassIconSize(form, GCLP_HICONSM));
        facts.Add("owner_icon", owner ? ClassIconSize(owner, GCLP_HICON) : "");
        facts.Add("owner_small_icon", owner ? ClassIconSize(owner, GCLP_HICONSM) : "");
    }
    facts.Add("system_icon", Size(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)));
    facts.Add("system_small_icon", Size(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)));

    RECT client{};
    GetClientRect(form, &client);
    facts.Add("client_size", std::to_string(client.right) + " " + std::to_string(client.bottom));
    RECT frame{};
    GetWindowRect(form, &frame);
    facts.Add("window_rect", Rect(frame));
    facts.Add("virtual_screen", std::to_string(GetSystemMetrics(SM_XVIRTUALSCREEN)) + " " +
                                    std::to_string(GetSystemMetrics(SM_YVIRTUALSCREEN)) + " " +
                                    std::to_string(GetSystemMetrics(SM_CXVIRTUALSCREEN)) + " " +
                                    std::to_string(GetSystemMetrics(SM_CYVIRTUALSCREEN)));

    const auto style = static_cast<DWORD>(GetWindowLongPtrA(form, GWL_STYLE));
    facts.Add("style", Hex(style));
    facts.Flag("style_caption", (style & WS_CAPTION) == WS_CAPTION);
    facts.Flag("style_sysmenu", style & WS_SYSMENU);
    facts.Flag("style_minimizebox", style & WS_MINIMIZEBOX);
    facts.Flag("style_maximizebox", style & WS_MAXIMIZEBOX);
    facts.Flag("style_thickframe", style & WS_THICKFRAME);
    facts.Flag("style_hscroll", style & WS_HSCROLL);
    facts.Flag("style_vscroll", style & WS_VSCROLL);
    if (hook) facts.Add("sysmenu_maximize", SystemMenuItemState(form, SC_MAXIMIZE));

    const HWND memo = FormMemo(form);
    const auto memoStyle = static_cast<DWORD>(GetWindowLongPtrA(memo, GWL_STYLE));
    const auto memoExStyle = static_cast<DWORD>(GetWindowLongPtrA(memo, GWL_EXSTYLE));
    facts.Add("memo_class", ClassName(memo));
    facts.Add("memo_rect", Rect(RectInParent(memo)));
    facts.Flag("memo_multiline", memoStyle & ES_MULTILINE);
    facts.Flag("memo_readonly", memoStyle & ES_READONLY);
    facts.Flag("memo_vscroll", memoStyle & WS_VSCROLL);
    facts.Flag("memo_hscroll", memoStyle & WS_HSCROLL);
    facts.Flag("memo_clientedge", memoExStyle & WS_EX_CLIENTEDGE);
    if (hook) facts.Add("memo_font", FontOf(memo));

    // Which of the form's controls has the keyboard focus.
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    std::string focus = "none";
    if (GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &thread) && thread.hwndFocus)
        focus = thread.hwndFocus == memo ? "memo" : thread.hwndFocus == form ? "form" : "other";

    const auto tips = ToolTipsOfProcess(ProcessOf(form));
    const auto buttons = FormButtons(form);
    facts.Add("buttons", std::to_string(buttons.size()));
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const std::string key = "button" + std::to_string(i + 1);
        facts.Add(key + "_class", ClassName(buttons[i]));
        facts.Add(key + "_rect", Rect(RectInParent(buttons[i])));
        facts.Add(key + "_text", WindowText(buttons[i]));
        facts.Add(key + "_tooltip", ToolTipOf(tips, buttons[i]));
        if (hook) facts.Add(key + "_font", FontOf(buttons[i]));
    }
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (thread.hwndFocus == buttons[i]) focus = "button" + std::to_string(i + 1);
    facts.Add("focus", focus);
    return facts.Text();
}

std::string ProcessTexts(HWND form) {
    std::string texts;
    const DWORD process = ProcessOf(form);
    for (HWND window : WindowsOfProcess(process)) texts += "== " + ClassName(window) + "\n" + WindowText(window) + "\n";
    for (const ToolTip& tip : ToolTipsOfProcess(process)) texts += "== tooltip\n" + tip.text + "\n";
    return texts;
}

int ScreenTextHeight(const std::string& face, int height) {
    const ui::UniqueFont font(CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                          DEFAULT_PITCH | FF_DONTCARE, face.c_str()));
    if (!font) Fail("CreateFont failed for \"" + face + "\"");
    const ui::WindowDc screen(nullptr);
    const ui::SelectedObject selected(screen.get(), font.get());
    TEXTMETRICA metrics{};
    if (!GetTextMetricsA(screen.get(), &metrics)) Fail("GetTextMetrics failed");
    return metrics.tmHeight;
}

int ScreenLogPixelsY() {
    const ui::WindowDc screen(nullptr);
    return GetDeviceCaps(screen.get(), LOGPIXELSY);
}

}  // namespace inspector
