#include "platform/thread.h"

#include <signal.h>

#include <mutex>
#include <system_error>
#include <thread>

namespace platform {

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
    if (impl_->started) {
        return false;
    }
    // The new thread inherits the mask in force while it is made.
    sigset_t block, previous;
    sigemptyset(&block);
    sigaddset(&block, SIGINT);
    sigaddset(&block, SIGTERM);
    ::pthread_sigmask(SIG_BLOCK, &block, &previous);
    bool ok = true;
    try {
        impl_->thread = std::thread(entry, argument);
    } catch (const std::system_error&) {
        ok = false;
    }
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    impl_->started = ok;
    return ok;
}

void Thread::Join() {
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
