// The reader of the history dump: a UTF-8 text file below the input folder,
// one record a line, each line exactly 20 fields joined by single TABs.  The
// records it keeps are sorted by their key before the export writes them.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/history_export/dump_bytes.h"
#include "app/history_export/dump_order.h"
#include "history/history_info.h"

// Numbers of the dump: leading blanks and a sign allowed, reading stops at
// the first other character, no digits read 0.  A value beyond its type's
// range reads as the nearest limit (the signed fields of a record too); in
// the unsigned fields a minus sign wraps the value around (-1 reads as the
// largest value).
uint32_t ReadDumpUInt32(std::string_view text);
uint64_t ReadDumpUInt64(std::string_view text);

// The lines of a dump that the reading kept, in key order, each packed
// where it lay in the file by the reading and made into its record on
// demand: the export makes them chunk by chunk on several threads instead
// of holding every record beside the dump.
class CHistoryDumpLines {
public:
    int32_t Count() const { return static_cast<int32_t>(count_); }

    // Makes the records of one thread; a reader lives no longer than its
    // lines.  The readers of different threads share the starts of the
    // hours their time stamps met.
    class Reader {
    public:
        explicit Reader(const CHistoryDumpLines& lines);
        ~Reader();
        Reader(const Reader&) = delete;
        Reader& operator=(const Reader&) = delete;
        // The record of the line at position 0 <= position < Count().
        void Read(int32_t position, CKroHistoryInfo* record);

    private:
        const CHistoryDumpLines& lines_;
        std::unique_ptr<class DumpTimeStamps> time_stamps_;
    };

private:
    friend int32_t ReadHistoryDump(std::u16string_view, bool, bool (*)(void*), void*,
                                   CHistoryDumpLines*);
    void Clear();

    bool include_optional_ = false;
    // The packed forms of the kept lines, one after the other in file order.
    DumpByteBuffer held_;
    // Where each kept line's packed form starts in held_, in key order.
    std::unique_ptr<size_t[]> kept_;
    size_t count_ = 0;
    // The hour starts of every reader, by a short form of the hour: the
    // form and the start in one word, so that a word read is whole.
    std::unique_ptr<std::atomic<uint64_t>[]> hour_starts_;
    size_t hour_slots_ = 0;  // a power of two
};

// Reads the dump file (a host path) into the lines, replacing what they
// held: every line checked, the kept ones held and put in key order (equal
// keys in file order), each made into its record by a reader.  The file is
// read, split and sorted in parts on the export's workers; is_cancelled is
// asked on the calling thread while the parts run and by the workers every
// megabyte or so of a long line, and a set flag ends the reading.  Results
// are the job statuses: 1 read, 2 cancelled, 3 the file cannot be opened or
// a line does not hold 20 fields, 4 a read error (no lines in these three).
int32_t ReadHistoryDump(std::u16string_view host_path, bool include_optional,
                        bool (*is_cancelled)(void* context), void* context,
                        CHistoryDumpLines* lines);
