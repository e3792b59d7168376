#include "app/energy_export/table_store.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

#include "app/energy_export/dump_values.h"
#include "platform/host_file.h"

namespace {

std::atomic<CEnergyTableStore*> g_current_store{nullptr};

// Closes the descriptor when it goes out of scope.
class HostFd {
public:
    explicit HostFd(int fd) : fd_(fd) {}
    ~HostFd() {
        if (fd_ >= 0) {
            platform::HostClose(fd_);
        }
    }
    HostFd(const HostFd&) = delete;
    HostFd& operator=(const HostFd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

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

// TAB or NUL: what ends a piece of a row text.
bool IsPieceEnd(char c) {
    return static_cast<unsigned char>(c) <= '\t' && (c == '\t' || c == '\0');
}

// Splits at TABs in place, a run of TABs counting as one separator, as the
// run-time library's tokenizer does: the next piece, or null when none is
// left; *rest is where the search goes on.
char* NextPiece(char** rest) {
    char* p = *rest;
    while (*p == '\t') {
        ++p;
    }
    if (*p == '\0') {
        *rest = p;
        return nullptr;
    }
    char* piece = p;
    while (!IsPieceEnd(*p)) {
        ++p;
    }
    if (*p == '\t') {
        *p = '\0';
        ++p;
    }
    *rest = p;
    return piece;
}

}  // namespace

void CTableQueryResult::Clear() {
    rows_.clear();
    values_.clear();
}

bool CEnergyDump::Load(std::u16string_view host_path) {
    const int fd = platform::HostOpenInput(host_path);
    if (fd < 0) {
        return false;
    }
    HostFd file(fd);
    platform::HostFileStatus status;
    if (!platform::HostFStat(file.get(), &status) || status.is_directory || status.size < 0) {
        return false;
    }
    const auto size = static_cast<uint64_t>(status.size);
    if (size >= SIZE_MAX) {
        return false;
    }
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[static_cast<size_t>(size) + 1]);
    if (buffer == nullptr) {
        return false;
    }
    const int64_t got = platform::HostRead(file.get(), buffer.get(), static_cast<size_t>(size));
    if (got < 0 || static_cast<uint64_t>(got) != size) {
        return false;
    }
    buffer[static_cast<size_t>(size)] = '\0';
    Take(std::move(buffer), static_cast<size_t>(size));
    return true;
}

void CEnergyDump::Take(std::unique_ptr<char[]> buffer, size_t size) {
    buffer_ = std::move(buffer);
    lines_.clear();
    lines_.reserve(size / 24 + 16);  // about one line per 24 bytes
    char* const begin = buffer_.get();
    char* const end = begin + size;
    // Lines end at LF; a run of LFs is one separator, so empty lines vanish.
    // A NUL byte inside a line ends its text there.  Each byte is looked at
    // once: the key's digits, then up to the first TAB (or NUL or LF), then
    // the rest of the line up to its LF.
    bool packable = true;  // every row text's length is held
    char* p = begin;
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
            }
            char* const lf = static_cast<char*>(std::memchr(q, '\n', static_cast<size_t>(end - q)));
            line_end = lf != nullptr ? lf : end;
        }
        *line_end = '\0';
        uint32_t length = 0;
        if (text != nullptr) {
            const auto text_length = static_cast<size_t>(line_end - text);
            packable = packable && text_length < UINT32_MAX;
            length = packable ? static_cast<uint32_t>(text_length) : 0;
        }
        lines_.push_back({key_read ? key : LineKey(line), length, text});
        p = line_end + 1;
    }
    if (SortByKey(&lines_) && packable) {
        PackTexts(size);
    }
}

void CEnergyDump::PackTexts(size_t size) {
    // Each row text with the zero byte after it: the texts lie apart in the
    // buffer, so together they fit in it.
    std::unique_ptr<char[]> packed(new (std::nothrow) char[size + 1]);
    if (packed == nullptr) {
        return;  // the texts stay where they are
    }
    char* out = packed.get();
    for (Line& line : lines_) {
        if (line.text != nullptr) {
            std::memcpy(out, line.text, size_t{line.length} + 1);
            line.text = out;
            out += size_t{line.length} + 1;
        }
    }
    buffer_ = std::move(packed);
}

bool CEnergyDump::SortByKey(std::vector<Line>* lines) {
    const size_t n = lines->size();
    const auto by_key = [](const Line& a, const Line& b) { return a.key < b.key; };
    if (n < 2 || std::is_sorted(lines->begin(), lines->end(), by_key)) {
        return false;
    }
    const auto [low, high] = std::minmax_element(lines->begin(), lines->end(), by_key);
    const auto range = static_cast<uint64_t>(int64_t{high->key} - int64_t{low->key}) + 1;
    // Keys (point identifiers) of a narrow range are placed by counting,
    // which keeps the lines of a key in line order as the merge sort does.
    if (range > uint64_t{n} * 4 + 4096) {
        std::stable_sort(lines->begin(), lines->end(), by_key);
        return true;
    }
    const int32_t base = low->key;
    const auto slot = [base](const Line& line) {
        return static_cast<size_t>(int64_t{line.key} - int64_t{base});
    };
    std::vector<size_t> next(static_cast<size_t>(range) + 1, 0);
    for (const Line& line : *lines) {
        ++next[slot(line) + 1];
    }
    for (size_t k = 1; k < next.size(); ++k) {
        next[k] += next[k - 1];
    }
    std::vector<Line> sorted(n);
    for (const Line& line : *lines) {
        sorted[next[slot(line)]++] = line;
    }
    *lines = std::move(sorted);
    return true;
}

CEnergyTableStore::CEnergyTableStore() = default;

CEnergyTableStore::~CEnergyTableStore() {
    CEnergyTableStore* self = this;
    g_current_store.compare_exchange_strong(self, nullptr);
}

void CEnergyTableStore::AddDump(CEnergyDump&& dump) {
    // The lines come sorted by key: one look-up per key of the dump.
    const auto& lines = dump.lines_;
    for (size_t i = 0; i < lines.size();) {
        const int32_t key = lines[i].key;
        KeyRows& rows = index_[key];
        const size_t first = i;
        for (; i < lines.size() && lines[i].key == key; ++i) {
            rows.row_count += lines[i].text != nullptr ? 1 : 0;
        }
        rows.spans.push_back({dumps_.size(), first, i - first});
    }
    dumps_.push_back(std::move(dump));
}

bool CEnergyTableStore::LoadFile(std::u16string_view host_path) {
    CEnergyDump dump;
    if (!dump.Load(host_path)) {
        return false;
    }
    AddDump(std::move(dump));
    return true;
}

void CEnergyTableStore::AddBuffer(std::unique_ptr<char[]> buffer, size_t size) {
    CEnergyDump dump;
    dump.Take(std::move(buffer), size);
    AddDump(std::move(dump));
}

void CEnergyTableStore::Split(const KeyRows& key_rows, CTableQueryResult* result) {
    std::unique_ptr<CTimeStampReader> reader;
    {
        std::lock_guard lock(readers_mutex_);
        if (!readers_.empty()) {
            reader = std::move(readers_.back());
            readers_.pop_back();
        }
    }
    if (reader == nullptr) {
        reader = std::make_unique<CTimeStampReader>(&hour_starts_);
    }
    CTimeStampReader& stamps = *reader;
    auto& rows = result->rows_;
    auto& values = result->values_;
    rows.reserve(key_rows.row_count);
    bool ascending = true;
    // The row texts of the key, dump after dump, each in line order.  The
    // spans lie in as many buffers: the lines two spans ahead and the texts
    // of the next one are fetched into the cache while a span is read.
    const auto& spans = key_rows.spans;
    for (size_t s = 0; s < spans.size(); ++s) {
        if (s + 2 < spans.size()) {
            PrefetchLines(spans[s + 2]);
        }
        if (s + 1 < spans.size()) {
            PrefetchTexts(spans[s + 1]);
        }
        const LineSpan& span = spans[s];
        const auto& lines = dumps_[span.dump].lines_;
        for (size_t i = span.first; i < span.first + span.count; ++i) {
            char* rest = lines[i].text;
            if (rest == nullptr) {
                continue;
            }
            char* const stamp = NextPiece(&rest);
            if (stamp == nullptr) {
                continue;
            }
            CTableQueryResult::Row row{stamps.Read(stamp), static_cast<int32_t>(values.size()), 0};
            for (char* value = NextPiece(&rest); value != nullptr; value = NextPiece(&rest)) {
                values.push_back(value);
                ++row.count;
            }
            if (!rows.empty() && row.time <= rows.back().time) {
                ascending = false;
            }
            rows.push_back(row);
        }
    }
    {
        std::lock_guard lock(readers_mutex_);
        readers_.push_back(std::move(reader));
    }
    if (ascending) {
        return;
    }
    // Ordered by time; of equal times the row read first stays.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    rows.erase(std::unique(rows.begin(), rows.end(),
                           [](const auto& a, const auto& b) { return a.time == b.time; }),
               rows.end());
}

void CEnergyTableStore::PrefetchLines(const LineSpan& span) const {
    constexpr size_t kCacheLine = 64;
    const CEnergyDump::Line* const first = dumps_[span.dump].lines_.data() + span.first;
    const auto* const begin = reinterpret_cast<const char*>(first);
    const size_t bytes = span.count * sizeof(CEnergyDump::Line);
    for (size_t at = 0; at < bytes && at < kPrefetchLimit; at += kCacheLine) {
        __builtin_prefetch(begin + at);
    }
}

void CEnergyTableStore::PrefetchTexts(const LineSpan& span) const {
    // Packed texts of a span lie side by side from its first row text to the
    // end of its last; texts in another order are fetched as they come.
    constexpr size_t kCacheLine = 64;
    const CEnergyDump::Line* const first = dumps_[span.dump].lines_.data() + span.first;
    const CEnergyDump::Line* const last = first + span.count - 1;
    if (span.count == 0 || first->text == nullptr || last->text == nullptr ||
        last->text < first->text) {
        return;
    }
    const size_t bytes = static_cast<size_t>(last->text - first->text) + last->length;
    for (size_t at = 0; at < bytes && at < kPrefetchLimit; at += kCacheLine) {
        __builtin_prefetch(first->text + at);
    }
}

void CEnergyTableStore::Query(int32_t key, CTableQueryResult* result) {
    result->Clear();
    const auto found = index_.find(key);
    if (found == index_.end() || found->second.row_count == 0) {
        return;
    }
    // The first query splits the rows in place and gets their values; a
    // later one, which waits for the first to end, reads the split texts
    // again: their first pieces, the times, and nothing after.
    KeyRows& rows = found->second;
    bool split = false;
    std::call_once(rows.split, [&] {
        Split(rows, result);
        split = true;
    });
    if (!split) {
        Split(rows, result);
    }
}

size_t CEnergyTableStore::GetRowCount(int32_t key) const {
    const auto found = index_.find(key);
    return found == index_.end() ? 0 : found->second.row_count;
}

void SetCurrentTableStore(CEnergyTableStore* store) {
    g_current_store.store(store);
}

bool HasCurrentTableStore() {
    return g_current_store.load() != nullptr;
}

bool QueryTableStore(int32_t key, CTableQueryResult* result) {
    CEnergyTableStore* const store = g_current_store.load();
    if (store == nullptr || result == nullptr) {
        return false;
    }
    store->Query(key, result);
    return true;
}
