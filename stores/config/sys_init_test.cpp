/*
 * Tests the combined system configuration through its static getters. A case writes the XML files
 * it needs, constructs a CSysInit, which reads them, and compares what the getters return. The
 * getters answer from the first living object, so the loops make one object per pass and let it go
 * before the next. Tests that end the process or call create() run their statements in a child
 * process, which keeps the exit and the created object out of the other tests.
 */
#include "stores/config/sys_init.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "foundation/base/error_report.h"
#include "platform/time_zone.h"
#include "stores/config/config_test_fixture.h"

namespace {

class SysInitTest : public ConfigTest {
protected:
    // The type and unit number written here decide which unit's ports GetXrPortAddr reads and
    // which address it falls back to.
    void System(int type, int zor) {
        Put("/sysConfig.xml",
            XmlDoc("<system><system-type>" + std::to_string(type) + "</system-type><zor-no>" +
                   std::to_string(zor) + "</zor-no></system>"));
    }
    void App(const std::string& body) { Put("/appConfig.xml", XmlDoc("<app>" + body + "</app>")); }
    void Xr(const std::string& body) { Put("/xrConfig.xml", XmlDoc("<xr>" + body + "</xr>")); }
    void Zone(const std::string& body) {
        Put("/timezoneConfig.xml", XmlDoc("<time-zone>" + body + "</time-zone>"));
    }
    // Needed where a test wants the state without a file after its earlier cases have written one.
    void Remove(const std::string& path) { std::filesystem::remove(Host(path)); }
};

// Builds one "port" element. A negative port type leaves "porttype" out, so Port(20) has an
// address only, while Port(12, 1) also carries port type 1.
std::string Port(int address, int porttype = -1) {
    std::string port = "<port><address>" + std::to_string(address) + "</address>";
    if (porttype >= 0) {
        port += "<porttype>" + std::to_string(porttype) + "</porttype>";
    }
    return port + "</port>";
}

// Local wall-clock minutes after midnight of the UTC instant in the process zone.
int LocalMinutes(int64_t utc_seconds) {
    // The date is dropped: 09:30 gives 570, and 23:30 of the day before gives 1410.
    const platform::CalendarFields f = platform::ProcessLocalFromSeconds(utc_seconds);
    return f.hour * 60 + f.minute;
}

TEST_F(SysInitTest, WithoutAnyFile) {
    platform::SetProcessTimeZone(-120);  // whatever was set before is replaced
    const CSysInit config;
    EXPECT_EQ(CSysInit::getObj(), &config);
    EXPECT_EQ(CSysInit::GetSystemType(), 5);
    EXPECT_EQ(CSysInit::GetZorNo(), 0);
    EXPECT_EQ(CSysInit::GetModelType(), 51);
    // Runs from one below the first port to one past the last, port 7. With nothing configured,
    // each gives 10, the fallback of the default system type 5.
    for (int32_t port = -1; port <= 8; ++port) {
        EXPECT_EQ(CSysInit::GetXrPortAddr(port), 10) << port;
    }
    EXPECT_FALSE(CSysInit::IsHwsSystem());
    EXPECT_FALSE(CSysInit::HasHwsPort());
    EXPECT_EQ(CSysInit::GetOptionHws(), 0);
    EXPECT_FALSE(CSysInit::IsType2Model2x());
    EXPECT_EQ(CSysInit::GetScreensaverType(), 1);
    EXPECT_EQ(CSysInit::GetScreensaverWaitTime(), 30);
    EXPECT_TRUE(CSysInit::IsBacklightErrorOn());
    EXPECT_FALSE(CSysInit::IsDryOrderable());
    EXPECT_TRUE(CSysInit::IsErrorDetectLevel3());
    EXPECT_FALSE(CSysInit::IsSetPointLimit());
    EXPECT_EQ(CSysInit::GetLuminanceLevel(), 5);
    EXPECT_EQ(CSysInit::GetBuzzerVolume(), 3);
    EXPECT_EQ(CSysInit::GetBuzzerDuration(), 60);
    EXPECT_EQ(CSysInit::GetTouchVolume(), 3);
    EXPECT_EQ(CSysInit::GetOpdWaitTime(), 10);
    EXPECT_FALSE(CSysInit::IsOptionSetback());
    EXPECT_TRUE(CSysInit::AllowsBACnetDevCleanup());
    EXPECT_FALSE(CSysInit::IsOptionHmo());
    EXPECT_FALSE(CSysInit::IsOptionTempLimit());
    EXPECT_EQ(CSysInit::GetTeDuration(), 7200);
    EXPECT_FALSE(CSysInit::IsOptionDemand());
    EXPECT_FALSE(CSysInit::IsOptionEcoCtrl());
    const SysInitCalibParams_t calib = CSysInit::GetCalibParams();
    for (double value : calib.param) {
        EXPECT_EQ(value, 0.0);
    }
    // The process zone is UTC, without daylight saving.
    EXPECT_EQ(LocalMinutes(0), 0);
    // Day 200 after 1 January 1970 is 20 July, when a northern daylight saving rule would shift
    // the clock.
    EXPECT_EQ(LocalMinutes(200 * 86400), 0);  // in July too
    // In a POSIX time zone text the daylight saving dates follow a comma, so a text without one
    // carries no such rule.
    EXPECT_EQ(std::string(platform::ProcessTimeZoneText()).find(','), std::string::npos);
}

TEST_F(SysInitTest, TheGettersReadTheFiles) {
    // Each value differs from the default checked in WithoutAnyFile, so a getter that ignores the
    // file fails here.
    App("<model-type>20</model-type><dry-orderable>1</dry-orderable>"
        "<error-detect-level>2</error-detect-level><set-point-limit>1</set-point-limit>"
        "<opd-wait-time>60</opd-wait-time><option-setback>1</option-setback>"
        "<option-hmo>1</option-hmo><option-temp-limit>1</option-temp-limit>"
        "<te-duration>600</te-duration><option-demand>1</option-demand>"
        "<option-eco-ctrl>1</option-eco-ctrl><screensaver-type>2</screensaver-type>"
        "<luminance-level>1</luminance-level>");
    // All six values are given, since one missing would set param-f back to 0 too. The 6.5 also
    // shows that fractions survive.
    Put("/calibConfig.xml",
        XmlDoc("<calib><calib-param><param-a>1</param-a><param-b>2</param-b><param-c>3</param-c>"
               "<param-d>4</param-d><param-e>5</param-e><param-f>6.5</param-f></calib-param>"
               "</calib>"));
    // IsType2Model2x needs system type 2 beside model type 20; with the default type 5 it would be
    // false.
    System(2, 0);
    const CSysInit config;
    EXPECT_EQ(CSysInit::GetModelType(), 20);
    EXPECT_TRUE(CSysInit::IsType2Model2x());
    EXPECT_TRUE(CSysInit::IsDryOrderable());
    EXPECT_FALSE(CSysInit::IsErrorDetectLevel3());
    EXPECT_TRUE(CSysInit::IsSetPointLimit());
    EXPECT_EQ(CSysInit::GetOpdWaitTime(), 60);
    EXPECT_TRUE(CSysInit::IsOptionSetback());
    EXPECT_TRUE(CSysInit::IsOptionHmo());
    EXPECT_TRUE(CSysInit::IsOptionTempLimit());
    EXPECT_EQ(CSysInit::GetTeDuration(), 600);
    EXPECT_TRUE(CSysInit::IsOptionDemand());
    EXPECT_TRUE(CSysInit::IsOptionEcoCtrl());
    EXPECT_EQ(CSysInit::GetScreensaverType(), 2);
    EXPECT_EQ(CSysInit::GetLuminanceLevel(), 1);
    EXPECT_EQ(CSysInit::GetCalibParams().param[5], 6.5);
}

TEST_F(SysInitTest, ModelTypesOfSystemType2) {
    // With system type 2, the models 20, 21 and -1 count and 22 does not. The last two rows show
    // that models 20 and 21 do not count under another system type.
    const struct {
        int type;
        int model;
        bool model2x;
    } cases[] = {
        {2, 20, true}, {2, 21, true}, {2, -1, true}, {2, 22, false}, {1, 20, false}, {5, 21, false},
    };
    for (const auto& c : cases) {
        System(c.type, 0);
        App("<model-type>" + std::to_string(c.model) + "</model-type>");
        const CSysInit config;
        EXPECT_EQ(CSysInit::IsType2Model2x(), c.model2x) << c.type << " " << c.model;
    }
}

TEST_F(SysInitTest, PortAddressBySystemType) {
    // Unit 0 has two ports, units 1 and 3 have one each, and unit 2 has none. The highest unit
    // named is 3, so the count is four and unit 4 lies beyond it.
    const std::string four_units = "<zor0>" + Port(20) + Port(21) + "</zor0><zor1>" + Port(30) +
                                   "</zor1><zor2></zor2><zor3>" + Port(40) + "</zor3>";
    // System type 2 looks in the unit given by zor-no, types 0 and 5 in unit 0 whatever zor-no
    // says. An address that is not configured falls back by type: 4 for type 2, 15 for type 0, 10
    // for type 1. Types outside the known ones, such as 3 and -1, give 31 even though unit 0 has a
    // port 0. Where no unit element is named, type 2 reads unit 0 as well, so zor-no 5 still finds
    // address 50.
    const struct {
        const char* what;
        int type;
        int zor;
        std::string xr;
        int port;
        int address;
    } cases[] = {
        {"type 2 reads unit zor-no", 2, 3, four_units, 0, 40},
        {"type 2, port not configured there", 2, 3, four_units, 1, 4},
        {"type 2, unit beyond the count", 2, 4, four_units, 0, 4},
        {"type 2, negative unit", 2, -1, four_units, 0, 4},
        {"type 2, no unit named reads unit 0", 2, 5, Port(50), 0, 50},
        {"type 0 reads unit 0", 0, 3, four_units, 1, 21},
        {"type 0, not configured", 0, 0, four_units, 2, 15},
        {"type 1, not configured", 1, 0, "", 0, 10},
        {"type 5 reads unit 0", 5, 1, four_units, 0, 20},
        {"another type", 3, 0, four_units, 0, 31},
        {"a negative type", -1, 0, four_units, 0, 31},
        {"port 8", 0, 0, four_units, 8, 15},
        {"port -1", 2, 0, four_units, -1, 4},
    };
    for (const auto& c : cases) {
        System(c.type, c.zor);
        Xr(c.xr);
        // Made after the files are written, because they are read during construction, and
        // destroyed at the end of the pass, so that the next row's object becomes the
        // configuration.
        const CSysInit config;
        EXPECT_EQ(CSysInit::GetXrPortAddr(c.port), c.address) << c.what;
    }
}

TEST_F(SysInitTest, HotWaterSystemAndPort) {
    // A hot water system needs both option-hws 1 and address 10 on port 0; address 11 or a missing
    // option is not enough. The hot water port also needs a port of port type 1, and type 2 does
    // not count. The row with eight ports puts it on port 7, the last one, to show that the search
    // reaches the end. In the last row no port is configured, and the fallback address 10 of type
    // 5 serves as well.
    const struct {
        const char* what;
        int type;
        std::string app;
        std::string xr;
        bool hws_system;
        bool hws_port;
    } cases[] = {
        {"option and address 10", 0, "<option-hws>1</option-hws>", "<zor0>" + Port(10) + "</zor0>",
         true, false},
        {"address 11", 0, "<option-hws>1</option-hws>", "<zor0>" + Port(11) + "</zor0>", false,
         false},
        {"option 0", 0, "<option-hws>0</option-hws>", "<zor0>" + Port(10) + "</zor0>", false,
         false},
        {"no option", 0, "", "<zor0>" + Port(10) + "</zor0>", false, false},
        {"a port of port type 1", 0, "<option-hws>1</option-hws>", Port(10) + Port(12, 1), true,
         true},
        {"port type 1 on port 7", 0, "<option-hws>1</option-hws>",
         Port(10) + Port(1) + Port(2) + Port(3) + Port(4) + Port(5) + Port(6) + Port(7, 1), true,
         true},
        {"port type 2 only", 0, "<option-hws>1</option-hws>", Port(10, 2), true, false},
        {"the fallback address 10 of type 5", 5, "<option-hws>1</option-hws>", "", true, false},
    };
    for (const auto& c : cases) {
        System(c.type, 0);
        App(c.app);
        Xr(c.xr);
        const CSysInit config;
        EXPECT_EQ(CSysInit::IsHwsSystem(), c.hws_system) << c.what;
        EXPECT_EQ(CSysInit::HasHwsPort(), c.hws_port) << c.what;
    }
}

TEST_F(SysInitTest, ProcessZoneFromTheZoneFile) {
    constexpr int64_t kJuly = 200 * 86400;
    // The bias is the number of minutes added to local time to get UTC, so midnight UTC with bias
    // -540 is 09:00 local. Bias 30 gives 23:30 of the day before, written as 24 * 60 - 30. Bias
    // -30 has an hour part of 0, where a sign carried by the hours alone would be lost. Bias 300
    // gives 19:00, and the default rule adds an hour in July; with start month 13 the rule is
    // dropped but the bias stays.
    const struct {
        const char* what;
        std::string zone;
        int local_at_midnight;  // minutes after local midnight at 00:00 UTC
        int local_in_july;
    } cases[] = {
        {"bias -540", "<time-bias>-540</time-bias><has-dst>0</has-dst>", 9 * 60, 9 * 60},
        {"bias -570", "<time-bias>-570</time-bias>", 9 * 60 + 30, 9 * 60 + 30},
        {"bias -30 keeps its sign", "<time-bias>-30</time-bias>", 30, 30},
        {"bias 30", "<time-bias>30</time-bias>", 24 * 60 - 30, 24 * 60 - 30},
        {"bias 300 with the default rule", "<time-bias>300</time-bias><has-dst>1</has-dst>",
         19 * 60, 20 * 60},
        {"a rule out of range means no saving",
         "<time-bias>300</time-bias><has-dst>1</has-dst><week-dst><start-month>13</start-month>"
         "</week-dst>",
         19 * 60, 19 * 60},
    };
    for (const auto& c : cases) {
        Zone(c.zone);
        const CSysInit config;
        EXPECT_EQ(LocalMinutes(0), c.local_at_midnight) << c.what;
        EXPECT_EQ(LocalMinutes(kJuly), c.local_in_july) << c.what;
    }
    // The last case left the process zone at bias 300. Without the file a new object must set it
    // back to UTC, not leave it as it was.
    Remove("/timezoneConfig.xml");
    const CSysInit without;
    EXPECT_EQ(LocalMinutes(0), 0);
}

TEST_F(SysInitTest, OnlyTheFirstObjectIsTheConfiguration) {
    System(1, 0);
    const CSysInit first;
    // The file now says type 0, so the 1 expected below can come only from the first object, which
    // is still alive when the second is made.
    System(0, 0);
    const CSysInit second;
    EXPECT_EQ(CSysInit::getObj(), &first);
    EXPECT_EQ(CSysInit::GetSystemType(), 1);
}

TEST_F(SysInitTest, AGetterWithoutTheConfigurationEndsTheProcess) {
    // EXPECT_EXIT runs the call in a child process, so the exit does not end the test run. No
    // CSysInit exists in this test, so the getters have nothing to answer from.
    EXPECT_EXIT(CSysInit::getObj(), ::testing::ExitedWithCode(kFatalExitStatus), "");
    EXPECT_EXIT(CSysInit::GetSystemType(), ::testing::ExitedWithCode(kFatalExitStatus), "");
    EXPECT_EXIT(CSysInit::IsHwsSystem(), ::testing::ExitedWithCode(kFatalExitStatus), "");
    EXPECT_EXIT(GetMyZorNo(), ::testing::ExitedWithCode(kFatalExitStatus), "");
}

// create() makes the configuration once per process, so each case runs in
// a child process.
TEST_F(SysInitTest, CreateKeepsTheFirstObjectAndSetsTheUnitCount) {
    // The unit count is the highest unit named plus one: "zor2" gives 3 although units 0 and 1 are
    // absent. Without a unit element it is 1.
    const struct {
        std::string xr;
        int32_t unit_count;
    } cases[] = {
        {"", 1},
        {"<zor0></zor0>", 1},
        {"<zor2></zor2>", 3},
        {"<zor4></zor4>", 5},
        {"<zor5></zor5>", 1},  // a count of 6 is not taken
    };
    // Unit number 3 differs from the default 0, so GetMyZorNo shows that the file was read.
    System(2, 3);
    for (const auto& c : cases) {
        Xr(c.xr);
        // The child can report only through its exit status, so the four checks are joined into 0
        // or 1. They are that a second create() keeps the object, that the unit count arrives in
        // the system configuration, that the reserved word has gone from -1 to 0, and that
        // GetMyZorNo gives 3 on a repeated call too.
        EXPECT_EXIT(
            {
                CSysInit::create();
                CSysInit* first = CSysInit::getObj();
                CSysInit::create();
                const bool same = CSysInit::getObj() == first;
                const bool count = first->GetSysConfig().GetUnitCount() == c.unit_count;
                const bool reserved = first->GetNetConfig().GetReserved() == 0;
                const bool unit = GetMyZorNo() == 3 && GetMyZorNo() == 3;
                std::exit(same && count && reserved && unit ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "")
            << c.xr;
    }
}

}  // namespace
