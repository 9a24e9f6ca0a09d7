#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ui/FormLayout.h"
#include "ui/Layout.h"

namespace ui {
namespace {

using testing::HasSubstr;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The main window's layout as the program embeds it (resource TFORM1).
class MainWindowLayout : public testing::Test {
protected:
    const LayoutObject form = ParseLayout(ReadFile(std::filesystem::path(RESOURCES_DIR) / "layout" / "TFORM1.dfm"));
    const FormSettings settings = ReadFormSettings(form);
};

TEST_F(MainWindowLayout, HoldsTheWindowSettings) {
    EXPECT_EQ(form.name, "Form1");
    EXPECT_EQ(form.className, "TForm1");
    EXPECT_EQ(settings.caption, "Tests r\xE9seau logiciels KVT Krovan");
    EXPECT_EQ(settings.clientSize, (Size{723, 410}));
    EXPECT_EQ(settings.border, FormBorder::Sizeable);
    EXPECT_TRUE(settings.systemMenu);
    EXPECT_TRUE(settings.minimizeBox);
    EXPECT_FALSE(settings.maximizeBox);
    EXPECT_EQ(settings.position, FormPosition::DesktopCentre);
    EXPECT_EQ(settings.designedPlace, (Point{222, 197}));
    EXPECT_EQ(settings.colour, syscolour::kBtnFace);
    EXPECT_EQ(settings.font,
              (FontSettings{"Arial", -13, false, false, false, false, kDefaultCharset, syscolour::kWindowText}));
    EXPECT_EQ(settings.pixelsPerInch, 96);
    EXPECT_EQ(settings.textHeight, 16);
}

TEST_F(MainWindowLayout, ListsTheFiveComponentsInCreationOrder) {
    std::vector<std::string> components;
    for (const LayoutObject& child : form.children) components.push_back(child.name + ": " + child.className);
    EXPECT_EQ(components,
              (std::vector<std::string>{"BoutonTests: TSpeedButton", "BoutonFermer: TSpeedButton", "Memo1: TMemo",
                                        "IBDatabase1: TIBDatabase", "IBTransaction1: TIBTransaction"}));
}

TEST_F(MainWindowLayout, HoldsTheButtons) {
    const SpeedButtonSettings tests = ReadSpeedButtonSettings(form.Child("BoutonTests"), settings.font);
    EXPECT_EQ(tests.bounds, (Bounds{8, 353, 161, 49}));
    EXPECT_EQ(tests.caption, "D\xE9marrer les &tests");
    EXPECT_EQ(tests.hint, "D\xE9marrer les tests");
    EXPECT_TRUE(tests.showHint);
    EXPECT_TRUE(tests.ownFont);
    EXPECT_EQ(tests.font,
              (FontSettings{"Arial", -13, true, false, false, false, kDefaultCharset, syscolour::kWindowText}));
    EXPECT_EQ(tests.glyph, "GLYPH_BOUTONTESTS");
    EXPECT_EQ(tests.onClick, "BoutonTestsClick");

    const SpeedButtonSettings quit = ReadSpeedButtonSettings(form.Child("BoutonFermer"), settings.font);
    EXPECT_EQ(quit.bounds, (Bounds{554, 353, 161, 49}));
    EXPECT_EQ(quit.caption, "&Quitter");
    EXPECT_EQ(quit.hint, "Quitter l'application");
    EXPECT_TRUE(quit.showHint);
    EXPECT_FALSE(quit.ownFont);
    EXPECT_EQ(quit.font, settings.font);
    EXPECT_EQ(quit.glyph, "GLYPH_BOUTONFERMER");
    EXPECT_EQ(quit.onClick, "BoutonFermerClick");
}

TEST_F(MainWindowLayout, HoldsTheReportArea) {
    const MemoSettings memo = ReadMemoSettings(form.Child("Memo1"), settings.font);
    EXPECT_EQ(memo.bounds, (Bounds{8, 8, 707, 339}));
    EXPECT_TRUE(memo.readOnly);
    EXPECT_EQ(memo.scrollBars, ScrollBars::Vertical);
    EXPECT_TRUE(memo.wordWrap);
    EXPECT_EQ(memo.tabOrder, 0);
    EXPECT_EQ(memo.colour, syscolour::kWindow);
    EXPECT_FALSE(memo.ownFont);
    EXPECT_EQ(memo.font, settings.font);
}

TEST_F(MainWindowLayout, LinksTheConnectionPair) {
    const LayoutObject& database = form.Child("IBDatabase1");
    EXPECT_FALSE(database.Boolean("LoginPrompt", true));
    EXPECT_EQ(database.Identifier("DefaultTransaction"), "IBTransaction1");
    EXPECT_EQ(form.Child("IBTransaction1").Identifier("DefaultDatabase"), "IBDatabase1");

    const DatabaseSettings databaseSettings = ReadDatabaseSettings(database);
    EXPECT_FALSE(databaseSettings.loginPrompt);
    EXPECT_EQ(databaseSettings.defaultTransaction, "IBTransaction1");
    EXPECT_EQ(ReadTransactionSettings(form.Child("IBTransaction1")).defaultDatabase, "IBDatabase1");
}

TEST_F(MainWindowLayout, LeavesEightPixelMarginsAndSixBetweenReportAndButtons) {
    const Bounds memo = ReadMemoSettings(form.Child("Memo1"), settings.font).bounds;
    const Bounds quit = ReadSpeedButtonSettings(form.Child("BoutonFermer"), settings.font).bounds;
    EXPECT_EQ(settings.clientSize.width - (memo.left + memo.width), 8);
    EXPECT_EQ(settings.clientSize.width - (quit.left + quit.width), 8);
    EXPECT_EQ(settings.clientSize.height - (quit.top + quit.height), 8);
    EXPECT_EQ(quit.top - (memo.top + memo.height), 6);
}

// The reads that TForm1 makes of its layout, in its order: the form's
// settings, each component by its name and class, then the refusal of what no
// reader looked up.
void ReadAsTheMainWindow(const LayoutObject& form) {
    const FormSettings settings = ReadFormSettings(form);
    ReadSpeedButtonSettings(form.Child("BoutonTests", "TSpeedButton"), settings.font);
    ReadSpeedButtonSettings(form.Child("BoutonFermer", "TSpeedButton"), settings.font);
    ReadMemoSettings(form.Child("Memo1", "TMemo"), settings.font);
    ReadDatabaseSettings(form.Child("IBDatabase1", "TIBDatabase"));
    ReadTransactionSettings(form.Child("IBTransaction1", "TIBTransaction"));
    form.RefuseUnread();
}

std::string MainWindowFailure(const std::string& text) {
    try {
        ReadAsTheMainWindow(ParseLayout(text));
    } catch (const ELayoutError& failure) {
        return failure.Message();
    }
    return "(no failure)";
}

// The real layout with one line replaced; the line must be there.
std::string ShippedLayoutWith(const std::string& line, const std::string& replacement) {
    std::string text = ReadFile(std::filesystem::path(RESOURCES_DIR) / "layout" / "TFORM1.dfm");
    const std::size_t at = text.find("\n" + line + "\n");
    if (at == std::string::npos)
        ADD_FAILURE() << "no line \"" << line << "\" in TFORM1.dfm";
    else
        text.replace(at + 1, line.size(), replacement);
    return text;
}

TEST_F(MainWindowLayout, EveryPropertyAndComponentItGivesIsOneTheWindowReads) {
    ASSERT_EQ(MainWindowFailure(ReadFile(std::filesystem::path(RESOURCES_DIR) / "layout" / "TFORM1.dfm")),
              "(no failure)");
}

TEST(MainWindowLayoutFaults, AMisspeltPropertyOrAnUnknownComponentIsRefusedByName) {
    struct Case {
        const char* line;
        const char* replacement;
        const char* failure;
    };
    const Case cases[] = {
        // the form would open at its designed place, not centred
        {"  Position = poDesktopCenter", "  Positon = poDesktopCenter",
         "ligne 19, Form1.Positon : propri\xE9t\xE9 inconnue"},
        {"  Font.Color = clWindowText", "  Font.Colour = clWindowText",
         "ligne 15, Form1.Font.Colour : propri\xE9t\xE9 inconnue"},
        {"  TextHeight = 16", "  TextHeight = 16\n  AutoScroll = False",
         "ligne 22, Form1.AutoScroll : propri\xE9t\xE9 inconnue"},
        // on a button: its own font, its picture, its tooltip
        {"    Font.Style = [fsBold]", "    Font.Styles = [fsBold]",
         "ligne 33, BoutonTests.Font.Styles : propri\xE9t\xE9 inconnue"},
        {"    Glyph = 'GLYPH_BOUTONFERMER'", "    Glyhp = 'GLYPH_BOUTONFERMER'",
         "BoutonFermer.Glyhp : propri\xE9t\xE9 inconnue"},
        {"    ShowHint = True\n    OnClick = BoutonFermerClick",
         "    ShowHints = True\n    OnClick = BoutonFermerClick", "BoutonFermer.ShowHints : propri\xE9t\xE9 inconnue"},
        // a property of another kind of control
        {"    OnClick = BoutonTestsClick", "    OnClick = BoutonTestsClick\n    ReadOnly = True",
         "BoutonTests.ReadOnly : propri\xE9t\xE9 inconnue"},
        // on the memo
        {"    ScrollBars = ssVertical", "    ScrollBar = ssVertical", "Memo1.ScrollBar : propri\xE9t\xE9 inconnue"},
        {"    WordWrap = True", "    WordWarp = True", "Memo1.WordWarp : propri\xE9t\xE9 inconnue"},
        {"    TabOrder = 0", "    TabOrder = 0\n    MaxLength = 10", "Memo1.MaxLength : propri\xE9t\xE9 inconnue"},
        // on the connection pair
        {"    LoginPrompt = False", "    LogonPrompt = False", "IBDatabase1.LogonPrompt : propri\xE9t\xE9 inconnue"},
        {"    DefaultDatabase = IBDatabase1", "    DefaultDatabase = IBDatabase1\n    Active = True",
         "IBTransaction1.Active : propri\xE9t\xE9 inconnue"},
        // components the window does not have, or of another class
        {"  object IBTransaction1: TIBTransaction",
         "  object Bouton3: TSpeedButton\n  end\n  object IBTransaction1: TIBTransaction",
         "Form1 : composant inconnu : Bouton3"},
        {"  object Memo1: TMemo", "  object Memo1: TRichEdit",
         "composant d'une autre classe : Memo1: TRichEdit, TMemo attendu"},
        {"  object IBDatabase1: TIBDatabase", "  object IBDatabase2: TIBDatabase",
         "Form1 : composant absent : IBDatabase1"},
        {"    TabOrder = 0", "    TabOrder = 0\n    object Panel1: TPanel\n    end",
         "Memo1 : composant inconnu : Panel1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replacement);
        const std::string failure = MainWindowFailure(ShippedLayoutWith(c.line, c.replacement));
        EXPECT_THAT(failure, testing::StartsWith("Disposition de fen\xEAtre incorrecte, "));
        EXPECT_THAT(failure, HasSubstr(c.failure));
    }
}

TEST(ProbeLayout, ReadsAsAFormWithOneButtonAndOneMemo) {
    const LayoutObject form = ParseLayout(ReadFile(std::filesystem::path(PROBE_DIR) / "ProbeForm.dfm"));
    const FormSettings settings = ReadFormSettings(form);
    EXPECT_EQ(settings.caption, "Sonde de la bo\xEEte d'erreur");
    ASSERT_EQ(form.children.size(), 2u);
    EXPECT_EQ(ReadSpeedButtonSettings(form.Child("BoutonSonde"), settings.font).onClick, "BoutonSondeClick");
    EXPECT_TRUE(ReadMemoSettings(form.Child("Memo1"), settings.font).readOnly);
    EXPECT_NO_THROW(form.RefuseUnread());
}

TEST(ReadFont, AChildsFontStartsFromItsParentsAndOverridesWhatItStates) {
    const LayoutObject button = ParseLayout("object B: TSpeedButton\n  Font.Style = [fsBold, fsItalic]\nend");
    const FontSettings parent{"Arial", -13, false, false, true, false, kDefaultCharset, syscolour::kWindowText};
    const FontSettings font = ReadFont(button, parent);
    EXPECT_EQ(font.name, "Arial");
    EXPECT_EQ(font.height, -13);
    EXPECT_TRUE(font.bold);
    EXPECT_TRUE(font.italic);
    EXPECT_FALSE(font.underline);  // the style set replaces the parent's
}

TEST(ReadFont, TakesCharsetsByNameOrNumber) {
    const FontSettings parent;
    EXPECT_EQ(ReadFont(ParseLayout("object A: TA\n Font.Charset = ANSI_CHARSET\nend"), parent).charset, 0);
    EXPECT_EQ(ReadFont(ParseLayout("object A: TA\n Font.Charset = 238\nend"), parent).charset, 238);
}

std::string SettingsFailure(const std::string& properties) {
    try {
        ReadFormSettings(ParseLayout("object F: TF\n  ClientWidth = 10\n  ClientHeight = 10\n" + properties + "end\n"));
    } catch (const ELayoutError& failure) {
        return failure.Message();
    }
    return "(no failure)";
}

TEST(ReadFormSettings, RefusesNamesItDoesNotKnowRatherThanDroppingThem) {
    EXPECT_THAT(SettingsFailure("  Position = poCentre\n"), HasSubstr("poCentre"));
    EXPECT_THAT(SettingsFailure("  BorderIcons = [biSystemMenu, biMaximise]\n"), HasSubstr("biMaximise"));
    EXPECT_THAT(SettingsFailure("  Font.Style = [fsGras]\n"), HasSubstr("fsGras"));
    EXPECT_THAT(SettingsFailure("  Color = clRouge\n"), HasSubstr("clRouge"));
    EXPECT_THAT(SettingsFailure("  TextHeight = 0\n"), HasSubstr("F.TextHeight"));
    EXPECT_EQ(SettingsFailure(""), "(no failure)");
}

TEST(ReadFormSettings, NeedsTheClientSize) {
    EXPECT_THROW(ReadFormSettings(ParseLayout("object F: TF\n ClientWidth = 10\nend")), ELayoutError);
}

TEST(ReadFormSettings, DefaultsToAllTitleBarButtonsWhenTheLayoutNamesNone) {
    const FormSettings settings =
        ReadFormSettings(ParseLayout("object F: TF\n ClientWidth = 1\n ClientHeight = 1\nend"));
    EXPECT_TRUE(settings.systemMenu && settings.minimizeBox && settings.maximizeBox);
    EXPECT_EQ(settings.position, FormPosition::Designed);
}

}  // namespace
}  // namespace ui
