#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>

#include "common/Ansi.h"
#include "common/French.h"

namespace {

// A French text's view points into the text's own bytes: a copy of the text
// would point into its source. The build refuses the copy; views are copied.
static_assert(!std::is_copy_constructible_v<rtl::FrenchText<4>>);
static_assert(!std::is_move_constructible_v<rtl::FrenchText<4>>);
static_assert(!std::is_copy_assignable_v<rtl::FrenchText<4>>);
static_assert(!std::is_move_assignable_v<rtl::FrenchText<4>>);
static_assert(std::is_copy_constructible_v<rtl::FrenchView>);
// Nor is a view taken of a temporary text (`FrenchView Heading() { return
// FrenchText<8>(u8"Bonjour"); }`): it would point into bytes about to go. Its
// text, a copy, may be taken.
template <typename Text>
concept ViewTaken = requires(Text&& text) { std::forward<Text>(text).View(); };
static_assert(ViewTaken<const rtl::FrenchText<4>&>);
static_assert(!ViewTaken<rtl::FrenchText<4>>);
static_assert(std::is_convertible_v<const rtl::FrenchText<4>&, rtl::FrenchView>);
static_assert(!std::is_convertible_v<rtl::FrenchText<4>, rtl::FrenchView>);
static_assert(!std::is_constructible_v<rtl::FrenchView, rtl::FrenchText<4>>);
static_assert(!std::is_convertible_v<const rtl::FrenchText<4>&&, rtl::FrenchView>);
static_assert(std::is_convertible_v<rtl::FrenchText<4>, std::string>);

TEST(AnsiText, TurnsUtf8IntoWindows1252Bytes) {
    constexpr auto text = rtl::ToAnsi(u8"ÉCHEC è é à ç € œ ’ «»");
    EXPECT_EQ(std::string(text),
              "\xC9"
              "CHEC \xE8 \xE9 \xE0 \xE7 \x80 \x9C \x92 \xAB\xBB");
    EXPECT_EQ(text.c_str()[text.size], '\0');
}

TEST(AnsiText, LeavesAsciiAlone) {
    constexpr auto text = rtl::ToAnsi(u8"Nom du serveur : ");
    static_assert(text.View().size() == 17);
    EXPECT_EQ(text.View(), "Nom du serveur : ");
}

}  // namespace
