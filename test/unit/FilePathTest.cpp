#include <gtest/gtest.h>

#include "common/FilePath.h"
#include "support/CodePages.h"

using rtl::FileNamePart;
using rtl::IncludeTrailingBackslash;
using rtl::NormaliseModulePath;
using namespace testing_support;

TEST(FileNamePart, DropsEveryFolder) {
    EXPECT_EQ(FileNamePart("C:\\Appli\\tests.exe"), "tests.exe");
    EXPECT_EQ(FileNamePart("\\\\SERVEUR\\Partage\\Appli\\tests.exe"), "tests.exe");
    EXPECT_EQ(FileNamePart("UNC\\SERVEUR\\Partage\\tests.exe"), "tests.exe");
    EXPECT_EQ(FileNamePart("C:tests.exe"), "tests.exe");
    EXPECT_EQ(FileNamePart("tests.exe"), "tests.exe");
    EXPECT_EQ(FileNamePart("/opt/prog/tests.exe"), "tests.exe");
}

TEST(NormaliseModulePath, TheOrdinaryFormOfEachLongForm) {
    struct Case {
        const char* path;
        const char* normal;
    };
    for (const Case& c : {Case{"\\\\?\\UNC\\SRV\\Partage\\tests.exe", "\\\\SRV\\Partage\\tests.exe"},
                          Case{"\\\\?\\unc\\SRV\\Partage\\tests.exe", "\\\\SRV\\Partage\\tests.exe"},
                          Case{"\\\\.\\UNC\\SRV\\Partage\\tests.exe", "\\\\SRV\\Partage\\tests.exe"},
                          Case{"\\\\?\\Z:\\Appli\\tests.exe", "Z:\\Appli\\tests.exe"},
                          Case{"\\\\.\\Z:\\Appli\\tests.exe", "Z:\\Appli\\tests.exe"},
                          Case{"UNC\\SRV\\Partage\\tests.exe", "\\\\SRV\\Partage\\tests.exe"},
                          Case{"Unc\\SRV\\Partage\\tests.exe", "\\\\SRV\\Partage\\tests.exe"},
                          // already ordinary, or a device path that names no drive
                          Case{"\\\\SRV\\Partage\\tests.exe", "\\\\SRV\\Partage\\tests.exe"},
                          Case{"C:\\Appli\\tests.exe", "C:\\Appli\\tests.exe"},
                          Case{"\\\\?\\Volume{1}\\tests.exe", "\\\\?\\Volume{1}\\tests.exe"},
                          Case{"UNCLE\\tests.exe", "UNCLE\\tests.exe"}, Case{"", ""}}) {
        EXPECT_EQ(NormaliseModulePath(c.path), c.normal) << c.path;
    }
}

TEST(IncludeTrailingBackslash, OneBackslashAtTheEnd) {
    EXPECT_EQ(IncludeTrailingBackslash("D:\\Appli"), "D:\\Appli\\");
    EXPECT_EQ(IncludeTrailingBackslash("D:\\Appli\\"), "D:\\Appli\\");
    EXPECT_EQ(IncludeTrailingBackslash(""), "\\");
}

// The last character, not the last byte: on a double-byte code page a folder
// whose last character's second byte is 0x5C gets its backslash, and one that
// ends with a real backslash keeps it alone. Single-byte code pages see bytes.
TEST(IncludeTrailingBackslash, TheLastCharacterInEachCodePage) {
    struct Case {
        const char* codePage;
        rtl::LeadBytes leadBytes;
        std::string path;
        bool endsWithBackslash;
    };
    const std::string list932 = kKvtListFolder932;
    const std::string work950 = kKvtWorkFolder950;
    for (const Case& c : {
             Case{"932", kCodePage932, list932, false},
             Case{"932", kCodePage932, list932 + "\\", true},
             Case{"932", kCodePage932, "D:\\Appli\\", true},
             Case{"932", kCodePage932, "D:\\Appli", false},
             Case{"932", kCodePage932, "\x95", false},  // a lead byte with nothing after it
             Case{"932", kCodePage932, "\x95\\\\", true},
             Case{"950", kCodePage950, work950, false},
             Case{"950", kCodePage950, work950 + "\\", true},
             Case{"950", kCodePage950, kKvtFolder950, false},
             Case{"1252", {}, "D:\\KVT\\\x95\\", true},  // 0x95 is a bullet there
             Case{"1252", {}, "", false},
         }) {
        EXPECT_EQ(rtl::EndsWithBackslash(c.path, c.leadBytes), c.endsWithBackslash) << c.codePage << " " << c.path;
        EXPECT_EQ(IncludeTrailingBackslash(c.path, c.leadBytes), c.endsWithBackslash ? c.path : c.path + "\\")
            << c.codePage << " " << c.path;
    }
}

TEST(FileNamePart, ASecondByteIsNoSeparator) {
    const std::string folder932 = kKvtListFolder932;
    EXPECT_EQ(FileNamePart(folder932 + "\\tests.exe", kCodePage932), "tests.exe");
    EXPECT_EQ(FileNamePart("C:\\\x95\\.exe", kCodePage932), "\x95\\.exe");
    EXPECT_EQ(FileNamePart("C:\\\xA5\\.dll", kCodePage950), "\xA5\\.dll");
    EXPECT_EQ(FileNamePart("C:\\\xA5\\.dll", {}), ".dll");
}

// A universal name's "\\" and its server's end, looked for a character at a
// time: the 5C of 表 (932) or 功 (950) is neither, on 1252 it is both.
TEST(FindBackslash, SkipsSecondBytesOnDoubleByteCodePages) {
    struct Case {
        const char* codePage;
        rtl::LeadBytes leadBytes;
        std::string path;
        bool doubleBackslash;
        std::size_t serverEnd;  // the first "\" from the third byte on
    };
    const std::string list932 = kKvtListFolder932;  // D:\KVT\一覧表
    const std::string work950 = kKvtWorkFolder950;  // D:\KVT\功
    constexpr auto none = std::string::npos;
    for (const Case& c : {
             Case{"932", kCodePage932, list932 + "\\tests.exe", false, 2},
             Case{"932", kCodePage932, list932 + "\\\\tests.exe", true, 2},
             Case{"932", kCodePage932, "\\\\\x95\x5C\\P\\tests.exe", true, 4},
             Case{"932", kCodePage932, "\\\\\x95\x5C", true, none},
             Case{"932", kCodePage932, "\\\\\x95", true, none},  // a lead byte with nothing after it
             Case{"950", kCodePage950, work950 + "\\tests.exe", false, 2},
             Case{"950", kCodePage950, "\\\\\xA5\x5C\xAF\xE0\\P", true, 6},
             Case{"1252", {}, list932 + "\\tests.exe", true, 2},
             Case{"1252", {}, "\\\\\x95\x5C\\P", true, 3},
             Case{"1252", {}, "", false, none},
         }) {
        EXPECT_EQ(rtl::HoldsDoubleBackslash(c.path, c.leadBytes), c.doubleBackslash) << c.codePage << " " << c.path;
        EXPECT_EQ(rtl::FindBackslash(c.path, 2, c.leadBytes), c.serverEnd) << c.codePage << " " << c.path;
    }
}
