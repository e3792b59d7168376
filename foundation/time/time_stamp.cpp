#include "foundation/time/time_stamp.h"

#include "foundation/strings/leading_int.h"

namespace {

constexpr size_t kStampLength = 14;

// Piece [start, start + width) of the text, read as a number; characters
// beyond the text's end are not there, so a short stamp reads its missing
// pieces as 0.
int32_t StampPiece(std::string_view text, size_t start, size_t width) {
    if (start >= text.size()) {
        return 0;
    }
    const std::string_view piece = text.substr(start, width);
    return LeadingDecimalInt(piece.data(), piece.size());
}

// The value of the n digits of a piece known to hold only digits.
int32_t Digits(std::string_view text, size_t start, size_t n) {
    int32_t value = 0;
    for (size_t i = start; i < start + n; ++i) {
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool AllDigits(std::string_view text) {
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

}  // namespace

platform::CalendarFields TimeStampFields(std::string_view text) {
    text = text.substr(0, kStampLength);
    // The usual stamp, fourteen digits, is read straight.
    const bool usual = text.size() == kStampLength && AllDigits(text);
    auto piece = [&](size_t start, size_t width) {
        return usual ? Digits(text, start, width) : StampPiece(text, start, width);
    };
    platform::CalendarFields fields;
    fields.year = piece(0, 4) - 1900;  // four characters: no overflow
    fields.month = piece(4, 2) - 1;
    fields.day = piece(6, 2);
    fields.hour = piece(8, 2);
    fields.minute = piece(10, 2);
    fields.second = piece(12, 2);
    fields.is_dst = 0;
    return fields;
}

int32_t LocalStandardSeconds(platform::CalendarFields fields) {
    int32_t seconds = -1;
    return platform::ProcessLocalToSeconds(&fields, &seconds) ? seconds : -1;
}
