/*
 * Keeps each thread's slot values in a thread-local list, which Set appends to and Get searches by
 * the slot's address.
 */
#include "platform/thread_local_object.h"

#include <vector>

namespace platform {

namespace {

// The values of the calling thread, destroyed with its thread_local list.
struct SlotValues {
    struct Entry {
        const ThreadSlot* slot;
        void* value;
        // Copied from the slot, so the list can destroy the value without reading the slot.
        ThreadSlot::Destroy destroy;
    };
    std::vector<Entry> entries;

    ~SlotValues() {
        // Last set goes first, so a value may still use earlier ones.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            it->destroy(it->value);
        }
    }
};

thread_local SlotValues g_values;

}  // namespace

ThreadSlot::ThreadSlot(Destroy destroy) : destroy_(destroy) {}

void* ThreadSlot::Get() const {
    for (const SlotValues::Entry& entry : g_values.entries) {
        if (entry.slot == this) {
            return entry.value;
        }
    }
    return nullptr;
}

void ThreadSlot::Set(void* value) {
    g_values.entries.push_back({this, value, destroy_});
}

}  // namespace platform
