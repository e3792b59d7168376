/*
 * Moves the fields of an account record between memory and an open file, one class reading and the
 * other writing, with shared method names so that one template can drive either. Both work at the
 * file's current position, so the order of calls is the record's layout. The reader builds its
 * larger fields from small checked reads and gives up at the first failure. The writer does no
 * range checks; it cuts, pads or trims so that the reader finds the widths it expects.
 */
#include "stores/accounts/kro_record_io.h"

#include <algorithm>
#include <vector>

namespace {

// Smallest stored permission entry: two keys and a value count.
constexpr int64_t kPermissionEntryBytes = 12;

}  // namespace

bool CKroRecordReader::Raw(int32_t n, void* destination) {
    return n >= 0 && n <= Remaining() && file_.Read(n, destination) == n;
}

bool CKroRecordReader::Flag(bool& value) {
    uint8_t byte = 0;
    if (!Byte(byte)) {
        return false;
    }
    value = byte != 0;
    return true;
}

bool CKroRecordReader::Int(int32_t& value, int32_t lo, int32_t hi) {
    int32_t read = 0;
    if (!Int(read) || read < lo || read > hi) {
        return false;
    }
    value = read;
    return true;
}

bool CKroRecordReader::Int(int32_t& value, std::initializer_list<int32_t> allowed) {
    // Held in a local until it is matched, so a refused value leaves the caller's field as it was.
    int32_t read = 0;
    if (!Int(read) || std::find(allowed.begin(), allowed.end(), read) == allowed.end()) {
        return false;
    }
    value = read;
    return true;
}

// True means that the bytes were read, not that a digest was made; IsSet on the digest tells that.
bool CKroRecordReader::Password(CUtlHashStr& digest, const CBasicStr<char>&, int32_t n) {
    CBasicStr<char> text(n + 1);
    if (!file_.ReadBytes(n, text)) {
        return false;
    }
    digest.SetFromText(text);  // a digest that cannot be made leaves it unset
    text.Empty();              // the clear text does not outlive the digest
    return true;
}

bool CKroRecordReader::Digest(CUtlHashStr& digest) {
    uint8_t bytes[CUtlHashStr::kDigestSize];
    if (!Raw(sizeof bytes, bytes)) {
        return false;
    }
    return digest.SetFromDigest(bytes, sizeof bytes);
}

bool CKroRecordReader::OptionalDigest(CUtlHashStr& digest) {
    bool stored = false;
    if (!Flag(stored)) {
        return false;
    }
    // Any nonzero flag byte counts as stored and must be followed by 32 bytes; after a clear flag
    // nothing more is read.
    if (stored) {
        return Digest(digest);
    }
    digest.SetFromText("");
    return true;
}

bool CKroRecordReader::Identifiers(CLongArray& identifiers) {
    // The array's size is the limit for the stored count. With 60 slots and a count of 2, slots 2
    // to 59 keep the -1 set here.
    const int32_t slots = identifiers.GetSize();
    for (int32_t i = 0; i < slots; ++i) {
        identifiers.SetAt(i, -1);
    }
    int32_t count = 0;
    if (!Int(count, 0, slots)) {
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        int32_t id = -1;
        if (!Int(id, -1, INT32_MAX)) {
            return false;
        }
        identifiers.SetAt(i, id);
    }
    return true;
}

bool CKroRecordReader::Permissions(CKroPermissionMap& map) {
    map.clear();
    int32_t entries = 0;
    // Refuses a count the rest of the file cannot hold before looping: with 30 bytes left, 30 / 12
    // allows at most 2 entries.
    if (!Int(entries, 0, INT32_MAX) || entries > Remaining() / kPermissionEntryBytes) {
        return false;
    }
    for (int32_t e = 0; e < entries; ++e) {
        KroPermissionKey_t key;
        int32_t count = 0;
        // The count is widened to 64 bits before doubling, so the test cannot overflow, and it
        // bounds the allocation below by the bytes left.
        if (!Int(key.first) || !Int(key.second) || !Int(count, 0, INT32_MAX) ||
            int64_t{count} * 2 > Remaining()) {
            // Entries already read are dropped too, so a failed load never leaves part of a
            // permission set.
            map.clear();
            return false;
        }
        std::vector<uint8_t> raw(static_cast<size_t>(count) * 2);
        if (!Raw(count * 2, raw.data())) {
            map.clear();
            return false;
        }
        CUtlObjArray<int16_t> values(count);
        for (int32_t i = 0; i < count; ++i) {
            // The low byte comes first: 0x34 0x12 gives 0x1234, and 0xFF 0xFF gives -1.
            values.SetAt(i, static_cast<int16_t>(raw[2 * i] | raw[2 * i + 1] << 8));
        }
        map[key] = values;  // a key pair stored twice keeps the later list
    }
    return true;
}

bool CKroRecordWriter::Bytes(const CBasicStr<char>& text, int32_t n) {
    std::vector<char> bytes(static_cast<size_t>(std::max(n, 0)), '\0');
    const int32_t kept = std::min(text.GetLength(), n);
    std::copy_n(text.GetString() == nullptr ? "" : text.GetString(), std::max(kept, 0),
                bytes.begin());
    return file_.Write(n, bytes.data()) == n;
}

bool CKroRecordWriter::Text(CBasicStr<char16_t>& text, int32_t n) {
    // Capacity is compared in bytes, two per character: for n = 15, a buffer under 30 bytes is
    // asked to grow to 32.
    if (text.GetCapacity() < n * 2) {
        text.Reserve(n * 2 + 2, true);  // WriteWStr reads n characters of the buffer
    }
    return file_.WriteWStr(text, n);
}

bool CKroRecordWriter::Password(CUtlHashStr&, const CBasicStr<char>& text, int32_t n) {
    return Bytes(text, n);
}

bool CKroRecordWriter::Identifiers(CLongArray& identifiers) {
    int32_t count = identifiers.GetSize();
    // Only trailing -1 slots are dropped, so later identifiers keep their positions: {7, -1, 9,
    // -1} is stored as count 3, then 7, -1, 9.
    while (count > 0 && identifiers.GetAt(count - 1) == -1) {
        --count;
    }
    if (!file_.WriteInt32(count)) {
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        if (!file_.WriteInt32(identifiers.GetAt(i))) {
            return false;
        }
    }
    return true;
}

bool CKroRecordWriter::Permissions(CKroPermissionMap& map) {
    if (!file_.WriteInt32(static_cast<int32_t>(map.size()))) {
        return false;
    }
    for (const auto& [key, values] : map) {
        if (!file_.WriteInt32(key.first) || !file_.WriteInt32(key.second) ||
            !file_.WriteInt32(values.GetSize())) {
            return false;
        }
        for (int32_t i = 0; i < values.GetSize(); ++i) {
            if (!file_.WriteInt16(values.GetAt(i))) {
                return false;
            }
        }
    }
    return true;
}
