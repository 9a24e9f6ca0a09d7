#pragma once
// Access keys: a "&" in a caption marks the letter after it; "&&" stands for
// a plain "&". Texts are Windows-1252 bytes.
#include <string_view>

namespace ui {

// The marked character of a caption, or '\0' when the caption marks none.
char AccessKeyOf(std::string_view caption);

// Whether a typed character selects the caption's access key, whatever the
// letter case (accented letters included).
bool MatchesAccessKey(std::string_view caption, char typed);

// The Windows-1252 upper-case form of a character; others are returned as they are.
char UpperCaseAnsi(char c);

}  // namespace ui
