// The controller pulse input: its three forms loaded from records of the
// test writer, the saver's round trip, the divisor guard, the pulse
// entries, the totals in the battery-backed
// value slots (restore, preset, refresh, the Remote's registration) and the
// Proxy's preset message.
#include "points/io/core_pi/core_pi.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "points/kind/io_point_test_support.h"
#include "stores/bbram/bbram.h"
#include "stores/bbram/bbram_layout.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace io_test;

// The source of one record in text form. The defaults make a record that loads; a test changes
// single fields and Body writes them in the order the loader reads them.
struct PulseDef {
    std::string tag = "Pi";
    int64_t version = 0;
    PComDef pcom;
    PiComDef picom;
    // The number of pulse entries, which must be 4 to load. It matches the eight integers of
    // pulse, two for each entry.
    int64_t count = 4;
    // The place of the next entry to write, so the newest entry is the one before it: index 2
    // means entry 1 is the newest.
    int64_t index = 0;
    std::vector<int64_t> pulse = std::vector<int64_t>(8, 0);
    std::string ring;  // empty: a ring of zeros when the trend flag is 1
    std::string end;   // empty: ":" and the tag

    std::string Body() const {
        TextBlockWriter w;
        w.Int(version).Raw(PComSection(pcom)).Raw(PiComSection(picom));
        // A Remote record has neither pulse entries nor a trend ring, so for "Pi-R" the fields
        // count, index, pulse and ring have no effect on the text.
        if (tag != "Pi-R") {
            w.Int(count).Int(index).Raw(IntSection("P", pulse));
            if (pcom.trend == 1) {
                w.Raw(ring.empty() ? RingSection("PT", 0, 0, 0) : ring);
            }
        }
        if (end.empty()) {
            w.End(tag);
        } else {
            w.Line(end);
        }
        return w.Text();
    }
};

class CorePiTest : public IoPointTest {
protected:
    void SetUp() override {
        IoPointTest::SetUp();
        // The slots outlive a single test, so totals left by an earlier one would otherwise show
        // up as counts here.
        for (int32_t slot = 0; slot < 32; ++slot) {
            BbramStoreValue(slot, 0);
        }
    }

    // The port number also picks the battery-backed slot that holds the total: port 4 uses slot 4.
    // Tests that read or write a slot therefore pass the port they mean.
    static PulseDef Def(const std::string& tag, int32_t id, int32_t port_no = 4) {
        PulseDef def;
        def.tag = tag;
        def.pcom.id = id;
        def.pcom.port_type = 1;
        def.pcom.port_no = port_no;
        def.pcom.concent = id;
        def.pcom.name = u"Meter";
        return def;
    }

    // Returns the outcome with the printed text, so a test can look at a load that fails. The
    // default of 1 for periodic makes a Remote take its count from the slot rather than from the
    // record.
    Loaded<CPntCorePi> LoadForm(const PulseDef& def, int32_t periodic = 1) {
        return LoadFormOf<CPntCorePi, CPntCorePiLocal, CPntCorePiProxy, CPntCorePiRemote>(
            def.tag, def.Body(), periodic);
    }
    // For tests that need a point already filed in the manager; they check the result against null
    // before using it.
    CPntCorePi* FiledForm(const PulseDef& def, int32_t periodic = 1) {
        return FiledFormOf<CPntCorePi, CPntCorePiLocal, CPntCorePiProxy, CPntCorePiRemote>(
            def.tag, def.Body(), periodic);
    }
};

TEST_F(CorePiTest, FormsLoadRegisterAndAnswer) {
    struct Case {
        const char* tag;
        RunState run_state;
        int32_t comm_state;
        bool restore_armed;
    } cases[] = {{"Pi", RunState::kDataBeforeStart, -1, true},
                 {"Pi-P", RunState::kConstructed, -1, false},
                 {"Pi-R", RunState::kRunning, 1, true}};
    int32_t id = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        PulseDef def = Def(c.tag, ++id);
        def.picom = PiComDef{10, 12, 60, 0.5, 20301231, u"kWh"};
        // The slot holds 120 and the divisor is 10, so the Remote, which restores while loading,
        // gets 120 / 10 = 12. That equals the record's count, which the other two forms keep, so
        // one expectation fits all three.
        BbramStoreValue(4, 120);
        CPntCorePi* point = FiledForm(def);
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->GetType(), 5);
        EXPECT_EQ(point->GetId(), id);
        EXPECT_EQ(manager_->FindPointById(id), point);
        EXPECT_EQ(point->IsCountValid(), 1);
        EXPECT_EQ(point->GetCount(), 12);
        const PiCom_t picom = point->GetPiCom();
        EXPECT_EQ(picom.divisor, 10);
        EXPECT_FLOAT_EQ(picom.scale, 0.5f);
        EXPECT_EQ(std::u16string(picom.unit_text), u"kWh");
        EXPECT_EQ(point->GetRunState(), c.run_state);
        EXPECT_EQ(CommStateNumber(point->GetCommState()), c.comm_state);
        // The Proxy arms no restore timer and keeps the id -1, while an armed timer has an id
        // above 0.
        EXPECT_EQ(point->GetRestoreTimerId() > 0, c.restore_armed);
        manager_->Clear();
    }
}

TEST_F(CorePiTest, ConstructorDefaults) {
    CPntCorePiLocal point;
    const PiCom_t picom = point.GetPiCom();
    // The default divisor is 1, not 0, since totals are divided by it.
    EXPECT_TRUE(picom == (PiCom_t{1, 0, 60, 1.0f, 20351231, {u'-', u'-', u'-'}}));
    EXPECT_EQ(point.GetRestoreTimerId(), -1);
    EXPECT_EQ(point.GetPulseIndex(), 0);
}

TEST_F(CorePiTest, SaverWritesTheRecordItRead) {
    for (const char* tag : {"Pi", "Pi-P", "Pi-R"}) {
        SCOPED_TRACE(tag);
        PulseDef def = Def(tag, 6);
        def.pcom.trend = 1;
        // On this load the Remote stores 42 * 100 = 4200 in its slot and reads 4200 / 100 = 42
        // back. With periodic 1 the cleared slot would give 0 and the saved record would differ
        // from the one read.
        def.picom = PiComDef{100, 42, 5, 12.25, 20251231, u"m3"};
        // Index 1 makes entry 0 the newest. It is dated two hours before now, so the time check at
        // load clears nothing and the entries come back unchanged.
        def.index = 1;
        def.pulse = {kNow - 7200, 40, 1, 1, 1, 1, -3, 0};
        def.ring = RingSection("PT", 17, kNow - 600, 40);
        // A power-down save: the record's count goes to the slot and back.
        CPntCorePi* point = FiledForm(def, 0);
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(SavedRecord(*point), Framed(tag, def.Body()));
        manager_->Clear();
    }
}

TEST_F(CorePiTest, ADivisorBelowOneOrABrokenTrendFailsTheLoad) {
    struct Case {
        const char* tag;
        std::function<void(PulseDef&)> change;
        std::string out;
    } cases[] = {
        // Guard: the divisor divides the totals.
        {"Pi", [](PulseDef& s) { s.picom.divisor = 0; }, ""},
        {"Pi-R", [](PulseDef& s) { s.picom.divisor = -3; }, ""},
        {"Pi",
         [](PulseDef& s) {
             // The ring is read only when the trend flag is 1, so the flag must be set for the
             // broken section to matter.
             s.pcom.trend = 1;
             s.ring = IntSection("PT", {}, 1);
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        PulseDef def = Def(c.tag, 9);
        c.change(def);
        Loaded<CPntCorePi> loaded = LoadForm(def);
        EXPECT_FALSE(loaded.ok);
        EXPECT_EQ(loaded.out, c.out);
        EXPECT_FALSE(IsFiled(loaded.point));
        // A bad record is an ordinary refused load: it reports false and files no point, but makes
        // no fatal call.
        EXPECT_EQ(fatal_calls_, 0);
    }
}

TEST_F(CorePiTest, IndexIsKeptBeforeTheCountIsTested) {
    PulseDef def = Def("Pi", 9);
    def.count = 5;
    // The loader stores the index 3 before it refuses the count of 5, so the value can be seen on
    // the point although the load fails.
    def.index = 3;
    Loaded<CPntCorePi> loaded = LoadForm(def);
    EXPECT_FALSE(loaded.ok);
    EXPECT_EQ(loaded.point->GetPulseIndex(), 3);
}

TEST_F(CorePiTest, RefusedRegistrationNamesTheForm) {
    for (const char* tag : {"Pi", "Pi-P", "Pi-R"}) {
        SCOPED_TRACE(tag);
        // The first point takes id 3 on port 1. The twin uses port 2, so only the shared id can
        // cause the refusal, whichever form the twin has.
        ASSERT_NE(FiledForm(Def("Pi", 3, 1)), nullptr);
        Loaded<CPntCorePi> twin = LoadForm(Def(tag, 3, 2));
        EXPECT_FALSE(twin.ok);
        // The first line comes from the add rule, which is the same for all three forms. The
        // second is the form's own text and is the one that names it.
        EXPECT_EQ(twin.out, "Dup ID CPntManager::AddCorePi\nCould not Add to Manager " +
                                std::string(tag) + "\n");
        manager_->Clear();
    }
}

TEST_F(CorePiTest, ClosingADayFillsThePulseEntriesAndTheRing) {
    PulseDef def = Def("Pi", 10);
    def.pcom.trend = 1;
    def.picom.count = 7;
    CPntCorePi* point = FiledForm(def);
    ASSERT_NE(point, nullptr);
    // Writes {1000, 7} to pulse entry 0 and to ring entry 0. The second close at 1000 replaces the
    // pulse entry with count 8, but the ring does not merge equal times and takes {1000, 8} as its
    // entry 1.
    point->CloseDailyData(1000, 0);
    point->SetCount(8);
    point->CloseDailyData(1000, 0);
    EXPECT_EQ(point->GetPulseIndex(), 1) << "the same time writes the newest entry again";
    EXPECT_TRUE(point->GetPulseEntry(0) == (PulseData_t{1000, 8}));
    point->CloseDailyData(2000, 1);
    point->CloseDailyData(3000, 0);
    point->CloseDailyData(4000, 0);
    // The closes at 2000, 3000 and 4000 fill entries 1, 2 and 3. The index then wraps from 3 to 0,
    // so the next close would overwrite the oldest entry.
    EXPECT_EQ(point->GetPulseIndex(), 0);
    EXPECT_TRUE(point->GetPulseEntry(3) == (PulseData_t{4000, 8}));
    const TrendRing_t* ring = point->GetTrendRing();
    ASSERT_NE(ring, nullptr);
    // Four of the five closes had flag 0 and each added one ring entry, at places 0 to 3. The
    // close at 2000 is missing, which is why entry 2 carries the time 3000.
    EXPECT_EQ(ring->position, 4) << "the close with flag 1 leaves the ring alone";
    EXPECT_TRUE(ring->entries[1] == (TrendEntry_t{1000, 8}));
    EXPECT_TRUE(ring->entries[2] == (TrendEntry_t{3000, 8}));
    point->AddTrendSample(5000);
    EXPECT_TRUE(ring->entries[4] == (TrendEntry_t{5000, 8}));
}

TEST_F(CorePiTest, NewestEntryDatedAfterNowIsClearedAtLoad) {
    struct Case {
        // Both sides of the limit: an entry 600 seconds ahead of the clock is kept, one 601
        // seconds ahead is cleared.
        int32_t after_now;
        bool cleared;
    } cases[] = {{600, false}, {601, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after_now);
        PulseDef def = Def("Pi-P", 11);
        def.index = 2;
        // Entry 0 lies one hour before kNow and entry 1 is written as 1 hour after it, which puts
        // entry 1 exactly at kNow.
        def.pulse = {kNow - 3600, 5, 1, 0, 0, 0, 0, 0};
        // Entry 1 is the newest; its time is written in whole hours from
        // entry 0, so the clock stands where the entry falls.
        now_ = kNow - c.after_now;
        CPntCorePi* point = FiledForm(def);
        ASSERT_NE(point, nullptr);
        // Clearing the newest entry also steps the index back from 2 to 1, so the next close
        // reuses its place.
        EXPECT_EQ(point->GetPulseIndex(), c.cleared ? 1 : 2);
        EXPECT_EQ(point->GetPulseEntry(1).time, c.cleared ? 0 : kNow);
        // The next case loads the same id 11 and would be refused as a duplicate if this point
        // stayed filed.
        manager_->Clear();
    }
}

TEST_F(CorePiTest, RemoteTakesItsCountFromTheSlotOrGivesItToTheSlot) {
    struct Case {
        int32_t periodic;
        uint64_t slot_before;
        uint64_t slot_after;
        // With periodic 0 the record's count 7 is stored as 7 * 10 = 70 and replaces the 95. With
        // periodic 1 the slot keeps 95 and the count is 95 / 10 = 9, the remainder dropped. In the
        // last case 0x500000000 / 10 is 0x80000000, which read as a signed 32-bit number is
        // INT32_MIN.
        int32_t count;
    } cases[] = {{0, 95, 70, 7},
                 {1, 95, 95, 9},
                 // A count beyond 32 bits is cut to them.
                 {1, 0x500000000ull, 0x500000000ull, INT32_MIN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.periodic);
        PulseDef def = Def("Pi-R", 12, 5);
        def.picom.divisor = 10;
        def.picom.count = 7;
        BbramStoreValue(5, c.slot_before);
        CPntCorePi* point = FiledForm(def, c.periodic);
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(BbramLoadValue(5), c.slot_after);
        EXPECT_EQ(point->GetCount(), c.count);
        manager_->Clear();
    }
}

TEST_F(CorePiTest, RestoreTimerReadsTheTotal) {
    PulseDef def = Def("Pi", 13, 6);
    def.picom.divisor = 10;
    auto* point = static_cast<CPntCorePiLocal*>(FiledForm(def));
    ASSERT_NE(point, nullptr);
    // The slot changes only after the load, so a count of 9 can come from nothing but the timer.
    BbramStoreValue(6, 95);
    const int32_t timer = point->GetRestoreTimerId();
    // An id that is not the point's restore timer must leave the count alone.
    point->OnTimer(timer + 1);
    EXPECT_EQ(point->GetCount(), 0);
    point->OnTimer(timer);
    EXPECT_EQ(point->GetCount(), 9);
    EXPECT_EQ(point->GetRestoreTimerId(), timer) << "stays armed";

    PulseDef off = Def("Pi", 14, 7);
    off.pcom.data_ctrl_off = 1;
    off.picom.count = 3;
    auto* quiet = static_cast<CPntCorePiLocal*>(FiledForm(off));
    ASSERT_NE(quiet, nullptr);
    BbramStoreValue(7, 50);
    // Each point has a timer of its own, so the call below really passes the quiet point's id and
    // only data control can stop the restore.
    EXPECT_NE(quiet->GetRestoreTimerId(), timer);
    quiet->OnTimer(quiet->GetRestoreTimerId());
    EXPECT_EQ(quiet->GetCount(), 3) << "data control off";

    PulseDef beyond = Def("Pi-R", 15, 40);
    beyond.picom.count = 3;
    // Periodic 0 would normally carry the record's 3 through the slot and back. Without a slot the
    // total is lost and the restore reads 0.
    CPntCorePi* remote = FiledForm(beyond, 0);
    ASSERT_NE(remote, nullptr);
    EXPECT_EQ(remote->GetCount(), 0) << "port-no 40 has no slot";
}

TEST_F(CorePiTest, SlotWhoseSumsFailBothGivesCountZero) {
    ScratchDir dir;
    // The image is loaded by its bare name from the working directory, so the scope must be in
    // place before BbramLoadImage runs.
    WorkingDirScope cwd(dir.path());
    std::string image(bbram::kImageSize, '\0');
    std::memcpy(image.data(), "QUELOR03", 8);
    // The place of slot 8, the one that port 8 below uses.
    const size_t slot = bbram::kValueSlotsOffset + 8 * bbram::kValueSlotSize;
    image[slot] = 9;      // copy 1 holds 9, its sum says 0
    image[slot + 8] = 9;  // copy 2 the same
    dir.Write("BBRAM.dat", image);
    BbramLoadImage();

    PulseDef def = Def("Pi-R", 16, 8);
    def.picom.count = 4;
    CPntCorePi* point = FiledForm(def, 1);
    ASSERT_NE(point, nullptr);
    // Neither the 9 in the two copies nor the record's 4 is taken when both sums fail.
    EXPECT_EQ(point->GetCount(), 0);
}

TEST_F(CorePiTest, PresetAndRefreshWriteTheTotal) {
    PulseDef def = Def("Pi", 17, 9);
    def.picom.divisor = 10;
    def.picom.count = 2;
    auto* point = static_cast<CPntCorePiLocal*>(FiledForm(def));
    ASSERT_NE(point, nullptr);
    // After loading, a Local is only at kDataBeforeStart, so the preset returns before touching
    // the count or the slot.
    point->PresetCount(4);
    EXPECT_EQ(point->GetCount(), 2) << "not running";
    EXPECT_EQ(BbramLoadValue(9), 0u);
    point->StartRun();
    point->PresetCount(-4);
    EXPECT_EQ(point->GetCount(), -4);
    // -4 * 10 = -40 is stored sign-extended to 64 bits, so a negative count survives the trip
    // through the unsigned slot.
    EXPECT_EQ(BbramLoadValue(9), uint64_t(-40));

    point->SetCount(0x30001);
    point->RefreshState();
    EXPECT_EQ(BbramLoadValue(9), uint64_t(uint32_t(0x30001 * 10)));

    PulseDef wide = Def("Pi", 18, 10);
    wide.picom.divisor = 0x10000;
    auto* big = static_cast<CPntCorePiLocal*>(FiledForm(wide));
    ASSERT_NE(big, nullptr);
    // 0x30001 * 0x10000 is 0x300010000. RefreshState keeps the low 32 bits, 0x10000, while the
    // preset below stores the whole product.
    big->SetCount(0x30001);
    big->RefreshState();
    EXPECT_EQ(BbramLoadValue(10), 0x10000u) << "a 32-bit product, high half 0";
    big->StartRun();
    big->PresetCount(0x30001);
    EXPECT_EQ(BbramLoadValue(10), 0x300010000ull) << "a 64-bit product";

    CPntCorePi* remote = FiledForm(Def("Pi-R", 19, 11));
    ASSERT_NE(remote, nullptr);
    // A Remote has no test of the run state, so the preset works straight after loading.
    remote->PresetCount(6);
    EXPECT_EQ(remote->GetCount(), 6);
    EXPECT_EQ(BbramLoadValue(11), 6u);
    remote->CloseDailyData(1000, 0);
    EXPECT_EQ(remote->GetPulseIndex(), 0) << "the Remote keeps no entries";
    EXPECT_TRUE(remote->GetDailyData(0) == DailyData_t{});
}

TEST_F(CorePiTest, ProxyPresetAsksTheSubUnit) {
    PulseDef def = Def("Pi-P", 20);
    def.pcom.mira_no = 2;
    def.picom.count = 5;
    auto* point = static_cast<CPntCorePiProxy*>(FiledForm(def));
    ASSERT_NE(point, nullptr);
    // The preset is refused on both grounds, so no message may be posted.
    point->PresetCount(8);
    EXPECT_TRUE(channels_.messages.empty()) << "not running, no communication";

    // Restoring the link brings normal communication, but leaves the point at kDataBeforeStart.
    // StartRun is still needed before a preset is passed on.
    point->OnUnitLinkRestored();
    EXPECT_EQ(point->GetRunState(), RunState::kDataBeforeStart);
    EXPECT_EQ(point->GetLinkFlag(), 1);
    point->StartRun();
    point->PresetCount(8);
    const std::vector<PostedMessage> sent = Posted(TaskChannel::kProxyRequest);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].unit, 2);
    EXPECT_EQ(sent[0].Int(0), 32);
    // The message number is at byte 4, the point's id at byte 8, the time at byte 12 and the
    // requested count at byte 16.
    EXPECT_EQ(sent[0].Int(4), 108);
    EXPECT_EQ(sent[0].Int(8), 20);
    EXPECT_EQ(sent[0].Int(12), kNow);
    EXPECT_EQ(sent[0].Int(16), 8);
    // Asking does not change the Proxy's own count; it waits for the sub unit's record.
    EXPECT_EQ(point->GetCount(), 5);

    point->OnRemoteCount(PiCountRecord_t{2, 9});
    EXPECT_EQ(point->GetCount(), 5);
    point->OnRemoteCount(PiCountRecord_t{1, 9});
    EXPECT_EQ(point->GetCount(), 9);

    point->OnUnitLinkLost(2, 0);
    EXPECT_EQ(point->GetCommState(), CommState::kLost);
    EXPECT_EQ(point->GetLinkFlag(), 0);
}

}  // namespace
