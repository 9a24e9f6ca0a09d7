#include <gtest/gtest.h>

#include "ui/ShowCommand.h"

namespace ui {
namespace {

struct ShowCase {
    int command;
    InitialShow show;
};

void PrintTo(const ShowCase& c, std::ostream* os) { *os << "show command " << c.command; }

class InitialShowTable : public testing::TestWithParam<ShowCase> {};

TEST_P(InitialShowTable, OnlyMaximisedAndMinimisedWithoutActivationAreHonoured) {
    EXPECT_EQ(InitialShowFor(GetParam().command), GetParam().show) << GetParam().command;
}

INSTANTIATE_TEST_SUITE_P(Commands, InitialShowTable,
                         testing::Values(ShowCase{3, InitialShow::Maximised},  // SW_SHOWMAXIMIZED
                                         ShowCase{7, InitialShow::Minimised},  // SW_SHOWMINNOACTIVE
                                         ShowCase{0, InitialShow::Normal},     // SW_HIDE
                                         ShowCase{1, InitialShow::Normal},     // SW_SHOWNORMAL
                                         ShowCase{2, InitialShow::Normal},     // SW_SHOWMINIMIZED
                                         ShowCase{6, InitialShow::Normal},     // SW_MINIMIZE
                                         ShowCase{10, InitialShow::Normal}));  // SW_SHOWDEFAULT

}  // namespace
}  // namespace ui
