// The trend store of a hot-water-supply group: a queue of 18,288 trend
// records of 8 bytes, filled once at the group's start from its trend file
// "/FLASH/HwsTrendDB<n>.dat" and only read afterwards.  Nothing writes the
// file.
#pragma once

#include <cstdint>

#include "managers/hws/utl_fifo_buf.h"
#include "points/core/mdl_abst.h"

inline constexpr int32_t kHwsTrendRecordSize = 8;
inline constexpr int32_t kHwsTrendCapacity = 18288;

class CMdlHwsTrendDB : public CMdlAbst {
public:
    static constexpr int32_t kFileNameRoom = 32;  // at most 31 characters

    explicit CMdlHwsTrendDB(const char* file_name);
    ~CMdlHwsTrendDB() override = default;
    CMdlHwsTrendDB(const CMdlHwsTrendDB&) = delete;
    CMdlHwsTrendDB& operator=(const CMdlHwsTrendDB&) = delete;

    // False when the queue's block could not be had.
    bool IsValid() const { return m_Fifo.IsValid(); }
    // Fills the queue from the trend file under the hot-water lock: a file
    // that does not open leaves it empty, any defect of the file empties it.
    void Load();

    const CUtlFIFOBuf& GetFifo() const { return m_Fifo; }
    const char* GetFileName() const { return m_szFileName; }

private:
    [[nodiscard]] bool ReadFile();

    CUtlFIFOBuf m_Fifo;
    [[maybe_unused]] int32_t m_nValue1 = 0;
    char m_szFileName[kFileNameRoom] = {};
    [[maybe_unused]] int32_t m_nValue2 = 0;
};
