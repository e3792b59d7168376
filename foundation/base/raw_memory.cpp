#include "foundation/base/raw_memory.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<RawMemoryRunOutHook> g_run_out_hook{nullptr};

// True when the handler let the block be tried again.
bool AskedTheNewHandler() {
    const std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) {
        return false;
    }
    try {
        handler();
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// Tries the block until it is had or the handler gives up.
template <typename Attempt>
void* UntilTheHandlerGivesUp(Attempt attempt) {
    while (true) {
        if (void* block = attempt()) {
            return block;
        }
        if (!AskedTheNewHandler()) {
            return nullptr;
        }
    }
}

}  // namespace

void* AllocateRawBlock(size_t n) {
    return UntilTheHandlerGivesUp([n] { return std::malloc(n); });
}

void* ResizeRawBlock(void* block, size_t n) {
    return UntilTheHandlerGivesUp([block, n] { return std::realloc(block, n); });
}

void RawMemoryRanOut() {
    if (const RawMemoryRunOutHook hook = g_run_out_hook.load()) {
        hook();
    }
}

void SetRawMemoryRunOutHook(RawMemoryRunOutHook hook) {
    g_run_out_hook.store(hook);
}
