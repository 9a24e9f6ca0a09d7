#pragma once
// Which lines of the memo are in view, as "key=value" lines:
//   line_count     EM_GETLINECOUNT (lines as shown: wrapped lines count)
//   first_visible  EM_GETFIRSTVISIBLELINE
//   line_height    pixels from one line's top to the next's
//   visible_lines  the lines that fit whole in the formatting rectangle
//   last_in_view   1 when the last line lies within first_visible + visible_lines
//   first_visible_start, first_visible_end
//                  the characters where the first line in view starts and the next one starts
#include <windows.h>

#include <string>

namespace inspector {

std::string MemoView(HWND form);

}  // namespace inspector
