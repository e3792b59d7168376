/*
 * Takes crypto providers through a fixed order of calls: Prepare makes the lock and empties the
 * slots, Register turns a descriptor getter into a handle, Start and Attach run the provider's own
 * set-up entries, and OpenContext and Process pass calls on to an attached provider. From Register
 * on, the slots are used under the registry lock, and a call made before its turn gets a status
 * code instead.
 */
#include "foundation/crypto/crypto_registry.h"

#include "foundation/crypto/crypto_lock.h"

CryptoRegistry::~CryptoRegistry() {
    if (state_ >= 1) {
        SlotLockDelete(lock_);
    }
}

// A failed lock creation leaves the state at 0, so a later call tries again. At state 2 neither
// branch runs, so a repeated call keeps the registered slots.
void CryptoRegistry::Prepare() {
    if (state_ == 0) {
        uint32_t lock = kNoCryptoLock;
        if (SlotLockCreate(&lock) == 0) {
            lock_ = lock;
            state_ = 1;
        }
    }
    if (state_ == 1) {
        for (Slot& slot : slots_) {
            slot = Slot{};
        }
        state_ = 2;
    }
}

CryptoRegistry::Slot* CryptoRegistry::SlotOf(uint16_t handle) {
    // The bits outside the tag mask are the slot index: 0xAC02 gives 2, while 0xAC03 gives 3 and
    // is refused. The range test must precede the getter test, which reads slots_[index].
    const uint16_t index = handle & ~kCryptoHandleTagMask;
    if ((handle & kCryptoHandleTagMask) != kCryptoHandleTag || index >= kCryptoSlotCount ||
        slots_[index].getter == nullptr) {
        return nullptr;
    }
    return &slots_[index];
}

uint16_t CryptoRegistry::Register(CryptoDescriptorGetter getter, uint16_t* handle) {
    if (!Ready()) {
        return kCryptoNotReady;
    }
    CryptoLockGuard guard(lock_);
    if (getter == nullptr || handle == nullptr) {
        return kCryptoBadArgument;
    }
    // The duplicate search comes before the test for a full table, so a known getter gets
    // kCryptoRegistered even when no slot is free. The handle is then left unwritten.
    Slot* free_slot = nullptr;
    for (Slot& slot : slots_) {
        if (slot.getter == getter) {
            return kCryptoRegistered;
        }
        if (free_slot == nullptr && slot.getter == nullptr) {
            free_slot = &slot;
        }
    }
    if (free_slot == nullptr) {
        return kCryptoNoFreeSlot;
    }
    // The getter runs with the registry lock held. The slot is filled only after it succeeds, so a
    // failed registration uses up no slot.
    const CryptoProvider_t* descriptor = nullptr;
    if (getter(&descriptor) != kCryptoOk || descriptor == nullptr) {
        return kCryptoNoDescriptor;
    }
    *free_slot = Slot{getter, descriptor, 0, 0};
    *handle = static_cast<uint16_t>(kCryptoHandleTag | (free_slot - slots_));
    return kCryptoOk;
}

// Init runs between two locked steps, with the lock released. A failing Init leaves started at 0,
// so Start can be tried again; a missing Init counts as success.
uint16_t CryptoRegistry::Start(uint16_t handle) {
    uint16_t (*init)() = nullptr;
    uint16_t status = WithSlot(handle, [&](Slot& slot) {
        init = slot.descriptor->Init;
        return slot.started != 0 ? kCryptoNotReady : kCryptoOk;
    });
    if (status != kCryptoOk) {
        return status;
    }
    status = init != nullptr ? init() : kCryptoOk;
    if (status == kCryptoOk) {
        WithSlot(handle, [](Slot& slot) {
            slot.started = 1;
            return kCryptoOk;
        });
    }
    return status;
}

// An attach that finds a count above 0 only raises it under the lock. Two calls in a row thus give
// a count of 2 but one call of the provider's entry.
uint16_t CryptoRegistry::Attach(uint16_t handle) {
    uint16_t (*attach)() = nullptr;
    bool counted = false;
    uint16_t status = WithSlot(handle, [&](Slot& slot) {
        if (slot.attach_count > 0) {
            ++slot.attach_count;
            counted = true;
            return kCryptoOk;
        }
        attach = slot.descriptor->Attach;
        return slot.started == 0 ? kCryptoNotStarted : kCryptoOk;
    });
    if (status != kCryptoOk || counted) {
        return status;
    }
    status = attach != nullptr ? attach() : kCryptoOk;
    if (status == kCryptoOk) {
        WithSlot(handle, [](Slot& slot) {
            ++slot.attach_count;
            return kCryptoOk;
        });
    }
    return status;
}

uint16_t CryptoRegistry::OpenContext(uint16_t handle, uint32_t* context) {
    decltype(CryptoProvider_t::OpenContext) open = nullptr;
    const uint16_t status = WithSlot(handle, [&](Slot& slot) {
        open = slot.descriptor->OpenContext;
        return slot.attach_count == 0 ? kCryptoNotAttached : kCryptoOk;
    });
    if (status != kCryptoOk) {
        return status;
    }
    // Unlike Init and Attach, a missing entry is an error here, as no context could be given out.
    return open != nullptr ? open(context) : kCryptoNoOperation;
}

uint16_t CryptoRegistry::Process(uint16_t handle, uint32_t context, const uint8_t* data,
                                 uint16_t length, uint8_t* output, uint16_t* output_length) {
    decltype(CryptoProvider_t::Digest) digest = nullptr;
    const uint16_t status = WithSlot(handle, [&](Slot& slot) {
        digest = slot.descriptor->Digest;
        if (slot.attach_count == 0) {
            return kCryptoNotAttached;
        }
        return digest == nullptr ? kCryptoNoOperation : kCryptoOk;
    });
    if (status != kCryptoOk) {
        return status;
    }
    return digest(context, data, length, output, output_length);
}

CryptoRegistry& ProcessCryptoRegistry() {
    // The object is never deleted, so its destructor does not run at exit and does not delete the
    // lock.
    static CryptoRegistry* const registry = new CryptoRegistry;
    return *registry;
}

uint16_t CryptoRegister(CryptoDescriptorGetter getter, uint16_t* handle) {
    return ProcessCryptoRegistry().Register(getter, handle);
}

uint16_t CryptoStart(uint16_t handle) {
    return ProcessCryptoRegistry().Start(handle);
}

uint16_t CryptoAttach(uint16_t handle) {
    return ProcessCryptoRegistry().Attach(handle);
}

uint16_t CryptoOpenContext(uint16_t handle, uint32_t* context) {
    return ProcessCryptoRegistry().OpenContext(handle, context);
}

uint16_t CryptoProcess(uint16_t handle, uint32_t context, const uint8_t* data, uint16_t length,
                       uint8_t* output, uint16_t* output_length) {
    return ProcessCryptoRegistry().Process(handle, context, data, length, output, output_length);
}
