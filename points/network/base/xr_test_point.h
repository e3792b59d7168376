// Test-only network point: a CPntXrAbst whose stored blocks and validity
// flags the tests set directly, as the port driver side would.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <utility>

// The system configuration of no files (the main unit) for every program.
#include "points/core/point_test_support.h"
#include "points/network/base/pnt_xr_abst.h"

class TestXrPoint : public CPntXrAbst {
public:
    explicit TestXrPoint(int32_t type = kTypeXrUnit, int32_t id = 0) : m_nType(type) {
        m_PCom.mgmtpt_id = id;
    }

    // The common record's bus address (port type 4, the network).
    TestXrPoint& At(int32_t mira_no, int32_t port_no, int32_t concent_addr) {
        m_PCom.mira_no = static_cast<int8_t>(mira_no);
        m_PCom.port_type = 4;
        m_PCom.port_no = port_no;
        m_PCom.concent_addr = concent_addr;
        return *this;
    }
    // Sets bytes of the stored polled block: {offset, value} pairs.
    TestXrPoint& Poll(std::initializer_list<std::pair<int32_t, uint8_t>> bytes) {
        for (const auto& [offset, value] : bytes) {
            m_PollBlock[offset] = value;
        }
        return *this;
    }
    uint8_t* PollBytes() { return m_PollBlock; }
    uint8_t* Status22Bytes() { return m_Status22; }
    void SetPollValid(int32_t valid) { m_nPollValid = valid; }
    void SetStatus22Valid(int32_t valid) { m_nStatus22Valid = valid; }
    void SetDisable(int32_t value) { m_nDisable = value; }

    void OnCommState(CommState state) override { SetCommState(state); }
    int32_t GetType() override { return m_nType; }
    void PowerUp(int32_t /*flag*/) override {}
    void AddRunTime(int32_t /*seconds*/) override {}
    int32_t SaveData(CUtlFFSStream& /*stream*/) override { return 1; }
    bool LoadData(CUtlFFSStream& /*stream*/, int32_t /*periodic*/) override { return true; }

    int32_t m_nType;
};
