// The hot-water points: creation and registration with their lines, the
// error information of each kind, received frames, the communication
// reports and the frames sent when communication is restored.
#include <array>
#include <vector>

#include "foundation/time/utl_time.h"
#include "history/history_manager.h"
#include "managers/hws/hws_test_support.h"
#include "managers/hws/mdl_hws_group.h"
#include "managers/hws/points/pnt_xr_hws_post_heater.h"
#include "managers/hws/points/pnt_xr_hws_source.h"
#include "managers/hws/points/pnt_xr_hws_tank.h"
#include "points/network/port/captured_xr_drivers_test_support.h"

namespace {

// The record of the highest key the history manager holds, null for none.
const CKroHistoryInfo* LastRecord() {
    // The arrays and the ring are both searched, so the caller need not know where a record was
    // filed. An eventCode of 0 marks a slot to pass over, and among the rest the highest key wins
    // whatever the order of the slots.
    const CKroHistoryManager* history = CKroHistoryManager::getObj();
    const CKroHistoryInfo* last = nullptr;
    auto consider = [&](const CKroHistoryInfo& record) {
        if (record.eventCode != 0 && (last == nullptr || record.key > last->key)) {
            last = &record;
        }
    };
    for (int32_t a = 0; a < CKroHistoryManager::kArrayCount; ++a) {
        for (int32_t s = 0; s < CKroHistoryManager::kArraySlots; ++s) {
            consider(history->GetArrayRecord(a, s));
        }
    }
    for (int32_t s = 0; s < CKroHistoryManager::kRingCapacity; ++s) {
        consider(history->GetRingRecord(s));
    }
    return last;
}

// Loads one group, number 2 with id 700, that starts with no tanks, sources or post-heaters, so
// the points found in it are those a test adds. The number is what AddPoint takes; the id is what
// history records carry.
class HwsPointTest : public HwsTest {
protected:
    void SetUp() override {
        HwsTest::SetUp();
        CKroHistoryManager::create();
        HwsGroupText group;
        group.group_no = 2;
        group.group_id = 700;
        group.tanks = 0;
        group.sources = 0;
        group.post_heaters = 0;
        // The load has to succeed before the lookup, since group_ is null until the manager knows
        // group 2.
        ASSERT_TRUE(Load(HwsFileText({group})).ok);
        group_ = manager_->FindHwsGrpByNo(2);
    }

    // Creates a point of the given kind in unit 0, group 2, and keeps what AddPoint printed in
    // lines_. The next call replaces that text, so a test checks lines_ before it adds another
    // point.
    template <class Kind>
    Kind* Add(int32_t index, int32_t mode = 2) {
        testing::internal::CaptureStdout();
        Kind* point = Kind::AddPoint(0, 2, index, mode);
        lines_ = testing::internal::GetCapturedStdout();
        return point;
    }

    CMdlHwsGroup* group_ = nullptr;
    std::string lines_;
};

TEST_F(HwsPointTest, AddPointFilesAndAttachesOnce) {
    CPntXrHwsTank* tank = Add<CPntXrHwsTank>(5);
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(lines_, "");
    EXPECT_EQ(tank->GetEquipIndex(), 5);
    // Index 5 still files at address 13, the address index 0 also gets. The later Add of index 0
    // is therefore refused although its index is new: the address decides, not the index.
    EXPECT_EQ(tank->GetPhysicalInfo(), CPhysicalInfo(0, 4, 2, 13));
    EXPECT_EQ(std::u16string(tank->GetPCom().mgmtpt_name), u"3:1-13");
    // The date is a decimal number with the year in front, so 20240315 / 10000 gives 2024.
    EXPECT_EQ(tank->GetPCom().start_date / 10000, CUtlTime::Now().GetYear());
    EXPECT_EQ(group_->GetTank(0), nullptr);  // index 5 has no slot
    EXPECT_EQ(Add<CPntXrHwsTank>(0), nullptr);
    EXPECT_EQ(lines_, "CPntXrHwsTank::AddPoint Addr Duplicate\n");
    EXPECT_EQ(manager_->GetPointCount(), 1);

    CPntXrHwsPostHeater* heater = Add<CPntXrHwsPostHeater>(11, 1);
    ASSERT_NE(heater, nullptr);
    // Post-heater addresses start at 16, so index 11 gives 16 + 11 = 27, the last one of the
    // range.
    EXPECT_EQ(heater->GetPCom().concent_addr, 27);
    EXPECT_EQ(heater->GetPCom().com_value, 1);
    EXPECT_EQ(group_->GetPostHeater(11), heater);
    // Detaching empties the group's slot, while the test still holds the point itself.
    heater->DetachFromGroup();
    EXPECT_EQ(group_->GetPostHeater(11), nullptr);
}

// Three refusals in one captured text, in the order of the calls: an address already filed, a
// point of the wrong kind, and null. AfterLoad accounts for two lines, the manager's refusal first
// and then its own. The count stays at 1 throughout.
TEST_F(HwsPointTest, RegistrationRefusals) {
    CPntXrHwsSource* source = Add<CPntXrHwsSource>(3);
    ASSERT_NE(source, nullptr);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(source->AfterLoad());  // its address is filed: itself
    EXPECT_FALSE(manager_->AddXrHwsTank(source));
    EXPECT_FALSE(manager_->AddXrHwsPostHeater(nullptr));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Dup Physical CHwsPntManager::AddXrHwsSource\n"
              "CPntXrHwsSource::AfterLoad Could not Add to Manager\n"
              "ILLEGAL Type CHwsPntManager::AddXrHwsTank\n"
              "NULL Ptr CHwsPntManager::AddXrHwsPostHeater\n");
    EXPECT_EQ(manager_->GetPointCount(), 1);
}

TEST_F(HwsPointTest, ErrorInformationOfEachKind) {
    CPntXrHwsAbst* points[] = {Add<CPntXrHwsTank>(0), Add<CPntXrHwsSource>(0),
                               Add<CPntXrHwsPostHeater>(0)};
    // Where the three error bytes begin in each kind's frame: a status byte, then the code with
    // its high byte first. For a tank these are bytes 16, 17 and 18.
    const int32_t offsets[] = {16, 10, 9};
    // Byte 6 tells OnFrame which frame it has. The post-heater's entry is 0 because its report
    // goes straight to OnStatusFrame.
    const uint8_t commands[] = {0x80, 0x87, 0};
    for (int32_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        CPntXrHwsAbst& point = *points[k];
        // A communication state that is not known yet gives no error. Only the loss gives 0x9E00,
        // and the return to normal takes it away again.
        EXPECT_EQ(point.GetErrorInfo(), (HwsErrorInfo_t{0, 0}));  // not known yet
        point.SetCommState(CommState::kLost);
        EXPECT_EQ(point.GetErrorInfo(), (HwsErrorInfo_t{3, 0x9E00}));
        point.SetCommState(CommState::kNormal);
        EXPECT_EQ(point.GetErrorInfo(), (HwsErrorInfo_t{0, 0}));

        std::vector<uint8_t> frame(45, 0);
        frame[6] = commands[k];
        frame[offsets[k]] = 0x04;
        frame[offsets[k] + 1] = 0x12;
        frame[offsets[k] + 2] = 0x34;
        if (k == 2) {
            static_cast<CPntXrHwsPostHeater&>(point).OnStatusFrame(frame);
        } else {
            point.OnFrame(frame);
        }
        // 0x04 has a bit among the low three, so the bytes 0x12 and 0x34 are joined to 0x1234.
        EXPECT_EQ(point.GetErrorInfo(), (HwsErrorInfo_t{3, 0x1234}));
        EXPECT_EQ(point.GetErrorCode(), 0x1234);
        // Only the low three bits of the status byte tell an error.
        frame[offsets[k]] = 0xF8;
        if (k == 2) {
            static_cast<CPntXrHwsPostHeater&>(point).OnStatusFrame(frame);
        } else {
            point.OnFrame(frame);
        }
        // 0xF8 & 0x07 is 0, so the code bytes 0x12 and 0x34, still present in the frame, are not
        // reported, and the stored code goes back to 0.
        EXPECT_EQ(point.GetErrorInfo(), (HwsErrorInfo_t{0, 0}));
        EXPECT_EQ(point.GetErrorCode(), 0);
    }
}

// Checks both sides of the length limits. Every byte but the command is nonzero in the refused
// frames, so a 0 at the start of a block proves that nothing was copied.
TEST_F(HwsPointTest, ShortAndOtherFramesAreIgnored) {
    CPntXrHwsTank* tank = Add<CPntXrHwsTank>(0);
    CPntXrHwsPostHeater* heater = Add<CPntXrHwsPostHeater>(0);
    std::vector<uint8_t> frame(45, 0x11);
    frame[6] = 0x80;
    // 29 bytes are enough for a post-heater's report but too few for a tank's 0x80 frame.
    const std::vector<uint8_t> short_status(frame.begin(), frame.begin() + 29);
    tank->OnFrame(short_status);
    EXPECT_EQ(tank->GetStatusBlock()[0], 0);
    frame[6] = 0xD1;
    tank->OnFrame(std::vector<uint8_t>(frame.begin(), frame.begin() + 44));
    // Three bytes end before the command at byte 6, so the length has to be checked before the
    // command is read.
    tank->OnFrame(std::vector<uint8_t>(frame.begin(), frame.begin() + 3));
    EXPECT_EQ(tank->GetSecondBlock()[0], 0);
    frame[6] = 0x87;  // a source's status frame
    tank->OnFrame(frame);
    EXPECT_EQ(tank->GetStatusBlock()[0], 0);
    frame[6] = 0xD1;
    tank->OnFrame(frame);
    // Index 44 is the last byte of the 45-byte frame, so the block takes the frame whole, head
    // included.
    EXPECT_EQ(tank->GetSecondBlock()[44], 0x11);
    heater->OnStatusFrame(std::vector<uint8_t>(28, 1));
    EXPECT_EQ(heater->GetStatusBlock()[0], 0);
    heater->OnStatusFrame(std::vector<uint8_t>(29, 2));
    EXPECT_EQ(heater->GetStatusBlock()[28], 2);
    EXPECT_EQ(heater->GetStatusBlock().size(), 29u);
}

// Variant 2 selects the B905 and B904 makers; 1 and 0 both select E912 and E911. The state number
// 5 leads to the loss report, not to the restore report.
TEST(HwsCommReportTest, MakerByVariantAndState) {
    EXPECT_EQ(HwsCommReportFor(2, CommState::kNormal), &PostHistoryCommRestoreB905);
    EXPECT_EQ(HwsCommReportFor(2, CommState::kLost), &PostHistoryCommErrorB904);
    EXPECT_EQ(HwsCommReportFor(1, CommState::kNormal), &PostHistoryCommRestoreE912);
    EXPECT_EQ(HwsCommReportFor(1, CommState::kLost), &PostHistoryCommErrorE911);
    EXPECT_EQ(HwsCommReportFor(0, CommStateFromNumber(5)), &PostHistoryCommErrorE911);
}

TEST_F(HwsPointTest, CommunicationChangesReportedWhenTheyCount) {
    CPntXrHwsSource* source = Add<CPntXrHwsSource>(2);
    ASSERT_NE(source, nullptr);
    // The counter rises by one for each report, so posts follows it: ++posts expects a report,
    // plain posts expects none.
    int32_t posts = GetHistorySequenceCounter();
    source->SetCommState(CommState::kNormal);  // restored: reported
    EXPECT_EQ(GetHistorySequenceCounter(), ++posts);
    source->SetCommState(CommState::kNormal);  // no change
    source->SetCommState(CommState::kLost);    // a loss before the point runs
    EXPECT_EQ(GetHistorySequenceCounter(), posts);
    source->SetCommState(CommState::kNormal);
    // This restore is counted here without a check of its own; the comparison after
    // StartRunTimeout covers both reports.
    ++posts;
    source->StartRun();
    // The timeout sets the communication to lost but leaves the run state at running. The same
    // loss was silent before StartRun.
    source->StartRunTimeout();  // running: the loss is reported
    EXPECT_EQ(GetHistorySequenceCounter(), ++posts);
    EXPECT_EQ(source->GetRunState(), RunState::kRunning);
    EXPECT_EQ(source->GetCommState(), CommState::kLost);
    EXPECT_EQ(source->GetErrorInfo(), (HwsErrorInfo_t{3, 0x9E00}));

    // A point of a group number no group has reports nothing.
    CPntXrHwsSource* stray = CPntXrHwsSource::AddPoint(0, 6, 0, 2);
    ASSERT_NE(stray, nullptr);
    stray->SetCommState(CommState::kNormal);
    EXPECT_EQ(GetHistorySequenceCounter(), posts);
}

TEST_F(HwsPointTest, ErrorCodeReports) {
    CPntXrHwsTank* tank = Add<CPntXrHwsTank>(1);
    tank->SetErrorCode(0x0101);  // communication not normal: stored, not reported
    EXPECT_EQ(tank->GetErrorCode(), 0x0101);
    int32_t posts = GetHistorySequenceCounter();
    tank->SetCommState(CommState::kNormal);
    // The restore makes a report itself, so it is counted before the error code adds the next one.
    ++posts;
    tank->SetErrorCode(0x0203);
    EXPECT_EQ(GetHistorySequenceCounter(), ++posts);
    // The newest record has to be the one SetErrorCode just made, as nothing else posts in
    // between.
    const CKroHistoryInfo* record = LastRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->eventCode, 0x2172076Eu);
    // The record names the group by its id 700, not by its number 2; value2 is the tank's index
    // within the group.
    EXPECT_EQ(record->objectId, 700);
    EXPECT_EQ(record->value1, 0);  // a tank
    EXPECT_EQ(record->value2, 1);
    EXPECT_EQ(record->errorCode, 0x0203);
    // Clearing the code is a change too and makes one more report.
    tank->SetErrorCode(0);
    EXPECT_EQ(GetHistorySequenceCounter(), ++posts);
}

// The tank sends three frames, the source none and the post-heater one, which gives four in the
// order of the OnCommState calls. A change to that order has to be matched in the expected heads.
TEST_F(HwsPointTest, RestoredCommunicationSendsTheKindsFrames) {
    CCapturedXrDrivers drivers;
    CPntXrHwsTank* tank = Add<CPntXrHwsTank>(0);
    CPntXrHwsSource* source = Add<CPntXrHwsSource>(4);
    CPntXrHwsPostHeater* heater = Add<CPntXrHwsPostHeater>(1);
    tank->StartRun();
    tank->OnCommState(CommState::kNormal);
    EXPECT_EQ(tank->GetRunState(), RunState::kRunning);
    source->OnCommState(CommState::kNormal);
    heater->OnCommState(CommState::kNormal);
    const auto frames = drivers.drivers[2].Frames();
    ASSERT_EQ(frames.size(), 4u);
    // The third byte is the point's bus address: 13 for the tank, 16 + 1 = 17 for the post-heater.
    // The fifth is the frame's length less 5, so 0x14 (20) goes with 25 bytes and 0x23 (35) with
    // 40.
    const std::vector<uint8_t> heads[] = {{0xA5, 10, 13, 0x14, 0x14, 0xCF, 0x40},
                                          {0xA5, 10, 13, 0x14, 0x23, 0xCF, 0x41},
                                          {0xA5, 10, 13, 0x14, 0x18, 0x44, 0},
                                          {0xA5, 10, 17, 0x14, 0x16, 0x40, 2}};
    const size_t lengths[] = {25, 40, 29, 27};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(frames[i].size(), lengths[i]);
        EXPECT_EQ(std::vector<uint8_t>(frames[i].begin(), frames[i].begin() + 7), heads[i]);
    }
    EXPECT_EQ(frames[0][7], 0x22);   // the group's default settings
    // The source states follow the seven-byte head, one byte per slot, hence 7 + 4 for slot 4.
    EXPECT_EQ(frames[2][7 + 4], 0);  // the source in slot 4, state 0
    EXPECT_EQ(frames[2][7 + 5], 1);  // an empty slot
    EXPECT_EQ(frames[3][11], 55);

    // Without a hot-water port nothing is operable, so nothing is sent.
    answers_.hws_port = false;
    // Going to lost first makes the following normal a real restore, so the unchanged count of 4
    // comes from the absent port and not from an unchanged state.
    tank->OnCommState(CommState::kLost);
    tank->OnCommState(CommState::kNormal);
    EXPECT_EQ(drivers.drivers[2].Frames().size(), 4u);
    source->DetachFromGroup();
}

}  // namespace
