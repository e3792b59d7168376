#include "foundation/framework/frm_lock.h"

#include <new>

#include "foundation/base/error_report.h"
#include "platform/critical_section.h"

CFrmLock::CFrmLock() : section_(new (std::nothrow) platform::CriticalSection) {
    if (section_ == nullptr) {
        fatalError();
    }
}

CFrmLock::~CFrmLock() {
    Release();
}

void CFrmLock::Release() {
    delete section_;
    section_ = nullptr;
}

bool CFrmLock::lock() {
    if (section_ == nullptr) {
        return false;
    }
    section_->Enter();
    return true;
}

void CFrmLock::unlock() {
    if (section_ != nullptr) {
        section_->Leave();
    }
}
