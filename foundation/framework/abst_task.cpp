#include "foundation/framework/abst_task.h"

CFrmAbstTask* CFrmAbstTask::getCurrentTask() {
    return nullptr;
}
