// The two sides of the accounts records' step lists: the reader checks every
// value, count and length read from the accounts file before it is used or
// stored; the writer puts the same fields back in the same widths.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "foundation/containers/long_array.h"
#include "foundation/files/utl_ffs_file_ext.h"
#include "foundation/strings/basic_str.h"
#include "stores/accounts/kro_user.h"
#include "stores/accounts/utl_hash_str.h"

class CKroRecordReader {
public:
    static constexpr bool kReading = true;

    explicit CKroRecordReader(CUtlFFSFileExt& file) : file_(file) {}

    bool Byte(uint8_t& value) { return file_.ReadInt8(&value); }
    bool Flag(bool& value);
    bool Int(int32_t& value) { return file_.ReadInt32(&value); }
    // Fails for a value outside lo..hi (nothing stored).
    bool Int(int32_t& value, int32_t lo, int32_t hi);
    // Fails for a value that is none of the allowed ones.
    bool Int(int32_t& value, std::initializer_list<int32_t> allowed);
    // n UTF-16 characters (2n bytes).
    bool Text(CBasicStr<char16_t>& text, int32_t n) { return file_.ReadWStr(n, text); }
    // n bytes of a password text, digested; the text itself is not kept.
    bool Password(CUtlHashStr& digest, const CBasicStr<char>& unused, int32_t n);
    // A stored digest of 32 bytes.
    bool Digest(CUtlHashStr& digest);
    // A byte flag and, when it is set, a stored digest; a clear flag gives
    // the digest of the empty password.
    bool OptionalDigest(CUtlHashStr& digest);
    // Emptied to -1, then a count (0..slots) and that many identifiers, each
    // at least -1.
    bool Identifiers(CLongArray& identifiers);
    // Emptied, then an entry count and per entry two keys, a value count and
    // that many 16-bit values.
    bool Permissions(CKroPermissionMap& map);

    // Bytes left to read from the file.
    int64_t Remaining() const { return int64_t{file_.GetSize()} - file_.GetPosition(); }
    CUtlFFSFileExt& File() { return file_; }

private:
    bool Raw(int32_t n, void* destination);

    CUtlFFSFileExt& file_;
};

class CKroRecordWriter {
public:
    static constexpr bool kReading = false;

    explicit CKroRecordWriter(CUtlFFSFileExt& file) : file_(file) {}

    bool Byte(uint8_t& value) { return file_.WriteInt8(static_cast<int8_t>(value)); }
    bool Flag(bool& value) { return file_.WriteInt8(value ? 1 : 0); }
    bool Int(int32_t& value) { return file_.WriteInt32(value); }
    bool Int(int32_t& value, int32_t, int32_t) { return Int(value); }
    bool Int(int32_t& value, std::initializer_list<int32_t>) { return Int(value); }
    bool Text(CBasicStr<char16_t>& text, int32_t n);
    // The n password bytes are taken from the text (cut or padded with zero).
    bool Password(CUtlHashStr& unused, const CBasicStr<char>& text, int32_t n);
    // Every identifier up to the last one that is not -1.
    bool Identifiers(CLongArray& identifiers);
    bool Permissions(CKroPermissionMap& map);

private:
    bool Bytes(const CBasicStr<char>& text, int32_t n);

    CUtlFFSFileExt& file_;
};
