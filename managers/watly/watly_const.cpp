/*
 * Builds the default entry once, on the first call, and hands each caller a reference to that one
 * constant object, which lives until exit.
 */
#include "managers/watly/watly_const.h"

namespace {

CWatlyConst::OperationRuleInfo_t MakeDefaultOperationRule() {
    CWatlyConst::OperationRuleInfo_t rule;
    rule.period = CUtlPeriod(0, 0, 24, 0);
    rule.first_temp.SetFloat(24.0f);
    rule.second_temp.SetFloat(24.0f);
    return rule;
}

}  // namespace

const CWatlyConst::OperationRuleInfo_t& CWatlyConst::GetDefaultOperationRule() {
    static const OperationRuleInfo_t kRule = MakeDefaultOperationRule();
    return kRule;
}
