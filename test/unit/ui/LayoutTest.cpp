#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "ui/Layout.h"

namespace ui {
namespace {

using testing::HasSubstr;

std::string FailureOf(std::string_view text) {
    try {
        ParseLayout(text);
    } catch (const ELayoutError& failure) {
        return failure.Message();
    }
    return "(no failure)";
}

TEST(ParseLayout, ReadsObjectsPropertiesAndChildrenInOrder) {
    const LayoutObject form = ParseLayout(R"(
object Form1: TForm1
  Left = 222
  Font.Height = -13
  Mask = $1F
  Caption = 'Tests r'#233'seau'
  BorderIcons = [biSystemMenu, biMinimize]
  Font.Style = []
  Position = poDesktopCenter
  object B: TSpeedButton
    OnClick = BClick
  end
  object M: TMemo
    object Inner: TThing
    end
  end
end
)");
    EXPECT_EQ(form.name, "Form1");
    EXPECT_EQ(form.className, "TForm1");
    EXPECT_EQ(form.line, 2);
    EXPECT_EQ(form.Integer("Left"), 222);
    EXPECT_EQ(form.Integer("Font.Height"), -13);
    EXPECT_EQ(form.Integer("Mask"), 31);
    EXPECT_EQ(form.String("Caption"), "Tests r\xE9seau");
    EXPECT_EQ(form.Set("BorderIcons"), (std::vector<std::string>{"biSystemMenu", "biMinimize"}));
    EXPECT_TRUE(form.Set("Font.Style").empty());
    EXPECT_EQ(form.Identifier("Position"), "poDesktopCenter");
    ASSERT_EQ(form.children.size(), 2u);
    EXPECT_EQ(form.children[0].name, "B");
    EXPECT_EQ(form.children[0].Identifier("OnClick"), "BClick");
    EXPECT_EQ(form.children[1].className, "TMemo");
    ASSERT_EQ(form.children[1].children.size(), 1u);
    EXPECT_EQ(form.Child("m").children[0].name, "Inner");
}

TEST(ParseLayout, StringsJoinQuotedPiecesCodesAndContinuations) {
    const LayoutObject object = ParseLayout(
        "object A: TA\n"
        "  Quote = 'Quitter l''application'\n"
        "  Codes = #68#233'marrer'#13#10\n"
        "  Long = 'premi'#232're partie, ' +\n"
        "    'seconde partie'\n"
        "  Empty = ''\n"
        "end\n");
    EXPECT_EQ(object.String("Quote"), "Quitter l'application");
    EXPECT_EQ(object.String("Codes"), "D\xE9marrer\r\n");
    EXPECT_EQ(object.String("Long"), "premi\xE8re partie, seconde partie");
    EXPECT_EQ(object.String("Empty"), "");
}

TEST(ParseLayout, IgnoresCommentsAndTheLetterCaseOfWordsAndPropertyNames) {
    const LayoutObject object = ParseLayout(
        "// the form\n"
        "OBJECT A: TA // its class\n"
        "  clientWIDTH = 10 // a length\n"
        "End\n"
        "// nothing after\n");
    EXPECT_EQ(object.Integer("ClientWidth"), 10);
    EXPECT_TRUE(object.Has("clientwidth"));
    EXPECT_FALSE(object.Has("ClientHeight"));
}

TEST(ParseLayout, ReportsTheLineOfTheFirstFault) {
    EXPECT_THAT(FailureOf("object A: TA\n  Caption = 'open\nend\n"), HasSubstr("ligne 2"));
    EXPECT_THAT(FailureOf("object A: TA\n  Left = 1\n  Top 2\nend\n"), HasSubstr("ligne 3"));
    EXPECT_THAT(FailureOf("object A: TA\n  Left = 1\n"), HasSubstr("ligne 3"));  // no "end"
    EXPECT_THAT(FailureOf("object A TA\nend\n"), HasSubstr("ligne 1"));
    EXPECT_THAT(FailureOf("object A: TA\n\n  Caption = #256\nend\n"), HasSubstr("ligne 3"));
    EXPECT_THAT(FailureOf("object A: TA\n  Set = [a b]\nend\n"), HasSubstr("ligne 2"));
    EXPECT_THAT(FailureOf("object A: TA\n  Left = 12px\nend\n"), HasSubstr("ligne 2"));
    EXPECT_THAT(FailureOf("object A: TA\n  Left = 99999999999\nend\n"), HasSubstr("ligne 2"));
    EXPECT_THAT(FailureOf("object A: TA\nend\nobject B: TB\nend\n"), HasSubstr("ligne 3"));
    EXPECT_THAT(FailureOf("object A: TA\n  Left = ?\nend\n"), HasSubstr("ligne 2"));
    EXPECT_THAT(FailureOf(""), HasSubstr("ligne 1"));
}

TEST(ParseLayout, KeepsTheWholeIntegerRange) {
    const LayoutObject object = ParseLayout("object A: TA\n Low = -2147483648\n High = 2147483647\nend");
    EXPECT_EQ(object.Integer("Low"), INT_MIN);
    EXPECT_EQ(object.Integer("High"), INT_MAX);
    EXPECT_THAT(FailureOf("object A: TA\n High = 2147483648\nend"), HasSubstr("ligne 2"));
}

class TypedReads : public testing::Test {
protected:
    const LayoutObject object = ParseLayout(
        "object Memo1: TMemo\n"
        "  ReadOnly = True\n"
        "  WordWrap = false\n"
        "  Left = 8\n"
        "  Caption = 'x'\n"
        "  Color = clWindow\n"
        "  Font.Name = 'Arial'\n"
        "end\n");
};

TEST_F(TypedReads, FallBackOnlyWhenThePropertyIsMissing) {
    EXPECT_TRUE(object.Boolean("ReadOnly", false));
    EXPECT_FALSE(object.Boolean("WordWrap", true));
    EXPECT_TRUE(object.Boolean("Visible", true));
    EXPECT_EQ(object.Integer("Top", 5), 5);
    EXPECT_EQ(object.Integer("Left", 5), 8);
    EXPECT_EQ(object.String("Hint", "aucune"), "aucune");
    EXPECT_TRUE(object.HasGroup("Font"));
    EXPECT_FALSE(object.HasGroup("Fon"));
    EXPECT_FALSE(object.HasGroup("Caption"));
}

TEST_F(TypedReads, AValueOfAnotherKindOrAMissingOneNamesObjectAndProperty) {
    try {
        object.Integer("Caption", 0);
        FAIL() << "a string read as an integer";
    } catch (const ELayoutError& failure) {
        EXPECT_THAT(failure.Message(), HasSubstr("Memo1.Caption"));
        EXPECT_THAT(failure.Message(), HasSubstr("ligne 5"));
    }
    EXPECT_THROW(object.Boolean("Color", false), ELayoutError);  // clWindow is no boolean
    EXPECT_THROW(object.String("Left"), ELayoutError);
    try {
        object.Integer("Width");
        FAIL() << "a missing property without fallback";
    } catch (const ELayoutError& failure) {
        EXPECT_THAT(failure.Message(), HasSubstr("Memo1.Width"));
    }
    EXPECT_THROW(object.Child("Nothing"), ELayoutError);
}

}  // namespace
}  // namespace ui
