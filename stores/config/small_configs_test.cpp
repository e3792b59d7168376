// The system, time-zone, calibration and BACnet readers.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/base/run_notes.h"
#include "stores/config/config_test_fixture.h"
#include "stores/config/sys_init_bacnet_config.h"
#include "stores/config/sys_init_calib_config.h"
#include "stores/config/sys_init_sys_config.h"
#include "stores/config/sys_init_time_zone_config.h"

namespace {

// Without a file the type is 5 and the number 0, and a case changes only what its document sets
// inside a system element. The root may be entered again after it was left, which is how type 1
// arrives in the fourth case. 4294967296 saturates to 2147483647 instead of wrapping to 0. In the
// broken document the first value stays, while the one whose end tag does not match is not taken.
TEST_F(ConfigTest, SystemReader) {
    const struct {
        const char* what;
        std::string body;  // empty: no file
        int32_t system_type;
        int32_t zor_no;
    } cases[] = {
        {"no file", "", 5, 0},
        {"both values", "<system><system-type>2</system-type><zor-no>3</zor-no></system>", 2, 3},
        {"zor-no outside the root", "<config><zor-no>3</zor-no></config>", 5, 0},
        {"after the root is left",
         "<outer><system></system><zor-no>4</zor-no><system><system-type>1</system-type>"
         "</system></outer>",
         1, 0},
        {"an unknown element clears the key",
         "<system><zor-no><x>4</x></zor-no><system-type>0</system-type></system>", 0, 0},
        {"negative and huge",
         "<system><system-type>-3</system-type><zor-no>4294967296</zor-no>"
         "</system>",
         -3, 2147483647},
        {"broken after the first value",
         "<system><system-type>1</system-type><zor-no>2</zor-n></system>", 1, 0},
    };
    for (const auto& c : cases) {
        // The file of the case before must go, or a case with an empty body would read it.
        std::filesystem::remove(Host("/sysConfig.xml"));
        if (!c.body.empty()) {
            Put("/sysConfig.xml", XmlDoc(c.body));
        }
        const CSysInitSysConfig config;
        EXPECT_EQ(config.GetSystemType(), c.system_type) << c.what;
        EXPECT_EQ(config.GetZorNo(), c.zor_no) << c.what;
        // The reader alone reports one unit for every document; CSysInit::create sets the count
        // later from the Xr reader.
        EXPECT_EQ(config.GetUnitCount(), 1) << c.what;
    }
}

// Covers the bias, the flag and the two rules, each of which keeps its default when the file does
// not set it. Rule fields count only inside week-dst and the bias only outside it. Rule values are
// kept as signed 8-bit numbers: 260 becomes 260 - 256 = 4, 200 becomes 200 - 256 = -56, and -1
// stays -1.
TEST_F(ConfigTest, TimeZoneReader) {
    const struct {
        const char* what;
        std::string body;
        int32_t bias;
        int32_t has_dst;
        // The braces in the table give month, week, wday and hour in this order.
        TimeZoneRule_t start;
        TimeZoneRule_t end;
    } cases[] = {
        {"no file", "", 0, 0, {3, 5, 0, 2}, {10, 5, 0, 2}},
        {"bias and no saving",
         "<time-zone><time-bias>-540</time-bias><has-dst>0</has-dst>"
         "</time-zone>",
         -540,
         0,
         {3, 5, 0, 2},
         {10, 5, 0, 2}},
        {"saving without a rule keeps the default rule",
         "<time-zone><time-bias>300</time-bias><has-dst>1</has-dst></time-zone>",
         300,
         1,
         {3, 5, 0, 2},
         {10, 5, 0, 2}},
        {"the rule",
         "<time-zone><has-dst>1</has-dst><week-dst><start-month>4</start-month>"
         "<start-week>1</start-week><start-wday>6</start-wday><start-hour>3</start-hour>"
         "<end-month>9</end-month><end-week>2</end-week><end-wday>1</end-wday>"
         "<end-hour>4</end-hour></week-dst></time-zone>",
         0,
         1,
         {4, 1, 6, 3},
         {9, 2, 1, 4}},
        {"rule values keep their low 8 bits",
         "<time-zone><week-dst><start-month>260</start-month><end-hour>-1</end-hour>"
         "<end-week>200</end-week></week-dst></time-zone>",
         0,
         0,
         {4, 5, 0, 2},
         {10, -56, 0, -1}},
        {"a rule field outside week-dst is ignored",
         "<time-zone><start-month>7</start-month></time-zone>",
         0,
         0,
         {3, 5, 0, 2},
         {10, 5, 0, 2}},
        {"the bias inside week-dst is ignored",
         "<time-zone><week-dst><time-bias>60</time-bias></week-dst></time-zone>",
         0,
         0,
         {3, 5, 0, 2},
         {10, 5, 0, 2}},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(Host("/timezoneConfig.xml"));
        if (!c.body.empty()) {
            Put("/timezoneConfig.xml", XmlDoc(c.body));
        }
        const CSysInitTimeZoneConfig zone;
        EXPECT_EQ(zone.GetTimeBias(), c.bias) << c.what;
        EXPECT_EQ(zone.GetHasDst(), c.has_dst) << c.what;
        // Pairing the rules by position lets one loop compare start and end; the index in the
        // message tells them apart, 0 for start and 1 for end.
        const TimeZoneRule_t* got[] = {&zone.GetStart(), &zone.GetEnd()};
        const TimeZoneRule_t* want[] = {&c.start, &c.end};
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(got[i]->month, want[i]->month) << c.what << " rule " << i;
            EXPECT_EQ(got[i]->week, want[i]->week) << c.what << " rule " << i;
            EXPECT_EQ(got[i]->wday, want[i]->wday) << c.what << " rule " << i;
            EXPECT_EQ(got[i]->hour, want[i]->hour) << c.what << " rule " << i;
        }
    }
}

// A missing file is normal and leaves no note, while a file that is there but gives nothing is
// noted with its reason and the resulting UTC zone. With a fault part way through, the note says
// that the values before it were read, so UTC is not mentioned there.
TEST_F(ConfigTest, TimeZoneFileIgnoredOrReadInPartIsNoted) {
    const struct {
        const char* what;
        const char* content;  // null: no file; "/" a folder
        const char* said;     // after the host path and ": "; null: nothing
    } cases[] = {
        {"no file", nullptr, nullptr},
        {"a sound file", "<time-zone><time-bias>-540</time-bias></time-zone>", nullptr},
        {"an empty file", "", "ignored, it is empty; the controller's zone is UTC"},
        {"a folder", "/", "ignored, it cannot be read; the controller's zone is UTC"},
        {"no declaration", "<time-zone><time-bias>-540</time-bias></time-zone>\r\n",
         "ignored, it holds no XML declaration ended by a line end; the controller's zone is "
         "UTC"},
        {"another root element", "<zone><time-bias>-540</time-bias></zone>",
         "ignored, it holds no time-zone element; the controller's zone is UTC"},
        {"a fault after the bias",
         "<time-zone><time-bias>-540</time-bias><has-dst>1</has></time-zone>",
         "read up to a fault (Tag name not match), the rest ignored"},
    };
    for (const auto& c : cases) {
        // One case puts a folder at this path, so the clean-up has to take away folders as well as
        // files.
        std::filesystem::remove_all(Host("/timezoneConfig.xml"));
        if (c.content != nullptr && std::string(c.content) == "/") {
            std::filesystem::create_directory(Host("/timezoneConfig.xml"));
        } else if (c.content != nullptr) {
            // Only a body without CR LF gets the declaration added. The "no declaration" case ends
            // in CR LF for that reason and is written as it stands, and the empty body stays an
            // empty file.
            const std::string body = c.content;
            // A body that starts with its element is given the declaration.
            Put("/timezoneConfig.xml",
                body.empty() || body.find("\r\n") != std::string::npos ? body : XmlDoc(body));
        }
        // Notes outlast the reader that made them, so they are cleared just before the one under
        // test is built.
        run_notes::Clear();
        const CSysInitTimeZoneConfig zone;
        // The whole list is compared, so a second, unexpected note fails the case as well.
        const std::vector<std::string> said =
            c.said == nullptr
                ? std::vector<std::string>{}
                : std::vector<std::string>{Host("/timezoneConfig.xml").string() + ": " + c.said};
        EXPECT_EQ(run_notes::LeftOut(), said) << c.what;
    }
    // Keeps the note of the last case out of the tests that run afterwards in the same process.
    run_notes::Clear();
}

// The six values are taken over together or not at all, so a file with five good values still
// gives six zeros. A value counts as having come even when its text is no number.
TEST_F(ConfigTest, CalibrationReaderKeepsValuesOnlyWhenAllSixCame) {
    // The texts exercise the number reading: a sign, an exponent (3e2 is 300), a leading blank,
    // and "x", which reads as 0 but still counts as the fifth value.
    const std::string six =
        "<param-a>1.5</param-a><param-b>-2</param-b><param-c>3e2</param-c>"
        "<param-d> 0.25</param-d><param-e>x</param-e><param-f>6</param-f>";
    const struct {
        const char* what;
        std::string body;
        bool kept;
    } cases[] = {
        {"all six", "<calib><calib-param>" + six + "</calib-param></calib>", true},
        {"five",
         "<calib><calib-param><param-a>1</param-a><param-b>2</param-b><param-c>3</param-c>"
         "<param-d>4</param-d><param-e>5</param-e></calib-param></calib>",
         false},
        {"outside calib-param", "<calib>" + six + "</calib>", false},
        {"broken after the fifth",
         "<calib><calib-param><param-a>1</param-a><param-b>2</param-b><param-c>3</param-c>"
         "<param-d>4</param-d><param-e>5</param-e><param-f>6</param-></calib-param></calib>",
         false},
    };
    for (const auto& c : cases) {
        Put("/calibConfig.xml", XmlDoc(c.body));
        const CSysInitCalibConfig calib;
        // This holds for dropped values too, so IsValid does not tell whether the file was used.
        EXPECT_TRUE(calib.IsValid()) << c.what;
        const double expected[] = {1.5, -2, 300, 0.25, 0, 6};
        for (int i = 0; i < SysInitCalibParams_t::kCount; ++i) {
            // Every expected value has an exact binary form, so comparing doubles for equality is
            // sound here.
            EXPECT_EQ(calib.GetParams().param[i], c.kept ? expected[i] : 0.0)
                << c.what << " value " << i;
        }
    }
    // The last case left its file behind; it must go before the check of a reader without one.
    std::filesystem::remove(Host("/calibConfig.xml"));
    const CSysInitCalibConfig none;
    EXPECT_TRUE(none.IsValid());
    EXPECT_EQ(none.GetParams().param[0], 0.0);
}

// Checks the defaults first, while the scratch file system holds no such file, and then a document
// that sets six of the values.
TEST_F(ConfigTest, BACnetReader) {
    const CSysInitBACnetConfig defaults;
    EXPECT_EQ(defaults.GetInstanceNumber(), 0);
    EXPECT_EQ(defaults.GetTsmTimeout(), 3);
    EXPECT_EQ(defaults.GetTsmRetryNumber(), 3);
    EXPECT_EQ(defaults.GetSegmentTimeout(), 2);
    // The time is kept as text and not split into hour and minute.
    EXPECT_STREQ(defaults.GetAdjustTime().GetString(), "04:15");
    EXPECT_EQ(defaults.GetWpPriority(), 8);
    EXPECT_EQ(defaults.GetUdpPort(), 47808);
    EXPECT_EQ(defaults.GetIpAddress(), 0xC0A80002u);

    // Element names are matched by case, so the lower-case instance-number at the end must not
    // replace 1234 with 7.
    Put("/BACnetConfig.xml",
        XmlDoc("<BACnet><Instance-Number>1234</Instance-Number><TSM-Timeout>5</TSM-Timeout>"
               "<TSM-Retry-Number>1</TSM-Retry-Number><Segment-Timeout>9</Segment-Timeout>"
               "<Adjust-Time>23:05</Adjust-Time><WP-Priority>16</WP-Priority>"
               "<instance-number>7</instance-number></BACnet>"));
    // A second reader is needed because the file is read on construction; the first one keeps its
    // defaults.
    const CSysInitBACnetConfig config;
    EXPECT_EQ(config.GetInstanceNumber(), 1234);
    EXPECT_EQ(config.GetTsmTimeout(), 5);
    EXPECT_EQ(config.GetTsmRetryNumber(), 1);
    EXPECT_EQ(config.GetSegmentTimeout(), 9);
    EXPECT_STREQ(config.GetAdjustTime().GetString(), "23:05");
    EXPECT_EQ(config.GetWpPriority(), 16);
}

}  // namespace
