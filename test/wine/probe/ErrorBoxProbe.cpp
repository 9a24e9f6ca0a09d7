// error_box_probe.exe [message]: a form of the window layer whose button
// ("&Lever l'erreur", Alt+L) appends "Clic <n>" to its memo and then throws an
// rtl::Exception carrying `message` ("" is an empty message). The Wine tests
// check the application's error box that follows (caption: the application's
// title; text: the message and its full stop) and that the program goes on:
// another click shows the box again, the memo still answers.
// Without an argument a click only appends its line: the mouse gestures
// (double click, release off the button) can then be counted in the memo.
//   error_box_probe.exe --paint-fails <message>
//                     the form's every WM_PAINT throws `message` before it paints
//   error_box_probe.exe --application-window-fails
//                     the application object cannot make its window: its class
//                     name is taken before the object is built, so its
//                     registration fails (ERROR_CLASS_ALREADY_EXISTS)
//   window caption    "Sonde de la boîte d'erreur"
//   application title "Sonde d'erreur KVT Krovan"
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
    explicit TProbeForm(std::optional<std::string> message, bool paintFails = false)
        : message_(std::move(message)), paintFails_(paintFails) {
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
        if (message == WM_PAINT && paintFails_) throw rtl::Exception(message_.value_or(""));
        return TForm::HandleMessage(message, wParam, lParam);
    }

private:
    void BoutonSondeClick() {
        Memo1->Append("Clic " + std::to_string(++clicks_));
        if (message_) throw rtl::Exception(*message_);
    }

    std::optional<std::string> message_;
    bool paintFails_;
    int clicks_ = 0;
};

// The form's message comes from the command line; CreateForm makes forms
// without arguments.
bool PaintFails() { return __argc > 1 && std::strcmp(__argv[1], kPaintFails) == 0; }

std::optional<std::string> MessageArgument() {
    const int at = PaintFails() ? 2 : 1;
    if (__argc <= at) return std::nullopt;
    return std::string(__argv[at]);
}

class TProbeMain : public TProbeForm {
public:
    TProbeMain() : TProbeForm(MessageArgument(), PaintFails()) {}
};

}  // namespace

using ui::Application;

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    try {
        Application->Initialize();
        Application->SetTitle(rtl::ToAnsi(u8"Sonde d'erreur KVT Krovan"));
        TProbeMain* probe = nullptr;
        Application->CreateForm(probe);
        Application->Run();
    } catch (const std::exception& failure) {
        ui::ShowStartupFailure(failure);
        return 1;
    }
    return 0;
}
