/*
 * Keeps a std::thread behind a private Impl, with one mutex ordering Start, Join and Started.
 * Start consults the refusal hook before it makes the thread, and the destructor joins. A
 * successful start is final: started stays true after the join, so one object runs one function.
 */
#include "platform/thread.h"

#include <atomic>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/signals.h"

namespace platform {

namespace {

std::atomic<ThreadStartRefusal> g_refusal{nullptr};

bool Refused() {
    const ThreadStartRefusal refuse = g_refusal.load();
    return refuse != nullptr && refuse();
}

}  // namespace

void SetThreadStartRefusal(ThreadStartRefusal refuse) {
    g_refusal.store(refuse);
}

struct Thread::Impl {
    std::mutex mutex;  // guards the thread object between Start and Join
    std::thread thread;
    bool started = false;
};

Thread::Thread() : impl_(std::make_unique<Impl>()) {}

Thread::~Thread() {
    Join();
}

bool Thread::Start(Entry entry, void* argument) {
    std::lock_guard<std::mutex> guard(impl_->mutex);
    if (impl_->started || Refused()) {
        return false;
    }
    struct Launch {
        Impl* impl;
        Entry entry;
        void* argument;
        bool ok = true;
    } launch{impl_.get(), entry, argument};
    // A new thread inherits the signal mask of its maker, so the blocking must surround the
    // construction.
    RunWithCancelSignalsBlocked(
        [](void* context) {
            auto* l = static_cast<Launch*>(context);
            try {
                l->impl->thread = std::thread(l->entry, l->argument);
            } catch (const std::system_error&) {
                l->ok = false;
            }
        },
        &launch);
    impl_->started = launch.ok;
    return launch.ok;
}

void Thread::Join() {
    // The lock is held through the wait, so Start and Started on other threads block until it
    // ends.
    std::lock_guard<std::mutex> guard(impl_->mutex);
    if (impl_->thread.joinable()) {
        impl_->thread.join();
    }
}

bool Thread::Started() const {
    std::lock_guard<std::mutex> guard(impl_->mutex);
    return impl_->started;
}

}  // namespace platform
