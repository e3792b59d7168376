// The RS485 device point ("RS485", type 12): a device on the controller's
// RS485 line, addressed by the point's if-addr (unit x 100 + address), on
// the main unit only, filed in the point manager's RS485 list.  With its
// table switch on it keeps a per-minute day table of its state with 24
// hourly entries, part of its record.  The device driver sets the current
// value, the hourly mode and the hourly values; nothing in this system
// does.  Every operation holds the point's lock.
#pragma once

#include <cstdint>
#include <memory>

#include "points/io/rs485/rs485_sections.h"
#include "points/kind/no_run_data.h"
#include "points/kind/record_point.h"

// It keeps no run time and no daily data (CPntNoRunData).
class CPntRS485 : public CPntNoRunData<CPntRecordPoint> {
public:
    CPntRS485() = default;

    // The two steps of a table reset: the minutes become 3 and the day is
    // the one of t; the hourly entries become -1 under the hourly mode.
    void ResetDayTable(int32_t time);
    void ResetHourlyEntries();

    RS485ChikuP_t GetChikuP();
    // A copy of the day table; false when the point keeps none.
    bool GetDayTable(RS485DayTable_t& out);

    // ---- The load path, which this program runs ----
    int32_t GetType() override;
    RunStart GetRunStart() override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void PowerUp(int32_t flag) override;
    // At second 0 of every minute, with the table switch on: the day
    // table's minute (and at minute 0 the hour that begins).
    void OnCycle(int32_t time) override;
    // Communication back, then running.
    void StartKindRun() override;
    // Bit 0x1000: the common record's com value; any other bit 0.
    int32_t GetAlarmSetting(int32_t bit) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    RecordParts Parts() override;
    // Data before the start (the run state), the manager, then
    // communication normal.
    bool AfterLoad(int32_t periodic) override;

    RS485ChikuP_t m_ChikuP;
    int32_t m_nCurrentValue = 1;
    int32_t m_nHourlyMode = 0;
    int32_t m_nHourlyExtra = 0;
    int32_t m_nHourlyValue1 = 0;
    int32_t m_nHourlyValue2 = 0;
    int32_t m_nHourlyExtra2 = 0;
    std::unique_ptr<RS485DayTable_t> m_pDayTable;
};
