// The line store of the history dump: the lines the reading kept, packed
// part by part of the file, in key order, and the readers that make them
// into their records.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "app/history_export/dump_bytes.h"
#include "app/history_export/dump_order.h"
#include "foundation/time/stamp_reader.h"
#include "history/history_info.h"

// The lines of a dump that the reading kept, in key order, each packed by
// the reading and made into its record on demand: the export makes them
// chunk by chunk on several threads instead of holding every record beside
// the dump.
class CHistoryDumpLines {
public:
    int32_t Count() const { return static_cast<int32_t>(count_); }
    // The bytes of the records' texts that were not UTF-8 (read as U+FFFD),
    // of every record made so far.
    size_t ReplacedBytes() const { return replaced_bytes_.load(std::memory_order_relaxed); }
    // The records made whose time stamp was not fourteen digits, by the
    // readers that have ended.
    size_t OddStamps() const { return odd_stamps_.load(std::memory_order_relaxed); }
    // The records made, by the readers that have ended, of which a number
    // field held more than its number.
    size_t NumbersInPart() const { return numbers_in_part_.load(std::memory_order_relaxed); }

    // The number (from 1) of the dump file's line that the line at position
    // 0 <= position < Count() was, found by reading again the part of the
    // file (a host path) that held it; 0 when it cannot be found there (the
    // file changed, or the memory for the part ran out).
    int64_t LineNumberOf(int32_t position, std::u16string_view host_path,
                         bool include_optional) const;

    // Makes the records of one thread; a reader lives no longer than its
    // lines.  The readers of different threads share the starts of the
    // hours their time stamps met.
    class Reader {
    public:
        // The packed form at a place of kept_.
        const char* Packed(size_t place) const;
        explicit Reader(const CHistoryDumpLines& lines);
        // Adds the reader's counts of odd stamps and numbers to its lines'.
        ~Reader();
        Reader(const Reader&) = delete;
        Reader& operator=(const Reader&) = delete;
        // The record of the line at position 0 <= position < Count().
        void Read(int32_t position, CKroHistoryInfo* record);

    private:
        const CHistoryDumpLines& lines_;
        CTimeStampReader time_stamps_;
        size_t next_ = 0;   // the position after the one read last
        size_t asked_ = 0;  // the lines of the positions from next_ to here were asked for
        size_t numbers_in_part_ = 0;  // of the records it made
    };

private:
    // The reading fills the store (history_dump.h).
    friend int32_t ReadHistoryDump(std::u16string_view, bool, bool (*)(void*), void*,
                                   CHistoryDumpLines*);
    void Clear();

    // The packed forms of the kept lines, part by part.
    std::unique_ptr<DumpPackedStore> held_;
    // Where each kept line's packed form starts (PackedPlace: its part's
    // block and the place in it), in key order.
    DumpPlaces kept_;
    size_t count_ = 0;
    // The hour starts every reader shares.
    std::unique_ptr<CHourStarts> hour_starts_;
    // The parts the reading split the file into: where each started in the
    // file (and where the last ended), and how many lines each held and
    // kept.
    std::vector<size_t> part_starts_;
    std::vector<size_t> part_lines_;
    std::vector<size_t> part_kept_;
    // Counted by the readers, whatever their thread.
    mutable std::atomic<size_t> replaced_bytes_ = 0;
    mutable std::atomic<size_t> odd_stamps_ = 0;
    mutable std::atomic<size_t> numbers_in_part_ = 0;
};
