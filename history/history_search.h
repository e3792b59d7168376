// The search condition and the iterator of the history manager.  Both exist
// with their constructors only: the export job holds a search condition, and
// two iterators are made at program start, but nothing searches the stores.
#pragma once

#include <cstdint>

#include "foundation/base/root_object.h"
#include "foundation/containers/obj_array.h"
#include "foundation/time/utl_date.h"
#include "history/history_info.h"
#include "history/obj_list.h"

class CKroHistorySearchCondition : public CFrmRootObject {
public:
    static constexpr int32_t kFlagCount = 11;

    // Date 1990-01-01 with an unknown weekday, then Reset.
    CKroHistorySearchCondition();
    // Flags 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0 and today's local date.
    void Reset();

    uint8_t GetFlag(int32_t i) const { return m_Flags[i]; }
    const CUtlDate& GetDate() const { return m_Date; }

private:
    uint8_t m_Flags[kFlagCount] = {};
    CUtlDate m_Date;
};

class CKroHistoryIterator : public CFrmRootObject {
public:
    static constexpr int32_t kKeyCount = 1000;

    // A list of b records; the record count is the smaller of a and b taken
    // as unsigned 16-bit values.
    CKroHistoryIterator(int32_t a, int32_t b);
    ~CKroHistoryIterator() override = default;
    CKroHistoryIterator(const CKroHistoryIterator&) = delete;
    CKroHistoryIterator& operator=(const CKroHistoryIterator&) = delete;

    // The position fields to 0.
    void Reset();

    int32_t GetRecordCount() const { return m_nRecordCount; }
    const CUtlObjList<CKroHistoryInfo>& GetList() const { return m_List; }
    const CUtlObjArray<unsigned long long>& GetKeys() const { return m_Keys; }

private:
    CKroHistorySearchCondition m_Condition;
    int32_t m_nRecordCount;
    CUtlObjList<CKroHistoryInfo> m_List;
    CUtlObjArray<unsigned long long> m_Keys;
    int32_t m_nPosition = 0;
    int32_t m_nFound = 0;
    uint64_t m_nLastKey = 0;
};

// The start-up objects, made when first asked for: two iterators (100 and
// 1000 records)
// and an array of 100 records followed by two integers of -1.
const CKroHistoryIterator& GetStartupHistoryIterator(int32_t which);
const CUtlObjArray<CKroHistoryInfo>& GetStartupHistoryRecords();
