// The bodies of the indoor-type unit's added operations in the kind itself,
// which every form keeps unless it replaces them: the request and execute
// stages hand over to the forms' default stages, and the other added
// operations do nothing.
#include "foundation/framework/semaphore.h"
#include "points/network/inner/pnt_xr_inner.h"

void CPntXrInner::RequestOperation(const XrInnerOperation_t& operation,
                                   const OpSource_t& /*source*/) {
    CUtlSemaphore guard(this);
    RequestOperationDefault(operation);
}

void CPntXrInner::RequestOperationDefault(const XrInnerOperation_t& /*operation*/) {}

void CPntXrInner::Operate(const XrInnerOperation_t& operation, const OpSource_t& /*source*/) {
    CUtlSemaphore guard(this);
    OperateDefault(operation);
}

void CPntXrInner::OperateDefault(const XrInnerOperation_t& /*operation*/) {}

void CPntXrInner::StoreRestoreOperation(const XrInnerOperation_t& /*operation*/) {}

void CPntXrInner::RequestInnerMode(int32_t /*value*/) {}

void CPntXrInner::SendLockFrame(int32_t /*on*/) {}

void CPntXrInner::ShiftSetPoint(int32_t /*shift*/, int32_t /*upper*/, int32_t /*lower*/) {}

void CPntXrInner::SendFrame50() {}

void CPntXrInner::SetAutoSwitch(const XrAutoSwitch_t& /*setting*/) {}

void CPntXrInner::SetPointLimits(const LimS_t& /*limits*/) {}

void CPntXrInner::CheckTempLimit(float /*upper*/, float /*lower*/, float /*hysteresis*/) {}

void CPntXrInner::EndTempLimit() {}

void CPntXrInner::ClearTempLimitCount() {}

void CPntXrInner::CheckHeatOpt(float /*threshold*/) {}

void CPntXrInner::SetHeatOptEnabled(int32_t /*enable*/) {}

void CPntXrInner::SetTeEnabled(int32_t /*enable*/, int32_t /*quiet*/) {}

void CPntXrInner::InitTe() {}

void CPntXrInner::SetOptStartTarget(const XrOptStartTarget_t& /*target*/) {}

void CPntXrInner::OnOptStartTick(int32_t /*now*/) {}

void CPntXrInner::ResetOptStart() {}

void CPntXrInner::GetOptStartRecord(uint8_t (&/*record*/)[kOptStartRecordBytes]) {}

void CPntXrInner::SetOptStartRecord(const uint8_t (&/*record*/)[kOptStartRecordBytes]) {}

int32_t CPntXrInner::IsOptStartRunning() {
    return 0;
}

void CPntXrInner::OnSetbackTick(const XrSetbackBand_t& /*band*/) {}

void CPntXrInner::StartSetback(int32_t /*kind*/, int32_t code, const OpSource_t& source) {
    CUtlSemaphore guard(this);
    if (IsSetbackEnabled() == 1) {
        RequestOnOffFrom(0, code, &source);
    }
}

void CPntXrInner::ExpireSetbackDelay() {}

void CPntXrInner::RequestSetbackOnOff(int32_t /*on*/, int32_t /*code*/) {}

void CPntXrInner::AfterPoll(int32_t /*side_before*/) {}

void CPntXrInner::OnObservedOff() {}

void CPntXrInner::RunAutoSwitch() {}
