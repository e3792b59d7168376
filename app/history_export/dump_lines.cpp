#include "app/history_export/dump_lines.h"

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
}

CHistoryDumpLines::Reader::Reader(const CHistoryDumpLines& lines)
    : lines_(lines), time_stamps_(lines.hour_starts_.get()) {}

const char* CHistoryDumpLines::Reader::Packed(size_t place) const {
    return lines_.held_->Part(PackedPart(place)) + PackedPlaceInPart(place);
}

void CHistoryDumpLines::Reader::Read(int32_t position, CKroHistoryInfo* record) {
    const auto at = static_cast<size_t>(position);
    constexpr size_t kAhead = 8;  // lines asked from memory before they are read
    if (at + kAhead < lines_.count_) {
        const char* next = Packed(lines_.kept_[at + kAhead]);
        __builtin_prefetch(next);
        __builtin_prefetch(next + 64);
    }
    if (const size_t replaced = UnpackDumpLine(Packed(lines_.kept_[at]), &time_stamps_, record);
        replaced != 0) {
        lines_.replaced_bytes_.fetch_add(replaced, std::memory_order_relaxed);
    }
}
