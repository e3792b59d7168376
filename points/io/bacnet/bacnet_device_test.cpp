// The BACnet devices and their points over a whole ManagerData.mpd: each
// point joins the point list of its device, and the devices that no point joined are
// removed at start with their history event.  A point whose device
// instance is unset joins no device.
#include <string>
#include <vector>

#include "points/core/loader/manager_data_test_file.h"
#include "points/io/bacnet/bacnet_analog.h"
#include "points/io/bacnet/bacnet_digital.h"
#include "points/io/bacnet/bacnet_multi_state.h"
#include "points/io/bacnet_dev/bacnet_dev.h"
#include "points/kind/analog_test_records.h"
#include "points/kind/binary_test_records.h"

namespace {

using namespace io_test;

// Global because the reporter is a plain function that has no access to the fixture. SetUp empties
// it, so that each test sees just its own removals.
std::vector<int32_t> g_removed;

void NoteRemoved(int32_t instance, int32_t /*value1*/, int32_t /*value2*/, int32_t /*value3*/) {
    g_removed.push_back(instance);
}

class BACnetDeviceTest : public IoPointTest {
protected:
    void SetUp() override {
        IoPointTest::SetUp();
        g_removed.clear();
        SetBACnetDevRemovedReporter(NoteRemoved);
    }
    void TearDown() override {
        // The reporter is withdrawn before the base fixture is torn down, so nothing done there is
        // noted.
        SetBACnetDevRemovedReporter(nullptr);
        IoPointTest::TearDown();
    }

    static std::string Binary(const std::string& tag, int32_t id, int64_t device) {
        BinaryDef def;
        def.tag = tag;
        def.bacnet = true;
        def.output = tag == "BACnetDio";
        def.version = def.output ? 1 : 0;
        def.pcom.id = id;
        // Status object of type 3, command object of type 4 and no alarm object. An input skips
        // the command pair, so the same integers serve both tags.
        def.binary_prop = {device, 3, id, 4, id, 0xffff, -1};
        return def.Body();
    }
    static std::string Ai(int32_t id, int64_t device) {
        AnalogInDef def;
        def.tag = "BACnetAi";
        def.pcom.id = id;
        def.extra = IntSection("BACnetAi", {device, 0, id});
        return def.Body();
    }
    static std::string Ao(int32_t id, int64_t device) {
        AnalogOutDef def;
        def.tag = "BACnetAo";
        def.pcom.id = id;
        def.extra = IntSection("BACnetAo", {device, 1, id});
        return def.Body();
    }
    // Builds the record text by hand: the common section, ten empty texts, then the device and
    // object integers under the tag of the kind wanted.
    static std::string MultiState(const std::string& tag, int32_t id, int64_t device) {
        TextBlockWriter w;
        w.Int(0).Raw(PComSection(PComDef{.id = id, .name = u"", .short_name = u""}));
        w.Head("MsProp", 0).Int(3);
        for (int k = 0; k < 10; ++k) {
            w.Hex(u"", 25);
        }
        w.End("MsProp").Raw(IntSection(tag, {device, 13, id})).End(tag);
        return w.Text();
    }
    // Returns the points in the device's own list order, which the comparisons rely on. An unknown
    // device gives an empty list, the same as a device without points.
    std::vector<CMiraPoint*> PointsOf(int32_t instance) {
        std::vector<CMiraPoint*> points;
        CMdlBACnetDev* device = manager_->FindBACnetDevice(instance);
        if (device != nullptr) {
            const CPntPtrArray list = device->GetPointList();
            for (int32_t k = 0; k < list.GetSize(); ++k) {
                points.push_back(static_cast<CMiraPoint*>(list.GetAt(k)));
            }
        }
        return points;
    }
};

TEST_F(BACnetDeviceTest, DevicesKeepTheirPointsAndUnusedOnesAreRemoved) {
    mdp::File file;
    // Device items hold full identifiers, with type 8 above the 22 instance bits. The last has
    // instance 0x3fffff, which is what -1 would become if it were cut to 22 bits.
    file.devices = mdp::Block("BACnetDev",
                              {mdp::DeviceItem(0x2000005), mdp::DeviceItem(0x2000006),
                               mdp::DeviceItem(0x2000009), mdp::DeviceItem(0x2000000 | 0x3fffff)});
    // Point 15 names its device as 6 | 0x400000; the extra bit lies above the instance and must be
    // dropped, so it joins device 6. Point 16 has the unset instance -1, and point 17 names device
    // 8, which is not in the device list.
    file.points = mdp::Block(
        "BlockPnt",
        {Framed("BACnetDi", Binary("BACnetDi", 11, 5)), Framed("BACnetAi", Ai(12, 5)),
         Framed("BACnetDio", Binary("BACnetDio", 13, 6)), Framed("BACnetAo", Ao(14, 6)),
         Framed("BACnetMi", MultiState("BACnetMi", 15, 6 | 0x400000)),
         Framed("BACnetMo", MultiState("BACnetMo", 16, -1)), Framed("BACnetAi", Ai(17, 8))});
    files_.Put("/FLASH/ManagerData.mpd", file.Text());
    // Captures what loading prints, to keep it out of the test output.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(manager_->LoadManagerData());
    testing::internal::GetCapturedStdout();
    // Must follow the load, because points join their devices while they are loaded; before that,
    // every device would look unused.
    manager_->RemoveUnusedBACnetDev();

    EXPECT_EQ(PointsOf(5),
              (std::vector<CMiraPoint*>{manager_->FindPointById(11), manager_->FindPointById(12)}));
    EXPECT_EQ(PointsOf(6),
              (std::vector<CMiraPoint*>{manager_->FindPointById(13), manager_->FindPointById(14),
                                        manager_->FindPointById(15)}));
    // Device 9 has no point; neither has the device of the highest instance,
    // which a point of an unset instance does not join.
    EXPECT_EQ(manager_->FindBACnetDevice(9), nullptr);
    EXPECT_EQ(manager_->FindBACnetDevice(0x3fffff), nullptr);
    // The removals are reported from the end of the device list to its start, the reverse of the
    // order in the file.
    EXPECT_EQ(g_removed, (std::vector<int32_t>{0x3fffff, 9}));
    EXPECT_EQ(manager_->GetBACnetDevList().GetSize(), 2);

    // A point without its device stays out of every list and still loads.
    auto* orphan = dynamic_cast<CPntBACnetAbst*>(manager_->FindPointById(17));
    ASSERT_NE(orphan, nullptr);
    // The identifier is formed from the record alone, so it is set even though no such device was
    // found.
    EXPECT_EQ(orphan->GetDeviceId(), 0x2000008);
    auto* unset = dynamic_cast<CPntBACnetAbst*>(manager_->FindPointById(16));
    ASSERT_NE(unset, nullptr);
    EXPECT_EQ(unset->GetDeviceId(), -1);
}

}  // namespace
