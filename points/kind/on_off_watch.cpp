/*
 * Judges a point's observed on/off against its commanded one and records the outcome in the
 * point's status bits. The class holds no state, so its calls meet only through the point's
 * fields. The kind must have set the commanded on/off before an expiry or an observed change is
 * taken, since both read it.
 */
#include "points/kind/on_off_watch.h"

namespace {

// Grouped by the commanded direction: illegal-on means found off while commanded on.
constexpr int32_t kOnBits = kStatusOnFailure | kStatusIllegalOn;
constexpr int32_t kOffBits = kStatusOffFailure | kStatusIllegalOff;

}  // namespace

void COnOffWatch::TakeRequest(CMiraPoint& point, int32_t on_off) {
    CUtlSemaphore guard(&point);
    StopPointTimer(point.m_nAnswerBackTimer);
    point.m_nIllegalWatch = 0;
    if (on_off == 1) {
        point.SetStatusBits(kOffBits, 0);
    } else if (on_off == 0) {
        point.SetStatusBits(kOnBits, 0);
    }
}

void COnOffWatch::ArmAnswerBack(CMiraPoint& point, int32_t on_off) {
    CUtlSemaphore guard(&point);
    const Wat_t& wat = point.m_Wat;
    const bool watched = on_off == 1 ? (wat.on_fail_setting != 0 || wat.illegal_on_setting != 0)
                                     : (wat.off_fail_setting != 0 || wat.illegal_off_setting != 0);
    // Stopped even when nothing is watched, so a timer left from an earlier command cannot judge
    // this one.
    StopPointTimer(point.m_nAnswerBackTimer);
    if (watched) {
        ArmPointTimer(point.m_nAnswerBackTimer);
    }
}

// Takes no lock of its own; TakeTimer calls it with the point's lock held.
void COnOffWatch::TakeExpiry(CMiraPoint& point, int32_t observed) {
    const Wat_t& wat = point.m_Wat;
    const int32_t commanded = point.m_nCommandedOnOff;
    if (wat.on_fail_setting != 0 && commanded == 1 && observed == 0) {
        point.SetStatusBits(kStatusOnFailure, 1);
    }
    if (wat.off_fail_setting != 0 && commanded == 0 && observed == 1) {
        point.SetStatusBits(kStatusOffFailure, 1);
    }
    // One flag serves both directions; TakeObserved tests the setting of the direction concerned.
    if (wat.illegal_on_setting != 0 || wat.illegal_off_setting != 0) {
        point.m_nIllegalWatch = 1;
    }
}

void COnOffWatch::TakeObserved(CMiraPoint& point, int32_t state) {
    CUtlSemaphore guard(&point);
    point.SetStatusBits(state == 1 ? kOnBits : kOffBits, 0);
    if (point.m_nIllegalWatch != 1) {
        return;
    }
    const Wat_t& wat = point.m_Wat;
    const int32_t commanded = point.m_nCommandedOnOff;
    if (state == 1 && commanded == 0 && wat.illegal_off_setting != 0) {
        point.SetStatusBits(kStatusIllegalOff, 1);
    } else if (state == 0 && commanded == 1 && wat.illegal_on_setting != 0) {
        point.SetStatusBits(kStatusIllegalOn, 1);
    }
}
