#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ImageMachine.h"
#include "platform/LibrarySearch.h"
#include "support/CodePages.h"

namespace platform {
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

TEST(LibraryPaths, FolderOfFileAndFileInFolder) {
    struct Case {
        const char* file;
        const char* folder;
    };
    for (const Case& c : {Case{"C:\\Appli\\tests.exe", "C:\\Appli"}, Case{"C:\\tests.exe", "C:\\"},
                          Case{"\\\\SRV\\Partage\\Appli\\tests.exe", "\\\\SRV\\Partage\\Appli"},
                          Case{"d:/outils/tests.exe", "d:/outils"}, Case{"tests.exe", ""}}) {
        EXPECT_EQ(FolderOfFile(c.file), c.folder) << c.file;
    }
    struct Join {
        const char* folder;
        const char* path;
    };
    for (const Join& c :
         {Join{"C:\\Outils", "C:\\Outils\\gds32.dll"}, Join{"C:\\Outils\\", "C:\\Outils\\gds32.dll"},
          Join{"C:\\Outils\\\\", "C:\\Outils\\gds32.dll"}, Join{"C:\\", "C:\\gds32.dll"},
          Join{"d:/outils/", "d:\\outils\\gds32.dll"}, Join{"\\\\SRV\\Partage", "\\\\SRV\\Partage\\gds32.dll"}}) {
        EXPECT_EQ(FileInFolder(c.folder, "gds32.dll"), c.path) << c.folder;
    }
}

TEST(SearchFolders, TheOrdinaryOrderWithoutTheCurrentDirectory) {
    const SearchPlaces places{"\\\\SRV\\Partage\\Appli", "C:\\Windows\\system32", "C:\\Windows",
                              "C:\\p1;bin;\"C:\\Program Files\\Firebird\";C:\\p2"};
    EXPECT_EQ(SearchFolders(places), (Folders{"\\\\SRV\\Partage\\Appli", "C:\\Windows\\system32", "C:\\Windows\\System",
                                              "C:\\Windows", "C:\\p1", "C:\\Program Files\\Firebird", "C:\\p2"}));
}

TEST(SearchFolders, EachFolderOnceAndNothingRelative) {
    // PATH names the system folders again, in other letter cases and slashes;
    // a place the system did not give, or a relative one, is no folder to search.
    EXPECT_EQ(SearchFolders({"C:\\Appli", "C:\\WINDOWS\\system32", "C:\\Windows",
                             "c:\\windows\\System32\\;C:/Windows;C:\\Appli\\;C:\\p1;c:\\P1;C:\\Windows\\system"}),
              (Folders{"C:\\Appli", "C:\\WINDOWS\\system32", "C:\\Windows\\System", "C:\\Windows", "C:\\p1"}));
    EXPECT_EQ(SearchFolders({"", "", "", "C:\\p1"}), (Folders{"C:\\p1"}));
    EXPECT_EQ(SearchFolders({"UNC\\SRV\\Partage", "system32", "C:", ""}), Folders{});
}

TEST(FolderOnDisk, TheRedirectedSystemFolderWhereTheSystemSendsTheProgram) {
    struct Case {
        const char* folder;
        const char* redirected;  // the redirected system folder, "" without redirection
        const char* onDisk;
    };
    for (const Case& c : {Case{"C:\\Windows\\system32", "C:\\Windows\\SysWOW64", "C:\\Windows\\SysWOW64"},
                          Case{"c:/windows/System32/", "C:\\Windows\\SysWOW64", "C:\\Windows\\SysWOW64"},
                          Case{"C:\\Windows\\system32", "", "C:\\Windows\\system32"},
                          Case{"C:\\Windows", "C:\\Windows\\SysWOW64", "C:\\Windows"},
                          Case{"\\\\SRV\\Partage\\Appli", "C:\\Windows\\SysWOW64", "\\\\SRV\\Partage\\Appli"}}) {
        EXPECT_EQ(FolderOnDisk(c.folder, "C:\\Windows\\system32", c.redirected), c.onDisk)
            << c.folder << " with " << c.redirected;
    }
}

// Files as the system would answer for them: a missing path is no file.
class FakeFiles final : public LibraryFiles {
public:
    struct File {
        unsigned long error = 0;  // 0: it loads
        std::vector<unsigned char> head;
    };
    std::map<std::string, File> files;
    mutable std::vector<std::string> tried;  // every call, "exists", "load" or "head" and the path

    bool IsFile(const std::string& path) const override {
        tried.push_back("exists " + path);
        return files.count(path) != 0;
    }
    bool Load(const std::string& path, unsigned long& errorCode, std::string& errorText) override {
        tried.push_back("load " + path);
        const File& file = files.at(path);
        if (file.error == 0) return true;
        errorCode = file.error;
        errorText = "system text " + std::to_string(file.error);
        return false;
    }
    std::vector<unsigned char> Head(const std::string& path, std::size_t size) const override {
        tried.push_back("head " + path);
        EXPECT_EQ(size, kImageHeadSize);
        return files.at(path).head;
    }
};

// The first bytes of a PE file: "MZ", the header at 0x80, "PE\0\0", the machine.
std::vector<unsigned char> PeHead(std::uint16_t machine) {
    std::vector<unsigned char> head(0x100, 0);
    head[0] = 'M', head[1] = 'Z', head[0x3C] = 0x80;
    head[0x80] = 'P', head[0x81] = 'E';
    head[0x84] = static_cast<unsigned char>(machine & 0xFF), head[0x85] = static_cast<unsigned char>(machine >> 8);
    return head;
}

constexpr std::uint16_t kOtherMachine = kProgramMachine == kMachineI386 ? kMachineAmd64 : kMachineI386;
const Folders kFolders{"C:\\Appli", "C:\\Windows\\system32", "C:\\p1\\", "C:\\p2"};

TEST(SearchAndLoad, TheFirstFileThatLoadsAndNothingAfterIt) {
    FakeFiles files;
    files.files["C:\\p1\\gds32.dll"] = {};
    files.files["C:\\p2\\gds32.dll"] = {};
    LoadFailure failure;
    EXPECT_EQ(SearchAndLoad(kFolders, "gds32.dll", files, failure), "C:\\p1\\gds32.dll");
    EXPECT_EQ(files.tried, (Folders{"exists C:\\Appli\\gds32.dll", "exists C:\\Windows\\system32\\gds32.dll",
                                    "exists C:\\p1\\gds32.dll", "load C:\\p1\\gds32.dll"}));
}

// A folder of PATH whose last character's second byte is 0x5C keeps that
// byte: its file is looked for in it, not in a folder one byte shorter.
TEST(SearchAndLoad, FoldersEndingInADoubleByteCharacter) {
    using namespace testing_support;
    for (const auto& [leadBytes, folder] : {std::pair{kCodePage932, std::string(kKvtListFolder932)},
                                            std::pair{kCodePage950, std::string(kKvtWorkFolder950)}}) {
        const std::string file = folder + "\\gds32.dll";
        EXPECT_EQ(FileInFolder(folder, "gds32.dll", leadBytes), file);
        EXPECT_EQ(FileInFolder(folder + "\\", "gds32.dll", leadBytes), file);
        EXPECT_EQ(FolderOfFile(folder + "\\tests.exe", leadBytes), folder);
        EXPECT_EQ(SearchFolders({"C:\\Appli", "", "", folder + ";" + folder + "\\"}, leadBytes),
                  (Folders{"C:\\Appli", folder}));

        FakeFiles files;
        files.files[file] = {};
        LoadFailure failure;
        EXPECT_EQ(SearchAndLoad({folder}, "gds32.dll", files, failure, leadBytes), file);
    }
}

// Letter case aside only for single-byte letters: on code page 932, ア (0x83
// 0x41) and ヂ (0x83 0x61) are two folders, not one in two letter cases.
TEST(SearchFolders, SecondBytesAreNoLetters) {
    EXPECT_EQ(
        SearchFolders({"C:\\Appli", "", "", "C:\\\x83\x41;C:\\\x83\x61;c:\\\x83\x41"}, testing_support::kCodePage932),
        (Folders{"C:\\Appli", "C:\\\x83\x41", "C:\\\x83\x61"}));
}

TEST(SearchAndLoad, PassesOverAClientOfTheOtherArchitecture) {
    FakeFiles files;
    files.files["C:\\Appli\\gds32.dll"] = {kBadImageFormat, PeHead(kOtherMachine)};
    files.files["C:\\p2\\gds32.dll"] = {};
    LoadFailure failure;
    EXPECT_EQ(SearchAndLoad(kFolders, "gds32.dll", files, failure), "C:\\p2\\gds32.dll");
}

TEST(SearchAndLoad, OnlyClientsOfTheOtherArchitectureNameTheFirstOne) {
    FakeFiles files;
    files.files["C:\\Windows\\system32\\gds32.dll"] = {kBadImageFormat, PeHead(kOtherMachine)};
    files.files["C:\\p1\\gds32.dll"] = {kBadImageFormat, PeHead(kMachineArm64)};
    LoadFailure failure;
    EXPECT_EQ(SearchAndLoad(kFolders, "gds32.dll", files, failure), std::nullopt);
    EXPECT_EQ(failure.kind, LoadFailure::Kind::NotForThisProgram);
    EXPECT_EQ(failure.folder, "C:\\Windows\\system32");
    EXPECT_EQ(failure.machine, kOtherMachine);
    EXPECT_EQ(failure.programMachine, kProgramMachine);
    EXPECT_EQ(failure.errorCode, kBadImageFormat);
    EXPECT_EQ(files.tried.back(), "exists C:\\p2\\gds32.dll");  // searched to the end

    // A file that holds no PE header has no machine to name.
    FakeFiles unreadable;
    unreadable.files["C:\\p2\\gds32.dll"] = {kBadImageFormat, {'M', 'Z'}};
    EXPECT_EQ(SearchAndLoad(kFolders, "gds32.dll", unreadable, failure), std::nullopt);
    EXPECT_EQ(failure.kind, LoadFailure::Kind::NotForThisProgram);
    EXPECT_EQ(failure.folder, "C:\\p2");
    EXPECT_EQ(failure.machine, std::nullopt);
}

TEST(SearchAndLoad, AFileThatFailsOtherwiseEndsTheSearch) {
    // As the system's own search: the first file found is the one, and a
    // missing dependency of it is its failure.
    FakeFiles files;
    files.files["C:\\Appli\\gds32.dll"] = {kBadImageFormat, PeHead(kOtherMachine)};
    files.files["C:\\Windows\\system32\\gds32.dll"] = {126, {}};
    files.files["C:\\p2\\gds32.dll"] = {};
    LoadFailure failure;
    EXPECT_EQ(SearchAndLoad(kFolders, "gds32.dll", files, failure), std::nullopt);
    EXPECT_EQ(failure.kind, LoadFailure::Kind::CannotLoad);
    EXPECT_EQ(failure.folder, "C:\\Windows\\system32");
    EXPECT_EQ(failure.file, "C:\\Windows\\system32\\gds32.dll");
    EXPECT_EQ(failure.errorCode, 126u);
    EXPECT_EQ(failure.reason, "system text 126");
    EXPECT_EQ(files.tried.back(), "load C:\\Windows\\system32\\gds32.dll");
}

TEST(SearchAndLoad, NothingFound) {
    FakeFiles files;
    LoadFailure failure;
    failure.kind = LoadFailure::Kind::CannotLoad;  // left from elsewhere: replaced
    EXPECT_EQ(SearchAndLoad(kFolders, "gds32.dll", files, failure), std::nullopt);
    EXPECT_EQ(failure.kind, LoadFailure::Kind::NotFound);
    EXPECT_EQ(failure.folder, "");
    EXPECT_EQ(files.tried.size(), kFolders.size());
}

TEST(NameWhereItLies, TheFolderAndTheFileWhereTheSystemSendsTheProgram) {
    // A client found through the system folder's ordinary name that fails to
    // load lies in SysWOW64 for the 32-bit program on 64-bit Windows.
    struct Case {
        const char* folder;
        const char* file;
        const char* redirected;
        const char* folderShown;
        const char* fileShown;
    };
    for (const Case& c : {Case{"C:\\Windows\\system32", "C:\\Windows\\system32\\gds32.dll", "C:\\Windows\\SysWOW64",
                               "C:\\Windows\\SysWOW64", "C:\\Windows\\SysWOW64\\gds32.dll"},
                          Case{"c:\\windows\\System32\\", "c:\\windows\\System32\\gds32.dll", "C:\\Windows\\SysWOW64",
                               "C:\\Windows\\SysWOW64", "C:\\Windows\\SysWOW64\\gds32.dll"},
                          Case{"C:\\Windows\\system32", "C:\\Windows\\system32\\gds32.dll", "", "C:\\Windows\\system32",
                               "C:\\Windows\\system32\\gds32.dll"},
                          Case{"C:\\p1", "C:\\p1\\gds32.dll", "C:\\Windows\\SysWOW64", "C:\\p1", "C:\\p1\\gds32.dll"},
                          Case{"", "", "C:\\Windows\\SysWOW64", "", ""}}) {
        LoadFailure failure;
        failure.kind = *c.folder ? LoadFailure::Kind::CannotLoad : LoadFailure::Kind::NotFound;
        failure.folder = c.folder;
        failure.file = c.file;
        NameWhereItLies(failure, "C:\\Windows\\system32", c.redirected);
        EXPECT_EQ(failure.folder, c.folderShown) << c.folder << " with " << c.redirected;
        EXPECT_EQ(failure.file, c.fileShown) << c.folder << " with " << c.redirected;
    }
}

TEST(LookInNativeSystemFolder, AClientOfAnotherMachineInTheRealSystemFolder) {
    // The 64-bit client installed in the real System32, which the 32-bit
    // program sees only as Sysnative.
    constexpr char kNative[] = "C:\\Windows\\Sysnative";
    constexpr char kInNative[] = "C:\\Windows\\Sysnative\\gds32.dll";
    struct Case {
        const char* name;
        std::optional<std::vector<unsigned char>> native;  // the file there, when there is one
        LoadFailure::Kind before;
        LoadFailure::Kind after;
    };
    const Case cases[] = {
        {"other machine", PeHead(kOtherMachine), LoadFailure::Kind::NotFound, LoadFailure::Kind::NotForThisProgram},
        {"this program's machine", PeHead(kProgramMachine), LoadFailure::Kind::NotFound, LoadFailure::Kind::NotFound},
        {"no PE header", std::vector<unsigned char>{'M', 'Z'}, LoadFailure::Kind::NotFound,
         LoadFailure::Kind::NotFound},
        {"no file", std::nullopt, LoadFailure::Kind::NotFound, LoadFailure::Kind::NotFound},
        // One of another machine was found in the search already: it is the one named.
        {"found before", PeHead(kOtherMachine), LoadFailure::Kind::NotForThisProgram,
         LoadFailure::Kind::NotForThisProgram},
    };
    for (const Case& c : cases) {
        FakeFiles files;
        if (c.native) files.files[kInNative] = {kBadImageFormat, *c.native};
        LoadFailure failure;
        failure.kind = c.before;
        if (c.before != LoadFailure::Kind::NotFound) failure.folder = "C:\\Appli";
        LookInNativeSystemFolder(kNative, "C:\\Windows\\system32", "gds32.dll", files, failure);
        EXPECT_EQ(failure.kind, c.after) << c.name;
        if (c.before == LoadFailure::Kind::NotFound && c.after == LoadFailure::Kind::NotForThisProgram) {
            EXPECT_EQ(failure.folder, "C:\\Windows\\system32") << c.name;
            EXPECT_EQ(failure.file, "C:\\Windows\\system32\\gds32.dll") << c.name;
            EXPECT_EQ(failure.machine, kOtherMachine) << c.name;
            EXPECT_EQ(failure.errorCode, kBadImageFormat) << c.name;
        } else {
            EXPECT_EQ(failure.folder, c.before == LoadFailure::Kind::NotFound ? "" : "C:\\Appli") << c.name;
        }
        for (const std::string& call : files.tried) EXPECT_NE(call.rfind("load ", 0), 0u) << c.name << ": " << call;
    }
    // Without redirection there is no such folder to look at.
    FakeFiles files;
    files.files[kInNative] = {kBadImageFormat, PeHead(kOtherMachine)};
    LoadFailure failure;
    LookInNativeSystemFolder("", "C:\\Windows\\system32", "gds32.dll", files, failure);
    EXPECT_EQ(failure.kind, LoadFailure::Kind::NotFound);
    EXPECT_TRUE(files.tried.empty());
}

TEST(ImageMachine, ReadsTheMachineOfAPeHeader) {
    EXPECT_EQ(ImageMachine(PeHead(kMachineI386)), kMachineI386);
    EXPECT_EQ(ImageMachine(PeHead(kMachineAmd64)), kMachineAmd64);
    EXPECT_EQ(ImageMachine(PeHead(kMachineArm64)), kMachineArm64);
    EXPECT_EQ(MachineBits(kMachineI386), 32);
    EXPECT_EQ(MachineBits(kMachineAmd64), 64);
    EXPECT_EQ(MachineBits(0x01C4), 0);  // ARMNT: not a size this program tells

    // The header ends exactly at the end of the bytes read.
    std::vector<unsigned char> tight = PeHead(kMachineAmd64);
    tight.resize(0x86);
    EXPECT_EQ(ImageMachine(tight), kMachineAmd64);
}

TEST(ImageMachine, NothingWithoutAWholeHeader) {
    const auto with = [](auto change) {
        std::vector<unsigned char> head = PeHead(kMachineAmd64);
        change(head);
        return ImageMachine(head);
    };
    EXPECT_EQ(ImageMachine({}), std::nullopt);
    EXPECT_EQ(with([](auto& h) { h[1] = 'X'; }), std::nullopt);      // not "MZ"
    EXPECT_EQ(with([](auto& h) { h.resize(0x3F); }), std::nullopt);  // no room for the offset
    EXPECT_EQ(with([](auto& h) { h.resize(0x85); }), std::nullopt);  // machine cut in half
    EXPECT_EQ(with([](auto& h) { h[0x82] = 'x'; }), std::nullopt);   // not "PE\0\0"
    EXPECT_EQ(with([](auto& h) { h[0x3C] = 0xFB; }), std::nullopt);  // header past the end
    // An offset close to 2^32 would wrap to a small one in 32-bit arithmetic.
    EXPECT_EQ(with([](auto& h) { h[0x3C] = 0xFC, h[0x3D] = h[0x3E] = h[0x3F] = 0xFF; }), std::nullopt);
    EXPECT_EQ(with([](auto& h) { h[0x3C] = 0xFA, h[0x3D] = h[0x3E] = h[0x3F] = 0xFF; }), std::nullopt);
}

// A PE header of `magic` (0x10B PE32, 0x20B PE32+) whose optional header holds `base`.
std::vector<unsigned char> ImageHead(std::uint16_t magic, std::uint64_t base) {
    std::vector<unsigned char> head = PeHead(magic == 0x10B ? kMachineI386 : kMachineAmd64);
    const std::size_t optional = 0x80 + 24;
    head[optional] = static_cast<unsigned char>(magic & 0xFF),
    head[optional + 1] = static_cast<unsigned char>(magic >> 8);
    const std::size_t field = optional + (magic == 0x10B ? 28 : 24);
    for (std::size_t i = 0; i < (magic == 0x10B ? 4u : 8u); ++i)
        head[field + i] = static_cast<unsigned char>(base >> (8 * i));
    return head;
}

TEST(ImagePreferredBase, TheAddressAtThePreferredBaseInBothWidths) {
    // The start-up box's address with the image loaded elsewhere by ASLR: the
    // same address in every start, the one the link map gives.
    struct Case {
        std::uint16_t magic;
        std::uint64_t preferred, loadedAt, address, atPreferred;
    };
    const Case cases[] = {
        {0x10B, 0x00400000, 0x00F10000, 0x00F2A3B4, 0x0041A3B4},                    // PE32 moved up
        {0x10B, 0x00400000, 0x00400000, 0x0041A3B4, 0x0041A3B4},                    // PE32 at its base
        {0x10B, 0x10000000, 0x00230000, 0x00231000, 0x10001000},                    // PE32 moved down
        {0x10B, 0xFFFF0000, 0x00400000, 0x00400010, 0xFFFF0010},                    // PE32 at the top
        {0x20B, 0x140000000, 0x7FF6A1B20000, 0x7FF6A1B3C0DE, 0x14001C0DE},          // PE32+ moved up
        {0x20B, 0x140000000, 0x140000000, 0x14001C0DE, 0x14001C0DE},                // PE32+ at its base
        {0x20B, 0x7FF700000000, 0x00010000, 0x00012345, 0x7FF700002345},            // PE32+ moved down
        {0x20B, 0xFFFFFFFF00000000, 0x140000000, 0x140000020, 0xFFFFFFFF00000020},  // PE32+ above 4 GiB
    };
    for (const Case& c : cases) {
        const auto base = ImagePreferredBase(ImageHead(c.magic, c.preferred));
        ASSERT_EQ(base, c.preferred) << std::hex << c.magic;
        EXPECT_EQ(AddressAtPreferredBase(c.address, c.loadedAt, *base), c.atPreferred) << std::hex << c.address;
    }
}

TEST(ImagePreferredBase, NothingWithoutAWholeField) {
    EXPECT_EQ(ImagePreferredBase(PeHead(kMachineAmd64)), std::nullopt);  // no optional header magic
    std::vector<unsigned char> rom = ImageHead(0x20B, 0x140000000);
    rom[0x80 + 24] = 0x07, rom[0x80 + 25] = 0x01;  // a ROM image's magic
    EXPECT_EQ(ImagePreferredBase(rom), std::nullopt);
    for (const std::uint16_t magic : {std::uint16_t{0x10B}, std::uint16_t{0x20B}}) {
        std::vector<unsigned char> cut = ImageHead(magic, 0x00400000);
        const std::size_t end = 0x80 + 24 + 32;  // ImageBase ends 32 bytes into either optional header
        cut.resize(end);
        EXPECT_EQ(ImagePreferredBase(cut), 0x00400000u) << magic;  // the field ends at the end of the bytes
        cut.pop_back();
        EXPECT_EQ(ImagePreferredBase(cut), std::nullopt) << magic;
    }
}

}  // namespace
}  // namespace platform
