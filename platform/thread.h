// A worker thread that runs one function once and can be waited for.  The
// thread object stays valid for the owner's whole life, so a wait never
// meets a thread object that no longer exists.
#pragma once

#include <cstdint>
#include <memory>

namespace platform {

// The processors this process may run on at the same time, at least 1: the
// processors of the calling thread's affinity mask, fewer where a CPU quota
// of the process's control group (and of those above it) allows less.
int32_t UsableProcessorCount();

// For tests: while set, each start asks it first and, when it says true,
// fails as though the host could make no thread.  Null (the default): none.
using ThreadStartRefusal = bool (*)();
void SetThreadStartRefusal(ThreadStartRefusal refuse);

class Thread {
public:
    using Entry = void (*)(void* argument);

    Thread();
    ~Thread();  // waits for a thread still running
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts the thread at once on entry(argument), at normal priority with
    // the default stack.  The cancel signals are kept from it, so they reach
    // the user-interface thread.  False when no thread could be made or one
    // was already started.
    [[nodiscard]] bool Start(Entry entry, void* argument);

    // Waits until the thread has ended; returns at once when it was never
    // started or was already waited for.
    void Join();

    bool Started() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
