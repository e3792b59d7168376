// The one writer of CSV lines: the cells of a row joined by the user's
// separator, ended by CR LF, converted into the code page of the user's
// language and written to an open export stream in one write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "foundation/containers/obj_array.h"
#include "foundation/files/codepage_index.h"
#include "foundation/files/utl_lfs.h"
#include "foundation/messages/user_prefs.h"
#include "foundation/strings/basic_str.h"

using CsvRow = CUtlObjArray<CBasicStr<char16_t>>;

// True when the stream took every byte of the converted line.  Cells are
// copied as they stand: no quoting or escaping.  A character the code page
// lacks becomes "?".
[[nodiscard]] bool WriteCsvRow(CUtlLFSStream& stream, const CsvRow& row, const UserPrefs_t& prefs);
// The same bytes appended to the text (for rows made apart from the stream
// and written later in their order); false only for a line beyond a
// write's count.
bool AppendCsvRow(const CsvRow& row, const UserPrefs_t& prefs, std::string* text);

// Rows made straight as bytes, for rows whose cells are known: each cell is
// given as the bytes of its text in the code page of the user's language
// (ASCII numbers as they stand: digits, signs, points, commas, the
// separators and CR LF are their own bytes in every code page), and the
// row is what AppendCsvRow writes for the same cells.  The rows are made in
// place at the end of a text opened for them: from Open to Close the text
// holds room past the last row ended (grown as the cells need it, zeroed
// once) and is the rows' alone; Close leaves it ending with the last row
// ended.
class CsvByteRow {
public:
    explicit CsvByteRow(const UserPrefs_t& prefs);
    CsvByteRow(const CsvByteRow&) = delete;
    CsvByteRow& operator=(const CsvByteRow&) = delete;

    // The rows that follow are appended to the text.
    void Open(std::string* text) {
        text_ = text;
        row_ = at_ = end_ = text->data() + text->size();
    }
    void Close() {
        text_->resize(static_cast<size_t>(at_ - text_->data()));
        text_ = nullptr;
    }

    // The bytes of display text in the row's code page (for texts
    // converted once and used in many rows).
    std::string BytesOf(std::u16string_view text) const;
    std::string BytesOf(const CBasicStr<char16_t>& text) const { return BytesOf(ViewOf(text)); }
    char Separator() const { return separator_; }

    void Begin() {
        row_ = at_;
        first_ = true;
    }
    // Room for a cell of at most n bytes, to be written in place and
    // followed by Commit of its length.
    char* CellRoom(size_t n) {
        if (static_cast<size_t>(end_ - at_) < n + 1) {
            Grow(n + 1);
        }
        if (!first_) {
            *at_++ = separator_;
        }
        first_ = false;
        return at_;
    }
    void Commit(size_t n) { at_ += n; }
    // One cell, or several already joined by the separator.
    void Add(const char* bytes, size_t n) {
        char* cell = CellRoom(n);
        std::memcpy(cell, bytes, n);
        Commit(n);
    }
    void Add(const std::string& bytes) { Add(bytes.data(), bytes.size()); }
    // The same for the first n bytes of a block of kBlock readable bytes
    // at block (n <= kBlock): the whole block is copied, in a few moves of
    // fixed size, and what lies past n is overwritten by what follows.
    template <size_t kBlock>
    void AddBlock(const char* block, size_t n) {
        char* cell = CellRoom(kBlock);
        std::memcpy(cell, block, kBlock);
        Commit(n);
    }
    // One cell: the n bytes given, then display text converted into the
    // row's code page in place.
    void AddConverted(const char* bytes, size_t n, std::u16string_view text) {
        if (!text.empty()) {
            AddWithText(bytes, n, text);
        } else if (n > 0) {
            Add(bytes, n);
        } else {
            CellRoom(0);
        }
    }
    void AddConverted(const std::string& bytes, const CBasicStr<char16_t>& text) {
        AddConverted(bytes.data(), bytes.size(), ViewOf(text));
    }
    // Ends the row with CR LF; false, the row taken back, for a line beyond
    // a write's count.
    bool End() {
        if (end_ - at_ < 2) {
            Grow(2);
        }
        *at_++ = '\r';
        *at_++ = '\n';
        if (static_cast<size_t>(at_ - row_) > kMostLineBytes) {
            at_ = row_;
            return false;
        }
        return true;
    }

private:
    static std::u16string_view ViewOf(const CBasicStr<char16_t>& text) {
        return {text.GetString(), static_cast<size_t>(text.GetLength())};
    }
    // AddConverted of a text that is not empty.
    void AddWithText(const char* bytes, size_t n, std::u16string_view text);
    // Room for n more bytes at at_.
    void Grow(size_t n);

    static constexpr size_t kMostLineBytes = std::numeric_limits<int32_t>::max();

    const CodePageIndex* index_;  // of the code page of the user's language
    char separator_;
    std::string* text_ = nullptr;  // open
    char* row_ = nullptr;          // where the row being made begins
    char* at_ = nullptr;
    char* end_ = nullptr;
    bool first_ = true;
};

// A text opened for a maker's rows (its Open and Close) while it lives.
template <class Maker>
class CsvRowsInto {
public:
    CsvRowsInto(Maker& maker, std::string* text) : maker_(maker) { maker.Open(text); }
    ~CsvRowsInto() { maker_.Close(); }
    CsvRowsInto(const CsvRowsInto&) = delete;
    CsvRowsInto& operator=(const CsvRowsInto&) = delete;

private:
    Maker& maker_;
};

// The code page of a language: 0 Shift-JIS, 1 GB, 7 KSC, any other Windows-1252.
CodePage CsvCodePage(int32_t language);
// ";" for separator preference 1, "," for any other value.
char16_t CsvSeparator(int32_t separator_pref);
