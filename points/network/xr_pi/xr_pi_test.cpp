// The network pulse input: its three forms loaded, registered and written
// back, the refused twins and ports, the meter reading with its wrap count, the
// status flags, the link state, the daily entries and the future entry
// dropped at registration.
#include "points/network/xr_pi/xr_pi.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "points/network/xr_dio/xr_dio_test_records.h"

namespace {

using namespace xr_test;

// One pulse input record as the tests vary it. The defaults give a record that loads, so a test
// sets only the fields it is about, and Body turns the result into the text that the loader reads.
struct XrPulseDef {
    std::string tag = "XrPi";
    int64_t version = 0;
    PComDef pcom = XrPCom(1, u"Meter");
    PiComDef picom;
    int64_t count = 4;
    int64_t index = 0;
    // Eight numbers make four entries, a time and then a value for each, which agrees with the
    // count of 4 above. A test that fills the first pair also sets index to 1.
    std::vector<int64_t> pulse = std::vector<int64_t>(8, 0);
    // Left empty, the record closes with the end line of its own tag; any other text is written as
    // the end line instead.
    std::string end;

    // The lines must come in the order the reader takes them: version, the two common sections,
    // then count, index and entries. The Remote form stops after the common sections, and the ring
    // follows the entries only when trend is 1.
    std::string Body() const {
        TextBlockWriter w;
        w.Int(version).Raw(PComSection(pcom)).Raw(PiComSection(picom));
        if (tag != "XrPi-R") {
            w.Int(count).Int(index).Raw(IntSection("P", pulse));
            if (pcom.trend == 1) {
                w.Raw(RingSection("PT", 0, 0, 0));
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

// A meter frame with the reading in bytes 6 to 8, two decimal digits a byte and the highest first,
// and the flags in byte 15. The other bytes stay zero.
std::array<uint8_t, 18> Meter(uint8_t b6, uint8_t b7, uint8_t b8, uint8_t flags = 0) {
    std::array<uint8_t, 18> frame{};
    frame[6] = b6;
    frame[7] = b7;
    frame[8] = b8;
    frame[15] = flags;
    return frame;
}

class XrPulseTest : public IoPointTest {
protected:
    static XrPulseDef Def(const std::string& tag, int32_t id = 1) {
        XrPulseDef def;
        def.tag = tag;
        def.pcom = XrPCom(id, u"Meter");
        return def;
    }
    Loaded<CPntXrPi> LoadDef(const XrPulseDef& def) {
        // The tag chooses which of the three classes is loaded, so one test body can run over all
        // the forms.
        return LoadFormOf<CPntXrPi, CPntXrPiLocal, CPntXrPiProxy, CPntXrPiRemote>(def.tag,
                                                                                  def.Body(), 1);
    }
    CPntXrPi* Filed(const XrPulseDef& def) {
        return FiledFormOf<CPntXrPi, CPntXrPiLocal, CPntXrPiProxy, CPntXrPiRemote>(def.tag,
                                                                                   def.Body(), 1);
    }
    // The count enters through the record and not through a setter, so it passes the same load
    // steps as a saved one. The cast gives access to the methods of the Local form that CPntXrPi
    // does not offer.
    CPntXrPiLocal* WithCount(int64_t count) {
        XrPulseDef def = Def("XrPi");
        def.picom.count = count;
        return dynamic_cast<CPntXrPiLocal*>(Filed(def));
    }
};

TEST_F(XrPulseTest, EveryFormLoadsRegistersAndWritesItsRecordBack) {
    for (const char* tag : {"XrPi", "XrPi-P", "XrPi-R"}) {
        SCOPED_TRACE(tag);
        // The three forms use the same identifier 3, so a point left from the round before would
        // have the next one refused as a duplicate.
        manager_->Clear();
        XrPulseDef def = Def(tag, 3);
        // The Remote form has no ring, so trend is 1 only for the other two, whose records then
        // carry the ring section through the round trip.
        def.pcom.trend = std::string(tag) == "XrPi-R" ? 0 : 1;
        // The count holds the meter's wraps above its six digits: 2500123 is 2 wraps and a reading
        // of 500123, which is what GetLastReading must give after the load.
        def.picom.count = 2500123;
        def.pulse = {kNow - 86400, 7, 0, 0, 0, 0, 0, 0};
        def.index = 1;
        CPntXrPi* point = Filed(def);
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->GetType(), 2);
        EXPECT_EQ(manager_->FindPointById(3), point);
        EXPECT_EQ(point->GetLastReading(), 500123);
        EXPECT_EQ(SavedRecord(*point), Framed(tag, def.Body()));
    }
}

TEST_F(XrPulseTest, RefusedRegistrationsPrintTheFormsLines) {
    struct Case {
        const char* tag;
        const char* fault;
        const char* line;
    };
    const Case cases[] = {
        // A twin at another address is refused by its identifier.
        {"XrPi", "dup", "Dup ID CPntManager::AddXrPi\nCould not Add to Manager XrPi\n"},
        {"XrPi-P", "dup", "Dup ID CPntManager::AddXrPi\nCould not Add to Manager XrPi\n"},
        {"XrPi-R", "dup", "Dup ID CPntManager::AddXrPi\nCould not Add to Manager XrPi-R\n"},
        {"XrPi-R", "port", "Could not Add to Manager XrPi-R\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.fault);
        manager_->Clear();
        XrPulseDef def = Def(c.tag, 9);
        const std::string fault = c.fault;
        // For a duplicate, a first point with the same identifier but another concent value is
        // registered, and must succeed, before the one under test.
        if (fault == "dup") {
            XrPulseDef first = Def(c.tag, 9);
            first.pcom.concent = 40;
            ASSERT_TRUE(LoadDef(first).ok);
        } else {
            // No other point is present here, so the refusal comes from the port type alone and no
            // "Dup ID" line goes before the form's own.
            def.pcom.port_type = 1;
        }
        const Loaded<CPntXrPi> loaded = LoadDef(def);
        EXPECT_FALSE(loaded.ok);
        EXPECT_EQ(loaded.out, c.line);
    }
}

TEST_F(XrPulseTest, TheMeterReadingIsPackedBcd) {
    EXPECT_EQ(DecodeXrMeterReading(Meter(0x12, 0x34, 0x56)), 123456);
    // Three bytes reach at most 999999 with decimal digits, the last value before the meter wraps
    // to 0.
    EXPECT_EQ(DecodeXrMeterReading(Meter(0x99, 0x99, 0x99)), 999999);
    // A nibble above 9 counts with its value.
    EXPECT_EQ(DecodeXrMeterReading(Meter(0x00, 0x00, 0x0F)), 15);
}

// A count is wraps * 1000000 + reading, with the wraps kept from 0 to 999. From 5999990 a reading
// of 10 is taken as a step forward over the wrap, so 5 becomes 6 and the count 6000010. At either
// end of the range the wraps stay put and only the reading changes.
TEST_F(XrPulseTest, TheCountFollowsTheMetersWrap) {
    struct Case {
        int32_t count, last, reading, next;
    };
    const Case cases[] = {
        {5999990, 999990, 10, 6000010},      // forward over the wrap
        {6000010, 10, 999990, 5999990},      // back over the wrap
        {999990, 999990, 10, 1000010},       // wrap count 0 steps up
        {10, 10, 999990, 999990},            // wrap count 0 stays 0 backwards
        {999000010, 10, 999990, 998999990},  // back from 999
        {999999990, 999990, 10, 999000010},  // wrap count 999 stays 999
        {2500123, 500123, 500130, 2500130},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NextXrPulseCount(c.count, c.last, c.reading), c.next) << c.count;
    }
}

TEST_F(XrPulseTest, MeterFramesSetTheCountTheStatusBitsAndTheLink) {
    CPntXrPiLocal* point = WithCount(2500123);
    // The bytes read 500130, so the count goes from 2500123 to 2500130 with its 2 wraps kept.
    // Flags 0x02 and 0x08 stand for bits 256 and 1024.
    const auto first = Meter(0x50, 0x01, 0x30, 0x02 | 0x08);
    point->OnPulseData(first);
    EXPECT_EQ(point->GetCount(), 2500130);
    EXPECT_EQ(point->GetStatusBits() & (256 | 512 | 1024), 256 | 1024);
    // A frame alone gives link state 1, which does not yet count as up. Normal communication after
    // it gives 3, and only then does IsLinkUp answer 1.
    EXPECT_EQ(point->GetLinkState(), 1);
    EXPECT_EQ(point->IsLinkUp(), 0);
    point->OnCommState(CommState::kNormal);
    EXPECT_EQ(point->GetLinkState(), 3);
    EXPECT_EQ(point->IsLinkUp(), 1);
    EXPECT_EQ(point->GetCommState(), CommState::kNormal);
    // The same reading changes no count but sets the flags again.
    point->OnPulseData(Meter(0x50, 0x01, 0x30, 0x04));
    EXPECT_EQ(point->GetCount(), 2500130);
    EXPECT_EQ(point->GetStatusBits() & (256 | 512 | 1024), 512);
    int32_t reading = 0;
    // ReadMeter hands the reading back through its second argument and returns 1 on success; the
    // count is not involved.
    EXPECT_EQ(point->ReadMeter(first, reading), 1);
    EXPECT_EQ(reading, 500130);
    // The communication lost takes the link to 0.
    point->OnCommState(CommState::kLost);
    EXPECT_EQ(point->GetLinkState(), 0);
    EXPECT_EQ(point->GetCommState(), CommState::kLost);
}

TEST_F(XrPulseTest, ANegativeCountFromTheRecordReadsAsZero) {
    CPntXrPiLocal* point = WithCount(-5);
    EXPECT_EQ(point->GetCount(), 0);
    EXPECT_EQ(point->GetLastReading(), 0);
}

// An entry is known by its time, so the second call adds nothing: the index stays at 1, where a
// second entry would have moved it to 2.
TEST_F(XrPulseTest, ClosingTheDayTwiceWithTheSameTimeWritesOneEntry) {
    CPntXrPiLocal* point = WithCount(42);
    point->CloseDailyData(kNow, 0);
    point->CloseDailyData(kNow, 0);
    EXPECT_EQ(point->GetPulseIndex(), 1);
    EXPECT_EQ(point->GetPulseEntry(0).time, kNow);
    EXPECT_EQ(point->GetPulseEntry(0).value, 42);
}

TEST_F(XrPulseTest, ADailyEntryMoreThan600SecondsAheadIsDroppedAtRegistration) {
    // Both sides of the limit are tried: an entry exactly 600 seconds ahead stays and the index
    // remains 1, while at 601 it is dropped and the index falls back to 0.
    for (const int64_t ahead : {600, 601}) {
        manager_->Clear();
        XrPulseDef def = Def("XrPi");
        def.pulse = {kNow + ahead, 5, 0, 0, 0, 0, 0, 0};
        def.index = 1;
        auto* point = dynamic_cast<CPntXrPiLocal*>(Filed(def));
        EXPECT_EQ(point->GetPulseIndex(), ahead == 600 ? 1 : 0) << ahead;
    }
}

// The order of the calls matters: a reported state is ignored until the unit link is restored.
// Restoring it gives state 2, a frame then brings the communication to normal, and losing the link
// clears the flag and marks the communication lost.
TEST_F(XrPulseTest, TheProxyFollowsItsLinkAndTheReportedState) {
    auto* point = dynamic_cast<CPntXrPiProxy*>(Filed(Def("XrPi-P")));
    point->OnRemoteState(1);  // the link is down: not applied
    EXPECT_EQ(point->GetLinkState(), 0);
    point->OnUnitLinkRestored();
    EXPECT_EQ(point->GetLinkFlag(), 1);
    EXPECT_EQ(point->GetLinkState(), 2);
    point->OnPulseData(Meter(0, 0, 1));
    EXPECT_EQ(point->GetCommState(), CommState::kNormal);
    point->OnUnitLinkLost(0, 0);
    EXPECT_EQ(point->GetLinkFlag(), 0);
    EXPECT_EQ(point->GetCommState(), CommState::kLost);
}

}  // namespace
