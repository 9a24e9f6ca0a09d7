#include "inspector/MessageBoxes.h"

#include <cstdint>
#include <vector>

#include "inspector/WindowSearch.h"
#include "ui/Handles.h"

namespace inspector {
namespace {

constexpr int kTextId = 0xFFFF;
constexpr int kPaintWaitMs = 3000;

// Pixels of a rectangle, 32 bits each, top row first.
class Pixels {
public:
    Pixels(int width, int height) : width_(width), height_(height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap_.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        dc_.reset(CreateCompatibleDC(nullptr));
        if (!bitmap_ || !dc_) Fail("no memory bitmap could be made");
        bits_ = static_cast<std::uint32_t*>(bits);
    }

    HDC Dc() const { return dc_.get(); }
    HBITMAP Bitmap() const { return bitmap_.get(); }
    std::uint32_t At(int x, int y) const { return bits_[y * width_ + x] & 0xFFFFFF; }
    int Count() const { return width_ * height_; }

    int Differences(const Pixels& other) const {
        int differences = 0;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) differences += At(x, y) != other.At(x, y);
        return differences;
    }

private:
    int width_;
    int height_;
    ui::UniqueBitmap bitmap_;
    ui::UniqueMemoryDc dc_;
    std::uint32_t* bits_ = nullptr;
};

HWND IconControl(HWND box) {
    HWND found = nullptr;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const auto style = static_cast<DWORD>(GetWindowLongPtrA(child, GWL_STYLE));
        if (SameClass(child, "Static") && (style & SS_TYPEMASK) == SS_ICON && IsWindowVisible(child)) found = child;
    }
    return found;
}

void CaptureScreen(const RECT& rect, const Pixels& into) {
    const ui::WindowDc screen(nullptr);
    const ui::SelectedObject selected(into.Dc(), into.Bitmap());
    BitBlt(into.Dc(), 0, 0, rect.right - rect.left, rect.bottom - rect.top, screen.get(), rect.left, rect.top, SRCCOPY);
}

// The icon as the box's static control draws it: at its top left, over the
// colour that the capture shows in its corner (no icon: that colour alone).
void Render(HICON icon, COLORREF background, int width, int height, const Pixels& into) {
    const ui::SelectedObject selected(into.Dc(), into.Bitmap());
    const ui::UniqueHandle<HBRUSH, ui::detail::DeleteGdiObject<HBRUSH>> brush(CreateSolidBrush(background));
    const RECT all{0, 0, width, height};
    FillRect(into.Dc(), &all, brush.get());
    if (icon)
        DrawIconEx(into.Dc(), 0, 0, icon, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0, nullptr,
                   DI_NORMAL);
}

struct Match {
    const char* name = nullptr;
    int differences = 0;
    bool unique = false;  // no other icon looks the same there
};

Match BestIconMatch(HWND control) {
    static const struct {
        const char* name;
        LPCSTR id;
    } kIcons[] = {
        {"error", IDI_ERROR}, {"warning", IDI_WARNING}, {"information", IDI_INFORMATION}, {"question", IDI_QUESTION}};
    RECT rect{};
    GetWindowRect(control, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return {};

    const Pixels shown(width, height);
    CaptureScreen(rect, shown);
    const std::uint32_t corner = shown.At(0, 0);
    const COLORREF background = RGB((corner >> 16) & 0xFF, (corner >> 8) & 0xFF, corner & 0xFF);
    const Pixels blank(width, height);
    Render(nullptr, background, width, height, blank);
    Match best;
    for (const auto& candidate : kIcons) {
        const Pixels drawn(width, height);
        Render(LoadIconA(nullptr, candidate.id), background, width, height, drawn);
        if (drawn.Differences(blank) == 0) Fail(std::string("the system's ") + candidate.name + " icon draws nothing");
        const int differences = shown.Differences(drawn);
        if (!best.name || differences < best.differences) {
            best = {candidate.name, differences, true};
        } else if (differences == best.differences) {
            best.unique = false;
        }
    }
    return best;
}

// A box wider than the screen is centred with its icon beyond the screen's
// left edge, where no capture sees it: moved onto the screen first. (Wine 10
// lays a path longer than a line out unbroken.)
void BringIconOnScreen(HWND box, HWND control) {
    RECT icon{};
    GetWindowRect(control, &icon);
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    if (icon.left >= left && icon.top >= top) return;
    RECT frame{};
    GetWindowRect(box, &frame);
    SetWindowPos(box, nullptr, frame.left < left ? left : frame.left, frame.top < top ? top : frame.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

std::string BoxText(HWND box) {
    const HWND text = GetDlgItem(box, kTextId);
    if (!text) Fail("the message box has no text control (id 0xFFFF)");
    return WindowText(text);
}

std::string BoxFacts(HWND box) {
    std::string buttons;
    int count = 0;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const auto type = static_cast<DWORD>(GetWindowLongPtrA(child, GWL_STYLE)) & BS_TYPEMASK;
        if (!SameClass(child, "Button") || !IsWindowVisible(child)) continue;
        if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON) continue;
        if (!buttons.empty()) buttons += " ";
        buttons += std::to_string(GetDlgCtrlID(child));
        ++count;
    }

    std::string icon = "none";
    if (const HWND control = IconControl(box)) {
        BringIconOnScreen(box, control);
        // The box may not be painted yet: look again until an icon matches.
        Match best;
        PollUntil(Wait{kPaintWaitMs}, [&] {
            best = BestIconMatch(control);
            return best.name && best.differences == 0 && best.unique;
        });
        icon = best.name && best.differences == 0 && best.unique
                   ? best.name
                   : "unknown (closest: " + std::string(best.name ? best.name : "none") + ", " +
                         std::to_string(best.differences) + " pixels differ)";
    }
    return "buttons=" + std::to_string(count) + "\nbutton_ids=" + buttons + "\nicon=" + icon + "\n";
}

void PressOk(HWND box) {
    const HWND ok = GetDlgItem(box, IDOK);
    if (!ok) Fail("the message box has no OK button");
    // Posted: the box's owner may be busy until the box has gone.
    if (!PostMessageA(ok, BM_CLICK, 0, 0)) Fail("posting BM_CLICK to OK failed");
}

}  // namespace inspector
