// The one writer of CSV lines: the cells of a row joined by the user's
// separator, ended by CR LF, converted into the code page of the user's
// language and written to an open export stream in one write.
#pragma once

#include <string>

#include "foundation/containers/obj_array.h"
#include "foundation/files/codepage_index.h"
#include "foundation/files/utl_lfs.h"
#include "foundation/messages/user_prefs.h"
#include "foundation/strings/basic_str.h"

using CsvRow = CUtlObjArray<CBasicStr<char16_t>>;

// True when the stream took every byte of the converted line.  Cells are
// copied as they stand: no quoting or escaping.  A character the code page
// lacks becomes "?".
bool WriteCsvRow(CUtlLFSStream& stream, const CsvRow& row, const UserPrefs_t& prefs);
// The same bytes appended to the text (for rows made apart from the stream
// and written later in their order); false only for a line beyond a
// write's count.
bool AppendCsvRow(const CsvRow& row, const UserPrefs_t& prefs, std::string* text);

// Rows made straight as bytes, for rows whose cells are known: each cell is
// given as the bytes of its text in the code page of the user's language
// (ASCII numbers as they stand: digits, signs, points, commas, the
// separators and CR LF are their own bytes in every code page), and the
// row is what AppendCsvRow writes for the same cells.
class CsvByteRow {
public:
    explicit CsvByteRow(const UserPrefs_t& prefs);

    // The bytes of display text in the row's code page (for texts
    // converted once and used in many rows).
    std::string BytesOf(const CBasicStr<char16_t>& text) const;
    char Separator() const { return separator_; }

    // Starts a row at the end of the text.
    void Begin(std::string* text) {
        text_ = text;
        start_ = text->size();
        first_ = true;
    }
    // One cell, or several already joined by the separator.
    void Add(const char* bytes, size_t n) {
        if (!first_) {
            text_->push_back(separator_);
        }
        first_ = false;
        text_->append(bytes, n);
    }
    void Add(const std::string& bytes) { Add(bytes.data(), bytes.size()); }
    // Ends the row with CR LF; false, with the row taken back, for a line
    // beyond a write's count.
    bool End();

private:
    CodePage page_;
    char separator_;
    std::string* text_ = nullptr;
    size_t start_ = 0;
    bool first_ = true;
};

// The code page of a language: 0 Shift-JIS, 1 GB, 7 KSC, any other Windows-1252.
CodePage CsvCodePage(int32_t language);
// ";" for separator preference 1, "," for any other value.
char16_t CsvSeparator(int32_t separator_pref);
