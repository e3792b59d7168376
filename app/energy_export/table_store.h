// The table store of an energy-data export: every dump file of the run held
// whole in memory, its lines indexed by the number that begins them (a point
// identifier), and the query that hands the row fetchers the rows of one
// point in ascending time.
//
// A dump line is the key, a TAB, the fourteen-digit time stamp and the
// values, each after a TAB.  The dumps are read and their lines sorted by key
// on any thread (CEnergyDump), which keeps each dump's row texts in key order
// in a buffer of its own, so that the rows of a key are read side by side.
// The store files the dumps in the order of the run's file list.  Once the
// loading is over the store is only queried, and its query may run on
// several threads at once: the rows of a key are split into their pieces at
// the key's first query, once.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "app/energy_export/stamp_memo.h"
#include "app/period_rows.h"
#include "foundation/time/stamp_reader.h"
#include "platform/host_error.h"
#include "platform/thread.h"

// The rows of one key, ascending by time; of rows with the same time the
// first one read is kept.
class CTableQueryResult {
public:
    struct Row {
        int32_t time;   // seconds since 1970-01-01 UTC
        int32_t first;  // index of its first value
        int32_t count;  // number of values
    };

    void Clear();
    int32_t GetSize() const { return static_cast<int32_t>(rows_.size()); }
    const Row& GetRow(int32_t i) const { return rows_[static_cast<size_t>(i)]; }
    // Value k (0 .. count - 1) of a row.
    const char* GetValue(const Row& row, int32_t k) const {
        return values_[static_cast<size_t>(row.first + k)];
    }

private:
    friend class CEnergyTableStore;

    std::vector<Row> rows_;
    std::vector<const char*> values_;
};

// How the rows of a point's kind are read: its number of values, and bit k
// of numbers or of integers set where value k is read as a floating-point
// number or as an integer (a flag or a value the kind does not use has
// neither).  It finds again the line of a value that did not read in full.
struct DumpValueReaders {
    int32_t value_count = 0;
    uint64_t numbers = 0;
    uint64_t integers = 0;
};

// What one dump's lines gave, once every managed point was queried: its
// lines that are not empty, and those of them that gave no row for a fault
// of their own, by reason (lines of points that are not managed are no
// fault), and the values read only in part.
struct EnergyDumpTally {
    size_t lines = 0;
    size_t without_tab = 0;
    size_t not_text = 0;        // a NUL byte before the line's first TAB
    size_t without_stamp = 0;   // nothing but TABs after the first one
    size_t wrong_values = 0;    // another number of values than its point's kind
    size_t decimal_commas = 0;  // values read only up to a decimal comma
    // Lines whose time stamp is not written as fourteen digits and nothing
    // else (it is still read as it reads), and the keys of their points.
    size_t odd_stamps = 0;
    std::vector<int32_t> odd_stamp_keys = {};
    // Values read only in part (ValueRead::kInPart), their points' keys and,
    // in the same order, how the rows of each key are read.
    size_t values_in_part = 0;
    std::vector<int32_t> value_in_part_keys = {};
    std::vector<DumpValueReaders> value_in_part_readers = {};
    // What the dump's first bytes say it is, when they say it is no text.
    const char* binary_kind = nullptr;
    // Some line of it is of a point that was queried (a managed point).
    bool of_queried_point = false;
    // Some row of a managed point was read from it, and none of them lay in
    // the period watched (never when none is watched).
    bool no_row_in_period = false;

    size_t NoRow() const { return without_tab + not_text + without_stamp + wrong_values; }
};

// The first line of the file (a host path) whose values hold a decimal comma
// (a comma before a digit after the line's first TAB), counted from 1 as an
// editor counts them; 0 when there is none or the file cannot be read.
int64_t FirstDecimalCommaLine(std::u16string_view host_path);

// True when the text (ended by its NUL) is fourteen digits and nothing else:
// a time stamp as the dumps write it.
bool IsDigitStamp(const char* text);

// The values of one row that were not read in full, by how much was read,
// and (where some value was read only in part) how the row was read.
struct DumpValueCounts {
    size_t decimal_commas = 0;
    size_t in_part = 0;
    DumpValueReaders readers = {};
};

// A line of a dump found again for a note: its number (from 1, as an editor
// counts them; 0 for none) and the text that made it one.
struct DumpLineFound {
    int64_t number = 0;
    std::string text;
};
// The first line of the file (a host path) of one of the keys (in any order)
// whose time stamp is not written as fourteen digits, with that stamp.
DumpLineFound FirstOddStampLine(std::u16string_view host_path, const std::vector<int32_t>& keys);
// The first line of the file of one of the keys (in any order), with the
// key's number of values, whose value does not read in full as that key's
// readers read it (readers[i] for keys[i]), with that value.
DumpLineFound FirstValueInPartLine(std::u16string_view host_path, const std::vector<int32_t>& keys,
                                   const std::vector<DumpValueReaders>& readers);

// What reading a dump file gives.
enum class EnergyDumpRead {
    kRead,
    kUnreadable,  // cannot be opened, is no plain file, or cannot be read whole
    kNoMemory,    // the memory for its bytes or its lines ran out
};

// One dump file read whole, its lines sorted by key (lines of one key in
// line order) and their row texts gathered in that order into a buffer of
// the dump's own (packed_texts.h), so that the rows of a key lie side by
// side.  Made on any thread; a store takes it.  The bytes read and the lists
// of lines are the thread's, used again by its next dump: only the gathered
// texts and the keys' runs stay with the dump.  Nothing thrown leaves it:
// memory that runs out is a result.
class CEnergyDump {
public:
    // Reads the dump file (a host path) whole and sorts its lines; on any
    // result but kRead nothing is held.
    [[nodiscard]] EnergyDumpRead Load(std::u16string_view host_path);
    // Why the last Load gave kUnreadable: the host's error (kNone for a file
    // that ended before its size).
    const platform::HostError& LoadError() const { return load_error_; }
    // Sorts the lines of bytes already in memory (buffer[size] is the zero
    // byte after them), which are freed after.  False, with nothing held,
    // when the memory for the lines or the texts ran out.
    [[nodiscard]] bool Take(std::unique_ptr<char[]> buffer, size_t size);

private:
    friend class CEnergyTableStore;

    // The lines of one key: row_count row texts in the bytes [first, first
    // + bytes) of buffer_ (none for a key of lines without a TAB only).
    struct KeyRun {
        int32_t key;
        size_t first;
        size_t bytes;
        size_t row_count;
    };
    // Take's work on bytes the caller keeps (bytes[size] is a zero byte),
    // which may throw when memory runs out.
    void IndexLines(const char* bytes, size_t size);
    // IndexLines' texts and runs of lines whose keys lie in a narrow range
    // (low .. high), not in key order; end is where the bytes end.
    void PlaceByKey(const char* end, int32_t low, int32_t high, char* texts);
    // Take without any throw: false, with nothing held, when memory ran out.
    bool TakeBytes(const char* bytes, size_t size);

    std::unique_ptr<char[]> buffer_;  // the row texts, key after key
    size_t buffer_size_ = 0;
    platform::HostError load_error_;
    std::vector<KeyRun> runs_;  // ascending by key
    // The lines found to give no row; the store adds what its queries find.
    EnergyDumpTally tally_;
};

class CEnergyTableStore {
    friend class CEnergyTextsRelease;

public:
    CEnergyTableStore();
    ~CEnergyTableStore();
    CEnergyTableStore(const CEnergyTableStore&) = delete;
    CEnergyTableStore& operator=(const CEnergyTableStore&) = delete;

    // Files the lines of the dump after those of the dumps filed before it.
    void AddDump(CEnergyDump&& dump);
    // Reads the dump file whole and files its lines; false, with nothing
    // added, when CEnergyDump::Load does not read it.
    bool LoadFile(std::u16string_view host_path);
    // Files the lines of bytes already in memory (the store keeps the
    // buffer); false, with nothing filed, as CEnergyDump::Take.
    bool AddBuffer(std::unique_ptr<char[]> buffer, size_t size);

    // Fills the result with the rows of the key.  The rows are split in
    // place: a key queried a second time gives rows with a time and no
    // values.  Safe on several threads at once, once no dump is added.  With
    // the number of values of the key's kind, the first query counts the
    // rows of another number, and those without a time stamp, in the tally
    // of their dump.
    static constexpr int32_t kAnyValueCount = -1;
    void Query(int32_t key, CTableQueryResult* result, int32_t value_count = kAnyValueCount);

    // Watches the rows that the first queries read for the period from start
    // to end (seconds, both included): Tallies then says of each dump whether
    // any of them lay in it.  Set before the first query.
    void WatchPeriod(int32_t start, int32_t end) { period_ = PeriodWatch(start, end); }

    // Counts the values of one row of the key not read in full (value is one
    // of its texts) in the tally of the row's dump.
    void CountValuesNotInFull(int32_t key, const char* value, const DumpValueCounts& counts);

    // The tally of each dump, in the order filed, once every query is over.
    std::vector<EnergyDumpTally> Tallies() const;
    // True once any key was queried (filed or not): some point is managed.
    bool AnyQueried() const { return any_queried_.load(std::memory_order_relaxed); }

    // Frees the dumps and their keys once every query is over: what is left
    // is what Tallies and AnyQueried read.  A query after it finds no rows,
    // and the store counts no key.
    void ReleaseTexts();

    // Number of keys and of rows filed (for tests and the benchmark).
    size_t GetKeyCount() const { return index_.size(); }
    size_t GetRowCount(int32_t key) const;

private:
    // The row texts of a key in one dump: bytes [first, first + bytes) of
    // the buffer of dumps_[dump].
    struct TextSpan {
        size_t dump;
        size_t first;
        size_t bytes;
    };
    struct KeyRows {
        int32_t key = 0;
        size_t row_count = 0;  // of all dumps
        std::once_flag split;  // the split in place, by the first query
        bool queried = false;  // set by the first query
    };
    // The rows of the key's texts into the result, ascending by time.  With
    // a count, the rows without a stamp and those of another number of
    // values are counted in their dump's tally.
    void Split(int32_t key, size_t row_count, CTableQueryResult* result, int32_t value_count);
    // Asks the processor to fetch a span's texts ahead of their reading (up
    // to kPrefetchLimit bytes of them).
    static constexpr size_t kPrefetchLimit = 4096;
    void PrefetchTexts(const TextSpan& span) const;
    // Whether the rows from first on (ascending, or not) may have one in the
    // period watched: false only when none of them lies in it.
    bool SpanMeetsPeriod(const std::vector<CTableQueryResult::Row>& rows, size_t first,
                         bool ascending) const;
    // The key's rows, or null for a key not filed.
    KeyRows* Find(int32_t key) const;
    // The tallies of the dumps as filed, with the keys queried so far.
    std::vector<EnergyDumpTally> MakeTallies() const;

    // The dumps in the order filed; a key's row texts are gathered from
    // them (through their runs of keys) at its first query.
    std::vector<CEnergyDump> dumps_;
    // Of each dump filed, what its first queries read: kRowRead once a row,
    // kRowInPeriod once a row in the period watched.
    static constexpr uint8_t kRowRead = 1;
    static constexpr uint8_t kRowInPeriod = 2;
    std::deque<std::atomic<uint8_t>> rows_read_;
    PeriodWatch period_{0, -1};  // none watched: every moment holds
    size_t held_bytes_ = 0;      // the dumps' texts
    // The keys filed (each once, where it stays), and in ascending order.
    std::deque<KeyRows> key_rows_;
    std::vector<KeyRows*> index_;
    // The stamp readers of the splits and the memos of their stamps, one of
    // each lent to each split at a time, so that the hours converted and the
    // stamps read carry over from key to key, and the hours they share.
    struct SplitRoom {
        explicit SplitRoom(CHourStarts* shared) : stamps(shared) {}
        CTimeStampReader stamps;
        CStampMemo memo;
    };
    CHourStarts hour_starts_;
    std::mutex readers_mutex_;
    std::vector<std::unique_ptr<SplitRoom>> readers_;
    // Guards the dumps' tallies while queries run.
    mutable std::mutex tally_mutex_;
    std::atomic<bool> any_queried_{false};
    // Once the dumps and keys are freed, their tallies.
    bool released_ = false;
    std::vector<EnergyDumpTally> released_tallies_;
};

// A store's texts freed on a thread of its own while the export closes its
// file (the freeing of that much memory takes as long as the file's sync
// and rename): from its making to its end, which waits for the thread.
// Without a thread, or for a store of a few megabytes, the store frees them
// as it ends.
class CEnergyTextsRelease {
public:
    explicit CEnergyTextsRelease(CEnergyTableStore* store);
    ~CEnergyTextsRelease();
    CEnergyTextsRelease(const CEnergyTextsRelease&) = delete;
    CEnergyTextsRelease& operator=(const CEnergyTextsRelease&) = delete;

private:
    platform::Thread thread_;
};
