// The point base's "management-point" and "mgmtpt-daily-data" elements,
// byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "foundation/xml/nc_xml_buf.h"
#include "points/core/mgmt_xml/ba_report_test_support.h"

namespace {

using MgmtPointXmlTest = BaReportTest;

// Takes the part after the XML declaration line, so the expected texts can start with the element
// itself. The length is passed along instead of relying on a terminating 0.
std::string Body(const CNcXmlBuf& buffer) {
    return std::string(buffer.GetBody(), static_cast<size_t>(buffer.GetBodyLength()));
}

// Uses a new buffer for each call, so the result holds exactly one element even when a test calls
// this in a loop.
std::string MgmtPointXml(CMiraPoint& point) {
    CNcXmlBuf buffer;
    point.WriteMgmtPointXml(&buffer);
    return Body(buffer);
}

// Fills the rest of the field with 0, which removes older text. A text as long as the field leaves
// no terminating 0, which the test of full fields depends on.
template <size_t N>
void SetField(char16_t (&field)[N], std::u16string_view text) {
    for (size_t i = 0; i < N; ++i) {
        field[i] = i < text.size() ? text[i] : 0;
    }
}

// Compares the whole element, so a moved, missing or additional child fails the test. The
// install-dt line can be compared because the fixture holds the clock still.
TEST_F(MgmtPointXmlTest, EveryCommonChildInOrder) {
    BaTestPoint point(kTypeCoreDi, 1234);
    // The four values arrive as mira-no, port-type, port-no and concent-addr. The negative one
    // shows that mira-no is written with its sign.
    point.At(-2, 5, 3, 17).IfAddr(9);
    PCom_t& com = point.PCom();
    SetField(com.mgmtpt_name, u"ab");
    SetField(com.short_name, u"\u3042");  // little-endian bytes 42 30
    SetField(com.device_name, u"dev");
    // An empty name still gets its element, with nothing after the encoding line.
    SetField(com.maker_name, u"");
    SetField(com.serial_no, u"S1");
    SetField(com.location, u"roof");
    com.durable_year = 15;
    // Stored as 7 but expected as 1, since the element just tells zero from nonzero;
    // rate_split_flg, set to 2 below, is treated the same way.
    com.data_ctrl_off = 7;
    com.rate_split_flg = 2;
    com.equipment_type = 8;
    com.com_value = 3;
    com.equipment_value = 2;
    // Turns on the seven bits that have a child, and also 0x4 and 0x8, which must add nothing to
    // the message.
    com.ba_malfunc_setting = 0x1FF;
    com.ba_report_setting = 1;
    point.Wat().failure_delay = 45;
    point.Lim().over_running_limit = 600;

    const std::string expected =
        "<management-point>\r\n"
        "<mgmtpt-id>1234</mgmtpt-id>\r\n"
        "<mira-no>-2</mira-no>\r\n"
        "<station-key>1234</station-key>\r\n"
        "<port-type>05</port-type>\r\n"
        "<port-no>3</port-no>\r\n"
        "<mgmtpt-name encoding=\"BASE64\">\r\nYQBiAA==</mgmtpt-name>\r\n"
        "<short-name encoding=\"BASE64\">\r\nQjA=</short-name>\r\n"
        "<mgmtpt-type>4</mgmtpt-type>\r\n"
        "<concent-addr>17</concent-addr>\r\n"
        "<if-addr>9</if-addr>\r\n"
        "<device-name encoding=\"BASE64\">\r\nZABlAHYA</device-name>\r\n"
        "<maker-name encoding=\"BASE64\">\r\n</maker-name>\r\n"
        "<serial-no encoding=\"BASE64\">\r\nUwAxAA==</serial-no>\r\n"
        "<install-dt>2001.09.09 01:46:40</install-dt>\r\n"
        "<location encoding=\"BASE64\">\r\ncgBvAG8AZgA=</location>\r\n"
        "<durable-year>15</durable-year>\r\n"
        "<data-ctrl-off>1</data-ctrl-off>\r\n"
        "<rate-split-flg>1</rate-split-flg>\r\n"
        "<equipment-type>3</equipment-type>\r\n"
        "<ba-malfunc-setting>\r\n"
        "<com>3</com>\r\n"
        "<equipment>2</equipment>\r\n"
        "<on-fail>45</on-fail>\r\n"
        "<off-fail>45</off-fail>\r\n"
        "<illegal-on>45</illegal-on>\r\n"
        "<illegal-off>45</illegal-off>\r\n"
        "<over-running>600</over-running>\r\n"
        "</ba-malfunc-setting>\r\n"
        "<ba-report-setting>\r\n"
        "<equipment-daily>4</equipment-daily>\r\n"
        "</ba-report-setting>\r\n"
        "<mgmtpt-subtype>0</mgmtpt-subtype>\r\n"
        "<vistra-addr>0</vistra-addr>\r\n"
        "</management-point>\r\n";
    EXPECT_EQ(MgmtPointXml(point), expected);
}

// The search text runs from data-ctrl-off straight into mgmtpt-subtype, so anything written
// between the common children and the subtype would break the match.
TEST_F(MgmtPointXmlTest, ADefaultPointLeavesOutTheOptionalChildren) {
    BaTestPoint point(kTypeCorePi, 1);
    const std::string xml = MgmtPointXml(point);
    EXPECT_NE(xml.find("<data-ctrl-off>0</data-ctrl-off>\r\n<rate-split-flg>0</rate-split-flg>\r\n"
                       "<mgmtpt-subtype>0</mgmtpt-subtype>\r\n"),
              std::string::npos);
    EXPECT_EQ(xml.find("equipment-type"), std::string::npos);
    EXPECT_EQ(xml.find("ba-malfunc-setting"), std::string::npos);
    EXPECT_EQ(xml.find("ba-report-setting"), std::string::npos);
}

TEST_F(MgmtPointXmlTest, EquipmentTypeIsTheExponentOfItsBit) {
    struct Case {
        int32_t value;
        const char* line;  // null: left out
    };
    // Zero leaves the element out, while a nonzero value that is no single bit from 2 to 256 keeps
    // it with the text 0. The pairs 1 and 2, and 256 and 512, test both ends of that range.
    const Case cases[] = {
        {0, nullptr},
        {8, "<equipment-type>3</equipment-type>"},
        {3, "<equipment-type>0</equipment-type>"},
        {1, "<equipment-type>0</equipment-type>"},
        {2, "<equipment-type>1</equipment-type>"},
        {256, "<equipment-type>8</equipment-type>"},
        {512, "<equipment-type>0</equipment-type>"},
        {-1, "<equipment-type>0</equipment-type>"},
    };
    for (const Case& c : cases) {
        BaTestPoint point;
        point.PCom().equipment_type = c.value;
        const std::string xml = MgmtPointXml(point);
        if (c.line == nullptr) {
            EXPECT_EQ(xml.find("equipment-type"), std::string::npos) << c.value;
        } else {
            EXPECT_NE(xml.find(std::string(c.line) + "\r\n"), std::string::npos) << c.value;
        }
    }
}

// Two digits are the least that is written, not the most: -1 is printed as an unsigned 32-bit
// value and takes eight.
TEST_F(MgmtPointXmlTest, PortTypeIsTwoHexDigitsOfTheSignedValue) {
    struct Case {
        int32_t port_type;
        const char* line;
    };
    const Case cases[] = {
        {0, "<port-type>00</port-type>"},
        {0x1A, "<port-type>1a</port-type>"},
        {127, "<port-type>7f</port-type>"},
        {-1, "<port-type>ffffffff</port-type>"},
    };
    for (const Case& c : cases) {
        BaTestPoint point;
        point.At(0, c.port_type, 0, 0);
        EXPECT_NE(MgmtPointXml(point).find(c.line), std::string::npos) << c.port_type;
    }
}

TEST_F(MgmtPointXmlTest, SettingChildrenFollowTheirBits) {
    BaTestPoint point;
    // The expected text has on-fail first although its bit 0x80 is the higher of the two, because
    // the children follow the table and not the bit order.
    point.PCom().ba_malfunc_setting = 0x40 | 0x80 | 0x200;  // 0x200 has no child
    point.PCom().ba_report_setting = 2;                     // no equipment-daily
    point.Wat().failure_delay = 12;
    const std::string xml = MgmtPointXml(point);
    EXPECT_NE(xml.find("<ba-malfunc-setting>\r\n<on-fail>12</on-fail>\r\n"
                       "<illegal-off>12</illegal-off>\r\n</ba-malfunc-setting>\r\n"
                       "<ba-report-setting>\r\n</ba-report-setting>\r\n"),
              std::string::npos);
}

TEST_F(MgmtPointXmlTest, TextFieldsAreBoundedByTheirFieldSize) {
    BaTestPoint point;
    // A full field has no terminating 0: all eight units and no more.
    SetField(point.PCom().short_name, u"ABCDEFGH");
    SetField(point.PCom().device_name, u"x");
    // Index 1 holds the 0 that ends the text, so the y must not appear: the expected eAA= is just
    // the two bytes 78 00 of the x.
    point.PCom().device_name[2] = u'y';  // after the first 0: left out
    const std::string xml = MgmtPointXml(point);
    EXPECT_NE(xml.find("<short-name encoding=\"BASE64\">\r\nQQBCAEMARABFAEYARwBIAA==</short-name>"),
              std::string::npos);
    EXPECT_NE(xml.find("<device-name encoding=\"BASE64\">\r\neAA=</device-name>"),
              std::string::npos);
}

// Has no expectations; it passes when the three calls return without touching the null buffer.
TEST_F(MgmtPointXmlTest, NoBufferNothingWritten) {
    BaTestPoint point;
    // With the setting at 0, WriteDailyDataXml would have a second reason to return early. Setting
    // it leaves the null check as the one that counts.
    point.PCom().ba_report_setting = 1;
    point.WriteMgmtPointXml(nullptr);
    point.WriteMgmtPtCommon(nullptr);
    point.WriteDailyDataXml(nullptr);
}

// Entry 0 has a later time (86400 seconds, the start of 1970.01.02) than entry 3 (60 seconds), yet
// comes first. Entry 1 is never set and must not show up.
TEST_F(MgmtPointXmlTest, DailyDataInEntryOrderForEntriesWithACreateTime) {
    BaTestPoint point(kTypeCoreDi, 42);
    point.PCom().ba_report_setting = 1;
    point.SetDailyEntry(0, DailyData_t{86400, 3, 3600, 1200});
    // The other fields are nonzero on purpose: the create time alone decides that this entry is
    // skipped.
    point.SetDailyEntry(2, DailyData_t{0, 9, 9, 9});   // no create time
    point.SetDailyEntry(3, DailyData_t{60, 1, 2, 3});  // earlier, still last
    CNcXmlBuf buffer;
    point.WriteDailyDataXml(&buffer);
    EXPECT_EQ(Body(buffer),
              "<mgmtpt-daily-data>\r\n"
              "<mgmtpt-id>42</mgmtpt-id>\r\n"
              "<daily-data>\r\n"
              "<create-dt>1970.01.02 00:00:00</create-dt>\r\n"
              "<integrating-count>3</integrating-count>\r\n"
              "<integrating-time>3600</integrating-time>\r\n"
              "<max-run-time>1200</max-run-time>\r\n"
              "</daily-data>\r\n"
              "<daily-data>\r\n"
              "<create-dt>1970.01.01 00:01:00</create-dt>\r\n"
              "<integrating-count>1</integrating-count>\r\n"
              "<integrating-time>2</integrating-time>\r\n"
              "<max-run-time>3</max-run-time>\r\n"
              "</daily-data>\r\n"
              "</mgmtpt-daily-data>\r\n");
}

TEST_F(MgmtPointXmlTest, DailyDataFollowsTheReportSetting) {
    struct Case {
        uint32_t setting;
        const char* body;
    };
    // Setting 0 writes nothing at all. Setting 2 has a report bit but not the one for daily
    // entries, so the outer element appears with the point id and no entries.
    const Case cases[] = {
        {0, ""},
        {2, "<mgmtpt-daily-data>\r\n<mgmtpt-id>42</mgmtpt-id>\r\n</mgmtpt-daily-data>\r\n"},
    };
    for (const Case& c : cases) {
        BaTestPoint point(kTypeCoreDi, 42);
        point.PCom().ba_report_setting = c.setting;
        // A filled entry with a create time, so its absence from both expected texts is due to the
        // setting.
        point.SetDailyEntry(1, DailyData_t{86400, 3, 3600, 1200});
        CNcXmlBuf buffer;
        point.WriteDailyDataXml(&buffer);
        EXPECT_EQ(Body(buffer), c.body) << c.setting;
    }
}

}  // namespace
