/*
 * Appends each field to one string, low byte first, and returns the writer so that calls chain.
 */
#include "tests/support/le_writer.h"

LeWriter& LeWriter::U8(uint8_t value) {
    bytes_.push_back(static_cast<char>(value));
    return *this;
}

LeWriter& LeWriter::I16(int16_t value) {
    // Shifts work on the unsigned value: -2 becomes 0xFFFE and is stored as FE FF.
    const auto u = static_cast<uint16_t>(value);
    bytes_.push_back(static_cast<char>(u & 0xFF));
    bytes_.push_back(static_cast<char>(u >> 8));
    return *this;
}

LeWriter& LeWriter::I32(int32_t value) {
    const auto u = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        bytes_.push_back(static_cast<char>((u >> shift) & 0xFF));
    }
    return *this;
}

LeWriter& LeWriter::Raw(std::string_view bytes) {
    bytes_.append(bytes);
    return *this;
}

LeWriter& LeWriter::Fixed(std::string_view text, size_t n) {
    // substr stops at the text's end, so the padding count cannot go below zero: "abc" in 5 bytes
    // gets two zeros.
    const std::string_view kept = text.substr(0, n);
    bytes_.append(kept);
    bytes_.append(n - kept.size(), '\0');
    return *this;
}

LeWriter& LeWriter::Wide(std::u16string_view text, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        I16(static_cast<int16_t>(i < text.size() ? text[i] : u'\0'));
    }
    return *this;
}
