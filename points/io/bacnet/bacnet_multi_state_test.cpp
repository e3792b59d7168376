// The BACnet multi-state input and output: their records loaded and
// written back, the unsigned values reported (the
// output prints a new state), and the run states.
#include "points/io/bacnet/bacnet_multi_state.h"

#include <string>

#include "points/kind/io_point_test_support.h"

namespace {

using namespace io_test;

// The BACnet object types of multi-state input and output, which end up in the upper ten bits of
// an object identifier.
constexpr int32_t kMultiStateInput = 13;
constexpr int32_t kMultiStateOutput = 14;

// The fields of one record with usable defaults; a test changes the ones it cares about and
// compares the saved text with the same Body.
struct MultiStateDef {
    std::string tag = "BACnetMi";
    int64_t version = 0;
    PComDef pcom;
    std::vector<int64_t> object = {9, kMultiStateInput, 5};
    std::string end;

    // Writes the sections in the order of the record steps, PCom, MsProp, then the object, because
    // the loader reads them in sequence.
    std::string Body() const {
        TextBlockWriter w;
        w.Int(version).Raw(PComSection(pcom));
        w.Head("MsProp", 0).Int(3);
        // All ten texts are written even when empty, since the MsProp layout has a fixed step for
        // each.
        for (int k = 0; k < 10; ++k) {
            w.Hex(k == 0 ? u"Low" : u"", 25);
        }
        w.End("MsProp").Raw(IntSection(tag, object));
        EndRecord(w, tag, end);
        return w.Text();
    }
};

// An output whose restore request a test reads.
class TestMo : public CPntBACnetMoLocal {
public:
    // The member is reachable only from a derived class, hence this accessor.
    int32_t GetRestoreRequest() { return m_nRestoreRequest; }
};

class BACnetMultiStateTest : public IoPointTest {
protected:
    static MultiStateDef Def(const std::string& tag, int32_t id) {
        MultiStateDef def;
        def.tag = tag;
        def.pcom.id = id;
        if (tag == "BACnetMo") {
            // The object type must follow the tag, or the output would watch an input's
            // identifier.
            def.object = {9, kMultiStateOutput, 5};
        }
        return def;
    }
    static BACnetValue_t Unsigned(int32_t v) { return BACnetValue_t{v, 0.0f}; }
};

TEST_F(BACnetMultiStateTest, RecordsLoadRegisterAndWriteBack) {
    CPntBACnetMoLocal defaults;
    // A point that has loaded nothing keeps the constructor's values, and -1 shows that no state
    // has come yet.
    EXPECT_EQ(defaults.GetObjRef(), (BACnetObjRef_t{-1, 0xffff, -1}));
    EXPECT_EQ(defaults.GetMsProp().value, 3);
    EXPECT_EQ(defaults.GetPresentValue(), -1);

    const MultiStateDef in_def = Def("BACnetMi", 51);
    CPntBACnetMiLocal* in = FiledAs<CPntBACnetMiLocal>(in_def.Body());
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->GetType(), 38);
    // The shift binds before the or, so this is 13 x 4194304 + 5 = 54525957.
    EXPECT_EQ(in->GetObjectId(), kMultiStateInput << 22 | 5);
    EXPECT_EQ(std::u16string(in->GetMsProp().state_texts[0]), u"Low");
    // Saving must give back the text that was loaded, so this covers the reading and the writing
    // of each section.
    EXPECT_EQ(SavedRecord(*in), Framed("BACnetMi", in_def.Body()));

    const MultiStateDef out_def = Def("BACnetMo", 52);
    CPntBACnetMoLocal* out = FiledAs<CPntBACnetMoLocal>(out_def.Body());
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->GetType(), 39);
    EXPECT_EQ(SavedRecord(*out), Framed("BACnetMo", out_def.Body()));
}

TEST_F(BACnetMultiStateTest, ValuesAndRunStates) {
    CPntBACnetMiLocal* in = FiledAs<CPntBACnetMiLocal>(Def("BACnetMi", 54).Body());
    ASSERT_NE(in, nullptr);
    const int32_t input = kMultiStateInput << 22 | 5;
    in->StartRun();
    // Started without a value, the run waits; the first report below brings communication to
    // normal and lets it start.
    EXPECT_EQ(in->GetRunState(), RunState::kAwaitingData);
    in->OnValueReport(input, kBACnetUnsigned, Unsigned(4), 0, 1);
    EXPECT_EQ(in->GetPresentValue(), 4);
    EXPECT_EQ(in->GetCommState(), CommState::kNormal);
    EXPECT_EQ(in->GetRunState(), RunState::kRunning);
    // The identifier matches, so only the value type can be why 6 is not taken.
    in->OnValueReport(input, kBACnetEnumerated, Unsigned(6), 0, 1);
    EXPECT_EQ(in->GetPresentValue(), 4) << "only unsigned values count";
    in->OnErrorReport(8);
    EXPECT_EQ(in->GetErrorCode(), 8);

    TestMo* out = FiledAs<TestMo>(Def("BACnetMo", 55).Body());
    ASSERT_NE(out, nullptr);
    const int32_t output = kMultiStateOutput << 22 | 5;
    testing::internal::CaptureStdout();
    // These reports come before StartRun, so the values are kept and printed while the run state
    // becomes kDataBeforeStart.
    out->OnValueReport(output, kBACnetUnsigned, Unsigned(2), 0, 1);
    out->OnValueReport(output, kBACnetUnsigned, Unsigned(2), 0, 1);
    out->OnValueReport(output, kBACnetUnsigned, Unsigned(3), 0, 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              ">>>>> [After] MultiState Mo Value = 2\n>>>>> [After] MultiState Mo Value = 3\n");
    EXPECT_EQ(out->GetRunState(), RunState::kDataBeforeStart);
    // Set to 1 first, so that the 0 read after StartRun shows that StartKindRun cleared it.
    out->SetRestoreRequest(1);
    out->StartRun();
    EXPECT_EQ(out->GetRunState(), RunState::kRunning);
    EXPECT_EQ(out->GetRestoreRequest(), 0);

    // The request looks the operation task up and posts nothing.
    out->RequestStateValue();
    out->ExecStateValue();
    // Neither call may leave a message behind, although the point is running by now.
    EXPECT_TRUE(channels_.messages.empty());
}

}  // namespace
