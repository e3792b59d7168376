// The loader with the kind registry's item kinds (points/core/loader/
// item_kinds.h): the default model's network ports, a model of ports,
// devices and sequencer ports, the devices of a failed item, and the
// clean-up at power-up of the devices that no point uses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "points/core/area/ctrl_area.h"
#include "points/core/area/ctrl_group.h"
#include "points/core/loader/loader_test_support.h"
#include "points/core/point_test_support.h"
#include "points/core/seq_port/seq_port.h"
#include "points/io/bacnet_dev/bacnet_dev.h"
#include "points/network/port/xr_port.h"

namespace {

using mdp::Block;

const std::string P = "->->->->->Manager Load Periodic File\n";

// The count is passed apart from the items' text, so it must be kept in step with the items by
// hand.
std::string Items(const std::string& name, const std::string& items, int64_t count = 1) {
    return TextBlockWriter().Head(name).Int(count).Raw(items).End(name).Text();
}

// A missing file is not a failure: the load still succeeds and builds eight network ports, thirty
// Modbus ports and the areas 0 and 1.
TEST_F(LoaderTest, MissingFileGivesTheDefaultModel) {
    const Loaded loaded = LoadAsItStands();
    EXPECT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.out, std::string(kStartLoadLine) + "There is no ManagerData-FILE\n");
    EXPECT_EQ(loaded.state, 0);
    CObjPtrArray& ports = manager_.GetPortList();
    ASSERT_EQ(ports.GetSize(), 8);
    for (int32_t n = 0; n < 8; ++n) {
        auto* port = Entry<CXrPortLocal>(ports, n);
        ASSERT_NE(port, nullptr);
        EXPECT_TRUE(port->GetIdent() == (XrPortIdent_t{0, n, 0, 1}));
        EXPECT_FALSE(port->IsCommEnabled());
        // The address states carry their port's number too, checked here at address 127.
        EXPECT_EQ(port->GetAddrState(127)->GetPortNo(), n);
    }
    EXPECT_EQ(manager_.ModbusPortCount(), 30);
    for (int32_t n = 0; n < 30; ++n) {
        auto* port = Slot<CModbusPort>(manager_.GetModbusPortSlots(), n);
        ASSERT_NE(port, nullptr);
        EXPECT_TRUE(port->GetRecord() == (ModbusPortRec_t{0, n, 12}));
    }
    EXPECT_EQ(manager_.GetManagerValue(0), 101);
    ASSERT_NE(manager_.FindArea(0), nullptr);
    ASSERT_NE(manager_.FindArea(1), nullptr);
    EXPECT_EQ(manager_.FindArea(0)->GetMember(0), (CMiraCtrlAreaPntID{1, 1}));
}

// One file holds every kind of block used here, and the checks follow each item to the place where
// the manager keeps it.
TEST_F(LoaderTest, ModelOfPortsDevicesAndSequencerPorts) {
    mdp::File file;
    file.manager = mdp::ManagerBlock(1, 7, 8, 120);
    // Ports and Modbus ports are mixed in one block. The port list takes just ports 0, 5 and 7, in
    // file order; the Modbus items go to slots picked by their port number.
    file.ports = Block("BlockPort", {mdp::PortItem("Port", 0, 0, 9, 1), mdp::ModbusItem(1, 3, 12),
                                     mdp::PortItem("Port-P", 2, 5, 0, 0), mdp::ModbusItem(2, 3, 13),
                                     mdp::ModbusItem(0, 29, 14), mdp::PortItem("Port", 0, 7)});
    // A BACnet object identifier holds the object type above a 22-bit instance: 0x2000005 is type
    // 8 (device), instance 5.
    file.devices =
        Block("BACnetDev", {mdp::DeviceItem(0x2000005, 4, 5, 6), mdp::DeviceItem(0x2000006)});
    file.groups = Block("BlockGrp", {mdp::GroupItem(u"Floor 1", {40, 41})});
    file.areas = Block("BlockArea", {mdp::AreaItem(0, u"", {{1, 101}}, -1),
                                     mdp::AreaItem(101, u"East", {{2, 40}}, 0)});
    file.seq_ports = Block("BlockSeqPort", {mdp::SeqPortItem(3, 19, "ABCDEFGHIJKLMNOP", 70000),
                                            mdp::SeqPortItem(4, 0, "abc", 5)});
    // Nothing after the last block is read, and no ":All" line is needed.
    const Loaded loaded = Load(file.Text() + "anything\n:All\n");
    EXPECT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.out, std::string(kStartLoadLine) + kPeriodic + kEndLoadLine);
    EXPECT_EQ(loaded.state, 0);
    EXPECT_EQ(fatal_calls_, 0);

    CObjPtrArray& ports = manager_.GetPortList();
    ASSERT_EQ(ports.GetSize(), 3);
    ASSERT_NE(Entry<CXrPortLocal>(ports, 0), nullptr);
    EXPECT_TRUE(Entry<CXrPort>(ports, 0)->GetIdent() == (XrPortIdent_t{0, 0, 9, 1}));
    // The item name picks the class: "Port-P" gives a proxy, "Port" a Local port.
    auto* proxy = Entry<CXrPortProxy>(ports, 1);
    ASSERT_NE(proxy, nullptr);
    EXPECT_TRUE(proxy->GetIdent() == (XrPortIdent_t{2, 5, 0, 0}));
    EXPECT_EQ(proxy->GetLinkFlag(), 0);
    EXPECT_TRUE(proxy->IsCommEnabled());
    EXPECT_EQ(proxy->GetAddrState(9)->GetUnit(), 2);
    EXPECT_EQ(proxy->GetAddrState(9)->GetAddress(), 9);
    EXPECT_EQ(Entry<CXrPort>(ports, 2)->GetPortNo(), 7);

    // The second port of number 3 replaces the first; the count grows twice.
    EXPECT_EQ(manager_.ModbusPortCount(), 3);
    // Slot 3 holds the values of the later item, 2 and 13, not the 1 and 12 of the first.
    EXPECT_TRUE(Slot<CModbusPort>(manager_.GetModbusPortSlots(), 3)->GetRecord() ==
                (ModbusPortRec_t{2, 3, 13}));
    EXPECT_TRUE(Slot<CModbusPort>(manager_.GetModbusPortSlots(), 29)->GetRecord() ==
                (ModbusPortRec_t{0, 29, 14}));
    // No item has number 0, so its slot stays null; code walking the slots must expect gaps.
    EXPECT_EQ(manager_.GetModbusPortSlots()[0], nullptr);

    // The lookup takes the bare instance 5, without the type bits that the file's identifier
    // carries.
    CMdlBACnetDev* device = manager_.FindBACnetDevice(5);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->GetRecord().values[2], 6);
    // Only the low 22 bits of an instance count.
    EXPECT_EQ(manager_.FindBACnetDevice(6 | 0x400000),
              Entry<CMdlBACnetDev>(manager_.GetBACnetDevList(), 1));
    EXPECT_EQ(manager_.FindBACnetDevice(7), nullptr);

    EXPECT_EQ(manager_.SeqPortCount(), 2);
    // The second number of a sequencer item is its slot, so the first item in the file lands in
    // slot 19 and the second in slot 0.
    auto* last = Slot<CSeqPort>(manager_.GetSeqPortSlots(), 19);
    ASSERT_NE(last, nullptr);
    const SeqPortRec_t record = last->GetRecord();
    // A name of 16 characters fills the field and leaves no room for a terminator, so the string
    // is built with an explicit length.
    EXPECT_EQ(std::string(record.name, 16), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(record.value, 4464);  // 70000 - 65536
    // A shorter name is padded with zero bytes: 3 characters and 13 zeros.
    EXPECT_EQ(std::string(Slot<CSeqPort>(manager_.GetSeqPortSlots(), 0)->GetRecord().name, 16),
              std::string("abc") + std::string(13, '\0'));

    EXPECT_EQ(manager_.GetManagerValue(0), 7);
    EXPECT_EQ(manager_.GetManagerValue(1), 8);
    EXPECT_EQ(manager_.GetPeriodic(), 1);
    // The next area id comes from the manager block as written, 120, and is not worked out from
    // the highest area, 101.
    EXPECT_EQ(manager_.NextAreaId(), 120);

    ASSERT_EQ(manager_.GetGroupList().GetSize(), 1);
    auto* group = Entry<CMiraCtrlGroup>(manager_.GetGroupList(), 0);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetMemberCount(), 2);
    EXPECT_EQ(group->GetMemberId(1), 41);
    EXPECT_EQ(group->GetGCom().name[0], u'F');
    CMiraCtrlArea* east = manager_.FindArea(101);
    ASSERT_NE(east, nullptr);
    EXPECT_EQ(east->GetMember(0), (CMiraCtrlAreaPntID{2, 40}));
    EXPECT_EQ(east->GetACom().name[0], u'E');
    ASSERT_NE(manager_.FindArea(0), nullptr);
    // Area 1 belongs to the default model; a file that brings its own areas does not get it.
    EXPECT_EQ(manager_.FindArea(1), nullptr);
}

// Before the devices are read the manager's device list is emptied, and a
// failed item is not kept.
TEST_F(LoaderTest, DevicesOfAFailedItemAreNotKept) {
    mdp::File file;
    // The count promises two devices and the second item fails, so the load fails while the first
    // device stays in the list.
    file.devices = Items("BACnetDev", mdp::DeviceItem(1) + mdp::DeviceItem(2, 0, 0, 0, 3), 2);
    EXPECT_FALSE(Load(file.Text()).ok);
    EXPECT_EQ(manager_.GetBACnetDevList().GetSize(), 1);
    file.devices = Block("BACnetDev", {mdp::DeviceItem(3)});
    EXPECT_TRUE(Load(file.Text()).ok);
    ASSERT_EQ(manager_.GetBACnetDevList().GetSize(), 1);
    // Only device 3 is left: the device kept from the failed load went when the second load
    // emptied the list.
    EXPECT_EQ(Entry<CMdlBACnetDev>(manager_.GetBACnetDevList(), 0)->GetObjectId(), 3);
}

struct Removed {
    int32_t instance, a, b, c;
};
// The reporter lambda captures nothing, so it needs a global to write to; the test clears it first
// because it outlives a single test.
std::vector<Removed> g_removed;

TEST_F(PowerUpTest, LoadsOnceAndDropsDevicesWithoutPoints) {
    g_removed.clear();
    SetBACnetDevRemovedReporter([](int32_t instance, int32_t a, int32_t b, int32_t c) {
        g_removed.push_back({instance, a, b, c});
    });
    mdp::File file;
    file.devices = Block(
        "BACnetDev", {mdp::DeviceItem(0x2000011, 1, 2, 3), mdp::DeviceItem(0x2000012, 4, 5, 6)});
    files_.Put("/FLASH/ManagerData.mpd", file.Text());
    EXPECT_EQ(PowerUp(), kPowerUpLine + std::string(kStartLoadLine) + P + kEndLoadLine);
    // Power-up moves the manager on to state 1, where a load alone leaves it at 0.
    EXPECT_EQ(manager_.GetState(), 1);
    // Both devices were read from the file, but no point refers to them, so the clean-up removes
    // them.
    EXPECT_EQ(manager_.GetBACnetDevList().GetSize(), 0);
    ASSERT_EQ(g_removed.size(), 2u);  // from the last device to the first
    // The reporter gets the bare instance, 0x12 from 0x2000012, followed by the three values of
    // the device's record.
    EXPECT_EQ(g_removed[0].instance, 0x12);
    EXPECT_EQ(g_removed[0].c, 6);
    EXPECT_EQ(g_removed[1].instance, 0x11);
    EXPECT_EQ(g_removed[1].a, 1);

    // A second call only says so.
    EXPECT_EQ(PowerUp(), kPowerUpLine + std::string("Manager Called PowerUp in IllegalState\n"));
    // The reporter is taken out again so that later tests do not write to this list.
    SetBACnetDevRemovedReporter(nullptr);
}

TEST_F(PowerUpTest, DeviceWithAPointStays) {
    mdp::File file;
    file.devices = Block("BACnetDev", {mdp::DeviceItem(0x2000001), mdp::DeviceItem(0x2000002)});
    files_.Put("/FLASH/ManagerData.mpd", file.Text());
    // The file is loaded without PowerUp, whose clean-up would drop both devices before a point
    // could be attached.
    ASSERT_TRUE(LoadAsItStands().ok);
    TestPoint point(kTypeBACnetAi, 4);
    // Device 1 gets a point and device 2 gets none, so the clean-up must keep exactly one.
    manager_.FindBACnetDevice(1)->AddPoint(&point);
    manager_.RemoveUnusedBACnetDev();
    ASSERT_EQ(manager_.GetBACnetDevList().GetSize(), 1);
    EXPECT_EQ(manager_.FindBACnetDevice(1)->GetPointList().GetSize(), 1);
}

}  // namespace
