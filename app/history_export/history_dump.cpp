#include "app/history_export/history_dump.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "app/abst_job.h"
#include "app/byte_find.h"
#include "app/history_export/dump_bytes.h"
#include "app/history_export/dump_first_line.h"
#include "app/ordered_chunks.h"
#include "foundation/time/time_stamp.h"
#include "platform/host_file.h"
#include "platform/time_zone.h"

namespace {

constexpr char kTab = '\t';
constexpr int kFieldCount = 20;

bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The sign and the magnitude of the number at the start of the text; a
// magnitude beyond 64 bits is marked as such.  No member initializers: the
// arrays of a line's numbers are filled whole, not zeroed first, and a
// single number is made as DumpNumber{}.
struct DumpNumber {
    bool negative;
    bool beyond;
    uint64_t magnitude;
};

// The number at p (not beyond end), *after where its digits end.  Within a
// dump line's field (inside_field) a TAB ends the field, so only the other
// blanks are skipped.
DumpNumber ReadNumberAt(const char* p, const char* end, bool inside_field, const char** after) {
    DumpNumber number{};
    while (p < end && IsBlank(*p) && !(inside_field && *p == '\t')) {
        ++p;
    }
    if (p < end && (*p == '+' || *p == '-')) {
        number.negative = *p == '-';
        ++p;
    }
    // Nineteen digits never leave 64 bits: only the digits beyond are checked.
    const char* unchecked_end = end - p > 19 ? p + 19 : end;
    for (; p < unchecked_end && *p >= '0' && *p <= '9'; ++p) {
        number.magnitude = number.magnitude * 10 + static_cast<uint64_t>(*p - '0');
    }
    constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
    for (; p < end && *p >= '0' && *p <= '9'; ++p) {
        const uint64_t digit = static_cast<uint64_t>(*p - '0');
        if (number.magnitude > (kMax - digit) / 10) {
            // Beyond 64 bits: the digits that follow change nothing.
            number.beyond = true;
            number.magnitude = kMax;
            break;
        }
        number.magnitude = number.magnitude * 10 + digit;
    }
    *after = p;
    return number;
}

DumpNumber ReadNumber(std::string_view text) {
    const char* after = nullptr;
    return ReadNumberAt(text.data(), text.data() + text.size(), false, &after);
}

// An unsigned field of the given largest value: beyond it the largest value,
// a minus sign wraps around.
uint64_t Unsigned(const DumpNumber& number, uint64_t largest) {
    if (number.beyond || number.magnitude > largest) {
        return largest;
    }
    return number.negative ? (0 - number.magnitude) & largest : number.magnitude;
}

// The units a record keeps of a dump text, at most.
constexpr size_t kDumpTextUnits = CKroHistoryInfo::kNameUnits;

// A text field as display text: the dump is UTF-8.  Only the first units can
// be kept by a record, so only the first bytes are decoded (128 bytes hold at
// least the first 32 characters whole).  ASCII goes into the buffer, other
// text into the wide string.
std::u16string_view DumpText(std::string_view bytes, char16_t (&buffer)[kDumpTextUnits],
                             std::u16string* wide) {
    constexpr size_t kDecodedBytes = 128;
    const std::string_view head = bytes.substr(0, kDecodedBytes);
    const size_t n = std::min(head.size(), kDumpTextUnits);
    for (size_t i = 0; i < n; ++i) {
        if (static_cast<unsigned char>(head[i]) >= 0x80) {
            *wide = platform::Utf8ToUtf16(head);
            return std::u16string_view(*wide).substr(0, kDumpTextUnits);
        }
        buffer[i] = static_cast<char16_t>(head[i]);
    }
    return std::u16string_view(buffer, n);
}

}  // namespace

namespace {

int32_t Int32Of(const DumpNumber& number) {
    constexpr uint64_t kMaxPositive = std::numeric_limits<int32_t>::max();
    if (number.negative) {
        return number.magnitude > kMaxPositive ? std::numeric_limits<int32_t>::min()
                                               : -static_cast<int32_t>(number.magnitude);
    }
    return number.magnitude > kMaxPositive ? std::numeric_limits<int32_t>::max()
                                           : static_cast<int32_t>(number.magnitude);
}

}  // namespace

uint32_t ReadDumpUInt32(std::string_view text) {
    return static_cast<uint32_t>(Unsigned(ReadNumber(text), std::numeric_limits<uint32_t>::max()));
}

uint64_t ReadDumpUInt64(std::string_view text) {
    return Unsigned(ReadNumber(text), std::numeric_limits<uint64_t>::max());
}

// The most hour starts the readers share; a short form beyond them takes
// the slot of its low bits.  A dump of fewer lines gets fewer slots (it
// cannot have more hours than lines).
constexpr size_t kSharedHours = size_t{1} << 16;

size_t SharedHourSlots(size_t lines) {
    size_t slots = 16;
    while (slots < lines && slots < kSharedHours) {
        slots *= 2;
    }
    return slots;
}

// The conversion of a dump's time stamps: the stamps of one hour share the
// start of that hour, so the zone is asked once an hour.  The hours of the
// usual calendar range are kept in the table every reader shares (each slot
// one word: the hour's short form and its start), any other in a small
// table of the reader's own by hour.  In standard time the zone's offset is
// one number, and minutes and seconds (carried over or not) add to the
// hour's start as plain seconds.
class DumpTimeStamps {
public:
    DumpTimeStamps(std::atomic<uint64_t>* shared, size_t slots) : shared_(shared), slots_(slots) {}

    int32_t Seconds(std::string_view text) {
        platform::CalendarFields fields = TimeStampFields(text);
        const int32_t minute = fields.minute;
        const int32_t second = fields.second;
        fields.minute = 0;
        fields.second = 0;
        const int32_t start = HourStart(fields);
        if (start < 0) {
            // No start for this hour in 32 bits: the carried minutes may still
            // reach a valid moment, so the zone is asked for the whole stamp.
            fields.minute = minute;
            fields.second = second;
            return LocalStandardSeconds(fields);
        }
        const int64_t result = int64_t{start} + int64_t{minute} * 60 + second;
        return result < 0 || result > std::numeric_limits<int32_t>::max()
                   ? -1
                   : static_cast<int32_t>(result);
    }

private:
    // The start of the hour of the fields (minute and second 0), -1 for none.
    int32_t HourStart(const platform::CalendarFields& fields) {
        if (shared_ != nullptr && fields.year >= 0 && fields.year < 256 && fields.month >= 0 &&
            fields.month < 12 && fields.day >= 1 && fields.day <= 31 && fields.hour >= 0 &&
            fields.hour < 24) {
            // Years 1900 to 2155, the months, days and hours as written.
            const uint64_t form =
                ((static_cast<uint64_t>(fields.year) * 12 + static_cast<uint64_t>(fields.month)) *
                     31 +
                 static_cast<uint64_t>(fields.day - 1)) *
                    24 +
                static_cast<uint64_t>(fields.hour);
            std::atomic<uint64_t>& slot = shared_[form & (slots_ - 1)];
            const uint64_t word = slot.load(std::memory_order_relaxed);
            if (word >> 32 == form + 1) {
                return static_cast<int32_t>(static_cast<uint32_t>(word));
            }
            const int32_t start = LocalStandardSeconds(fields);
            slot.store(((form + 1) << 32) | static_cast<uint32_t>(start),
                       std::memory_order_relaxed);
            return start;
        }
        // Every part of the hour is within -999 .. 9999, so the key is exact.
        const int64_t key = (((int64_t{fields.year} + 2000) * 2048 + (fields.month + 1000)) * 2048 +
                             (fields.day + 1000)) *
                                2048 +
                            (fields.hour + 1000);
        const uint64_t hash = static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15ull;
        if (own_.empty()) {
            own_.resize(kOwnHours);
        }
        OwnHour& slot = own_[static_cast<size_t>(hash >> (64 - kOwnHourBits))];
        if (slot.key != key) {
            slot.key = key;
            slot.start = LocalStandardSeconds(fields);
        }
        return slot.start;
    }

    static constexpr int kOwnHourBits = 12;
    static constexpr size_t kOwnHours = size_t{1} << kOwnHourBits;
    struct OwnHour {
        int64_t key = -1;
        int32_t start = -1;
    };
    std::atomic<uint64_t>* shared_;
    size_t slots_;  // a power of two
    std::vector<OwnHour> own_;
};

namespace {

// What reading a dump line gives.
enum class DumpLineResult {
    kRecord,   // the fields are filled
    kDropped,  // left out by the include rule
    kInvalid,  // fewer or more than 20 fields
};

// The searches of a line's bytes: a short line is walked in place, as fields
// are short and a library call per field costs more than the walk.
struct LineWalk {
    bool Find(char c, std::string_view text, size_t* at) {
        const char* end = text.data() + text.size();
        *at = static_cast<size_t>(FindByte(text.data(), end, c) - text.data());
        return true;
    }
    // The number of bytes c in the text, or limit + 1 when there are more.
    bool Count(char c, std::string_view text, size_t limit, size_t* n) {
        *n = 0;
        for (size_t i = 0; i < text.size() && *n <= limit; ++i) {
            *n += text[i] == c ? 1 : 0;
        }
        return true;
    }
    bool SkipBlanks(std::string_view text, size_t* at) {
        size_t i = 0;
        while (i < text.size() && IsBlank(text[i])) {
            ++i;
        }
        *at = i;
        return true;
    }
};

// The searches of a line of any length: the text is taken in slices and the
// cancel asked between them, so that a dump of one huge line (no LF at all,
// or CR line ends) is read in one pass and a cancel reaches it.  Each search
// gives false once cancelled.
class SlicedSearch {
public:
    explicit SlicedSearch(const std::function<bool()>& cancelled) : cancelled_(cancelled) {}

    bool Cancelled() const { return cancelled_now_; }

    bool Find(char c, std::string_view text, size_t* at) {
        for (size_t from = 0; from < text.size(); from += kSlice) {
            if (!Ask()) {
                return false;
            }
            const size_t n = std::min(kSlice, text.size() - from);
            if (const void* found = std::memchr(text.data() + from, c, n)) {
                *at = static_cast<size_t>(static_cast<const char*>(found) - text.data());
                unasked_ += *at - from + 1;
                return true;
            }
            unasked_ += n;
        }
        *at = text.size();
        return true;
    }
    bool Count(char c, std::string_view text, size_t limit, size_t* n) {
        *n = 0;
        size_t at = 0;
        while (*n <= limit) {
            size_t found = 0;
            if (!Find(c, text.substr(at), &found)) {
                return false;
            }
            if (at + found == text.size()) {
                break;
            }
            ++*n;
            at += found + 1;
        }
        return true;
    }
    bool SkipBlanks(std::string_view text, size_t* at) {
        for (size_t from = 0; from < text.size(); from += kSlice) {
            if (!Ask()) {
                return false;
            }
            const size_t to = std::min(text.size(), from + kSlice);
            for (size_t i = from; i < to; ++i) {
                if (!IsBlank(text[i])) {
                    *at = i;
                    unasked_ += i - from;
                    return true;
                }
            }
            unasked_ += to - from;
        }
        *at = text.size();
        return true;
    }

private:
    // About a millisecond of searching at most between two asks.
    static constexpr size_t kSlice = size_t{1} << 20;

    // True while no cancel was asked for: asked before a search once a
    // slice's worth of bytes was searched since the last time.
    bool Ask() {
        if (cancelled_now_) {
            return false;
        }
        if (unasked_ < kSlice) {
            return true;
        }
        unasked_ = 0;
        if (cancelled_ != nullptr && cancelled_()) {
            cancelled_now_ = true;
            return false;
        }
        return true;
    }

    const std::function<bool()>& cancelled_;
    size_t unasked_ = 0;
    bool cancelled_now_ = false;
};

// Cuts the text before the first separator out of the line: the field is
// that text, the line what follows the separator, the search made by the
// walk given; false, nothing changed, when the line holds no separator or
// the search was cancelled.
template <class Search>
bool CutField(Search& search, char separator, std::string_view* field, std::string_view* line) {
    size_t at = 0;
    if (!search.Find(separator, *line, &at) || at == line->size()) {
        return false;
    }
    *field = line->substr(0, at);
    line->remove_prefix(at + 1);
    return true;
}

// A number field's text from its first byte that is not blank (the number
// reads the same, its blanks skipped by the search given).
template <class Search>
std::string_view NumberText(Search& search, std::string_view field) {
    size_t at = 0;
    search.SkipBlanks(field, &at);
    return field.substr(at);
}

// Cuts the line into its twenty fields as the reading rule goes: fields 1 to
// 6 first, then the include rule on the event code, then the rest; the
// event code is handed out for the rule.  Without cut_rest the fields after
// the sixth are only counted.  With a search that can be cancelled, the
// result of a cancelled search is kInvalid and the search says so.
template <class Search>
DumpLineResult SplitDumpLine(Search& search, std::string_view line, bool include_optional,
                             bool cut_rest, std::string_view (&fields)[kFieldCount],
                             uint32_t* event_code) {
    int cut = 0;
    for (; cut < 6; ++cut) {
        if (!CutField(search, kTab, &fields[cut], &line)) {
            return DumpLineResult::kInvalid;
        }
    }
    *event_code = ReadDumpUInt32(NumberText(search, fields[5]));
    if (!include_optional && (*event_code & kHistoryOptionalClass) != 0) {
        return DumpLineResult::kDropped;
    }
    if (!cut_rest) {
        // Fields 7 to 19 each end in a TAB, field 20 holds none.
        const auto wanted = static_cast<size_t>(kFieldCount - 1 - cut);
        size_t tabs = 0;
        return search.Count(kTab, line, wanted, &tabs) && tabs == wanted ? DumpLineResult::kRecord
                                                                         : DumpLineResult::kInvalid;
    }
    for (; cut < kFieldCount - 1; ++cut) {
        if (!CutField(search, kTab, &fields[cut], &line)) {
            return DumpLineResult::kInvalid;
        }
    }
    size_t at = 0;
    if (!search.Find(kTab, line, &at) || at != line.size()) {
        return DumpLineResult::kInvalid;
    }
    fields[kFieldCount - 1] = line;
    return DumpLineResult::kRecord;
}

// A kept line made into its record where it lies: the fields the record
// keeps, packed over the line's own bytes, so that the record is made from
// them in key order without reading the text again.  The form:
//   two bytes, bit i set when number field i (kNumberFields) had a minus sign;
//   the magnitude of each number field as a base-128 varint, in that order;
//   the time stamp's first 14 bytes, the object name's, value text's and
//   source name's first 128 bytes (all that the record reads of them), each
//   after one byte of its length.
// The packed form is never longer than the line: a varint of a field of d
// digits takes at most d bytes (one for none), a text at most its own bytes
// and one, so each of the 17 fields kept takes at most its bytes and its TAB
// (the last one byte more), and the two sign bytes fit in the TABs of fields
// 3 to 5, which are not kept.
constexpr int kNumberFields[] = {0, 5, 6, 7, 9, 10, 11, 13, 14, 16, 17, 18, 19};
constexpr int kNumberCount = static_cast<int>(std::size(kNumberFields));
// The text fields kept: the time stamp, object name, value text and source
// name.
constexpr int kTextFields[] = {1, 8, 12, 15};
constexpr int kTextCount = static_cast<int>(std::size(kTextFields));
constexpr size_t kStampBytes = 14;
constexpr size_t kTextBytes = 128;
constexpr size_t kMostPacked = 2 + kNumberCount * 10 + 1 + kStampBytes + 3 * (1 + kTextBytes);
static_assert(kNumberCount <= 16);

// The packed form of a record line's numbers (kNumberFields) and texts
// into out (room for kMostPacked bytes); the count of bytes.
size_t PackFields(const DumpNumber (&numbers)[kNumberCount],
                  const std::string_view (&texts)[kTextCount], char* out) {
    uint32_t signs = 0;
    size_t n = 2;
    for (int i = 0; i < kNumberCount; ++i) {
        signs |= numbers[i].negative ? 1u << i : 0u;
        uint64_t value = numbers[i].magnitude;
        do {
            const auto low = static_cast<unsigned char>(value & 0x7F);
            value >>= 7;
            out[n++] = static_cast<char>(value != 0 ? low | 0x80 : low);
        } while (value != 0);
    }
    out[0] = static_cast<char>(signs & 0xFF);
    out[1] = static_cast<char>(signs >> 8);
    for (int i = 0; i < kTextCount; ++i) {
        const size_t length = std::min(texts[i].size(), i == 0 ? kStampBytes : kTextBytes);
        out[n++] = static_cast<char>(length);
        std::memcpy(out + n, texts[i].data(), length);
        n += length;
    }
    return n;
}

// Packs the fields of a record line into out (room for kMostPacked bytes);
// the count of bytes.  The number fields' blanks are skipped by the search.
template <class Search>
size_t PackDumpLine(Search& search, const std::string_view (&fields)[kFieldCount], char* out) {
    DumpNumber numbers[kNumberCount];
    for (int i = 0; i < kNumberCount; ++i) {
        numbers[i] = ReadNumber(NumberText(search, fields[kNumberFields[i]]));
    }
    std::string_view texts[kTextCount];
    for (int i = 0; i < kTextCount; ++i) {
        texts[i] = fields[kTextFields[i]];
    }
    return PackFields(numbers, texts, out);
}

// The fields of a short line read and packed in one walk over its bytes
// (SplitDumpLine, then PackDumpLine, as one): a number field's digits are
// read as its end is sought.  The same results and the same packed form.
DumpLineResult PackShortLine(std::string_view line, bool include_optional, char* out, uint64_t* key,
                             size_t* packed_length) {
    const char* p = line.data();
    const char* const end = p + line.size();
    DumpNumber numbers[kNumberCount];
    std::string_view texts[kTextCount];
    int next_number = 0;
    int next_text = 0;
    for (int field = 0; field < kFieldCount; ++field) {
        const char* start = p;
        if (next_number < kNumberCount && kNumberFields[next_number] == field) {
            numbers[next_number++] = ReadNumberAt(p, end, true, &p);
        }
        p = FindByte(p, end, kTab);
        if (next_text < kTextCount && kTextFields[next_text] == field) {
            texts[next_text++] = std::string_view(start, static_cast<size_t>(p - start));
        }
        if (field == kFieldCount - 1) {
            if (p != end) {
                return DumpLineResult::kInvalid;  // more than twenty fields
            }
            break;
        }
        if (p == end) {
            return DumpLineResult::kInvalid;  // fewer than twenty fields
        }
        ++p;
        if (field == 5) {
            // The include rule on the event code, before the rest is read.
            const auto code =
                static_cast<uint32_t>(Unsigned(numbers[1], std::numeric_limits<uint32_t>::max()));
            if (!include_optional && (code & kHistoryOptionalClass) != 0) {
                return DumpLineResult::kDropped;
            }
        }
    }
    *key = Unsigned(numbers[0], std::numeric_limits<uint64_t>::max());
    char packed[kMostPacked];
    const size_t n = PackFields(numbers, texts, packed);
    if (n > line.size()) {
        return DumpLineResult::kInvalid;  // never: the packed form is the shorter
    }
    std::memcpy(out, packed, n);
    *packed_length = n;
    return DumpLineResult::kRecord;
}

// The record of a packed line, its times converted by the reader given.
void UnpackDumpLine(const char* packed, DumpTimeStamps* time_stamps, CKroHistoryInfo* record) {
    const auto* at = reinterpret_cast<const unsigned char*>(packed);
    const uint32_t signs = at[0] | (uint32_t{at[1]} << 8);
    at += 2;
    // Left unset and filled in turn: a zeroed array would cost as much as
    // the decoding.
    uint64_t magnitudes[kNumberCount];
    for (int i = 0; i < kNumberCount; ++i) {
        uint64_t value = 0;
        for (int shift = 0;; shift += 7) {
            const unsigned char byte = *at++;
            value |= static_cast<uint64_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0) {
                break;
            }
        }
        magnitudes[i] = value;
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
    const std::string_view stamp = text();
    const std::string_view object_name_bytes = text();
    const std::string_view value_text_bytes = text();
    const std::string_view source_name_bytes = text();

    constexpr uint64_t kU32 = std::numeric_limits<uint32_t>::max();
    char16_t object_name[kDumpTextUnits], value_text[kDumpTextUnits], source_name[kDumpTextUnits];
    std::u16string wide_name, wide_value, wide_source;  // used only for text beyond ASCII
    // Fields 3 to 5 carry nothing the record keeps.
    const HistoryDumpFields_t f{
        .key = Unsigned(number(0), std::numeric_limits<uint64_t>::max()),
        .time = time_stamps->Seconds(stamp),
        .eventCode = static_cast<uint32_t>(Unsigned(number(1), kU32)),
        .objectKind = Int32Of(number(2)),
        .objectId = Int32Of(number(3)),
        .objectName = DumpText(object_name_bytes, object_name, &wide_name),
        .value1 = Int32Of(number(4)),
        .value2 = Int32Of(number(5)),
        .pointType = Int32Of(number(6)),
        .valueText = DumpText(value_text_bytes, value_text, &wide_value),
        .sourceKind = static_cast<uint32_t>(Unsigned(number(7), kU32)),
        .sourceUserId = Int32Of(number(8)),
        .sourceName = DumpText(source_name_bytes, source_name, &wide_source),
        .port = Int32Of(number(9)),
        .address = Int32Of(number(10)),
        .targetId = Int32Of(number(11)),
        .errorCode = Int32Of(number(12)),
    };
    record->SetFromDump(f);
}

}  // namespace

void CHistoryDumpLines::Clear() {
    held_.reset();
    kept_.reset();
    count_ = 0;
    hour_starts_.reset();
    hour_slots_ = 0;
}

CHistoryDumpLines::Reader::Reader(const CHistoryDumpLines& lines)
    : lines_(lines),
      time_stamps_(std::make_unique<DumpTimeStamps>(lines.hour_starts_.get(), lines.hour_slots_)) {}

CHistoryDumpLines::Reader::~Reader() = default;

void CHistoryDumpLines::Reader::Read(int32_t position, CKroHistoryInfo* record) {
    const auto at = static_cast<size_t>(position);
    constexpr size_t kAhead = 8;  // lines asked from memory before they are read
    if (at + kAhead < lines_.count_) {
        const char* next = lines_.held_.get() + lines_.kept_[at + kAhead];
        __builtin_prefetch(next);
        __builtin_prefetch(next + 64);
    }
    UnpackDumpLine(lines_.held_.get() + lines_.kept_[at], time_stamps_.get(), record);
}

namespace {

// Lines up to this long are walked in place; longer ones are searched in
// slices between which the cancel is asked.
constexpr size_t kShortLine = size_t{1} << 12;
// The lines are split in parts of about this many bytes.
constexpr size_t kSplitPart = size_t{1} << 20;
constexpr size_t kMostSplitParts = 1 << 16;
// The places of the kept lines are copied in parts of this many.
constexpr size_t kCopyPart = size_t{1} << 18;

// Where the part of the lines that starts at or after the position starts:
// just after the line end before it, searched from there (end when there is
// none, or when the search was cancelled).
size_t LineStartFrom(SlicedSearch& search, const char* data, size_t end, size_t position) {
    size_t lf = 0;
    const std::string_view rest(data + position - 1, end - (position - 1));
    if (!search.Find('\n', rest, &lf) || lf == rest.size()) {
        return end;
    }
    return position + lf;
}

// Reads the line of length bytes at line and, when it is a record, packs it
// at out (at or before the line: the bytes from out to the line's end are
// free to take) and gives its key and the packed length; fields is room for
// the line's fields (one for all lines, as making it costs more than a line).
template <class Search>
DumpLineResult PackInPlace(Search& search, char* line, size_t length, bool include_optional,
                           std::string_view (&fields)[kFieldCount], char* out, uint64_t* key,
                           size_t* packed_length) {
    uint32_t event_code = 0;
    const DumpLineResult result = SplitDumpLine(search, std::string_view(line, length),
                                                include_optional, true, fields, &event_code);
    if (result != DumpLineResult::kRecord) {
        return result;
    }
    *key = ReadDumpUInt64(NumberText(search, fields[0]));
    char packed[kMostPacked];
    const size_t n = PackDumpLine(search, fields, packed);
    if (n > length) {
        return DumpLineResult::kInvalid;  // never: the packed form is the shorter
    }
    std::memcpy(out, packed, n);
    *packed_length = n;
    return result;
}

// Checks the lines that start in [start, stop), packs the kept ones one
// after the other from start on and notes them; *packed_end is where the
// packed forms end.  A line ends at LF or CR LF, the end not part of it;
// the last line needs no end (a final lone CR stays in it).  Every byte is
// searched once, in slices between which the cancel is asked.
int32_t SplitPart(char* data, size_t start, size_t stop, size_t end, bool include_optional,
                  const std::function<bool()>& cancelled, std::vector<DumpLineRef>* kept,
                  size_t* packed_end) {
    SlicedSearch search(cancelled);
    std::string_view fields[kFieldCount];
    // The part's lines noted apart and handed over at the end: the parts'
    // lists lie side by side, and a list grown in place would share its
    // cache line with the neighbours' on other threads.
    std::vector<DumpLineRef> own;
    size_t at = start;
    size_t put = start;
    *packed_end = start;
    while (at < stop) {
        size_t lf = 0;
        if (!search.Find('\n', std::string_view(data + at, end - at), &lf)) {
            return kJobCancelled;
        }
        size_t length = lf;
        size_t next = at + lf + 1;
        if (at + lf == end) {
            next = end;
        } else if (length > 0 && data[at + length - 1] == '\r') {
            --length;
        }
        uint64_t key = 0;
        size_t packed = 0;
        DumpLineResult result;
        if (length <= kShortLine) {
            result = PackShortLine(std::string_view(data + at, length), include_optional,
                                   data + put, &key, &packed);
        } else {
            result = PackInPlace(search, data + at, length, include_optional, fields, data + put,
                                 &key, &packed);
            if (search.Cancelled()) {
                return kJobCancelled;
            }
        }
        if (result == DumpLineResult::kInvalid) {
            return kJobInvalidData;
        }
        if (result == DumpLineResult::kRecord) {
            own.push_back({key, put});
            put += packed;
        }
        at = next;
    }
    *packed_end = put;
    *kept = std::move(own);
    return kJobDone;
}

// Moves the packed forms of every part to follow those of the part before
// (the first from the start of the bytes), their places with them, and
// gives the held bytes beyond them back; the cancel is asked between parts.
int32_t JoinPackedParts(DumpBytes* bytes, const std::vector<size_t>& starts,
                        const std::vector<size_t>& packed_ends,
                        std::vector<std::vector<DumpLineRef>>* runs,
                        const std::function<bool()>& cancelled) {
    char* data = bytes->data.get();
    size_t joined = 0;
    for (size_t p = 0; p < runs->size(); ++p) {
        if (cancelled != nullptr && cancelled()) {
            return kJobCancelled;
        }
        const size_t from = starts[p];
        const size_t length = packed_ends[p] - from;
        if (length > 0 && from != joined) {
            std::memmove(data + joined, data + from, length);
            for (DumpLineRef& line : (*runs)[p]) {
                line.offset -= from - joined;
            }
        }
        joined += length;
    }
    ShrinkDumpBytes(bytes, joined);
    return kJobDone;
}

// The check of the dump's first bytes, as they arrive: a first line that
// holds no line end among its first bytes but already more TABs than twenty
// fields have, and is not dropped, makes the dump invalid wherever the line
// ends, so the rest is not read (a dump with CR line ends is such a line).
DumpBytesArrived FirstLineCheck(bool include_optional) {
    return [include_optional, checked = false](std::string_view from_start) mutable {
        if (checked) {
            return kJobDone;
        }
        checked = true;
        constexpr size_t kFirstBytes = size_t{1} << 16;
        constexpr std::string_view kBom = "\xEF\xBB\xBF";
        std::string_view line = from_start.substr(0, kFirstBytes);
        if (line.substr(0, kBom.size()) == kBom) {
            line.remove_prefix(kBom.size());
        }
        LineWalk walk;
        size_t lf = 0;
        size_t tabs = 0;
        if (walk.Find('\n', line, &lf) && lf < line.size()) {
            return kJobDone;  // the first line ends: the lines are read as usual
        }
        walk.Count(kTab, line, kFieldCount - 1, &tabs);
        if (tabs < kFieldCount) {
            return kJobDone;
        }
        std::string_view fields[kFieldCount];
        uint32_t event_code = 0;
        return SplitDumpLine(walk, line, include_optional, false, fields, &event_code) ==
                       DumpLineResult::kDropped
                   ? kJobDone
                   : kJobInvalidData;
    };
}

}  // namespace

int32_t ReadHistoryDump(std::u16string_view host_path, bool include_optional,
                        bool (*is_cancelled)(void* context), void* context,
                        CHistoryDumpLines* lines) {
    lines->Clear();
    lines->include_optional_ = include_optional;
    auto fail = [lines](int32_t code) {
        lines->Clear();
        return code;
    };
    const std::function<bool()> cancelled = [is_cancelled, context] {
        return is_cancelled != nullptr && is_cancelled(context);
    };
    int32_t code = CheckDumpWithoutLineFeed(host_path, cancelled);
    if (code != kJobDone) {
        return fail(code);
    }
    DumpBytes bytes;
    code = ReadDumpBytes(host_path, &bytes, cancelled, FirstLineCheck(include_optional));
    if (code != kJobDone) {
        return fail(code);
    }
    char* data = bytes.data.get();
    constexpr char kBom[] = "\xEF\xBB\xBF";
    const size_t begin = bytes.size >= 3 && std::memcmp(data, kBom, 3) == 0 ? 3 : 0;
    size_t end = bytes.size;
    if (bytes.read_failed) {
        // Only the whole lines before the failure are checked: a line that
        // does not hold 20 fields among them still makes the dump invalid.
        end = begin;
        for (size_t i = bytes.size; i > begin; --i) {
            if (data[i - 1] == '\n') {
                end = i;
                break;
            }
        }
    }

    // Every line checked, the kept ones noted part by part in file order.
    // A part starts at the first line start at or after its even share of
    // the bytes; a search that passed that place already leaves the part
    // empty, so no byte is searched twice.
    const size_t parts = std::clamp<size_t>((end - begin) / kSplitPart, 1, kMostSplitParts);
    std::vector<size_t> starts(parts + 1, end);
    starts[0] = begin;
    SlicedSearch search(cancelled);
    for (size_t p = 1; p < parts; ++p) {
        const size_t near = begin + (end - begin) / parts * p;
        starts[p] = starts[p - 1] >= near ? starts[p - 1] : LineStartFrom(search, data, end, near);
    }
    if (search.Cancelled()) {
        return fail(kJobCancelled);
    }
    std::vector<std::vector<DumpLineRef>> runs(parts);
    std::vector<size_t> packed_ends(parts, begin);
    code = RunJobParts(
        static_cast<int32_t>(parts),
        [&](int32_t part) {
            const auto p = static_cast<size_t>(part);
            return SplitPart(data, starts[p], starts[p + 1], end, include_optional, cancelled,
                             &runs[p], &packed_ends[p]);
        },
        nullptr, cancelled);
    if (code != kJobDone) {
        return fail(code);
    }
    if (bytes.read_failed) {
        return fail(kJobOutputError);
    }
    // Only the packed forms are read from here on: the rest of the bytes goes.
    code = JoinPackedParts(&bytes, starts, packed_ends, &runs, cancelled);
    if (code != kJobDone) {
        return fail(code);
    }
    size_t kept = 0;
    for (const std::vector<DumpLineRef>& run : runs) {
        kept += run.size();
    }
    if (kept > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        return fail(kJobOutputError);  // more records than an array can count
    }
    // Key order, so the records are made in their sorted places and never
    // moved.
    std::unique_ptr<DumpLineRef[]> ordered;
    size_t count = 0;
    code = OrderDumpLines(&runs, &ordered, &count, cancelled);
    if (code != kJobDone) {
        return fail(code);
    }
    // From here on only where each line lies is asked: the keys go, and
    // the rows are made beside half the memory.
    lines->kept_.reset(new (std::nothrow) size_t[count]);
    if (lines->kept_ == nullptr && count > 0) {
        return fail(kJobOutputError);
    }
    // Copied in parts side by side (the new array's pages are met there too).
    const size_t copy_parts = std::max<size_t>(1, count / kCopyPart);
    code = RunJobParts(
        static_cast<int32_t>(copy_parts),
        [&](int32_t part) {
            const size_t from = count / copy_parts * static_cast<size_t>(part);
            const size_t to = part + 1 == static_cast<int32_t>(copy_parts)
                                  ? count
                                  : count / copy_parts * (static_cast<size_t>(part) + 1);
            for (size_t i = from; i < to; ++i) {
                lines->kept_[i] = ordered[i].offset;
            }
            return kJobDone;
        },
        nullptr, cancelled);
    if (code != kJobDone) {
        return fail(code);
    }
    ordered.reset();
    lines->count_ = count;
    lines->held_ = std::move(bytes.data);
    lines->hour_slots_ = SharedHourSlots(count);
    lines->hour_starts_.reset(new (std::nothrow) std::atomic<uint64_t>[lines->hour_slots_]());
    return kJobDone;
}
