// Text from an input (a name, a quoted settings line) as the program shows
// it on the terminal, so that no input can move the cursor, clear the
// screen, turn the line around or hide what went before it:
//   - a C0 control (U+0000 to U+001F) or DEL becomes "\x" and two lowercase
//     hex digits ("\x1b"), and so does a byte that is not UTF-8 ("\xf3"),
//     never a replacement character;
//   - a C1 control (U+0080 to U+009F, written as UTF-8) and a bidirectional
//     override or isolate (U+202A to U+202E, U+2066 to U+2069) become "\u"
//     and four lowercase hex digits ("\u009b", "\u202e").
// Everything else stays as it is; the files keep their real names.
#pragma once

#include <string>
#include <string_view>

std::string ShownText(std::string_view utf8);
// The same over 16-bit text, where a name's kept byte (name_bytes.h) is
// shown as that byte ("\xf3") and any other unpaired surrogate as "\u" and
// its four digits.
std::u16string ShownText(std::u16string_view text);

// A name (a host path) for a line that ShownText then shows: its bytes as
// written (NameBytes), and when it is longer than kShownNameBytes, its first
// bytes and its length instead of the rest: "DBdata/aaaa…(5,000 bytes)".
inline constexpr size_t kShownNameBytes = 160;
std::string ShownName(std::u16string_view name);
