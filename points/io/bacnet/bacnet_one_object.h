// What the BACnet points that watch one object share (the analog and
// multi-state kinds): the object's record ("BACnetAi", "BACnetAo",
// "BACnetMi" or "BACnetMo": device instance, object type, object
// instance), the watched object, and the identifiers taken from the record
// once the point is registered.
#pragma once

#include <cmath>
#include <cstdint>
#include <span>

#include "foundation/framework/semaphore.h"
#include "foundation/messages/current_user_prefs.h"
#include "foundation/time/temp_convert.h"
#include "points/io/bacnet/bacnet_abst.h"
#include "points/io/bacnet/bacnet_sections.h"

template <class Base>
class CPntBACnetOneObject : public Base {
public:
    BACnetObjRef_t GetObjRef() {
        CUtlSemaphore guard(this);
        return m_Ref;
    }
    int32_t GetObjectId() {
        CUtlSemaphore guard(this);
        return m_Object.id;
    }

protected:
    using Base::Base;

    // After registration: the device and object identifiers of the record,
    // then the device's point list.
    void TakeRecordIds() {
        CUtlSemaphore guard(this);
        this->SetDeviceInstance(m_Ref.device_instance);
        if (m_Ref.object_type != kBACnetNoObjectType) {
            m_Object.id = BACnetObjectId(m_Ref.object_type, m_Ref.object_instance);
        }
        this->AttachToDevice();
    }

    // A real value of an object; for a temperature while the current user
    // reads Fahrenheit, its whole degrees (truncated, held in range) in
    // Celsius.
    static float ReportedReal(const BACnetValue_t& value, int32_t temp_flag) {
        UserPrefs_t prefs;
        GetCurrentUserPrefs(prefs);
        if (temp_flag != 1 || prefs.temp_unit == 0) {
            return value.real;
        }
        const float whole = std::isnan(value.real) ? 0.0f : std::trunc(value.real);
        const int32_t degrees = whole >= 2147483520.0f    ? INT32_MAX
                                : whole <= -2147483648.0f ? INT32_MIN
                                                          : static_cast<int32_t>(whole);
        return FahrenheitToCelsius(degrees);
    }

    // ---- The run time, kept for the controller (no task here drives it) ----
    std::span<BACnetWatchedObject> Objects() override { return {&m_Object, 1}; }

    BACnetObjRef_t m_Ref;
    BACnetWatchedObject m_Object;
};
