// error_box_probe.exe [message]: a form of the window layer whose button
// ("&Lever l'erreur", Alt+L) appends "Clic <n>" to its memo and then throws an
// rtl::Exception carrying `message` ("" is an empty message). The Wine tests
// check the application's error box that follows (caption: the application's
// title; text: the message and its full stop) and that the program goes on:
// another click shows the box again, the memo still answers.
// Without an argument a click only appends its line: the mouse gestures
// (double click, release off the button) can then be counted in the memo.
//   error_box_probe.exe --paint-fails <message>
//                     the form's every WM_PAINT throws `message` and the paint's
//                     number ("<message> 1", "<message> 2"...) before it paints,
//                     until a second box over the form has gone (the form enabled
//                     again twice): a box after another tells how many paints
//                     failed between, and a window that is repainted each time its
//                     box goes can still be closed
//   error_box_probe.exe --paint-fails-again <message>
//                     the same, and the form is made invalid again every 200 ms
//                     (a timer from its first paint): as a window that is uncovered
//                     again and again, or repainted once the box has gone
//   error_box_probe.exe --application-window-fails
//                     the application object cannot make its window: its class
//                     name is taken before the object is built, so its
//                     registration fails (ERROR_CLASS_ALREADY_EXISTS)
//   error_box_probe.exe --hold-desktop
//                     no form: a message-only window, until the process is ended.
//                     For the Wine harness: Wine closes its desktop one second after
//                     its last program has ended, and a program that starts while it
//                     closes fails to make its windows; a program that stays keeps it
//   window caption    "Sonde de la boîte d'erreur"
//   application title "Sonde d'erreur KVT Krovan"
// A start-up failure is also written to stderr, with the start-up box's outcome:
// the harness's log then says why the probe ended, box or no box.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "common/Ansi.h"
#include "common/Exception.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/Memo.h"
#include "ui/SpeedButton.h"
#include "ui/StartupFailure.h"

namespace {

constexpr const char* kPaintFails = "--paint-fails";
constexpr const char* kPaintFailsAgain = "--paint-fails-again";
constexpr UINT_PTR kInvalidTimer = 1;
constexpr UINT kInvalidEveryMs = 200;
constexpr int kFailingBoxes = 2;

enum class PaintFailure { None, EveryPaint, Again };

// Before every other object of the program is built, the application object
// among them (a constructor of the first priority, or MSVC's library segment).
struct ApplicationClassTaken {
    ApplicationClassTaken() {
        if (!std::strstr(GetCommandLineA(), "--application-window-fails")) return;
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = &DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "TApplication";
        RegisterClassExA(&windowClass);
    }
};
#if defined(_MSC_VER)
#pragma warning(suppress : 4073)
#pragma init_seg(lib)
const ApplicationClassTaken applicationClassTaken;
#else
const ApplicationClassTaken applicationClassTaken __attribute__((init_priority(101)));
#endif

class TProbeForm : public ui::TForm {
public:
    explicit TProbeForm(std::optional<std::string> message, PaintFailure paintFailure = PaintFailure::None)
        : message_(std::move(message)), paintFailure_(paintFailure) {
        Publish("BoutonSondeClick", [this](ui::TObject*) { BoutonSondeClick(); });
        const ui::LayoutObject layout = Load("TPROBEFORM");
        BoutonSonde = std::make_unique<ui::TSpeedButton>(*this, layout.Child("BoutonSonde", "TSpeedButton"));
        Memo1 = std::make_unique<ui::TMemo>(*this, layout.Child("Memo1", "TMemo"));
        layout.RefuseUnread();  // as the program's own window: a misspelt name is refused
    }

    std::unique_ptr<ui::TSpeedButton> BoutonSonde;
    std::unique_ptr<ui::TMemo> Memo1;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_ENABLE && wParam) ++boxesGone_;
        if (message == WM_PAINT && paintFailure_ != PaintFailure::None && boxesGone_ < kFailingBoxes) {
            if (paintFailure_ == PaintFailure::Again && !invalidTimer_)
                invalidTimer_ = SetTimer(Handle(), kInvalidTimer, kInvalidEveryMs, nullptr) != 0;
            throw rtl::Exception(message_.value_or("") + " " + std::to_string(++failedPaints_));
        }
        if (message == WM_TIMER && wParam == kInvalidTimer) {
            InvalidateRect(Handle(), nullptr, FALSE);
            return 0;
        }
        return TForm::HandleMessage(message, wParam, lParam);
    }

private:
    void BoutonSondeClick() {
        Memo1->Append("Clic " + std::to_string(++clicks_));
        if (message_) throw rtl::Exception(*message_);
    }

    std::optional<std::string> message_;
    PaintFailure paintFailure_;
    bool invalidTimer_ = false;
    int failedPaints_ = 0;
    int boxesGone_ = 0;
    int clicks_ = 0;
};

// The form's message comes from the command line; CreateForm makes forms
// without arguments.
PaintFailure PaintFailureArgument() {
    if (__argc <= 1) return PaintFailure::None;
    if (std::strcmp(__argv[1], kPaintFails) == 0) return PaintFailure::EveryPaint;
    if (std::strcmp(__argv[1], kPaintFailsAgain) == 0) return PaintFailure::Again;
    return PaintFailure::None;
}

std::optional<std::string> MessageArgument() {
    const int at = PaintFailureArgument() == PaintFailure::None ? 1 : 2;
    if (__argc <= at) return std::nullopt;
    return std::string(__argv[at]);
}

class TProbeMain : public TProbeForm {
public:
    TProbeMain() : TProbeForm(MessageArgument(), PaintFailureArgument()) {}
};

void WriteToStderr(const std::string& line) {
    const HANDLE stderrHandle = GetStdHandle(STD_ERROR_HANDLE);
    if (stderrHandle == nullptr || stderrHandle == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(stderrHandle, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

// The failure's kind, its message and the last system error, before the box.
void TellStartupFailure(const std::exception& failure, DWORD lastError) {
    const auto* own = dynamic_cast<const rtl::Exception*>(&failure);
    WriteToStderr(std::string("error_box_probe: start-up failed: ") + (own ? own->ClassName() : "std::exception") +
                  ": " + failure.what() + " (last error " + std::to_string(lastError) + ")\n");
}

// The box's own loop ends by OK; at once when the box could not be made.
void ShowAndTellStartupFailure(const std::exception& failure) {
    TellStartupFailure(failure, GetLastError());
    const DWORD shown = GetTickCount();
    ui::ShowStartupFailure(failure);
    WriteToStderr("error_box_probe: the start-up box ended after " + std::to_string(GetTickCount() - shown) +
                  " ms (last error " + std::to_string(GetLastError()) + ")\n");
}

}  // namespace

using ui::Application;

// A message-only window: none that the tests look for, none on the screen.
int HoldDesktop() {
    const HWND holder = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (!holder) {
        WriteToStderr("error_box_probe: no window to hold the desktop (last error " + std::to_string(GetLastError()) +
                      ")\n");
        return 1;
    }
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
    DestroyWindow(holder);
    return 0;
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (__argc == 2 && std::strcmp(__argv[1], "--hold-desktop") == 0) return HoldDesktop();
    try {
        Application->Initialize();
        Application->SetTitle(rtl::ToAnsi(u8"Sonde d'erreur KVT Krovan"));
        TProbeMain* probe = nullptr;
        Application->CreateForm(probe);
        Application->Run();
    } catch (const std::exception& failure) {
        ShowAndTellStartupFailure(failure);
        return 1;
    }
    return 0;
}
