// Little-endian record writer for test fixtures: builds the bytes of a stored
// record field by field, independently of the program's own savers, so that
// a fault shared by a loader and a saver still shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class LeWriter {
public:
    LeWriter& U8(uint8_t value);
    LeWriter& I16(int16_t value);
    LeWriter& I32(int32_t value);
    // The bytes as they stand, no terminator.
    LeWriter& Raw(std::string_view bytes);
    // Exactly n bytes: the text cut or padded with zero bytes.
    LeWriter& Fixed(std::string_view text, size_t n);
    // Exactly n UTF-16 units (2n bytes): the text cut or padded with zeros.
    LeWriter& Wide(std::u16string_view text, size_t n);
    // Appends the bytes of another writer.
    LeWriter& Append(const LeWriter& other) { return Raw(other.bytes_); }

    const std::string& bytes() const { return bytes_; }
    size_t size() const { return bytes_.size(); }

private:
    std::string bytes_;
};
