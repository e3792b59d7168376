// One energy-data dump read whole: its lines ended in place, sorted by key,
// their row texts gathered in key order.
#include <algorithm>
#include <cstring>
#include <exception>
#include <new>

#include "app/byte_find.h"
#include "app/energy_export/dump_values.h"
#include "app/energy_export/table_store.h"
#include "app/text_content.h"
#include "platform/host_file.h"
#include "platform/text_file.h"

namespace {

// The key of a line, read as the run-time library's atoi reads it.
int32_t LineKey(const char* line) {
    return TextToInt(line);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// TAB, LF or NUL: what ends a line's key part.  (Every other byte of a dump
// is above LF, so most bytes need one comparison.)
bool IsLineMark(char c) {
    return static_cast<unsigned char>(c) <= '\n' && (c == '\t' || c == '\n' || c == '\0');
}

// The first LF in [p, end), or end.
char* FindLineFeed(char* p, char* const end) {
    return FindByte(p, end, '\n');
}

// The file (a host path) read whole, with a zero byte after its bytes; a
// failure's reason in *error.
EnergyDumpRead ReadWhole(std::u16string_view host_path, std::unique_ptr<char[]>* buffer,
                         size_t* size, platform::HostError* error) {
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
    buffer->reset(new (std::nothrow) char[static_cast<size_t>(bytes) + 1]);
    if (*buffer == nullptr) {
        return EnergyDumpRead::kNoMemory;
    }
    const int64_t got = platform::HostRead(file.get(), buffer->get(), static_cast<size_t>(bytes));
    // The bytes are those of the file as it was opened: one cut, grown or
    // written while it was read is refused.
    if (got < 0 || !platform::HostReadAsOpened(file.get(), status, got)) {
        *error = got < 0 ? platform::LastHostError()
                         : platform::HostError{platform::HostReason::kChanged, 0};
        buffer->reset();
        return EnergyDumpRead::kUnreadable;
    }
    (*buffer)[static_cast<size_t>(bytes)] = '\0';
    *size = static_cast<size_t>(bytes);
    return EnergyDumpRead::kRead;
}

}  // namespace

int64_t FirstDecimalCommaLine(std::u16string_view host_path) {
    std::unique_ptr<char[]> buffer;
    size_t size = 0;
    platform::HostError error;
    if (ReadWhole(host_path, &buffer, &size, &error) != EnergyDumpRead::kRead) {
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

EnergyDumpRead CEnergyDump::Load(std::u16string_view host_path) {
    std::unique_ptr<char[]> buffer;
    size_t size = 0;
    const EnergyDumpRead read = ReadWhole(host_path, &buffer, &size, &load_error_);
    if (read != EnergyDumpRead::kRead) {
        return read;
    }
    return Take(std::move(buffer), size) ? EnergyDumpRead::kRead : EnergyDumpRead::kNoMemory;
}

bool CEnergyDump::Take(std::unique_ptr<char[]> buffer, size_t size) {
    try {
        IndexLines(std::move(buffer), size);
        return true;
    } catch (const std::exception&) {
        // The lists of lines or of keys could not grow.
        buffer_.reset();
        buffer_size_ = 0;
        lines_ = {};
        runs_ = {};
        tally_ = EnergyDumpTally{};
        return false;
    }
}

void CEnergyDump::IndexLines(std::unique_ptr<char[]> buffer, size_t size) {
    buffer_ = std::move(buffer);
    buffer_size_ = size + 1;
    lines_.clear();
    runs_.clear();
    tally_ = EnergyDumpTally{};
    tally_.binary_kind = NotTextKind(std::string_view(buffer_.get(), size));
    lines_.reserve(size / 24 + 16);  // about one line per 24 bytes
    char* const begin = buffer_.get();
    char* const end = begin + size;
    // Lines end at LF; a run of LFs is one separator, so empty lines vanish.
    // A NUL byte inside a line ends its text there.  Each byte is looked at
    // once: the key's digits, then up to the first TAB (or NUL or LF), then
    // the rest of the line up to its LF.
    bool packable = true;  // every row text's length is held
    bool in_key_order = true;
    int32_t low = INT32_MAX;
    int32_t high = INT32_MIN;
    // A byte-order mark before the first key is no part of it.
    char* p = begin + platform::ByteOrderMarkSize(std::string_view(begin, size));
    while (p < end) {
        if (*p == '\n') {
            ++p;
            continue;
        }
        char* const line = p;
        char* q = line;
        int32_t key = 0;
        bool key_read = false;
        if (IsDigit(*q)) {
            // Up to nine digits cannot leave the 32-bit range; a longer or
            // otherwise unusual key is read by LineKey below.
            int n = 0;
            for (; n < 9 && q < end && IsDigit(*q); ++n, ++q) {
                key = key * 10 + (*q - '0');
            }
            key_read = q == end || !IsDigit(*q);
        }
        while (q < end && !IsLineMark(*q)) {
            ++q;
        }
        char* text = nullptr;
        char* line_end = q;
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
        *line_end = '\0';
        uint32_t length = 0;
        if (text != nullptr) {
            const auto text_length = static_cast<size_t>(line_end - text);
            packable = packable && text_length < UINT32_MAX;
            length = packable ? static_cast<uint32_t>(text_length) : 0;
        }
        if (!key_read) {
            key = LineKey(line);
        }
        in_key_order = in_key_order && (lines_.empty() || lines_.back().key <= key);
        low = std::min(low, key);
        high = std::max(high, key);
        lines_.push_back({key, length, text});
        p = line_end + 1;
    }
    tally_.lines = lines_.size();
    if (!in_key_order) {
        SortByKey(low, high);
        if (packable) {
            PackTexts(size);
        }
    }
    FindRuns();
}

void CEnergyDump::SortByKey(int32_t low, int32_t high) {
    const size_t n = lines_.size();
    const auto by_key = [](const Line& a, const Line& b) { return a.key < b.key; };
    const auto range = static_cast<uint64_t>(int64_t{high} - int64_t{low}) + 1;
    // Keys (point identifiers) of a narrow range are placed by counting,
    // which keeps the lines of a key in line order as the merge sort does.
    if (range > uint64_t{n} * 4 + 4096) {
        std::stable_sort(lines_.begin(), lines_.end(), by_key);
        return;
    }
    const auto slot = [low](const Line& line) {
        return static_cast<size_t>(int64_t{line.key} - int64_t{low});
    };
    std::vector<size_t> next(static_cast<size_t>(range) + 1, 0);
    for (const Line& line : lines_) {
        ++next[slot(line) + 1];
    }
    for (size_t k = 1; k < next.size(); ++k) {
        next[k] += next[k - 1];
    }
    std::vector<Line> sorted(n);
    for (const Line& line : lines_) {
        sorted[next[slot(line)]++] = line;
    }
    lines_ = std::move(sorted);
}

void CEnergyDump::PackTexts(size_t size) {
    // Each row text with the zero byte after it: the texts lie apart in the
    // buffer, so together they fit in size + 1 bytes.  Most are copied with
    // one move of a fixed size: the bytes it writes past a text are written
    // again by the next one.  (The buffer given back is as large as the one
    // the next dump read on this thread needs, so its memory is used again.)
    constexpr size_t kShortCopy = 32;
    std::unique_ptr<char[]> packed(new (std::nothrow) char[size + 1 + kShortCopy]);
    if (packed == nullptr) {
        return;  // the texts stay where they are
    }
    const char* const buffer_end = buffer_.get() + size + 1;
    size_t at = 0;
    for (Line& line : lines_) {
        if (line.text == nullptr) {
            continue;
        }
        const size_t bytes = size_t{line.length} + 1;
        if (bytes <= kShortCopy && buffer_end - line.text >= static_cast<ptrdiff_t>(kShortCopy)) {
            std::memcpy(packed.get() + at, line.text, kShortCopy);
        } else {
            std::memcpy(packed.get() + at, line.text, bytes);
        }
        line.text = packed.get() + at;
        at += bytes;
    }
    buffer_ = std::move(packed);
    buffer_size_ = size + 1 + kShortCopy;
}

void CEnergyDump::FindRuns() {
    for (size_t i = 0; i < lines_.size();) {
        KeyRun run{lines_[i].key, i, 0, 0};
        for (; i < lines_.size() && lines_[i].key == run.key; ++i) {
            run.row_count += lines_[i].text != nullptr ? 1 : 0;
        }
        run.count = i - run.first;
        runs_.push_back(run);
    }
}
