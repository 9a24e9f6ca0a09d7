#include <gtest/gtest.h>

#include "nettest/InstallationLocator.h"
#include "nettest/PathRules.h"
#include "support/CodePages.h"
#include "support/FakePlatform.h"
#include "support/Texts.h"

namespace {

using nettest::InstallationPaths;
using nettest::LocateResult;
using testing_support::FakePlatform;
using testing_support::kCodePage932;
using testing_support::kCodePage950;
using testing_support::kUnnamedFolder;

struct LocateCase {
    std::string name;
    std::function<void(FakePlatform&)> workstation;
    LocateResult result;
    InstallationPaths paths;
    std::string descriptionFile;  // where rep.ini was looked for; "" when it was not
};

void PrintTo(const LocateCase& c, std::ostream* os) { *os << c.name; }

const char* const kUncProgram = "\\\\SERVEUR\\Partage\\Appli\\tests.exe";
const char* const kUncIni = "\\\\SERVEUR\\Partage\\Appli\\rep.ini";

void WithIni(FakePlatform& p, const std::string& file, std::map<std::string, std::string> values) {
    p.files.insert(file);
    p.ini[file] = std::move(values);
}

void AppliShare(FakePlatform& p) {
    p.modulePath = kUncProgram;
    WithIni(p, kUncIni, {{"Dirs/Application", "D:\\Appli"}, {"Dirs/Banques", "D:\\Appli\\Banques"}});
}

class Locator : public ::testing::TestWithParam<LocateCase> {};

TEST_P(Locator, FindsTheInstallation) {
    FakePlatform platform;
    GetParam().workstation(platform);
    InstallationPaths paths{"old server", "old path", "old banks"};

    EXPECT_EQ(nettest::LocateInstallation(platform, paths), GetParam().result);
    EXPECT_EQ(paths.ServerName, GetParam().paths.ServerName);
    EXPECT_EQ(paths.ApplicationPath, GetParam().paths.ApplicationPath);
    EXPECT_EQ(paths.BanksPath, GetParam().paths.BanksPath);
    const std::string looked = platform.existenceChecks.empty() ? "" : platform.existenceChecks.front();
    EXPECT_EQ(looked, GetParam().descriptionFile);
}

INSTANTIATE_TEST_SUITE_P(
    Workstations, Locator,
    ::testing::Values(
        LocateCase{"LocalDiskEvenWithRepIniBeside",
                   [](FakePlatform& p) {
                       p.modulePath = "C:\\Appli\\tests.exe";
                       WithIni(p, "C:\\Appli\\rep.ini", {{"Dirs/Application", "D:\\Appli"}});
                   },
                   LocateResult::Local,
                   {},
                   ""},
        LocateCase{
            "UniversalPath", AppliShare, LocateResult::Found, {"SERVEUR", "D:\\Appli", "D:\\Appli\\Banques"}, kUncIni},
        LocateCase{"MappedDriveIsReadThroughTheUniversalPath",
                   [](FakePlatform& p) {
                       AppliShare(p);
                       p.modulePath = "Z:\\Appli\\tests.exe";
                       p.universalNames["Z:\\Appli\\tests.exe"] = kUncProgram;
                       WithIni(p, "Z:\\Appli\\rep.ini", {{"Dirs/Application", "wrong: read through Z:"}});
                   },
                   LocateResult::Found,
                   {"SERVEUR", "D:\\Appli", "D:\\Appli\\Banques"},
                   kUncIni},
        LocateCase{"MappedDriveWithoutAUniversalNameFallsBackToTheDrivesConnection",
                   [](FakePlatform& p) {
                       AppliShare(p);
                       p.modulePath = "Z:\\Appli\\tests.exe";
                       p.driveConnections["Z:"] = "\\\\SERVEUR\\Partage";
                   },
                   LocateResult::Found,
                   {"SERVEUR", "D:\\Appli", "D:\\Appli\\Banques"},
                   kUncIni},
        LocateCase{"DriveWithNeitherStaysLocal",
                   [](FakePlatform& p) { p.modulePath = "Z:\\Appli\\tests.exe"; },
                   LocateResult::Local,
                   {},
                   ""},
        LocateCase{"Windows95FamilyEnumeratesTheConnectedDisks",
                   [](FakePlatform& p) {
                       AppliShare(p);
                       p.modulePath = "z:\\Appli\\tests.exe";
                       p.windows95 = true;
                       p.universalNames["z:\\Appli\\tests.exe"] = "\\\\WRONG\\provider\\tests.exe";
                       p.connectedDisks = std::vector<nettest::DiskConnection>{
                           {"Y:", "\\\\AUTRE\\x"}, {"Z:", "\\\\SERVEUR\\Partage"}, {"z:", "\\\\SECOND\\y"}};
                   },
                   LocateResult::Found,
                   {"SERVEUR", "D:\\Appli", "D:\\Appli\\Banques"},
                   kUncIni},
        LocateCase{"Windows95FamilyWithoutEnumerationStaysLocal",
                   [](FakePlatform& p) {
                       p.modulePath = "Z:\\Appli\\tests.exe";
                       p.windows95 = true;
                       p.connectedDisks.reset();
                   },
                   LocateResult::Local,
                   {},
                   ""},
        LocateCase{"ModulePathInWinesUncForm",
                   [](FakePlatform& p) {
                       AppliShare(p);
                       p.modulePath = "UNC\\SERVEUR\\Partage\\Appli\\tests.exe";
                   },
                   LocateResult::Found,
                   {"SERVEUR", "D:\\Appli", "D:\\Appli\\Banques"},
                   kUncIni},
        LocateCase{"ModulePathInLongUncForm",
                   [](FakePlatform& p) {
                       AppliShare(p);
                       p.modulePath = "\\\\?\\UNC\\SERVEUR\\Partage\\Appli\\tests.exe";
                   },
                   LocateResult::Found,
                   {"SERVEUR", "D:\\Appli", "D:\\Appli\\Banques"},
                   kUncIni},
        LocateCase{"ModulePathInLongUncFormOfAnyCase",
                   [](FakePlatform& p) {
                       AppliShare(p);
                       p.modulePath = "\\\\?\\unc\\SERVEUR\\Partage\\Appli\\tests.exe";
                   },
                   LocateResult::Found,
                   {"SERVEUR", "D:\\Appli", "D:\\Appli\\Banques"},
                   kUncIni},
        LocateCase{"ModulePathInDeviceUncForm",
                   [](FakePlatform& p) {
                       AppliShare(p);
                       p.modulePath = "\\\\.\\UNC\\SERVEUR\\Partage\\Appli\\tests.exe";
                   },
                   LocateResult::Found,
                   {"SERVEUR", "D:\\Appli", "D:\\Appli\\Banques"},
                   kUncIni},
        LocateCase{"ModulePathInDeviceDriveForm",
                   [](FakePlatform& p) {
                       AppliShare(p);
                       p.modulePath = "\\\\.\\Z:\\Appli\\tests.exe";
                       p.universalNames["Z:\\Appli\\tests.exe"] = kUncProgram;
                   },
                   LocateResult::Found,
                   {"SERVEUR", "D:\\Appli", "D:\\Appli\\Banques"},
                   kUncIni},
        LocateCase{"ModulePathInLongDriveForm",
                   [](FakePlatform& p) {
                       AppliShare(p);
                       p.modulePath = "\\\\?\\Z:\\Appli\\tests.exe";
                       p.universalNames["Z:\\Appli\\tests.exe"] = kUncProgram;
                   },
                   LocateResult::Found,
                   {"SERVEUR", "D:\\Appli", "D:\\Appli\\Banques"},
                   kUncIni},
        LocateCase{"RootOfAShareAndANumericAddress",
                   [](FakePlatform& p) {
                       p.modulePath = "\\\\10.0.0.5\\Partage\\tests.exe";
                       WithIni(p, "\\\\10.0.0.5\\Partage\\rep.ini", {{"Dirs/Application", "E:\\KVT"}});
                   },
                   LocateResult::Found,
                   {"10.0.0.5", "E:\\KVT", ""},
                   "\\\\10.0.0.5\\Partage\\rep.ini"},
        LocateCase{"NoRepIni",
                   [](FakePlatform& p) { p.modulePath = kUncProgram; },
                   LocateResult::NoDescription,
                   {"SERVEUR", "", ""},
                   kUncIni},
        LocateCase{"RepIniWithoutTheSectionOrKeys",
                   [](FakePlatform& p) {
                       p.modulePath = kUncProgram;
                       WithIni(p, kUncIni, {{"Autre/Application", "D:\\Appli"}, {"Dirs/Autre", "x"}});
                   },
                   LocateResult::Found,
                   {"SERVEUR", "", ""},
                   kUncIni},
        LocateCase{"ValuesAreTakenAsReadWithoutTrimming",
                   [](FakePlatform& p) {
                       p.modulePath = kUncProgram;
                       WithIni(p, kUncIni, {{"Dirs/Application", " \"D:\\Appli\" "}, {"Dirs/Banques", ""}});
                   },
                   LocateResult::Found,
                   {"SERVEUR", " \"D:\\Appli\" ", ""},
                   kUncIni},
        LocateCase{"AValueIsCutAt2047Characters",
                   [](FakePlatform& p) {
                       p.modulePath = kUncProgram;
                       WithIni(p, kUncIni, {{"Dirs/Application", std::string(3000, 'a')}});
                   },
                   LocateResult::Found,
                   {"SERVEUR", std::string(2047, 'a'), ""},
                   kUncIni},
        LocateCase{"DoubledBackslashFurtherOnCountsAsNetworkWithAnEmptyServer",
                   [](FakePlatform& p) { p.modulePath = "C:\\Appli\\\\tests.exe"; },
                   LocateResult::NoDescription,
                   {"", "", ""},
                   "C:\\Appli\\\\rep.ini"},
        LocateCase{"ServerAloneGivesAnEmptyName",
                   [](FakePlatform& p) { p.modulePath = "\\\\SERVEUR"; },
                   LocateResult::NoDescription,
                   {"", "", ""},
                   "\\\\rep.ini"},
        LocateCase{"PathThatCannotBeMadeAbsoluteIsLocal",
                   [](FakePlatform& p) {
                       AppliShare(p);
                       p.fullPathFails = true;
                   },
                   LocateResult::Local,
                   {},
                   ""}),
    [](const auto& info) { return std::string(info.param.name); });

// On a double-byte code page a "\" byte may be the second byte of a
// character: 表 is 95 5C on 932, 功 is A5 5C on 950. Neither makes a local
// start a network one, nor ends a server's name. The same bytes on 1252 are
// two characters, the second a real backslash.
const std::string kList932 = "\x88\xEA\x97\x97\x95\x5C";  // 一覧表, as in kKvtListFolder932
const std::string kWork950 = "\xA5\x5C\xAF\xE0";          // 功能

LocateCase OnCodePage(const char* name, rtl::LeadBytes leadBytes, std::string program, std::string universal,
                      LocateResult result, std::string server, std::string descriptionFile) {
    auto workstation = [=](FakePlatform& p) {
        p.leadBytes = leadBytes;
        p.modulePath = program;
        if (!universal.empty()) p.universalNames[program] = universal;
        const std::string ini = (universal.empty() ? program : universal);
        const std::string besideIt = ini.substr(0, ini.size() - std::string("tests.exe").size()) + "rep.ini";
        WithIni(p, besideIt, {{"Dirs/Application", "D:\\Appli"}});
    };
    const bool found = result == LocateResult::Found;
    return LocateCase{name, workstation, result, InstallationPaths{server, found ? "D:\\Appli" : "", ""},
                      std::move(descriptionFile)};
}

INSTANTIATE_TEST_SUITE_P(
    CodePages, Locator,
    ::testing::Values(
        OnCodePage("LocalOn932", kCodePage932, "C:\\" + kList932 + "\\tests.exe", "", LocateResult::Local, "", ""),
        OnCodePage("LocalOn950", kCodePage950, "C:\\KVT\\\xA5\x5C\\tests.exe", "", LocateResult::Local, "", ""),
        OnCodePage("LocalOn1252IsTwoBackslashes", {}, "C:\\" + kList932 + "\\tests.exe", "", LocateResult::Found, "",
                   "C:\\" + kList932 + "\\rep.ini"),
        OnCodePage("UniversalOn932", kCodePage932, "\\\\SERVEUR\\Partage\\" + kList932 + "\\tests.exe", "",
                   LocateResult::Found, "SERVEUR", "\\\\SERVEUR\\Partage\\" + kList932 + "\\rep.ini"),
        OnCodePage("UniversalOn950", kCodePage950, "\\\\SERVEUR\\Partage\\" + kWork950 + "\\tests.exe", "",
                   LocateResult::Found, "SERVEUR", "\\\\SERVEUR\\Partage\\" + kWork950 + "\\rep.ini"),
        OnCodePage("ServerNamedInDoubleBytesOn932", kCodePage932, "\\\\" + kList932 + "SV\\Partage\\tests.exe", "",
                   LocateResult::Found, kList932 + "SV", "\\\\" + kList932 + "SV\\Partage\\rep.ini"),
        OnCodePage("ServerNamedInDoubleBytesOn950", kCodePage950, "\\\\\xA5\x5C\\Partage\\tests.exe", "",
                   LocateResult::Found, "\xA5\x5C", "\\\\\xA5\x5C\\Partage\\rep.ini"),
        OnCodePage("MappedOn932", kCodePage932, "Z:\\" + kList932 + "\\tests.exe",
                   "\\\\" + kList932 + "SV\\Partage\\" + kList932 + "\\tests.exe", LocateResult::Found, kList932 + "SV",
                   "\\\\" + kList932 + "SV\\Partage\\" + kList932 + "\\rep.ini"),
        OnCodePage("MappedOn950", kCodePage950, "Z:\\" + kWork950 + "\\tests.exe",
                   "\\\\\xA5\x5C\\Partage\\" + kWork950 + "\\tests.exe", LocateResult::Found, "\xA5\x5C",
                   "\\\\\xA5\x5C\\Partage\\" + kWork950 + "\\rep.ini")),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Locator, ExpandsThreeTimesAndReadsBothKeysThroughOneReader) {
    FakePlatform platform;
    AppliShare(platform);
    InstallationPaths paths;
    nettest::LocateInstallation(platform, paths);
    EXPECT_EQ(platform.fullPathCalls, 3);
    EXPECT_EQ(platform.iniReads, (std::vector<std::string>{std::string(kUncIni) + "|Dirs|Application",
                                                           std::string(kUncIni) + "|Dirs|Banques"}));
}

// Names outside the code page. A path that shows the program's folder ("?"
// for the letters the code page lacks) is one the platform names again by
// its UTF-16 form: rep.ini is looked for and read under it as under any
// other. Only what goes to the client decides: a server's name shown with
// "?", or a value of rep.ini the code page cannot hold, stops the run. A file
// name outside the code page is no obstacle either: only the folder names files.
TEST(Locator, NamesOutsideTheCodePage) {
    const std::string unnamedServer =
        "\\\\?\xD3"
        "D?\\Partage\\Appli\\";
    const std::string appliIni = "\\\\SERVEUR\\Bureaux\\Appli\\rep.ini";
    struct Case {
        const char* name;
        std::string modulePath;
        LocateResult result;
        std::string server;
        std::string folder;           // ProgramFolder
        std::string application;      // [Dirs] Application as read
        std::string descriptionFile;  // where rep.ini was looked for; "" when it was not
        std::string valueOutside{};   // "path|Section|Key" the code page cannot hold
    };
    for (const Case& c : {
             Case{"share", kUnnamedFolder + "tests.exe", LocateResult::Found, "SERVEUR", "", "D:\\Appli",
                  kUnnamedFolder + "rep.ini"},
             Case{"drive",
                  "Z:\\?\xF3"
                  "d?\\tests.exe",
                  LocateResult::Found, "SERVEUR", "", "D:\\Appli", kUnnamedFolder + "rep.ini"},
             Case{"local",
                  "C:\\?\xF3"
                  "d?\\tests.exe",
                  LocateResult::Local, "", "", "", ""},
             Case{"file name only",
                  "\\\\SERVEUR\\Bureaux\\Appli\\tests-?\xF3"
                  "d?.exe",
                  LocateResult::Found, "SERVEUR", "", "D:\\Lodz", appliIni},
             Case{"server name", unnamedServer + "tests.exe", LocateResult::UnnamedFolder,
                  "?\xD3"
                  "D?",
                  unnamedServer, "", ""},
             Case{"value", kUnnamedFolder + "tests.exe", LocateResult::ValueOutsideCodePage, "SERVEUR", "", "",
                  kUnnamedFolder + "rep.ini", kUnnamedFolder + "rep.ini|Dirs|Banques"},
         }) {
        FakePlatform platform;
        platform.modulePath = c.modulePath;
        platform.driveConnections["Z:"] = "\\\\SERVEUR\\Bureaux";
        WithIni(platform, kUnnamedFolder + "rep.ini", {{"Dirs/Application", "D:\\Appli"}});
        WithIni(platform, appliIni, {{"Dirs/Application", "D:\\Lodz"}});
        WithIni(platform, unnamedServer + "rep.ini", {{"Dirs/Application", "D:\\Appli"}});
        if (!c.valueOutside.empty()) platform.valuesOutsideCodePage.insert(c.valueOutside);
        InstallationPaths paths{"old server", "old path", "old banks", "old folder"};
        EXPECT_EQ(nettest::LocateInstallation(platform, paths), c.result) << c.name;
        EXPECT_EQ(paths.ServerName, c.server) << c.name;
        EXPECT_EQ(paths.ProgramFolder, c.folder) << c.name;
        EXPECT_EQ(paths.ApplicationPath, c.application) << c.name;
        const std::string looked = platform.existenceChecks.empty() ? "" : platform.existenceChecks.front();
        EXPECT_EQ(looked, c.descriptionFile) << c.name;
    }
}

// The DFS client is asked for a folder the code page cannot name by the form
// the platform gave, which the platform names again.
TEST(Locator, TheDfsClientIsAskedForAFolderTheCodePageCannotName) {
    FakePlatform platform;
    platform.modulePath = kUnnamedFolder + "tests.exe";
    InstallationPaths paths;
    nettest::LocateInstallation(platform, paths);
    EXPECT_EQ(platform.dfsQueries,
              (std::vector<std::string>{kUnnamedFolder.substr(0, kUnnamedFolder.size() - 1), "\\\\SERVEUR\\Bureaux"}));
}

// The DFS client is asked for the program's folder, then for each shorter
// path down to \\server\share, until it answers; never for a local start.
struct NamespaceCase {
    const char* name;
    std::function<void(FakePlatform&)> workstation;
    std::vector<std::string> queries;
    const char* entry;  // the entry found; "" for none
};

void PrintTo(const NamespaceCase& c, std::ostream* os) { *os << c.name; }

class Namespace : public ::testing::TestWithParam<NamespaceCase> {};

TEST_P(Namespace, IsAskedFromTheFolderTowardsTheShare) {
    FakePlatform platform;
    GetParam().workstation(platform);
    InstallationPaths paths;
    paths.Namespace = nettest::DfsEntry{"left over", {{"OLD", "x", true}}};
    nettest::LocateInstallation(platform, paths);
    EXPECT_EQ(platform.dfsQueries, GetParam().queries);
    EXPECT_EQ(paths.Namespace.Path, GetParam().entry);
    EXPECT_EQ(paths.Namespace.Targets.size(), paths.Namespace.Path.empty() ? 0u : 1u);
}

void Entry(FakePlatform& p, const std::string& path) { p.dfsEntries[path] = {path, {{"FS02", "Appli", true}}}; }

const char* const kDeepProgram = "\\\\corp.example\\Partages\\Logiciels\\Appli\\tests.exe";

INSTANTIATE_TEST_SUITE_P(
    Folders, Namespace,
    ::testing::Values(
        NamespaceCase{"NoNamespace", AppliShare, {"\\\\SERVEUR\\Partage\\Appli", "\\\\SERVEUR\\Partage"}, ""},
        NamespaceCase{"TheFolderIsALink",
                      [](FakePlatform& p) {
                          AppliShare(p);
                          Entry(p, "\\\\SERVEUR\\Partage\\Appli");
                      },
                      {"\\\\SERVEUR\\Partage\\Appli"},
                      "\\\\SERVEUR\\Partage\\Appli"},
        NamespaceCase{"ALinkAboveTheFolder",
                      [](FakePlatform& p) {
                          p.modulePath = kDeepProgram;
                          Entry(p, "\\\\corp.example\\Partages\\Logiciels");
                      },
                      {"\\\\corp.example\\Partages\\Logiciels\\Appli", "\\\\corp.example\\Partages\\Logiciels"},
                      "\\\\corp.example\\Partages\\Logiciels"},
        NamespaceCase{"TheRoot",
                      [](FakePlatform& p) {
                          p.modulePath = kDeepProgram;
                          Entry(p, "\\\\corp.example\\Partages");
                      },
                      {"\\\\corp.example\\Partages\\Logiciels\\Appli", "\\\\corp.example\\Partages\\Logiciels",
                       "\\\\corp.example\\Partages"},
                      "\\\\corp.example\\Partages"},
        NamespaceCase{"ThroughAMappedDrive",
                      [](FakePlatform& p) {
                          p.modulePath = "Z:\\Appli\\tests.exe";
                          p.universalNames["Z:\\Appli\\tests.exe"] = "\\\\NS01\\Partages\\Appli\\tests.exe";
                          Entry(p, "\\\\NS01\\Partages\\Appli");
                      },
                      {"\\\\NS01\\Partages\\Appli"},
                      "\\\\NS01\\Partages\\Appli"},
        NamespaceCase{"ProgramAtTheShareRoot",
                      [](FakePlatform& p) { p.modulePath = "\\\\SERVEUR\\Partage\\tests.exe"; },
                      {"\\\\SERVEUR\\Partage"},
                      ""},
        NamespaceCase{"DoubleByteFolderName",
                      [](FakePlatform& p) {
                          p.leadBytes = rtl::LeadBytes{{0x95, 0x95}};
                          // 0x95 0x5C is one character whose second byte looks like a backslash.
                          p.modulePath = "\\\\S\\P\\\x95\\\\tests.exe";
                          Entry(p, "\\\\S\\P");
                      },
                      {"\\\\S\\P\\\x95\\", "\\\\S\\P"},
                      "\\\\S\\P"},
        NamespaceCase{"DoubleByteServerName",
                      [](FakePlatform& p) {
                          p.leadBytes = kCodePage932;
                          // \\一覧表SV\Partage\Appli: the 5C of 表 does not end the server's name.
                          p.modulePath = "\\\\\x88\xEA\x97\x97\x95\x5CSV\\Partage\\Appli\\tests.exe";
                      },
                      {"\\\\\x88\xEA\x97\x97\x95\x5CSV\\Partage\\Appli", "\\\\\x88\xEA\x97\x97\x95\x5CSV\\Partage"},
                      ""},
        NamespaceCase{"LocalStart", [](FakePlatform& p) { p.modulePath = "C:\\Appli\\tests.exe"; }, {}, ""},
        NamespaceCase{
            "DriveLetterAndDoubleBackslash", [](FakePlatform& p) { p.modulePath = "C:\\Appli\\\\tests.exe"; }, {}, ""},
        NamespaceCase{"NoShare", [](FakePlatform& p) { p.modulePath = "\\\\SERVEUR\\tests.exe"; }, {}, ""},
        NamespaceCase{"NoServer", [](FakePlatform& p) { p.modulePath = "\\\\\\Partage\\tests.exe"; }, {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PathRules, CopyClipsAsTheRunTimeLibraryDoes) {
    EXPECT_EQ(nettest::Copy("abcdef", 3, 100), "cdef");
    EXPECT_EQ(nettest::Copy("abcdef", 0, 2), "ab");
    EXPECT_EQ(nettest::Copy("abcdef", -5, 2), "ab");
    EXPECT_EQ(nettest::Copy("abcdef", 7, 1), "");
    EXPECT_EQ(nettest::Copy("abcdef", 2, -1), "");
    EXPECT_EQ(nettest::Copy("ab", 3, 5), "");
    EXPECT_EQ(nettest::Pos("\\", "ab\\c"), 3u);
    EXPECT_EQ(nettest::Pos("\\", "abc"), 0u);
}

TEST(PathRules, DirectoryPartSkipsTrailBytesOfDoubleByteCharacters) {
    FakePlatform platform;
    EXPECT_EQ(nettest::ExtractFilePath(platform, "\\\\S\\P\\a.exe"), "\\\\S\\P\\");
    EXPECT_EQ(nettest::ExtractFilePath(platform, "C:a.exe"), "C:");
    EXPECT_EQ(nettest::ExtractFilePath(platform, "a.exe"), "");
    platform.leadBytes = {{0x95, 0x95}};
    // 0x95 0x5C is one character whose second byte looks like a backslash.
    EXPECT_EQ(nettest::ExtractFilePath(platform, "\\\\S\\P\\\x95\\x.exe"), "\\\\S\\P\\");
}

}  // namespace
