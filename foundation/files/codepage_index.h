// Lookup of the four code-page tables through direct indexes built once.
//
// The tables are lists of (code, character) pairs sorted by code; the
// converters need "the character of a code" and "the first pair, in table
// order, that holds a character", which is the lowest code of that
// character.  Each index answers both with one array access and gives the
// same results as searching the table from its first pair.
#pragma once

#include <cstddef>
#include <cstdint>

#include "resources/codepages/codepage_tables.h"

enum class CodePage {
    kWindows1252,
    kShiftJis,
    kGb,
    kKsc,
};

class CodePageIndex {
public:
    // Only for an object in static storage (CodePageIndexOf makes the only
    // ones): its arrays are taken as the zeros that storage starts with, so
    // the pages of codes and characters no pair names are never written,
    // nor read while the index is built.
    CodePageIndex(const CodePagePair* pairs, size_t count);
    CodePageIndex(const CodePageIndex&) = delete;
    CodePageIndex& operator=(const CodePageIndex&) = delete;

    // The character of a code; 0 when the table has no pair for the code or
    // the pair has no character.
    char16_t CharacterOf(uint16_t code) const { return to_character_[code]; }

    // The lowest code under which the character stands; 0 when it stands
    // under none (and for the character 0, whose code is 0).
    uint16_t CodeOf(char16_t character) const { return to_code_[character]; }

    // The bytes that write the character: the first byte in bits 0..7, the
    // second in bits 8..15 (0 for a one-byte code; a trail byte is never 0);
    // "?" for a character without a code.
    uint16_t BytesOf(char16_t character) const {
        const uint16_t bytes = to_bytes_[character];
        return bytes != 0 ? bytes : uint16_t{'?'};
    }

    // True when every character from U+0001 to U+007F is written as the one
    // byte of its own value (so a run of them is copied as it is).
    bool AsciiAsItself() const { return ascii_as_itself_; }

private:
    char16_t to_character_[65536];
    uint16_t to_code_[65536];
    // The bytes of the lowest code of each character as BytesOf gives them,
    // 0 where BytesOf gives "?".
    uint16_t to_bytes_[65536];
    bool ascii_as_itself_ = false;
};

// The pairs of one code page's table.
struct CodePageTable {
    const CodePagePair* pairs;
    size_t count;
};
CodePageTable CodePageTableOf(CodePage page);

// The index of one code page, built on first use (thread-safe) and kept for
// the life of the process.
const CodePageIndex& CodePageIndexOf(CodePage page);
