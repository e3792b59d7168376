// The BACnet binary input and output: their records loaded, registered and
// written back with the identifiers they take from them, the value
// reports of their objects, the status-word test, the
// read failures and the output's execution left to the BACnet client.
#include "points/io/bacnet/bacnet_digital.h"

#include <string>

#include "points/kind/binary_test_records.h"

namespace {

using namespace io_test;

constexpr int32_t kBinaryInput = 3;
constexpr int32_t kBinaryOutput = 4;
constexpr int32_t kBinaryValue = 5;

// Leaves the real member at 0; the digital points read just the integer.
BACnetValue_t Int(int32_t v) {
    return BACnetValue_t{v, 0.0f};
}

class BACnetDigitalTest : public IoPointTest {
protected:
    // An input with its status object (binary input 1) and alarm object
    // (binary value 2) on device 7.
    static BinaryDef InDef(int32_t id) {
        BinaryDef def;
        def.tag = "BACnetDi";
        def.bacnet = true;
        def.output = false;
        def.version = 0;
        def.pcom.id = id;
        // The command pair is unset, since an input has no command object.
        def.binary_prop = {7, kBinaryInput, 1, 0xffff, -1, kBinaryValue, 2};
        return def;
    }
    // An output with feedback (binary input 1), command (binary output 1)
    // and alarm (binary value 2) objects on device 7.
    static BinaryDef OutDef(int32_t id) {
        // Starts from the input's record and changes only what an output needs, so both share the
        // device, the first object and the alarm object.
        BinaryDef def = InDef(id);
        def.tag = "BACnetDio";
        def.output = true;
        def.version = 1;
        def.binary_prop = {7, kBinaryInput, 1, kBinaryOutput, 1, kBinaryValue, 2};
        return def;
    }
    // Type above the 22 instance bits: binary input 1 is 3 << 22 | 1, or 0xc00001.
    static int32_t Id(int32_t type, int32_t instance) { return type << 22 | instance; }
};

TEST_F(BACnetDigitalTest, RecordsLoadRegisterAndWriteBack) {
    BinaryDef in_def = InDef(11);
    // A setting other than the default, so that the write-back shows it was kept.
    in_def.pcom.trend = 1;
    CPntBACnetDiLocal* in = FiledAs<CPntBACnetDiLocal>(in_def.Body());
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->GetType(), 31);
    EXPECT_EQ(manager_->FindPointById(11), in);
    EXPECT_EQ(in->GetDeviceId(), 0x2000007);
    EXPECT_TRUE(in->HasObject(Id(kBinaryInput, 1)));
    EXPECT_TRUE(in->HasObject(Id(kBinaryValue, 2)));
    EXPECT_FALSE(in->HasObject(-1)) << "an unset object is never looked up";
    EXPECT_EQ(in->GetProp().values[0], 7);
    EXPECT_EQ(SavedRecord(*in), Framed("BACnetDi", in_def.Body()));

    BinaryDef out_def = OutDef(12);
    // Makes the record an on/off control, which IsOnOffControl reports below.
    out_def.sub_type = 1;
    out_def.stored_output = 0;
    CPntBACnetDioLocal* out = FiledAs<CPntBACnetDioLocal>(out_def.Body());
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->GetType(), 32);
    EXPECT_EQ(out->IsOnOffControl(), 1);
    EXPECT_TRUE(out->HasObject(Id(kBinaryOutput, 1)));
    EXPECT_EQ(out->GetRestoreRequest(), 0) << "restore mode 4";
    EXPECT_EQ(SavedRecord(*out), Framed("BACnetDio", out_def.Body()));

    // An older record, version 0, must load and then be saved as version 1 with a record flag of
    // 0. The expected text is therefore changed after the point is loaded.
    out_def.version = 0;
    // Id 12 is already registered with the same manager.
    out_def.pcom.id = 20;
    CPntBACnetDioLocal* v0 = FiledAs<CPntBACnetDioLocal>(out_def.Body());
    ASSERT_NE(v0, nullptr);
    out_def.version = 1;
    out_def.record_flag = 0;
    EXPECT_EQ(SavedRecord(*v0), Framed("BACnetDio", out_def.Body()));
}

TEST_F(BACnetDigitalTest, StatusWordsInErrorHaveBitsOfTheMiddleBytes) {
    // Any bit under the mask 0x00ffff00 counts as an error. 0x01800001 qualifies through bit 23
    // alone; its outer bytes do not matter.
    for (const uint32_t word : {0x00000100u, 0x00010000u, 0x00ffff00u, 0x01800001u}) {
        EXPECT_TRUE(IsBACnetStatusInError(word)) << std::hex << word;
    }
    // Bits in the lowest or the highest byte alone are no error, even when all of them are set.
    for (const uint32_t word : {0x00000000u, 0x000000ffu, 0xff000000u, 0xff0000ffu}) {
        EXPECT_FALSE(IsBACnetStatusInError(word)) << std::hex << word;
    }
}

TEST_F(BACnetDigitalTest, InputTakesItsObjectsValues) {
    CPntBACnetDiLocal* point = FiledAs<CPntBACnetDiLocal>(InDef(14).Body());
    ASSERT_NE(point, nullptr);
    const int32_t status = Id(kBinaryInput, 1);
    const int32_t alarm = Id(kBinaryValue, 2);
    // A watched object starts with status 0, while an object the point does not watch answers with
    // the unknown mark. The two must stay distinguishable.
    EXPECT_EQ(point->GetStatusWord(kBinaryInput, 1), 0u);
    EXPECT_EQ(point->GetStatusWord(kBinaryOutput, 1), kBACnetUnknownStatus);
    EXPECT_EQ(point->IsValueReceived(kBinaryOutput, 1), 0);

    // One object received: the report is not yet valid.
    point->OnValueReport(status, kBACnetEnumerated, Int(1), 0xff, 1);
    EXPECT_EQ(point->GetInputValue(), 1);
    EXPECT_EQ(point->IsValueReceived(kBinaryInput, 1), 1);
    EXPECT_EQ(point->GetStatusWord(kBinaryInput, 1), 0xffu);
    EXPECT_FALSE(point->IsReportValid());
    EXPECT_EQ(point->GetCommState(), CommState::kNeverReported);

    // The second and last object in use arrives, so the report becomes valid and communication
    // normal. The value 1 is also the error code.
    point->OnValueReport(alarm, kBACnetEnumerated, Int(1), 0, 1);
    EXPECT_EQ(point->GetErrorCode(), 1);
    EXPECT_EQ(point->GetCommState(), CommState::kNormal);
    EXPECT_EQ(point->GetOnOff(), 1);
    // Data came before StartRun was called, and the run state records that order.
    EXPECT_EQ(point->GetRunState(), RunState::kDataBeforeStart);

    // Other types and values are not used; other objects are ignored.
    point->OnValueReport(status, kBACnetUnsigned, Int(0), 0, 1);
    point->OnValueReport(status, kBACnetEnumerated, Int(2), 0, 1);
    point->OnValueReport(Id(kBinaryInput, 9), kBACnetEnumerated, Int(0), 0x100, 0);
    EXPECT_EQ(point->GetInputValue(), 1);
    EXPECT_EQ(point->GetCommState(), CommState::kNormal);

    // A report that is not complete ends normal communication.
    point->OnValueReport(status, kBACnetEnumerated, Int(0), 0, 0);
    EXPECT_EQ(point->GetInputValue(), 0);
    EXPECT_EQ(point->GetCommState(), CommState::kLost);
    EXPECT_EQ(point->GetErrorRecord().state, 0) << "a sound status word is not recorded";

    // A status word in error is recorded.
    point->OnValueReport(alarm, kBACnetEnumerated, Int(0), 0x00010000, 1);
    const BACnetErrorRecord_t error = point->GetErrorRecord();
    EXPECT_EQ(error.state, 1);
    EXPECT_EQ(error.object_type, kBinaryValue);
    EXPECT_EQ(error.instance, 2);
    EXPECT_EQ(error.status, 0x00010000u);
    EXPECT_EQ(point->GetErrorCode(), 0);
    point->ResetErrorRecord();
    EXPECT_EQ(point->GetErrorRecord().object_type, kBACnetNoObjectType);
    // Asks for the bit to be set, and it must stay clear.
    point->SetCtrlFlagBit0(1);
    EXPECT_EQ(point->GetCtrlFlags() & 1, 0);
}

TEST_F(BACnetDigitalTest, InputWithoutObjectsIsNeverValid) {
    BinaryDef def = InDef(15);
    // All three types are 0xffff, so the instances 1 and 2 given beside them must not matter.
    def.binary_prop = {7, 0xffff, 1, 0xffff, -1, 0xffff, 2};
    CPntBACnetDiLocal* point = FiledAs<CPntBACnetDiLocal>(def.Body());
    ASSERT_NE(point, nullptr);
    EXPECT_FALSE(point->IsReportValid());
    // -1 is also the identifier of an unset object, so a plain comparison would match it. The
    // input still reads 2, neither on nor off, which shows that the report was not taken.
    point->OnValueReport(-1, kBACnetEnumerated, Int(1), 0, 1);
    EXPECT_EQ(point->GetInputValue(), 2);
}

TEST_F(BACnetDigitalTest, OutputReadBackComesFromFeedbackOrCommand) {
    CPntBACnetDioLocal* point = FiledAs<CPntBACnetDioLocal>(OutDef(16).Body());
    ASSERT_NE(point, nullptr);
    const int32_t feedback = Id(kBinaryInput, 1);
    const int32_t command = Id(kBinaryOutput, 1);

    // With a feedback object the command's value is not the read-back.
    point->OnValueReport(command, kBACnetEnumerated, Int(1), 0x7f, 1);
    EXPECT_EQ(point->IsValueReceived(kBinaryOutput, 1), 1);
    EXPECT_EQ(point->GetStatusWord(kBinaryOutput, 1), 0x7fu);
    EXPECT_EQ(point->GetInputValue(), 0);
    point->OnValueReport(feedback, kBACnetEnumerated, Int(1), 0, 1);
    EXPECT_EQ(point->GetInputValue(), 1);
    // An output's alarm object is not limited to 0 and 1, so 3 becomes the error code. It is also
    // the last of the three objects, which makes communication normal.
    point->OnValueReport(Id(kBinaryValue, 2), kBACnetEnumerated, Int(3), 0, 1);
    EXPECT_EQ(point->GetErrorCode(), 3);
    EXPECT_EQ(point->GetCommState(), CommState::kNormal);

    // A read failure clears the object and ends normal communication.
    point->OnReadError(feedback);
    EXPECT_EQ(point->IsValueReceived(kBinaryInput, 1), 0);
    EXPECT_EQ(point->GetCommState(), CommState::kLost);
    const BACnetErrorRecord_t error = point->GetErrorRecord();
    // State 2 is a failed read, whereas a status word in error is recorded as state 1.
    EXPECT_EQ(error.state, 2);
    EXPECT_EQ(error.object_type, kBinaryInput);
    EXPECT_EQ(error.instance, 1);
    // Instance 5 is not watched, so the record must keep the first failure.
    point->OnReadError(Id(kBinaryInput, 5));
    EXPECT_EQ(point->GetErrorRecord().instance, 1) << "another object's failure is ignored";

    // Without a feedback object the command object is the read-back; one
    // object as both feedback and command is marked and cleared as both.
    BinaryDef no_feedback = OutDef(17);
    // Only the command object is in use, so its one report is enough to make communication normal.
    no_feedback.binary_prop = {7, 0xffff, 1, kBinaryOutput, 1, 0xffff, 2};
    CPntBACnetDioLocal* plain = FiledAs<CPntBACnetDioLocal>(no_feedback.Body());
    ASSERT_NE(plain, nullptr);
    plain->OnValueReport(command, kBACnetEnumerated, Int(1), 0, 1);
    EXPECT_EQ(plain->GetInputValue(), 1);
    EXPECT_EQ(plain->GetCommState(), CommState::kNormal);

    BinaryDef shared = OutDef(18);
    shared.binary_prop = {7, kBinaryOutput, 1, kBinaryOutput, 1, 0xffff, 2};
    CPntBACnetDioLocal* both = FiledAs<CPntBACnetDioLocal>(shared.Body());
    ASSERT_NE(both, nullptr);
    // One report fills both the feedback and the command slot. If only the first match were
    // marked, the point would wait forever for the second.
    both->OnValueReport(command, kBACnetEnumerated, Int(1), 0, 1);
    EXPECT_EQ(both->GetInputValue(), 1);
    EXPECT_TRUE(both->IsReportValid()) << "feedback and command both received";
    // The failure must clear both slots as well.
    both->OnReadError(command);
    EXPECT_FALSE(both->IsReportValid());
}

TEST_F(BACnetDigitalTest, OutputExecutionIsLeftToTheClient) {
    WatDef wat;
    // Turns on the watch for an output that does not go off when told to, which the end of the
    // test depends on.
    wat.off_fail_setting = 1;
    BinaryDef def = OutDef(19);
    def.wat = wat;
    // Index 5 is the alarm object's type. Without it two reports are enough for normal
    // communication.
    def.binary_prop[5] = 0xffff;  // no alarm object
    CPntBACnetDioLocal* point = FiledAs<CPntBACnetDioLocal>(def.Body());
    ASSERT_NE(point, nullptr);
    // Communication is made normal before the start, so the point runs at once instead of waiting
    // for data.
    point->OnCommState(CommState::kNormal);
    point->StartRun();
    EXPECT_EQ(point->GetRunState(), RunState::kRunning);

    // A request only posts a message; the byte offset 12 holds its second argument. Nothing is
    // executed until ExecOnOff below.
    point->RequestOnOff(0, 4);
    ASSERT_EQ(Posted(TaskChannel::kOperation).size(), 1u);
    EXPECT_EQ(Posted(TaskChannel::kOperation)[0].Int(12), 4);
    // Both objects in use are read: the feedback says on.
    point->OnValueReport(Id(kBinaryOutput, 1), kBACnetEnumerated, Int(1), 0, 1);
    point->OnValueReport(Id(kBinaryInput, 1), kBACnetEnumerated, Int(1), 0, 1);
    EXPECT_EQ(point->GetCommState(), CommState::kNormal);
    // Executes with the sequence number of the latest request. The command is recorded as off, but
    // DriveOutput does nothing, so the input keeps the 1 from the feedback.
    point->ExecOnOff(0, point->GetRequestSeq());
    EXPECT_EQ(point->GetCommandedOnOff(), 0);
    EXPECT_EQ(point->GetInputValue(), 1) << "nothing is driven";
    const int32_t timer = point->GetAnswerBackTimerId();
    ASSERT_GT(timer, 0);
    // Lets the answer-back time run out by hand. The command is off while the feedback still says
    // on, so the off-failure bit is set.
    point->OnTimer(timer);
    EXPECT_EQ(point->GetStatusBits() & kStatusOffFailure, kStatusOffFailure);
}

}  // namespace
