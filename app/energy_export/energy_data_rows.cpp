#include "app/energy_export/energy_data_rows.h"

#include "foundation/format/date_time_format.h"
#include "foundation/messages/message_numbers.h"
#include "foundation/messages/string_manager.h"

namespace {

// Date and time texts kept per time before the cache starts afresh.
constexpr size_t kDateTimeCacheLimit = 4096;

}  // namespace

CBasicStr<char16_t> EnergyMissingText(const UserPrefs_t& prefs) {
    CBasicStr<char16_t> text = CStringManager::GetString(prefs, kMessageDash);
    text += CStringManager::GetString(prefs, kMessageDash);
    return text;
}

CEnergyRowBytes::CEnergyRowBytes(const UserPrefs_t& prefs)
    : prefs_(prefs), row_(prefs), missing_(row_.BytesOf(EnergyMissingText(prefs))) {}

const CEnergyRowBytes::DateTime& CEnergyRowBytes::LookUpDateTime(const CUtlTime& time) {
    const int32_t seconds = time.GetSeconds();
    if (const auto found = moment_of_.find(seconds); found != moment_of_.end()) {
        next_ = found->second + 1;
        return moments_[found->second];
    }
    if (moments_.size() >= kDateTimeCacheLimit) {
        moments_.clear();
        moment_of_.clear();
        date_times_.clear();
    }
    // Without the room after the last moment, given again after this one.
    date_times_.resize(moments_.empty() ? 0 : date_times_.size() - kMomentCopy);
    const size_t offset = date_times_.size();
    // As FormatDateOf and FormatTimeOf give them, from the fields at hand.
    date_times_ +=
        row_.BytesOf(FormatDate(time.GetYear(), time.GetMonth(), time.GetDay(), prefs_, 0));
    date_times_.push_back(row_.Separator());
    date_times_ += row_.BytesOf(FormatTime(1, time.GetHour(), time.GetMinute(), 0, prefs_));
    const size_t length = date_times_.size() - offset;
    date_times_.append(kMomentCopy, '\0');
    const size_t index = moments_.size();
    moments_.push_back({seconds, offset, length});
    moment_of_.emplace(seconds, index);
    next_ = index + 1;
    return moments_[index];
}
