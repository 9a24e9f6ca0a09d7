/*
 * Exercises the parser of form descriptions in the object ... end text format, and the tree of
 * LayoutObject it returns. Tests feed short texts to ParseLayout, then read the result through
 * typed getters, or collect the message of the ELayoutError to check the fault and line it names.
 * A second group covers the record of what has been looked up: each read or Child call marks a
 * name as known, and RefuseUnread then reports the first name left over. Those tests depend on the
 * order of their calls, since every read changes the next report.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "ui/Layout.h"

namespace ui {
namespace {

using testing::HasSubstr;

// Turns a parse into a comparable string. Only ELayoutError is caught, so an exception of another
// type escapes and fails the test by itself.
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
    // $ marks hexadecimal: $1F is 16 + 15 = 31.
    EXPECT_EQ(form.Integer("Mask"), 31);
    // Code 233 becomes the single byte 0xE9, not a two-byte UTF-8 sequence, and joins the quoted
    // pieces on both sides without a gap.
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

// Within quotes, a doubled quote stands for one. Outside them, #68 is the byte 'D' and #13#10 a CR
// LF pair. A trailing + carries the string on to the next line, and adds nothing of its own
// between the pieces.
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
    // A text holds a single top-level object; a second one is a fault at its own first line.
    EXPECT_THAT(FailureOf("object A: TA\nend\nobject B: TB\nend\n"), HasSubstr("ligne 3"));
    EXPECT_THAT(FailureOf("object A: TA\n  Left = ?\nend\n"), HasSubstr("ligne 2"));
    EXPECT_THAT(FailureOf(""), HasSubstr("ligne 1"));
}

// The magnitude 2147483648 is valid only behind a minus sign, so the range check has to take the
// sign into account: the same digits without it overflow by one.
TEST(ParseLayout, KeepsTheWholeIntegerRange) {
    const LayoutObject object = ParseLayout("object A: TA\n Low = -2147483648\n High = 2147483647\nend");
    EXPECT_EQ(object.Integer("Low"), INT_MIN);
    EXPECT_EQ(object.Integer("High"), INT_MAX);
    EXPECT_THAT(FailureOf("object A: TA\n High = 2147483648\nend"), HasSubstr("ligne 2"));
}

// `depth` objects, each inside the one before, one per line.
std::string Nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "object O" + std::to_string(i) + ": TO\n";
    for (int i = 0; i < depth; ++i) text += "end\n";
    return text;
}

TEST(ParseLayout, RefusesObjectsNestedDeeperThanTheLimitBeforeTheStackEnds) {
    const LayoutObject deepest = ParseLayout(Nested(kLayoutMaxDepth));
    // Points into the tree owned by deepest, which therefore has to outlive the walk.
    const LayoutObject* inner = &deepest;
    while (!inner->children.empty()) inner = &inner->children[0];
    EXPECT_EQ(inner->name, "O" + std::to_string(kLayoutMaxDepth - 1));

    // the first object too many is named by its line
    EXPECT_EQ(FailureOf(Nested(kLayoutMaxDepth + 1)),
              "Disposition de fen\xEAtre incorrecte, ligne 33 : objets imbriqu\xE9s sur plus de 32 niveaux");
    // far deeper than the stack of the program's thread would take
    EXPECT_THAT(FailureOf(Nested(100000)), HasSubstr("ligne 33 : objets imbriqu\xE9s"));
    // unclosed objects, the shape a fuzzer finds
    std::string unclosed;
    for (int i = 0; i < 100000; ++i) unclosed += "object A: B ";
    EXPECT_THAT(FailureOf(unclosed), HasSubstr("objets imbriqu\xE9s"));
}

TEST(ParseLayout, RefusesAPropertyOrAComponentGivenTwice) {
    // the reads would take the first and drop the second without a word
    EXPECT_EQ(FailureOf("object A: TA\n  Caption = 'a'\n  CAPTION = 'b'\nend\n"),
              "Disposition de fen\xEAtre incorrecte, ligne 3 : propri\xE9t\xE9 en double : CAPTION");
    // The second component differs in letter case and in class, and is still a duplicate: the name
    // alone decides. The message quotes it as written there, b and not B.
    EXPECT_EQ(FailureOf("object A: TA\n  object B: TB\n  end\n  object b: TC\n  end\nend\n"),
              "Disposition de fen\xEAtre incorrecte, ligne 4 : composant en double : b");
    // the same name in two objects is no repeat
    EXPECT_EQ(FailureOf("object A: TA\n  Left = 1\n  object B: TB\n    Left = 2\n  end\nend\n"), "(no failure)");
}

// Takes a const object, yet its answer changes between calls: lookups are recorded even through
// const access.
std::string UnreadFailure(const LayoutObject& object) {
    try {
        object.RefuseUnread();
    } catch (const ELayoutError& failure) {
        return failure.Message();
    }
    return "(no failure)";
}

class UnreadProperties : public testing::Test {
protected:
    const LayoutObject form = ParseLayout(
        "object Form1: TForm1\n"
        "  Left = 1\n"
        "  Positon = poDesktopCenter\n"
        "  object Bouton: TSpeedButton\n"
        "    Caption = 'x'\n"
        "    Captoin = 'y'\n"
        "  end\n"
        "  object Memo1: TMemo\n"
        "    object Inner: TPanel\n"
        "    end\n"
        "  end\n"
        "end\n");
};

// An object's own properties are reported before its components: Bouton is named only once both
// Left and Positon have been looked up. Has is enough to count as a lookup.
TEST_F(UnreadProperties, EveryPropertyGivenMustHaveBeenLookedUp) {
    EXPECT_EQ(UnreadFailure(form),
              "Disposition de fen\xEAtre incorrecte, ligne 2, Form1.Left : propri\xE9t\xE9 inconnue");
    form.Integer("Left");
    // a read that falls back or fails on the kind counts: the name is one the program knows
    EXPECT_EQ(form.Integer("Top", 0), 0);
    EXPECT_EQ(UnreadFailure(form),
              "Disposition de fen\xEAtre incorrecte, ligne 3, Form1.Positon : propri\xE9t\xE9 inconnue");
    // the right spelling is looked up, the wrong one stays unread
    EXPECT_EQ(form.Identifier("Position", "poDesigned"), "poDesigned");
    EXPECT_THAT(UnreadFailure(form), HasSubstr("Form1.Positon"));
    EXPECT_TRUE(form.Has("positon"));  // letter case aside, the same name
    EXPECT_THAT(UnreadFailure(form),
                HasSubstr("Disposition de fen\xEAtre incorrecte, ligne 4, Form1 : composant inconnu : Bouton"));
}

TEST_F(UnreadProperties, EveryComponentGivenMustHaveBeenTakenAndReadInTurn) {
    form.Has("Left");
    form.Has("Positon");
    // The reference leads into form's own tree, so what is read through button counts when form is
    // checked. Taking the component clears its name only; its properties then have to be read as
    // well.
    const LayoutObject& button = form.Child("BOUTON");
    button.String("Caption");
    EXPECT_EQ(UnreadFailure(form),
              "Disposition de fen\xEAtre incorrecte, ligne 6, Bouton.Captoin : propri\xE9t\xE9 inconnue");
    button.Has("Captoin");
    EXPECT_THAT(UnreadFailure(form), HasSubstr("ligne 8, Form1 : composant inconnu : Memo1"));
    // a component inside a component the program takes, but not inside it
    form.Child("Memo1");
    EXPECT_THAT(UnreadFailure(form), HasSubstr("ligne 9, Memo1 : composant inconnu : Inner"));
    form.Child("Memo1").Child("Inner");
    EXPECT_EQ(UnreadFailure(form), "(no failure)");
}

TEST_F(UnreadProperties, AComponentOfAnotherClassIsRefused) {
    // Comparing addresses shows that Child returns the stored component and not a copy, on which
    // the marks would be lost to the parent. The class is compared without regard to letter case.
    EXPECT_EQ(&form.Child("Memo1", "TMemo"), &form.children[1]);
    EXPECT_EQ(&form.Child("Memo1", "tmemo"), &form.children[1]);
    try {
        form.Child("Bouton", "TButton");
        FAIL() << "a TSpeedButton taken for a TButton";
    } catch (const ELayoutError& failure) {
        EXPECT_EQ(failure.Message(),
                  "Disposition de fen\xEAtre incorrecte, ligne 4, Form1 : composant d'une autre classe : "
                  "Bouton: TSpeedButton, TButton attendu");
    }
    EXPECT_THROW(form.Child("Absent", "TMemo"), ELayoutError);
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

// Where the property exists, the fallback differs from the value given, so the result tells which
// of the two was returned. HasGroup needs a whole name before the dot: Font.Name makes Font a
// group, while Fon is a mere prefix and Caption has no dotted part.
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

// A fallback covers absence only. Caption is present as a string, so reading it as an integer
// throws despite the 0 offered, and the message gives the line of the property, not that of the
// object.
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
