#include "app/format/printed_text.h"

CBasicStr<char16_t> WidenPrinted(const char* text) {
    // The printed texts are digits, signs, points and letters of ASCII,
    // which Windows-1252 maps onto themselves.
    CBasicStr<char16_t> result(32);
    for (const char* p = text; *p != '\0'; ++p) {
        result.AppendChar(static_cast<char16_t>(static_cast<unsigned char>(*p)));
    }
    return result;
}
