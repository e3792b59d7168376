// Base of every model object of the point model: points, ports, groups,
// areas and devices.  It adds no data to the object and its lock; its change
// hook tells the controller's storage that the object's record changed,
// which this system does not keep, so the hook only takes the lock.
#pragma once

#include "foundation/framework/abst_object.h"

class CMdlAbst : public CFrmAbstObject {
public:
    CMdlAbst() = default;
    ~CMdlAbst() override = default;
    CMdlAbst(const CMdlAbst&) = default;
    CMdlAbst& operator=(const CMdlAbst&) = default;

    // The object's stored record changed.
    void NotifyChange();
};
