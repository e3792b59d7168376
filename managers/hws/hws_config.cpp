/*
 * Answers each configuration question from the fixed answers when they are set, and from CSysInit
 * otherwise. Only the pointer is kept, so the answers must outlive their use, and a later change
 * to them shows at the next question.
 */
#include "managers/hws/hws_config.h"

#include "stores/config/sys_init.h"

namespace {

const HwsConfigAnswers* g_answers = nullptr;

}  // namespace

void SetHwsConfigAnswers(const HwsConfigAnswers* answers) {
    g_answers = answers;
}

int32_t HwsSysZorNo() {
    return g_answers != nullptr ? g_answers->zor_no : CSysInit::GetZorNo();
}

bool HwsIsHwsSystem() {
    return g_answers != nullptr ? g_answers->hws_system : CSysInit::IsHwsSystem();
}

bool HwsHasHwsPort() {
    return g_answers != nullptr ? g_answers->hws_port : CSysInit::HasHwsPort();
}
