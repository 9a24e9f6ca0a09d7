// inspector.exe: looks at and drives the program under test from outside, as
// the Wine scenario scripts need. Windows are named by their exact caption
// (ANSI, as the command line brings it; with --unicode first, every text, on
// the command line, read or written, is UTF-8 and read in Unicode). Every wait is bounded (--timeout
// seconds, 15 by default); a failure prints "inspector: <why>" on stderr and
// exits with 1. Texts go to files byte for byte; facts go to stdout as
// "key=value" lines.
//
//   wait <caption> [--class <name>]      a shown top-level window appears
//   gone <caption> [--class <name>]      no window with that caption is left
//   absent <caption>                     no window with that caption exists now
//   click <caption> <n> [--post]         BM_CLICK to button n (1 = leftmost); sent: returns
//                                        after its handler, posted: at once
//   alt-key <caption> <letter>           Alt+letter posted as key messages; returns once handled
//   keys <caption> <combination>...      real keyboard input, e.g. alt+shift+t ctrl+c, each
//                                        combination in turn; returns at once
//   mouse <caption> <step>...            real mouse input (steps and places: inspector/Pointer.h)
//   busy <caption>                       waits until the program is inside a handler (does not
//                                        answer a sent message within 500 ms)
//   type <caption> <characters>          plain characters to the memo; returns once handled
//   close <caption>                      the close box (SC_CLOSE), posted
//   memo <caption> <file> [--until <expected file>]
//                                        the memo's text; --until waits until it equals the file's
//   facts <caption>                      captions, sizes, controls, styles, tooltips, system menu
//   texts <caption> <file>               every window and tooltip text of the window's process
//   box <caption> <file> [--never <window caption>]
//                                        waits for a message box; its text to the file, facts to
//                                        stdout; --never: that window must not show meanwhile
//   box-ok <caption>                     presses the box's OK
//   boxes <caption>                      how many message boxes have that caption now, shown
//                                        or not: "boxes=<n>"
//   text-height <face> <height>          tmHeight of that font on the screen, and the screen's
//                                        LOGPIXELSY
//   painted <caption>                    waits until no part of the window or its controls is
//                                        left to paint
//   memo-view <caption>                  which lines of the memo are in view (inspector/MemoView.h)
//   glyph <caption> <n> <picture file>   where button n shows that picture, pixel for pixel
//                                        (inspector/GlyphSearch.h)
//   dpi-change <caption> <from> <to>     the form moves from a monitor of DPI <from> to one of
//                                        <to>, as Windows tells it (inspector/HookQueries.h);
//                                        returns once it has handled it
//   menu <caption>                       waits for a menu of the program; whose it is, to stdout
//   no-menu <caption>                    fails when a menu of the program is open
//   clipboard-put <text>                 the clipboard holds that text (CF_TEXT)
//   clipboard <file> [--until <expected file>]
//                                        the clipboard's text; --until waits until it equals the file's
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// after windows.h
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Exception.h"
#include "inspector/Clipboard.h"
#include "inspector/Driving.h"
#include "inspector/FormFacts.h"
#include "inspector/GlyphSearch.h"
#include "inspector/HookQuery.h"
#include "inspector/MemoView.h"
#include "inspector/Menus.h"
#include "inspector/MessageBoxes.h"
#include "inspector/Pointer.h"
#include "inspector/WindowSearch.h"

namespace inspector {
namespace {

constexpr const char* kMessageBoxClass = "#32770";

// The command line: positional words, and the "--name value" / "--flag" options.
class Arguments {
public:
    Arguments(int count, char** words) {
        for (int i = 0; i < count; ++i) {
            const std::string word = words[i];
            if (word.rfind("--", 0) != 0) {
                positional_.push_back(word);
            } else if (word == "--post") {
                options_[word] = "";
            } else if (i + 1 < count) {
                options_[word] = words[++i];
            } else {
                Fail("option " + word + " needs a value");
            }
        }
    }

    const std::string& At(std::size_t index, const char* what) const {
        if (index >= positional_.size()) Fail(std::string("missing ") + what);
        return positional_[index];
    }
    void ExpectCount(std::size_t count) const {
        if (positional_.size() != count) Fail("expected " + std::to_string(count) + " arguments");
    }
    // The positional words from `index` on; at least one.
    std::vector<std::string> From(std::size_t index, const char* what) const {
        if (index >= positional_.size()) Fail(std::string("missing ") + what);
        return {positional_.begin() + static_cast<std::ptrdiff_t>(index), positional_.end()};
    }
    std::optional<std::string> Option(const std::string& name) const {
        const auto found = options_.find(name);
        if (found == options_.end()) return std::nullopt;
        return found->second;
    }
    bool Has(const std::string& name) const { return options_.count(name) != 0; }
    Wait Timeout() const {
        const auto seconds = Option("--timeout");
        return Wait{seconds ? std::atoi(seconds->c_str()) * 1000 : Wait{}.timeoutMs};
    }

private:
    std::vector<std::string> positional_;
    std::map<std::string, std::string> options_;
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

void WriteFile(const std::string& path, const std::string& bytes) {
    const File file(std::fopen(path.c_str(), "wb"));
    if (!file) Fail("cannot write \"" + path + "\"");
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) Fail("cannot write \"" + path + "\"");
}

std::string ReadFile(const std::string& path) {
    const File file(std::fopen(path.c_str(), "rb"));
    if (!file) Fail("cannot read \"" + path + "\"");
    std::string bytes;
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0;) bytes.append(chunk, got);
    return bytes;
}

void Print(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

HWND Form(const Arguments& args) { return WaitForShownWindow(args.At(1, "caption"), nullptr, args.Timeout()); }

int Run(const Arguments& args) {
    const std::string& command = args.At(0, "command");
    const std::map<std::string, std::function<void()>> commands = {
        {"wait",
         [&] {
             args.ExpectCount(2);
             const auto className = args.Option("--class");
             WaitForShownWindow(args.At(1, "caption"), className ? className->c_str() : nullptr, args.Timeout());
         }},
        {"gone",
         [&] {
             args.ExpectCount(2);
             const std::string& caption = args.At(1, "caption");
             const auto className = args.Option("--class");
             const char* onlyClass = className ? className->c_str() : nullptr;
             if (!PollUntil(args.Timeout(), [&] { return FindAnyWindow(caption, onlyClass) == nullptr; }))
                 Fail("the window \"" + caption + "\" was still there after " +
                      std::to_string(args.Timeout().timeoutMs) + " ms");
         }},
        {"absent",
         [&] {
             args.ExpectCount(2);
             if (FindAnyWindow(args.At(1, "caption")))
                 Fail("a window captioned \"" + args.At(1, "caption") + "\" exists");
         }},
        {"click",
         [&] {
             args.ExpectCount(3);
             const HWND button = FormButton(Form(args), std::atoi(args.At(2, "button number").c_str()));
             if (args.Has("--post"))
                 ClickPosted(button);
             else
                 ClickSent(button, args.Timeout());
         }},
        {"alt-key",
         [&] {
             args.ExpectCount(3);
             const std::string& letter = args.At(2, "letter");
             if (letter.size() != 1) Fail("alt-key takes one letter");
             PostAltKey(Form(args), letter[0], args.Timeout());
         }},
        {"keys",
         [&] {
             const auto combinations = args.From(2, "key combination");
             SendKeys(Form(args), combinations, args.Timeout());
         }},
        {"mouse",
         [&] {
             const auto steps = args.From(2, "pointer step");
             DoPointerSteps(Form(args), steps, args.Timeout());
         }},
        {"busy",
         [&] {
             args.ExpectCount(2);
             WaitUntilBusy(Form(args), args.Timeout());
         }},
        {"type",
         [&] {
             args.ExpectCount(3);
             TypeIntoMemo(Form(args), args.At(2, "characters"), args.Timeout());
         }},
        {"close",
         [&] {
             args.ExpectCount(2);
             PostClose(Form(args));
         }},
        {"memo",
         [&] {
             args.ExpectCount(3);
             const HWND memo = FormMemo(Form(args));
             std::string text = WindowText(memo);
             if (const auto expectedFile = args.Option("--until")) {
                 const std::string expected = ReadFile(*expectedFile);
                 PollUntil(args.Timeout(), [&] { return (text = WindowText(memo)) == expected; });
             }
             WriteFile(args.At(2, "output file"), text);
         }},
        {"facts",
         [&] {
             args.ExpectCount(2);
             Print(FormFacts(Form(args)));
         }},
        {"texts",
         [&] {
             args.ExpectCount(3);
             WriteFile(args.At(2, "output file"), ProcessTexts(Form(args)));
         }},
        {"box",
         [&] {
             args.ExpectCount(3);
             const std::string& caption = args.At(1, "caption");
             HWND box = nullptr;
             if (const auto never = args.Option("--never")) {
                 // Until the box is there, a window with that caption must never show.
                 PollUntil(args.Timeout(), [&] {
                     if (FindShownWindow(*never)) Fail("the window \"" + *never + "\" appeared");
                     return (box = FindShownWindow(caption, kMessageBoxClass)) != nullptr;
                 });
                 if (FindShownWindow(*never)) Fail("the window \"" + *never + "\" appeared");
             }
             if (!box) box = WaitForShownWindow(caption, kMessageBoxClass, args.Timeout());
             WriteFile(args.At(2, "output file"), BoxText(box));
             Print(BoxFacts(box));
         }},
        {"box-ok",
         [&] {
             args.ExpectCount(2);
             PressOk(WaitForShownWindow(args.At(1, "caption"), kMessageBoxClass, args.Timeout()));
         }},
        {"boxes",
         [&] {
             args.ExpectCount(2);
             Print("boxes=" + std::to_string(CountWindows(args.At(1, "caption"), kMessageBoxClass)) + "\n");
         }},
        {"text-height",
         [&] {
             args.ExpectCount(3);
             const int height = ScreenTextHeight(args.At(1, "face"), std::atoi(args.At(2, "height").c_str()));
             Print("text_height=" + std::to_string(height) + "\nlogpixelsy=" + std::to_string(ScreenLogPixelsY()) +
                   "\n");
         }},
        {"painted",
         [&] {
             args.ExpectCount(2);
             const HWND form = Form(args);
             if (!PollUntil(args.Timeout(), [&] { return !AwaitsPaint(form); }))
                 Fail("the window still had parts to paint after " + std::to_string(args.Timeout().timeoutMs) + " ms");
         }},
        {"memo-view",
         [&] {
             args.ExpectCount(2);
             Print(MemoView(Form(args)));
         }},
        {"glyph",
         [&] {
             args.ExpectCount(4);
             const HWND button = FormButton(Form(args), std::atoi(args.At(2, "button number").c_str()));
             const std::string& file = args.At(3, "picture file");
             Print(GlyphFacts(button, file, ReadFile(file)));
         }},
        {"dpi-change",
         [&] {
             args.ExpectCount(4);
             const int from = std::atoi(args.At(2, "DPI now").c_str());
             const int to = std::atoi(args.At(3, "new DPI").c_str());
             AskProgram(Form(args), hook_query::kDpiChange, MAKELPARAM(to, from));
         }},
        {"menu",
         [&] {
             args.ExpectCount(2);
             Print(OpenMenu(Form(args), args.Timeout()));
         }},
        {"no-menu",
         [&] {
             args.ExpectCount(2);
             ExpectNoMenu(Form(args));
         }},
        {"clipboard-put",
         [&] {
             args.ExpectCount(2);
             PutClipboardText(args.At(1, "text"));
         }},
        {"clipboard",
         [&] {
             args.ExpectCount(2);
             std::string text = ClipboardText();
             if (const auto expectedFile = args.Option("--until")) {
                 const std::string expected = ReadFile(*expectedFile);
                 PollUntil(args.Timeout(), [&] { return (text = ClipboardText()) == expected; });
             }
             WriteFile(args.At(1, "output file"), text);
         }},
    };
    const auto found = commands.find(command);
    if (found == commands.end()) Fail("unknown command \"" + command + "\"");
    found->second();
    return 0;
}

}  // namespace
}  // namespace inspector

// The command line in UTF-8, from its Unicode form.
std::vector<std::string> Utf8Arguments() {
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!words) inspector::Fail("CommandLineToArgvW failed");
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) arguments.push_back(inspector::Utf8(words[i]));
    LocalFree(words);
    return arguments;
}

// Sees the screen as the program, which declares itself per-monitor aware:
// an unaware inspector would be given 96-PPI figures where the system
// virtualizes it (Windows 8.1 on, Wine 10). Found at run time: Windows 10
// 1703 first, then Vista's system-aware call.
void SeeTheRealDpi() {
    const HMODULE user32 = GetModuleHandleA("user32.dll");
    using ContextFunction = BOOL(WINAPI*)(HANDLE);
    using AwareFunction = BOOL(WINAPI*)();
    const auto perMonitor = reinterpret_cast<ContextFunction>(
        reinterpret_cast<void*>(GetProcAddress(user32, "SetProcessDpiAwarenessContext")));
    if (perMonitor && perMonitor(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4)))) return;  // PER_MONITOR_AWARE_V2
    const auto aware =
        reinterpret_cast<AwareFunction>(reinterpret_cast<void*>(GetProcAddress(user32, "SetProcessDPIAware")));
    if (aware) aware();
}

int main(int argc, char** argv) {
    _setmode(_fileno(stdout), _O_BINARY);  // facts end their lines with LF alone, as the scripts read them
    SeeTheRealDpi();
    try {
        if (argc > 1 && std::string(argv[1]) == "--unicode") {
            inspector::ReadTextsInUnicode();
            std::vector<std::string> utf8 = Utf8Arguments();
            std::vector<char*> words;
            for (std::string& word : utf8) words.push_back(word.data());
            return inspector::Run(inspector::Arguments(static_cast<int>(words.size()) - 2, words.data() + 2));
        }
        return inspector::Run(inspector::Arguments(argc - 1, argv + 1));
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "inspector: %s\n", failure.what());
        return 1;
    }
}
