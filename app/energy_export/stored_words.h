// The row texts of an energy dump's store read eight bytes at a time: every
// text has its zero byte, and after the last one the store's buffer holds
// kStoredTextRoom more bytes (energy_dump.cpp), so that from any byte of a
// text up to its zero byte a word of eight bytes, and more, can be read.
// The word's first byte is its lowest.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace stored_words {

// The bytes readable from any byte of a text up to its zero byte, that one
// included.
inline constexpr size_t kStoredTextRoom = 24;

inline constexpr uint64_t kOnes = 0x0101010101010101;
inline constexpr uint64_t kHighs = 0x8080808080808080;

// The eight bytes at p as one word.
inline uint64_t WordAt(const char* p) {
    uint64_t word = 0;
    std::memcpy(&word, p, sizeof word);
    if constexpr (std::endian::native == std::endian::big) {
        word = __builtin_bswap64(word);
    }
    return word;
}

// The count of digits the word's bytes begin with (0 .. 8).  A byte below
// '0' borrows from the bytes after it, and one above '9' may carry into
// them, but never into a byte before it: the first byte that is no digit is
// flagged as it is.
inline int LeadingDigits(uint64_t word) {
    constexpr uint64_t kZeros = kOnes * '0';
    const uint64_t x = word - kZeros;
    const uint64_t not_digit = ((x + kOnes * 0x76) | x) & kHighs;
    return not_digit == 0 ? 8 : std::countr_zero(not_digit) / 8;
}

// The number of the n (1 .. 8) digits the word begins with: moved to its
// top, so that the eight digits read are n digits after leading zeros, then
// paired, the pairs paired and the fours paired.
inline uint64_t DigitsNumber(uint64_t word, int n) {
    constexpr uint64_t kZeros = kOnes * '0';
    uint64_t digits = (word - kZeros) << (8 * (8 - n));
    digits = (digits * 10 + (digits >> 8)) & 0x00FF00FF00FF00FF;
    digits = (digits * 100 + (digits >> 16)) & 0x0000FFFF0000FFFF;
    return (digits * 10000 + (digits >> 32)) & 0xFFFFFFFF;
}

}  // namespace stored_words
