/*
 * Loads and saves a point's record under its lock; loading stops at the first failing step, so
 * AfterLoad sees only accepted records.
 */
#include "points/io/common/record_point.h"

#include "foundation/framework/semaphore.h"

bool CPntRecordPoint::LoadData(CUtlFFSStream& stream, int32_t periodic) {
    CUtlSemaphore guard(this);
    return LoadPointRecord(*this, Record(), Parts(), stream) && AcceptRecord() &&
           AfterLoad(periodic);
}

int32_t CPntRecordPoint::SaveData(CUtlFFSStream& stream) {
    CUtlSemaphore guard(this);
    return SavePointRecord(Record(), Parts(), stream);
}
