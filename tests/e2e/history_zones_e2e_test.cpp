// Times and code pages of the history CSV file: dump times are read in the
// process zone, printed times are in the settings file's zone, and each row
// is written in the code page of the export user's language.
#include <cstdlib>

#include "tests/e2e/history_e2e_site.h"

namespace {

TEST_F(HistoryE2e, SettingsFileZone) {
    DumpRecord summer;  // 2023-07-01 00:00 in the process zone (UTC)
    summer.time = "20230701000000";
    DumpRecord winter;  // 2023-12-01 00:00
    winter.key = "2";
    winter.time = "20231201000000";

    // UTC+9 with daylight saving from the second Sunday in March to the
    // first Sunday in November: summer times move one more hour.
    HistoryConf east;
    east.bias = "-540";
    east.dst_start = "3 2 0 2";
    east.dst_end = "11 1 0 2";
    ProgramRun run = Export(east, summer.Line() + winter.Line());
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(site_.Read(kHistoryFile),
              "Controller Name,Site\r\n"
              "Export Date,15/11/2023 07:13\r\n"
              "Lumeira Version,Ver3.12.00\r\n"
              "No.,Date,Time,Type,History No.,Contents,Name,Instructed by,Port,Address,ID,Code\r\n"
              "1,01/07/2023,10:00,Control,A001,Start Up,,,,,,\r\n"
              "2,01/12/2023,09:00,Control,A001,Start Up,,,,,,\r\n");

    // UTC-5: the period's dates in the file name move back a day.
    HistoryConf west;
    west.bias = "300";
    run = Export(west, summer.Line());
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, SavedMessage("History_13092020-17052033.csv"));
    const std::string file = site_.Read("History_13092020-17052033.csv");
    EXPECT_NE(file.find("Export Date,14/11/2023 17:13\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("\r\n1,30/06/2023,19:00,"), std::string::npos) << file;
}

TEST_F(HistoryE2e, ProcessZone) {
    // The host's zone never reaches the run: without a zone of its own the
    // controller's zone is UTC.
    ::setenv("TZ", "JST-9", 1);
    DumpRecord record;
    record.time = "20230701090000";
    ProgramRun run = Export(HistoryConf(), record.Line());
    ::unsetenv("TZ");
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(site_.Read(kHistoryFile),
              std::string(kHistoryHeader) + "1,01/07/2023,09:00,Control,A001,Start Up,,,,,,\r\n");

    // With the controller's zone UTC+9 (daylight saving from the last Sunday
    // in March to the last in October) a summer stamp is still read as
    // standard time: 09:00 is 00:00 UTC.  The printed time follows the
    // settings file's zone alone, here UTC-5.
    site_.Write("DBdata/sflfs/timezoneConfig.xml",
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<time-zone><time-bias>-540"
                "</time-bias><has-dst>1</has-dst><week-dst><start-month>3</start-month>"
                "<start-week>5</start-week><start-wday>0</start-wday><start-hour>2</start-hour>"
                "<end-month>10</end-month><end-week>5</end-week><end-wday>0</end-wday>"
                "<end-hour>3</end-hour></week-dst></time-zone>\r\n");
    run = Export(HistoryConf(), record.Line());
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_NE(site_.Read(kHistoryFile).find("\r\n1,01/07/2023,00:00,"), std::string::npos);
    HistoryConf west;
    west.bias = "300";
    run = Export(west, record.Line());
    EXPECT_EQ(run.exit_status, 0);
    const std::string file = site_.Read("History_13092020-17052033.csv");
    EXPECT_NE(file.find("\r\n1,30/06/2023,19:00,"), std::string::npos) << file;
}

TEST_F(HistoryE2e, CodePageOfTheLanguage) {
    DumpRecord mail;  // the address travels into the Contents cell
    mail.code = "554696767";
    mail.value_text = "\xE6\x97\xA5\xE6\x9C\xAC\xE2\x82\xAC\xED\x95\x9C";  // 日本€한
    const struct {
        const char* language;
        const char* shown;  // the address as the code page writes it
    } cases[] = {
        {"0", "\x93\xFA\x96\x7B??"},                // Shift-JIS: no euro, no Hangul
        {"1", "\xC8\xD5\xB1\xBE\x80?"},             // GB
        {"7", "\xEC\xED\xDC\xE2\xA2\xE6\xC7\xD1"},  // KSC
        {"2", "??\x80?"},                           // Windows-1252
        {"9", "??\x80?"},
    };
    for (const auto& c : cases) {
        HistoryConf conf;
        conf.user = "12";
        conf.prefs = std::string(c.language) + " 0 0 0 0 0 1";
        const ProgramRun run = Export(conf, mail.Line());
        ASSERT_EQ(run.exit_status, 0) << c.language;
        const std::string shown = c.shown;
        const std::string file = site_.Read(kHistoryFile);
        EXPECT_NE(file.find("(To):" + shown + "  Mail ID: 0)"), std::string::npos)
            << c.language << ": " << file;
    }
}

}  // namespace
