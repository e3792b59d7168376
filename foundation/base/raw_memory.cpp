#include "foundation/base/raw_memory.h"

#include <cstdlib>
#include <new>

namespace {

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

}  // namespace

void* AllocateRawBlock(size_t n) {
    while (true) {
        if (void* block = std::malloc(n)) {
            return block;
        }
        if (!AskedTheNewHandler()) {
            return nullptr;
        }
    }
}

void* ResizeRawBlock(void* block, size_t n) {
    while (true) {
        if (void* resized = std::realloc(block, n)) {
            return resized;
        }
        if (!AskedTheNewHandler()) {
            return nullptr;
        }
    }
}
