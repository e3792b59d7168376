/*
 * Puts search conditions and iterators into their reset state and builds the start-up's shared
 * instances on demand. Both start-up accessors go through one function-local static, so the first
 * call to either builds all of its objects and later calls return references to the same ones.
 */
#include "history/history_search.h"

#include <algorithm>

#include "foundation/time/utl_time.h"

namespace {

constexpr uint8_t kResetFlags[CKroHistorySearchCondition::kFlagCount] = {1, 0, 0, 1, 1, 1,
                                                                         1, 1, 1, 1, 0};

constexpr PackedDate_t kStartDate = {1990, 1, 1};

// The start-up's iterators and record list, made when first asked for (a
// run that never asks pays nothing for them at its start).
struct StartupObjects {
    CKroHistoryIterator small{100, 100};
    CKroHistoryIterator large{1000, 1000};
    CUtlObjArray<CKroHistoryInfo> records{100};
    int32_t first = -1;
    int32_t second = -1;
};

StartupObjects& Startup() {
    static StartupObjects objects;
    return objects;
}

}  // namespace

CKroHistorySearchCondition::CKroHistorySearchCondition() : m_Date(1990, 1, 1) {
    // Reset runs after this and sets the current date, so a new condition does not keep
    // 1990-01-01.
    m_Date.SetPacked(kStartDate);
    Reset();
}

void CKroHistorySearchCondition::Reset() {
    std::copy(kResetFlags, kResetFlags + kFlagCount, m_Flags);
    m_Date.SetFromTime(CUtlTime::Now());
}

// The casts keep the low 16 bits before the comparison: a = 65537 and b = 100 give a record count
// of 1, while the list still gets the full b.
CKroHistoryIterator::CKroHistoryIterator(int32_t a, int32_t b)
    : m_nRecordCount(std::min(static_cast<uint16_t>(a), static_cast<uint16_t>(b))),
      m_List(b),
      m_Keys(kKeyCount) {
    Reset();
}

void CKroHistoryIterator::Reset() {
    m_nPosition = 0;
    m_nFound = 0;
    m_nLastKey = 0;
}

const CKroHistoryIterator& GetStartupHistoryIterator(int32_t which) {
    return which == 0 ? Startup().small : Startup().large;
}

const CUtlObjArray<CKroHistoryInfo>& GetStartupHistoryRecords() {
    return Startup().records;
}
