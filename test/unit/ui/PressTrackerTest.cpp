#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CaseName.h"
#include "ui/PressTracker.h"

namespace ui {
namespace {

// One mouse gesture on a button: 'p' press, '+' move over it, '-' move off,
// 'c' capture lost, 'R' release over it, 'r' release off it. The result is
// the look after each step ('P' pressed, '.' released) and the clicks fired.
struct Gesture {
    const char* steps;
    const char* looks;
    int clicks;
};

void PrintTo(const Gesture& g, std::ostream* os) {
    *os << "steps " << testing_support::CaseText(g.steps) << " look " << g.looks << " clicks " << g.clicks;
}

class PressGestures : public testing::TestWithParam<Gesture> {};

TEST_P(PressGestures, LookAndClicks) {
    PressTracker tracker;
    std::string looks;
    int clicks = 0;
    for (const char* step = GetParam().steps; *step; ++step) {
        switch (*step) {
            case 'p': tracker.Press(); break;
            case '+': tracker.Move(true); break;
            case '-': tracker.Move(false); break;
            case 'c': tracker.Cancel(); break;
            case 'R': clicks += tracker.Release(true); break;
            case 'r': clicks += tracker.Release(false); break;
        }
        looks += tracker.LooksPressed() ? 'P' : '.';
    }
    EXPECT_EQ(looks, GetParam().looks) << GetParam().steps;
    EXPECT_EQ(clicks, GetParam().clicks) << GetParam().steps;
}

INSTANTIATE_TEST_SUITE_P(Gestures, PressGestures,
                         testing::Values(Gesture{"pR", "P.", 1},
                                         // moved off while held: released look; released off: nothing
                                         Gesture{"p-r", "P..", 0},
                                         // off and back on: pressed again, and the release clicks
                                         Gesture{"p-+R", "P.P.", 1},
                                         // off, then released over it after all (pointer came back between events)
                                         Gesture{"p-R", "P..", 1},
                                         // a double click is two presses: two clicks
                                         Gesture{"pRpR", "P.P.", 2},
                                         // moving over it without a press shows nothing, releasing fires nothing
                                         Gesture{"+-R", "...", 0},
                                         // capture lost (another window took the mouse): no click afterwards
                                         Gesture{"pcR", "P..", 0}));

}  // namespace
}  // namespace ui
