#include "foundation/containers/var_buf.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "foundation/base/error_report.h"
#include "foundation/base/raw_memory.h"
#include "platform/memory_advice.h"

CUtlVarBuf::CUtlVarBuf(size_t step) : step_(step == 0 ? 1 : step) {
    Resize(step_);
}

CUtlVarBuf::CUtlVarBuf(const CUtlVarBuf& other) : CFrmRootObject() {
    *this = other;
}

CUtlVarBuf::~CUtlVarBuf() {
    std::free(data_);
    data_ = nullptr;
    capacity_ = 0;
    used_ = 0;
}

CUtlVarBuf& CUtlVarBuf::operator=(const CUtlVarBuf& other) {
    if (this != &other) {
        Resize(other.capacity_);
        step_ = other.step_;
        used_ = other.used_;
        if (used_ > 0) {
            std::memcpy(data_, other.data_, used_);
        }
    }
    return *this;
}

void CUtlVarBuf::Append(const void* bytes, size_t n) {
    if (n == 0) {
        return;
    }
    if (bytes == nullptr) {
        fatalError();
    }
    std::memcpy(Extend(n), bytes, n);
    used_ += n;
}

uint8_t* CUtlVarBuf::Extend(size_t n) {
    constexpr size_t kMax = std::numeric_limits<size_t>::max();
    if (n > kMax - used_ - 1) {
        fatalError();  // a size that no block can have
    }
    const size_t needed = used_ + n;
    if (needed > capacity_) {
        const size_t steps = (needed + 1) / step_ + 1;
        if (steps > kMax / step_) {
            fatalError();
        }
        Resize(step_ * steps);
    }
    return data_ + used_;
}

void CUtlVarBuf::Commit(size_t n) {
    if (n > capacity_ - used_) {
        fatalError();
    }
    used_ += n;
}

void CUtlVarBuf::Reset() {
    if (capacity_ != step_) {
        Resize(step_);
    }
    used_ = 0;
}

uint8_t* CUtlVarBuf::Release() {
    if (used_ == 0) {
        return nullptr;
    }
    uint8_t* block = data_;
    data_ = nullptr;
    capacity_ = 0;
    used_ = 0;
    return block;
}

void CUtlVarBuf::Resize(size_t n) {
    // realloc of 0 bytes may free the block: keep at least one byte.
    void* block = ResizeRawBlock(data_, n == 0 ? 1 : n);
    if (block == nullptr) {
        RawMemoryRanOut();  // the buffer stays as it was
        fatalError();
    }
    const size_t grown = n > capacity_ ? n - capacity_ : 0;
    data_ = static_cast<uint8_t*>(block);
    // The block is filled front to back (an inflated file, a packed one):
    // where it grew by much, the pages not yet written may come as large
    // ones, with far fewer page faults.
    if (grown > 0) {
        platform::AdviseFilledWhole(data_ + capacity_, grown);
    }
    capacity_ = n;
}
