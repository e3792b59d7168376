#include "app/name_bytes.h"

#include "platform/host_file.h"

namespace {

constexpr char16_t kFirstKept = 0xDC80;

}  // namespace

std::u16string NameFromBytes(std::string_view bytes, size_t* not_utf8) {
    std::u16string name;
    name.reserve(bytes.size());
    size_t start = 0;  // the start of the UTF-8 run not yet converted
    size_t taken = 0;
    for (size_t i = 0; i < bytes.size(); i += taken) {
        const char32_t c = platform::Utf8CodePointAt(bytes, i, &taken);
        if (c != 0xFFFD || taken != 1) {
            continue;
        }
        name += platform::Utf8ToUtf16(bytes.substr(start, i - start));
        // Only a byte of 0x80 or more is ever not UTF-8.
        name += static_cast<char16_t>(kFirstKept + (static_cast<unsigned char>(bytes[i]) - 0x80));
        ++*not_utf8;
        start = i + 1;
    }
    name += platform::Utf8ToUtf16(bytes.substr(start));
    return name;
}

int KeptByte(char16_t unit) {
    return unit >= kFirstKept && unit <= 0xDCFF ? 0x80 + (unit - kFirstKept) : -1;
}

std::string NameBytes(std::u16string_view text) {
    std::string bytes;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const int byte = KeptByte(text[i]);
        // A low surrogate after a high one is half of a pair, no kept byte.
        if (byte < 0 || (i > 0 && text[i - 1] >= 0xD800 && text[i - 1] <= 0xDBFF)) {
            continue;
        }
        bytes += platform::Utf16ToUtf8(text.substr(start, i - start));
        bytes += static_cast<char>(byte);
        start = i + 1;
    }
    bytes += platform::Utf16ToUtf8(text.substr(start));
    return bytes;
}
