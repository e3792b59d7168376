// The malfunction reports: the messages byte for byte, the one report a
// point keeps, the main-unit and setting rules, and the resend.
#include "points/core/mgmt_xml/ba_malfunc.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/xml/nc_xml_buf.h"
#include "points/core/loader/point_config.h"
#include "points/core/mgmt_xml/ba_report_test_support.h"

namespace {

// 1000000000 seconds, as the reports write it.
const char kNowLine[] = "<occur-dt>2001.09.09 01:46:40</occur-dt>";

// The text expected for a communication report of point 77; the id is fixed here, so a test that
// compares against it has to build its point with that id. XmlLines copies the lines into its own
// string, so the pointer into the local send is no longer needed once the function returns.
std::string ComReport(const char* occur, int32_t send_type) {
    const std::string send = "<send-type>" + std::to_string(send_type) + "</send-type>";
    return XmlLines({"<ba-com-malfunc>", "<malfunc-common-data>", occur,
                     "<mgmtpt-id>77</mgmtpt-id>", send.c_str(), "</malfunc-common-data>",
                     "</ba-com-malfunc>"});
}

using BaMalfuncTest = BaReportTest;

// Follows one report through first send, renewal and resend. In the expected states the second
// value is the kind, the third the error code and the fourth the time.
TEST_F(BaMalfuncTest, CommunicationLossIsReportedOnceAndRenewedAfter) {
    BaTestPoint point(kTypeCoreDi, 77);
    point.PCom().ba_malfunc_setting = 0x1;
    point.SetCommState(CommState::kLost);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{ComReport(kNowLine, 1)});
    EXPECT_EQ(point.GetBaReportState(), (BaReportState_t{0, 1, 0, 1000000000}));

    // Lost again while the report is kept: only its time is renewed.
    point.SetCommState(CommState::kNormal);
    // Moving the clock before the second loss makes a renewed time (1000000060) differ from the
    // kept one (1000000000).
    g_ba_test_now += 60;
    point.SetCommState(CommState::kLost);
    EXPECT_TRUE(TakeReports().empty());
    EXPECT_EQ(point.GetBaReportState(), (BaReportState_t{0, 1, 0, 1000000060}));

    // The resend carries the renewed time and send-type 2.
    g_ba_test_now += 60;
    // The clock now stands at 1000000120, which would read 01:48:40. The 01:47:40 in the text
    // therefore has to come from the kept report.
    point.ResendBaReport();
    EXPECT_EQ(TakeReports(),
              std::vector<std::string>{ComReport("<occur-dt>2001.09.09 01:47:40</occur-dt>", 2)});
}

// The return to normal leaves the kept report alone; it is the resend that finds the condition
// gone and resets the state. That reset is what lets the next loss count as a first report instead
// of a renewal.
TEST_F(BaMalfuncTest, ResendAfterTheConditionIsGoneClearsTheReport) {
    BaTestPoint point(kTypeCoreDi, 77);
    point.PCom().ba_malfunc_setting = 0x1;
    point.SetCommState(CommState::kLost);
    point.SetCommState(CommState::kNormal);
    // Drops the first report, so that the empty result below speaks for the resend alone.
    TakeReports();
    point.ResendBaReport();
    EXPECT_TRUE(TakeReports().empty());
    EXPECT_EQ(point.GetBaReportState(), BaReportState_t{});
    // The next loss reports again, as a first report.
    point.SetCommState(CommState::kLost);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{ComReport(kNowLine, 1)});
}

// For equipment reports the error code takes part in the comparison: the same code renews the
// time, while another code makes a new report even though the kind stays 2.
TEST_F(BaMalfuncTest, EquipmentReportsOneCodeOnceAndAnotherCodeAgain) {
    BaTestPoint point(kTypeCoreDi, 77);
    point.PCom().ba_malfunc_setting = 0x2;
    point.SetErrorCode(5);
    const std::string first = XmlLines({"<ba-equipment-malfunc>", "<malfunc-common-data>", kNowLine,
                                        "<mgmtpt-id>77</mgmtpt-id>", "<send-type>1</send-type>",
                                        "</malfunc-common-data>", "</ba-equipment-malfunc>"});
    EXPECT_EQ(TakeReports(), std::vector<std::string>{first});

    g_ba_test_now += 5;
    // Going through 0 neither posts a report nor makes the point forget code 5, so the second 5 is
    // still a repeat.
    point.SetErrorCode(0);
    point.SetErrorCode(5);
    EXPECT_TRUE(TakeReports().empty());
    EXPECT_EQ(point.GetBaReportState(), (BaReportState_t{0, 2, 5, 1000000005}));

    // The clock is not moved here, so the new report is kept with 1000000005, the same time as the
    // renewal before it.
    point.SetErrorCode(6);
    EXPECT_EQ(TakeReports().size(), 1u);
    EXPECT_EQ(point.GetBaReportState(), (BaReportState_t{0, 2, 6, 1000000005}));
}

// For this point type a malfunc-cd element follows the common data. Code 0x1001 has 1 in bits 12
// to 15, 0 in bits 8 to 11 and bit 0 set, which gives the text 20.
TEST_F(BaMalfuncTest, EquipmentReportOfANetworkUnitCarriesTheMalfunctionCode) {
    BaTestPoint point(kTypeXrUnit, 9);
    point.PCom().ba_malfunc_setting = 0x2;
    point.SetErrorCode(0x1001);
    EXPECT_EQ(TakeReports(),
              std::vector<std::string>{XmlLines(
                  {"<ba-equipment-malfunc>", "<malfunc-common-data>", kNowLine,
                   "<mgmtpt-id>9</mgmtpt-id>", "<send-type>1</send-type>", "</malfunc-common-data>",
                   "<malfunc-cd>20</malfunc-cd>", "</ba-equipment-malfunc>"})});
}

// Needs no point, clock or task, so it runs without the fixture and calls the writer directly.
TEST(BaMalfuncCode, TwoCharactersFromBits12To15WithBit0AndBits8To11) {
    struct Case {
        int32_t code;
        const char* text;
    };
    // Bits 12 to 15 together with bit 0 choose the first character, and bits 8 to 11 the second.
    // 0x3A00 and 0x3B01 share the value 3 in the top bits, yet start with E and G because bit 0
    // differs; their second characters come from A and B. A first character may also be a blank,
    // as for 0xE001.
    const Case cases[] = {
        {0x1001, "20"}, {0xE001, " 0"}, {0xF101, " 1"},  {0xE000, "50"},
        {0x0000, "00"}, {0x00FE, "00"},  // bits 1..7 take no part
        {0x3A00, "EA"}, {0x3B01, "GH"}, {0xDC01, "ZC"},  {0x0D00, "0J"},
        {0x7E01, "RE"}, {0xAF00, "9F"}, {0x11001, "20"},  // bits above 15 take no part
    };
    for (const Case& c : cases) {
        // A fresh buffer for each code, because the comparison covers the whole body and would
        // include earlier elements.
        CNcXmlBuf buffer;
        WriteXrMalfuncCode(c.code, &buffer, kTypeXrUnit);
        EXPECT_EQ(std::string(buffer.GetBody(), static_cast<size_t>(buffer.GetBodyLength())),
                  std::string("<malfunc-cd>") + c.text + "</malfunc-cd>\r\n")
            << std::hex << c.code;
    }
    // The same code with another point type must leave the body empty, not write an empty element.
    CNcXmlBuf other;
    WriteXrMalfuncCode(0x1001, &other, kTypeCoreDi);
    EXPECT_EQ(other.GetBodyLength(), 0);
}

// Runs the four status bits that share the on-off message. Their kinds are the bit times 8, for
// instance 4 gives 32; this does not extend to bit 64, whose kind is 16, so the mapping cannot be
// replaced by a shift.
TEST_F(BaMalfuncTest, StatusBitsRaiseTheOnOffReports) {
    struct Case {
        int32_t bit;
        int32_t kind;
        const char* type;
    };
    const Case cases[] = {
        {4, 32, "<type>3</type>"},
        {8, 64, "<type>4</type>"},
        {16, 128, "<type>1</type>"},
        {32, 256, "<type>2</type>"},
    };
    for (const Case& c : cases) {
        BaTestPoint point(kTypeCoreDi, 5);
        // Just the bit of the expected kind is enabled, so a status bit mapped to a wrong kind
        // would send nothing and fail the case.
        point.PCom().ba_malfunc_setting = static_cast<uint32_t>(c.kind);
        point.Wat().failure_delay = 30;
        point.SetStatusBits(c.bit, 1);
        EXPECT_EQ(
            TakeReports(),
            std::vector<std::string>{XmlLines(
                {"<ba-on-off-malfunc>", "<malfunc-common-data>", kNowLine,
                 "<mgmtpt-id>5</mgmtpt-id>", "<send-type>1</send-type>", "</malfunc-common-data>",
                 c.type, "<setting-value>30</setting-value>", "</ba-on-off-malfunc>"})})
            << c.bit;
        EXPECT_EQ(point.GetBaReportState(), (BaReportState_t{0, c.kind, 0, 1000000000}));
        EXPECT_EQ(MalfuncKindOfStatusBit(c.bit), c.kind);
    }
}

// Over-running has a message of its own: it carries no type element, and its setting-value is the
// limit (120) where the on-off reports write the failure delay.
TEST_F(BaMalfuncTest, OverRunningReport) {
    BaTestPoint point(kTypeCoreDi, 5);
    point.PCom().ba_malfunc_setting = 0x10;
    point.Lim().over_running_limit = 120;
    point.SetStatusBits(64, 1);
    EXPECT_EQ(TakeReports(),
              std::vector<std::string>{XmlLines(
                  {"<ba-over-running-malfunc>", "<malfunc-common-data>", kNowLine,
                   "<mgmtpt-id>5</mgmtpt-id>", "<send-type>1</send-type>", "</malfunc-common-data>",
                   "<setting-value>120</setting-value>", "</ba-over-running-malfunc>"})});
}

// The setting works out to 0x1DD: every bit from 0 to 8 except equipment (0x2) and illegal on
// (0x20). The kept state has to stay untouched as well, not just the message queue.
TEST_F(BaMalfuncTest, NoReportWithoutItsSettingBitOrForOtherStatusBits) {
    BaTestPoint point(kTypeCoreDi, 5);
    point.PCom().ba_malfunc_setting = 0x1FF & ~0x2u & ~0x20u;
    // Four different nonzero codes, none of which could be taken for a repeat of the one before
    // it.
    for (int32_t code : {1, 2, 0x1001, -1}) {
        point.SetErrorCode(code);
    }
    point.SetStatusBits(4, 1);  // illegal on without its bit
    point.SetStatusBits(2, 1);  // no report kind
    point.SetStatusBits(1, 1);
    // The bit for illegal off (0x40) is enabled, so status bit 8 alone would report. Passed
    // together with 4 as the value 12, it matches no kind, because the lookup compares the whole
    // value and does not split it into bits.
    point.SetStatusBits(4 | 8, 1);  // not one status bit
    EXPECT_TRUE(TakeReports().empty());
    EXPECT_EQ(point.GetBaReportState(), BaReportState_t{});
    for (int32_t bit : {0, 1, 2, 128, 256, 4 | 8, -1}) {
        EXPECT_EQ(MalfuncKindOfStatusBit(bit), 0) << bit;
    }
}

// A nonzero zor_no makes the unit a sub unit. With all setting bits on, the missing reports can be
// put down to the unit alone.
TEST_F(BaMalfuncTest, ASubUnitMakesNoReport) {
    PointConfigAnswers answers;
    answers.zor_no = 1;
    SetPointConfigAnswers(&answers);
    BaTestPoint point(kTypeCoreDi, 5);
    point.PCom().ba_malfunc_setting = 0x1FF;
    point.SetCommState(CommState::kLost);
    point.SetErrorCode(3);
    point.SetStatusBits(16, 1);
    // The answers are a local of this test, so they are taken out again before it ends and cannot
    // influence the tests that follow.
    SetPointConfigAnswers(nullptr);
    EXPECT_TRUE(TakeReports().empty());
    EXPECT_EQ(point.GetBaReportState(), BaReportState_t{});
}

// A point keeps one report. Three malfunctions of different kinds send three messages, but the
// state left behind is that of the last one, kind 128.
TEST_F(BaMalfuncTest, AMalfunctionOfAnotherKindReplacesTheKeptReport) {
    BaTestPoint point(kTypeCoreDi, 5);
    point.PCom().ba_malfunc_setting = 0x1FF;
    point.SetCommState(CommState::kLost);
    point.SetErrorCode(3);
    point.SetStatusBits(16, 1);
    EXPECT_EQ(TakeReports().size(), 3u);
    EXPECT_EQ(point.GetBaReportState().kind, 128);
    // The same status bit again renews the time only.
    point.SetStatusBits(16, 0);
    g_ba_test_now += 1;
    point.SetStatusBits(16, 1);
    EXPECT_TRUE(TakeReports().empty());
    // The 3 is the error code of the earlier equipment report: a status report replaces kind and
    // time and leaves the code as it was.
    EXPECT_EQ(point.GetBaReportState(), (BaReportState_t{0, 128, 3, 1000000001}));
}

// Puts a kept report and a point condition side by side and checks whether the resend goes out or
// clears the report. An equipment report needs the very code it was stored with, and a status
// report needs its own bit: with status 4, kind 16 counts as gone.
TEST_F(BaMalfuncTest, ResendChecksTheConditionOfEachKind) {
    struct Case {
        const char* what;
        int32_t kind;
        int32_t error_code;  // stored with the report
        CommState comm_state;
        int32_t point_error_code;
        int32_t status;
        const char* root;  // null: the report is cleared
    };
    const Case cases[] = {
        {"communication still lost", 1, 0, CommState::kLost, 0, 0, "<ba-com-malfunc>"},
        {"communication back", 1, 0, CommState::kNormal, 0, 0, nullptr},
        {"same error code", 2, 7, CommState::kNormal, 7, 0, "<ba-equipment-malfunc>"},
        {"other error code", 2, 7, CommState::kNormal, 8, 0, nullptr},
        {"over-running still set", 16, 0, CommState::kNormal, 0, 64, "<ba-over-running-malfunc>"},
        {"over-running gone", 16, 0, CommState::kNormal, 0, 4, nullptr},
        {"illegal on still set", 32, 0, CommState::kNormal, 0, 4, "<ba-on-off-malfunc>"},
        {"illegal off still set", 64, 0, CommState::kNormal, 0, 8, "<ba-on-off-malfunc>"},
        {"on failure still set", 128, 0, CommState::kNormal, 0, 16, "<ba-on-off-malfunc>"},
        {"off failure still set", 256, 0, CommState::kNormal, 0, 32, "<ba-on-off-malfunc>"},
        {"off failure gone", 256, 0, CommState::kNormal, 0, 16, nullptr},
        {"no report kept", 0, 0, CommState::kLost, 0, 0x7F, nullptr},
        {"unknown kind", 8, 0, CommState::kLost, 0, 0x7F, nullptr},
    };
    for (const Case& c : cases) {
        BaTestPoint point(kTypeCoreDi, 5);
        // A resend looks at neither the setting nor the unit (a sub unit below).
        point.PCom().ba_malfunc_setting = 0;
        // The raw setters write the members directly. The normal ones could raise reports of their
        // own and overwrite the state under test.
        point.SetBaReportRaw(BaReportState_t{0, c.kind, c.error_code, 1000000000});
        point.SetCommStateRaw(c.comm_state);
        point.SetErrorCodeRaw(c.point_error_code);
        point.SetStatusRaw(c.status);
        g_ba_test_now += 10;
        PointConfigAnswers sub_unit;
        sub_unit.zor_no = 2;
        SetPointConfigAnswers(&sub_unit);
        point.ResendBaReport();
        // Has to come before the checks: ASSERT_EQ leaves the function on failure, and the answers
        // would then stay installed after sub_unit is gone.
        SetPointConfigAnswers(nullptr);
        const std::vector<std::string> reports = TakeReports();
        if (c.root == nullptr) {
            EXPECT_TRUE(reports.empty()) << c.what;
            EXPECT_EQ(point.GetBaReportState(), BaReportState_t{}) << c.what;
            continue;
        }
        // ASSERT and not EXPECT, because the lines below index reports[0].
        ASSERT_EQ(reports.size(), 1u) << c.what;
        EXPECT_NE(reports[0].find(c.root), std::string::npos) << c.what;
        EXPECT_NE(reports[0].find("<send-type>2</send-type>"), std::string::npos) << c.what;
        // The stored time, not the time of the resend.
        EXPECT_NE(reports[0].find(kNowLine), std::string::npos) << c.what;
        // A resend does not use up the report: its kind stays kept, so a later resend can check
        // the condition again.
        EXPECT_EQ(point.GetBaReportState().pending, 0) << c.what;
        EXPECT_EQ(point.GetBaReportState().kind, c.kind) << c.what;
    }
}

// This report belongs to a mira and port number, not to a point. It therefore has the time
// directly under the root and no common data, point id or send-type.
TEST_F(BaMalfuncTest, BufferOverflowReport) {
    EXPECT_EQ(SendBaBufferOverflowMalfunc(2, 5), 0);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{XmlLines(
                                 {"<ba-buffer-overflow-malfunc>", kNowLine, "<mira-no>2</mira-no>",
                                  "<port-no>5</port-no>", "</ba-buffer-overflow-malfunc>"})});
}

// ReqSendErr returns nothing, so the point cannot tell that a report was dropped. Its state moves
// on as usual: both kinds print their line, and the later one, equipment with code 4, is the one
// kept.
TEST_F(BaMalfuncTest, WithoutTheNetworkTaskTheReportEndsWithItsLineAndThePointGoesOn) {
    channels_.Remove(TaskChannel::kBaNet);
    BaTestPoint point(kTypeCoreDi, 77);
    point.PCom().ba_malfunc_setting = 0x3;
    const std::string printed = PrintedBy([&] {
        point.SetCommState(CommState::kLost);
        point.SetErrorCode(4);
    });
    EXPECT_EQ(printed, "No object CBANetTask::ReqSendErr\nNo object CBANetTask::ReqSendErr\n");
    EXPECT_TRUE(channels_.messages.empty());
    EXPECT_EQ(point.GetBaReportState(), (BaReportState_t{0, 2, 4, 1000000000}));
    EXPECT_EQ(point.GetErrorCode(), 4);
}

}  // namespace
