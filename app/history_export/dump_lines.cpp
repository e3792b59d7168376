#include "app/history_export/dump_lines.h"

#include <algorithm>
#include <cstdint>

#include "app/history_export/dump_packed_line.h"
#include "app/history_export/dump_split.h"

void CHistoryDumpLines::Clear() {
    held_.reset();
    kept_.reset();
    count_ = 0;
    hour_starts_.reset();
    part_starts_.clear();
    part_lines_.clear();
    part_kept_.clear();
    replaced_bytes_ = 0;
    odd_stamps_ = 0;
    numbers_in_part_ = 0;
}

CHistoryDumpLines::Reader::Reader(const CHistoryDumpLines& lines)
    : lines_(lines), time_stamps_(lines.hour_starts_.get()) {}

CHistoryDumpLines::Reader::~Reader() {
    // The stamps it read from their text are those whose first fourteen
    // bytes are not all digits.
    if (const size_t odd = time_stamps_.TextStampsRead(); odd != 0) {
        lines_.odd_stamps_.fetch_add(odd, std::memory_order_relaxed);
    }
    if (numbers_in_part_ != 0) {
        lines_.numbers_in_part_.fetch_add(numbers_in_part_, std::memory_order_relaxed);
    }
}

const char* CHistoryDumpLines::Reader::Packed(size_t place) const {
    return lines_.held_->Part(PackedPart(place)) + PackedPlaceInPart(place);
}

void CHistoryDumpLines::Reader::Read(int32_t position, CKroHistoryInfo* record) {
    const auto at = static_cast<size_t>(position);
    // The lines of the rows ahead are asked from memory before they are
    // read, kBatch rows at once whenever fewer than kAhead are asked for:
    // the rows go in key order, at random over the packed store, and the
    // lookups of the places of lines asked for together are made side by
    // side.  A row that does not follow the one read before starts anew.
    constexpr size_t kAhead = 16;
    constexpr size_t kBatch = 16;
    if (at != next_) {
        asked_ = at;
    }
    next_ = at + 1;
    if (asked_ <= at + kAhead) {
        const size_t end = std::min(lines_.count_, at + kAhead + kBatch);
        for (; asked_ < end; ++asked_) {
            // Its first 128 bytes, which hold all of most lines (about 90
            // bytes) wherever they start in a cache line: two lines or three.
            // They are named by address, not by a pointer into the part,
            // which may end before them.
            const auto line = reinterpret_cast<uintptr_t>(Packed(lines_.kept_[asked_]));
            for (const uintptr_t offset : {0, 64, 127}) {
                __builtin_prefetch(reinterpret_cast<const void*>(line + offset));
            }
        }
    }
    const char* const packed = Packed(lines_.kept_[at]);
    if (const size_t replaced = UnpackDumpLine(packed, &time_stamps_, record); replaced != 0) {
        lines_.replaced_bytes_.fetch_add(replaced, std::memory_order_relaxed);
    }
    numbers_in_part_ += PackedNumberInPart(packed) ? 1 : 0;
}
