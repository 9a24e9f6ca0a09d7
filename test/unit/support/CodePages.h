#pragma once
// The lead bytes of double-byte ANSI code pages, as Windows gives them
// (GetCPInfo), and paths in them whose last character's second byte is 0x5C,
// the byte of "\".
#include "common/LeadBytes.h"

namespace testing_support {

// Japanese (Shift JIS): 0x81-0x9F and 0xE0-0xFC.
inline constexpr rtl::LeadBytes kCodePage932{{0x81, 0x9F}, {0xE0, 0xFC}};
// Traditional Chinese (Big5): 0x81-0xFE.
inline constexpr rtl::LeadBytes kCodePage950{{0x81, 0xFE}};

// D:\KVT\一覧表 on code page 932 (表 is 0x95 0x5C).
inline constexpr char kKvtListFolder932[] = "D:\\KVT\\\x88\xEA\x97\x97\x95\x5C";
// D:\KVT\功能 and D:\KVT\功 on code page 950 (功 is 0xA5 0x5C).
inline constexpr char kKvtFolder950[] = "D:\\KVT\\\xA5\x5C\xAF\xE0";
inline constexpr char kKvtWorkFolder950[] = "D:\\KVT\\\xA5\x5C";

}  // namespace testing_support
