// A name of the settings file as 16-bit text that keeps every byte it was
// written with.  A byte that is not UTF-8 (a name saved in another code
// page: "hist\xf3rico.txt") is held as the lone low surrogate U+DC80 +
// (byte - 0x80), a unit that no UTF-8 text gives; the rest is its UTF-8
// text.  Opened on a host, such a unit is an unpaired surrogate and becomes
// U+FFFD as any other; shown on the terminal, it is the byte it stands for
// ("\xf3"), so a line names the file as it was written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The name of the bytes; *not_utf8 counts the bytes that are not UTF-8.
std::u16string NameFromBytes(std::string_view bytes, size_t* not_utf8);

// The byte a unit of NameFromBytes stands for, or -1 for any other unit.
int KeptByte(char16_t unit);

// The text in UTF-8 with each kept byte put back as that byte (the other
// units as platform::Utf16ToUtf8 converts them).
std::string NameBytes(std::u16string_view text);
