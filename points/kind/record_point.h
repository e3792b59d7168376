// The base of the kinds whose record is described by steps
// (point_record.h): LoadData and SaveData written once.  A kind names its
// form's record and where its parts live; LoadData reads the record, lets
// the kind settle or refuse what it read, sets a Remote form running, then
// runs the form's registration step.  The input/output kinds stand on the point base
// (CPntRecordPoint), the network kinds on the network point base
// (points/network/base/xr_record_point.h).
#pragma once

#include <cstdint>

#include "foundation/framework/semaphore.h"
#include "points/core/mira_point.h"
#include "points/kind/point_record.h"

template <class Base>
class CPntRecordForm : public Base {
public:
    bool LoadData(CUtlFFSStream& stream, int32_t periodic) override {
        CUtlSemaphore guard(this);
        if (!LoadPointRecord(*this, Record(), Parts(), stream) || !AcceptRecord()) {
            return false;
        }
        StartLoadedForm();
        return AfterLoad(periodic);
    }
    int32_t SaveData(CUtlFFSStream& stream) override {
        CUtlSemaphore guard(this);
        return SavePointRecord(Record(), Parts(), stream);
    }

protected:
    CPntRecordForm() = default;

    // The form's record description.
    virtual const PointRecord& Record() const = 0;
    // Where the point keeps each part of its record.
    virtual RecordParts Parts() = 0;
    // Once the record is read: the kind settles its values and refuses a
    // record whose values it cannot use (false, the load fails).
    virtual bool AcceptRecord() { return true; }
    // The form's registration step; false when the point is refused.
    virtual bool AfterLoad(int32_t periodic) = 0;
    // The registration by the add rule of the kind's registry line (the
    // line of the form's tag): true when the manager filed the point, else
    // the form's line and false.
    bool AddToManager() {
        return IsAddedToManager(AddPointByKindRule(this, Record().texts), Record().texts);
    }

private:
    // A form whose run never starts (RunStart::kNone: the sub unit's Remote
    // forms, which only keep what the main unit reports) runs from its load
    // on, before its registration step.
    void StartLoadedForm() {
        if (this->GetRunStart() == RunStart::kNone) {
            this->SetRunState(RunState::kRunning);
        }
    }
};

using CPntRecordPoint = CPntRecordForm<CMiraPoint>;
