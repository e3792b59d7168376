// The field-bus pulse counter: its record loaded, registered and written
// back, the divisor guard, the count from the two halves of the total, the
// pulse entries and the trend ring.
#include "points/io/wago/wago_pi.h"

#include <string>

#include "points/io/wago/wago_test_records.h"

namespace {

using namespace io_test;

// Def leaves the divisor and the trend flag at their defaults, so each test sets just the fields
// it is about.
class WagoPiTest : public IoPointTest {
protected:
    static PulseDef Def(int32_t id) {
        PulseDef def;
        def.pcom.id = id;
        def.pcom.name = u"Meter";
        def.picom.scale = 0.1;
        return def;
    }
};

TEST_F(WagoPiTest, RecordLoadsRegistersAndWritesBack) {
    // A point that was constructed but never loaded shows the class's own defaults, before a
    // record replaces them.
    CPntWagoPiLocal defaults;
    EXPECT_FLOAT_EQ(defaults.GetPiCom().scale, 0.1f);
    EXPECT_EQ(defaults.GetPiCom().divisor, 1);

    PulseDef def = Def(21);
    // The trend flag also makes Body write the "PT" section, which the load turns into the ring
    // checked below.
    def.pcom.trend = 1;
    def.picom.divisor = 3;
    def.picom.count = 17;
    CPntWagoPiLocal* point = FiledAs<CPntWagoPiLocal>(def.Body());
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetType(), 30);
    EXPECT_EQ(manager_->FindPointById(21), point);
    EXPECT_EQ(point->GetCount(), 17);
    ASSERT_NE(point->GetTrendRing(), nullptr);
    // The saved text must equal the loaded text, so a field read but not written back would show
    // here.
    EXPECT_EQ(SavedRecord(*point), Framed("WagoPi", def.Body()));
}

TEST_F(WagoPiTest, ADivisorOfZeroIsRefused) {
    struct Case {
        void (*change)(PulseDef&);
        const char* line;
    } cases[] = {
        // The reported total is divided by the divisor: 0 is refused.
        {[](PulseDef& s) { s.picom.divisor = 0; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        PulseDef def = Def(22);
        c.change(def);
        const Loaded<CPntWagoPiLocal> loaded = Load<CPntWagoPiLocal>(def.Body());
        EXPECT_FALSE(loaded.ok);
        EXPECT_EQ(loaded.out, c.line);
        // A refused record must leave no point of its id in the manager.
        EXPECT_EQ(manager_->FindPointById(22), nullptr);
    }
}

// The division drops the remainder, so 10 / 3 gives 3. A divisor of -2 counts as 2^64 - 2, larger
// than the total of 100, and gives 0.
TEST_F(WagoPiTest, CountIsTheTotalOverTheDivisor) {
    struct Case {
        int64_t divisor;
        uint32_t low;
        uint32_t high;
        int32_t count;
    } cases[] = {
        {3, 10, 0, 3},
        {1, 0xfffffffe, 0, -2},           // the low 32 bits of the count
        {2, 0, 1, INT32_MIN},             // 2^32 / 2
        {1, 5, 1, 5},                     // 2^32 + 5: its low half
        {-1, 0xffffffff, 0xffffffff, 1},  // a divisor taken as unsigned 2^64 - 1
        {-2, 100, 0, 0},
    };
    // Each row files its own point in the same manager, so the six rows take ids 31 to 36.
    int32_t id = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.divisor << " " << c.high << ":" << c.low);
        PulseDef def = Def(++id);
        def.picom.divisor = c.divisor;
        CPntWagoPiLocal* point = FiledAs<CPntWagoPiLocal>(def.Body());
        ASSERT_NE(point, nullptr);
        // An error is set first, so that the 0 expected below comes from the count report and not
        // from a fresh point.
        point->OnErrorReport(6);
        point->OnCountReport(c.low, c.high);
        EXPECT_EQ(point->GetCount(), c.count);
        EXPECT_EQ(point->GetErrorCode(), 0) << "a count clears the error";
        EXPECT_EQ(point->GetCommState(), CommState::kNormal);
        EXPECT_EQ(point->GetRunState(), RunState::kDataBeforeStart);
    }
}

TEST_F(WagoPiTest, EntriesAndRingTakeTheCount) {
    PulseDef def = Def(40);
    def.pcom.trend = 1;
    // Index 3 is the last of the four entries: the first close fills it and the index wraps to 0.
    def.index = 3;
    CPntWagoPiLocal* point = FiledAs<CPntWagoPiLocal>(def.Body());
    ASSERT_NE(point, nullptr);
    point->OnCountReport(12, 0);
    point->CloseDailyData(1000, 0);
    EXPECT_EQ(point->GetPulseEntry(3), (PulseData_t{1000, 12}));
    EXPECT_EQ(point->GetPulseIndex(), 0);
    point->OnCountReport(15, 0);
    point->CloseDailyData(1000, 1);  // the same time: the newest entry again
    EXPECT_EQ(point->GetPulseEntry(3), (PulseData_t{1000, 15}));
    EXPECT_EQ(point->GetPulseIndex(), 0);
    point->AddTrendSample(2000);
    const TrendRing_t* ring = point->GetTrendRing();
    ASSERT_NE(ring, nullptr);
    // The first close also put a sample in the ring. The second, at the same time, changed the
    // entry to 15 but left this sample at 12, so AddTrendSample fills slot 1.
    EXPECT_EQ(ring->entries[0], (TrendEntry_t{1000, 12}));
    EXPECT_EQ(ring->entries[1], (TrendEntry_t{2000, 15}));
    EXPECT_EQ(ring->position, 2);
}

}  // namespace
