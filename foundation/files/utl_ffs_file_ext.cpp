/*
 * Stores integers, byte strings and 16-bit strings as little-endian bytes in the content of an
 * open controller file and takes them back. ReadAll and WriteAll turn the byte counts of the base
 * class into true or false, and the typed items go through them. No type or length is stored with
 * an item, so a reader must ask for the items in the order and with the counts they were written.
 * The methods that take a count check it before they allocate for it.
 */
#include "foundation/files/utl_ffs_file_ext.h"

#include <cstring>
#include <vector>

#include "foundation/files/little_endian.h"
#include "foundation/strings/text_helpers.h"

bool CUtlFFSFileExt::ReadAll(int32_t n, void* destination) {
    return Read(n, destination) == n;
}

bool CUtlFFSFileExt::WriteAll(int32_t n, const void* source) {
    return Write(n, source) == n;
}

bool CUtlFFSFileExt::ReadBytes(int32_t n, CBasicStr<char>& text) {
    if (n < 0 || n > Remaining()) {
        return false;
    }
    char* buffer = text.GetBuffer(n + 1);
    if (buffer == nullptr || !ReadAll(n, buffer)) {
        text.ReleaseBuffer(0);
        return false;
    }
    text.ReleaseBuffer(n);
    return true;
}

bool CUtlFFSFileExt::CheckMagic(const char* text) {
    if (text == nullptr) {
        return false;
    }
    const size_t length = std::strlen(text);
    if (static_cast<int64_t>(length) > Remaining()) {
        return false;
    }
    std::vector<char> read(length + 1, '\0');
    // The bytes are used up even when they differ from the text, so a second check after a
    // mismatch looks at the bytes behind them.
    if (!ReadAll(static_cast<int32_t>(length), read.data())) {
        return false;
    }
    return CompareText(read.data(), text) == 0;
}

bool CUtlFFSFileExt::WriteWStr(const CBasicStr<char16_t>& text, int32_t n) {
    // The capacity is in bytes, so half of it is the number of characters; n may pass the string's
    // length but not its buffer.
    if (n < 0 || n > text.GetCapacity() / 2) {
        return false;  // the string holds no n characters
    }
    std::vector<unsigned char> bytes(static_cast<size_t>(n) * 2);
    const char16_t* chars = text.GetString();
    for (int32_t i = 0; i < n; ++i) {
        bytes[2 * i] = static_cast<unsigned char>(chars[i]);
        bytes[2 * i + 1] = static_cast<unsigned char>(chars[i] >> 8);
    }
    return WriteAll(n * 2, bytes.data());
}

bool CUtlFFSFileExt::ReadWStr(int32_t n, CBasicStr<char16_t>& text) {
    // Doubled in 64 bits: for n = INT32_MAX the product 4294967294 would overflow int32_t, while
    // here it just exceeds what is left.
    if (n < 0 || int64_t{n} * 2 > Remaining()) {
        return false;
    }
    const int32_t bytes = n * 2;
    char16_t* buffer = text.GetBuffer(bytes + 2);
    std::vector<unsigned char> raw(static_cast<size_t>(bytes));
    if (buffer == nullptr || !ReadAll(bytes, raw.data())) {
        text.ReleaseBuffer(0);
        return false;
    }
    for (int32_t i = 0; i < n; ++i) {
        buffer[i] = static_cast<char16_t>(raw[2 * i] | raw[2 * i + 1] << 8);
    }
    text.ReleaseBuffer(n);
    return true;
}

bool CUtlFFSFileExt::WriteInt32(int32_t value) {
    unsigned char bytes[4];
    PutLE32(bytes, static_cast<uint32_t>(value));
    return WriteAll(4, bytes);
}

bool CUtlFFSFileExt::ReadInt32(uint32_t* value) {
    unsigned char bytes[4];
    if (value == nullptr || !ReadAll(4, bytes)) {
        return false;
    }
    *value = GetLE32(bytes);
    return true;
}

bool CUtlFFSFileExt::ReadInt32(int32_t* value) {
    uint32_t u;
    if (value == nullptr || !ReadInt32(&u)) {
        return false;
    }
    *value = static_cast<int32_t>(u);
    return true;
}

bool CUtlFFSFileExt::WriteInt16(int16_t value) {
    const auto u = static_cast<uint16_t>(value);
    const unsigned char bytes[2] = {static_cast<unsigned char>(u),
                                    static_cast<unsigned char>(u >> 8)};
    return WriteAll(2, bytes);
}

bool CUtlFFSFileExt::WriteInt8(int8_t value) {
    return WriteAll(1, &value);
}

bool CUtlFFSFileExt::ReadInt8(uint8_t* value) {
    return value != nullptr && ReadAll(1, value);
}

bool CUtlFFSFileExt::ReadInt8(int8_t* value) {
    return value != nullptr && ReadAll(1, value);
}
