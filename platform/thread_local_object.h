// An object of each thread: made on the thread's first use, destroyed when
// the thread ends.  It stands in for a thread_local object with a destructor,
// which not every host's tool chain ends in order (the object's storage can
// be gone before its destructor runs).  Meant for a static of its user:
//
//     static platform::ThreadLocalObject<std::vector<int>> scratch;
//     std::vector<int>& mine = scratch.Get();
#pragma once

#include <utility>

namespace platform {

// The host's per-thread slot of one pointer.  A value set on a thread is
// handed to the destroy function when that thread ends.  A slot lives as
// long as the process.
class ThreadSlot {
public:
    using Destroy = void (*)(void* value);
    explicit ThreadSlot(Destroy destroy);
    ThreadSlot(const ThreadSlot&) = delete;
    ThreadSlot& operator=(const ThreadSlot&) = delete;

    // The calling thread's value, or nullptr before it set one.
    void* Get() const;
    // Sets the calling thread's value (once per thread).  A value the host
    // has no room for is never destroyed (and Get stays nullptr).
    void Set(void* value);

private:
    Destroy destroy_;
    [[maybe_unused]] unsigned long key_ = 0;  // the host slot, where the host keeps one
};

template <class T>
class ThreadLocalObject {
public:
    ThreadLocalObject() = default;
    ThreadLocalObject(const ThreadLocalObject&) = delete;
    ThreadLocalObject& operator=(const ThreadLocalObject&) = delete;

    // The calling thread's object, made from the arguments on its first call.
    template <class... Args>
    T& Get(Args&&... args) {
        if (void* value = slot_.Get()) {
            return *static_cast<T*>(value);
        }
        T* made = new T(std::forward<Args>(args)...);
        slot_.Set(made);
        return *made;
    }

private:
    ThreadSlot slot_{[](void* value) { delete static_cast<T*>(value); }};
};

}  // namespace platform
