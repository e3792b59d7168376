// The sequencer analog output and input: their records loaded, registered
// and written back with the sample guards, the registration in their
// address windows (the input then with the analog-input task, which may be
// absent), the output's register write and read-back, and the input's limit
// check without an earlier value report.
#include "points/io/seq/seq_analog.h"

#include <cmath>
#include <string>

#include "foundation/xml/nc_xml_buf.h"
#include "points/io/seq/seq_test_support.h"
#include "points/kind/analog_test_records.h"

namespace {

using namespace io_test;

// An output whose restore a test can enable (nothing in this system does).
class TestAo : public CPntSeqAoLocal {
public:
    void EnableRestore() { m_nRestoreEnable = 1; }
};

// The default addresses lie inside the register windows, 300 in the input's 256..512 and 600 in
// the output's 512..768, so a point made with them also posts its registration.
class SeqAnalogTest : public SeqPointTest {
protected:
    static AnalogInDef AiDef(int32_t id, int32_t port = 2, int32_t address = 300) {
        AnalogInDef def;
        def.tag = "SeqAi";
        def.pcom.id = id;
        def.pcom.port_no = port;
        def.pcom.concent = address;
        return def;
    }
    static AnalogOutDef AoDef(int32_t id, int32_t port = 2, int32_t address = 600) {
        AnalogOutDef def;
        def.tag = "SeqAo";
        def.pcom.id = id;
        def.pcom.port_no = port;
        def.pcom.concent = address;
        return def;
    }
};

// Each record is loaded from text, filed with the manager and saved again; the saved text must
// equal the text it came from, apart from the sample count of the second input.
TEST_F(SeqAnalogTest, RecordsLoadRegisterAndWriteBack) {
    AnalogInDef ai = AiDef(11);
    CPntSeqAiLocal* in = FiledAs<CPntSeqAiLocal>(ai.Body());
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->GetType(), 20);
    EXPECT_EQ(in->GetSeqKind(), 0);
    EXPECT_EQ(in->GetTrendCapacity(), 576);
    EXPECT_EQ(SavedRecord(*in), Framed("SeqAi", ai.Body()));

    // Without the trend switch one sample is kept and none written.
    AnalogInDef one = AiDef(12);
    one.trend_switch = 0;
    one.count = 1;
    CPntSeqAiLocal* single = FiledAs<CPntSeqAiLocal>(one.Body());
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->GetTrendCapacity(), 1);
    // The record was loaded with a count of 1 but is written with 0, so the expected text is
    // changed after the load.
    one.count = 0;
    EXPECT_EQ(SavedRecord(*single), Framed("SeqAi", one.Body()));

    AnalogOutDef ao = AoDef(13);
    // 42.25 has an exact binary form, so it passes through a float without changing the saved
    // text.
    ao.saved = 42.25;
    CPntSeqAoLocal* out = FiledAs<CPntSeqAoLocal>(ao.Body());
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->GetType(), 21);
    EXPECT_EQ(out->GetSeqKind(), 1);
    EXPECT_EQ(out->GetRawValue(), kSeqNoRawValue);
    EXPECT_FLOAT_EQ(out->GetStoredValue(), 42.25f);
    EXPECT_EQ(SavedRecord(*out), Framed("SeqAo", ao.Body()));

    CPntPtrArray seq;
    manager_->GetPointsByType(kTypeSeqAi, seq);
    // Inputs 11 and 12 are counted; output 13 has another type.
    EXPECT_EQ(seq.GetSize(), 2);
}

// With a capacity of 576, a count of 577 is one sample too many and 576 is the first position past
// the end. The unary plus turns both lambdas into the same function pointer type, which the braced
// list needs.
TEST_F(SeqAnalogTest, TheSamplesMustFitTheBuffer) {
    // A sample count beyond the capacity, or a position at it, never
    // reaches the samples.
    for (auto change :
         {+[](AnalogInDef& s) { s.count = 577; }, +[](AnalogInDef& s) { s.position = 576; }}) {
        AnalogInDef def = AiDef(17);
        change(def);
        EXPECT_FALSE(Load<CPntSeqAiLocal>(def.Body()).ok);
    }
}

// Both ends of a window belong to it, and the offset is the address less the window's start.
// Address 512 lies in both windows: it is offset 256 for an input (512 - 256) and offset 0 for an
// output (512 - 512).
TEST_F(SeqAnalogTest, RegistrationInTheKindsWindow) {
    struct Case {
        bool input;
        int32_t address;
        bool posted;
        int32_t offset;
    } cases[] = {
        {true, 256, true, 0},   {true, 512, true, 256}, {true, 255, false, 0},
        {true, 513, false, 0},  {false, 512, true, 0},  {false, 768, true, 256},
        {false, 511, false, 0}, {false, 769, false, 0}, {false, INT32_MAX, false, 0},
    };
    int32_t id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.input ? "SeqAi" : "SeqAo") << " at " << c.address);
        // The message list is shared by the rows, so it is emptied before each load; the new id
        // ties a message to the point of its own row.
        seq_tasks_.messages.clear();
        ++id;
        const bool ok = c.input ? Load<CPntSeqAiLocal>(AiDef(id, 4, c.address).Body()).ok
                                : Load<CPntSeqAoLocal>(AoDef(id, 4, c.address).Body()).ok;
        // An address outside the window stops the message, not the load.
        EXPECT_TRUE(ok);
        const int32_t code = c.input ? kSeqRegisterAi : kSeqRegisterAo;
        if (c.posted) {
            // Comparing the whole list also proves that exactly one message was sent.
            EXPECT_EQ(seq_tasks_.messages, (std::vector<SeqPosted>{{4, code, c.offset, id}}));
        } else {
            EXPECT_TRUE(seq_tasks_.messages.empty());
        }
    }
}

TEST_F(SeqAnalogTest, InputRegistersWithTheAnalogInputTaskWhenThereIsOne) {
    AnalogInDef def = AiDef(30);
    CPntSeqAiLocal* point = FiledAs<CPntSeqAiLocal>(def.Body());
    ASSERT_NE(point, nullptr);
    const std::vector<PostedMessage> added = Posted(TaskChannel::kAnalogInput);
    ASSERT_EQ(added.size(), 1u);
    // Four 32-bit values fill the 16 bytes, and Int takes a byte offset: the point's id, 30,
    // stands at offset 4.
    EXPECT_EQ(added[0].Size(), 16);
    EXPECT_EQ(added[0].Int(0), 0);
    EXPECT_EQ(added[0].Int(4), 30);
    EXPECT_EQ(added[0].Int(8), 0);
    EXPECT_EQ(added[0].Int(12), 60);

    // Without the task the point still loads and registers.
    channels_.Remove(TaskChannel::kAnalogInput);
    CPntSeqAiLocal* second = FiledAs<CPntSeqAiLocal>(AiDef(31).Body());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(manager_->FindPointById(31), second);
    // The one message left is that of point 30; point 31 added none.
    EXPECT_EQ(Posted(TaskChannel::kAnalogInput).size(), 1u);
}

// Takes one input through its low limit: alarm on raw 0, cleared beyond the dead band, raised
// again, held during an error and cleared when the error goes. The limit of 10 with a dead band of
// 2 puts the return at 12.
TEST_F(SeqAnalogTest, InputLimitCheckNeedsNoValueReport) {
    AnalogInDef def = AiDef(40);
    def.lower = 10.0;
    def.dead_band = 2.0;
    def.lower_setting = 1;
    CPntSeqAiLocal* point = FiledAs<CPntSeqAiLocal>(def.Body());
    ASSERT_NE(point, nullptr);
    point->OnCommReport(CommState::kNormal);
    EXPECT_EQ(point->GetCommState(), CommState::kNormal);
    // No raw report has come yet. The check still runs because the constructor sets the
    // value-received flag.
    point->EnableLimitWatch(1);
    EXPECT_EQ(point->GetStatusBits() & kStatusAlarm2, kStatusAlarm2) << "raw 0 is 0.0, below 10";

    // 4095 counts of 0..100: 491 is 11.99, inside the dead band; 492 is
    // 12.01, beyond it.
    point->OnRawReport(491);
    EXPECT_EQ(point->GetStatusBits() & kStatusAlarm2, kStatusAlarm2);
    point->OnRawReport(492);
    EXPECT_EQ(point->GetStatusBits() & kStatusAlarm2, 0);
    EXPECT_NEAR(point->GetCurrentValue(), 492 * 100.0 / 4095, 1e-4);

    // An error stops the check; back at 0 it runs without dead band.
    point->OnRawReport(0);
    EXPECT_EQ(point->GetStatusBits() & kStatusAlarm2, kStatusAlarm2);
    point->OnRawReport(410);  // 10.01: above the limit, inside the dead band
    point->OnErrorReport(3);
    EXPECT_EQ(point->GetErrorCode(), 3);
    EXPECT_EQ(point->GetStatusBits() & kStatusAlarm2, kStatusAlarm2);
    // The raw value is still 410. With no dead band 10.01 is enough to leave the alarm, whereas
    // reporting 410 again would be skipped as unchanged.
    point->OnErrorReport(0);
    EXPECT_EQ(point->GetStatusBits() & kStatusAlarm2, 0);
    EXPECT_EQ(point->GetCommState(), CommState::kNormal);
    EXPECT_EQ(point->GetAlarmSetting(kStatusAlarm2), 1);
}

TEST_F(SeqAnalogTest, OutputWritesTheRegisterAndTakesTheReportedValue) {
    AnalogOutDef def = AoDef(50, 6, 700);
    CPntSeqAoLocal* point = FiledAs<CPntSeqAoLocal>(def.Body());
    ASSERT_NE(point, nullptr);
    point->OnCommReport(CommState::kNormal);
    point->StartRun();
    // Drops the registration message, so that the write below is the first in the list.
    seq_tasks_.messages.clear();

    point->ExecOutputValue(50.0f);
    ASSERT_EQ(seq_tasks_.messages.size(), 1u);
    EXPECT_EQ(seq_tasks_.messages[0].code, kSeqWriteAnalog);
    // Address 700 is 700 - 512 = 188 in the write window, and 50 % of 4095 is 2047.5, which rounds
    // to 2048.
    EXPECT_EQ(seq_tasks_.messages[0].offset, 188);
    EXPECT_EQ(seq_tasks_.messages[0].value, 2048);
    EXPECT_EQ(point->GetRawValue(), kSeqNoRawValue) << "changed only by the sequencer's report";
    EXPECT_TRUE(std::isnan(point->GetKeptValue()));

    point->OnRawReport(2048);
    EXPECT_EQ(point->GetRawValue(), 2048);
    // Scaled plainly, 2048 counts give 50.012, which this comparison would refuse; the point must
    // come back to 50.0.
    EXPECT_FLOAT_EQ(point->GetKeptValue(), 50.0f);
    float value = 0.0f;
    EXPECT_EQ(point->GetValue(1024, value), 1);
    EXPECT_FLOAT_EQ(value, 50.0f);

    point->OnErrorReport(2);
    EXPECT_EQ(point->GetErrorCode(), 2);
    // An error makes the value unavailable to readers, although the point had one just before.
    EXPECT_EQ(point->GetValue(1024, value), 0);

    point->PowerUp(1);
    // The start keeps the current value anew; with error 2 still set it must remain 50.0.
    EXPECT_FLOAT_EQ(point->GetKeptValue(), 50.0f);
}

// The stored 25.0 goes out when the point starts to run: 25 % of 4095 is 1023.75, sent as 1024, at
// offset 0 for address 512. The restore request falls from 1 to 0 once that is done.
TEST_F(SeqAnalogTest, OutputRestoresItsStoredValueThroughTheRegister) {
    AnalogOutDef def = AoDef(60, 1, 512);
    def.restore = 0;
    def.saved = 25.0;
    TestAo* point = FiledAs<TestAo>(def.Body());
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetRestoreRequest(), 1);
    // The enable is set after the load and before StartRun, which is when the write is expected.
    point->EnableRestore();
    seq_tasks_.messages.clear();
    point->OnCommReport(CommState::kNormal);
    point->StartRun();
    EXPECT_EQ(point->GetRunState(), RunState::kRunning);
    EXPECT_EQ(seq_tasks_.messages, (std::vector<SeqPosted>{{1, kSeqWriteAnalog, 0, 1024}}));
    EXPECT_EQ(point->GetRestoreRequest(), 0);

    // Nothing was stored: nothing to restore.
    def.saved = 1e5;
    EXPECT_EQ(FiledAs<CPntSeqAoLocal>(def.Body())->GetRestoreRequest(), -1);
}

// The analog kinds do not override the management-point type, so their own types 20 and 21 appear.
// The addresses 400 and 600 must not show up: the element gives 0.
TEST_F(SeqAnalogTest, ManagementPointXmlOfTheAnalogKinds) {
    CPntSeqAiLocal* in = FiledAs<CPntSeqAiLocal>(AiDef(70, 2, 400).Body());
    CPntSeqAoLocal* out = FiledAs<CPntSeqAoLocal>(AoDef(71, 2, 600).Body());
    ASSERT_NE(in, nullptr);
    ASSERT_NE(out, nullptr);
    for (auto [point, type] : {std::pair<CMiraPoint*, const char*>{in, "20"}, {out, "21"}}) {
        CNcXmlBuf buffer;
        point->WriteMgmtPointXml(&buffer);
        const std::string xml(buffer.GetBody(), static_cast<size_t>(buffer.GetBodyLength()));
        EXPECT_NE(xml.find(std::string("<mgmtpt-type>") + type +
                           "</mgmtpt-type>\r\n"
                           "<concent-addr>0</concent-addr>"),
                  std::string::npos)
            << xml;
    }
}

}  // namespace
