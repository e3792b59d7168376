// One energy-data dump read whole: its lines sorted by key, their row texts
// gathered in key order.
#include <algorithm>
#include <cstring>
#include <exception>
#include <new>
#include <utility>
#include <vector>

#include "app/byte_copy.h"
#include "app/byte_find.h"
#include "app/energy_export/dump_values.h"
#include "app/energy_export/packed_texts.h"
#include "app/energy_export/table_store.h"
#include "app/text_content.h"
#include "foundation/strings/leading_int.h"
#include "platform/host_file.h"
#include "platform/text_file.h"
#include "platform/thread_local_object.h"

namespace {

// The key of a line (up to its LF), read as the run-time library's atoi
// reads the line.
int32_t LineKey(const char* line, const char* line_end) {
    return LeadingDecimalInt(line, static_cast<size_t>(line_end - line));
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// TAB, LF or NUL: what ends a line's key part.  (Every other byte of a dump
// is above LF, so most bytes need one comparison.)
bool IsLineMark(char c) {
    return static_cast<unsigned char>(c) <= '\n' && (c == '\t' || c == '\n' || c == '\0');
}

// The first LF in [p, end), or end.  (The rest of a line is short: the
// library's search reads it in one step.)
const char* FindLineFeed(const char* p, const char* const end) {
    const void* const found = std::memchr(p, '\n', static_cast<size_t>(end - p));
    return found != nullptr ? static_cast<const char*>(found) : end;
}

// A line while a dump is indexed: its key and its row text (the text after
// its first TAB) up to the end of its line, or null for a line without a TAB
// (or with a NUL byte before it), which names its key but adds no row.
struct Line {
    int32_t key;
    uint32_t length;  // kLongLine: look for the line's end again
    const char* text;
};
constexpr uint32_t kLongLine = UINT32_MAX;

// A key's count of texts, with this flag once it has any line.
constexpr uint32_t kKeyListed = uint32_t{1} << 31;
// Texts shorter than this are copied in moves of a fixed size, and the
// gathered texts are followed by as many zero bytes.
constexpr size_t kShortCopy = 32;

// The room a thread indexes its dumps in, kept from dump to dump: the bytes
// read, the lines in line order, the places and counts of the keys of a
// narrow range.
struct DumpRoom {
    std::unique_ptr<char[]> bytes;
    size_t capacity = 0;
    std::vector<Line> lines;
    std::vector<size_t> places;
    std::vector<uint32_t> counts;
};

platform::ThreadLocalObject<DumpRoom> thread_room;

// The length of a line's row text; `end` is where its bytes end.
size_t TextLength(const Line& line, const char* end) {
    if (line.length != kLongLine) {
        return line.length;
    }
    return static_cast<size_t>(FindLineFeed(line.text + kLongLine, end) - line.text);
}

// The file (a host path) read whole into *buffer (made anew when its
// capacity is too small), with a zero byte after its bytes; a failure's
// reason in *error.
EnergyDumpRead ReadWhole(std::u16string_view host_path, std::unique_ptr<char[]>* buffer,
                         size_t* capacity, size_t* size, platform::HostError* error) {
    *error = platform::HostError{};
    const int fd = platform::HostOpenInput(host_path, platform::HostInputKind::kFile, error);
    if (fd < 0) {
        return EnergyDumpRead::kUnreadable;
    }
    platform::HostScopedFd file(fd);
    platform::HostFileStatus status;
    if (!platform::HostFStat(file.get(), &status) || status.is_directory || status.size < 0) {
        *error = status.is_directory ? platform::HostError{platform::HostReason::kFolder, 0}
                                     : platform::LastHostError();
        return EnergyDumpRead::kUnreadable;
    }
    const auto bytes = static_cast<uint64_t>(status.size);
    if (bytes >= SIZE_MAX) {
        return EnergyDumpRead::kNoMemory;
    }
    const size_t needed = static_cast<size_t>(bytes) + 1;
    if (*buffer == nullptr || *capacity < needed) {
        // An eighth more, so that the somewhat larger dumps that follow
        // (a day of more rows) find the room made.
        const size_t room = needed <= SIZE_MAX / 2 ? needed + needed / 8 : needed;
        buffer->reset();
        *capacity = 0;
        buffer->reset(new (std::nothrow) char[room]);
        if (*buffer == nullptr) {
            return EnergyDumpRead::kNoMemory;
        }
        *capacity = room;
    }
    const int64_t got = platform::HostRead(file.get(), buffer->get(), static_cast<size_t>(bytes));
    // The bytes are those of the file as it was opened: one cut, grown or
    // written while it was read is refused.
    if (got < 0 || !platform::HostReadAsOpened(file.get(), status, got)) {
        *error = got < 0 ? platform::LastHostError()
                         : platform::HostError{platform::HostReason::kChanged, 0};
        return EnergyDumpRead::kUnreadable;
    }
    (*buffer)[static_cast<size_t>(bytes)] = '\0';
    *size = static_cast<size_t>(bytes);
    return EnergyDumpRead::kRead;
}

// Keys (point identifiers) of a range this narrow, for that many lines, are
// placed by counting; others are sorted.
bool IsNarrowRange(int32_t low, int32_t high, size_t lines) {
    const auto range = static_cast<uint64_t>(int64_t{high} - int64_t{low}) + 1;
    return range <= uint64_t{lines} * 4 + 4096 && lines < kKeyListed;
}

}  // namespace

void CEnergyDump::PlaceByKey(const char* end, int32_t low, int32_t high, char* texts) {
    // Each key's texts take their place in key order at once, the lines read
    // in line order (the bytes side by side), so the lines of one key stay
    // in line order.  A key's count is its texts, with kKeyListed once it
    // has any line.
    DumpRoom& room = thread_room.Get();
    const std::vector<Line>& lines = room.lines;
    const auto range = static_cast<size_t>(int64_t{high} - int64_t{low}) + 1;
    const auto slot = [low](const Line& line) {
        return static_cast<size_t>(int64_t{line.key} - int64_t{low});
    };
    std::vector<size_t>& places = room.places;
    std::vector<uint32_t>& counts = room.counts;
    places.assign(range + 1, 0);
    counts.assign(range, 0);
    for (const Line& line : lines) {
        const size_t k = slot(line);
        const bool text = line.text != nullptr;
        counts[k] = (counts[k] + (text ? 1 : 0)) | kKeyListed;
        places[k + 1] += text ? packed_texts::PackedSize(TextLength(line, end)) : 0;
    }
    for (size_t k = 0; k < range; ++k) {
        if (counts[k] != 0) {
            runs_.push_back({static_cast<int32_t>(int64_t{low} + static_cast<int64_t>(k)),
                             places[k], places[k + 1], counts[k] & ~kKeyListed});
        }
        places[k + 1] += places[k];
    }
    for (const Line& line : lines) {
        if (line.text == nullptr) {
            continue;
        }
        size_t& place = places[slot(line)];
        const size_t length = TextLength(line, end);
        char* const at = packed_texts::PutLength(texts + place, length);
        if (length < kShortCopy) {
            CopyFewBytes(at, line.text, length);
        } else {
            std::memcpy(at, line.text, length);
        }
        at[length] = '\0';
        place = static_cast<size_t>(at + length + 1 - texts);
    }
}

int64_t FirstDecimalCommaLine(std::u16string_view host_path) {
    std::unique_ptr<char[]> buffer;
    size_t capacity = 0;
    size_t size = 0;
    platform::HostError error;
    if (ReadWhole(host_path, &buffer, &capacity, &size, &error) != EnergyDumpRead::kRead) {
        return 0;
    }
    const char* const end = buffer.get() + size;
    int64_t number = 1;
    for (const char* line = buffer.get(); line < end; ++number) {
        const char* const line_end = FindByte(line, end, '\n');
        const char* const tab = FindByte(line, line_end, '\t');
        for (const char* p = tab; p + 1 < line_end; ++p) {
            if (*p == ',' && IsDigit(p[1])) {
                return number;
            }
        }
        line = line_end + 1;
    }
    return 0;
}

namespace {

// The first line of the file (a host path) of one of the keys whose row
// pieces (the row text cut at runs of TABs, as the store cuts it: the time
// stamp, then the values) hold the one pick chooses: pick(key, pieces) gives
// its index, or pieces.size() for none.
template <class Pick>
DumpLineFound FirstLineOfKeys(std::u16string_view host_path, std::vector<int32_t> keys, Pick pick) {
    std::sort(keys.begin(), keys.end());
    std::unique_ptr<char[]> buffer;
    size_t capacity = 0;
    size_t size = 0;
    platform::HostError error;
    if (keys.empty() ||
        ReadWhole(host_path, &buffer, &capacity, &size, &error) != EnergyDumpRead::kRead) {
        return {};
    }
    const char* const begin = buffer.get();
    const char* const end = begin + size;
    std::vector<std::string> pieces;
    int64_t number = 1;
    const char* line = begin + platform::ByteOrderMarkSize(std::string_view(begin, size));
    for (; line < end; ++number) {
        const char* const line_end = FindByte(line, end, '\n');
        const char* const tab = FindByte(line, line_end, '\t');
        const char* const nul = FindByte(line, line_end, '\0');
        const int32_t key = tab < nul ? LineKey(line, line_end) : 0;
        if (tab < nul && std::binary_search(keys.begin(), keys.end(), key)) {
            pieces.clear();
            for (const char* p = tab; p < nul;) {
                while (p < nul && *p == '\t') {
                    ++p;
                }
                const char* const piece_end = FindByte(p, nul, '\t');
                if (piece_end != p) {
                    pieces.emplace_back(p, piece_end);
                }
                p = piece_end;
            }
            if (const size_t at = pick(key, pieces); at < pieces.size()) {
                return {number, pieces[at]};
            }
        }
        line = line_end + 1;
    }
    return {};
}

}  // namespace

DumpLineFound FirstOddStampLine(std::u16string_view host_path, const std::vector<int32_t>& keys) {
    return FirstLineOfKeys(host_path, keys, [](int32_t, const std::vector<std::string>& pieces) {
        return !pieces.empty() && !IsDigitStamp(pieces[0].c_str()) ? 0 : pieces.size();
    });
}

DumpLineFound FirstValueInPartLine(std::u16string_view host_path, const std::vector<int32_t>& keys,
                                   const std::vector<DumpValueReaders>& readers) {
    std::vector<std::pair<int32_t, DumpValueReaders>> readers_of_key;
    for (size_t i = 0; i < keys.size() && i < readers.size(); ++i) {
        readers_of_key.emplace_back(keys[i], readers[i]);
    }
    std::sort(readers_of_key.begin(), readers_of_key.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto pick = [&readers_of_key](int32_t key, const std::vector<std::string>& pieces) {
        const auto of_key = std::lower_bound(
            readers_of_key.begin(), readers_of_key.end(), key,
            [](const auto& entry, int32_t wanted) { return entry.first < wanted; });
        if (of_key == readers_of_key.end() || of_key->first != key) {
            return pieces.size();
        }
        const DumpValueReaders& how = of_key->second;
        // A line with another number of values gave no row.
        if (pieces.size() != static_cast<size_t>(how.value_count) + 1) {
            return pieces.size();
        }
        for (size_t i = 1; i < pieces.size() && i <= 64; ++i) {
            const uint64_t bit = uint64_t{1} << (i - 1);
            ValueRead read = ValueRead::kInFull;
            if ((how.integers & bit) != 0) {
                (void)TextToInt(pieces[i].c_str(), &read);
            } else if ((how.numbers & bit) != 0) {
                (void)TextToDouble(pieces[i].c_str(), &read);
            }
            if (read == ValueRead::kInPart) {
                return i;
            }
        }
        return pieces.size();
    };
    return FirstLineOfKeys(host_path, keys, pick);
}

EnergyDumpRead CEnergyDump::Load(std::u16string_view host_path) {
    DumpRoom& room = thread_room.Get();
    size_t size = 0;
    const EnergyDumpRead read =
        ReadWhole(host_path, &room.bytes, &room.capacity, &size, &load_error_);
    if (read != EnergyDumpRead::kRead) {
        return read;
    }
    return TakeBytes(room.bytes.get(), size) ? EnergyDumpRead::kRead : EnergyDumpRead::kNoMemory;
}

bool CEnergyDump::Take(std::unique_ptr<char[]> buffer, size_t size) {
    return TakeBytes(buffer.get(), size);
}

bool CEnergyDump::TakeBytes(const char* bytes, size_t size) {
    try {
        IndexLines(bytes, size);
        return true;
    } catch (const std::exception&) {
        // The lists of lines or of keys, or the texts, could not grow.
        buffer_.reset();
        buffer_size_ = 0;
        runs_ = {};
        tally_ = EnergyDumpTally{};
        return false;
    }
}

void CEnergyDump::IndexLines(const char* const begin, size_t size) {
    buffer_.reset();
    buffer_size_ = 0;
    runs_.clear();
    tally_ = EnergyDumpTally{};
    tally_.binary_kind = NotTextKind(std::string_view(begin, size));
    DumpRoom& room = thread_room.Get();
    std::vector<Line>& lines = room.lines;
    lines.clear();
    // About one line per 24 bytes, and an eighth more for the dumps that
    // follow.
    if (const size_t expected = size / 24 + 16; lines.capacity() < expected) {
        lines.reserve(expected + expected / 8);
    }
    const char* const end = begin + size;
    // Lines end at LF; a run of LFs is one separator, so empty lines vanish.
    // A NUL byte inside a line ends its text there.  Each byte is looked at
    // once: the key's digits, then up to the first TAB (or NUL or LF), then
    // the rest of the line up to its LF.
    bool in_key_order = true;
    int32_t low = INT32_MAX;
    int32_t high = INT32_MIN;
    size_t packed = 0;  // the bytes of the gathered texts
    // A byte-order mark before the first key is no part of it.
    const char* p = begin + platform::ByteOrderMarkSize(std::string_view(begin, size));
    while (p < end) {
        if (*p == '\n') {
            ++p;
            continue;
        }
        const char* const line = p;
        const char* q = line;
        int32_t key = 0;
        bool key_read = false;
        if (IsDigit(*q)) {
            // Up to nine digits cannot leave the 32-bit range; a longer or
            // otherwise unusual key is read by LineKey below.
            int n = 0;
            // (The zero byte after the bytes ends every scan, as no digit
            // and a line mark.)
            for (; n < 9 && IsDigit(*q); ++n, ++q) {
                key = key * 10 + (*q - '0');
            }
            key_read = !IsDigit(*q);
        }
        while (!IsLineMark(*q)) {
            ++q;
        }
        const char* text = nullptr;
        const char* line_end = q;
        if (q < end && *q != '\n') {
            // A TAB before any NUL begins the row text; after a NUL the line
            // adds no row.
            if (*q == '\t') {
                text = q + 1;
            } else {
                ++tally_.not_text;
            }
            line_end = FindLineFeed(q, end);
        } else {
            ++tally_.without_tab;
        }
        uint32_t length = 0;
        if (text != nullptr) {
            const auto text_length = static_cast<size_t>(line_end - text);
            length = text_length < kLongLine ? static_cast<uint32_t>(text_length) : kLongLine;
            packed += packed_texts::PackedSize(text_length);
        }
        if (!key_read) {
            key = LineKey(line, line_end);
        }
        in_key_order = in_key_order && (lines.empty() || lines.back().key <= key);
        low = std::min(low, key);
        high = std::max(high, key);
        lines.push_back({key, length, text});
        p = line_end + 1;
    }
    tally_.lines = lines.size();
    // Each row text with its length and the zero byte after it, key after
    // key (a key's in line order).
    std::unique_ptr<char[]> texts(new char[packed + kShortCopy]);
    std::memset(texts.get() + packed, 0, kShortCopy);
    if (!in_key_order && IsNarrowRange(low, high, lines.size())) {
        PlaceByKey(end, low, high, texts.get());
        buffer_ = std::move(texts);
        buffer_size_ = packed + kShortCopy;
        return;
    }
    if (!in_key_order) {
        std::stable_sort(lines.begin(), lines.end(),
                         [](const Line& a, const Line& b) { return a.key < b.key; });
    }
    // Gathered in order, most with one move of a fixed size: the bytes it
    // writes past a text are written again by the next one, and the room
    // after the last is there for it.
    char* at = texts.get();
    for (size_t i = 0; i < lines.size();) {
        KeyRun run{lines[i].key, static_cast<size_t>(at - texts.get()), 0, 0};
        for (; i < lines.size() && lines[i].key == run.key; ++i) {
            const Line& line = lines[i];
            if (line.text == nullptr) {
                continue;
            }
            const size_t length = TextLength(line, end);
            at = packed_texts::PutLength(at, length);
            if (length < kShortCopy && end - line.text >= static_cast<ptrdiff_t>(kShortCopy)) {
                std::memcpy(at, line.text, kShortCopy);
            } else {
                std::memcpy(at, line.text, length);
            }
            at[length] = '\0';
            at += length + 1;
            ++run.row_count;
        }
        run.bytes = static_cast<size_t>(at - texts.get()) - run.first;
        runs_.push_back(run);
    }
    buffer_ = std::move(texts);
    buffer_size_ = packed + kShortCopy;
}
