/*
 * Checks the application configuration from outside, by putting a file in place, constructing the
 * object and comparing what its getters return. The constructor does all the reading, so a file
 * has to be written before the object is made, and each table row makes a new one. Most cases sit
 * in tables whose label or XML body is printed when a row fails. Together they cover defaults,
 * limits, broken XML, and unit or pair numbers taken from element names.
 */
#include "stores/config/sys_init_app_config.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "stores/config/config_test_fixture.h"

namespace {

class AppConfigTest : public ConfigTest {
protected:
    // Wraps the body as a whole document. Tests that depend on the exact bytes, such as a missing
    // declaration or a cut end, call Put themselves. The loops rely on a second write replacing
    // the first.
    void Write(const std::string& body) { Put("/appConfig.xml", XmlDoc(body)); }
};

// Puts no file in place, so the values can come only from SetDefaults.
TEST_F(AppConfigTest, DefaultsWithoutTheFile) {
    const CSysInitAppConfig config;
    // The last three rows are not keys: 0, 66 just past the last number 65, and -3 must all read 0
    // without an array access.
    const struct {
        AppConfigKey key;
        int32_t value;
    } defaults[] = {
        {AppConfigKey::kModelType, 51},           {AppConfigKey::kScreensaverType, 1},
        {AppConfigKey::kScreensaverWaitTime, 30}, {AppConfigKey::kBacklightErrorOn, 1},
        {AppConfigKey::kGuiConfirmInfo, 1},       {AppConfigKey::kCommErrorReport, 1},
        {AppConfigKey::kDryOrderable, 0},         {AppConfigKey::kErrorDetectLevel, 3},
        {AppConfigKey::kLuminanceLevel, 5},       {AppConfigKey::kBuzzerVolume, 3},
        {AppConfigKey::kBuzzerDuration, 60},      {AppConfigKey::kTouchVolume, 3},
        {AppConfigKey::kPowerType, -1},           {AppConfigKey::kUpsInterval1, 10},
        {AppConfigKey::kUpsInterval2, 3},         {AppConfigKey::kBootInterval, 10},
        {AppConfigKey::kOpdWaitTime, 10},         {AppConfigKey::kWebPortNo, 80},
        {AppConfigKey::kTeDuration, 7200},        {AppConfigKey::kMemInterval, 60},
        {AppConfigKey::kLeakcheckStartTime, 15},  {AppConfigKey::kLeakcheckEndTime, 180},
        {AppConfigKey::kHwsControlInfo, 1},       {AppConfigKey::kOptionHws, 0},
        {AppConfigKey::kOptionSetback, 0},        {AppConfigKey::kNone, 0},
        {static_cast<AppConfigKey>(66), 0},       {static_cast<AppConfigKey>(-3), 0},
    };
    for (const auto& d : defaults) {
        // The cast puts the key number in the failure message, as a scoped enum can't be streamed
        // directly.
        EXPECT_EQ(config.GetValue(d.key), d.value) << static_cast<int32_t>(d.key);
    }
    // Starts at 0 so that the -1 below proves the getter wrote it.
    int32_t hour = 0;
    int32_t minute = 0;
    config.GetPeriodicSave(0, &hour, &minute);
    EXPECT_EQ(hour, -1);
    EXPECT_EQ(minute, -1);
    EXPECT_EQ(config.GetContactInfo(0).GetLength(), 0);
    EXPECT_FALSE(config.IsQdxUnit(0));
}

TEST_F(AppConfigTest, ValuesByKey) {
    // Rows about ignored elements expect the default, such as 51 or 7200. The row with a comment
    // inside the value expects 0, neither the 6 nor the default 3. The two parse error rows share
    // one body: model type 20 shows that the earlier element was kept, buzzer volume 3 that the
    // one with the wrong end tag was not. In the nesting rows the "a" elements leave the level at
    // 1, so "te-duration" would store 1 if the reader went that deep; 7200 shows that it stopped.
    const struct {
        const char* what;
        std::string body;
        AppConfigKey key;
        int32_t value;
    } cases[] = {
        {"option-hws 1 is taken", "<app><option-hws>1</option-hws></app>", AppConfigKey::kOptionHws,
         1},
        {"option-hws 0", "<app><option-hws>0</option-hws></app>", AppConfigKey::kOptionHws, 0},
        {"option-hws empty", "<app><option-hws></option-hws></app>", AppConfigKey::kOptionHws, 0},
        {"a flag is any other value", "<app><option-setback> 7</option-setback></app>",
         AppConfigKey::kOptionSetback, 1},
        {"a default-true flag cleared", "<app><backlight-error-on>0</backlight-error-on></app>",
         AppConfigKey::kBacklightErrorOn, 0},
        {"error level 0 stores 5", "<app><error-detect-level>0</error-detect-level></app>",
         AppConfigKey::kErrorDetectLevel, 5},
        {"error level 7 stores 5", "<app><error-detect-level>7</error-detect-level></app>",
         AppConfigKey::kErrorDetectLevel, 5},
        {"error level 4 kept", "<app><error-detect-level>4</error-detect-level></app>",
         AppConfigKey::kErrorDetectLevel, 4},
        {"wait 9 stores 10", "<app><opd-wait-time>9</opd-wait-time></app>",
         AppConfigKey::kOpdWaitTime, 10},
        {"wait 121 stores 10", "<app><opd-wait-time>121</opd-wait-time></app>",
         AppConfigKey::kOpdWaitTime, 10},
        {"wait 120 kept", "<app><opd-wait-time>120</opd-wait-time></app>",
         AppConfigKey::kOpdWaitTime, 120},
        {"empty model type stores 0", "<app><model-type></model-type></app>",
         AppConfigKey::kModelType, 0},
        {"model type on its own lines", "<app><model-type>\r\n  21\r\n</model-type></app>",
         AppConfigKey::kModelType, 21},
        {"model type on LF lines", "<app>\n<model-type>\n-1\n</model-type>\n</app>",
         AppConfigKey::kModelType, -1},
        {"a huge value saturates", "<app><model-type>99999999999999</model-type></app>",
         AppConfigKey::kModelType, std::numeric_limits<int32_t>::max()},
        {"outside app ignored", "<root><model-type>20</model-type></root>",
         AppConfigKey::kModelType, 51},
        {"inside a unit element ignored", "<app><zor1><model-type>20</model-type></zor1></app>",
         AppConfigKey::kModelType, 51},
        {"after an unknown element", "<app><unknown>5</unknown><te-duration>60</te-duration></app>",
         AppConfigKey::kTeDuration, 60},
        {"a comment inside the value", "<app><buzzer-volume><!-- x -->6</buzzer-volume></app>",
         AppConfigKey::kBuzzerVolume, 0},
        {"a parse error keeps what came before",
         "<app><model-type>20</model-type><buzzer-volume>9</buzzer-volum></app>",
         AppConfigKey::kModelType, 20},
        {"the value after the parse error is not stored",
         "<app><model-type>20</model-type><buzzer-volume>9</buzzer-volum></app>",
         AppConfigKey::kBuzzerVolume, 3},
        {"nesting too deep keeps what came before",
         "<app><model-type>22</model-type><a><a><a><a><a><a><a><a><a><a>"
         "<te-duration>1</te-duration></a></a></a></a></a></a></a></a></a></a></app>",
         AppConfigKey::kModelType, 22},
        {"nesting too deep stores nothing after",
         "<app><a><a><a><a><a><a><a><a><a><a>"
         "<te-duration>1</te-duration></a></a></a></a></a></a></a></a></a></a></app>",
         AppConfigKey::kTeDuration, 7200},
        {"an unterminated tag", "<app><model-type>20</model-type><luminance-level",
         AppConfigKey::kModelType, 20},
    };
    for (const auto& c : cases) {
        Write(c.body);
        // Made anew for each row, so no value of an earlier row can carry over.
        const CSysInitAppConfig config;
        EXPECT_EQ(config.GetValue(c.key), c.value) << c.what;
    }
}

TEST_F(AppConfigTest, NoDeclarationKeepsTheDefaults) {
    // The line break at the end takes the place of the last byte that is not read, so the end tag
    // of "app" stays whole and the missing declaration is what leaves 51.
    Put("/appConfig.xml", "<app><model-type>20</model-type></app>\r\n");
    EXPECT_EQ(CSysInitAppConfig().GetValue(AppConfigKey::kModelType), 51);
}

TEST_F(AppConfigTest, LastByteOfTheFileIsNotRead) {
    // The last '>' is dropped; the end tag still matches on its name.
    Put("/appConfig.xml", "<?xml version=\"1.0\"?>\n<app><model-type>20</model-type></app>");
    EXPECT_EQ(CSysInitAppConfig().GetValue(AppConfigKey::kModelType), 20);
    // Without its last byte the end tag no longer holds the whole name.
    Put("/appConfig.xml", "<?xml version=\"1.0\"?>\n<app><model-type>20</model-type");
    // The reader sees "</model-typ", so the 20 is not stored and the default stands.
    EXPECT_EQ(CSysInitAppConfig().GetValue(AppConfigKey::kModelType), 51);
    // Here just the closing '>' is lost, so the value is stored although "app" is never closed.
    Put("/appConfig.xml", "<?xml version=\"1.0\"?>\n<app><model-type>20</model-type>");
    EXPECT_EQ(CSysInitAppConfig().GetValue(AppConfigKey::kModelType), 20);
}

TEST_F(AppConfigTest, PeriodicSavePairs) {
    // Each refused row breaks one part of "hh:mm": 24:00 and 12:60 lie just past the limits,
    // "07:3" is too short, and "a7:30" has the right length and colon but no digit in front. The
    // last row shows that an empty second element clears the 08:00 stored before it.
    const struct {
        std::string body;
        int32_t index;
        int32_t hour;
        int32_t minute;
    } cases[] = {
        {"<periodic-save2>07:30</periodic-save2>", 2, 7, 30},
        {"<periodic-save0>23:59</periodic-save0>", 0, 23, 59},
        {"<periodic-save3>00:00</periodic-save3>", 3, 0, 0},
        {"<periodic-save>12:15</periodic-save>", 0, 12, 15},
        {"<periodic-save2>24:00</periodic-save2>", 2, -1, -1},
        {"<periodic-save2>12:60</periodic-save2>", 2, -1, -1},
        {"<periodic-save2>7:30</periodic-save2>", 2, -1, -1},
        {"<periodic-save2>07:3</periodic-save2>", 2, -1, -1},
        {"<periodic-save2>a7:30</periodic-save2>", 2, -1, -1},
        {"<periodic-save2></periodic-save2>", 2, -1, -1},
        {"<periodic-save1>08:00</periodic-save1><periodic-save1></periodic-save1>", 1, -1, -1},
    };
    for (const auto& c : cases) {
        Write("<app>" + c.body + "</app>");
        const CSysInitAppConfig config;
        int32_t hour = 0;
        int32_t minute = 0;
        config.GetPeriodicSave(c.index, &hour, &minute);
        EXPECT_EQ(hour, c.hour) << c.body;
        EXPECT_EQ(minute, c.minute) << c.body;
    }
}

TEST_F(AppConfigTest, PeriodicSaveOutsideTheFourPairsStoresNothing) {
    // The numbers lie just outside 0..3 on both sides, then far beyond the int32_t range in both
    // directions; none may wrap round into a valid pair.
    for (const char* name : {"periodic-save4", "periodic-save-1", "periodic-save99999999999",
                             "periodic-save-99999999999"}) {
        Write(std::string("<app><") + name + ">07:30</" + name + "></app>");
        const CSysInitAppConfig config;
        // Runs from -1 to 4, so it covers the four pairs and an index beyond each end. Checking
        // the hour is enough, as Store sets both fields or neither.
        for (int32_t i = -1; i <= CSysInitAppConfig::kPeriodicSaveCount; ++i) {
            int32_t hour = 0;
            int32_t minute = 0;
            config.GetPeriodicSave(i, &hour, &minute);
            EXPECT_EQ(hour, -1) << name << " pair " << i;
        }
    }
}

TEST_F(AppConfigTest, QdxFlagPerUnit) {
    // Lies outside the range the loop below runs through, so no unit equals it and every flag is
    // expected to be false.
    constexpr int32_t kNoUnit = 99;
    // A flag directly in "app" goes to the unit entered last: 0 when there was none, 2 after
    // "zor2". After "zor9" it goes nowhere instead of falling back to unit 0.
    const struct {
        std::string body;
        int32_t unit;  // the one unit whose flag is set, or kNoUnit
    } cases[] = {
        {"<zor3><option-qdx>1</option-qdx></zor3>", 3},
        {"<zor7><option-qdx>1</option-qdx></zor7>", kNoUnit},
        {"<zor-1><option-qdx>1</option-qdx></zor-1>", kNoUnit},
        {"<zor99999999999><option-qdx>1</option-qdx></zor99999999999>", kNoUnit},
        {"<option-qdx>1</option-qdx>", 0},
        {"<zor2></zor2><option-qdx>1</option-qdx>", 2},
        {"<zor9></zor9><option-qdx>1</option-qdx>", kNoUnit},
        {"<zor4><other>1</other></zor4>", kNoUnit},
        {"<zor5><option-qdx>0</option-qdx></zor5>", kNoUnit},
    };
    for (const auto& c : cases) {
        Write("<app>" + c.body + "</app>");
        const CSysInitAppConfig config;
        for (int32_t unit = -1; unit <= kConfigUnitCount; ++unit) {
            // Compares every unit, so a flag that lands on a second unit fails as well.
            EXPECT_EQ(config.IsQdxUnit(unit), unit == c.unit) << c.body << " unit " << unit;
        }
    }
}

TEST_F(AppConfigTest, ContactTextsAreDecodedFromTheirEscapes) {
    // The doubled backslashes put the escapes into the file as plain text, so the decoding is left
    // to the configuration. The second contact text is left out on purpose and has to stay empty.
    Write(
        "<app><contact-info-1>\\u0041\\u3042</contact-info-1>"
        "<contact-info-3>\\u00e9\\uzz</contact-info-3></app>");
    const CSysInitAppConfig config;
    EXPECT_EQ(std::u16string(config.GetContactInfo(0).GetString()), u"A\u3042");
    EXPECT_EQ(config.GetContactInfo(1).GetLength(), 0);
    // The valid first escape is given up too, so a partly decoded text is never returned.
    EXPECT_EQ(config.GetContactInfo(2).GetLength(), 0);  // a bad digit empties it
    // Index 3 is one past the last text; like -1 it gets the shared empty text.
    EXPECT_EQ(config.GetContactInfo(3).GetLength(), 0);
    EXPECT_EQ(config.GetContactInfo(-1).GetLength(), 0);
}

}  // namespace
