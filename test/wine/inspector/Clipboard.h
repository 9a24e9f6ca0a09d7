#pragma once
// The clipboard as other programs see it: its text (CF_TEXT, ANSI bytes).
#include <string>

namespace inspector {

// Empties the clipboard and puts this text on it.
void PutClipboardText(const std::string& text);
// The clipboard's text; empty when it holds none.
std::string ClipboardText();

}  // namespace inspector
