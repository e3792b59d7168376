#include "app/history_export/dump_packed_line.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>

#include "app/byte_copy.h"
#include "platform/host_file.h"

namespace {

// The units a record keeps of a dump text, at most.
constexpr size_t kDumpTextUnits = CKroHistoryInfo::kNameUnits;

// A text field into a fixed field of the record (its first kLimit units,
// the rest of them zeroed, the terminator after them left as it is): the
// dump is UTF-8.  Only the first units can be kept by a record, so only the
// first bytes are decoded (128 bytes hold at least the first 32 characters
// whole).  When the first units' bytes are ASCII they are the units, widened
// straight into the field; other text is decoded whole, the bytes of it that
// are not UTF-8 counted into *replaced.
template <size_t kLimit>
void StoreDumpText(std::string_view bytes, char16_t* field, size_t* replaced) {
    static_assert(kLimit <= kDumpTextUnits);
    constexpr size_t kDecodedBytes = 128;
    const std::string_view head = bytes.substr(0, kDecodedBytes);
    const size_t n = std::min(head.size(), kDumpTextUnits);
    // The first units' bytes, zeros after them, and their high bits
    // gathered eight bytes at a time.
    char ascii[kDumpTextUnits] = {};
    CopyFewBytes(ascii, head.data(), n);
    uint64_t high = 0;
    for (size_t i = 0; i < kDumpTextUnits; i += 8) {
        uint64_t eight;
        std::memcpy(&eight, ascii + i, 8);
        high |= eight;
    }
    if ((high & 0x8080808080808080u) != 0) [[unlikely]] {
        const std::u16string wide = platform::Utf8ToUtf16(head, replaced);
        CopyToFixedText(wide.data(), static_cast<int32_t>(std::min(wide.size(), kLimit)),
                        static_cast<int32_t>(kLimit), field);
        return;
    }
    for (size_t i = 0; i < kLimit; ++i) {
        field[i] = static_cast<unsigned char>(ascii[i]);
    }
}

// The number fields kept, in the order of the form (see the header).
constexpr int kNumberFields[] = {0, 5, 6, 7, 9, 10, 11, 13, 14, 16, 17, 18, 19};
constexpr int kNumberCount = static_cast<int>(std::size(kNumberFields));
// The unsigned ones among them (bit i for kNumberFields[i]): the key, the
// event code and the source kind.
constexpr uint32_t kUnsignedNumbers = 1u << 0 | 1u << 1 | 1u << 7;
// The text fields kept: the time stamp, object name, value text and source
// name.
constexpr int kTextFields[] = {1, 8, 12, 15};
constexpr int kTextCount = static_cast<int>(std::size(kTextFields));
constexpr size_t kStampBytes = 14;
constexpr size_t kTextBytes = 128;
constexpr size_t kMostPacked = 2 + kNumberCount * 10 + 1 + kStampBytes + 3 * (1 + kTextBytes);
// The room a line is packed into: its packed form and the seven bytes
// beyond that a varint's eight bytes written at once may reach.
constexpr size_t kPackRoom = kMostPacked + 7;
static_assert(kNumberCount <= 16);
// In place of the time stamp's length: its first 14 bytes were digits (the
// usual stamp), kept as 7 bytes of two digits each, the first in the high
// half.  No length is as large.
constexpr unsigned char kDigitStamp = 0x80;
static_assert(kStampBytes < kDigitStamp);

// Eight bytes of text read at once (the first in the lowest byte): the
// digits' fast paths below, taken on a host of that byte order only.
constexpr bool kWordsAtOnce = std::endian::native == std::endian::little;
constexpr uint64_t kThrees = 0x3030303030303030u;
constexpr uint64_t kLowHalves = 0x0F0F0F0F0F0F0F0Fu;

uint64_t Word(const char* text) {
    uint64_t word;
    std::memcpy(&word, text, sizeof word);
    return word;
}

// The count of digits at the start of the eight bytes (8: all of them); in
// *values each digit's value in its byte.  A byte is a digit when it is
// below 10 once its 0x30 is taken off; a byte it carries out of (no digit)
// lies beyond the first that is no digit, and is never looked at.
[[gnu::always_inline]] inline int LeadingDigits(uint64_t word, uint64_t* values) {
    const uint64_t t = word ^ kThrees;
    const uint64_t not_digits = ((t + 0x7676767676767676u) | t) & 0x8080808080808080u;
    *values = t;
    return not_digits == 0 ? 8 : std::countr_zero(not_digits) / 8;
}

// The number of the first 1 <= count <= 8 digit values (as LeadingDigits
// gives them): pairs, then fours, then all eight, each step one multiply
// that adds each lane's first number times its weight to the next one
// (a lane never carries into the next, nor do the bits beyond 64 reach the
// lanes kept).
[[gnu::always_inline]] inline uint64_t DigitsValue(uint64_t values, int count) {
    uint64_t v = values << (8 * (8 - count));  // leading zeros in place of the rest
    v = ((v * (1 + (10 << 8))) >> 8) & 0x00FF00FF00FF00FFu;
    v = ((v * (1 + (100 << 16))) >> 16) & 0x0000FFFF0000FFFFu;
    return (v * (1 + (uint64_t{10000} << 32))) >> 32;
}

constexpr uint64_t kPowersOfTen[8] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

// The usual number field at p: 1 to 15 digits, then the field's TAB or
// the line's end, with the bytes to read them eight at a time; its value
// into *magnitude and *after where the digits end.  False (nothing read)
// for any other field: blanks, a sign, no digit, more digits, other bytes
// after them, the line's end near.  With kTailWord the eight bytes before
// end are the line's: a field that ends the line closer than eight bytes is
// read from the word that ends there, its bytes moved down and zeros (no
// digits) after them.
template <bool kTailWord>
[[gnu::always_inline]] inline bool ReadDigitsToTab(const char* p, const char* end,
                                                   uint64_t* magnitude, const char** after) {
    if (!kWordsAtOnce) {
        return false;
    }
    uint64_t word = 0;
    if (end - p >= 8) {
        word = Word(p);
    } else if (kTailWord && end > p) {
        word = Word(end - 8) >> (8 * (8 - (end - p)));
    } else {
        return false;
    }
    uint64_t values = 0;
    int digits = LeadingDigits(word, &values);
    if (digits == 0) {
        return false;
    }
    uint64_t value = DigitsValue(values, digits);
    if (digits == 8) {
        if (end - p < 16) {
            return false;
        }
        const int more = LeadingDigits(Word(p + 8), &values);
        if (more == 8) {
            return false;
        }
        if (more > 0) {
            value = value * kPowersOfTen[more] + DigitsValue(values, more);
        }
        digits += more;
    }
    const char* const ended = p + digits;
    if (ended != end && *ended != kDumpTab) {
        return false;
    }
    *magnitude = value;
    *after = ended;
    return true;
}

// Whether the 14 bytes at text are all digits.
bool FourteenDigits(const char* text) {
    if (kWordsAtOnce) {
        uint64_t values = 0;
        return LeadingDigits(Word(text), &values) == 8 &&
               LeadingDigits(Word(text + kStampBytes - 8), &values) == 8;
    }
    return std::all_of(text, text + kStampBytes, [](char c) { return c >= '0' && c <= '9'; });
}

// Packs the 14 digits at text two to a byte at out (7 bytes).
void PackStampDigits(const char* text, char* out) {
    if (kWordsAtOnce) {
        // Each pair's two values into the pair's first byte, then the pairs'
        // bytes side by side: the first eight digits make out[0..3], the
        // last eight out[3..6].
        auto four = [](uint64_t digits) {
            const uint64_t values = digits & kLowHalves;
            uint64_t v = ((values << 4) | (values >> 8)) & 0x00FF00FF00FF00FFu;
            v = (v | (v >> 8)) & 0x0000FFFF0000FFFFu;
            return static_cast<uint32_t>(v | (v >> 16));
        };
        const uint32_t first = four(Word(text));
        const uint32_t last = four(Word(text + kStampBytes - 8));
        std::memcpy(out, &first, 4);
        std::memcpy(out + 3, &last, 4);
        return;
    }
    for (size_t d = 0; d < kStampBytes; d += 2) {
        *out++ = static_cast<char>((text[d] - '0') << 4 | (text[d + 1] - '0'));
    }
}

// The varints that have eight bytes of the packed form from their start
// on: each varint after them takes at least one byte, the time stamp and
// the three texts at least one each.
constexpr int kWordVarints = kNumberCount + 4 - 8 + 1;

// The varint at *at, *at moved past it.  One byte (the usual small number)
// alone; up to eight at once when the bytes to read them are known to be
// there (whole_word), their seven-bit groups gathered side by side; any
// other one by one.
[[gnu::always_inline]] inline uint64_t ReadVarint(const unsigned char** at, bool whole_word) {
    const unsigned char* p = *at;
    if ((p[0] & 0x80) == 0) {
        *at = p + 1;
        return p[0];
    }
    if (kWordsAtOnce && whole_word) {
        uint64_t word;
        std::memcpy(&word, p, sizeof word);
        const uint64_t ends = ~word & 0x8080808080808080u;
        if (ends != 0) {
            // The varint's bytes (up to the first without its high bit),
            // their high bits taken off, then the groups joined in pairs.
            uint64_t v = word & (ends ^ (ends - 1)) & 0x7F7F7F7F7F7F7F7Fu;
            v = (v & 0x007F007F007F007Fu) | ((v & 0x7F007F007F007F00u) >> 1);
            v = (v & 0x00003FFF00003FFFu) | ((v & 0x3FFF00003FFF0000u) >> 2);
            v = (v & 0x000000000FFFFFFFu) | ((v & 0x0FFFFFFF00000000u) >> 4);
            *at = p + std::countr_zero(ends) / 8 + 1;
            return v;
        }
    }
    uint64_t value = 0;
    for (int shift = 0;; shift += 7) {
        const unsigned char byte = *p++;
        value |= static_cast<uint64_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) {
            break;
        }
    }
    *at = p;
    return value;
}

// By the count of bits of a value below 2^56: the bytes of its varint, and
// the high bits set in all of them but the last.
constexpr auto kVarintBytes = [] {
    std::array<uint8_t, 57> bytes{};
    for (size_t bits = 0; bits < bytes.size(); ++bits) {
        bytes[bits] = static_cast<uint8_t>(bits == 0 ? 1 : (bits + 6) / 7);
    }
    return bytes;
}();
constexpr auto kVarintHighBits = [] {
    std::array<uint64_t, 57> high{};
    for (size_t bits = 0; bits < high.size(); ++bits) {
        for (size_t byte = 0; byte + 1 < kVarintBytes[bits]; ++byte) {
            high[bits] |= uint64_t{0x80} << (8 * byte);
        }
    }
    return high;
}();

// Writes the value as a varint at out; the count of its bytes.  A value
// below 2^56 is written as one word, its seven-bit groups spread to the
// bytes' low bits and the high bit set in all its bytes but the last: out
// has room for eight bytes then, the bytes beyond the varint's own left to
// what is written after it.
[[gnu::always_inline]] inline size_t PutVarint(uint64_t value, char* out) {
    if (value < 0x80) {
        *out = static_cast<char>(value);
        return 1;
    }
    if (kWordsAtOnce && value < uint64_t{1} << 56) {
        uint64_t v = value;
        v = (v & 0x000000000FFFFFFFu) | ((v & 0x00FFFFFFF0000000u) << 4);
        v = (v & 0x00003FFF00003FFFu) | ((v & 0x0FFFC0000FFFC000u) << 2);
        v = (v & 0x007F007F007F007Fu) | ((v & 0x3F803F803F803F80u) << 1);
        const auto bits = static_cast<size_t>(std::bit_width(value));
        v |= kVarintHighBits[bits];
        std::memcpy(out, &v, sizeof v);
        return kVarintBytes[bits];
    }
    size_t n = 0;
    do {
        const auto low = static_cast<unsigned char>(value & 0x7F);
        value >>= 7;
        out[n++] = static_cast<char>(value != 0 ? low | 0x80 : low);
    } while (value != 0);
    return n;
}

static_assert(kNumberCount < 15, "the signs' bits stay below kNumberInPart");

// True when what follows a number field's number up to the field's end is
// more than the rest of its digits (of a number beyond 64 bits) and blanks.
bool RestIsNoNumber(const char* after, const char* field_end) {
    while (after < field_end && *after >= '0' && *after <= '9') {
        ++after;
    }
    while (after < field_end && IsDumpBlank(*after)) {
        ++after;
    }
    return after != field_end;
}

// The number of a field's text read as the record reads it; *in_part set
// when the text holds more than it.
DumpNumber ReadFieldNumber(std::string_view text, bool* in_part) {
    const char* after = nullptr;
    const DumpNumber number =
        ReadDumpNumberAt(text.data(), text.data() + text.size(), false, &after);
    *in_part = *in_part || RestIsNoNumber(after, text.data() + text.size());
    return number;
}

// Writes number i of kNumberFields at out, its sign into *signs; the count
// of bytes.  Beyond 64 bits an unsigned field is its largest value whatever
// the sign, a signed one its limit on the sign's side; the magnitude is the
// largest then, which keeps both, once the sign of an unsigned field is
// dropped (with it the largest magnitude would wrap around).
[[gnu::always_inline]] inline size_t PutNumber(int i, const DumpNumber& number, char* out,
                                               uint32_t* signs) {
    const bool sign_counts = !number.beyond || (kUnsignedNumbers & 1u << i) == 0;
    *signs |= number.negative && sign_counts ? 1u << i : 0u;
    return PutVarint(number.magnitude, out);
}

// Writes the packed form's signs at out and its texts from out + n on, the
// numbers' varints between them already written, the time stamp as its
// digits when digit_stamp (DigitStamp of it); the count of bytes.
// Whether a time stamp's text is kept as its packed digits: its first 14
// bytes are digits.
bool DigitStamp(std::string_view stamp) {
    return stamp.size() >= kStampBytes && FourteenDigits(stamp.data());
}

size_t PackTexts(uint32_t signs, const std::string_view (&texts)[kTextCount], bool digit_stamp,
                 char* out, size_t n) {
    out[0] = static_cast<char>(signs & 0xFF);
    out[1] = static_cast<char>(signs >> 8);
    int i = 0;
    if (digit_stamp) {
        out[n++] = static_cast<char>(kDigitStamp);
        PackStampDigits(texts[0].data(), out + n);
        n += kStampBytes / 2;
        i = 1;
    }
    for (; i < kTextCount; ++i) {
        const size_t length = std::min(texts[i].size(), i == 0 ? kStampBytes : kTextBytes);
        out[n++] = static_cast<char>(length);
        CopyFewBytes(out + n, texts[i].data(), length);
        n += length;
    }
    return n;
}

// The packed form of a record line's numbers (kNumberFields) and texts
// into out (room for kPackRoom bytes); the count of bytes.
size_t PackFields(const DumpNumber (&numbers)[kNumberCount],
                  const std::string_view (&texts)[kTextCount], bool number_in_part, char* out) {
    uint32_t signs = number_in_part ? kNumberInPart : 0;
    size_t n = 2;
    for (int i = 0; i < kNumberCount; ++i) {
        n += PutNumber(i, numbers[i], out + n, &signs);
    }
    return PackTexts(signs, texts, DigitStamp(texts[0]), out, n);
}

// Packs the fields of a record line into out (room for kPackRoom bytes);
// the count of bytes.  The number fields' blanks are skipped by the search.
size_t PackDumpLine(SlicedSearch& search, const std::string_view (&fields)[kDumpFieldCount],
                    char* out) {
    DumpNumber numbers[kNumberCount];
    bool in_part = false;
    for (int i = 0; i < kNumberCount; ++i) {
        numbers[i] = ReadFieldNumber(NumberText(search, fields[kNumberFields[i]]), &in_part);
    }
    std::string_view texts[kTextCount];
    for (int i = 0; i < kTextCount; ++i) {
        texts[i] = fields[kTextFields[i]];
    }
    return PackFields(numbers, texts, in_part, out);
}

// The place of a dump field among the number fields kept, or -1.
constexpr int NumberPlace(int field) {
    for (int i = 0; i < kNumberCount; ++i) {
        if (kNumberFields[i] == field) {
            return i;
        }
    }
    return -1;
}

// The place of a dump field among the text fields kept, or -1.
constexpr int TextPlace(int field) {
    for (int i = 0; i < kTextCount; ++i) {
        if (kTextFields[i] == field) {
            return i;
        }
    }
    return -1;
}

// The count of fields from this one on that a record does not keep.
constexpr int NotKeptFrom(int field) {
    int count = 0;
    while (field + count < kDumpFieldCount && NumberPlace(field + count) < 0 &&
           TextPlace(field + count) < 0) {
        ++count;
    }
    return count;
}

// What a short line's walk keeps: the packed form's varints written as
// their fields are read, the texts noted for after them, the key and the
// event code.
struct WalkedFields {
    char* out;  // room for kPackRoom bytes
    size_t n;   // the bytes written, the two sign bytes among them
    uint32_t signs;
    DumpNumber key;
    DumpNumber code;
    std::string_view texts[kTextCount];
    bool digit_stamp;  // DigitStamp of texts[0]
};

// Reads field kField of the line from p on, and the fields after it: each
// field's use is known where the walk is made, so the walk of a line is one
// run of code without a look-up per field.  kRecord with every field read,
// kDropped by the include rule, or kInvalid for a line that does not hold
// twenty fields.
template <int kField>
[[gnu::always_inline]] inline DumpLineResult WalkField(const char* p, const char* const end,
                                                       bool include_optional, WalkedFields* f) {
    const char* const start = p;
    if constexpr (constexpr int kSkipped = NotKeptFrom(kField); kSkipped > 1) {
        // Fields no record keeps, passed with one search for their last
        // TAB (none of them is the last field: the error code is kept).
        static_assert(kField + kSkipped < kDumpFieldCount);
        p = FindNthByte(p, end, kDumpTab, kSkipped);
        if (p == end) {
            return DumpLineResult::kInvalid;  // fewer than twenty fields
        }
        return WalkField<kField + kSkipped>(p + 1, end, include_optional, f);
    } else if constexpr (NumberPlace(kField) >= 0) {
        constexpr int kPlace = NumberPlace(kField);
        DumpNumber number;
        // From field 8 on, eight bytes of the line lie before any field's
        // end (its TABs among them).  The usual field, its digits ended by
        // its TAB, is written without a sign; any other is read as a
        // number and sought to its end.
        if (ReadDigitsToTab<kField >= 8>(p, end, &number.magnitude, &p)) {
            number.negative = false;
            number.beyond = false;
            f->n += PutVarint(number.magnitude, f->out + f->n);
        } else {
            number = ReadDumpNumberAt(p, end, true, &p);
            const char* const after = p;
            p = FindByte(p, end, kDumpTab);
            f->signs |= RestIsNoNumber(after, p) ? kNumberInPart : 0;
            f->n += PutNumber(kPlace, number, f->out + f->n, &f->signs);
        }
        if constexpr (kField == 0) {
            f->key = number;
        } else if constexpr (kField == 5) {
            f->code = number;
        }
    } else if constexpr (TextPlace(kField) == 0) {
        // The usual time stamp, fourteen digits and the field's TAB, seen
        // in two words and one byte.
        if (end - p > static_cast<ptrdiff_t>(kStampBytes) && p[kStampBytes] == kDumpTab &&
            FourteenDigits(p)) {
            p += kStampBytes;
            f->digit_stamp = true;
        } else {
            p = FindByte(p, end, kDumpTab);
            f->digit_stamp = DigitStamp(std::string_view(start, static_cast<size_t>(p - start)));
        }
    } else {
        p = FindByte(p, end, kDumpTab);
    }
    if constexpr (TextPlace(kField) >= 0) {
        f->texts[TextPlace(kField)] = std::string_view(start, static_cast<size_t>(p - start));
    }
    if constexpr (kField == kDumpFieldCount - 1) {
        // More than twenty fields when the last one is ended by a TAB.
        return p != end ? DumpLineResult::kInvalid : DumpLineResult::kRecord;
    } else {
        if (p == end) {
            return DumpLineResult::kInvalid;  // fewer than twenty fields
        }
        if constexpr (kField == 5) {
            // The include rule on the event code, before the rest is read.
            const auto code =
                static_cast<uint32_t>(DumpUnsigned(f->code, std::numeric_limits<uint32_t>::max()));
            if (!include_optional && (code & kHistoryOptionalClass) != 0) {
                return DumpLineResult::kDropped;
            }
        }
        return WalkField<kField + 1>(p + 1, end, include_optional, f);
    }
}

}  // namespace

bool IsDigitDumpStamp(std::string_view stamp) {
    return DigitStamp(stamp);
}

int FirstNumberFieldInPart(const std::string_view (&fields)[kDumpFieldCount]) {
    LineWalk walk;
    for (const int field : kNumberFields) {
        bool in_part = false;
        (void)ReadFieldNumber(NumberText(walk, fields[field]), &in_part);
        if (in_part) {
            return field;
        }
    }
    return -1;
}

DumpLineResult PackShortLine(std::string_view line, bool include_optional, char* out, uint64_t* key,
                             size_t* packed_length) {
    // Packed where it goes when the room before the line holds the most a
    // line packs to (the bytes there are free, the line's own untouched),
    // else in a room of its own and copied: the line's texts are read after
    // the numbers' varints are written.
    char room[kPackRoom];
    const bool in_place = static_cast<size_t>(line.data() - out) >= kPackRoom;
    WalkedFields f;
    f.out = in_place ? out : room;
    f.n = 2;
    f.signs = 0;
    const DumpLineResult result =
        WalkField<0>(line.data(), line.data() + line.size(), include_optional, &f);
    if (result != DumpLineResult::kRecord) {
        return result;
    }
    *key = DumpUnsigned(f.key, std::numeric_limits<uint64_t>::max());
    const size_t n = PackTexts(f.signs, f.texts, f.digit_stamp, f.out, f.n);
    if (n > line.size()) {
        return DumpLineResult::kInvalid;  // never: the packed form is the shorter
    }
    if (!in_place) {
        std::memcpy(out, room, n);
    }
    *packed_length = n;
    return DumpLineResult::kRecord;
}

size_t UnpackDumpLine(const char* packed, CTimeStampReader* time_stamps, CKroHistoryInfo* record) {
    const auto* at = reinterpret_cast<const unsigned char*>(packed);
    const uint32_t signs = at[0] | (uint32_t{at[1]} << 8);
    at += 2;
    // Left unset and filled in turn: a zeroed array would cost as much as
    // the decoding.
    uint64_t magnitudes[kNumberCount];
#pragma GCC unroll 16
    for (int i = 0; i < kNumberCount; ++i) {
        magnitudes[i] = ReadVarint(&at, i < kWordVarints);
    }
    auto number = [&](int i) {
        DumpNumber n{};
        n.negative = (signs >> i & 1) != 0;
        n.magnitude = magnitudes[i];
        return n;
    };
    auto text = [&at] {
        const size_t length = *at++;
        const std::string_view bytes(reinterpret_cast<const char*>(at), length);
        at += length;
        return bytes;
    };
    // The usual stamp read from its packed digits as they lie.
    int32_t time = 0;
    if (*at == kDigitStamp) {
        time = time_stamps->ReadPackedDigits(at + 1);
        at += 1 + kStampBytes / 2;
    } else {
        time = time_stamps->Read(text());
    }
    const std::string_view object_name_bytes = text();
    const std::string_view value_text_bytes = text();
    const std::string_view source_name_bytes = text();

    constexpr uint64_t kU32 = std::numeric_limits<uint32_t>::max();
    size_t replaced = 0;
    // The fields straight into the record, as SetFromDump sets them; fields
    // 3 to 5 carry nothing the record keeps.
    record->key = DumpUnsigned(number(0), std::numeric_limits<uint64_t>::max());
    record->time = time;
    record->eventCode = static_cast<uint32_t>(DumpUnsigned(number(1), kU32));
    record->objectKind = DumpInt32(number(2));
    record->objectId = DumpInt32(number(3));
    StoreDumpText<CKroHistoryInfo::kNameUnits>(object_name_bytes, record->objectName, &replaced);
    record->value1 = DumpInt32(number(4));
    record->value2 = DumpInt32(number(5));
    record->pointType = DumpInt32(number(6));
    StoreDumpText<CKroHistoryInfo::kNameUnits>(value_text_bytes, record->valueText, &replaced);
    record->sourceKind = static_cast<int32_t>(DumpUnsigned(number(7), kU32));
    record->sourceUserId = DumpInt32(number(8));
    StoreDumpText<CKroHistoryInfo::kSourceNameUnits>(source_name_bytes, record->sourceName,
                                                     &replaced);
    record->port = DumpInt32(number(9));
    record->address = DumpInt32(number(10));
    record->targetId = DumpInt32(number(11));
    record->errorCode = DumpInt32(number(12));
    return replaced;
}

DumpLineResult PackLongLine(SlicedSearch& search, char* line, size_t length, bool include_optional,
                            std::string_view (&fields)[kDumpFieldCount], char* out, uint64_t* key,
                            size_t* packed_length) {
    uint32_t event_code = 0;
    const DumpLineResult result = SplitDumpLine(search, std::string_view(line, length),
                                                include_optional, true, fields, &event_code);
    if (result != DumpLineResult::kRecord) {
        return result;
    }
    *key = ReadDumpUInt64(NumberText(search, fields[0]));
    char packed[kPackRoom];
    const size_t n = PackDumpLine(search, fields, packed);
    if (n > length) {
        return DumpLineResult::kInvalid;  // never: the packed form is the shorter
    }
    std::memcpy(out, packed, n);
    *packed_length = n;
    return result;
}
