#include "ui/Fonts.h"

#include "platform/win32/SystemError.h"

namespace ui {

UniqueFont CreateLayoutFont(const FontSettings& settings, int height) {
    UniqueFont font(CreateFontA(height, 0, 0, 0, settings.bold ? FW_BOLD : FW_NORMAL, settings.italic,
                                settings.underline, settings.strikeOut, static_cast<DWORD>(settings.charset),
                                OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                settings.name.c_str()));
    if (!font) platform::win32::RaiseLastOSError();
    return font;
}

int MeasureTextHeight(HFONT font) {
    const WindowDc screen(nullptr);
    const SelectedObject selected(screen.get(), font);
    TEXTMETRICA metrics{};
    if (!GetTextMetricsA(screen.get(), &metrics)) platform::win32::RaiseLastOSError();
    return metrics.tmHeight;
}

}  // namespace ui
