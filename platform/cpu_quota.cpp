#include "platform/cpu_quota.h"

#include <limits>

namespace platform {

namespace {

// A decimal number of at most 18 digits at the front of text, which is
// moved past it; false when there is none.
bool TakeNumber(std::string_view* text, uint64_t* value) {
    size_t digits = 0;
    uint64_t number = 0;
    while (digits < text->size() && (*text)[digits] >= '0' && (*text)[digits] <= '9') {
        if (digits == 18) {
            return false;
        }
        number = number * 10 + static_cast<uint64_t>((*text)[digits] - '0');
        ++digits;
    }
    if (digits == 0) {
        return false;
    }
    text->remove_prefix(digits);
    *value = number;
    return true;
}

}  // namespace

int32_t CpuQuotaProcessors(std::string_view cpu_max) {
    uint64_t quota = 0;
    uint64_t period = 0;
    if (!TakeNumber(&cpu_max, &quota) || cpu_max.empty() || cpu_max.front() != ' ') {
        return 0;
    }
    cpu_max.remove_prefix(1);
    if (!TakeNumber(&cpu_max, &period) || quota == 0 || period == 0) {
        return 0;
    }
    if (!cpu_max.empty() && cpu_max != "\n") {
        return 0;
    }
    const uint64_t processors = quota / period + (quota % period != 0 ? 1 : 0);
    constexpr auto kMost = static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    return static_cast<int32_t>(processors < kMost ? processors : kMost);
}

}  // namespace platform
