#include "points/core/loader/point_config.h"

#include "points/core/unit_number.h"

namespace {

const PointConfigAnswers* g_answers = nullptr;

// The answers of an unconfigured system, until the configuration is read
// through here.
constexpr PointConfigAnswers kUnconfigured{};

}  // namespace

void SetPointConfigAnswers(const PointConfigAnswers* answers) {
    g_answers = answers;
}

int32_t PointZorNo() {
    return g_answers != nullptr ? g_answers->zor_no : GetMyZorNo();
}

int32_t PointSystemType() {
    return g_answers != nullptr ? g_answers->system_type : kUnconfigured.system_type;
}

bool PointAllowsBACnetDevCleanup() {
    return g_answers != nullptr ? g_answers->allows_bacnet_cleanup
                                : kUnconfigured.allows_bacnet_cleanup;
}

int32_t PointXrPortAddr(int32_t port) {
    (void)port;
    return g_answers != nullptr ? g_answers->xr_port_addr : kUnconfigured.xr_port_addr;
}

bool PointIsSetPointLimit() {
    return g_answers != nullptr ? g_answers->set_point_limit : kUnconfigured.set_point_limit;
}
