// The virtual pulse point: its three records and round trips, the failure
// lines, the totals at start against an image of blocks (repair of damaged,
// missing and wrongly sized blocks), the power formula and the integration
// over a fake outdoor unit, the sampling and the Proxy's count.
#include "points/io/virtual_pi/virtual_pi.h"

#include <bit>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/little_endian.h"
#include "managers/bbram/bbram.h"
#include "points/io/virtual_pi/outdoor_current.h"
#include "points/io/virtual_pi/virtual_pi_test_records.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace io_test;

VirtualPiSpec Spec(int32_t id, const std::string& tag = "VirtualPi") {
    VirtualPiSpec spec;
    spec.tag = tag;
    spec.pcom.id = id;
    spec.pcom.port_type = 4;
    spec.pcom.port_no = 1;
    spec.pcom.concent = id % 20;
    spec.vistra = id;
    spec.picom.third = 20;
    spec.picom.scale = 0.1;
    return spec;
}

// An image of named blocks whose check sums a test can spoil: a damaged
// block's reads copy the bytes and fail, as the image's reads do.
class CFakeBlocks : public CVirtualPiBlockStore {
public:
    CFakeBlocks() { SetVirtualPiBlocks(this); }
    ~CFakeBlocks() override { SetVirtualPiBlocks(nullptr); }

    struct FakeBlock {
        std::string name;
        std::vector<uint8_t> bytes;
        bool damaged = false;
    };

    int32_t Find(const char* name) override {
        for (size_t k = 0; k < blocks.size(); ++k) {
            if (blocks[k] && blocks[k]->name == name) {
                return static_cast<int32_t>(k) + 1;
            }
        }
        return -1;
    }
    int32_t Create(const char* name, int32_t size) override {
        const int32_t found = Find(name);
        if (found != -1) {
            return found;
        }
        if (full) {
            return -1;
        }
        blocks.push_back(std::make_unique<FakeBlock>(
            FakeBlock{name, std::vector<uint8_t>(static_cast<size_t>(size), 0)}));
        return static_cast<int32_t>(blocks.size());
    }
    void Delete(const char* name) override {
        const int32_t id = Find(name);
        if (id != -1) {
            blocks[static_cast<size_t>(id - 1)].reset();
            deleted.push_back(name);
        }
    }
    int32_t Size(int32_t id) override {
        FakeBlock* b = At(id);
        return b != nullptr ? static_cast<int32_t>(b->bytes.size()) : -1;
    }
    int32_t Read(int32_t count, int32_t id, void* buffer) override {
        return ReadAt(count, id, 0, buffer);
    }
    int32_t ReadAt(int32_t count, int32_t id, int32_t offset, void* buffer) override {
        FakeBlock* b = At(id);
        if (b == nullptr || offset > static_cast<int32_t>(b->bytes.size())) {
            return -1;
        }
        const int32_t n = std::min(count, static_cast<int32_t>(b->bytes.size()) - offset);
        std::memcpy(buffer, b->bytes.data() + offset, static_cast<size_t>(n));
        return b->damaged ? -1 : n;
    }
    int32_t Write(int32_t id, const void* data, int32_t length) override {
        FakeBlock* b = At(id);
        if (b == nullptr || length < static_cast<int32_t>(b->bytes.size())) {
            return -1;
        }
        std::memcpy(b->bytes.data(), data, b->bytes.size());
        b->damaged = false;
        return static_cast<int32_t>(b->bytes.size());
    }
    int32_t WriteAt(int32_t count, int32_t offset, int32_t id, const void* data) override {
        FakeBlock* b = At(id);
        if (b == nullptr || offset + count > static_cast<int32_t>(b->bytes.size())) {
            return -1;
        }
        std::memcpy(b->bytes.data() + offset, data, static_cast<size_t>(count));
        b->damaged = false;
        ++slot_writes;
        return count;
    }

    FakeBlock* Named(const char* name) {
        const int32_t id = Find(name);
        return id != -1 ? At(id) : nullptr;
    }
    // The block with the total in the slot (the rest zero).
    void Put(const char* name, int32_t offset, double total, int32_t size = kVirtualPiBlockSize) {
        const int32_t id = Create(name, size);
        FakeBlock* b = At(id);
        const uint64_t bits = std::bit_cast<uint64_t>(total);
        PutLE32(b->bytes.data() + offset, static_cast<uint32_t>(bits));
        PutLE32(b->bytes.data() + offset + 4, static_cast<uint32_t>(bits >> 32));
    }
    double Total(const char* name, int32_t offset) {
        FakeBlock* b = Named(name);
        const uint64_t bits = static_cast<uint64_t>(GetLE32(b->bytes.data() + offset)) |
                              static_cast<uint64_t>(GetLE32(b->bytes.data() + offset + 4)) << 32;
        return std::bit_cast<double>(bits);
    }

    std::vector<std::unique_ptr<FakeBlock>> blocks;
    std::vector<std::string> deleted;
    bool full = false;
    int32_t slot_writes = 0;

private:
    FakeBlock* At(int32_t id) {
        if (id < 1 || id > static_cast<int32_t>(blocks.size())) {
            return nullptr;
        }
        return blocks[static_cast<size_t>(id - 1)].get();
    }
};

// Outdoor units of the test and their measured currents.
std::map<CMiraPoint*, float> g_currents;
bool FakeCurrent(CMiraPoint& unit, float& current) {
    auto it = g_currents.find(&unit);
    if (it == g_currents.end()) {
        return false;
    }
    current = it->second;
    return true;
}

class VirtualPiTest : public IoPointTest {
protected:
    void SetUp() override {
        IoPointTest::SetUp();
        SetOutdoorCurrentReader(FakeCurrent);
    }
    void TearDown() override {
        SetOutdoorCurrentReader(nullptr);
        g_currents.clear();
        IoPointTest::TearDown();
    }

    template <class Point = CPntVirtualPiLocal>
    Point* Filed(const VirtualPiSpec& spec) {
        Loaded<Point> loaded = Load<Point>(spec.Body());
        EXPECT_TRUE(loaded.ok) << loaded.out;
        EXPECT_EQ(loaded.out, "");
        return loaded.ok ? loaded.point : nullptr;
    }
    // An outdoor unit at the port and Vistra address, communicating, with
    // the current.
    TestPoint* OutdoorUnit(int32_t id, int32_t port_no, int32_t vistra, float current) {
        auto unit = std::make_unique<TestPoint>(kTypeXrOuter, id);
        unit->At(0, 4, port_no, 60 + id % 60).Vistra(vistra);
        unit->SetCommState(1);
        EXPECT_EQ(manager_->AddXrOuter(unit.get()), 1);
        g_currents[unit.get()] = current;
        return unit.release();
    }
    static int32_t Offset(const VirtualPiSpec& spec) {
        return VirtualPiSlotOffset(spec.pcom.port_no, spec.pcom.concent);
    }

    CFakeBlocks blocks_;
};

TEST_F(VirtualPiTest, EachFormLoadsRegistersAndSavesTheRecordItRead) {
    VirtualPiSpec with_trend = Spec(1);
    with_trend.pcom.trend = 1;
    with_trend.index = 2;
    with_trend.voltage = 415.5;
    with_trend.idle = -0.125;
    for (const VirtualPiSpec& spec : {with_trend, Spec(2, "VirtualPi-P"), Spec(3, "VirtualPi-R")}) {
        SCOPED_TRACE(spec.tag);
        CPntVirtualPi* point =
            FiledFormOf<CPntVirtualPi, CPntVirtualPiLocal, CPntVirtualPiProxy, CPntVirtualPiRemote>(
                spec.tag, spec.Body(), 1);
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->GetType(), 24);
        EXPECT_EQ(point->GetVistraAddress(), spec.pcom.id);
        EXPECT_EQ(manager_->FindVirtualPiById(spec.pcom.id), point);
        EXPECT_EQ(SavedRecord(*point), Framed(spec.tag, spec.Body()));
    }
    auto* first = static_cast<CPntVirtualPiLocal*>(manager_->FindPointById(1));
    EXPECT_NE(first->GetTrendRing(), nullptr);
    EXPECT_FLOAT_EQ(first->GetValues().voltage, 415.5f);
    EXPECT_NE(first->GetSampleTimerId(), -1);
    EXPECT_EQ(static_cast<CPntVirtualPiRemote*>(manager_->FindPointById(3))->GetRunState(), 3);
    EXPECT_NE(static_cast<CPntVirtualPiRemote*>(manager_->FindPointById(3))->GetTimerId(), -1);
    // The Proxy's sample timer stays idle and it touches no block.
    EXPECT_EQ(static_cast<CPntVirtualPiProxy*>(manager_->FindPointById(2))->GetSampleTimerId(), -1);
    EXPECT_EQ(static_cast<CPntVirtualPiProxy*>(manager_->FindPointById(2))->GetBlockIds().main, -1);
}

TEST_F(VirtualPiTest, ConstructorDefaults) {
    CPntVirtualPiLocal point;
    const PiCom_t com = point.GetPiCom();
    EXPECT_EQ(com.divisor, 1);
    EXPECT_EQ(com.value3, 20);
    EXPECT_FLOAT_EQ(com.scale, 0.1f);
    EXPECT_EQ(com.date, 20351231);
    EXPECT_EQ(point.GetVistraAddress(), 1);
    EXPECT_FLOAT_EQ(point.GetValues().voltage, 200.0f);
    EXPECT_EQ(point.GetBlockIds().main, -1);
    EXPECT_EQ(point.GetSampleTimerId(), -1);
}

TEST_F(VirtualPiTest, LoadFailures) {
    struct Case {
        std::string tag;
        std::function<void(VirtualPiSpec&)> change;
        std::string out;
    } cases[] = {
        {"VirtualPi", [](VirtualPiSpec& s) { s.version = 1; }, "Illegal Version of VirtualPi\n"},
        {"VirtualPi", [](VirtualPiSpec& s) { s.entries = 3; }, "PulseData Size Error VirtualPi\n"},
        {"VirtualPi", [](VirtualPiSpec& s) { s.end = ":VirtualPi-P"; },
         "Illegal End Name of VirtualPi\n"},
        {"VirtualPi-P", [](VirtualPiSpec& s) { s.version = 2; },
         "Illegal Version of VirtualPi-P\n"},
        {"VirtualPi-P", [](VirtualPiSpec& s) { s.entries = 5; },
         "PulseData Size Error VirtualPi-P\n"},
        {"VirtualPi-P", [](VirtualPiSpec& s) { s.end = ":VirtualPi"; },
         "Illegal End Name of VirtualPi-P\n"},
        {"VirtualPi-R", [](VirtualPiSpec& s) { s.version = 1; },
         "Illegal Version of VirtualPi-R\n"},
        {"VirtualPi-R", [](VirtualPiSpec& s) { s.end = ":VirtualPi"; },
         "Illegal End Name of VirtualPi-R\n"},
        // Guard: an entry index outside 0..3 is refused.
        {"VirtualPi", [](VirtualPiSpec& s) { s.index = 4; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        VirtualPiSpec spec = Spec(9, c.tag);
        c.change(spec);
        Loaded<CPntVirtualPi> loaded =
            LoadFormOf<CPntVirtualPi, CPntVirtualPiLocal, CPntVirtualPiProxy, CPntVirtualPiRemote>(
                c.tag, spec.Body(), 1);
        EXPECT_FALSE(loaded.ok);
        EXPECT_EQ(loaded.out, c.out);
        EXPECT_FALSE(IsFiled(loaded.point));
    }
}

TEST_F(VirtualPiTest, RefusedRegistrationNamesTheForm) {
    ASSERT_NE(Filed(Spec(10)), nullptr);
    for (const auto& [tag, line] : {std::pair{"VirtualPi", "Could not Add to Manager VirtualPi\n"},
                                    {"VirtualPi-P", "Could not Add to Manager VirtualPi-P\n"},
                                    {"VirtualPi-R", "Could not Add to Manager VirtualPi-R\n"}}) {
        ExpectRefusedTwin<CPntVirtualPi, CPntVirtualPiLocal, CPntVirtualPiProxy,
                          CPntVirtualPiRemote>(tag, Spec(10, tag).Body(), line);
    }
}

TEST_F(VirtualPiTest, TotalsAtStart) {
    struct Case {
        const char* what;
        std::function<void(CFakeBlocks&, int32_t offset)> image;
        double total;
        int32_t count;
        double main_after;
        double sub_after;
    } cases[] = {
        {"both good, main wins",
         [](CFakeBlocks& b, int32_t o) {
             b.Put(kVirtualPiSubBlock, o, 5.0);
             b.Put(kVirtualPiMainBlock, o, 12.34);
         },
         12.34, 123, 12.34, 5.0},
        {"12.36 rounds up",
         [](CFakeBlocks& b, int32_t o) {
             b.Put(kVirtualPiSubBlock, o, 12.36);
             b.Put(kVirtualPiMainBlock, o, 12.36);
         },
         12.36, 124, 12.36, 12.36},
        {"missing blocks are made", [](CFakeBlocks&, int32_t) {}, 0.0, 0, 0.0, 0.0},
        {"a missing main is filled from the sub",
         [](CFakeBlocks& b, int32_t o) { b.Put(kVirtualPiSubBlock, o, 7.5); }, 7.5, 75, 7.5, 7.5},
        {"a damaged main is repaired from the sub",
         [](CFakeBlocks& b, int32_t o) {
             b.Put(kVirtualPiSubBlock, o, 3.0);
             b.Put(kVirtualPiMainBlock, o, 99.0);
             b.Named(kVirtualPiMainBlock)->damaged = true;
         },
         3.0, 30, 3.0, 3.0},
        {"a damaged sub is repaired from the main",
         [](CFakeBlocks& b, int32_t o) {
             b.Put(kVirtualPiSubBlock, o, 99.0);
             b.Named(kVirtualPiSubBlock)->damaged = true;
             b.Put(kVirtualPiMainBlock, o, 4.25);
         },
         4.25, 43, 4.25, 4.25},
        {"both damaged give 0.0 and are zeroed",
         [](CFakeBlocks& b, int32_t o) {
             b.Put(kVirtualPiSubBlock, o, 8.0);
             b.Put(kVirtualPiMainBlock, o, 9.0);
             b.Named(kVirtualPiSubBlock)->damaged = true;
             b.Named(kVirtualPiMainBlock)->damaged = true;
         },
         0.0, 0, 0.0, 0.0},
        {"a sub of 320 bytes is deleted and made again from the main",
         [](CFakeBlocks& b, int32_t o) {
             b.Put(kVirtualPiSubBlock, o, 1.0, 320);
             b.Put(kVirtualPiMainBlock, o, 6.0);
         },
         6.0, 60, 6.0, 6.0},
    };
    int32_t id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFakeBlocks blocks;
        const VirtualPiSpec spec = Spec(++id);
        c.image(blocks, Offset(spec));
        CPntVirtualPiLocal* point = Filed(spec);
        ASSERT_NE(point, nullptr);
        EXPECT_DOUBLE_EQ(point->GetTotal(), c.total);
        EXPECT_EQ(point->GetCount(), c.count);
        ASSERT_NE(blocks.Named(kVirtualPiMainBlock), nullptr);
        ASSERT_NE(blocks.Named(kVirtualPiSubBlock), nullptr);
        EXPECT_EQ(blocks.Named(kVirtualPiSubBlock)->bytes.size(), 640u);
        EXPECT_DOUBLE_EQ(blocks.Total(kVirtualPiMainBlock, Offset(spec)), c.main_after);
        EXPECT_DOUBLE_EQ(blocks.Total(kVirtualPiSubBlock, Offset(spec)), c.sub_after);
        EXPECT_FALSE(blocks.Named(kVirtualPiMainBlock)->damaged);
        EXPECT_FALSE(blocks.Named(kVirtualPiSubBlock)->damaged);
    }
}

TEST_F(VirtualPiTest, TotalsThatNeverReachTheCountUnchecked) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double total;
        int32_t count;
    } cases[] = {{nan, 0},
                 {-3.0, 0},
                 {1e300, std::numeric_limits<int32_t>::max()},
                 {std::numeric_limits<double>::infinity(), std::numeric_limits<int32_t>::max()},
                 {0.04, 0},
                 {0.05, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(VirtualPiCountOfTotal(c.total), c.count) << c.total;
    }
    // A stored NaN total loads without a conversion fault.
    const VirtualPiSpec spec = Spec(30);
    blocks_.Put(kVirtualPiSubBlock, Offset(spec), nan);
    blocks_.Put(kVirtualPiMainBlock, Offset(spec), nan);
    CPntVirtualPiLocal* point = Filed(spec);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetCount(), 0);
}

TEST_F(VirtualPiTest, WithoutASlotNoBlockIsTouched) {
    VirtualPiSpec port4 = Spec(31);
    port4.pcom.port_no = 4;
    VirtualPiSpec addr20 = Spec(32);
    addr20.pcom.concent = 20;
    VirtualPiSpec negative = Spec(33);
    negative.pcom.port_no = -1;
    for (const VirtualPiSpec& spec : {port4, addr20, negative}) {
        CPntVirtualPiLocal* point = Filed(spec);
        ASSERT_NE(point, nullptr);
        EXPECT_DOUBLE_EQ(point->GetTotal(), 0.0);
    }
    EXPECT_TRUE(blocks_.blocks.empty());
}

TEST_F(VirtualPiTest, AnImageWithoutRoomLeavesTheTotalOfTheOtherBlock) {
    const VirtualPiSpec spec = Spec(34);
    blocks_.Put(kVirtualPiSubBlock, Offset(spec), 2.5);
    blocks_.full = true;
    CPntVirtualPiLocal* point = Filed(spec);
    ASSERT_NE(point, nullptr);
    EXPECT_DOUBLE_EQ(point->GetTotal(), 2.5);
    EXPECT_EQ(blocks_.Named(kVirtualPiMainBlock), nullptr);
}

TEST_F(VirtualPiTest, TheBatteryBackedImageHoldsTheTotals) {
    ScratchDir dir;
    WorkingDirScope cwd(dir.path());
    BbramLoadImage();  // no file: an empty image
    SetVirtualPiBlocks(nullptr);
    ASSERT_NE(BbramCreate(kVirtualPiSubBlock, 320), -1);
    CPntVirtualPiLocal* point = Filed(Spec(35));
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(BbramSize(BbramFind(kVirtualPiSubBlock)), 640);
    EXPECT_EQ(BbramSize(BbramFind(kVirtualPiMainBlock)), 640);
    EXPECT_EQ(point->GetBlockIds().main, BbramFind(kVirtualPiMainBlock));
    BbramDelete(kVirtualPiMainBlock);
    BbramDelete(kVirtualPiSubBlock);
    SetVirtualPiBlocks(&blocks_);
}

TEST_F(VirtualPiTest, PowerOfOneMinute) {
    struct Case {
        double voltage;
        double idle;
        float current;
        double energy;
    } cases[] = {
        {200.0, 0.0, 10.0f, 200.0 * 10.0 * 1.732 * 0.92 / 1000.0 / 60.0},
        {200.0, 1.5, 0.0f, 1.5 / 60.0},
        {200.0, -5.0, 10.0f, 0.0},  // a negative power adds nothing
        {200.0, 0.0, std::numeric_limits<float>::quiet_NaN(), 0.0},
    };
    int32_t id = 40;
    for (const Case& c : cases) {
        VirtualPiSpec spec = Spec(++id);
        spec.voltage = c.voltage;
        spec.idle = c.idle;
        CPntVirtualPiLocal* point = Filed(spec);
        ASSERT_NE(point, nullptr);
        EXPECT_NEAR(point->PowerPerMinute(c.current), c.energy, 1e-9) << c.current;
    }
    EXPECT_NEAR(200.0 * 10.0 * 1.732 * 0.92 / 1000.0 / 60.0, 0.0531147, 1e-7);
}

TEST_F(VirtualPiTest, SamplingAndIntegrationOverAnOutdoorUnit) {
    const VirtualPiSpec spec = Spec(50);
    CPntVirtualPiLocal* point = Filed(spec);
    ASSERT_NE(point, nullptr);
    const int32_t timer = point->GetSampleTimerId();
    // Before the unit is linked the sampling reports no communication.
    point->OnTimer(timer);
    EXPECT_EQ(point->GetCommState(), -1);
    TestPoint* unit = OutdoorUnit(51, 1, 50, 10.0f);
    OutdoorUnit(52, 2, 50, 99.0f);  // another port
    point->LinkOutdoorUnit();
    EXPECT_EQ(point->GetOutdoorUnit(), unit);
    point->OnTimer(timer);
    EXPECT_EQ(point->GetSampleTimerId(), timer);  // it stays armed
    EXPECT_EQ(point->GetCurrentValid(), 1);
    EXPECT_FLOAT_EQ(point->GetLastCurrent(), 10.0f);
    EXPECT_EQ(point->GetCommState(), 1);
    EXPECT_EQ(point->IsCountValid(), 1);
    // 0.0531147 kWh a minute: the count moves to 1 at the second minute,
    // and the blocks are written only then.
    point->Accumulate();
    EXPECT_EQ(point->GetCount(), 1);  // 0.053 rounds to one tenth
    EXPECT_EQ(blocks_.slot_writes, 2);
    point->Accumulate();
    EXPECT_EQ(point->GetCount(), 1);
    EXPECT_EQ(blocks_.slot_writes, 2);
    point->Accumulate();
    EXPECT_EQ(point->GetCount(), 2);
    EXPECT_EQ(blocks_.slot_writes, 4);
    EXPECT_NEAR(blocks_.Total(kVirtualPiMainBlock, Offset(spec)), 3 * 0.0531147, 1e-6);
    EXPECT_NEAR(blocks_.Total(kVirtualPiSubBlock, Offset(spec)), 3 * 0.0531147, 1e-6);
    // A unit that stops communicating: no current, and the point follows it.
    unit->SetCommState(0);
    point->OnTimer(timer);
    EXPECT_EQ(point->GetCurrentValid(), 0);
    EXPECT_EQ(point->GetCommState(), 0);
    point->Accumulate();
    EXPECT_NEAR(point->GetTotal(), 3 * 0.0531147, 1e-6);
    // Another timer's id is not the sample timer's.
    unit->SetCommState(1);
    point->OnTimer(timer + 1000);
    EXPECT_EQ(point->GetCommState(), 0);
}

TEST_F(VirtualPiTest, NoCurrentWithoutAReaderOrWithDataControlOff) {
    CPntVirtualPiLocal* point = Filed(Spec(60));
    ASSERT_NE(point, nullptr);
    TestPoint* unit = OutdoorUnit(61, 1, 60, 10.0f);
    point->LinkOutdoorUnit();
    unit->PCom().data_ctrl_off = 1;
    point->OnTimer(point->GetSampleTimerId());
    EXPECT_EQ(point->GetCurrentValid(), 0);
    EXPECT_EQ(point->GetCommState(), 1);
    unit->PCom().data_ctrl_off = 0;
    SetOutdoorCurrentReader(nullptr);
    point->OnTimer(point->GetSampleTimerId());
    EXPECT_EQ(point->GetCurrentValid(), 0);
    point->Accumulate();
    EXPECT_DOUBLE_EQ(point->GetTotal(), 0.0);
}

TEST_F(VirtualPiTest, PresetChangesNothingAndEntriesCloseAsThePulseInputsDo) {
    VirtualPiSpec spec = Spec(62);
    spec.picom.count = 7;
    CPntVirtualPiLocal* point = Filed(spec);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetCount(), 0);  // the total gives the count
    point->SetCount(9);
    point->PresetCount(100);
    EXPECT_EQ(point->GetCount(), 9);
    point->CloseDailyData(kNow, 1);
    EXPECT_TRUE(point->GetPulseEntry(0) == (PulseData_t{kNow, 9}));
    EXPECT_EQ(point->GetPulseIndex(), 1);
}

TEST_F(VirtualPiTest, ProxyTakesTheSubUnitsCountAndFollowsTheLink) {
    VirtualPiSpec spec = Spec(63, "VirtualPi-P");
    spec.pcom.mira_no = 2;
    spec.picom.count = 40;
    CPntVirtualPiProxy* point = Filed<CPntVirtualPiProxy>(spec);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetCount(), 0);
    point->OnRemoteCount({1, 77});
    EXPECT_EQ(point->GetCount(), 77);
    point->OnRemoteCount({2, 5});
    EXPECT_EQ(point->GetCount(), 77);
    point->OnRemoteState(1);
    point->OnUnitLinkRestored();
    EXPECT_EQ(point->GetCommState(), 1);
    point->OnUnitLinkLost(2, 0);
    EXPECT_EQ(point->GetCommState(), 0);
}

TEST_F(VirtualPiTest, RemoteTimerReportsNoCommunication) {
    CPntVirtualPiRemote* point = Filed<CPntVirtualPiRemote>(Spec(64, "VirtualPi-R"));
    ASSERT_NE(point, nullptr);
    point->OnCommValue(1);
    point->OnTimer(point->GetTimerId());
    EXPECT_EQ(point->GetCommState(), 0);
    EXPECT_NE(blocks_.Named(kVirtualPiMainBlock), nullptr);
}

TEST_F(VirtualPiTest, FactoryMakesEachFormOnItsUnit) {
    ExpectFactoryMakes("VirtualPi", Spec(70).Body(), 0, 70, IsForm<CPntVirtualPiLocal>);
    ExpectFactoryMakes("VirtualPi-P", Spec(71, "VirtualPi-P").Body(), 0, 71,
                       IsForm<CPntVirtualPiProxy>);
    ExpectFactoryMakes("VirtualPi-R", Spec(72, "VirtualPi-R").Body(), 1, 72,
                       IsForm<CPntVirtualPiRemote>);
}

TEST_F(VirtualPiTest, ManagementPointElementHasTheFixedPortTypeAndTheVistraAddress) {
    CPntVirtualPiRemote* point = Filed<CPntVirtualPiRemote>(Spec(73, "VirtualPi-R"));
    ASSERT_NE(point, nullptr);
    const std::string xml = MgmtPointXml(*point);
    EXPECT_NE(xml.find("<port-type>07</port-type>\r\n"), std::string::npos) << xml;
    const std::string tail =
        "<mgmtpt-subtype>0</mgmtpt-subtype>\r\n<vistra-addr>73</vistra-addr>\r\n"
        "</management-point>\r\n";
    ASSERT_GE(xml.size(), tail.size());
    EXPECT_EQ(xml.substr(xml.size() - tail.size()), tail);
}

}  // namespace
