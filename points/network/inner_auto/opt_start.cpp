// The optimised start: a unit is started early enough that its room
// reaches the target set point at the target time.  The time needed is
// learnt per degree of difference, separately for cooling and heating.
//
// The tables hold 30 entries; a difference of d degrees (1..30) reads and
// learns entry d - 1, so a difference of 30 stays inside its table.
#include <cmath>
#include <cstring>
#include <limits>

#include "foundation/framework/semaphore.h"
#include "foundation/time/saturate.h"
#include "points/network/codec/xr_poll_codec.h"
#include "points/network/codec/xr_value_codec.h"
#include "points/network/inner/pnt_xr_inner.h"

namespace {

// Carries one start at a time through its states: SetOptStartTarget arms it, and OnOptStartTick
// starts the unit, follows the run and learns from it. Each tick first puts a room sample into a
// ring, from which the estimate and the end of the run are worked out. An aborted start learns
// nothing and waits until its target time is near before going idle. Ticks are counted as minutes,
// so the tick has to come once a minute for the learnt times to hold.
constexpr int32_t kAveragedSamples = 4;
constexpr int32_t kLongestStart = 179;
constexpr int32_t kLearnMin = 1;
constexpr int32_t kLearnMax = 180;
constexpr int32_t kMinutesPerDegree = 10;
constexpr float kReachedWithin = 1.0f;
constexpr float kSettlingWithin = 3.0f;
constexpr int32_t kSettlingMinutes = 5;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

int32_t Rounded(double value) {
    return TruncToInt32(std::round(value));
}

}  // namespace

void CPntXrInnerLocal::SetOptStartTarget(const XrOptStartTarget_t& target) {
    CUtlSemaphore guard(this);
    int32_t& state = m_Auto.opt_state;
    // An armed start gives way only to a target that is no later: with 07:00 armed, 06:30 replaces
    // it and 07:30 is dropped. While a start runs or waits, a new target is ignored.
    if (state == kOptStartIdle ||
        (state == kOptStartArmed && target.time <= m_Auto.opt_target.time)) {
        m_Auto.opt_target = target;
    }
    if (state == kOptStartIdle || state == kOptStartArmed) {
        state = kOptStartArmed;
    }
}

// The target, the ring and the learnt tables stay as they are, so a new target can be armed at
// once with the samples already taken.
void CPntXrInnerLocal::ResetOptStart() {
    CUtlSemaphore guard(this);
    m_Auto.opt_state = kOptStartIdle;
    m_Auto.opt_minutes = 0;
    m_Auto.opt_difference = 0;
}

int32_t CPntXrInnerLocal::IsOptStartRunning() {
    CUtlSemaphore guard(this);
    return m_Auto.opt_state == kOptStartRunning ? 1 : 0;
}

void CPntXrInnerLocal::GetOptStartRecord(uint8_t (&record)[kOptStartRecordBytes]) {
    CUtlSemaphore guard(this);
    std::memcpy(record, m_Auto.opt_record, sizeof record);
}

void CPntXrInnerLocal::SetOptStartRecord(const uint8_t (&record)[kOptStartRecordBytes]) {
    CUtlSemaphore guard(this);
    std::memcpy(m_Auto.opt_record, record, sizeof m_Auto.opt_record);
}

// Cooling (kind 1) has the first half of the record and heating (kind 2) the second. The pointer
// leads into the shared record, so the caller must hold the lock while using it.
uint8_t* CPntXrInnerLocal::OptStartTable() {
    return m_Auto.opt_target.kind == 2 ? m_Auto.opt_record + kOptStartTableEntries
                                       : m_Auto.opt_record;
}

// ring_position is the next slot to be written and so the oldest sample. Offset 0 averages the
// oldest four of the six, 1 the middle four and 2 the newest four. NaN samples are left out, and
// NaN is returned when no other is found.
float CPntXrInnerLocal::RingAverage(int32_t offset) {
    double sum = 0.0;
    int32_t count = 0;
    for (int32_t k = 0; k < kAveragedSamples; ++k) {
        const float sample = m_Auto.ring[(m_Auto.ring_position + offset + k) % kRoomRingSize];
        if (!std::isnan(sample)) {
            sum += sample;
            ++count;
        }
    }
    return count > 0 ? static_cast<float>(sum / count) : kNaN;
}

float CPntXrInnerLocal::NewestSample() {
    return m_Auto.ring[(m_Auto.ring_position + kRoomRingSize - 1) % kRoomRingSize];
}

int32_t CPntXrInnerLocal::OptStartEstimate() {
    const float average = RingAverage(2);
    const float target = m_Auto.opt_target.set_point.GetFloat();
    const double difference = m_Auto.opt_target.kind == 1 ? average - target : target - average;
    // The fraction is dropped: an average of 30.4 against a cooling target of 26.0 gives 4
    // degrees. With nothing learnt in entry 3 the estimate is 4 * 10 = 40 minutes. Less than one
    // degree gives 0, which the tick takes as no start needed.
    int32_t d = TruncToInt32(difference);
    d = d > kOptStartTableEntries ? kOptStartTableEntries : d;
    if (d <= 0) {
        m_Auto.opt_difference = 0;
        return 0;
    }
    // Kept so that UpdateOptStartTable files the run under the difference it started with.
    m_Auto.opt_difference = d;
    const uint8_t entry = OptStartTable()[d - 1];
    return entry != 0 ? entry : d * kMinutesPerDegree;
}

// The unit has to be off while the start is armed and on while it runs, so an on/off change from
// elsewhere ends the start.
bool CPntXrInnerLocal::OptStartAborts(bool running) {
    if (!IsCommNormal() || m_nErrorCode != 0 || std::isnan(NewestSample()) || IsSetbackActive() ||
        GetOnOff() != (running ? 1 : 0)) {
        return true;
    }
    if (!running) {
        return false;
    }
    const XrPollBlock block = GetPollBlock();
    const int32_t sub_mode = DecodeXrSubMode(this, block);
    const int32_t wanted = m_Auto.opt_target.kind == 1 ? 4 : 2;
    if (sub_mode != wanted && sub_mode != 16) {
        return true;
    }
    // Whole degrees are compared, so a set point of 26.4 still matches a target of 26.0.
    return Rounded(GetXrPollSetPoint(this, block)) !=
           Rounded(m_Auto.opt_target.set_point.GetFloat());
}

bool CPntXrInnerLocal::RoomStopsMoving() {
    const float newest = NewestSample();
    const float target = m_Auto.opt_target.set_point.GetFloat();
    // From the sixth minute on, the six samples in the ring were all taken during the run. The
    // negated comparison also turns away a NaN sample.
    if (m_Auto.opt_minutes <= kSettlingMinutes ||
        !(std::fabs(newest - target) <= kSettlingWithin)) {
        return false;
    }
    const float a0 = RingAverage(0);
    const float a1 = RingAverage(1);
    const float a2 = RingAverage(2);
    // The changes between successive averages, in tenths of a degree. Cooling has stopped once a
    // fall is followed by none: averages of 27.5, 27.2 and 27.2 give p = -3 and q = 0.
    const int32_t p = Rounded((static_cast<double>(a1) - a0) * 10.0);
    const int32_t q = Rounded((static_cast<double>(a2) - a1) * 10.0);
    if (std::isnan(a0) || std::isnan(a1) || std::isnan(a2)) {
        return false;
    }
    return m_Auto.opt_target.kind == 1 ? (p < 0 && q >= 0) : (p > 0 && q <= 0);
}

void CPntXrInnerLocal::UpdateOptStartTable() {
    const int32_t d = m_Auto.opt_difference;
    if (m_Auto.opt_target.learn != 1 || d <= 0 || d > kOptStartTableEntries) {
        return;
    }
    uint8_t& entry = OptStartTable()[d - 1];
    const int64_t minutes = m_Auto.opt_minutes;
    // A first run is taken as it is; a later one is averaged with the entry, halves rounded up.
    // The limits keep the result inside a byte and away from 0, which stands for nothing learnt.
    int64_t learnt = entry == 0 ? minutes : (minutes + entry + 1) / 2;
    learnt = learnt < kLearnMin ? kLearnMin : (learnt > kLearnMax ? kLearnMax : learnt);
    entry = static_cast<uint8_t>(learnt);
}

void CPntXrInnerLocal::OnOptStartTick(int32_t now) {
    CUtlSemaphore guard(this);
    // NaN marks a missing reading, so an old value is not counted again. The ring is filled in
    // every state, which gives a newly armed start samples to work with.
    float sample = kNaN;
    float value = 0.0f;
    if (IsStatus18Valid() == 1 &&
        DecodeXrValue256(std::span<const uint8_t, 3>(m_Status18 + 13, 3), value) == 1) {
        sample = value;
    }
    m_Auto.ring[m_Auto.ring_position] = sample;
    m_Auto.ring_position = (m_Auto.ring_position + 1) % kRoomRingSize;

    const XrOptStartTarget_t& target = m_Auto.opt_target;
    const int64_t minutes_left = (static_cast<int64_t>(target.time) - now) / 60;
    switch (m_Auto.opt_state) {
        case kOptStartArmed: {
            if (target.kind != 1 && target.kind != 2) {
                return;
            }
            if (OptStartAborts(false)) {
                m_Auto.opt_state = kOptStartWaiting;
                return;
            }
            const int32_t estimate = OptStartEstimate();
            // With an estimate of 40 the start stays armed at 41 minutes left and goes ahead at
            // 40.
            if (estimate > 0 && estimate >= minutes_left) {
                XrInnerOperation_t operation;
                operation.on_off = 1;
                operation.on_off_given = 1;
                operation.mode = target.kind == 1 ? 4 : 2;
                operation.mode_given = 1;
                operation.set_point = target.set_point.GetFloat();
                operation.set_point_given = 1;
                RequestOperation(operation, OwnSource(kSrcOptStart));
                m_Auto.opt_state = kOptStartRunning;
                m_Auto.opt_minutes = 0;
            } else if (minutes_left <= 1) {
                m_Auto.opt_state = kOptStartIdle;
            }
            return;
        }
        case kOptStartRunning: {
            ++m_Auto.opt_minutes;
            if (OptStartAborts(true)) {
                m_Auto.opt_state = kOptStartWaiting;
                return;
            }
            const float newest = NewestSample();
            const float goal = target.set_point.GetFloat();
            const bool reached = target.kind == 1 ? newest - goal <= kReachedWithin
                                                  : goal - newest <= kReachedWithin;
            if (m_Auto.opt_minutes > kLongestStart || reached || RoomStopsMoving()) {
                // Learning reads opt_minutes, so it has to come before the count is cleared.
                UpdateOptStartTable();
                m_Auto.opt_state = kOptStartIdle;
                m_Auto.opt_minutes = 0;
            }
            return;
        }
        case kOptStartWaiting:
            if (minutes_left <= 1) {
                m_Auto.opt_state = kOptStartIdle;
            }
            return;
        default:
            return;
    }
}
