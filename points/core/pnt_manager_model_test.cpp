// The default model that stands in for a missing ManagerData.mpd, and the
// reset of the model before a load.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "points/core/area/ctrl_area.h"
#include "points/core/pnt_manager.h"
#include "points/core/point_test_support.h"

namespace {

// A port of the default model as its maker was asked for it; counts the
// ports that are gone.
struct MadePort : CMdlAbst {
    // Keeps the arguments in the order the maker received them, so that a test can compare a port
    // with the call that made it.
    explicit MadePort(std::vector<int32_t> ident) : m_Ident(std::move(ident)) {}
    // The counter is static and is not reset between tests, so a test has to compare it with the
    // value it read beforehand.
    ~MadePort() override { ++s_nDeleted; }
    std::vector<int32_t> m_Ident;
    static inline int32_t s_nDeleted = 0;
};

CMdlAbst* MakeXrPort(int32_t unit, int32_t port_no, int32_t spare, int32_t comm_off) {
    return new MadePort({unit, port_no, spare, comm_off});
}

CMdlAbst* MakeModbusPort(int32_t first, int32_t port_no, int32_t third) {
    return new MadePort({first, port_no, third});
}

class PntManagerModelTest : public testing::Test {
protected:
    // The makers belong to the process and not to the manager. Without this reset the next test
    // would get ports it did not ask for.
    ~PntManagerModelTest() override { CPntManager::SetDefaultPortMakers(nullptr, nullptr); }

    // Reads back the arguments of the port at an index. The cast goes through CMdlAbst, the type
    // under which the model stored the port, and an empty slot gives an empty vector. The overload
    // below does the same for the other array type.
    static std::vector<int32_t> IdentAt(const CPntPtrArray& list, int32_t index) {
        auto* port = static_cast<MadePort*>(static_cast<CMdlAbst*>(list.GetAt(index)));
        return port == nullptr ? std::vector<int32_t>{} : port->m_Ident;
    }
    static std::vector<int32_t> IdentAt(const CObjPtrArray& list, int32_t index) {
        auto* port = static_cast<MadePort*>(static_cast<CMdlAbst*>(list.GetAt(index)));
        return port == nullptr ? std::vector<int32_t>{} : port->m_Ident;
    }

    CPntManager manager;
};

TEST_F(PntManagerModelTest, DefaultModel) {
    CPntManager::SetDefaultPortMakers(&MakeXrPort, &MakeModbusPort);
    manager.MakeDefaultModel();

    CMiraCtrlArea* top = manager.FindArea(0);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetParent(), -1);
    // Area 1 is the one member of the top area, and its parent is 0: the link has to be right from
    // both sides.
    ASSERT_EQ(top->GetMemberCount(), 1);
    EXPECT_EQ(top->GetMember(0), (CMiraCtrlAreaPntID{1, 1}));
    CMiraCtrlArea* all = manager.FindArea(1);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->GetParent(), 0);
    EXPECT_EQ(all->GetMemberCount(), 0);
    EXPECT_EQ(manager.FindArea(2), nullptr);

    ASSERT_EQ(manager.GetPortList().GetSize(), 8);
    for (int32_t n = 0; n < 8; ++n) {
        // The maker is called with 0, the port number, 0 and 1, and the list keeps the order of
        // the calls, so entry 5 reads {0, 5, 0, 1}.
        EXPECT_EQ(IdentAt(manager.GetPortList(), n), (std::vector<int32_t>{0, n, 0, 1}));
    }
    EXPECT_EQ(manager.ModbusPortCount(), 30);
    ASSERT_EQ(manager.GetModbusPortSlots().GetSize(), kModbusPortSlots);
    for (int32_t n = 0; n < kModbusPortSlots; ++n) {
        // The third argument is the same for each Modbus port; just the port number changes from
        // slot to slot.
        EXPECT_EQ(IdentAt(manager.GetModbusPortSlots(), n), (std::vector<int32_t>{0, n, 12}));
    }
    EXPECT_EQ(manager.SeqPortCount(), 0);
    EXPECT_EQ(manager.GetAllPoints().GetSize(), 0);
    EXPECT_EQ(manager.NextAreaId(), kFirstUserAreaId);  // area 1 takes no user number
}

// The second call must find both areas in place: a repeated creation would show as a second member
// of the top area.
TEST_F(PntManagerModelTest, AreasOnlyWithoutPortMakersAndArea1Once) {
    manager.MakeDefaultModel();
    manager.MakeDefaultModel();
    EXPECT_EQ(manager.GetPortList().GetSize(), 0);
    EXPECT_EQ(manager.ModbusPortCount(), 0);
    ASSERT_NE(manager.FindArea(1), nullptr);
    EXPECT_EQ(manager.FindArea(0)->GetMemberCount(), 1);
}

TEST_F(PntManagerModelTest, ClearDeletesPortsAndPointsAndEmptiesEveryTable) {
    // Only the first maker is set, so the ports counted below are the eight of the port list.
    CPntManager::SetDefaultPortMakers(&MakeXrPort, nullptr);
    manager.MakeDefaultModel();
    // These points come from the heap because Clear() deletes them. They are of three kinds, so
    // that different tables get an entry.
    auto* di = new TestPoint(kTypeCoreDi, 5);
    di->At(0, 1, 0, 1);
    auto* unit = new TestPoint(kTypeXrUnit, 6);
    unit->At(0, 4, 1, 2).Inner(kInnerIndoor);
    auto* wago = new TestPoint(kTypeWagoDi, 7);
    ASSERT_EQ(manager.AddPoint(di, AddRuleOf("Di")), 1);
    ASSERT_EQ(manager.AddPoint(unit, AddRuleOf("XrIn")), 1);
    ASSERT_EQ(manager.AddPoint(wago, AddRuleOf("WagoDi")), 1);

    const int32_t deleted_before = MadePort::s_nDeleted;
    manager.Clear();
    EXPECT_EQ(MadePort::s_nDeleted - deleted_before, 8);
    EXPECT_EQ(manager.GetPortList().GetSize(), 0);
    EXPECT_EQ(manager.FindArea(0), nullptr);
    EXPECT_EQ(manager.FindArea(1), nullptr);
    // The area objects outlast the reset and are free for reuse, beginning with the first.
    EXPECT_EQ(manager.FindFreeArea(), static_cast<CMiraCtrlArea*>(manager.GetAreaObjects()[0]));
    for (int32_t id : {5, 6, 7}) {
        EXPECT_EQ(manager.FindPointById(id), nullptr) << id;
    }
    // This address was answered through the index of port type 4, which is emptied separately from
    // the lists.
    EXPECT_EQ(manager.FindPointByPhysical({0, 4, 1, 2}), nullptr);
    for (int32_t type :
         {int32_t{0}, int32_t{kTypeCoreDi}, int32_t{kTypeXrUnit}, int32_t{kTypeWagoDi}}) {
        CPntPtrArray list;
        manager.GetPointsByType(type, list);
        EXPECT_EQ(list.GetSize(), 0) << type;
    }

    // The model can be filled again.
    auto* again = new TestPoint(kTypeCoreDi, 5);
    again->At(0, 1, 0, 1);
    // The same identifier and address as before must be accepted, which a leftover entry could
    // prevent.
    EXPECT_EQ(manager.AddPoint(again, AddRuleOf("Di")), 1);
    // Deletes the new point, which the manager owns since it was filed.
    manager.Clear();
}

}  // namespace
