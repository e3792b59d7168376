// The two sides of the programs' step lists: the reader takes each field of
// a stored program from a controller file and checks it before it is kept
// (counts against their bound and the bytes left, dates against the
// calendar); the writer puts the same fields back in the same widths.  A
// record's Transfer(io) names its fields once and serves both its Load and
// its Save.
#pragma once

#include <cstdint>

#include "foundation/containers/area_pnt_id.h"
#include "foundation/containers/long_array.h"
#include "foundation/files/utl_ffs_file_ext.h"
#include "foundation/strings/basic_str.h"
#include "foundation/time/temp_value.h"
#include "foundation/time/utl_date.h"

class CKroProgramReader {
public:
    static constexpr bool kReading = true;

    explicit CKroProgramReader(CUtlFFSFileExt& file) : file_(file) {}

    bool Int(int32_t& value) { return file_.ReadInt32(&value); }
    // Fails for a value outside lo..hi; the value is not stored then.
    bool Int(int32_t& value, int32_t lo, int32_t hi);
    bool Byte(uint8_t& value) { return file_.ReadInt8(&value); }
    // A 16-bit value; one outside lo..hi is taken as 0 without failing.
    bool Short(uint8_t& value, int32_t lo, int32_t hi);
    // Exactly n UTF-16 characters (2n bytes), the text ending at the first 0.
    bool Text(CBasicStr<char16_t>& text, int32_t n) { return file_.ReadWStr(n, text); }
    // Exactly n bytes as a text ending at the first 0.
    bool Bytes(CBasicStr<char>& text, int32_t n) { return file_.ReadBytes(n, text); }
    // n bytes as they stand.
    bool Raw(void* bytes, int32_t n);
    // A 4-byte single-precision value, encoded without clamping.
    bool Temp(TempValue_t& value) { return value.Read(file_); }
    // {year u16, month u8, day u8}; a month or day that cannot be a date
    // fails and leaves the date as it was.
    bool Date(CUtlDate& date);
    bool Target(CMiraCtrlAreaPntID& target) { return target.Load(file_); }
    // A stored count of items of at least item_bytes each: fails when it is
    // negative, above the bound, or more than the bytes left can hold, so
    // nothing is ever made for a count the file cannot carry.
    bool Count(int32_t& count, int32_t bound, int32_t item_bytes);

    int64_t Remaining() const { return int64_t{file_.GetSize()} - file_.GetPosition(); }

private:
    CUtlFFSFileExt& file_;
};

class CKroProgramWriter {
public:
    static constexpr bool kReading = false;

    explicit CKroProgramWriter(CUtlFFSFileExt& file) : file_(file) {}

    bool Int(int32_t& value) { return file_.WriteInt32(value); }
    bool Int(int32_t& value, int32_t, int32_t) { return Int(value); }
    bool Byte(uint8_t& value) { return file_.WriteInt8(static_cast<int8_t>(value)); }
    bool Short(uint8_t& value, int32_t, int32_t) { return file_.WriteInt16(value); }
    // The text cut or padded with 0 characters to exactly n.
    bool Text(CBasicStr<char16_t>& text, int32_t n);
    // The text cut or padded with 0 bytes to exactly n.
    bool Bytes(CBasicStr<char>& text, int32_t n);
    bool Raw(void* bytes, int32_t n) { return file_.Write(n, bytes) == n; }
    // The single-precision value the temperature stands for.
    bool Temp(TempValue_t& value);
    bool Date(CUtlDate& date);
    bool Target(CMiraCtrlAreaPntID& target) { return Int(target.type) && Int(target.id); }
    bool Count(int32_t& count, int32_t, int32_t) { return Int(count); }

private:
    CUtlFFSFileExt& file_;
};

// The item count as int32, then every item through its own Save; the first
// failed write fails.
template <class Array>
[[nodiscard]] bool SaveCounted(CUtlFFSFileExt& file, Array& items) {
    if (!file.WriteInt32(items.GetSize())) {
        return false;
    }
    for (int32_t i = 0; i < items.GetSize(); ++i) {
        if (!items[i].Save(file)) {
            return false;
        }
    }
    return true;
}

// A stored identifier list: a count (int32) and that many int32.  The load
// reads none for a count of 0 or less and keeps the list; otherwise it
// replaces the list only once every identifier was read, and a count beyond
// what the file holds fails before anything is made for it.
[[nodiscard]] bool LoadIdList(CKroProgramReader& reader, CLongArray& list);
[[nodiscard]] bool SaveIdList(CUtlFFSFileExt& file, const CLongArray& list);
