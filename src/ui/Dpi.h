#pragma once
// The pixels per inch a window is shown at, and what depends on them. Windows
// 10 gives each window its monitor's DPI through calls that Windows 7 and 8
// lack: those are found at run time, and without them the DPI is the
// system's, which is then every window's.
#include <windows.h>

namespace ui {

// The messages of a change of DPI (Windows 8.1 and 10 1703), which the
// headers give only when built for those versions.
inline constexpr UINT kDpiChangedMessage = 0x02E0;        // WM_DPICHANGED
inline constexpr UINT kGetDpiScaledSizeMessage = 0x02E4;  // WM_GETDPISCALEDSIZE

// The DPI the layout and the pictures are made for.
inline constexpr int kDesignDpi = 96;

// The system's DPI: the one a window is made at before it knows its monitor.
int SystemDpi();

// The window's DPI: GetDpiForWindow, else the system's.
int WindowDpi(HWND window);

// A length given for 96 pixels per inch, at `dpi` (rounded as MulDiv rounds).
int ForDpi(int length, int dpi);

// GetSystemMetricsForDpi, else GetSystemMetrics (the system's DPI).
int SystemMetric(int index, int dpi);

// AdjustWindowRectExForDpi, else AdjustWindowRectEx.
void AdjustFrameForDpi(RECT& rect, DWORD style, DWORD exStyle, int dpi);

}  // namespace ui
