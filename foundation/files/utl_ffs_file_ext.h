// A compressed controller file read and written as little-endian typed
// items: the stored records that are not text blocks.  Every operation is
// true only when the whole item was transferred.
#pragma once

#include <cstdint>

#include "foundation/files/utl_ffs.h"
#include "foundation/strings/basic_str.h"

class CUtlFFSFileExt : public CUtlFFSFile {
public:
    CUtlFFSFileExt() : CUtlFFSFile(true) {}

    // n bytes into the string, terminated at n.
    [[nodiscard]] bool ReadBytes(int32_t n, CBasicStr<char>& text);
    // Reads as many bytes as the text has; true when they equal it.
    bool CheckMagic(const char* text);
    // The first n characters of the string, 2n bytes little-endian.
    [[nodiscard]] bool WriteWStr(const CBasicStr<char16_t>& text, int32_t n);
    // 2n bytes into the string (capacity at least 2n + 2, zero-filled),
    // terminated at n characters.
    [[nodiscard]] bool ReadWStr(int32_t n, CBasicStr<char16_t>& text);

    bool WriteInt32(int32_t value);
    bool ReadInt32(int32_t* value);
    bool ReadInt32(uint32_t* value);
    bool WriteInt16(int16_t value);
    bool WriteInt8(int8_t value);
    bool ReadInt8(int8_t* value);
    bool ReadInt8(uint8_t* value);

private:
    [[nodiscard]] bool ReadAll(int32_t n, void* destination);
    [[nodiscard]] bool WriteAll(int32_t n, const void* source);
    // The content bytes left to read: a count read from the file is checked
    // against it before anything is allocated for it.
    int64_t Remaining() const { return int64_t{GetSize()} - GetPosition(); }
};
