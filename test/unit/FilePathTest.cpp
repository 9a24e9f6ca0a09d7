#include <gtest/gtest.h>

#include "common/FilePath.h"

using rtl::FileNamePart;

TEST(FileNamePart, DropsEveryFolder) {
    EXPECT_EQ(FileNamePart("C:\\Appli\\tests.exe"), "tests.exe");
    EXPECT_EQ(FileNamePart("\\\\SERVEUR\\Partage\\Appli\\tests.exe"), "tests.exe");
    EXPECT_EQ(FileNamePart("UNC\\SERVEUR\\Partage\\tests.exe"), "tests.exe");
    EXPECT_EQ(FileNamePart("C:tests.exe"), "tests.exe");
    EXPECT_EQ(FileNamePart("tests.exe"), "tests.exe");
    EXPECT_EQ(FileNamePart("/opt/prog/tests.exe"), "tests.exe");
}
