// The row texts of an energy dump as its store keeps them: side by side in
// one buffer, each as its length, its bytes and a zero byte.  The length
// leads, so that a text split in place (its TABs made zero bytes) is still
// stepped over whole.  A length below kLongText is one byte; a longer one is
// that byte and the eight bytes of the length after it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace packed_texts {

inline constexpr unsigned char kLongText = 0xFF;

// The bytes a text of that length takes.
inline size_t PackedSize(size_t length) {
    return (length < kLongText ? 1 : 1 + sizeof(uint64_t)) + length + 1;
}

// Writes the length of a text at `at`; the text's bytes and its zero byte go
// after it, at the place returned.
inline char* PutLength(char* at, size_t length) {
    if (length < kLongText) {
        *at = static_cast<char>(length);
        return at + 1;
    }
    *at = static_cast<char>(kLongText);
    const uint64_t wide = length;
    std::memcpy(at + 1, &wide, sizeof wide);
    return at + 1 + sizeof wide;
}

// The text at *at (its zero byte at text[*length]); *at moves past it.
inline char* TakeText(char** at, size_t* length) {
    const auto lead = static_cast<unsigned char>(**at);
    char* text = *at + 1;
    if (lead < kLongText) {
        *length = lead;
    } else {
        uint64_t wide = 0;
        std::memcpy(&wide, text, sizeof wide);
        *length = static_cast<size_t>(wide);
        text += sizeof wide;
    }
    *at = text + *length + 1;
    return text;
}

}  // namespace packed_texts
