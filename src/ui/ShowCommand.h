#pragma once
// How the main window first opens, from the show command the program was
// started with (a shortcut's "Maximised" or "Minimised" setting).

namespace ui {

enum class InitialShow { Normal, Maximised, Minimised };

inline constexpr int kShowMaximized = 3;    // SW_SHOWMAXIMIZED
inline constexpr int kShowMinNoActive = 7;  // SW_SHOWMINNOACTIVE

constexpr InitialShow InitialShowFor(int showCommand) {
    switch (showCommand) {
        case kShowMaximized: return InitialShow::Maximised;
        case kShowMinNoActive: return InitialShow::Minimised;
        default: return InitialShow::Normal;
    }
}

}  // namespace ui
