// The hot-water schedules: a schedule system of five schedules, each with
// twelve patterns, a rotation calendar and two dates.  One static instance
// exists for the life of the process; nothing fills it.
#pragma once

#include <cstdint>

#include "foundation/base/root_object.h"
#include "foundation/containers/obj_array.h"
#include "foundation/time/utl_date.h"
#include "managers/programs/kro_rot_calendar.h"

class CHwsSchPattern : public CFrmRootObject {
public:
    static constexpr int32_t kSize = 64;

    CHwsSchPattern() = default;
    ~CHwsSchPattern() override = default;
    CHwsSchPattern(const CHwsSchPattern&) = default;
    CHwsSchPattern& operator=(const CHwsSchPattern&) = default;

    uint8_t m_Data[kSize] = {};
};

class CHwsSchedule : public CFrmRootObject {
public:
    static constexpr int32_t kValueCount = 32;
    static constexpr int32_t kPatternCount = 12;

    CHwsSchedule();
    ~CHwsSchedule() override = default;
    CHwsSchedule(const CHwsSchedule& other);
    CHwsSchedule& operator=(const CHwsSchedule& other);

    int16_t m_Values[kValueCount] = {};
    CUtlObjArray<CHwsSchPattern> m_Patterns{kPatternCount};
    CKroRotCalendar m_Calendar;
    uint8_t m_Bytes[2] = {};
    CUtlDate m_Date1;
    CUtlDate m_Date2;
};

// The demand part: 16 bytes that nothing sets or reads.
class CHwsSchDemand : public CFrmRootObject {
public:
    uint8_t m_Data[16] = {};
};

class CHwsSchSystem : public CFrmRootObject {
public:
    static constexpr int32_t kScheduleCount = 5;

    CHwsSchSystem() = default;
    ~CHwsSchSystem() override = default;
    CHwsSchSystem(const CHwsSchSystem&) = default;
    CHwsSchSystem& operator=(const CHwsSchSystem&) = default;

    // The one instance, made before the start and destroyed at exit.
    static CHwsSchSystem& Instance();

    int32_t m_nValue1 = -1;
    int32_t m_nValue2 = 0;
    CUtlObjArray<CHwsSchedule> m_Schedules{kScheduleCount};
    CHwsSchDemand m_Demand;
};
