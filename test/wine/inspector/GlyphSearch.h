#pragma once
// Where a button shows a picture, found in what the screen shows of the
// button, pixel for pixel: the picture's bytes (a bitmap file, or one packed
// as the program packs them) blended onto the colour under its top-left
// corner, as the button blends it onto its face. A picture stretched, blurred
// or of another size is not found.
#include <windows.h>

#include <string>

namespace inspector {

// "glyph=found", "glyph_at=<x> <y>" (in the button's client area) and
// "glyph_size=<w>x<h>"; "glyph=absent" when the button shows no such picture.
// `bytes` are the file's, packed when its name ends in ".packed".
std::string GlyphFacts(HWND button, const std::string& fileName, std::string bytes);

}  // namespace inspector
