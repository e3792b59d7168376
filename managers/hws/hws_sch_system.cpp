/*
 * Gives each schedule its starting state, copies schedules member by member, and hands out the one
 * static system. Both dates start at the same fixed day, and the copy constructor leaves the rest
 * to the assignment operator.
 */
#include "managers/hws/hws_sch_system.h"

namespace {

// 1990-01-01 with its weekday unknown.
CUtlDate FirstDate() {
    CUtlDate date(1990, 1, 1);
    date.SetPacked(PackedDate_t{1990, 1, 1});
    return date;
}

CHwsSchSystem g_schedules;

}  // namespace

CHwsSchedule::CHwsSchedule() : m_Date1(FirstDate()), m_Date2(FirstDate()) {}

CHwsSchedule::CHwsSchedule(const CHwsSchedule& other)
    : CFrmRootObject(), m_Date1(other.m_Date1), m_Date2(other.m_Date2) {
    *this = other;
}

// A member added to the class must be added here too, since both ways of copying run through this
// list.
CHwsSchedule& CHwsSchedule::operator=(const CHwsSchedule& other) {
    if (this == &other) {
        return *this;
    }
    for (int32_t i = 0; i < kValueCount; ++i) {
        m_Values[i] = other.m_Values[i];
    }
    for (int32_t i = 0; i < kPatternCount; ++i) {
        m_Patterns[i] = other.m_Patterns[i];
    }
    m_Calendar = other.m_Calendar;
    m_Bytes[0] = other.m_Bytes[0];
    m_Bytes[1] = other.m_Bytes[1];
    m_Date1 = other.m_Date1;
    m_Date2 = other.m_Date2;
    return *this;
}

CHwsSchSystem& CHwsSchSystem::Instance() {
    return g_schedules;
}
