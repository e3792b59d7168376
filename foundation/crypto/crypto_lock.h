// Scoped entry of one numbered lock of the slot lock table, as the registry
// and the providers use it.  A lock that was never made (kNoCryptoLock) or
// has been removed is entered as a no-op.
#pragma once

#include <cstdint>

#include "foundation/framework/slot_lock.h"

inline constexpr uint32_t kNoCryptoLock = 0xFFFFFFFFu;

class CryptoLockGuard {
public:
    explicit CryptoLockGuard(uint32_t slot) : slot_(slot) { SlotLockEnter(slot_); }
    ~CryptoLockGuard() { SlotLockLeave(slot_); }
    CryptoLockGuard(const CryptoLockGuard&) = delete;
    CryptoLockGuard& operator=(const CryptoLockGuard&) = delete;

private:
    uint32_t slot_;
};
