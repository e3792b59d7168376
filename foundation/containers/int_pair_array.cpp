/*
 * Applies each append or removal to the keys first and to the values only once the keys accepted
 * it, so a refused index leaves both arrays as they were.
 */
#include "foundation/containers/int_pair_array.h"

#include <new>

#include "foundation/base/error_report.h"
#include "foundation/base/raw_memory.h"

CIntPairArray::CIntPairArray()
    : keys_(new (std::nothrow) CIntArray), values_(new (std::nothrow) CIntArray) {
    // The nothrow form gives null on failure, so one array may exist without the other; deleting
    // the null one does nothing.
    if (keys_ == nullptr || values_ == nullptr) {
        delete keys_;  // RawMemoryRanOut may hand the failure over
        delete values_;
        RawMemoryRanOut();
        ReportError("NewErr ::CIntPairArray()", 0, true);
        fatalError();
    }
}

CIntPairArray::~CIntPairArray() {
    delete keys_;
    keys_ = nullptr;
    delete values_;
    values_ = nullptr;
}

int32_t CIntPairArray::Add(int32_t key, int32_t value) {
    if (keys_->Add(key) < 0) {
        return -1;
    }
    return values_->Add(value);
}

int CIntPairArray::RemoveAt(int32_t i) {
    if (keys_->RemoveAt(i) == 0) {
        return 0;
    }
    return values_->RemoveAt(i);
}

void CIntPairArray::RemoveAll() {
    keys_->RemoveAll(1);
    values_->RemoveAll(1);
}
