/*
 * Answers configuration questions from a replacement record when one is set, and from CSysInit
 * otherwise. Each accessor hands its record field and the matching getter to one template, which
 * chooses anew on every call.
 */
#include "points/network/unit_common/unit_options.h"

#include <atomic>

#include "stores/config/sys_init.h"

namespace {

std::atomic<const XrUnitOptionAnswers*> g_answers{nullptr};

template <class Value>
Value Answer(Value XrUnitOptionAnswers::*field, Value (*from_config)()) {
    // The pointer is loaded once, so a concurrent switch to null cannot fall between the check and
    // the read.
    if (const XrUnitOptionAnswers* answers = g_answers.load()) {
        return answers->*field;
    }
    return from_config();
}

}  // namespace

// Only the pointer is kept, so the record must stay alive until another one or null is set and no
// reader still uses it.
void SetXrUnitOptionAnswers(const XrUnitOptionAnswers* answers) {
    g_answers.store(answers);
}

bool XrOptionSetback() {
    return Answer(&XrUnitOptionAnswers::option_setback, &CSysInit::IsOptionSetback);
}
bool XrOptionTempLimit() {
    return Answer(&XrUnitOptionAnswers::option_temp_limit, &CSysInit::IsOptionTempLimit);
}
bool XrOptionHmo() {
    return Answer(&XrUnitOptionAnswers::option_hmo, &CSysInit::IsOptionHmo);
}
int32_t XrTeDuration() {
    return Answer(&XrUnitOptionAnswers::te_duration, &CSysInit::GetTeDuration);
}
int32_t XrOpdWaitTime() {
    return Answer(&XrUnitOptionAnswers::opd_wait_time, &CSysInit::GetOpdWaitTime);
}
bool XrDryOrderable() {
    return Answer(&XrUnitOptionAnswers::dry_orderable, &CSysInit::IsDryOrderable);
}
bool XrIsType2Model2x() {
    return Answer(&XrUnitOptionAnswers::type2_model2x, &CSysInit::IsType2Model2x);
}
int32_t XrModelType() {
    return Answer(&XrUnitOptionAnswers::model_type, &CSysInit::GetModelType);
}
