// The sequencer digital output and input: their records loaded, registered
// and written back, a refused record that registers nothing, the
// registration and write
// messages in their address windows, the input report that says nothing of
// the communication, the command written to the register, and the
// management-point XML.
#include "points/io/seq/seq_digital.h"

#include <string>

#include "foundation/xml/nc_xml_buf.h"
#include "points/io/seq/seq_test_support.h"
#include "points/kind/binary_test_records.h"

namespace {

using namespace io_test;

class SeqDigitalTest : public SeqPointTest {
protected:
    // The tag alone decides whether the record is an output. Port 3 and address 800 lie within the
    // valid ports 0..19 and the digital window 768..1280, so a point made with the defaults
    // registers.
    static BinaryDef Def(const std::string& tag, int32_t id, int32_t port = 3,
                         int32_t address = 800) {
        BinaryDef def;
        def.tag = tag;
        def.sequencer = true;
        def.output = tag == "SeqDio";
        def.version = 0;
        def.pcom.id = id;
        def.pcom.port_no = port;
        def.pcom.concent = address;
        def.pcom.name = u"Fan";
        return def;
    }
    // Lets the table-driven tests pick the class by tag. The two loads return different types, so
    // the lambda turns either result into one of the common base, as both arms of the conditional
    // must agree.
    Loaded<CMiraPoint> LoadTag(const std::string& tag, const std::string& body) {
        auto as_point = [](auto l) { return Loaded<CMiraPoint>{l.point, l.ok, l.out}; };
        return tag == "SeqDio" ? as_point(Load<CPntSeqDioLocal>(body))
                               : as_point(Load<CPntSeqDiLocal>(body));
    }
    // An output that communicates and runs (running).
    CPntSeqDioLocal* Running(int32_t id, int32_t address = 800) {
        CPntSeqDioLocal* point = FiledAs<CPntSeqDioLocal>(Def("SeqDio", id, 3, address).Body());
        if (point != nullptr) {
            point->OnCommReport(CommState::kNormal);
            point->StartRun();
        }
        // Loading has posted a registration; emptying the list here leaves the callers with just
        // what their own commands send. A null result is passed on for the caller to check.
        seq_tasks_.messages.clear();
        return point;
    }
};

// The non-default values, such as sub-type 5 and the run count of 2, must be readable on the point
// and appear unchanged in the saved text.
TEST_F(SeqDigitalTest, RecordsLoadRegisterAndWriteBack) {
    BinaryDef dio = Def("SeqDio", 11);
    dio.pcom.trend = 1;
    dio.stored_output = 1;
    dio.sub_type = 5;
    dio.rep = RepSection(70, 2);
    CPntSeqDioLocal* out = FiledAs<CPntSeqDioLocal>(dio.Body());
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->GetType(), 23);
    EXPECT_EQ(out->GetSeqKind(), 3);
    EXPECT_EQ(out->IsOnOffControl(), 1);
    EXPECT_EQ(out->GetRunCount(), 2);
    EXPECT_EQ(out->GetOutValues().sub_type, 5);
    EXPECT_EQ(SavedRecord(*out), Framed("SeqDio", dio.Body()));

    BinaryDef di = Def("SeqDi", 12);
    di.lim = LimSection(60, 1);
    CPntSeqDiLocal* in = FiledAs<CPntSeqDiLocal>(di.Body());
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->GetType(), 22);
    EXPECT_EQ(in->GetSeqKind(), 2);
    // Before a report has come the input value is 2, neither on nor off.
    EXPECT_EQ(in->GetInputValue(), 2);
    EXPECT_EQ(in->GetAlarmSetting(kStatusOverRunning), 1);
    EXPECT_EQ(SavedRecord(*in), Framed("SeqDi", di.Body()));

    CPntPtrArray seq;
    manager_->GetPointsByType(kTypeSeqDio, seq);
    EXPECT_EQ(seq.GetSize(), 1);
    // The array is used again without being emptied; the size of 1 below shows that the call
    // replaces its contents.
    manager_->GetPointsByType(kTypeSeqDi, seq);
    EXPECT_EQ(seq.GetSize(), 1);
}

// The manager does not refuse or replace a point whose id is already taken, so both inputs with id
// 15 are found by type.
TEST_F(SeqDigitalTest, SameIdentifierIsFiledTwice) {
    ASSERT_NE(FiledAs<CPntSeqDiLocal>(Def("SeqDi", 15).Body()), nullptr);
    ASSERT_NE(FiledAs<CPntSeqDiLocal>(Def("SeqDi", 15).Body()), nullptr);
    CPntPtrArray seq;
    manager_->GetPointsByType(kTypeSeqDi, seq);
    EXPECT_EQ(seq.GetSize(), 2);
}

// Each record ends with the other kind's name. That is found after the values are read but before
// AfterLoad may file the point, so neither the manager nor a port task hears of it.
TEST_F(SeqDigitalTest, ARefusedRecordRegistersNothingWithTheTasks) {
    struct Case {
        const char* tag;
        void (*change)(BinaryDef&);
        const char* line;
    } cases[] = {
        // Refused at its very end, after every value was read.
        {"SeqDio", [](BinaryDef& s) { s.end = ":SeqDi"; }, "Illegal End Name of SeqDio\n"},
        {"SeqDi", [](BinaryDef& s) { s.end = ":SeqDio"; }, "Illegal End Name of SeqDi\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        BinaryDef def = Def(c.tag, 16);
        c.change(def);
        const Loaded<CMiraPoint> loaded = LoadTag(c.tag, def.Body());
        EXPECT_FALSE(loaded.ok);
        EXPECT_EQ(loaded.out, c.line);
        EXPECT_EQ(manager_->FindPointById(16), nullptr);
    }
    // The list is not emptied between the rows, so this one check covers both refused records.
    EXPECT_TRUE(seq_tasks_.messages.empty());
}

// Covers both ends of the ports (0 and 19) and of the window: 768 gives offset 0 and 1280 gives
// 1280 - 768 = 512. One step outside, at 767, 1281, port 20 or port -1, nothing is sent. INT32_MIN
// is there because subtracting 768 from it would overflow.
TEST_F(SeqDigitalTest, RegistrationInTheDigitalWindowOnly) {
    struct Case {
        const char* tag;
        int32_t port;
        int32_t address;
        bool posted;
        int32_t offset;
    } cases[] = {
        {"SeqDi", 0, 768, true, 0},        {"SeqDi", 19, 1280, true, 512},
        {"SeqDio", 5, 768, true, 0},       {"SeqDio", 5, 1280, true, 512},
        {"SeqDi", 3, 767, false, 0},       {"SeqDio", 3, 1281, false, 0},
        {"SeqDi", 20, 800, false, 0},      {"SeqDio", -1, 800, false, 0},
        {"SeqDi", 7, 800, false, 0},  // port 7 has no task
        {"SeqDi", 3, INT32_MIN, false, 0},
    };
    // Port 7 is a valid number, so its row tests a missing task rather than a port out of range.
    seq_tasks_.Remove(7);
    int32_t id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag << " port " << c.port << " at " << c.address);
        seq_tasks_.messages.clear();
        const Loaded<CMiraPoint> loaded =
            LoadTag(c.tag, Def(c.tag, ++id, c.port, c.address).Body());
        EXPECT_TRUE(loaded.ok) << "the point stays registered";
        if (c.posted) {
            // Inputs and outputs share one registration code; the id tells the task which point it
            // is.
            EXPECT_EQ(seq_tasks_.messages,
                      (std::vector<SeqPosted>{{c.port, kSeqRegisterDigital, c.offset, id}}));
        } else {
            EXPECT_TRUE(seq_tasks_.messages.empty());
        }
    }
}

// The input value and the on/off are separate: a report of 5 sets the input value to 1 at once,
// but the on/off stays 2, unknown, until the communication is reported normal.
TEST_F(SeqDigitalTest, InputReportCountsNonZeroAsOnWithoutCommunication) {
    CPntSeqDiLocal* point = FiledAs<CPntSeqDiLocal>(Def("SeqDi", 30).Body());
    ASSERT_NE(point, nullptr);
    point->OnInputReport(5);
    EXPECT_EQ(point->GetInputValue(), 1);
    EXPECT_EQ(point->GetRunCount(), 1);
    EXPECT_EQ(point->GetCommState(), CommState::kNeverReported)
        << "an input report says nothing of the communication";
    EXPECT_EQ(point->GetOnOff(), 2);
    point->OnErrorReport(4);
    EXPECT_EQ(point->GetErrorCode(), 4);
    EXPECT_EQ(point->GetCommState(), CommState::kNeverReported);
    point->OnCommReport(CommState::kNormal);
    // No new input report is needed: the value taken earlier now counts.
    EXPECT_EQ(point->GetOnOff(), 1);
    EXPECT_EQ(point->GetReportedOnOff(), 1);
    point->OnInputReport(-3);
    EXPECT_EQ(point->GetInputValue(), 1) << "-3 is on as well";
    point->OnInputReport(0);
    EXPECT_EQ(point->GetOnOff(), 0);

    // The bit is asked for with 1 and must still read 0.
    point->SetCtrlFlagBit0(1);
    EXPECT_EQ(point->GetCtrlFlags() & 1, 0);
}

TEST_F(SeqDigitalTest, PowerUpTakesTheOnOffAsReported) {
    // With data control off no change is reported, so only the start sets
    // the reported on/off.
    BinaryDef def = Def("SeqDi", 31);
    def.pcom.data_ctrl_off = 1;
    CPntSeqDiLocal* point = FiledAs<CPntSeqDiLocal>(def.Body());
    ASSERT_NE(point, nullptr);
    point->OnInputReport(1);
    point->PowerUp(1);
    EXPECT_EQ(point->GetReportedOnOff(), 2) << "no communication: the on/off is unknown";
    point->OnCommReport(CommState::kNormal);
    // The communication is back, but with data control off the change is not reported, so the 2
    // from the first start stands until the next one.
    EXPECT_EQ(point->GetReportedOnOff(), 2);
    point->PowerUp(1);
    EXPECT_EQ(point->GetReportedOnOff(), 1);
}

// Follows a command through its stages: the request is posted to the operation task, the execution
// writes the register, and a later input report gives the state. Address 1000 is offset 1000 - 768
// = 232.
TEST_F(SeqDigitalTest, CommandWritesTheRegisterAndWaitsForTheReadBack) {
    CPntSeqDioLocal* point = Running(40, 1000);
    ASSERT_NE(point, nullptr);
    point->RequestOnOff(1, 9);
    const std::vector<PostedMessage> requests = Posted(TaskChannel::kOperation);
    ASSERT_EQ(requests.size(), 1u);
    // The wanted state is at byte 8 of the request and the second argument, 9, at byte 12.
    EXPECT_EQ(requests[0].Int(8), 1);
    EXPECT_EQ(requests[0].Int(12), 9);
    EXPECT_EQ(point->GetLastRequested(), 1);

    // No operation task runs in the test, so the test executes the request itself, with the number
    // the request was given.
    point->ExecOnOff(1, point->GetRequestSeq());
    EXPECT_EQ(seq_tasks_.messages, (std::vector<SeqPosted>{{3, kSeqWriteDigital, 232, 1}}));
    EXPECT_EQ(point->GetCommandedOnOff(), 1);
    EXPECT_EQ(point->GetInputValue(), 0) << "the read-back comes with the next input report";
    point->OnInputReport(1);
    EXPECT_EQ(point->GetOnOff(), 1);

    point->ExecOnOff(0, point->NextRequestSeq());
    // The first write is still in the list, so just the last message is compared.
    EXPECT_EQ(seq_tasks_.messages.back(), (SeqPosted{3, kSeqWriteDigital, 232, 0}));

    // Outside the write window nothing is written, but the command stands.
    CPntSeqDioLocal* outside = Running(41, 1281);
    ASSERT_NE(outside, nullptr);
    outside->ExecOnOff(1, outside->NextRequestSeq());
    EXPECT_TRUE(seq_tasks_.messages.empty());
    // The point does not learn that the write was dropped; the commanded state is set all the
    // same.
    EXPECT_EQ(outside->GetCommandedOnOff(), 1);
}

// The repeat setting lives in the point while it runs. The saved text must equal the record it was
// loaded from, and a fresh load starts with repeat off and a period of 180, not the 60 set here.
TEST_F(SeqDigitalTest, RepeatOutputIsNotKeptAcrossALoad) {
    BinaryDef def = Def("SeqDio", 42);
    CPntSeqDioLocal* point = Running(42);
    ASSERT_NE(point, nullptr);
    point->SetRepeatOutput(1, 60);
    EXPECT_EQ(point->GetOutValues().repeat_output, 1);
    EXPECT_GT(point->GetRepeatTimerId(), 0);
    EXPECT_EQ(SavedRecord(*point), Framed("SeqDio", def.Body())) << "not part of the record";

    CPntSeqDioLocal* again = FiledAs<CPntSeqDioLocal>(def.Body());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetOutValues().repeat_output, 0);
    EXPECT_EQ(again->GetOutValues().repeat_period, 180);
}

TEST_F(SeqDigitalTest, EmergencyStopWaitsWhileDataControlIsOff) {
    BinaryDef def = Def("SeqDio", 43);
    def.pcom.data_ctrl_off = 1;
    CPntSeqDioLocal* off = FiledAs<CPntSeqDioLocal>(def.Body());
    ASSERT_NE(off, nullptr);
    // The output's override returns before the base starts a timer, so the timer id stays at -1.
    off->OnEmgStop(1);
    EXPECT_EQ(off->GetEmgStopTimerId(), -1);

    CPntSeqDioLocal* on = Running(44);
    ASSERT_NE(on, nullptr);
    on->OnEmgStop(1);
    EXPECT_GT(on->GetEmgStopTimerId(), 0);
}

// The output names type 7 instead of its own 23 and maps sub-types 4 and 5 to 1 and 2, with 0 for
// another such as 2. The input overrides neither, so it shows its own type 22 and sub-type 0.
TEST_F(SeqDigitalTest, ManagementPointXmlNamesTheNetworkOutputType) {
    struct Case {
        const char* tag;
        int64_t sub_type;
        const char* type;
        const char* subtype;
    } cases[] = {
        {"SeqDio", 5, "<mgmtpt-type>7</mgmtpt-type>", "<mgmtpt-subtype>2</mgmtpt-subtype>"},
        {"SeqDio", 4, "<mgmtpt-type>7</mgmtpt-type>", "<mgmtpt-subtype>1</mgmtpt-subtype>"},
        {"SeqDio", 2, "<mgmtpt-type>7</mgmtpt-type>", "<mgmtpt-subtype>0</mgmtpt-subtype>"},
        {"SeqDi", 0, "<mgmtpt-type>22</mgmtpt-type>", "<mgmtpt-subtype>0</mgmtpt-subtype>"},
    };
    int32_t id = 50;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag << " sub-type " << c.sub_type);
        BinaryDef def = Def(c.tag, ++id, 3, 900);
        def.sub_type = c.sub_type;
        Loaded<CMiraPoint> loaded = LoadTag(c.tag, def.Body());
        ASSERT_TRUE(loaded.ok);
        CNcXmlBuf buffer;
        loaded.point->WriteMgmtPointXml(&buffer);
        const std::string xml(buffer.GetBody(), static_cast<size_t>(buffer.GetBodyLength()));
        EXPECT_NE(xml.find(c.type), std::string::npos) << xml;
        // The point is at address 900, yet the element gives 0.
        EXPECT_NE(xml.find("<concent-addr>0</concent-addr>"), std::string::npos);
        EXPECT_NE(xml.find(std::string(c.subtype) + "\r\n<vistra-addr>0</vistra-addr>\r\n"
                                                    "</management-point>"),
                  std::string::npos)
            << xml;
        // Searching backwards from position 0 can match just at the start, so this checks that the
        // text begins with the tag.
        EXPECT_EQ(xml.rfind("<management-point>", 0), 0u);
    }
    CPntSeqDiLocal point;
    // A null buffer is turned away before the point is looked at, so one without a record will do;
    // the test passes by returning.
    point.WriteMgmtPointXml(nullptr);
}

}  // namespace
