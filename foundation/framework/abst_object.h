// A root object that owns one lock guarding its accessors: base of every
// manager, model object and point, and of the export jobs.
#pragma once

#include "foundation/base/root_object.h"
#include "foundation/framework/frm_lock.h"

class CFrmAbstObject : public CFrmRootObject {
public:
    CFrmAbstObject() = default;
    ~CFrmAbstObject() override = default;
    CFrmAbstObject(const CFrmAbstObject&) : CFrmRootObject() {}
    CFrmAbstObject& operator=(const CFrmAbstObject&) { return *this; }

    CFrmLock* GetObjLock() { return &lock_; }

private:
    CFrmLock lock_;
};
