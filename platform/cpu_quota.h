// The processors a CPU quota allows, read from the text of a cgroup's
// `cpu.max` file ("<quota> <period>" in microseconds, or "max <period>"
// where no quota is set).  Pure text work, the same on every host.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// The quota over the period, rounded up (150000 100000 allows 2); 0 when
// the text sets no quota ("max") or is not two positive numbers.
int32_t CpuQuotaProcessors(std::string_view cpu_max);

}  // namespace platform
