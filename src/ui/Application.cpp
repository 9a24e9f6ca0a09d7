#include "ui/Application.h"

#include <commctrl.h>

#include "common/Exception.h"
#include "common/FilePath.h"
#include "platform/win32/ModuleFileName.h"
#include "platform/win32/SystemLibrary.h"
#include "ui/ApplicationWindow.h"
#include "ui/Dpi.h"
#include "ui/ErrorBoxTexts.h"
#include "ui/Form.h"
#include "ui/ShowCommand.h"
#include "ui/UiTexts.h"

namespace ui {
namespace {

// ShowCommand.h restates these for the portable rule.
static_assert(kShowMaximized == SW_SHOWMAXIMIZED);
static_assert(kShowMinNoActive == SW_SHOWMINNOACTIVE);

// The program's file name without folder and without ".exe": the title until
// the program sets its own.
std::string ProgramName() {
    std::string name(rtl::FileNamePart(platform::win32::ModuleFileName()));
    if (name.size() > 4 && CompareStringA(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, name.c_str() + name.size() - 4, 4,
                                          ".exe", 4) == CSTR_EQUAL)
        name.resize(name.size() - 4);
    return name;
}

int StartupShowCommand() {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    GetStartupInfoA(&startup);
    return (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : SW_SHOWNORMAL;
}

// While the error box is open, the application's other windows (the hidden
// application window, other forms) take no input either.
class OtherWindowsDisabled {
public:
    explicit OtherWindowsDisabled(HWND owner) : owner_(owner) {
        EnumThreadWindows(GetCurrentThreadId(), &Collect, reinterpret_cast<LPARAM>(this));
        for (HWND window : disabled_) EnableWindow(window, FALSE);
    }
    ~OtherWindowsDisabled() {
        for (HWND window : disabled_) EnableWindow(window, TRUE);
    }
    OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
    OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;

private:
    static BOOL CALLBACK Collect(HWND window, LPARAM self) {
        try {
            auto& state = *reinterpret_cast<OtherWindowsDisabled*>(self);
            if (window != state.owner_ && IsWindowEnabled(window)) state.disabled_.push_back(window);
            return TRUE;
        } catch (...) {
            return FALSE;  // out of memory: leave the rest enabled
        }
    }

    HWND owner_;
    std::vector<HWND> disabled_;
};

TApplication applicationObject;

}  // namespace

TApplication* const Application = &applicationObject;

TApplication::TApplication() noexcept {
    try {
        // Loaded now, once the search is restricted (platform/win32/DllSearch.h):
        // loading it loads the theme library by name.
        using InitFunction = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
        const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
        if (const auto init =
                platform::win32::SideBySideFunctionAs<InitFunction>("comctl32.dll", "InitCommonControlsEx"))
            init(&controls);
        title_ = ProgramName();
        smallIcon_.reset(
            static_cast<HICON>(LoadImageA(ProgramInstance(), "MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                          GetSystemMetrics(SM_CYSMICON), 0)));
        window_ = std::make_unique<ApplicationWindow>(*this, title_.c_str());
    } catch (...) {
        // Kept whole, so that the start-up box names its kind and the place that raised it.
        creationFailure_ = std::current_exception();
    }
}

TApplication::~TApplication() { DestroyForms(); }

void TApplication::Initialize() {
    if (!window_) std::rethrow_exception(creationFailure_);
}

void TApplication::SetTitle(std::string_view title) {
    title_ = title;
    if (window_) SetWindowTextA(window_->Handle(), title_.c_str());
}

HWND TApplication::Handle() const { return window_ ? window_->Handle() : nullptr; }

HICON TApplication::SmallIcon() const {
    // Shared icons: the system keeps them.
    return smallIcon_ ? smallIcon_.get() : LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
}

void TApplication::AdoptForm(std::unique_ptr<TForm> form, std::function<void()> forget) {
    TForm* adopted = form.get();
    forms_.push_back({std::move(form), std::move(forget)});
    if (!mainForm_) mainForm_ = adopted;
}

TForm* TApplication::FormOf(HWND window) const {
    if (!window) return nullptr;
    const HWND root = GetAncestor(window, GA_ROOT);
    for (const OwnedForm& owned : forms_)
        if (owned.form->Handle() == root) return owned.form.get();
    return nullptr;
}

void TApplication::Run() {
    if (!mainForm_) return;
    ShowMainForm();
    MSG message;
    while (!terminated_) {
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) break;  // WM_QUIT, or no queue left
        Dispatch(message);
    }
    terminated_ = true;
    DestroyForms();
}

void TApplication::Dispatch(const MSG& message) {
    try {
        if (DispatchAccessKey(message)) return;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    } catch (const std::exception& failure) {
        ShowException(failure);
    } catch (...) {
        ShowUnknownException();
    }
}

// Alt+letter goes to the form before the focused control (the memo) sees it.
bool TApplication::DispatchAccessKey(const MSG& message) {
    if (message.message != WM_SYSCHAR) return false;
    TForm* form = FormOf(message.hwnd);
    return form && form->DispatchAccessKey(static_cast<char>(message.wParam));
}

// The form first, then the application window with its taskbar button: both
// are there before the loop reads any input, and the form is not kept waiting.
void TApplication::ShowMainForm() {
    switch (InitialShowFor(StartupShowCommand())) {
        case InitialShow::Maximised:
            mainForm_->Show(SW_SHOWMAXIMIZED);
            ShowTaskbarButton();
            break;
        case InitialShow::Minimised:
            // The form opens when the taskbar button is restored.
            ShowTaskbarButton();
            ShowWindow(window_->Handle(), SW_SHOWMINNOACTIVE);
            minimised_ = true;
            break;
        case InitialShow::Normal:
            mainForm_->Show(SW_SHOWNORMAL);
            ShowTaskbarButton();
            break;
    }
}

// The big icon is seen on the taskbar button and in the task switcher, which
// come after the main form: loaded only now, for the application window's
// class and the forms'.
void TApplication::ShowTaskbarButton() {
    HICON icon = LoadIconA(ProgramInstance(), "MAINICON");  // shared: the system keeps it
    if (!icon) icon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    SetClassIcons(mainForm_->Handle(), icon, nullptr);
    window_->ShowAtRest(icon, SmallIcon());
}

void TApplication::UseIconsFor(int dpi) {
    auto load = [dpi](int width, int height) {
        return UniqueIcon(static_cast<HICON>(LoadImageA(ProgramInstance(), "MAINICON", IMAGE_ICON,
                                                        SystemMetric(width, dpi), SystemMetric(height, dpi), 0)));
    };
    UniqueIcon small = load(SM_CXSMICON, SM_CYSMICON);
    UniqueIcon big = load(SM_CXICON, SM_CYICON);
    if (!small || !big || !mainForm_ || !window_) return;
    // The classes take the new icons before the old ones go.
    SetClassIcons(mainForm_->Handle(), big.get(), small.get());
    SetClassIcons(window_->Handle(), big.get(), small.get());
    smallIcon_ = std::move(small);
    bigIcon_ = std::move(big);
}

void TApplication::Terminate() {
    terminated_ = true;
    PostQuitMessage(0);
}

// The forms go with the application window: hidden while it is a taskbar
// button only, shown again when it is restored.
void TApplication::Minimize() {
    if (!window_ || minimised_) return;
    minimised_ = true;
    ShowOwnedPopups(window_->Handle(), FALSE);
    ShowWindow(window_->Handle(), SW_MINIMIZE);
}

void TApplication::Restore() {
    if (!window_) return;
    ShowWindow(window_->Handle(), SW_RESTORE);
    Restored();
}

void TApplication::Restored() {
    if (!minimised_) return;
    minimised_ = false;
    ShowOwnedPopups(window_->Handle(), TRUE);
    if (!mainForm_) return;
    // Started minimised, the main form opens only now.
    if (!IsWindowVisible(mainForm_->Handle())) mainForm_->Show(SW_SHOWNORMAL);
    SetForegroundWindow(mainForm_->Handle());
}

void TApplication::DestroyForms() noexcept {
    mainForm_ = nullptr;
    while (!forms_.empty()) {
        OwnedForm owned = std::move(forms_.back());
        forms_.pop_back();
        ShowWindow(owned.form->Handle(), SW_HIDE);
        owned.forget();
        owned.form.reset();
    }
}

void TApplication::ShowException(const std::exception& failure) noexcept {
    try {
        const auto* ownFailure = dynamic_cast<const rtl::Exception*>(&failure);
        ShowErrorBox(ApplicationErrorText(ownFailure ? std::string_view(ownFailure->Message()) : failure.what()));
    } catch (...) {
        ShowUnknownException();
    }
}

void TApplication::ShowUnknownException() noexcept {
    ShowErrorBox(ApplicationErrorText(texts::kUnknownFailure.Text()));
}

void TApplication::ShowErrorBox(const std::string& text) noexcept {
    // The box's loop dispatches the program's messages: a window uncovered or
    // invalidated meanwhile is painted there, and a paint that fails would
    // otherwise open box after box, each over the last.
    if (errorBoxOpen_) return;
    errorBoxOpen_ = true;
    struct Closed {
        bool& open;
        ~Closed() { open = false; }
    } closed{errorBoxOpen_};
    try {
        HWND owner = GetActiveWindow();
        if (!owner || owner == Handle() || !IsWindowVisible(owner) || !IsWindowEnabled(owner))
            owner = mainForm_ && IsWindowVisible(mainForm_->Handle()) ? mainForm_->Handle() : nullptr;
        const OtherWindowsDisabled others(owner);
        MessageBoxA(owner, text.c_str(), title_.c_str(), MB_ICONERROR | MB_OK | (owner ? MB_APPLMODAL : MB_TASKMODAL));
    } catch (...) {
        MessageBoxA(nullptr, text.c_str(), nullptr, MB_ICONERROR | MB_OK | MB_TASKMODAL);
    }
}

}  // namespace ui
