#include <gtest/gtest.h>

#include "support/CaseName.h"
#include "ui/Centring.h"

namespace ui {
namespace {

struct CentringCase {
    const char* what;
    Bounds desktop;
    Size window;
    Point expected;
};

void PrintTo(const CentringCase& c, std::ostream* os) { *os << testing_support::CaseText(c.what); }

class CentringTable : public testing::TestWithParam<CentringCase> {};

TEST_P(CentringTable, PlacesTheWindow) {
    const CentringCase& c = GetParam();
    EXPECT_EQ(CentredOrigin(c.desktop, c.window), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, CentringTable,
    testing::Values(CentringCase{"one monitor", {0, 0, 1024, 768}, {739, 449}, {142, 159}},
                    // Two monitors side by side: centred on their combined area, so the
                    // window straddles the line between them (x = 1920).
                    CentringCase{"two side by side", {0, 0, 3840, 1080}, {739, 449}, {1550, 315}},
                    // A second monitor to the left of the primary one starts at a negative x.
                    CentringCase{"monitor left of primary", {-1920, 0, 3840, 1080}, {739, 449}, {-370, 315}},
                    CentringCase{"monitors stacked", {0, -768, 1024, 1536}, {739, 449}, {142, -225}},
                    CentringCase{"larger than the desktop", {0, 0, 640, 480}, {739, 449 + 100}, {0, 0}},
                    CentringCase{"larger than a desktop that starts left", {-800, 0, 640, 480}, {739, 549}, {-800, 0}},
                    CentringCase{"wider only", {0, 0, 640, 480}, {739, 400}, {0, 40}},
                    CentringCase{"exactly the desktop's size", {0, 0, 1024, 768}, {1024, 768}, {0, 0}}));

}  // namespace
}  // namespace ui
