#include "app/decimal_text.h"

#include <limits>

namespace {

bool IsSpace(char16_t c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

}  // namespace

bool ScanInt(std::u16string_view text, size_t* pos, int32_t* value) {
    size_t i = *pos;
    while (i < text.size() && IsSpace(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i >= text.size() || !IsDigit(text[i])) {
        return false;
    }
    // Accumulated as a magnitude in 64 bits and held at the first value past
    // the 32-bit range, so no digit count can overflow.
    constexpr int64_t kCap = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t magnitude = 0;
    while (i < text.size() && IsDigit(text[i])) {
        if (magnitude < kCap) {
            magnitude = magnitude * 10 + (text[i] - u'0');
        }
        ++i;
    }
    if (magnitude > kCap) {
        magnitude = kCap;
    }
    int64_t v = negative ? -magnitude : magnitude;
    if (v > std::numeric_limits<int32_t>::max()) {
        v = std::numeric_limits<int32_t>::max();
    }
    *value = static_cast<int32_t>(v);
    *pos = i;
    return true;
}

int32_t ReadLeadingInt(std::u16string_view text) {
    size_t pos = 0;
    int32_t value = 0;
    return ScanInt(text, &pos, &value) ? value : 0;
}
