/*
 * Carries out the alarm, error and trend steps of analog points as free functions on a point and
 * its settings. TakeAnalogErrorCode, TakeAlarmLimits and TakeAlarmWatch store a change and return
 * true when the caller should check the limits next. CheckAnalogLimits decides whether a check
 * applies and passes on to ApplyAiLimits, which keeps the alarm state in the point's status bits.
 * Both take the point's lock, so it must allow nested taking.
 */
#include "points/kind/ai_watch.h"

#include <algorithm>
#include <limits>

#include "foundation/framework/semaphore.h"
#include "foundation/strings/text_helpers.h"
#include "foundation/time/utl_time.h"
#include "points/core/mira_point.h"

void SetAiDefaults(AiCom_t& com, AiWat_t& watch, int32_t raw_max) {
    com.sampling_interval = 5;
    com.trend_switch = 1;
    com.range_low = 0.0f;
    com.range_high = 100.0f;
    com.raw_max = raw_max;
    CopyWideText(u"---", com.unit_text, 8);
    CopyWideText(u"NoName", com.name, 24);
    watch.value2 = 60;
    watch.upper_limit = 100.0f;
    watch.lower_limit = 0.0f;
    watch.dead_band = 5.0f;
}

// Raw 0 gives range_low and raw_max gives range_high: with a range of 0 to 100 and a raw_max of
// 4000, raw 1000 gives 25.
float AiRawToValue(const AiCom_t& com, int32_t raw) {
    const double step =
        (static_cast<double>(com.range_high) - com.range_low) / static_cast<double>(com.raw_max);
    return static_cast<float>(raw * step + com.range_low);
}

// The dead band stops an alarm from flickering. With an upper limit of 100 and a band of 5, the
// alarm comes above 100, stays at 98 and goes below 95. Clearing does not depend on the alarm
// setting; raising does.
void ApplyAiLimits(CMiraPoint& point, const AiWat_t& watch, float value, float dead_band) {
    CUtlSemaphore guard(&point);
    if ((point.GetStatusBits() & kStatusAlarm1) != 0 && watch.upper_limit - dead_band > value) {
        point.SetStatusBits(kStatusAlarm1, 0);
    }
    if ((point.GetStatusBits() & kStatusAlarm2) != 0 && dead_band + watch.lower_limit < value) {
        point.SetStatusBits(kStatusAlarm2, 0);
    }
    if ((point.GetStatusBits() & kStatusAlarm1) == 0 && watch.upper_alarm_setting != 0 &&
        watch.upper_limit < value) {
        point.SetStatusBits(kStatusAlarm1, 1);
    }
    if ((point.GetStatusBits() & kStatusAlarm2) == 0 && watch.lower_alarm_setting != 0 &&
        watch.lower_limit > value) {
        point.SetStatusBits(kStatusAlarm2, 1);
    }
}

void SampleAiTrend(CMiraPoint& point, AiCom_t& com, AnalogTrend& trend, int32_t time,
                   int32_t restart, float value) {
    CUtlSemaphore guard(&point);
    if (restart != 0) {
        if (com.sampling_interval == 0) {
            com.sampling_interval = 5;
        }
        // Widened: a negative interval from the record must not overflow.
        const int64_t interval = com.sampling_interval;
        // Lines the samples up with the clock: at minute 12 with an interval of 5 the countdown is
        // 3, so the first sample falls on minute 15.
        const int64_t countdown = interval - CUtlTime(time).GetMinute() % interval;
        trend.countdown = static_cast<int32_t>(std::clamp<int64_t>(
            countdown, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
        return;
    }
    // A countdown at 0 or below (a negative interval) samples every minute.
    trend.countdown = trend.countdown > 0 ? trend.countdown - 1 : 0;
    if (trend.countdown > 0) {
        return;
    }
    trend.countdown = com.sampling_interval;
    const int32_t capacity = trend.Capacity();
    if (capacity == 0) {
        return;
    }
    // A position outside the ring starts again at 0, so the index below stays within the samples.
    if (trend.position < 0 || trend.position >= capacity) {
        trend.position = 0;
    }
    AiTrendData_t& sample = trend.samples[static_cast<size_t>(trend.position)];
    sample.time = time;
    // A sample is stored even during an error or lost communication, but marked as not valid.
    sample.valid = point.IsCommNormal() && point.GetErrorCode() == 0 ? 1 : 0;
    sample.value = value;
    trend.position = (trend.position + 1) % capacity;
}

bool TakeAnalogErrorCode(CMiraPoint& point, int32_t code) {
    CUtlSemaphore guard(&point);
    if (code == point.GetErrorCode()) {
        return false;
    }
    point.SetErrorCode(code);
    // True only when an error has just gone; a new error asks for no limit check.
    return code == 0;
}

int32_t AnalogAlarmSetting(const AiWat_t& wat, int32_t bit) {
    if (bit == kStatusAlarm1) {
        return wat.upper_alarm_setting;
    }
    return bit == kStatusAlarm2 ? wat.lower_alarm_setting : 0;
}

bool TakeAlarmLimits(CMiraPoint& point, AiWat_t& wat, int32_t watch,
                     const AiAlarmLimits_t& limits) {
    CUtlSemaphore guard(&point);
    wat.upper_limit = limits.upper_limit;
    wat.lower_limit = limits.lower_limit;
    wat.dead_band = limits.dead_band;
    if (watch == 0) {
        return false;
    }
    // Clears the bits now set, so that the caller's check raises alarms from the new limits alone.
    point.SetStatusBits(point.GetStatusBits(), 0);
    return true;
}

bool TakeAlarmWatch(CMiraPoint& point, int32_t& watch, int32_t on) {
    CUtlSemaphore guard(&point);
    if (on == watch) {
        return false;
    }
    watch = on;
    if (on == 0) {
        point.SetStatusBits(point.GetStatusBits(), 0);
        return false;
    }
    return true;
}

AiTrendData_t TrendSampleAt(const AnalogTrend& trend, int32_t index) {
    if (index < 0 || index >= trend.Capacity()) {
        return AiTrendData_t{};
    }
    return trend.samples[static_cast<size_t>(index)];
}

void CheckAnalogLimits(CMiraPoint& point, const AiWat_t& wat, int32_t watch, float value,
                       float dead_band) {
    CUtlSemaphore guard(&point);
    // When no check applies, the status bits stay as they are.
    if (!point.IsCommNormal() || point.GetErrorCode() != 0 || watch == 0 ||
        (wat.upper_alarm_setting == 0 && wat.lower_alarm_setting == 0)) {
        return;
    }
    ApplyAiLimits(point, wat, value, dead_band);
}
