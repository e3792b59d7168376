// The registry of numbered crypto providers: three slots behind 16-bit
// provider handles (0xAC00 | slot), one lock of the slot lock table.  The
// process has one registry, reached through the Crypto* functions below;
// further instances serve only to check the registry's rules in isolation.
#pragma once

#include <cstdint>

#include "foundation/crypto/crypto_lock.h"
#include "foundation/crypto/crypto_provider.h"

class CryptoRegistry {
public:
    CryptoRegistry() = default;
    ~CryptoRegistry();
    CryptoRegistry(const CryptoRegistry&) = delete;
    CryptoRegistry& operator=(const CryptoRegistry&) = delete;

    // The start-up's first step: makes the registry lock (state 1), then
    // clears the slots (state 2, ready).  Without a lock it stays not ready.
    void Prepare();

    uint16_t Register(CryptoDescriptorGetter getter, uint16_t* handle);
    uint16_t Start(uint16_t handle);
    uint16_t Attach(uint16_t handle);
    [[nodiscard]] uint16_t OpenContext(uint16_t handle, uint32_t* context);
    uint16_t Process(uint16_t handle, uint32_t context, const uint8_t* data, uint16_t length,
                     uint8_t* output, uint16_t* output_length);

private:
    struct Slot {
        CryptoDescriptorGetter getter = nullptr;  // null: the slot is free
        const CryptoProvider_t* descriptor = nullptr;
        uint8_t started = 0;
        uint32_t attach_count = 0;
    };

    bool Ready() const { return state_ >= 2; }
    // The slot of a valid handle, or null; called under the registry lock.
    Slot* SlotOf(uint16_t handle);

    // Runs step on the handle's slot under the registry lock and answers its
    // status: 1 while not ready, 2 for an invalid handle.  The provider's
    // own operations are then called by the caller, outside the lock.
    template <class Step>
    uint16_t WithSlot(uint16_t handle, Step step) {
        if (!Ready()) {
            return kCryptoNotReady;
        }
        CryptoLockGuard guard(lock_);
        Slot* slot = SlotOf(handle);
        return slot == nullptr ? kCryptoBadProvider : step(*slot);
    }

    uint8_t state_ = 0;  // 0 new, 1 lock made, 2 ready
    uint32_t lock_ = kNoCryptoLock;
    Slot slots_[kCryptoSlotCount];
};

// The process-wide registry; it is never torn down.
CryptoRegistry& ProcessCryptoRegistry();

uint16_t CryptoRegister(CryptoDescriptorGetter getter, uint16_t* handle);
uint16_t CryptoStart(uint16_t handle);
uint16_t CryptoAttach(uint16_t handle);
uint16_t CryptoOpenContext(uint16_t handle, uint32_t* context);
uint16_t CryptoProcess(uint16_t handle, uint32_t context, const uint8_t* data, uint16_t length,
                       uint8_t* output, uint16_t* output_length);
