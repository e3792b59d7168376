#include "platform/thread_local_object.h"

#include <windows.h>

namespace platform {

namespace {

// What a fiber-local slot holds: the value and how it goes.  The system
// calls back with it when the thread ends, from storage of its own, so
// nothing of the thread's other locals is needed by then.
struct Held {
    void* value;
    ThreadSlot::Destroy destroy;
};

void WINAPI OnThreadEnd(void* held) {
    if (held != nullptr) {
        auto* h = static_cast<Held*>(held);
        h->destroy(h->value);
        delete h;
    }
}

}  // namespace

ThreadSlot::ThreadSlot(Destroy destroy) : destroy_(destroy), key_(::FlsAlloc(OnThreadEnd)) {}

void* ThreadSlot::Get() const {
    if (key_ == FLS_OUT_OF_INDEXES) {
        return nullptr;
    }
    const auto* held = static_cast<const Held*>(::FlsGetValue(key_));
    return held != nullptr ? held->value : nullptr;
}

void ThreadSlot::Set(void* value) {
    if (key_ == FLS_OUT_OF_INDEXES) {
        return;
    }
    auto* held = new Held{value, destroy_};
    if (!::FlsSetValue(key_, held)) {
        delete held;
    }
}

}  // namespace platform
