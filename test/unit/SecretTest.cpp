// rtl::Secret over an allocator that notes, for every storage given back to
// it, whether the secret had zeroed it first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/Secret.h"

namespace {

std::vector<bool> givenBackZeroed;  // one per storage, in order

template <typename T>
struct NotingAllocator {
    using value_type = T;
    NotingAllocator() = default;
    template <typename U>
    NotingAllocator(const NotingAllocator<U>&) noexcept {}
    T* allocate(std::size_t count) { return std::allocator<T>().allocate(count); }
    void deallocate(T* memory, std::size_t count) noexcept {
        const auto* bytes = reinterpret_cast<const unsigned char*>(memory);
        givenBackZeroed.push_back(
            std::all_of(bytes, bytes + count * sizeof(T), [](unsigned char b) { return b == 0; }));
        std::allocator<T>().deallocate(memory, count);
    }
    friend bool operator==(const NotingAllocator&, const NotingAllocator&) noexcept { return true; }
};

using NotedSecret = rtl::BasicSecret<NotingAllocator<char>>;

constexpr const char* kShort = "k7#Qz~";
constexpr const char* kLong = "Xw3+uN9@pLr5^Tb1=Hc6%Jd2&Fm8*Gq0-Vs4_Ye7";

TEST(Secret, ZeroesEveryStorageItGivesBack) {
    struct Case {
        const char* name;
        void (*work)();
        std::size_t storages;  // given back
    };
    const Case cases[] = {
        {"destroyed", [] { const NotedSecret secret(kShort); }, 1},
        {"grown",
         [] {
             NotedSecret secret(kShort);
             secret.append(kLong);
         },
         2},
        {"cleared",
         [] {
             NotedSecret secret(kLong);
             secret.clear();
             EXPECT_EQ(secret.capacity(), 0u);
         },
         1},
        {"assigned another",
         [] {
             NotedSecret secret(kLong);
             secret = NotedSecret(kShort);
         },
         2},
        {"resized past its room",
         [] {
             NotedSecret secret(kShort);
             secret.resize(200);
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        givenBackZeroed.clear();
        c.work();
        EXPECT_EQ(givenBackZeroed, std::vector<bool>(c.storages, true));
    }
}

// A view of its own bytes, appended: they are copied into the grown storage
// before the old one is zeroed and given back.
TEST(Secret, AppendsAViewOfItsOwnBytes) {
    for (const char* text : {kShort, kLong}) {
        SCOPED_TRACE(text);
        givenBackZeroed.clear();
        {
            NotedSecret secret(text);
            const std::string once(text);
            secret.append(secret.view());
            EXPECT_EQ(secret, once + once);
            secret.append(secret.view().substr(1, 3));
            EXPECT_EQ(secret, once + once + once.substr(1, 3));
            secret.reserve(secret.size() + 4);
            secret.append(secret.view().substr(0, 4));  // within its room
            EXPECT_EQ(secret, once + once + once.substr(1, 3) + once.substr(0, 4));
        }
        EXPECT_TRUE(std::all_of(givenBackZeroed.begin(), givenBackZeroed.end(), [](bool zeroed) { return zeroed; }));
    }
}

// A std::string given up would keep the bytes it takes away: a secret is made
// of one only through TakeFrom, which zeroes it. One that stays its owner's
// (its owner wipes it, or it is no secret) is copied.
static_assert(!std::is_constructible_v<rtl::Secret, std::string&&>);
static_assert(!std::is_convertible_v<std::string, rtl::Secret>);
static_assert(!std::is_assignable_v<rtl::Secret&, std::string>);
static_assert(std::is_convertible_v<const std::string&, rtl::Secret>);
static_assert(std::is_convertible_v<std::string&, rtl::Secret>);
static_assert(std::is_convertible_v<std::string_view, rtl::Secret>);
static_assert(std::is_convertible_v<const char*, rtl::Secret>);

TEST(Secret, TakesAStringGivenUpAndZeroesIt) {
    for (const char* text : {kShort, kLong}) {
        SCOPED_TRACE(text);
        std::string given(text);
        const char* bytes = given.data();  // inline or on the heap: kept by the string while it lives
        const std::size_t size = given.size();
        const rtl::Secret secret = rtl::Secret::TakeFrom(std::move(given));
        EXPECT_EQ(secret, text);
        EXPECT_TRUE(given.empty());  // NOLINT(bugprone-use-after-move): what is left is the point
        EXPECT_TRUE(std::all_of(bytes, bytes + size, [](char b) { return b == 0; }));
    }
}

// A move hands the storage over: nothing stays behind, unlike the inline
// buffer of a short std::string, and nothing is copied.
TEST(Secret, AMoveHandsTheStorageOver) {
    for (const char* text : {kShort, kLong}) {
        SCOPED_TRACE(text);
        NotedSecret from(text);
        const char* storage = from.data();
        NotedSecret to(std::move(from));
        EXPECT_EQ(to.data(), storage);
        EXPECT_EQ(to, text);
        EXPECT_EQ(from.capacity(), 0u);  // NOLINT(bugprone-use-after-move): what a move leaves is the point
        std::vector<rtl::Secret> lines;
        lines.emplace_back(text);
        const char* line = lines[0].data();
        for (int i = 0; i < 20; ++i) lines.emplace_back("user_name=SYSDBA");
        EXPECT_EQ(lines[0].data(), line) << "a growing vector moved the line's bytes";
    }
}

}  // namespace
