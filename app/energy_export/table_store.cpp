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
    while (*p != '\0' && *p != '\t') {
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
    // A NUL byte inside a line ends its text there.
    char* p = begin;
    while (p < end) {
        if (*p == '\n') {
            ++p;
            continue;
        }
        char* const line = p;
        char* const lf = static_cast<char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        char* const line_end = lf != nullptr ? lf : end;
        *line_end = '\0';
        char* const tab =
            static_cast<char*>(std::memchr(line, '\t', static_cast<size_t>(line_end - line)));
        const bool row =
            tab != nullptr && std::memchr(line, '\0', static_cast<size_t>(tab - line)) == nullptr;
        lines_.push_back({LineKey(line), row ? tab + 1 : nullptr});
        p = line_end + 1;
    }
    std::stable_sort(lines_.begin(), lines_.end(),
                     [](const Line& a, const Line& b) { return a.key < b.key; });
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
        for (; i < lines.size() && lines[i].key == key; ++i) {
            rows.row_count += lines[i].text != nullptr ? 1 : 0;
        }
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

void CEnergyTableStore::Split(int32_t key_value, size_t row_count, CTableQueryResult* result) {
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
    bool ascending = true;
    // The row texts of the key, dump after dump, each in line order.
    std::vector<char*> texts;
    texts.reserve(row_count);
    for (const CEnergyDump& dump : dumps_) {
        const auto [first, last] = std::equal_range(
            dump.lines_.begin(), dump.lines_.end(), CEnergyDump::Line{key_value, nullptr},
            [](const CEnergyDump::Line& a, const CEnergyDump::Line& b) { return a.key < b.key; });
        for (auto line = first; line != last; ++line) {
            if (line->text != nullptr) {
                texts.push_back(line->text);
            }
        }
    }
    for (char* text : texts) {
        char* rest = text;
        char* const stamp = NextPiece(&rest);
        if (stamp == nullptr) {
            continue;
        }
        CTableQueryResult::Row row{stamps.Read(stamp), static_cast<int32_t>(result->values_.size()),
                                   0};
        for (char* value = NextPiece(&rest); value != nullptr; value = NextPiece(&rest)) {
            result->values_.push_back(value);
            ++row.count;
        }
        if (!result->rows_.empty() && row.time <= result->rows_.back().time) {
            ascending = false;
        }
        result->rows_.push_back(row);
    }
    {
        std::lock_guard lock(readers_mutex_);
        readers_.push_back(std::move(reader));
    }
    if (ascending) {
        return;
    }
    // Ordered by time; of equal times the row read first stays.
    auto& rows = result->rows_;
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    rows.erase(std::unique(rows.begin(), rows.end(),
                           [](const auto& a, const auto& b) { return a.time == b.time; }),
               rows.end());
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
        Split(key, rows.row_count, result);
        split = true;
    });
    if (!split) {
        Split(key, rows.row_count, result);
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
