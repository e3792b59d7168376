#include "app/energy_export/energy_data_rows.h"

#include "foundation/format/date_time_format.h"
#include "foundation/messages/message_numbers.h"
#include "foundation/messages/string_manager.h"

CBasicStr<char16_t> EnergyMissingText(const UserPrefs_t& prefs) {
    CBasicStr<char16_t> text = CStringManager::GetString(prefs, kMessageDash);
    text += CStringManager::GetString(prefs, kMessageDash);
    return text;
}

CEnergyRowBytes::CEnergyRowBytes(const UserPrefs_t& prefs)
    : prefs_(prefs), row_(prefs), missing_(row_.BytesOf(EnergyMissingText(prefs))) {}

const CEnergyRowBytes::DateTime& CEnergyRowBytes::MakeDateTime(const CUtlTime& time) {
    // Without the room after the last moment, given again after this one;
    // nothing of them when the memo starts afresh.
    if (moments_.Empty() || moments_.Full()) {
        date_times_.clear();
    } else {
        date_times_.resize(date_times_.size() - kMomentCopy);
    }
    const size_t offset = date_times_.size();
    // As FormatDateOf and FormatTimeOf give them, from the fields at hand.
    date_times_ +=
        row_.BytesOf(FormatDate(time.GetYear(), time.GetMonth(), time.GetDay(), prefs_, 0));
    date_times_.push_back(row_.Separator());
    date_times_ += row_.BytesOf(FormatTime(1, time.GetHour(), time.GetMinute(), 0, prefs_));
    const size_t length = date_times_.size() - offset;
    date_times_.append(kMomentCopy, '\0');
    return moments_.Keep({time.GetSeconds(), offset, length});
}
