#include "points/network/base/pnt_xr_abst.h"

#include "foundation/framework/semaphore.h"

int32_t CPntXrAbst::IsPollValid() {
    CUtlSemaphore guard(this);
    return m_nPollValid;
}

int32_t CPntXrAbst::IsStatus22Valid() {
    CUtlSemaphore guard(this);
    return m_nStatus22Valid;
}

int32_t CPntXrAbst::IsStatus18Valid() {
    CUtlSemaphore guard(this);
    return m_nStatus18Valid;
}

bool CPntXrAbst::IsUnreadOwnBlock(CPntXrAbst* point, XrPollBlock block) {
    if (point == nullptr || block.data() != point->m_PollBlock) {
        return false;
    }
    return point->IsPollValid() == 0;
}
