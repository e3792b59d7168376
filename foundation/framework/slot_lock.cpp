/*
 * Hands out the lowest free index of a fixed table and passes enter and leave on to the lock
 * stored there. A slot owns its lock from create to delete.
 */
#include "foundation/framework/slot_lock.h"

#include "foundation/framework/frm_lock.h"

namespace {

constexpr uint32_t kSlotCount = 16;

struct Slot {
    bool in_use = false;
    CFrmLock* lock = nullptr;
};

// Created during the start, on one thread; the first create clears the table.
Slot g_slots[kSlotCount];
bool g_cleared = false;

// The range is tested first, so a number of 16 or more never indexes the table.
Slot* UsedSlot(uint32_t slot) {
    if (slot >= kSlotCount || !g_slots[slot].in_use) {
        return nullptr;
    }
    return &g_slots[slot];
}

}  // namespace

int SlotLockCreate(uint32_t* slot) {
    if (!g_cleared) {
        for (Slot& s : g_slots) {
            s = Slot{};
        }
        g_cleared = true;
    }
    for (uint32_t i = 0; i < kSlotCount; ++i) {
        if (!g_slots[i].in_use) {
            // The lock is made before the slot is marked, so a throwing new leaves the slot free.
            g_slots[i].lock = new CFrmLock;
            g_slots[i].in_use = true;
            if (slot != nullptr) {
                *slot = i;
            }
            return 0;
        }
    }
    return 1;
}

int SlotLockDelete(uint32_t slot) {
    Slot* s = UsedSlot(slot);
    if (s == nullptr) {
        return 1;
    }
    // Clearing the slot afterwards makes a second delete answer 1.
    delete s->lock;
    *s = Slot{};
    return 0;
}

int SlotLockEnter(uint32_t slot) {
    Slot* s = UsedSlot(slot);
    if (s == nullptr) {
        return 1;
    }
    s->lock->lock();
    return 0;
}

int SlotLockLeave(uint32_t slot) {
    Slot* s = UsedSlot(slot);
    if (s == nullptr) {
        return 1;
    }
    s->lock->unlock();
    return 0;
}
