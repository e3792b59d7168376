// What the indoor-type units ask of the system configuration: the options
// of their automatic functions, the timer-extension duration, the opd wait
// time, whether dry mode may be ordered and the model checks of the unit
// stores.  One narrow place that every indoor-type kind reads, so tests can
// give other answers (SetXrUnitOptionAnswers) without configuration files.
#pragma once

#include <cstdint>

struct XrUnitOptionAnswers {
    bool option_setback = false;
    bool option_temp_limit = false;
    bool option_hmo = false;
    int32_t te_duration = 7200;
    int32_t opd_wait_time = 60;
    bool dry_orderable = false;
    bool type2_model2x = false;
    int32_t model_type = 0;
};

// Null reads the system configuration again.
void SetXrUnitOptionAnswers(const XrUnitOptionAnswers* answers);

bool XrOptionSetback();
bool XrOptionTempLimit();
bool XrOptionHmo();
int32_t XrTeDuration();
int32_t XrOpdWaitTime();
bool XrDryOrderable();
bool XrIsType2Model2x();
int32_t XrModelType();
