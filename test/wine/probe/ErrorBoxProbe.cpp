// error_box_probe.exe [message]: a form of the window layer whose button
// ("&Lever l'erreur", Alt+L) appends "Clic <n>" to its memo and then throws an
// rtl::Exception carrying `message` ("" is an empty message). The Wine tests
// check the application's error box that follows (caption: the application's
// title; text: the message and its full stop) and that the program goes on:
// another click shows the box again, the memo still answers.
// Without an argument a click only appends its line: the mouse gestures
// (double click, release off the button) can then be counted in the memo.
//   window caption    "Sonde de la boîte d'erreur"
//   application title "Sonde d'erreur KVT Krovan"
#include <windows.h>

#include <cstdlib>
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

class TProbeForm : public ui::TForm {
public:
    explicit TProbeForm(std::optional<std::string> message) : message_(std::move(message)) {
        Publish("BoutonSondeClick", [this](ui::TObject*) { BoutonSondeClick(); });
        const ui::LayoutObject layout = Load("TPROBEFORM");
        BoutonSonde = std::make_unique<ui::TSpeedButton>(*this, layout.Child("BoutonSonde", "TSpeedButton"));
        Memo1 = std::make_unique<ui::TMemo>(*this, layout.Child("Memo1", "TMemo"));
        layout.RefuseUnread();  // as the program's own window: a misspelt name is refused
    }

    std::unique_ptr<ui::TSpeedButton> BoutonSonde;
    std::unique_ptr<ui::TMemo> Memo1;

private:
    void BoutonSondeClick() {
        Memo1->Append("Clic " + std::to_string(++clicks_));
        if (message_) throw rtl::Exception(*message_);
    }

    std::optional<std::string> message_;
    int clicks_ = 0;
};

// The form's message comes from the command line; CreateForm makes forms
// without arguments.
std::optional<std::string> MessageArgument() {
    if (__argc < 2) return std::nullopt;
    return std::string(__argv[1]);
}

class TProbeMain : public TProbeForm {
public:
    TProbeMain() : TProbeForm(MessageArgument()) {}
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
