#include "app/energy_export/row_times.h"

namespace {

// Times kept before the list starts afresh.
constexpr size_t kMostTimes = 4096;

}  // namespace

const CUtlTime& CEnergyRowTimes::LookUp(int32_t seconds) {
    if (const auto found = index_.find(seconds); found != index_.end()) {
        next_ = found->second + 1;
        return times_[found->second];
    }
    if (times_.size() >= kMostTimes) {
        times_.clear();
        index_.clear();
    }
    times_.push_back(hours_.Make(seconds));
    index_.emplace(seconds, times_.size() - 1);
    next_ = times_.size();
    return times_.back();
}
