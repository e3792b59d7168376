/*
 * Moves single fields and identifier lists between program records and controller files, with
 * multi-byte values assembled here low byte first. Reader and writer keep a reference to the
 * caller's file, so several of them on one file continue from the same position. Reads report
 * failure through their result, and callers chain them so that the first failure stops the rest.
 */
#include "managers/programs/program_io.h"

#include <algorithm>
#include <bit>
#include <vector>

bool CKroProgramReader::Int(int32_t& value, int32_t lo, int32_t hi) {
    int32_t stored = 0;
    if (!file_.ReadInt32(&stored) || stored < lo || stored > hi) {
        return false;
    }
    value = stored;
    return true;
}

// With a range of 0 to 23, a stored 24 or -1 gives 0 and the two bytes still count as read. Only a
// failed read returns false. The result is a single byte, so a range reaching outside 0 to 255
// would lose bits.
bool CKroProgramReader::Short(uint8_t& value, int32_t lo, int32_t hi) {
    uint8_t bytes[2] = {};
    if (!Raw(bytes, 2)) {
        return false;
    }
    const auto stored = static_cast<int16_t>(bytes[0] | bytes[1] << 8);
    value = (stored < lo || stored > hi) ? 0 : static_cast<uint8_t>(stored);
    return true;
}

bool CKroProgramReader::Raw(void* bytes, int32_t n) {
    // The length is checked against the bytes left first, so a request beyond the end consumes
    // nothing.
    return n >= 0 && n <= Remaining() && file_.Read(n, bytes) == n;
}

bool CKroProgramReader::Date(CUtlDate& date) {
    uint8_t bytes[4] = {};
    if (!Raw(bytes, 4)) {
        return false;
    }
    // The bytes E8 07 05 1F give year 0x07E8 = 2024, month 5, day 31.
    const PackedDate_t stored{static_cast<uint16_t>(bytes[0] | bytes[1] << 8), bytes[2], bytes[3]};
    return date.TrySetPacked(stored);
}

bool CKroProgramReader::Count(int32_t& count, int32_t bound, int32_t item_bytes) {
    int32_t stored = 0;
    // The product is taken in 64 bits because a large count times the item size could overflow
    // int32 and pass the test.
    if (!file_.ReadInt32(&stored) || stored < 0 || stored > bound ||
        int64_t{stored} * item_bytes > Remaining()) {
        return false;
    }
    count = stored;
    return true;
}

bool CKroProgramWriter::Text(CBasicStr<char16_t>& text, int32_t n) {
    if (n < 0) {
        return false;
    }
    // The cut is made in a separate string, so the caller's text keeps its full length after a
    // save.
    CBasicStr<char16_t> field((n + 1) * 2);
    const int32_t kept = std::min(text.GetLength(), n);
    if (kept > 0) {
        field.Assign(text.GetString(), kept);
    }
    return file_.WriteWStr(field, n);
}

bool CKroProgramWriter::Bytes(CBasicStr<char>& text, int32_t n) {
    if (n < 0) {
        return false;
    }
    // The zero fill supplies the padding; a text of n or more bytes fills the field and leaves no
    // terminator in it.
    std::vector<char> field(static_cast<size_t>(n), '\0');
    const int32_t kept = std::min(text.GetLength(), n);
    if (kept > 0) {
        std::copy(text.GetString(), text.GetString() + kept, field.begin());
    }
    return file_.Write(n, field.data()) == n;
}

bool CKroProgramWriter::Temp(TempValue_t& value) {
    return file_.WriteInt32(std::bit_cast<int32_t>(value.GetFloat()));
}

bool CKroProgramWriter::Date(CUtlDate& date) {
    const auto year = static_cast<uint16_t>(date.GetYear());
    const uint8_t bytes[4] = {static_cast<uint8_t>(year), static_cast<uint8_t>(year >> 8),
                              static_cast<uint8_t>(date.GetMonth()),
                              static_cast<uint8_t>(date.GetDay())};
    return file_.Write(4, bytes) == 4;
}

bool LoadIdList(CKroProgramReader& reader, CLongArray& list) {
    constexpr int32_t kIdBytes = 4;
    int32_t count = 0;
    if (!reader.Int(count)) {
        return false;
    }
    if (count <= 0) {
        return true;
    }
    if (int64_t{count} * kIdBytes > reader.Remaining()) {
        return false;
    }
    // Read into a separate list, so that a read failing midway leaves the caller's list untouched.
    CLongArray read(count);
    for (int32_t i = 0; i < count; ++i) {
        if (!reader.Int(read[i])) {
            return false;
        }
    }
    list = read;
    return true;
}

bool SaveIdList(CUtlFFSFileExt& file, const CLongArray& list) {
    if (!file.WriteInt32(list.GetSize())) {
        return false;
    }
    for (int32_t i = 0; i < list.GetSize(); ++i) {
        if (!file.WriteInt32(list.GetAt(i))) {
            return false;
        }
    }
    return true;
}
