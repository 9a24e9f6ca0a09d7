#pragma once
// The application object: one per process, made before the program's own
// code runs. Its hidden window owns the taskbar button and the forms, so the
// taskbar shows the application's title while the main form's title bar shows
// the form's caption. It runs the message loop and reports the failures that
// escape event handlers.
#include <windows.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Handles.h"

namespace ui {

class TForm;
class ApplicationWindow;

class TApplication {
public:
    // Never throws: a failure to make the application window is kept, and
    // Initialize throws it again.
    TApplication() noexcept;
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    void Initialize();

    // Shown on the taskbar button and as the caption of the error box.
    void SetTitle(std::string_view title);

    // Creates a form, still hidden, and stores it in `variable`; the first one
    // is the main form. The application destroys it when the loop has ended.
    template <typename Form>
    void CreateForm(Form*& variable) {
        auto form = std::make_unique<Form>();
        variable = form.get();
        AdoptForm(std::move(form), [&variable] { variable = nullptr; });
    }

    // Shows the main form as the program was told to start, runs the message
    // loop until Terminate, then destroys the forms.
    void Run();
    // Ends the loop once the current handler has returned.
    void Terminate();

    // The default report of a failure that escaped an event handler: an error
    // box titled with the application's title, modal over its windows; the
    // program then goes on. One box at a time: a failure while it is open (a
    // paint that fails again in the box's own loop) is not shown.
    void ShowException(const std::exception& failure) noexcept;
    void ShowUnknownException() noexcept;

    // The whole application goes to, and comes back from, its taskbar button.
    void Minimize();
    void Restore();
    // The application window was restored by the system.
    void Restored();

    HWND Handle() const;
    TForm* MainForm() const { return mainForm_; }
    bool ShowHint() const { return showHint_; }
    // The title bars' icon, the program's own or else the system's.
    HICON SmallIcon() const;
    // The main form moved to a monitor of another DPI: the icons of the title
    // bars and of the taskbar button are taken at the sizes of that DPI.
    void UseIconsFor(int dpi);

    // The form whose window is `window` or holds it, or null.
    TForm* FormOf(HWND window) const;

private:
    struct OwnedForm {
        std::unique_ptr<TForm> form;
        std::function<void()> forget;  // clears the program's variable
    };

    void AdoptForm(std::unique_ptr<TForm> form, std::function<void()> forget);
    void ShowMainForm();
    void ShowTaskbarButton();
    // One message of the loop; a failure that escapes its handling is reported here.
    void Dispatch(const MSG& message);
    bool DispatchAccessKey(const MSG& message);
    void DestroyForms() noexcept;
    void ShowErrorBox(const std::string& text) noexcept;

    std::exception_ptr creationFailure_;
    std::string title_;
    bool showHint_ = true;
    bool terminated_ = false;
    bool minimised_ = false;
    bool errorBoxOpen_ = false;
    UniqueIcon smallIcon_;
    UniqueIcon bigIcon_;  // after a change of DPI; the shared one before
    std::unique_ptr<ApplicationWindow> window_;
    std::vector<OwnedForm> forms_;
    TForm* mainForm_ = nullptr;
};

// The program's application object.
extern TApplication* const Application;

}  // namespace ui
