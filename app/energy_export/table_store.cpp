#include "app/energy_export/table_store.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>

#include "app/energy_export/dump_values.h"
#include "app/energy_export/packed_texts.h"
#include "platform/memory_advice.h"
#include "platform/thread_local_object.h"

namespace {

// The characters of a row's usual time stamp.
constexpr uint32_t kStampLength = 14;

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

bool IsDigitStamp(const char* text) {
    for (uint32_t i = 0; i < kStampLength; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    return text[kStampLength] == '\0';
}

void CTableQueryResult::Clear() {
    rows_.clear();
    values_.clear();
}

CEnergyTableStore::CEnergyTableStore() = default;

CEnergyTableStore::~CEnergyTableStore() = default;

void CEnergyTableStore::AddDump(CEnergyDump&& dump) {
    // The dump's keys come in ascending order, as do the keys filed: most
    // are found side by side, and the new ones are merged in once.
    std::vector<KeyRows*> added;
    size_t at = 0;
    for (const CEnergyDump::KeyRun& run : dump.runs_) {
        while (at < index_.size() && index_[at]->key < run.key) {
            ++at;
        }
        if (at < index_.size() && index_[at]->key == run.key) {
            index_[at]->row_count += run.row_count;
            continue;
        }
        KeyRows& rows = key_rows_.emplace_back();
        rows.key = run.key;
        rows.row_count = run.row_count;
        added.push_back(&rows);
    }
    if (!added.empty()) {
        std::vector<KeyRows*> merged;
        merged.reserve(index_.size() + added.size());
        std::merge(index_.begin(), index_.end(), added.begin(), added.end(),
                   std::back_inserter(merged),
                   [](const KeyRows* a, const KeyRows* b) { return a->key < b->key; });
        index_ = std::move(merged);
    }
    held_bytes_ += dump.buffer_size_;
    dumps_.push_back(std::move(dump));
    rows_read_.emplace_back(uint8_t{0});
}

CEnergyTableStore::KeyRows* CEnergyTableStore::Find(int32_t key) const {
    const auto found =
        std::lower_bound(index_.begin(), index_.end(), key,
                         [](const KeyRows* rows, int32_t wanted) { return rows->key < wanted; });
    return found != index_.end() && (*found)->key == key ? *found : nullptr;
}

bool CEnergyTableStore::LoadFile(std::u16string_view host_path) {
    CEnergyDump dump;
    if (dump.Load(host_path) != EnergyDumpRead::kRead) {
        return false;
    }
    AddDump(std::move(dump));
    return true;
}

bool CEnergyTableStore::AddBuffer(std::unique_ptr<char[]> buffer, size_t size) {
    CEnergyDump dump;
    if (!dump.Take(std::move(buffer), size)) {
        return false;
    }
    AddDump(std::move(dump));
    return true;
}

void CEnergyTableStore::Split(int32_t key, size_t row_count, CTableQueryResult* result,
                              int32_t value_count) {
    std::unique_ptr<SplitRoom> room;
    {
        std::lock_guard lock(readers_mutex_);
        if (!readers_.empty()) {
            room = std::move(readers_.back());
            readers_.pop_back();
        }
    }
    if (room == nullptr) {
        room = std::make_unique<SplitRoom>(&hour_starts_);
    }
    CTimeStampReader& stamps = room->stamps;
    CStampMemo& memo = room->memo;
    auto& rows = result->rows_;
    auto& values = result->values_;
    rows.reserve(row_count);
    bool ascending = true;
    // The row texts of the key, dump after dump, each in line order.  The
    // spans lie in as many buffers: the texts of the next one are fetched
    // into the cache while a span is read.
    static platform::ThreadLocalObject<std::vector<TextSpan>> thread_spans;
    std::vector<TextSpan>& spans = thread_spans.Get();
    spans.clear();
    // The key's run in a dump, or null.  The keys of most dumps are the
    // points' identifiers side by side, one run each: the run as far from
    // the first as the key is from the first key is tried before the search.
    const auto find_run = [key](const std::vector<CEnergyDump::KeyRun>& runs) {
        if (runs.empty()) {
            return static_cast<const CEnergyDump::KeyRun*>(nullptr);
        }
        const int64_t guess = int64_t{key} - int64_t{runs.front().key};
        if (guess >= 0 && static_cast<uint64_t>(guess) < runs.size() &&
            runs[static_cast<size_t>(guess)].key == key) {
            return &runs[static_cast<size_t>(guess)];
        }
        const auto run = std::lower_bound(
            runs.begin(), runs.end(), key,
            [](const CEnergyDump::KeyRun& r, int32_t wanted) { return r.key < wanted; });
        return run != runs.end() && run->key == key ? &*run : nullptr;
    };
    for (size_t d = 0; d < dumps_.size(); ++d) {
        const CEnergyDump::KeyRun* const run = find_run(dumps_[d].runs_);
        if (run != nullptr && run->row_count != 0) {
            spans.push_back({d, run->first, run->bytes});
        }
    }
    for (size_t s = 0; s < spans.size(); ++s) {
        if (s + 1 < spans.size()) {
            PrefetchTexts(spans[s + 1]);
        }
        const TextSpan& span = spans[s];
        char* next = dumps_[span.dump].buffer_.get() + span.first;
        char* const end = next + span.bytes;
        size_t without_stamp = 0;
        size_t wrong_values = 0;
        size_t odd_stamps = 0;
        const size_t first_row = rows.size();
        while (next < end) {
            size_t length = 0;
            char* rest = packed_texts::TakeText(&next, &length);
            int32_t time = 0;
            if (length > kStampLength && rest[kStampLength] == '\t' &&
                memo.ReadDigits(stamps, rest, &time)) {
                // The usual row: a stamp of fourteen digits and a TAB.
                rest[kStampLength] = '\0';
                rest += kStampLength + 1;
            } else {
                char* const stamp = NextPiece(&rest);
                if (stamp == nullptr) {
                    without_stamp += value_count != kAnyValueCount ? 1 : 0;
                    continue;
                }
                time = stamps.Read(stamp);
                odd_stamps += value_count != kAnyValueCount && !IsDigitStamp(stamp) ? 1 : 0;
            }
            CTableQueryResult::Row row{time, static_cast<int32_t>(values.size()), 0};
            for (char* value = NextPiece(&rest); value != nullptr; value = NextPiece(&rest)) {
                values.push_back(value);
                ++row.count;
            }
            if (!rows.empty() && row.time <= rows.back().time) {
                ascending = false;
            }
            wrong_values += value_count != kAnyValueCount && row.count != value_count ? 1 : 0;
            rows.push_back(row);
        }
        if (value_count != kAnyValueCount && rows.size() != first_row) {
            const uint8_t seen =
                kRowRead | (SpanMeetsPeriod(rows, first_row, ascending) ? kRowInPeriod : 0);
            std::atomic<uint8_t>& read = rows_read_[span.dump];
            if ((read.load(std::memory_order_relaxed) & seen) != seen) {
                read.fetch_or(seen, std::memory_order_relaxed);
            }
        }
        if (without_stamp + wrong_values + odd_stamps != 0) {
            std::lock_guard lock(tally_mutex_);
            EnergyDumpTally& tally = dumps_[span.dump].tally_;
            tally.without_stamp += without_stamp;
            tally.wrong_values += wrong_values;
            tally.odd_stamps += odd_stamps;
            if (odd_stamps != 0) {
                tally.odd_stamp_keys.push_back(key);
            }
        }
    }
    {
        std::lock_guard lock(readers_mutex_);
        readers_.push_back(std::move(room));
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

bool CEnergyTableStore::SpanMeetsPeriod(const std::vector<CTableQueryResult::Row>& rows,
                                        size_t first, bool ascending) const {
    // Rows in ascending order lie from the first to the last: the two say
    // whether any may lie in the period, and the rows themselves are looked
    // at only when they are out of order.
    if (ascending) {
        return period_.Meets(rows[first].time, rows.back().time);
    }
    return std::any_of(
        rows.begin() + static_cast<ptrdiff_t>(first), rows.end(),
        [this](const CTableQueryResult::Row& row) { return period_.Holds(row.time); });
}

void CEnergyTableStore::PrefetchTexts(const TextSpan& span) const {
    constexpr size_t kCacheLine = 64;
    const char* const first = dumps_[span.dump].buffer_.get() + span.first;
    for (size_t at = 0; at < span.bytes && at < kPrefetchLimit; at += kCacheLine) {
        __builtin_prefetch(first + at);
    }
}

void CEnergyTableStore::Query(int32_t key, CTableQueryResult* result, int32_t value_count) {
    result->Clear();
    if (!any_queried_.load(std::memory_order_relaxed)) {
        any_queried_.store(true, std::memory_order_relaxed);
    }
    KeyRows* const found = Find(key);
    if (found == nullptr || found->row_count == 0) {
        return;
    }
    // The first query splits the rows in place and gets their values; a
    // later one, which waits for the first to end, reads the split texts
    // again: their first pieces, the times, and nothing after (and counts
    // nothing again).
    KeyRows& rows = *found;
    bool split = false;
    std::call_once(rows.split, [&] {
        rows.queried = true;
        Split(key, rows.row_count, result, value_count);
        split = true;
    });
    if (!split) {
        Split(key, rows.row_count, result, kAnyValueCount);
    }
}

void CEnergyTableStore::CountValuesNotInFull(int32_t key, const char* value,
                                             const DumpValueCounts& counts) {
    const auto within = [value](const CEnergyDump& dump) {
        const char* const begin = dump.buffer_.get();
        return begin != nullptr && std::less_equal<>()(begin, value) &&
               std::less<>()(value, begin + dump.buffer_size_);
    };
    const auto dump = std::find_if(dumps_.begin(), dumps_.end(), within);
    if (dump != dumps_.end()) {
        std::lock_guard lock(tally_mutex_);
        EnergyDumpTally& tally = dump->tally_;
        tally.decimal_commas += counts.decimal_commas;
        tally.values_in_part += counts.in_part;
        // A key's rows are read by one query, so its key is the last noted
        // when it is noted already.
        std::vector<int32_t>& keys = tally.value_in_part_keys;
        if (counts.in_part != 0 && (keys.empty() || keys.back() != key)) {
            keys.push_back(key);
            tally.value_in_part_readers.push_back(counts.readers);
        }
    }
}

std::vector<EnergyDumpTally> CEnergyTableStore::MakeTallies() const {
    std::vector<EnergyDumpTally> tallies;
    tallies.reserve(dumps_.size());
    for (size_t d = 0; d < dumps_.size(); ++d) {
        const CEnergyDump& dump = dumps_[d];
        tallies.push_back(dump.tally_);
        const uint8_t read = rows_read_[d].load(std::memory_order_relaxed);
        tallies.back().no_row_in_period = (read & (kRowRead | kRowInPeriod)) == kRowRead;
        // Most dumps' first key is a managed point's: the search ends there.
        tallies.back().of_queried_point = std::any_of(
            dump.runs_.begin(), dump.runs_.end(), [this](const CEnergyDump::KeyRun& run) {
                const KeyRows* const found = Find(run.key);
                return found != nullptr && found->queried;
            });
    }
    return tallies;
}

std::vector<EnergyDumpTally> CEnergyTableStore::Tallies() const {
    std::lock_guard lock(tally_mutex_);
    return released_ ? released_tallies_ : MakeTallies();
}

void CEnergyTableStore::ReleaseTexts() {
    std::lock_guard lock(tally_mutex_);
    if (released_) {
        return;
    }
    // Every block the loading and the queries made goes, so that the heaps
    // that hold them can give their memory back at once: the tallies keep
    // what is said of the dumps.
    released_tallies_ = MakeTallies();
    released_ = true;
    dumps_ = std::vector<CEnergyDump>();
    held_bytes_ = 0;
    index_ = std::vector<KeyRows*>();
    std::deque<KeyRows>().swap(key_rows_);
    std::deque<std::atomic<uint8_t>>().swap(rows_read_);
    std::lock_guard readers_lock(readers_mutex_);
    readers_ = std::vector<std::unique_ptr<SplitRoom>>();
}

CEnergyTextsRelease::CEnergyTextsRelease(CEnergyTableStore* store) {
    // Less than this is freed at the end sooner than a thread is made.
    constexpr size_t kReleasedAside = size_t{4} << 20;
    if (store != nullptr && store->held_bytes_ >= kReleasedAside) {
        (void)thread_.Start(
            [](void* texts) {
                static_cast<CEnergyTableStore*>(texts)->ReleaseTexts();
                // Also what lies below blocks that stay to the end.
                platform::GiveBackFreedMemory();
            },
            store);
    }
}

CEnergyTextsRelease::~CEnergyTextsRelease() {
    thread_.Join();
}

size_t CEnergyTableStore::GetRowCount(int32_t key) const {
    const KeyRows* const found = Find(key);
    return found == nullptr ? 0 : found->row_count;
}
