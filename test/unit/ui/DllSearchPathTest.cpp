#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/DllSearch.h"

namespace platform::win32 {
namespace {

using Folders = std::vector<std::string>;

TEST(AbsoluteFoldersOfPath, KeepsDriveAndUniversalFoldersInOrder) {
    EXPECT_EQ(AbsoluteFoldersOfPath("C:\\Windows\\system32;C:\\Windows;\\\\SERVEUR\\Partage\\bin"),
              (Folders{"C:\\Windows\\system32", "C:\\Windows", "\\\\SERVEUR\\Partage\\bin"}));
    EXPECT_EQ(AbsoluteFoldersOfPath("d:/outils"), (Folders{"d:/outils"}));
}

TEST(AbsoluteFoldersOfPath, LeavesOutWhatDependsOnTheCurrentDirectory) {
    // relative, drive-relative, root-relative and "." entries would search
    // wherever the program happens to be started from
    EXPECT_EQ(AbsoluteFoldersOfPath(".;bin;C:bin;\\bin;..\\lib;C:;C:\\ok"), (Folders{"C:\\ok"}));
}

TEST(AbsoluteFoldersOfPath, StripsQuotesAndBlanksAndSkipsEmptyEntries) {
    EXPECT_EQ(AbsoluteFoldersOfPath(";;\"C:\\Program Files\\Firebird\";  C:\\Outils ;"),
              (Folders{"C:\\Program Files\\Firebird", "C:\\Outils"}));
    EXPECT_EQ(AbsoluteFoldersOfPath(""), Folders{});
}

}  // namespace
}  // namespace platform::win32
