/*
 * Answers each configuration question of the point model from one installed set of fixed answers,
 * or from the system's own settings while none is installed. Each question tests the pointer anew,
 * so installing or removing a set takes effect at the next call.
 */
#include "points/core/loader/point_config.h"

#include "stores/config/sys_init.h"

namespace {

const PointConfigAnswers* g_answers = nullptr;

}  // namespace

void SetPointConfigAnswers(const PointConfigAnswers* answers) {
    // Only the pointer is kept: the set must outlive its installation, and later changes to it
    // show at once.
    g_answers = answers;
}

int32_t PointZorNo() {
    return g_answers != nullptr ? g_answers->zor_no : GetMyZorNo();
}

int32_t PointSystemType() {
    return g_answers != nullptr ? g_answers->system_type : CSysInit::GetSystemType();
}

bool PointAllowsBACnetDevCleanup() {
    return g_answers != nullptr ? g_answers->allows_bacnet_cleanup
                                : CSysInit::AllowsBACnetDevCleanup();
}

int32_t PointXrPortAddr(int32_t port) {
    // A fixed answer ignores the port and gives one address for all of them.
    return g_answers != nullptr ? g_answers->xr_port_addr : CSysInit::GetXrPortAddr(port);
}

bool PointIsSetPointLimit() {
    return g_answers != nullptr ? g_answers->set_point_limit : CSysInit::IsSetPointLimit();
}

bool PointIsErrorDetectLevel3() {
    return g_answers != nullptr ? g_answers->error_detect_level3 : CSysInit::IsErrorDetectLevel3();
}

bool PointHasLevelOption() {
    if (g_answers != nullptr) {
        return g_answers->level_option;
    }
    return CSysInit::IsOptionDemand() || CSysInit::IsOptionEcoCtrl();
}
