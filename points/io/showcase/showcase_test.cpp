// The refrigerated showcase point: its record loaded, registered in its
// slot and written back, the refused slots, and the
// watches run by measurements and timers of distinct ids: the
// communication with its events, the high and low temperature alarms with
// their delays and switches, and the defrost alarm.
#include "points/io/showcase/showcase.h"

#include <cmath>
#include <string>
#include <vector>

#include "points/io/showcase/showcase_event.h"
#include "points/io/showcase/showcase_test_records.h"
#include "points/kind/io_point_test_support.h"

namespace {

using namespace io_test;

// The four words of a posted event in their stored order, so a test can compare a whole expected
// sequence at once, with order, times and count included.
struct Event {
    int32_t time;
    int32_t id;
    int32_t kind;
    int32_t value;
    bool operator==(const Event&) const = default;
};

// gtest picks this operator up to print the events of a failed comparison as fields rather than as
// raw bytes.
std::ostream& operator<<(std::ostream& os, const Event& e) {
    return os << "{" << e.time << ", " << e.id << ", " << e.kind << ", " << e.value << "}";
}

class ShowcaseTest : public IoPointTest {
protected:
    static ShowcaseDef Def(int32_t id) {
        ShowcaseDef def;
        def.pcom.id = id;
        def.pcom.port_no = 1;
        // The slot is taken from the id and stays within 0 to 92. Ids below 93 keep their own
        // number, so the points 41, 42 and 43 of one test get different slots; two ids 93 apart
        // would meet in the same one.
        def.pcom.concent = id % 93;
        return def;
    }
    CPntShowcaseLocal* Point(const ShowcaseDef& def) {
        return FiledAs<CPntShowcaseLocal>(def.Body());
    }
    // A showcase that communicates (its first measurement, inside the
    // limits, posts nothing).
    CPntShowcaseLocal* Communicating(const ShowcaseDef& def) {
        CPntShowcaseLocal* point = Point(def);
        // A null point is passed on, so that the test's own ASSERT reports the failed load instead
        // of a crash here.
        if (point != nullptr) {
            point->OnMeasurement(0.0f, 0);
        }
        return point;
    }
    std::vector<Event> Events() const {
        std::vector<Event> events;
        for (const PostedMessage& m : Posted(TaskChannel::kShowcaseEvents)) {
            EXPECT_EQ(m.Size(), kShowcaseEventSize);
            events.push_back({m.Int(0), m.Int(4), m.Int(8), m.Int(12)});
        }
        return events;
    }
    // The timer fires until it goes idle or n periods have passed.
    static void Fire(CPntShowcaseLocal& point, int32_t (CPntShowcase::*timer)(), int n) {
        // The id is read through the getter again on each turn, because the handler may stop the
        // timer or arm it anew. Asking for more periods than remain does no harm: the loop ends at
        // -1.
        for (int k = 0; k < n && (point.*timer)() != -1; ++k) {
            point.OnTimer((point.*timer)());
        }
    }
};

TEST_F(ShowcaseTest, RecordLoadsIntoItsSlotAndWritesBack) {
    ShowcaseDef def = Def(11);
    CPntShowcaseLocal* point = Point(def);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetType(), 18);
    const ShowcaseAiWatchP_t watch = point->GetWatchSettings();
    // The settings come back as the record holds them. The division by ten happens only when a
    // delay starts, so 25 is expected here and not 2.
    EXPECT_EQ(watch.high_delay, 25);
    EXPECT_EQ(watch.low_delay, 9);
    EXPECT_FLOAT_EQ(watch.low_limit.GetFloat(), -5.0f);
    EXPECT_EQ(point->GetShowcaseP().defrost_delay, 3);
    EXPECT_GT(point->GetCommTimerId(), 0) << "the communication timer runs from the start";
    // The saved text must equal the loaded body inside its frame, which catches a field that is
    // read but not written, or written in another place or format.
    EXPECT_EQ(SavedRecord(*point), Framed("Showcase", def.Body()));
    point->StartRun();
    EXPECT_EQ(point->GetRunState(), RunState::kAwaitingData);
    point->SetCtrlFlagBit0(1);
    // Bit 0 stays clear although the call above asked for it to be set.
    EXPECT_EQ(point->GetCtrlFlags() & 1, 0);
}

TEST_F(ShowcaseTest, RefusedSlots) {
    struct Case {
        void (*change)(ShowcaseDef&);
        const char* line;
    } cases[] = {
        // A slot outside its bound never reaches the slots.
        {[](ShowcaseDef& s) { s.pcom.concent = 93; }, "Could not Add to Manager Showcase\n"},
        {[](ShowcaseDef& s) { s.pcom.concent = -1; }, "Could not Add to Manager Showcase\n"},
        {[](ShowcaseDef& s) { s.pcom.port_no = -1; }, "Could not Add to Manager Showcase\n"},
        {[](ShowcaseDef& s) { s.pcom.mira_no = 1; },
         "Invalid MiraNo CPntManager::AddShowcase\nCould not Add to Manager Showcase\n"},
    };
    // Each case starts from a fresh, valid definition and changes one field, so the printed line
    // can only come from that field.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ShowcaseDef def = Def(20);
        c.change(def);
        const Loaded<CPntShowcaseLocal> loaded = Load<CPntShowcaseLocal>(def.Body());
        EXPECT_FALSE(loaded.ok);
        EXPECT_EQ(loaded.out, c.line);
        // A refused point must not be left behind in the manager under its id.
        EXPECT_EQ(manager_->FindPointById(20), nullptr);
    }
}

TEST_F(ShowcaseTest, CommunicationWatchAndItsEvents) {
    CPntShowcaseLocal* point = Point(Def(30));
    ASSERT_NE(point, nullptr);
    EXPECT_TRUE(std::isnan(point->GetTemperature())) << "no communication yet";
    point->OnMeasurement(4.0f, 0);
    EXPECT_EQ(point->GetCommState(), CommState::kNormal);
    EXPECT_TRUE(Events().empty()) << "the first measurement after the start posts nothing";
    EXPECT_FLOAT_EQ(point->GetTemperature(), 4.0f);

    // The clock is moved before each step so that the two events carry different times, which
    // shows that an event is stamped when it is posted.
    now_ = kNow + 60;
    point->OnTimer(point->GetCommTimerId());
    EXPECT_EQ(point->GetCommState(), CommState::kLost);
    EXPECT_EQ(point->GetCommTimerId(), -1);
    EXPECT_TRUE(std::isnan(point->GetTemperature()));
    now_ = kNow + 120;
    point->OnMeasurement(5.0f, 0);
    // Kind 0 is the communication: value 1 when it is lost, 0 when it returns. The first
    // measurement is absent from the list, since only a return from the lost state is posted.
    EXPECT_EQ(Events(), (std::vector<Event>{{kNow + 60, 30, 0, 1}, {kNow + 120, 30, 0, 0}}));

    // An id that is no timer of the point does nothing.
    point->OnTimer(point->GetCommTimerId() + 1000);
    EXPECT_EQ(point->GetCommState(), CommState::kNormal);
}

TEST_F(ShowcaseTest, HighAlarmAfterItsDelayEndsAtTheLimit) {
    CPntShowcaseLocal* point = Communicating(Def(40));
    ASSERT_NE(point, nullptr);
    point->OnMeasurement(10.5f, 0);
    EXPECT_GT(point->GetHighDelayId(), 0) << "delay 25 gives 2 periods";
    // The first firing takes the count from 2 to 1 and arms the timer again; the second takes it
    // to 0 and raises the alarm.
    Fire(*point, &CPntShowcase::GetHighDelayId, 1);
    EXPECT_EQ(point->GetAlarmFlags(), 0);
    EXPECT_GT(point->GetHighDelayId(), 0);
    Fire(*point, &CPntShowcase::GetHighDelayId, 1);
    EXPECT_EQ(point->GetAlarmFlags(), kShowcaseAlarmHigh);
    EXPECT_EQ(point->GetHighDelayId(), -1);
    EXPECT_EQ(point->GetErrorCode(), 1);

    // The alarm holds while the temperature is above 10.0 and ends at exactly 10.0, so the limit
    // itself belongs to the normal range.
    point->OnMeasurement(10.1f, 0);
    EXPECT_EQ(point->GetAlarmFlags(), kShowcaseAlarmHigh);
    point->OnMeasurement(10.0f, 0);
    EXPECT_EQ(point->GetAlarmFlags(), 0);
    EXPECT_EQ(point->GetErrorCode(), 0);
    EXPECT_EQ(Events(), (std::vector<Event>{{kNow, 40, 1, 1}, {kNow, 40, 1, 0}}));
}

TEST_F(ShowcaseTest, ShortDelaysRaiseAtOnceAndHighWins) {
    ShowcaseDef def = Def(41);
    // Integer division makes 9 / 10 zero periods, so no timer is armed and the measurement itself
    // raises the alarm.
    def.high_delay = 9;
    CPntShowcaseLocal* point = Communicating(def);
    ASSERT_NE(point, nullptr);
    point->OnMeasurement(11.0f, 0);
    EXPECT_EQ(point->GetAlarmFlags(), kShowcaseAlarmHigh);
    EXPECT_EQ(point->GetHighDelayId(), -1);

    // Limits crossed (low above high): both due at once, the high is set.
    ShowcaseDef both = Def(42);
    both.high_delay = 0;
    both.low_delay = 0;
    both.high_limit = 0.0;
    both.low_limit = 5.0;
    // This point is not made with Communicating: the helper's 0.0 lies below the low limit of 5.0
    // and would raise the low alarm before the measurement under test.
    CPntShowcaseLocal* crossed = Point(both);
    ASSERT_NE(crossed, nullptr);
    // 2.0 is below the low limit of 5.0 and above the high limit of 0.0. The high side is judged
    // second and replaces the low result.
    crossed->OnMeasurement(2.0f, 0);
    EXPECT_EQ(crossed->GetAlarmFlags(), kShowcaseAlarmHigh);

    // The low alarm (delay 9: at once), ended at the low limit.
    CPntShowcaseLocal* low = Communicating(Def(43));
    ASSERT_NE(low, nullptr);
    low->OnMeasurement(-6.0f, 0);
    EXPECT_EQ(low->GetAlarmFlags(), kShowcaseAlarmLow);
    low->OnMeasurement(-5.0f, 0);
    EXPECT_EQ(low->GetAlarmFlags(), 0);
}

TEST_F(ShowcaseTest, SwitchesOffRaiseNothingAndDropTheirAlarm) {
    ShowcaseDef off = Def(50);
    // Element 5 is the temperature watch as a whole. With it off, 60.0 raises nothing although
    // both limit switches are still on.
    off.showcase_p[5] = 0;
    CPntShowcaseLocal* point = Communicating(off);
    ASSERT_NE(point, nullptr);
    point->OnMeasurement(60.0f, 0);
    EXPECT_EQ(point->GetAlarmFlags(), 0);
    EXPECT_EQ(point->GetHighDelayId(), -1);
    EXPECT_EQ(point->GetLowDelayId(), -1);

    CPntShowcaseLocal* low = Communicating(Def(51));
    ASSERT_NE(low, nullptr);
    low->OnMeasurement(-6.0f, 0);
    ASSERT_EQ(low->GetAlarmFlags(), kShowcaseAlarmLow);
    // The current settings are copied and only the low switch is changed, so the other values stay
    // as loaded.
    ShowcaseAiWatchP_t watch = low->GetWatchSettings();
    watch.low_switch = 0;
    low->SetWatchSettings(watch);
    EXPECT_EQ(low->GetAlarmFlags(), 0);
    // Kind 2 is the low alarm and value 0 its end; dropping an alarm through the settings is
    // posted like an end by measurement.
    EXPECT_EQ(Events().back(), (Event{kNow, 51, 2, 0}));
}

TEST_F(ShowcaseTest, LostCommunicationEndsTheAlarms) {
    CPntShowcaseLocal* point = Communicating(Def(60));
    ASSERT_NE(point, nullptr);
    point->OnMeasurement(-7.0f, 0);
    ASSERT_EQ(point->GetAlarmFlags(), kShowcaseAlarmLow);
    point->OnTimer(point->GetCommTimerId());
    EXPECT_EQ(point->GetAlarmFlags(), 0);
    // The order matters: the low alarm's end is posted before the loss of communication that
    // caused it.
    EXPECT_EQ(Events(), (std::vector<Event>{{kNow, 60, 2, 1}, {kNow, 60, 2, 0}, {kNow, 60, 0, 1}}));
}

TEST_F(ShowcaseTest, DefrostAlarmAfterItsDelay) {
    CPntShowcaseLocal* point = Communicating(Def(70));
    ASSERT_NE(point, nullptr);
    point->OnMeasurement(0.0f, 1);
    EXPECT_EQ(point->GetDefrostValue(), 1);
    const int32_t first = point->GetDefrostDelayId();
    EXPECT_GT(first, 0);
    point->OnMeasurement(0.0f, 1);
    EXPECT_EQ(point->GetDefrostDelayId(), first) << "a running delay stays as it is";
    // The delay of 3 counts down to 1 here without an alarm; the single firing below brings it to
    // 0.
    Fire(*point, &CPntShowcase::GetDefrostDelayId, 2);
    EXPECT_EQ(point->GetAlarmFlags(), 0);
    Fire(*point, &CPntShowcase::GetDefrostDelayId, 1);
    EXPECT_EQ(point->GetAlarmFlags(), kShowcaseAlarmDefrost);
    EXPECT_EQ(point->GetErrorCode(), 1);
    point->OnMeasurement(0.0f, 1);
    EXPECT_EQ(point->GetAlarmFlags(), kShowcaseAlarmDefrost);
    point->OnMeasurement(0.0f, 0);
    EXPECT_EQ(point->GetAlarmFlags(), 0);
    EXPECT_EQ(Events(), (std::vector<Event>{{kNow, 70, 3, 1}, {kNow, 70, 3, 0}}));

    // Defrosting ends before the delay: the delay stops.
    point->OnMeasurement(0.0f, 1);
    // The 0 arrives while the delay still runs, so no alarm was raised and no event is due.
    point->OnMeasurement(0.0f, 0);
    EXPECT_EQ(point->GetDefrostDelayId(), -1);

    // The settings changed while the alarm is on: it ends.
    point->OnMeasurement(0.0f, 1);
    Fire(*point, &CPntShowcase::GetDefrostDelayId, 3);
    ASSERT_EQ(point->GetAlarmFlags(), kShowcaseAlarmDefrost);
    // The same values are written back unchanged: the call itself ends the alarm, whatever it
    // sets.
    point->SetShowcaseP(point->GetShowcaseP());
    EXPECT_EQ(point->GetAlarmFlags(), 0);
}

TEST_F(ShowcaseTest, EventsNeedTheStore) {
    CPntShowcaseLocal* point = Point(Def(80));
    ASSERT_NE(point, nullptr);
    point->OnMeasurement(0.0f, 0);
    channels_.Remove(TaskChannel::kShowcaseEvents);
    // The expiry posts a loss event, and without its channel the process must exit with code 70.
    // EXPECT_EXIT runs this in a child process, so the test itself goes on.
    EXPECT_EXIT(point->OnTimer(point->GetCommTimerId()), testing::ExitedWithCode(70), "");
    // A null event must return quietly even though the channel is gone.
    PostShowcaseEvent(nullptr);
}

}  // namespace
