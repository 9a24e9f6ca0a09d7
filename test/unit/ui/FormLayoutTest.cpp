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
    EXPECT_EQ(settings.font, (FontSettings{"Arial", -13, false, false, false, false, kDefaultCharset,
                                           syscolour::kWindowText}));
    EXPECT_EQ(settings.pixelsPerInch, 96);
    EXPECT_EQ(settings.textHeight, 16);
}

TEST_F(MainWindowLayout, ListsTheFiveComponentsInCreationOrder) {
    std::vector<std::string> components;
    for (const LayoutObject& child : form.children) components.push_back(child.name + ": " + child.className);
    EXPECT_EQ(components, (std::vector<std::string>{"BoutonTests: TSpeedButton", "BoutonFermer: TSpeedButton",
                                                     "Memo1: TMemo", "IBDatabase1: TIBDatabase",
                                                     "IBTransaction1: TIBTransaction"}));
}

TEST_F(MainWindowLayout, HoldsTheButtons) {
    const SpeedButtonSettings tests = ReadSpeedButtonSettings(form.Child("BoutonTests"), settings.font);
    EXPECT_EQ(tests.bounds, (Bounds{8, 353, 161, 49}));
    EXPECT_EQ(tests.caption, "D\xE9marrer les &tests");
    EXPECT_EQ(tests.hint, "D\xE9marrer les tests");
    EXPECT_TRUE(tests.showHint);
    EXPECT_TRUE(tests.ownFont);
    EXPECT_EQ(tests.font, (FontSettings{"Arial", -13, true, false, false, false, kDefaultCharset,
                                        syscolour::kWindowText}));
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
}

TEST_F(MainWindowLayout, LeavesEightPixelMarginsAndSixBetweenReportAndButtons) {
    const Bounds memo = ReadMemoSettings(form.Child("Memo1"), settings.font).bounds;
    const Bounds quit = ReadSpeedButtonSettings(form.Child("BoutonFermer"), settings.font).bounds;
    EXPECT_EQ(settings.clientSize.width - (memo.left + memo.width), 8);
    EXPECT_EQ(settings.clientSize.width - (quit.left + quit.width), 8);
    EXPECT_EQ(settings.clientSize.height - (quit.top + quit.height), 8);
    EXPECT_EQ(quit.top - (memo.top + memo.height), 6);
}

TEST(ProbeLayout, ReadsAsAFormWithOneButtonAndOneMemo) {
    const LayoutObject form = ParseLayout(ReadFile(std::filesystem::path(PROBE_DIR) / "ProbeForm.dfm"));
    const FormSettings settings = ReadFormSettings(form);
    EXPECT_EQ(settings.caption, "Sonde de la bo\xEEte d'erreur");
    ASSERT_EQ(form.children.size(), 2u);
    EXPECT_EQ(ReadSpeedButtonSettings(form.Child("BoutonSonde"), settings.font).onClick, "BoutonSondeClick");
    EXPECT_TRUE(ReadMemoSettings(form.Child("Memo1"), settings.font).readOnly);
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
    const FormSettings settings = ReadFormSettings(ParseLayout("object F: TF\n ClientWidth = 1\n ClientHeight = 1\nend"));
    EXPECT_TRUE(settings.systemMenu && settings.minimizeBox && settings.maximizeBox);
    EXPECT_EQ(settings.position, FormPosition::Designed);
}

}  // namespace
}  // namespace ui
