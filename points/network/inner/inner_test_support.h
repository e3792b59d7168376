// Test harness of the indoor-type units: their record written line by line
// with the independent text-block writer, forms whose status blocks and
// validity flags a test sets as the port driver side would, and a fixture
// with capturing port drivers and task channels, the configuration answers
// of the units, a network port in the manager's list, and injected clocks.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "points/core/unit_stores/xr_inner_glb_db.h"
#include "points/kind/io_point_test_support.h"
#include "points/network/inner/inner_test_records.h"
#include "points/network/inner/pnt_xr_inner.h"
#include "points/network/port/captured_xr_drivers_test_support.h"
#include "points/network/port/xr_port.h"
#include "points/network/unit_common/unit_ms_clock.h"
#include "points/network/unit_common/unit_options.h"
#include "stores/bbram/bbram.h"

namespace inner_test {

using namespace io_test;

// A form whose blocks and flags the test sets.
template <class Form>
class Testable : public Form {
public:
    void SetPollValid(int32_t valid) { this->m_nPollValid = valid; }
    void SetStatus22Valid(int32_t valid) { this->m_nStatus22Valid = valid; }
    void SetStatus18Valid(int32_t valid) { this->m_nStatus18Valid = valid; }
    // Stores a polled block as received (the flag first, as a driver would).
    void Poll(const uint8_t (&block)[kXrPollBlockSize]) {
        SetPollValid(1);
        this->SetPollStatus(XrPollBlock(block));
    }
    void Status22(const uint8_t (&block)[kXrStatus22Size]) {
        SetStatus22Valid(1);
        this->SetStatus22(XrStatus22(block));
    }
    void Status18(const uint8_t (&block)[18]) {
        SetStatus18Valid(1);
        this->SetStatus18(XrReport<18>(block));
    }
    void SetRunStateRaw(RunState state) { this->m_nRunState = state; }
    void SetRestoreEnableRaw(int32_t enable) { this->m_nRestoreEnable = enable; }
    void SetDataCtrlOff(uint8_t off) { this->m_PCom.data_ctrl_off = off; }
    void SetOperationLockRaw(int32_t lock) { this->m_nOperationLock = lock; }
    void SetWatRaw(const Wat_t& wat) { this->m_Wat = wat; }
    void SetLimSRaw(const LimS_t& lims) { this->m_LimS = lims; }
    void SetHeatOptEnableRaw(int32_t e) { this->m_Config.heat_opt_enable = e; }
    void SetLastExecMs(int64_t ms) { this->m_Auto.last_exec_ms = ms; }
    void SetSetbackStateRaw(int32_t s) { this->m_Auto.setback_state = s; }
    void SetTeEnableRaw(int32_t e) { this->m_Auto.te_enable = e; }
    void SetRoomRaw(float value, int32_t valid) {
        this->m_fRoomValue = value;
        this->m_nRoomValid = valid;
    }
    void SetRingRaw(const float (&ring)[kRoomRingSize], int32_t position) {
        std::memcpy(this->m_Auto.ring, ring, sizeof ring);
        this->m_Auto.ring_position = position;
    }
    int32_t GetEmgStopTimerId() const { return this->m_nEmgStopTimer; }
    int32_t GetFailureTimerId() const { return this->m_nAnswerBackTimer; }
    int32_t GetWatchFlag() const { return this->m_nIllegalWatch; }
};

using TestLocal = Testable<CPntXrInnerLocal>;
using TestProxy = Testable<CPntXrInnerProxy>;
using TestRemote = Testable<CPntXrInnerRemote>;

// A polled block: on/off, mode code (byte 7), second code (byte 8), set
// point (bytes 13 and 14 in whole degrees and tenths).
struct PollDef {
    int32_t on = 0;
    uint8_t code7 = 2;  // cooling
    uint8_t code8 = 0;
    float set_point = 26.0f;
    uint8_t byte22 = 0;
};

inline void MakePoll(const PollDef& def, uint8_t (&block)[kXrPollBlockSize]) {
    std::memset(block, 0, sizeof block);
    block[6] = static_cast<uint8_t>(def.on & 1);
    block[7] = def.code7;
    block[8] = def.code8;
    const float magnitude = def.set_point < 0 ? -def.set_point : def.set_point;
    const int32_t tenths = static_cast<int32_t>(magnitude * 10.0f + 0.5f);
    block[13] = static_cast<uint8_t>(tenths / 10);
    block[14] = static_cast<uint8_t>((tenths % 10) | (def.set_point < 0 ? 0x40 : 0));
    block[22] = def.byte22;
}

class InnerTest : public IoPointTest {
protected:
    static constexpr int32_t kPortNo = 2;
    static constexpr int32_t kAddress = 17;

    void SetUp() override {
        IoPointTest::SetUp();
        SetXrUnitOptionAnswers(&options_);
        answers_.xr_port_addr = 4;  // this unit's address 4: the ports offer the RKK items
        SetPointConfigAnswers(&answers_);
        ms_now_ = 0;
        SetXrMsClock([] { return ms_now_; });
        BbramLoadImage();  // an empty image: the unit stores start empty
        CXrInnerGlbDB::getObj()->Reset();
    }
    void TearDown() override {
        SetXrUnitOptionAnswers(nullptr);
        SetPointConfigAnswers(nullptr);
        SetXrMsClock(nullptr);
        IoPointTest::TearDown();
    }

    // The unit's port in the manager's list (made with the answers in force).
    CXrPort* AddPort() {
        auto* port = new CXrPortLocal(XrPortIdent_t{0, kPortNo, 0, 1});
        manager_->GetPortList().Add(CPntManager::AsEntry(port));
        return port;
    }

    static InnerDef Def(const std::string& tag, int32_t id) {
        InnerDef def;
        def.tag = tag;
        def.pcom.id = id;
        def.pcom.port_type = 4;
        def.pcom.port_no = kPortNo;
        def.pcom.concent = kAddress + id;
        def.pcom.name = u"Indoor";
        return def;
    }

    template <class Form>
    Form* LoadUnit(const InnerDef& def) {
        Loaded<Form> loaded = Load<Form>(def.Body());
        EXPECT_TRUE(loaded.ok) << loaded.out;
        return loaded.point;
    }

    // A Local (or Proxy) unit in communication and running, its polled
    // block stored.
    template <class Form>
    Form* RunningUnit(int32_t id, const PollDef& poll = {}) {
        Form* unit = LoadUnit<Form>(Def(FormTag<Form>(), id));
        unit->SetRunStateRaw(RunState::kRunning);
        uint8_t block[kXrPollBlockSize];
        MakePoll(poll, block);
        unit->Poll(block);
        unit->SetCommState(CommState::kNormal);
        drivers_.drivers[kPortNo].requests.clear();
        channels_.messages.clear();
        return unit;
    }

    template <class Form>
    static std::string FormTag() {
        if constexpr (std::is_same_v<Form, TestProxy>) {
            return "XrIn-P";
        } else if constexpr (std::is_same_v<Form, TestRemote>) {
            return "XrIn-R";
        }
        return "XrIn";
    }

    std::vector<std::vector<uint8_t>> Frames() const { return drivers_.drivers[kPortNo].Frames(); }

    static inline int64_t ms_now_ = 0;
    XrUnitOptionAnswers options_;
    PointConfigAnswers answers_;
    CCapturedXrDrivers drivers_;
};

}  // namespace inner_test
