// The port lookup over the point manager's port list, which also holds the
// Modbus ports.
#include "points/network/port/xr_port_find.h"

#include <gtest/gtest.h>

#include "points/core/pnt_manager.h"
#include "points/core/point_test_support.h"
#include "points/core/seq_port/seq_port.h"
#include "points/network/port/xr_port.h"

namespace {

class XrPortFindTest : public testing::Test {
protected:
    void SetUp() override {
        manager_ = CPntManager::create();
        manager_->Clear();
    }
    void TearDown() override { manager_->Clear(); }

    template <class Port>
    Port* Add(Port* port) {
        manager_->GetPortList().Add(CPntManager::AsEntry(port));
        return port;
    }

    CPntManager* manager_ = nullptr;
};

TEST_F(XrPortFindTest, FirstPortOfTheUnitAndNumber) {
    EXPECT_EQ(FindXrPort(0, 0), nullptr);  // an empty list
    Add(new CModbusPort(ModbusPortRec_t{0, 2, 0}));
    CXrPort* local = Add(new CXrPortLocal(XrPortIdent_t{0, 2, 0, 1}));
    CXrPort* proxy = Add(new CXrPortProxy(XrPortIdent_t{3, 2, 0, 0}));
    Add(new CXrPortRemote(XrPortIdent_t{0, 2, 0, 0}));  // the same unit and number again
    EXPECT_EQ(FindXrPort(0, 2), local);
    EXPECT_EQ(FindXrPort(3, 2), proxy);
    EXPECT_EQ(FindXrPort(3, 1), nullptr);
    EXPECT_EQ(FindXrPort(1, 2), nullptr);
}

}  // namespace
