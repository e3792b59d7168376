// The controller's task framework, as far as this system meets it: no task
// is ever constructed, so the current-task lookup finds none.
#pragma once

#include "foundation/framework/root_object.h"

class CFrmAbstTask : public CFrmRootObject {
public:
    // The task that runs the calling thread, or null.  There is no task
    // registry in this system, so the answer is always null.
    static CFrmAbstTask* getCurrentTask();

    const char* GetName() const { return name_; }

protected:
    char name_[32] = {};
};
