// Text from an input (a name, a quoted settings line) as the program shows
// it on the terminal: a C0 control (U+0000 to U+001F) or DEL becomes "\x"
// and two lowercase hex digits, so that no input can move the cursor, clear
// the screen or hide what went before it.  Everything else stays as it is;
// the files keep their real names.
#pragma once

#include <string>
#include <string_view>

std::string ShownText(std::string_view utf8);
std::u16string ShownText(std::u16string_view text);
