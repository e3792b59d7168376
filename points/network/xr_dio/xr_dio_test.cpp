// The network adaptor's digital points: every form loaded from records of
// the test writer, registered and written back, the refused twins and
// ports, the polled block (errors, inverted outputs), the output
// commands and their frames, the repeat setting and the timer dispatch.
#include "points/network/xr_dio/xr_dio.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "foundation/xml/nc_xml_buf.h"
#include "points/network/port/captured_xr_drivers_test_support.h"
#include "points/network/xr_dio/xr_di.h"
#include "points/network/xr_dio/xr_dio_test_records.h"

namespace {

using namespace xr_test;

// A polled block with the contact and, when asked, a stop error.
std::array<uint8_t, kXrPollBlockSize> Poll(int contact, bool stop_error = false) {
    // The block starts all zero, so a plain poll differs from an empty one in byte 6 alone.
    std::array<uint8_t, kXrPollBlockSize> block{};
    block[6] = static_cast<uint8_t>(contact);
    if (stop_error) {
        // With these two bytes set, the tests below expect the contact to read off and the error
        // code to be 0x1000.
        block[9] = 0x01;
        block[10] = 0x10;
    }
    return block;
}

// An in/out whose operation lock the test sets, as the lock's owner would.
class LockableDio : public CPntXrDioLocal {
public:
    // Writes the member directly and takes no point lock, which is enough here because the test
    // calls the point itself right afterwards.
    void Lock(int32_t value) { m_nOperationLock = value; }
};

// Turns a record definition into a loaded point. LoadDef picks the class from the tag, Filed casts
// the result to the form a test needs, and LiveOutput also brings the communication up. Frames
// reads driver 2 because XrPCom puts each point on port 2.
class XrDigitalTest : public IoPointTest {
protected:
    static XrDigitalDef Def(const std::string& tag, int32_t id = 1) {
        XrDigitalDef def;
        def.tag = tag;
        def.pcom = XrPCom(id);
        // The tag comparison narrows this to the Local in/out. At version 1 Body also writes the
        // record flag, which lets a saved record be compared with Body's text; the Proxy and
        // Remote forms stay at version 0.
        if (def.IsOutput() && !def.IsRemote() && tag == "XrDio") {
            def.version = 1;
        }
        return def;
    }
    Loaded<CMiraPoint> LoadDef(const XrDigitalDef& def) {
        // Each Load call returns a Loaded of its own class. The lambda converts the pointer to the
        // base class, so every branch can return the same type.
        auto as_point = [](auto loaded) {
            return Loaded<CMiraPoint>{loaded.point, loaded.ok, loaded.out};
        };
        const std::string body = def.Body();
        if (def.tag == "XrDi")
            return as_point(Load<CPntXrDiLocal>(body));
        if (def.tag == "XrDi-P")
            return as_point(Load<CPntXrDiProxy>(body));
        if (def.tag == "XrDi-R")
            return as_point(Load<CPntXrDiRemote>(body));
        if (def.tag == "XrDio")
            return as_point(Load<CPntXrDioLocal>(body));
        if (def.tag == "XrDio-P")
            return as_point(Load<CPntXrDioProxy>(body));
        // The last form has no test of its own, so a misspelt tag would be loaded as the Remote
        // in/out.
        return as_point(Load<CPntXrDioRemote>(body));
    }
    template <class Form>
    Form* Filed(const XrDigitalDef& def) {
        Loaded<CMiraPoint> loaded = LoadDef(def);
        // EXPECT is used because ASSERT needs a function that returns void. A failed load is
        // therefore reported but does not stop the caller, and the cast gives null when the point
        // is of another class.
        EXPECT_TRUE(loaded.ok) << loaded.out;
        return dynamic_cast<Form*>(loaded.point);
    }
    // A Local in/out of the sub-type with its communication up.
    LockableDio* LiveOutput(int64_t sub_type, int32_t id = 1) {
        XrDigitalDef def = Def("XrDio", id);
        def.sub_type = sub_type;
        // Needed by the emergency stop cases, which call SetEmgStopActive(0, 1) on a point made
        // here.
        def.pcom.emg_targets = 1;
        // Loaded as the test's subclass so that a caller can set the operation lock; the record is
        // that of an ordinary Local in/out.
        Loaded<LockableDio> loaded = Load<LockableDio>(def.Body());
        EXPECT_TRUE(loaded.ok) << loaded.out;
        // Before this step the contact reads 2, unknown, so a test of states or frames must start
        // with the communication up.
        loaded.point->OnCommState(CommState::kNormal);
        return loaded.point;
    }
    std::vector<std::vector<uint8_t>> Frames() const { return drivers_.drivers[2].Frames(); }

    CCapturedXrDrivers drivers_;
};

// Both kinds in their three forms: no suffix is Local, "-P" is Proxy and "-R" is Remote.
const char* const kTags[] = {"XrDi", "XrDi-P", "XrDi-R", "XrDio", "XrDio-P", "XrDio-R"};

TEST_F(XrDigitalTest, EveryFormLoadsRegistersAndWritesItsRecordBack) {
    for (const char* tag : kTags) {
        SCOPED_TRACE(tag);
        // Every round reuses identifier 7, so the point of the previous round has to leave the
        // manager first.
        manager_->Clear();
        XrDigitalDef def = Def(tag, 7);
        // Body writes no trend ring for a Remote form, so its trend flag has to stay 0 to agree
        // with the rest of the record.
        def.pcom.trend = FormOf(tag) == FormOfTag::kRemote ? 0 : 1;
        // Body writes these three values for "XrDio" alone; for the other tags they have no
        // effect. Values other than the defaults (0, 180 and 0) show up in the comparison if a
        // field is lost.
        def.repeat_mode = 1;
        def.repeat_interval = 60;
        def.record_flag = 1;
        const Loaded<CMiraPoint> loaded = LoadDef(def);
        ASSERT_TRUE(loaded.ok) << loaded.out;
        EXPECT_EQ(loaded.out, "");
        EXPECT_EQ(manager_->FindPointById(7), loaded.point);
        EXPECT_EQ(loaded.point->GetType(), def.IsOutput() ? 7 : 6);
        // The saved text must equal the loaded body in its frame, so a field that is dropped,
        // reordered or changed fails here.
        EXPECT_EQ(SavedRecord(*loaded.point), Framed(tag, def.Body()));
    }
}

TEST_F(XrDigitalTest, AnInOutRecordOfVersion0LoadsWithoutTheByteFlagAndIsWrittenAsVersion1) {
    XrDigitalDef def = Def("XrDio");
    // Def has set version 1 for this tag; going back to 0 makes Body leave out the record flag
    // line.
    def.version = 0;
    CPntXrDioLocal* point = Filed<CPntXrDioLocal>(def);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetRecordFlag(), 0);
    // The expected text now has version 1 and the flag line with its default 0, while all other
    // fields stay as loaded.
    def.version = 1;
    EXPECT_EQ(SavedRecord(*point), Framed("XrDio", def.Body()));
}

TEST_F(XrDigitalTest, RefusedRegistrationsPrintTheFormsLines) {
    struct Case {
        const char* tag;
        const char* fault;  // "dup", "port"
        const char* line;
    };
    const Case cases[] = {
        // A twin at another address is refused by its identifier.
        {"XrDi", "dup", "Dup ID CPntManager::AddXrDi\nCould not Add to Manager XrDi\n"},
        {"XrDi-P", "dup", "Dup ID CPntManager::AddXrDi\nCould not Add to Manager XrDi-P\n"},
        {"XrDi-R", "dup", "Dup ID CPntManager::AddXrDi\nCould not Add to Manager XrDi-R\n"},
        {"XrDio", "dup", "Dup ID CPntManager::AddXrDio\nCould not Add to Manager XrDio\n"},
        {"XrDio-P", "dup", "Dup ID CPntManager::AddXrDio\nCould not Add to Manager XrDio-P\n"},
        {"XrDio-R", "dup", "Dup ID CPntManager::AddXrDio\nCould not Add to Manager XrDio\n"},
        // A point that is not on a network port (port type 1) is refused.
        {"XrDi", "port", "Could not Add to Manager XrDi\n"},
        {"XrDio-R", "port", "Could not Add to Manager XrDio\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.fault);
        manager_->Clear();
        XrDigitalDef def = Def(c.tag, 9);
        const std::string fault = c.fault;
        if (fault == "dup") {
            XrDigitalDef first = Def(c.tag, 9);
            // XrPCom sets concent to the identifier, 9. With 50 the two addresses differ, and the
            // identifier is the one thing the points share.
            first.pcom.concent = 50;
            ASSERT_TRUE(LoadDef(first).ok);
        } else {
            // The manager is empty in this case, so the refusal comes from the port type and no
            // "Dup ID" line is expected.
            def.pcom.port_type = 1;
        }
        const Loaded<CMiraPoint> loaded = LoadDef(def);
        EXPECT_FALSE(loaded.ok);
        EXPECT_EQ(loaded.out, c.line);
    }
}

TEST_F(XrDigitalTest, TheContactReadsUnknownUntilTheCommunicationIsUp) {
    for (const char* tag : kTags) {
        SCOPED_TRACE(tag);
        manager_->Clear();
        CMiraPoint* point = LoadDef(Def(tag)).point;
        auto* xr = dynamic_cast<CPntXrAbst*>(point);
        const auto block = Poll(1);
        // The poll comes before the communication and is not repeated, so the 1 that the Local and
        // Proxy forms read later comes from this block.
        xr->SetPollStatus(block);
        // The block says on, yet 2 is read because the communication has not been reported.
        EXPECT_EQ(point->GetOnOff(), 2);
        xr->OnCommState(CommState::kNormal);
        // The Remote reads the stored block, which counts as received only
        // once the driver side has marked it so.
        EXPECT_EQ(point->GetOnOff(), FormOf(tag) == FormOfTag::kRemote ? 2 : 1);
    }
}

TEST_F(XrDigitalTest, TheFirstCommunicationStartsTheRun) {
    // A constructed point notes its data; an input awaiting it runs, the
    // in/out restores (and runs).
    for (const int32_t started : {0, 1}) {
        manager_->Clear();
        auto* input = Filed<CPntXrDiLocal>(Def("XrDi", 1));
        auto* output = Filed<CPntXrDioLocal>(Def("XrDio", 2));
        // The round without StartRun shows that communication alone does not start a point: both
        // stay in kDataBeforeStart.
        if (started == 1) {
            input->StartRun();
            output->StartRun();
        }
        input->OnCommState(CommState::kNormal);
        output->OnCommState(CommState::kNormal);
        EXPECT_EQ(input->GetRunState(),
                  started == 1 ? RunState::kRunning : RunState::kDataBeforeStart);
        EXPECT_EQ(output->GetRunState(),
                  started == 1 ? RunState::kRunning : RunState::kDataBeforeStart);
    }
}

TEST_F(XrDigitalTest, APolledStopErrorReadsOffAndSetsTheErrorCode) {
    auto* input = Filed<CPntXrDiLocal>(Def("XrDi", 1));
    input->OnCommState(CommState::kNormal);
    input->SetPollStatus(Poll(1));
    EXPECT_EQ(input->GetInputValue(), 1);
    // The change from off to on counts as one run.
    EXPECT_EQ(input->GetRep().run_count, 1);
    // The contact is still 1 in this block, so the 0 read next is due to the stop error.
    input->SetPollStatus(Poll(1, true));
    EXPECT_EQ(input->GetInputValue(), 0);
    EXPECT_EQ(input->GetErrorCode(), 0x1000);
    // One poll without the error clears the code and lets the contact read on again.
    input->SetPollStatus(Poll(1));
    EXPECT_EQ(input->GetErrorCode(), 0);
    EXPECT_EQ(input->GetInputValue(), 1);

    // Identifier 2, because the input with identifier 1 is still in the manager.
    CPntXrDioLocal* output = LiveOutput(0, 2);
    output->SetPollStatus(Poll(1, true));
    EXPECT_EQ(output->GetOutputState(), 0);
    EXPECT_EQ(output->GetErrorCode(), 0x1000);
}

TEST_F(XrDigitalTest, AnInvertedLockOutputReadsAndDrivesTheContactInverted) {
    CPntXrDioLocal* point = LiveOutput(kXrDioInvertedLock);
    point->SetPollStatus(Poll(1));
    // Contact 1 reads as off and, below, contact 0 reads as on.
    EXPECT_EQ(point->GetOutputState(), 0);
    point->SetPollStatus(Poll(0));
    EXPECT_EQ(point->GetOutputState(), 1);
    // A lock output is on only while no lock is set.
    point->ExecOnOff(1, point->GetRequestSeq());
    ASSERT_EQ(Frames().size(), 1u);
    EXPECT_EQ(Frames()[0][5], 0x40);
    // An ordinary output sends 0x03 for on. Here the low bit is clear, since the contact is driven
    // the other way round.
    EXPECT_EQ(Frames()[0][6], 0x02);
    // The recorded command is the logical on, not the inverted contact.
    EXPECT_EQ(point->GetCommandedOnOff(), 1);
}

TEST_F(XrDigitalTest, OutputCommandsFollowTheSubTypeTheLocksAndTheEmergencyStop) {
    struct Case {
        int64_t sub_type;
        int lock;  // 0 none, 1 operation lock 1
        bool stop;
        int on_off;
        int byte6;  // -1: no frame
    };
    // An operation lock holds back the on command of an ordinary output. The emergency stop holds
    // back on but lets off through as 0x02. A lock output with no lock set refuses off and accepts
    // on.
    const Case cases[] = {
        {0, 0, false, 1, 0x03},
        {0, 0, false, 0, 0x02},
        {0, 1, false, 1, -1},
        {0, 0, true, 1, -1},
        {0, 0, true, 0, 0x02},
        {kXrDioLockOutput, 0, false, 0, -1},
        {kXrDioLockOutput, 0, false, 1, 0x03},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.sub_type << " " << c.lock << " " << c.stop << " " << c.on_off);
        manager_->Clear();
        drivers_.drivers[2].requests.clear();
        LockableDio* point = LiveOutput(c.sub_type);
        point->Lock(c.lock);
        if (c.stop) {
            point->SetEmgStopActive(0, 1);
        }
        // Cleared again after the setup, so that a frame sent while the communication, the lock or
        // the stop was being set is not counted as the command's.
        drivers_.drivers[2].requests.clear();
        point->ExecOnOff(c.on_off, point->GetRequestSeq());
        if (c.byte6 < 0) {
            EXPECT_TRUE(Frames().empty());
            // 2 means that no command has been recorded.
            EXPECT_EQ(point->GetCommandedOnOff(), 2);
        } else {
            // ASSERT, because the next lines index the first frame.
            ASSERT_EQ(Frames().size(), 1u);
            EXPECT_EQ(Frames()[0].size(), 27u);
            EXPECT_EQ(Frames()[0][6], c.byte6);
        }
    }
}

TEST_F(XrDigitalTest, ARefusedFrameRecordsNothing) {
    XrDigitalDef def = Def("XrDio");
    // Lets an accepted command arm the answer-back timer; without it the -1 expected after the
    // refusal would prove nothing.
    def.wat.on_fail_setting = 1;
    auto* point = Filed<CPntXrDioLocal>(def);
    point->OnCommState(CommState::kNormal);
    drivers_.drivers[2].m_nAddrLimit = 1;  // the driver serves no such address
    point->ExecOnOff(1, point->GetRequestSeq());
    // The point must look as if it had never been commanded, with the command unknown and no timer
    // running.
    EXPECT_EQ(point->GetCommandedOnOff(), 2);
    EXPECT_EQ(point->GetAnswerBackTimerId(), -1);
    // The same command on the same point now succeeds, which shows that the refusal left nothing
    // behind to block it.
    drivers_.drivers[2].m_nAddrLimit = 128;
    point->ExecOnOff(1, point->GetRequestSeq());
    EXPECT_EQ(point->GetCommandedOnOff(), 1);
    EXPECT_NE(point->GetAnswerBackTimerId(), -1);
}

TEST_F(XrDigitalTest, LockOutputsTakeNoRequestOrdinaryOutputsPostThem) {
    CPntXrDioLocal* lock = LiveOutput(kXrDioLockOutput, 1);
    lock->RequestOnOff(1, 0);
    EXPECT_TRUE(Posted(TaskChannel::kOperation).empty());
    CPntXrDioLocal* plain = LiveOutput(0, 2);
    plain->RequestOnOff(1, 5);
    const auto posted = Posted(TaskChannel::kOperation);
    ASSERT_EQ(posted.size(), 1u);
    // The message holds the point's identifier at offset 4, the requested value at 8 and the code
    // at 12.
    EXPECT_EQ(posted[0].Int(4), 2);
    EXPECT_EQ(posted[0].Int(8), 1);
    EXPECT_EQ(posted[0].Int(12), 5);
    // The request is also remembered in the point; the repeat timer posts it again later.
    EXPECT_EQ(plain->GetLastRequest(), 1);
}

TEST_F(XrDigitalTest, TheRepeatSettingArmsAndStopsTheRepeatTimer) {
    CPntXrDioLocal* point = LiveOutput(0);
    point->SetRepeat(1, 180);
    const int32_t armed = point->GetRepeatTimerId();
    EXPECT_NE(armed, -1);
    point->SetRepeat(1, 180);  // the same: nothing changes
    // An unchanged id shows that the running timer was not armed afresh.
    EXPECT_EQ(point->GetRepeatTimerId(), armed);
    point->SetRepeat(1, 60);
    EXPECT_EQ(point->GetRepeatInterval(), 60);
    // A new interval replaces the timer, so an id kept from before is out of date.
    EXPECT_NE(point->GetRepeatTimerId(), armed);
    point->SetRepeat(0, 60);
    EXPECT_EQ(point->GetRepeatTimerId(), -1);
    EXPECT_EQ(point->GetRepeatMode(), 0);
}

TEST_F(XrDigitalTest, EachTimerIdNamesOneTimer) {
    XrDigitalDef def = Def("XrDio");
    // Without the on-failure setting no answer-back timer would be available to compare.
    def.wat.on_fail_setting = 1;
    auto* point = Filed<CPntXrDioLocal>(def);
    point->OnCommState(CommState::kNormal);
    point->SetRepeat(1, 30);
    // The request gives the repeat timer something to post later; the ExecOnOff after it sends the
    // frame and arms the answer-back timer.
    point->RequestOnOff(1, 0);
    point->ExecOnOff(1, point->GetRequestSeq());
    const int32_t answer_back = point->GetAnswerBackTimerId();
    const int32_t repeat = point->GetRepeatTimerId();
    // This also fails if neither timer was armed, as both ids would then be -1.
    ASSERT_NE(answer_back, repeat);
    // The answer-back timer: commanded on, contact off, on-failure set.
    point->OnTimer(answer_back);
    EXPECT_EQ(point->GetAnswerBackTimerId(), -1);
    EXPECT_EQ(point->GetRepeatTimerId(), repeat);
    EXPECT_EQ(point->GetStatusBits() & kStatusOnFailure, kStatusOnFailure);
    // The repeat timer requests the last request again and stays armed.
    channels_.messages.clear();
    // The messages were cleared just before, so the single message found is the repeated one and
    // not the first request.
    point->OnTimer(repeat);
    ASSERT_EQ(Posted(TaskChannel::kOperation).size(), 1u);
    EXPECT_EQ(Posted(TaskChannel::kOperation)[0].Int(8), 1);
    EXPECT_EQ(point->GetRepeatTimerId(), repeat);
    // An id that names no armed timer does nothing.
    channels_.messages.clear();
    // This id was used up when the answer-back timer ran above, so it now names nothing.
    point->OnTimer(answer_back);
    EXPECT_TRUE(channels_.messages.empty());
}

TEST_F(XrDigitalTest, TheRestoreModeDecidesTheRestoreAfterLoading) {
    struct Case {
        int64_t mode;
        int64_t restore_value;
        int32_t target;
    };
    // Mode 0 follows the restore value, with -1 giving 0. Modes 1 and 4 give no target (-1) even
    // for value 1. Mode 2 gives 1 and mode 3 gives 0 against the value in the record.
    const Case cases[] = {{0, 1, 1},  {0, 0, 0}, {0, -1, 0}, {1, 1, -1},
                          {2, -1, 1}, {3, 1, 0}, {4, 1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.restore_value);
        manager_->Clear();
        XrDigitalDef def = Def("XrDio");
        def.wat.restore_mode = c.mode;
        def.restore_value = c.restore_value;
        // No communication is reported here, so the target is already settled by the load.
        EXPECT_EQ(Filed<CPntXrDioLocal>(def)->GetRestoreTarget(), c.target);
    }
}

TEST_F(XrDigitalTest, TheManagementPointElementShowsTheLockSubTypes) {
    // The numbers are spelt out as text, so a change to a sub-type constant cannot alter both
    // sides of the comparison.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "<mgmtpt-subtype>0</mgmtpt-subtype>"},
        {kXrDioLockOutput, "<mgmtpt-subtype>1</mgmtpt-subtype>"},
        {kXrDioInvertedLock, "<mgmtpt-subtype>2</mgmtpt-subtype>"}};
    for (const auto& [sub_type, element] : cases) {
        manager_->Clear();
        XrDigitalDef def = Def("XrDio");
        def.sub_type = sub_type;
        CNcXmlBuf buffer;
        Filed<CPntXrDioLocal>(def)->WriteMgmtPointXml(&buffer);
        const std::string text(buffer.GetData(), buffer.GetLength());
        // A search is used because the point's common children surround the element.
        EXPECT_NE(text.find(element), std::string::npos) << text;
        EXPECT_NE(text.find("<vistra-addr>0</vistra-addr>"), std::string::npos);
    }
}

}  // namespace
