// The network adaptor's analog points: every form loaded, registered and
// written back, the refused twins, ports and sample counts, the registration with
// and without the analog-input task, the input frame's value and error
// decoders, the value step, the output's conversions and frame, the
// restore, and the link state that brings the communication up.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "points/kind/analog_test_records.h"
#include "points/network/port/captured_xr_drivers_test_support.h"
#include "points/network/xr_aio/xr_ai.h"
#include "points/network/xr_aio/xr_ao.h"
#include "points/network/xr_dio/xr_dio_test_records.h"

namespace {

using namespace xr_test;

// Builds an input data frame with only the bytes the decoders are tested on: 7 to 9 carry the
// value, 19 the error flags, 20 and 21 the error code. The rest stay 0, so a test changes one
// thing at a time.
std::array<uint8_t, 22> InFrame(uint8_t b7, uint8_t b8, uint8_t b9 = 0, uint8_t flags = 0,
                                uint8_t code_high = 0, uint8_t code_low = 0) {
    std::array<uint8_t, 22> frame{};
    frame[7] = b7;
    frame[8] = b8;
    frame[9] = b9;
    frame[19] = flags;
    frame[20] = code_high;
    frame[21] = code_low;
    return frame;
}

// Splits a raw count the way CPntXrAo::DecodeRaw joins it: 2048 is 0x800, so byte 10 becomes 0x08
// and byte 11 becomes 0x00, and 8 * 256 + 0 gives 2048 again. Bits above the twelfth are dropped.
std::array<uint8_t, 15> OutFrame(int32_t raw, uint8_t flags = 0, uint8_t code_high = 0) {
    std::array<uint8_t, 15> frame{};
    frame[10] = static_cast<uint8_t>((raw >> 8) & 0x0F);
    frame[11] = static_cast<uint8_t>(raw & 0xFF);
    frame[12] = flags;
    frame[13] = code_high;
    return frame;
}

// An output whose restore the test enables, as the restore's owner would.
class RestorableAo : public CPntXrAoLocal {
public:
    void EnableRestore() { m_nRestoreEnable = 1; }
};

// Widens a load result to the base point, so that inputs and outputs have one type and can stand
// in the two arms of a conditional expression.
template <class Point>
Loaded<CMiraPoint> AsPoint(const Loaded<Point>& loaded) {
    return {loaded.point, loaded.ok, loaded.out};
}

// Builds the record settings of both kinds, loads them in the form that the tag names, and
// captures what the points send. The definitions differ from the defaults only where a test needs
// it, and a test may change them further before loading.
class XrAnalogTest : public IoPointTest {
protected:
    static AnalogInDef InDef(const std::string& tag, int32_t id = 1, int64_t format = 0) {
        AnalogInDef def;
        def.tag = tag;
        def.pcom = XrPCom(id, u"Temp");
        def.raw_max = 1023;
        // The data format goes in as the kind's extra text. Format 1 scales a raw count by raw_max
        // and the range, format 0 carries the value itself.
        def.extra = TextBlockWriter().Int(format).Text();
        return def;
    }
    // The Proxy input's record has no trend samples.
    static std::string InBody(const AnalogInDef& def) {
        if (def.tag != "XrAi-P") {
            return def.Body();
        }
        // With a count of 0 the trend block has a fixed text that can be found and cut out of the
        // body. If the block's layout changed, find would return npos and erase would throw, so
        // the helper can't quietly hand back a wrong body.
        AnalogInDef empty = def;
        empty.count = 0;
        std::string body = empty.Body();
        const std::string trend = TextBlockWriter().Int(0).Int(0).Head("T", 0).End("T").Text();
        body.erase(body.find(trend), trend.size());
        return body;
    }
    static AnalogOutDef OutDef(const std::string& tag, int32_t id = 1) {
        AnalogOutDef def;
        def.tag = tag;
        def.pcom = XrPCom(id, u"Valve");
        return def;
    }
    Loaded<CPntXrAi> LoadIn(const AnalogInDef& def) {
        return LoadFormOf<CPntXrAi, CPntXrAiLocal, CPntXrAiProxy, CPntXrAiRemote>(def.tag,
                                                                                  InBody(def), 1);
    }
    Loaded<CPntXrAo> LoadOut(const AnalogOutDef& def) {
        return LoadFormOf<CPntXrAo, CPntXrAoLocal, CPntXrAoProxy, CPntXrAoRemote>(def.tag,
                                                                                  def.Body(), 1);
    }
    // Gives a loaded input whose communication is already normal. That is the first half of the
    // link, so the next data frame completes it and takes the link state to 3.
    CPntXrAi* LiveInput(int64_t format, const std::string& tag = "XrAi") {
        AnalogInDef def = InDef(tag, 1, format);
        CPntXrAi* point = LoadIn(def).point;
        point->OnCommState(CommState::kNormal);
        return point;
    }

    // Stands in for the port drivers and records the frames sent. The output tests read theirs
    // from index 2.
    CCapturedXrDrivers drivers_;
};

// Each form must load without printing a line, report its kind's type code (15 for inputs, 17 for
// outputs) and save a record equal to the one it was loaded from.
TEST_F(XrAnalogTest, EveryFormLoadsRegistersAndWritesItsRecordBack) {
    for (const char* tag : {"XrAi", "XrAi-P", "XrAi-R"}) {
        SCOPED_TRACE(tag);
        // The forms share one identifier in this loop, so without the clearing the second form
        // would be refused as a duplicate of the first.
        manager_->Clear();
        const AnalogInDef def = InDef(tag, 4, 1);
        const Loaded<CPntXrAi> loaded = LoadIn(def);
        ASSERT_TRUE(loaded.ok) << loaded.out;
        EXPECT_EQ(loaded.out, "");
        EXPECT_EQ(loaded.point->GetType(), 15);
        EXPECT_EQ(loaded.point->GetDataFormat(), 1);
        EXPECT_EQ(manager_->FindPointById(4), loaded.point);
        EXPECT_EQ(SavedRecord(*loaded.point), Framed(tag, InBody(def)));
    }
    for (const char* tag : {"XrAo", "XrAo-P", "XrAo-R"}) {
        SCOPED_TRACE(tag);
        manager_->Clear();
        const AnalogOutDef def = OutDef(tag, 5);
        const Loaded<CPntXrAo> loaded = LoadOut(def);
        ASSERT_TRUE(loaded.ok) << loaded.out;
        EXPECT_EQ(loaded.point->GetType(), 17);
        EXPECT_EQ(SavedRecord(*loaded.point), Framed(tag, def.Body()));
    }
}

// Loads each form with one fault and compares the printed text in full. A duplicate prints the add
// rule's line and then the form's own, a wrong port type prints the form's line alone, and a
// refused sample count prints nothing.
TEST_F(XrAnalogTest, RefusedLoadsPrintTheFormsLines) {
    struct Case {
        const char* tag;
        const char* fault;
        const char* line;
    };
    // The names at the line ends follow no common pattern (XrAiLocal but XrAi-P, XrAoProxy but
    // XrAo-R). They are the literal texts of each form's record table, so they can't be derived
    // from the tag.
    const Case cases[] = {
        // A twin at another address is refused by its identifier.
        {"XrAi", "dup", "Dup ID CPntManager::AddXrAi\nCould not Add to Manager XrAiLocal\n"},
        {"XrAi-P", "dup", "Dup ID CPntManager::AddXrAi\nCould not Add to Manager XrAi-P\n"},
        {"XrAi-R", "dup", "Dup ID CPntManager::AddXrAi\nCould not Add to Manager XrAi-R\n"},
        {"XrAo", "dup", "Dup ID CPntManager::AddXrAo\nCould not Add to Manager XrAoLocal\n"},
        {"XrAo-P", "dup", "Dup ID CPntManager::AddXrAo\nCould not Add to Manager XrAoProxy\n"},
        {"XrAo-R", "dup", "Dup ID CPntManager::AddXrAo\nCould not Add to Manager XrAo-R\n"},
        {"XrAi", "port", "Could not Add to Manager XrAiLocal\n"},
        // A sample count beyond the buffer is refused.
        {"XrAi", "samples", ""},
        {"XrAi-R", "samples", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.fault);
        manager_->Clear();
        const std::string fault = c.fault;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test: XrAi-P counts as an input and XrAo does not.
        const bool input = std::string(c.tag).rfind("XrAi", 0) == 0;
        AnalogInDef in = InDef(c.tag, 9);
        AnalogOutDef out = OutDef(c.tag, 9);
        if (fault == "dup") {
            AnalogInDef first_in = InDef(c.tag, 9);
            AnalogOutDef first_out = OutDef(c.tag, 9);
            // The twin keeps identifier 9 and differs in concent alone, so the refusal of the
            // second load can come only from the identifier.
            first_in.pcom.concent = first_out.pcom.concent = 60;
            ASSERT_TRUE(input ? LoadIn(first_in).ok : LoadOut(first_out).ok);
        } else if (fault == "port") {
            in.pcom.port_type = 1;
        } else {
            in.count = 577;
        }
        const Loaded<CMiraPoint> loaded = input ? AsPoint(LoadIn(in)) : AsPoint(LoadOut(out));
        EXPECT_FALSE(loaded.ok);
        EXPECT_EQ(loaded.out, c.line);
    }
}

// Repeats the Local input's duplicate outside the table, with the point at concent 60 loaded first
// and the one at the default address refused after it.
TEST_F(XrAnalogTest, TheDupLinesAreWordForWord) {
    AnalogInDef first = InDef("XrAi", 9);
    first.pcom.concent = 60;
    ASSERT_TRUE(LoadIn(first).ok);
    EXPECT_EQ(LoadIn(InDef("XrAi", 9)).out,
              "Dup ID CPntManager::AddXrAi\nCould not Add to Manager XrAiLocal\n");
}

TEST_F(XrAnalogTest, InputsRegisterWithTheAnalogInputTaskWhenItIsThere) {
    AnalogInDef def = InDef("XrAi", 21);
    ASSERT_TRUE(LoadIn(def).ok);
    const auto posted = Posted(TaskChannel::kAnalogInput);
    // One load posts one message of 16 bytes, read here as integers at byte offsets. The point's
    // identifier, 21, stands at offset 4.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].Size(), 16);
    EXPECT_EQ(posted[0].Int(0), 0);
    EXPECT_EQ(posted[0].Int(4), 21);
    EXPECT_EQ(posted[0].Int(12), 60);
    // Without the task the inputs still load.
    channels_.Remove(TaskChannel::kAnalogInput);
    EXPECT_TRUE(LoadIn(InDef("XrAi", 22)).ok);
    EXPECT_TRUE(LoadIn(InDef("XrAi-P", 23)).ok);
}

// Checks the decoders on bare frames, without a point. Values come back as an optional, empty when
// the frame carries none, and errors as a pair whose second number is the code.
TEST_F(XrAnalogTest, TheInputFrameDecodes) {
    AiCom_t com;
    com.range_low = 0.0f;
    com.range_high = 100.0f;
    com.raw_max = 1023;
    // Format 1 joins bytes 7 and 8 into a count: 0x03 and 0xFF make 1023, the raw maximum, hence
    // the top of the range. Below, 0x0200 is 512 and gives about 50.05.
    EXPECT_FLOAT_EQ(*DecodeXrAiValue(com, 1, InFrame(0x03, 0xFF)), 100.0f);
    EXPECT_NEAR(*DecodeXrAiValue(com, 1, InFrame(0x02, 0x00)), 512.0 * 100 / 1023, 1e-3);
    // Format 0 reads byte 8 as the whole part and byte 9 as 256ths: 0x19 is 25 and 0x80 is 128 /
    // 256, together 25.5. Bit 0x40 of byte 7 makes the value negative, and -1.0 shows that
    // range_low does not hold it back.
    EXPECT_FLOAT_EQ(*DecodeXrAiValue(com, 0, InFrame(0x00, 0x19, 0x80)), 25.5f);
    EXPECT_FLOAT_EQ(*DecodeXrAiValue(com, 0, InFrame(0x40, 0x01, 0x00)), -1.0f);
    // Bit 0x80 of byte 7 marks a frame without a value. The same bit, with no error flag set, is
    // decoded as error 64 further down.
    EXPECT_FALSE(DecodeXrAiValue(com, 0, InFrame(0x80, 0)).has_value());
    // A raw maximum of 0 counts as 1: a finite value.
    com.raw_max = 0;
    EXPECT_TRUE(std::isfinite(*DecodeXrAiValue(com, 1, InFrame(0x00, 0x05))));

    const XrErrorPair_t none = DecodeXrAiError(InFrame(0x00, 0x10));
    EXPECT_EQ(none, (XrErrorPair_t{0, 0}));
    EXPECT_EQ(DecodeXrAiError(InFrame(0x80, 0)), (XrErrorPair_t{3, 64}));
    // Flags 0x01, 0x04 and 0x10 give 3, 2 and 1 as the pair's first number. Byte 20 becomes the
    // high byte of the code, while byte 21 is not copied as it stands: 0x03 yields 0x01 here.
    EXPECT_EQ(DecodeXrAiError(InFrame(0, 0, 0, 0x01, 0x12, 0x03)), (XrErrorPair_t{3, 0x1201}));
    EXPECT_EQ(DecodeXrAiError(InFrame(0, 0, 0, 0x04, 0x12, 0x00)), (XrErrorPair_t{2, 0x1200}));
    EXPECT_EQ(DecodeXrAiError(InFrame(0, 0, 0, 0x10, 0x01, 0x00)), (XrErrorPair_t{1, 0x100}));
}

// Follows one Local input through a row of frames, each building on the state the last one left,
// so their order matters.
TEST_F(XrAnalogTest, TheInputTakesAValueOnlyPastItsStep) {
    CPntXrAi* point = LiveInput(0);
    // Until a frame has been decoded the input reads 99999, which no caller should take for a
    // measurement.
    EXPECT_FLOAT_EQ(point->GetCurrentValue(), 99999.0f);
    point->OnAnalogInData(InFrame(0x00, 0x19, 0x80));
    EXPECT_FLOAT_EQ(point->GetCurrentValue(), 25.5f);
    EXPECT_EQ(point->GetLinkState(), 3);
    EXPECT_EQ(point->GetCommState(), CommState::kNormal);
    // 1/256 is above the step of 0.001; an equal frame changes nothing.
    point->OnAnalogInData(InFrame(0x00, 0x19, 0x81));
    EXPECT_NEAR(point->GetCurrentValue(), 25.5 + 1.0 / 256, 1e-6);
    // The value bytes repeat and only the error bytes differ, so the error code must be taken even
    // when the value does not move.
    point->OnAnalogInData(InFrame(0x00, 0x19, 0x81, 0x01, 0x22));
    EXPECT_EQ(point->GetErrorCode(), 0x2200);
    point->OnAnalogInData(InFrame(0x00, 0x19, 0x81, 0x01, 0x22));
    EXPECT_EQ(point->GetErrorCode(), 0x2200);
    // No value and no flags: error 64.
    point->OnAnalogInData(InFrame(0x80, 0x00));
    EXPECT_EQ(point->GetErrorCode(), 64);
}

// The Remote keeps no error code, so the valid mark of its trend samples is where a frame error
// shows. The test samples once with a clean frame and once with a flagged one of the same value.
TEST_F(XrAnalogTest, TheRemoteSamplesItsTrendValidOnlyWithoutAFrameError) {
    CPntXrAi* point = LiveInput(0, "XrAi-R");
    point->OnAnalogInData(InFrame(0x00, 0x19, 0x80));
    ASSERT_EQ(point->GetCommState(), CommState::kNormal);
    point->OnTrendTick(kNow, 1);  // the restart lines the countdown up
    for (int k = 0; k < 5; ++k) {
        point->OnTrendTick(kNow + 60 * (k + 1), 0);
    }
    // The position is where the next sample goes, so the newest one lies just before it. The check
    // for more than 0 keeps the index from turning negative.
    const int32_t first = point->GetTrendPosition();
    ASSERT_GT(first, 0);
    EXPECT_EQ(point->GetTrendSample(first - 1).valid, 1);
    EXPECT_FLOAT_EQ(point->GetTrendSample(first - 1).value, 25.5f);
    point->OnAnalogInData(InFrame(0x00, 0x19, 0x80, 0x01, 0x22));
    EXPECT_EQ(point->GetErrorCode(), 0);  // the Remote keeps no error code
    for (int k = 0; k < 5; ++k) {
        point->OnTrendTick(kNow + 600 + 60 * k, 0);
    }
    // The position must have moved on, or the check below would look at a sample taken before the
    // error frame.
    ASSERT_GT(point->GetTrendPosition(), first);
    EXPECT_EQ(point->GetTrendSample(point->GetTrendPosition() - 1).valid, 0);
}

// The limit of 30.0 lies between the two frames, so one run shows both the setting and the
// clearing of the alarm bit.
TEST_F(XrAnalogTest, TheLimitWatchSetsTheAlarmBits) {
    AnalogInDef def = InDef("XrAi", 1, 0);
    def.upper = 30.0;
    def.upper_setting = 1;
    CPntXrAi* point = LoadIn(def).point;
    point->OnCommState(CommState::kNormal);
    point->EnableLimitWatch(1);
    point->OnAnalogInData(InFrame(0x00, 0x28, 0x00));  // 40.0
    EXPECT_EQ(point->GetStatusBits() & kStatusAlarm1, kStatusAlarm1);
    point->OnAnalogInData(InFrame(0x00, 0x14, 0x00));  // 20.0: back by more than 5.0
    EXPECT_EQ(point->GetStatusBits() & kStatusAlarm1, 0);
}

TEST_F(XrAnalogTest, TheOutputConvertsBetweenValuesAndRawCounts) {
    AnalogOutDef def = OutDef("XrAo");
    CPntXrAo* point = LoadOut(def).point;
    EXPECT_EQ(point->EngToRaw(50.0f), 2048);
    EXPECT_EQ(point->EngToRaw(150.0f), 4095);
    EXPECT_EQ(point->EngToRaw(-5.0f), 0);
    EXPECT_FLOAT_EQ(point->GetEngValue(), 0.0f);  // no raw count yet: eng0
    point->OnAnalogOutData(OutFrame(2048));
    EXPECT_FLOAT_EQ(point->GetEngValue(), 50.0f);
    point->OnAnalogOutData(OutFrame(1));
    EXPECT_FLOAT_EQ(point->GetEngValue(), 0.0f);

    // Limits 0.0 and 0.0 send every value as raw 0; a raw maximum of 0 or
    // equal engineering limits give a count in range, not undefined.
    struct Case {
        double eng0, eng1, lower, upper;
        int64_t raw_max;
    };
    for (const Case& c :
         {Case{0, 100, 0, 0, 4095}, Case{0, 100, 0, 100, 0}, Case{50, 50, 0, 100, 4095}}) {
        manager_->Clear();
        AnalogOutDef odd = OutDef("XrAo");
        odd.eng0 = c.eng0;
        odd.eng1 = c.eng1;
        odd.lower = c.lower;
        odd.upper = c.upper;
        odd.raw_max = c.raw_max;
        CPntXrAo* p = LoadOut(odd).point;
        const int32_t raw = p->EngToRaw(75.0f);
        EXPECT_GE(raw, 0);
        // With a raw maximum of 0 the two bounds leave 0 as the only accepted count.
        EXPECT_LE(raw, std::max<int64_t>(c.raw_max, 0));
        if (c.upper == 0) {
            EXPECT_EQ(raw, 0);
        }
        // A raw maximum of 0 is divided by as 1, so a count of 7 over 0..100 gives 700 before
        // rounding. Equal limits of 50 give 50 whatever the count.
        p->OnAnalogOutData(OutFrame(7));
        EXPECT_TRUE(std::isfinite(p->GetEngValue()));
    }
}

TEST_F(XrAnalogTest, TheOutputFrameCarriesTheRawCount) {
    CPntXrAo* point = LoadOut(OutDef("XrAo")).point;
    point->OnCommState(CommState::kNormal);
    // The stored frame starts as zeros, so this frame equals it: no raw count is taken, and only
    // the link moves on.
    point->OnAnalogOutData(OutFrame(0));  // an equal frame still steps the link
    EXPECT_EQ(point->GetLinkState(), 3);
    point->ExecOutputValue(50.0f);
    const auto frames = drivers_.drivers[2].Frames();
    ASSERT_EQ(frames.size(), 1u);
    // 50.0 is count 2048, or 0x800. Its upper four bits with the 0x80 mark make 0x88, and the low
    // byte is 0x00.
    const std::vector<uint8_t> expected = {0xA5, 10, 1, 0x14, 0x16, 0xF5, 0x01, 0x88, 0x00, 0, 0};
    EXPECT_EQ(frames[0], expected);

    // The Local output above is still registered under identifier 1, so the Proxy takes 2.
    CPntXrAo* proxy = LoadOut(OutDef("XrAo-P", 2)).point;
    proxy->OnRemoteState(1);
    proxy->OnUnitLinkRestored();
    EXPECT_NE(proxy->GetCommState(), CommState::kNormal);  // the link step needs a data frame too
    proxy->OnAnalogOutData(OutFrame(2048));
    EXPECT_EQ(proxy->GetCommState(), CommState::kNormal);
    proxy->ExecOutputValue(25.0f);
    // A Proxy does not write to a port: its output leaves as a message to the proxy task, with the
    // message number at offset 4 and the point's identifier at offset 8.
    const auto messages = Posted(TaskChannel::kProxyRequest);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Int(4), 107);
    EXPECT_EQ(messages[0].Int(8), 2);
}

// The start's wait for data ends without a data frame (the unit
// communicates, link state 2): a started point runs with the link, and so
// its communication, down; a point not started waits on.
TEST_F(XrAnalogTest, AStartWithoutDataRunsWithTheLinkDown) {
    // The generic parameter lets one check serve both kinds. A failed ASSERT leaves only this
    // lambda, so the remaining cases still run.
    const auto check = [](auto* point, bool started) {
        ASSERT_NE(point, nullptr);
        point->OnCommState(CommState::kNormal);
        ASSERT_EQ(point->GetLinkState(), 2);
        if (started) {
            point->StartRun();
        }
        point->StartRunTimeout();
        EXPECT_EQ(point->GetRunState(), started ? RunState::kRunning : RunState::kConstructed);
        EXPECT_EQ(point->GetLinkState(), started ? 0 : 2);
    };
    for (const bool started : {false, true}) {
        SCOPED_TRACE(started);
        manager_->Clear();
        check(LoadIn(InDef("XrAi", 1)).point, started);
        check(LoadOut(OutDef("XrAo", 2)).point, started);
    }
}

// Walks the restore in the order it needs: the request is pending, the run starts and waits, and
// the first data frame then completes the link and releases the stored value.
TEST_F(XrAnalogTest, TheOutputKindValueAndTheRestore) {
    AnalogOutDef def = OutDef("XrAo");
    def.restore = 0;
    def.saved = 40.0;
    Loaded<RestorableAo> loaded = Load<RestorableAo>(def.Body());
    ASSERT_TRUE(loaded.ok) << loaded.out;
    RestorableAo* point = loaded.point;
    point->EnableRestore();
    EXPECT_EQ(point->GetRestoreRequest(), 1);
    // Starting from -1.0 shows that GetValue writes the value even when it returns 0: without a
    // raw count it gives eng0.
    float value = -1.0f;
    EXPECT_EQ(point->GetValue(5, value), 0);
    EXPECT_FLOAT_EQ(value, 0.0f);
    point->StartRun();  // the run awaits its data
    EXPECT_EQ(point->GetRunState(), RunState::kAwaitingData);
    point->OnCommState(CommState::kNormal);
    point->OnAnalogOutData(OutFrame(2048));
    // The link reached 3 while the run awaited it: the restore drives 40.0.
    EXPECT_EQ(point->GetRunState(), RunState::kRunning);
    EXPECT_EQ(point->GetRestoreRequest(), 0);
    const auto frames = drivers_.drivers[2].Frames();
    ASSERT_EQ(frames.size(), 1u);
    // Masking byte 7 removes the 0x80 mark before the count is joined. 40.0 is count 1638, or
    // 0x666, sent as 0x86 and 0x66.
    EXPECT_EQ((frames[0][7] & 0x0F) * 256 + frames[0][8], point->EngToRaw(40.0f));
    EXPECT_EQ(point->GetValue(1024, value), 1);
    // The value stays at 50.0 although 40.0 was just sent, because it is worked out from the count
    // read back and not from the last output.
    EXPECT_FLOAT_EQ(value, 50.0f);
}

}  // namespace
