// The controller digital input's kind: what its three forms share.
#include "points/io/core_dio/core_di.h"

#include "foundation/framework/semaphore.h"
#include "points/core/pnt_manager.h"

int32_t CPntCoreDi::GetType() {
    CUtlSemaphore guard(this);
    return kTypeCoreDi;
}

int32_t CPntCoreDi::GetInputUse() {
    CUtlSemaphore guard(this);
    return m_Values.input_use;
}

int32_t CPntCoreDi::GetPolarity() {
    CUtlSemaphore guard(this);
    return m_Values.polarity;
}

int32_t CPntCoreDi::GetInputValue() {
    CUtlSemaphore guard(this);
    return m_nInputValue;
}

CPntCoreDi* FindCoreDiById(int32_t id) {
    CMiraPoint* point = CPntManager::getObj()->FindPointById(id);
    // The null test comes first because an unknown identifier gives no point to ask for its type.
    // Points of other kinds are found by identifier too, so a digital output's identifier also
    // ends here with null.
    if (point == nullptr || point->GetType() != kTypeCoreDi) {
        return nullptr;
    }
    return dynamic_cast<CPntCoreDi*>(point);
}
