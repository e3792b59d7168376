// The network point base: the blocks it stores, the port checks before an
// operation, the set-point step and the lookup of network points.
#include "points/network/base/pnt_xr_abst.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "points/core/pnt_manager.h"
#include "points/network/base/xr_test_point.h"
#include "points/network/port/xr_port.h"

namespace {

// A port whose block state the test sets, as the driver side would.
class BlockablePort : public CXrPortLocal {
public:
    BlockablePort(int32_t unit, int32_t port_no, int32_t block) {
        // The port is matched by the first two values, unit and port number; the block state is
        // then written straight into the member.
        SetIdent({unit, port_no, 0, 0});
        m_nBlockState = block;
    }
};

// The manager outlives a single test, so it is cleared before and after each one; a port or point
// left behind would change the lookups of the next test.
class PntXrAbstTest : public testing::Test {
protected:
    void SetUp() override {
        manager_ = CPntManager::create();
        manager_->Clear();
    }
    void TearDown() override { manager_->Clear(); }

    void AddPort(int32_t unit, int32_t port_no, int32_t block) {
        manager_->GetPortList().Add(CPntManager::AsEntry(new BlockablePort(unit, port_no, block)));
    }

    CPntManager* manager_ = nullptr;
};

// The marked bytes sit at the ends of the blocks, index 21 of 22 and indexes 0 and 29 of 30, so a
// copy that stops one byte early fails.
TEST_F(PntXrAbstTest, StoresTheStatusBlocks) {
    TestXrPoint point;
    std::array<uint8_t, kXrStatus22Size> status{};
    std::array<uint8_t, kXrPollBlockSize> polled{};
    status[21] = 0x22;
    polled[0] = 0x01;
    polled[29] = 0x30;
    point.SetStatus22(status);
    point.SetPollStatus(polled);
    EXPECT_TRUE(std::equal(status.begin(), status.end(), point.GetStatus22().begin()));
    EXPECT_TRUE(std::equal(polled.begin(), polled.end(), point.GetPollBlock().begin()));
    // Storing a block does not mark it as received.
    EXPECT_EQ(point.IsPollValid(), 0);
    EXPECT_EQ(point.IsStatus22Valid(), 0);
    EXPECT_EQ(point.IsStatus18Valid(), 0);
}

// The point stays at unit 2, port 5, while the cases vary the port and the communication state.
// IsPortBlocked follows the port alone: in the case where both refuse, it still answers 1.
TEST_F(PntXrAbstTest, OperableOnlyOnAPortThatIsNotBlocked) {
    struct Case {
        const char* name;
        std::optional<std::array<int32_t, 3>> port;  // unit, port number, block state
        CommState comm_state;
        bool operable;
        int32_t blocked;
    };
    const Case cases[] = {
        {"no port in the list: the base answer", std::nullopt, CommState::kNormal, true, 0},
        {"no port, base refuses", std::nullopt, CommState::kLost, false, 0},
        {"port free", std::array{2, 5, 0}, CommState::kNormal, true, 0},
        {"port blocked", std::array{2, 5, 1}, CommState::kNormal, false, 1},
        {"only block state 1 blocks", std::array{2, 5, 2}, CommState::kNormal, true, 0},
        {"blocked, base refuses too", std::array{2, 5, 1}, CommState::kLost, false, 1},
        {"a blocked port of another unit", std::array{3, 5, 1}, CommState::kNormal, true, 0},
        {"a blocked port of another number", std::array{2, 4, 1}, CommState::kNormal, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Since the first matching port decides, a port kept from the previous case would hide the
        // one added for this case.
        manager_->Clear();
        if (c.port) {
            AddPort((*c.port)[0], (*c.port)[1], (*c.port)[2]);
        }
        TestXrPoint point;
        // The third number, 17, is the bus address within the port and plays no part in the port
        // lookup.
        point.At(2, 5, 17);
        point.SetCommState(c.comm_state);
        EXPECT_EQ(point.IsOperable(nullptr), c.operable);
        EXPECT_EQ(point.IsPortBlocked(), c.blocked);
    }
}

// With block states 0 and then 1 under the same unit and number, the answer comes from the first
// entry, so the point stays operable.
TEST_F(PntXrAbstTest, FirstMatchingPortDecides) {
    AddPort(2, 5, 0);
    AddPort(2, 5, 1);  // the same unit and number again: never found
    TestXrPoint point;
    point.At(2, 5, 17);
    point.SetCommState(CommState::kNormal);
    EXPECT_TRUE(point.IsOperable(nullptr));
    EXPECT_EQ(point.IsPortBlocked(), 0);
}

TEST_F(PntXrAbstTest, SetPointStepOnceTheReportIsReceived) {
    TestXrPoint point;
    // The byte is written directly and the flag stays 0, so the first check still sees 1.0. With
    // the flag at 1, the same 5 in byte 7 gives a step of 0.5.
    point.Status22Bytes()[7] = 5;
    EXPECT_FLOAT_EQ(point.GetSetPointStep(), 1.0f);
    point.SetStatus22Valid(1);
    EXPECT_FLOAT_EQ(point.GetSetPointStep(), 0.5f);
    point.SetStatus22Valid(2);  // only 1 counts as received
    EXPECT_FLOAT_EQ(point.GetSetPointStep(), 1.0f);
}

TEST_F(PntXrAbstTest, FindsOnlyNetworkPointsById) {
    struct Case {
        int32_t type;
        bool network;
    };
    const Case cases[] = {
        {kTypeXrPi, true},    {kTypeXrDi, true}, {kTypeXrDio, true},     {kTypeXrOuter, true},
        {kTypeXrUnit, true},  {kTypeXrAi, true}, {kTypeXrAo, true},      {kTypeXrDefrost, true},
        {kTypeCoreDi, false}, {kTypePAi, false}, {kTypeShowcase, false},
    };
    // The identifier is raised before use, so the eleven cases take 101 to 111 and stay clear of
    // 500 and 999, used further down.
    int32_t id = 100;
    for (const Case& c : cases) {
        // Every case builds the same class, so the type code alone decides whether the point is
        // found.
        auto* point = new TestXrPoint(c.type, ++id);
        ASSERT_EQ(manager_->RegisterPoint(point), 1);
        EXPECT_EQ(FindXrPointById(id), c.network ? point : nullptr) << "type " << c.type;
    }
    EXPECT_EQ(FindXrPointById(999), nullptr);
    // A point of a network type that is no network point is not handed out.
    auto* other = new TestPoint(kTypeXrUnit, 500);
    ASSERT_EQ(manager_->RegisterPoint(other), 1);
    EXPECT_EQ(FindXrPointById(500), nullptr);
}

}  // namespace
