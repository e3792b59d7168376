#include "app/history_export/history_dump.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "app/abst_job.h"
#include "platform/host_file.h"
#include "platform/text_file.h"
#include "platform/time_zone.h"

namespace {

constexpr char kTab = '\t';
constexpr int kFieldCount = 20;

bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The sign and the magnitude of the number at the start of the text; a
// magnitude beyond 64 bits is marked as such.
struct DumpNumber {
    bool negative = false;
    bool beyond = false;
    uint64_t magnitude = 0;
};

DumpNumber ReadNumber(std::string_view text) {
    DumpNumber number;
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        number.negative = text[i] == '-';
        ++i;
    }
    constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const uint64_t digit = static_cast<uint64_t>(text[i] - '0');
        if (number.magnitude > (kMax - digit) / 10) {
            number.beyond = true;
            number.magnitude = kMax;
        } else if (!number.beyond) {
            number.magnitude = number.magnitude * 10 + digit;
        }
    }
    return number;
}

// An unsigned field of the given largest value: beyond it the largest value,
// a minus sign wraps around.
uint64_t Unsigned(const DumpNumber& number, uint64_t largest) {
    if (number.beyond || number.magnitude > largest) {
        return largest;
    }
    return number.negative ? (0 - number.magnitude) & largest : number.magnitude;
}

// A text field as display text: the dump is UTF-8.  Only the first units can
// be kept by a record, so only the first bytes are decoded (128 bytes hold at
// least the first 32 characters whole).
std::u16string_view DumpText(std::string_view bytes, std::u16string* storage) {
    constexpr size_t kDecodedBytes = 128;
    constexpr size_t kKeptUnits = CKroHistoryInfo::kNameUnits;
    const std::string_view head = bytes.substr(0, kDecodedBytes);
    const bool ascii = std::all_of(head.begin(), head.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
        const size_t n = std::min(head.size(), kKeptUnits);
        storage->assign(head.begin(), head.begin() + static_cast<std::ptrdiff_t>(n));
    } else {
        *storage = platform::Utf8ToUtf16(head);
    }
    return *storage;
}

}  // namespace

int32_t ReadDumpInt32(std::string_view text) {
    const DumpNumber number = ReadNumber(text);
    constexpr uint64_t kMaxPositive = std::numeric_limits<int32_t>::max();
    if (number.negative) {
        return number.magnitude > kMaxPositive ? std::numeric_limits<int32_t>::min()
                                               : -static_cast<int32_t>(number.magnitude);
    }
    return number.magnitude > kMaxPositive ? std::numeric_limits<int32_t>::max()
                                           : static_cast<int32_t>(number.magnitude);
}

uint32_t ReadDumpUInt32(std::string_view text) {
    return static_cast<uint32_t>(Unsigned(ReadNumber(text), std::numeric_limits<uint32_t>::max()));
}

uint64_t ReadDumpUInt64(std::string_view text) {
    return Unsigned(ReadNumber(text), std::numeric_limits<uint64_t>::max());
}

void ParseTimeStamp(std::string_view text, int32_t* seconds) {
    // Each part read as a number of its own; beyond the text it reads 0.
    auto part = [text](size_t start, size_t length) {
        return start < text.size() ? ReadDumpInt32(text.substr(start, length)) : 0;
    };
    platform::CalendarFields fields;
    fields.year = part(0, 4) - 1900;
    fields.month = part(4, 2) - 1;
    fields.day = part(6, 2);
    fields.hour = part(8, 2);
    fields.minute = part(10, 2);
    fields.second = part(12, 2);
    fields.is_dst = 0;
    int32_t result = -1;
    if (!platform::ProcessLocalToSeconds(&fields, &result)) {
        result = -1;
    }
    *seconds = result;
}

bool CutField(char separator, std::string_view* field, std::string_view* line) {
    const size_t at = line->find(separator);
    if (at == std::string_view::npos) {
        return false;
    }
    *field = line->substr(0, at);
    line->remove_prefix(at + 1);
    return true;
}

DumpLineResult ReadHistoryDumpLine(std::string_view line, bool include_optional,
                                   CKroHistoryInfo* record) {
    std::string_view fields[kFieldCount];
    // Fields 1 to 6 come first: the include rule looks at the event code
    // before the rest of the line is examined.
    int cut = 0;
    for (; cut < 6; ++cut) {
        if (!CutField(kTab, &fields[cut], &line)) {
            return DumpLineResult::kInvalid;
        }
    }
    HistoryDumpFields_t f;
    f.eventCode = ReadDumpUInt32(fields[5]);
    if (!include_optional && (f.eventCode & kHistoryOptionalClass) != 0) {
        return DumpLineResult::kDropped;
    }
    for (; cut < kFieldCount - 1; ++cut) {
        if (!CutField(kTab, &fields[cut], &line)) {
            return DumpLineResult::kInvalid;
        }
    }
    if (line.find(kTab) != std::string_view::npos) {
        return DumpLineResult::kInvalid;
    }
    fields[kFieldCount - 1] = line;

    f.key = ReadDumpUInt64(fields[0]);
    ParseTimeStamp(fields[1], &f.time);
    // Fields 3 to 5 carry nothing the record keeps.
    f.objectKind = ReadDumpInt32(fields[6]);
    f.objectId = ReadDumpInt32(fields[7]);
    std::u16string object_name, value_text, source_name;
    f.objectName = DumpText(fields[8], &object_name);
    f.value1 = ReadDumpInt32(fields[9]);
    f.value2 = ReadDumpInt32(fields[10]);
    f.pointType = ReadDumpInt32(fields[11]);
    f.valueText = DumpText(fields[12], &value_text);
    f.sourceKind = ReadDumpUInt32(fields[13]);
    f.sourceUserId = ReadDumpInt32(fields[14]);
    f.sourceName = DumpText(fields[15], &source_name);
    f.port = ReadDumpInt32(fields[16]);
    f.address = ReadDumpInt32(fields[17]);
    f.targetId = ReadDumpInt32(fields[18]);
    f.errorCode = ReadDumpInt32(fields[19]);
    record->SetFromDump(f);
    return DumpLineResult::kRecord;
}

int32_t ReadHistoryDump(std::u16string_view host_path, bool include_optional,
                        bool (*is_cancelled)(void* context), void* context,
                        CUtlObjArray<CKroHistoryInfo>* records) {
    records->RemoveAll();
    platform::TextFileReader reader;
    if (!reader.Open(host_path)) {
        return kJobInvalidData;
    }
    std::string line;
    while (true) {
        if (is_cancelled != nullptr && is_cancelled(context)) {
            return kJobCancelled;
        }
        const platform::TextFileReader::Result read = reader.ReadLine(&line);
        if (read == platform::TextFileReader::Result::kEnd) {
            return kJobDone;
        }
        if (read == platform::TextFileReader::Result::kError) {
            return kJobOutputError;
        }
        // The storage doubles, so a long dump is not copied over and over.
        const int32_t count = records->GetSize();
        if (count == records->GetCapacity()) {
            constexpr int64_t kMaxRecords = std::numeric_limits<int32_t>::max();
            const int64_t grown = std::max<int64_t>(1024, int64_t{count} * 2);
            records->SetSize(static_cast<int32_t>(std::min(grown, kMaxRecords)));
            records->SetSize(count);
        }
        records->SetSize(count + 1);
        switch (ReadHistoryDumpLine(line, include_optional, &(*records)[count])) {
            case DumpLineResult::kRecord:
                break;
            case DumpLineResult::kDropped:
                records->SetSize(count);
                break;
            case DumpLineResult::kInvalid:
                records->RemoveAll();
                return kJobInvalidData;
        }
    }
}

void SortHistoryRecords(CUtlObjArray<CKroHistoryInfo>* records) {
    const int32_t n = records->GetSize();
    std::vector<std::pair<uint64_t, int32_t>> order(static_cast<size_t>(n));
    bool sorted = true;
    for (int32_t i = 0; i < n; ++i) {
        order[static_cast<size_t>(i)] = {(*records)[i].key, i};
        sorted = sorted && (i == 0 || (*records)[i - 1].key <= (*records)[i].key);
    }
    if (sorted) {
        return;
    }
    std::sort(order.begin(), order.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // Position i takes the record from order[i]: every cycle of that
    // permutation is walked once, moving each record once.
    for (int32_t start = 0; start < n; ++start) {
        if (order[static_cast<size_t>(start)].second < 0 ||
            order[static_cast<size_t>(start)].second == start) {
            continue;
        }
        CKroHistoryInfo held = (*records)[start];
        int32_t at = start;
        while (true) {
            const int32_t from = order[static_cast<size_t>(at)].second;
            order[static_cast<size_t>(at)].second = -1;
            if (from == start) {
                (*records)[at] = held;
                break;
            }
            (*records)[at] = (*records)[from];
            at = from;
        }
    }
}
