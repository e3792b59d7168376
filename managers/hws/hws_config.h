// What the hot-water-supply family asks of the system configuration: this
// unit's number, whether this is a hot-water system and whether it has a
// hot-water port.  One narrow place, so that tests can stand in for the
// configuration with fixed answers.
#pragma once

#include <cstdint>

int32_t HwsSysZorNo();
bool HwsIsHwsSystem();
bool HwsHasHwsPort();

struct HwsConfigAnswers {
    int32_t zor_no = 0;
    bool hws_system = true;
    bool hws_port = true;
};
// Fixed answers for tests; null restores the configuration.
void SetHwsConfigAnswers(const HwsConfigAnswers* answers);
