// Test-only point kind for the tests of the point base and the point
// manager: every answer the manager asks a kind for is settable, and the
// counting operations keep plain members, as the counting kinds do.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "points/core/add_rule.h"
#include "points/core/loader/point_kinds.h"
#include "points/core/mira_point.h"
#include "stores/config/sys_init.h"

// The point model asks the system configuration for this unit's number:
// every test program of the point model runs with a configuration made from
// no files at all (the main unit, zor-no 0).
class SystemConfigEnvironment : public testing::Environment {
public:
    void SetUp() override { CSysInit::create(); }
};
inline testing::Environment* const kSystemConfigEnvironment =
    testing::AddGlobalTestEnvironment(new SystemConfigEnvironment);

// The add rule of the kind of the tag ("XrIn"), from the kind registry.
inline const AddRule& AddRuleOf(const char* tag) {
    const std::string line = std::string(tag) + "\n";
    return *FindPointKind(line.c_str())->add;
}

class TestPoint : public CMiraPoint {
public:
    explicit TestPoint(int32_t type = kTypeCoreDi, int32_t id = 0) : m_nType(type) {
        m_PCom.mgmtpt_id = id;
    }

    // The common record's address fields and the kind's own addresses.
    TestPoint& At(int32_t mira_no, int32_t port_type, int32_t port_no, int32_t concent_addr) {
        m_PCom.mira_no = static_cast<int8_t>(mira_no);
        m_PCom.port_type = static_cast<int8_t>(port_type);
        m_PCom.port_no = port_no;
        m_PCom.concent_addr = concent_addr;
        return *this;
    }
    TestPoint& Inner(int32_t inner) {
        m_nInner = inner;
        return *this;
    }
    TestPoint& Vistra(int32_t address) {
        m_nVistra = address;
        return *this;
    }
    TestPoint& IfAddr(int32_t if_addr) {
        m_nIfAddr = if_addr;
        return *this;
    }
    PCom_t& PCom() { return m_PCom; }
    Wat_t& Wat() { return m_Wat; }
    void SetDisable(int32_t value) { m_nDisable = value; }
    void SetDailyIndexRaw(int32_t index) { m_nDailyIndex = index; }
    void SetDailyEntry(int32_t index, const DailyData_t& entry) { m_DailyData[index] = entry; }
    TrendRing_t* Ring() { return m_pTrendRing.get(); }

    int32_t GetType() override { return m_nType; }
    int32_t GetInnerType() override { return m_nInner; }
    int32_t GetVistraAddress() override { return m_nVistra; }
    void PowerUp(int32_t /*flag*/) override {}
    int32_t SaveData(CUtlFFSStream& /*stream*/) override { return 1; }
    bool LoadData(CUtlFFSStream& /*stream*/, int32_t /*periodic*/) override { return true; }

    // Counting as the counting kinds count.
    void AddRunTime(int32_t seconds) override { m_nRunTime += seconds; }
    int32_t GetRunTime() override { return m_nRunTime; }
    int32_t GetRunCount() override { return m_nRunCount; }
    int32_t GetMaxRunTime() override { return m_nMaxRun; }
    void SetMaxRunTime(int32_t seconds) override { m_nMaxRun = seconds; }

    int32_t GetOnOff() override { return m_nOnOff; }
    void OnEmgStop(int32_t active) override { m_EmgStopCalls.push_back(active); }

    int32_t m_nType;
    int32_t m_nInner = -1;
    int32_t m_nVistra = 0;
    int32_t m_nRunTime = 0;
    int32_t m_nRunCount = 0;
    int32_t m_nMaxRun = 0;
    int32_t m_nOnOff = 2;
    std::vector<int32_t> m_EmgStopCalls;
};

// What the calls printed on standard output.
template <class Body>
std::string PrintedBy(Body body) {
    testing::internal::CaptureStdout();
    body();
    return testing::internal::GetCapturedStdout();
}
