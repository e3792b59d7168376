// The network port forms: identity and address states, the communication
// flag, the set-point-limit flag and the record each form writes.
#include "points/network/port/xr_port.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "points/core/loader/item_kinds.h"
#include "points/core/loader/point_config.h"
#include "points/core/textblock/textblock_test_support.h"

namespace {

// Installs answers_ as the configuration answers for each test and withdraws the pointer in
// TearDown, before the member it points to is destroyed.
class XrPortTest : public TextBlockTest {
protected:
    void SetUp() override {
        TextBlockTest::SetUp();
        SetPointConfigAnswers(&answers_);
    }
    void TearDown() override {
        SetPointConfigAnswers(nullptr);
        TextBlockTest::TearDown();
    }
    PointConfigAnswers answers_;
};

TEST_F(XrPortTest, SetIdentNumbersTheAddressStates) {
    CXrPortLocal port;
    // A port made without an identity starts with communication off.
    EXPECT_TRUE(port.GetIdent() == (XrPortIdent_t{0, 0, 0, 1}));
    // Asking for state 4 before SetIdent shows the unnumbered values, unit -1 and address 255,
    // which SetIdent then has to replace.
    EXPECT_EQ(port.GetAddrState(4)->GetUnit(), -1);
    EXPECT_EQ(port.GetAddrState(4)->GetAddress(), 255);
    port.SetIdent({2, 6, 9, 0});
    // The first, a middle and the last valid address; 128 and -1 below lie just outside and give
    // null.
    for (int32_t address : {0, 64, 127}) {
        CXrPortAddrState* state = port.GetAddrState(address);
        EXPECT_EQ(state->GetUnit(), 2);
        EXPECT_EQ(state->GetPortNo(), 6);
        EXPECT_EQ(state->GetAddress(), address);
        EXPECT_EQ(state->GetState(), -1);
    }
    EXPECT_EQ(port.GetAddrState(128), nullptr);
    EXPECT_EQ(port.GetAddrState(-1), nullptr);
    // States first asked for after SetIdent are numbered too.
    CXrPortLocal later;
    later.SetIdent({3, 1, 0, 0});
    // The second identity replaces the first, so the states must show unit 4 and port 5, not 3 and
    // 1.
    later.SetIdent({4, 5, 0, 0});
    EXPECT_EQ(later.GetAddrState(7)->GetUnit(), 4);
    EXPECT_EQ(later.GetAddrState(7)->GetPortNo(), 5);
    EXPECT_EQ(later.GetAddrState(7)->GetAddress(), 7);
    EXPECT_EQ(later.GetAddrState(7)->GetState(), -1);
}

TEST_F(XrPortTest, CommFlag) {
    CXrPortRemote port;
    EXPECT_FALSE(port.IsCommEnabled());
    // The flag is stored inverted: enabling with 5 gives comm_off 0, and disabling with 0 gives
    // comm_off 1.
    port.SetCommEnabled(5);
    EXPECT_EQ(port.GetIdent().comm_off, 0);
    port.SetCommEnabled(0);
    EXPECT_EQ(port.GetIdent().comm_off, 1);
    port.SetIdent({0, 0, 0, 7});  // any value but 1 is on
    EXPECT_TRUE(port.IsCommEnabled());
}

TEST_F(XrPortTest, SetPointLimitFollowsPortZeroAddress) {
    PointConfigAnswers& answers = answers_;
    // The flag needs both conditions: address 10 with the limit set gives 1, while 10 without it
    // and 15 with it give 0. Each row builds a new port after changing the answers.
    for (const auto& [address, limit, flag] :
         {std::tuple{10, true, 1}, {10, false, 0}, {15, true, 0}}) {
        answers.xr_port_addr = address;
        answers.set_point_limit = limit;
        EXPECT_EQ(CXrPortLocal(XrPortIdent_t{0, 3, 0, 0}).GetSetPointLimitFlag(), flag);
    }
}

// Gives the factories of all forms one function type, so that they fit the pointer in the table
// below.
template <class Form>
std::unique_ptr<CXrPort> MakePort() {
    return std::make_unique<Form>();
}

TEST_F(XrPortTest, EachFormWritesTheItemItsLoaderReads) {
    const struct {
        const char* tag;
        std::unique_ptr<CXrPort> (*make)();
    } forms[] = {
        {"Port", MakePort<CXrPortLocal>},
        {"Port-P", MakePort<CXrPortProxy>},
        {"Port-R", MakePort<CXrPortRemote>},
    };
    for (const auto& [tag, make] : forms) {
        // The lookup takes the tag with its line end, as the last expectation of this test shows:
        // "Port" without it finds nothing.
        const PortKind* kind = FindPortKind((std::string(tag) + "\n").c_str());
        ASSERT_NE(kind, nullptr);
        std::unique_ptr<CXrPort> port = make();
        port->SetIdent({1, 4, -3, 0});
        // What follows the tag: version 0, then the section with unit 1, port 4, -3 and comm_off
        // 0. The inner ":Port" closes that section and is the same for all forms; the final line
        // repeats the form's own tag.
        const std::string body = std::string("0\n:S\nPort\n0\n1\n4\n-3\n0\n:Port\n:") + tag + "\n";
        EXPECT_EQ(Saved([&](CUtlFFSStream& s) { return port->SaveData(s); }),
                  std::string(":S\n") + tag + "\n" + body);
        // The extra line shows that the loader stops right after the item's end line, since Rest
        // must still return it whole.
        auto stream = Reader(body + "next\n");
        CMdlAbst* made = nullptr;
        ASSERT_EQ(kind->load(*stream, &made), 0);
        // Takes ownership before the assertion on the cast, so that a failure there does not leak
        // the port.
        std::unique_ptr<CMdlAbst> owned(made);
        auto* loaded = dynamic_cast<CXrPort*>(made);
        ASSERT_NE(loaded, nullptr);
        EXPECT_TRUE(loaded->GetIdent() == (XrPortIdent_t{1, 4, -3, 0}));
        // Applied to a reference, typeid gives the object's real class, so a "Port-P" item loaded
        // as CXrPortLocal would fail here although both are CXrPort.
        const CXrPort& saved = *port;
        EXPECT_EQ(typeid(*loaded), typeid(saved));
        EXPECT_EQ(Rest(*stream), "next\n");
    }
    EXPECT_EQ(FindPortKind("ModbusPort\n"), nullptr);
    EXPECT_EQ(FindPortKind("Port"), nullptr);
}

}  // namespace
