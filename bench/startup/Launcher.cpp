// launcher.exe: starts programs as a user does and times them from the start
// of the process until their main window (found by its exact caption, in the
// ANSI code page) is visible; reads their peak memory from the system.
//
//   launcher.exe startup <pairs> <caption A> <program A> <caption B> <program B>
//       one start of each first, not counted (it fills the caches), then <pairs>
//       pairs of starts interleaved A B A B ...; one line a counted start:
//         start <A|B> <milliseconds> <peak working set, bytes> <peak private bytes>
//   launcher.exe run <caption> <program>
//       starts it, presses Alt+T once its window is visible and waits until
//       its memo ends with the line "Fin" after four "--> OK"; then
//         run <milliseconds of the run> <peak working set, bytes> <peak private bytes>
//
// Every program is then closed with WM_CLOSE and must end with exit code 0.
// A failure prints "launcher: <why>" on stderr, ends the program and exits with 1.
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

constexpr DWORD kVisibleTimeoutMs = 30000;
constexpr DWORD kRunTimeoutMs = 60000;
constexpr DWORD kExitTimeoutMs = 15000;

class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Clock {
public:
    Clock() {
        QueryPerformanceFrequency(&frequency_);
        QueryPerformanceCounter(&start_);
    }
    double Milliseconds() const {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        return 1000.0 * static_cast<double>(now.QuadPart - start_.QuadPart) / static_cast<double>(frequency_.QuadPart);
    }

private:
    LARGE_INTEGER frequency_{}, start_{};
};

struct Memory {
    SIZE_T peakWorkingSet = 0, peakPrivate = 0;
};

// A started program; ended by force if it is still running when this goes.
class Child {
public:
    explicit Child(const std::string& program) {
        std::string commandLine = "\"" + program + "\"";
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &process_))
            throw Failure("cannot start " + program + " (error " + std::to_string(GetLastError()) + ")");
    }
    ~Child() {
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, 99);
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Running() const { return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }
    DWORD Id() const { return process_.dwProcessId; }

    Memory Peaks() const {
        PROCESS_MEMORY_COUNTERS_EX counters{};
        counters.cb = sizeof counters;
        if (!GetProcessMemoryInfo(process_.hProcess, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                                  sizeof counters))
            throw Failure("GetProcessMemoryInfo failed (error " + std::to_string(GetLastError()) + ")");
        return {counters.PeakWorkingSetSize, counters.PeakPagefileUsage};
    }

    // WM_CLOSE to its window, then its end with exit code 0.
    void Close(HWND window) const {
        PostMessageA(window, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(process_.hProcess, kExitTimeoutMs) != WAIT_OBJECT_0)
            throw Failure("the program did not end after WM_CLOSE");
        DWORD code = 0;
        GetExitCodeProcess(process_.hProcess, &code);
        if (code != 0) throw Failure("the program ended with exit code " + std::to_string(code));
    }

private:
    PROCESS_INFORMATION process_{};
};

// Polls for the visible top-level window of that process with that caption.
HWND WaitVisible(const Child& child, const std::string& caption) {
    const Clock clock;
    for (;;) {
        for (HWND window = FindWindowExA(nullptr, nullptr, nullptr, caption.c_str()); window;
             window = FindWindowExA(nullptr, window, nullptr, caption.c_str())) {
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == child.Id() && IsWindowVisible(window)) return window;
        }
        if (!child.Running()) throw Failure("the program ended before its window \"" + caption + "\" showed");
        if (clock.Milliseconds() > kVisibleTimeoutMs) throw Failure("no visible window \"" + caption + "\"");
        Sleep(1);
    }
}

// The memo's text, or nothing while the program is busy (it does not answer
// messages during a run).
bool MemoText(HWND memo, std::string& text) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutA(memo, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 100, &length)) return false;
    std::string buffer(length + 1, '\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutA(memo, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()), SMTO_NORMAL, 100,
                             &copied))
        return false;
    buffer.resize(copied);
    text = std::move(buffer);
    return true;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// Alt+T as the keyboard gives it, to the window that has the focus.
void PressAltT(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    const HWND focus = GetGUIThreadInfo(thread, &info) && info.hwndFocus ? info.hwndFocus : window;
    const LPARAM scanCode = static_cast<LPARAM>(MapVirtualKeyA('T', MAPVK_VK_TO_VSC)) << 16;
    const LPARAM altDown = 1 << 29, previousDown = 1 << 30, released = static_cast<LPARAM>(1u << 31);
    PostMessageA(focus, WM_SYSKEYDOWN, 'T', 1 | scanCode | altDown);
    PostMessageA(focus, WM_SYSKEYUP, 'T', 1 | scanCode | altDown | previousDown | released);
}

void Startup(int pairs, const std::string captions[2], const std::string programs[2]) {
    const char* labels[2] = {"A", "B"};
    for (int round = -1; round < pairs; ++round) {
        for (int which = 0; which < 2; ++which) {
            const Clock clock;
            Child child(programs[which]);
            const HWND window = WaitVisible(child, captions[which]);
            const double milliseconds = clock.Milliseconds();
            const Memory peaks = child.Peaks();
            child.Close(window);
            if (round >= 0)
                std::printf("start %s %.2f %llu %llu\n", labels[which], milliseconds,
                            static_cast<unsigned long long>(peaks.peakWorkingSet),
                            static_cast<unsigned long long>(peaks.peakPrivate));
            std::fflush(stdout);
        }
    }
}

void Run(const std::string& caption, const std::string& program) {
    Child child(program);
    const HWND window = WaitVisible(child, caption);
    const HWND memo = FindWindowExA(window, nullptr, "Edit", nullptr);
    if (!memo) throw Failure("the window has no memo");
    const Clock clock;
    PressAltT(window);
    std::string text;
    for (;;) {
        if (MemoText(memo, text) && (EndsWith(text, "\r\nFin") || EndsWith(text, "\r\nFin\r\n"))) break;
        if (!child.Running()) throw Failure("the program ended during the run");
        if (clock.Milliseconds() > kRunTimeoutMs) throw Failure("the run did not end with \"Fin\"");
        Sleep(1);
    }
    const double milliseconds = clock.Milliseconds();
    if (Count(text, "--> OK") != 4) throw Failure("the run did not give four successes:\n" + text);
    const Memory peaks = child.Peaks();
    child.Close(window);
    std::printf("run %.2f %llu %llu\n", milliseconds, static_cast<unsigned long long>(peaks.peakWorkingSet),
                static_cast<unsigned long long>(peaks.peakPrivate));
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::string command = argc > 1 ? argv[1] : "";
        if (command == "startup" && argc == 7) {
            const int pairs = std::atoi(argv[2]);
            if (pairs < 1) throw Failure("pairs must be at least 1");
            const std::string captions[2] = {argv[3], argv[5]}, programs[2] = {argv[4], argv[6]};
            Startup(pairs, captions, programs);
        } else if (command == "run" && argc == 4) {
            Run(argv[2], argv[3]);
        } else {
            throw Failure(
                "usage: launcher startup <pairs> <caption A> <program A> <caption B> <program B>"
                " | run <caption> <program>");
        }
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "launcher: %s\n", failure.what());
        return 1;
    }
}
