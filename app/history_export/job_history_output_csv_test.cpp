#include "app/history_export/job_history_output_csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/abst_job.h"
#include "app/history_export/history_dump.h"
#include "foundation/messages/catalogue_test_support.h"
#include "stores/accounts/kro_auth_manager.h"
#include "tests/support/scratch_dir.h"

namespace {

// 2023-11-14 22:13:20 UTC; the period 2023-07-22 .. 2023-09-18.
constexpr int32_t kExportTime = 1700000000;
constexpr int32_t kPeriodStart = 1690000000;
constexpr int32_t kPeriodEnd = 1695000000;
constexpr char kName[] = "History_22072023-18092023.csv";
constexpr char kHeader[] =
    "Controller Name,Site\r\n"
    "Export Date,14/11/2023 22:13\r\n"
    "Lumeira Version,Ver3.12.00\r\n"
    "No.,Date,Time,Type,History No.,Contents,Name,Instructed by,Port,Address,ID,Code\r\n";

class HistoryOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureCatalogue();
        CKroAuthManager::create()->SetDefaults();
    }
    void TearDown() override { CKroAuthManager::create()->SetDefaults(); }

    // The settings file's preferences, installed as the job does.
    static void Install(int32_t user, const UserPrefs_t& prefs) {
        CKroAuthManager::getInstance()->SetUserGPrefs(user, prefs);
    }

    // A dump line of the record of the event code and key, its time the key's
    // seconds after the export time; the other fields as a new record has
    // them unless given.
    struct DumpRecord {
        uint32_t code;
        uint64_t key;
        int32_t object_kind = kHistoryObjectText;
        int32_t object_id = 0;
        std::string value_text = "";  // UTF-8
    };
    void Add(const DumpRecord& r) {
        ASSERT_LT(r.key, 40u);  // 22:13:20 plus the key stays in the minute
        std::vector<std::string> fields(20, "0");
        fields[0] = std::to_string(r.key);
        fields[1] = "202311142213" + std::to_string(20 + r.key);
        fields[5] = std::to_string(r.code);
        fields[6] = std::to_string(r.object_kind);
        fields[7] = std::to_string(r.object_id);
        fields[8] = "";  // the object name
        fields[12] = r.value_text;
        fields[15] = "";  // the source name
        for (size_t i = 0; i < fields.size(); ++i) {
            dump_ += fields[i] + (i + 1 < fields.size() ? "\t" : "\n");
        }
    }

    // The dump read as the job reads it (the optional records kept), then
    // exported.
    int32_t Export(int32_t user = 1) {
        name_ = u"left over";
        input_.Write("dump.txt", dump_);
        const std::string path = (input_ / "dump.txt").string();
        CHistoryDumpLines lines;
        EXPECT_EQ(ReadHistoryDump(std::u16string(path.begin(), path.end()), true, nullptr, nullptr,
                                  &lines),
                  kJobDone);
        return output_.Execute(kExportTime, kPeriodStart, kPeriodEnd, u"Site", u"Ver3.12.00", user,
                               &lines, &name_);
    }

    ScratchDir input_;
    std::string dump_;
    ScratchDir dir_;
    WorkingDirScope in_dir_{dir_.path()};
    CJobHistoryOutputCsv output_;
    std::u16string name_;
};

TEST_F(HistoryOutputTest, HeaderAndNumberedRows) {
    Add({0x44100fa1, 9, kHistoryObjectMessage, 4410});
    Add({0x24100001, 5});  // the rows go in key order
    EXPECT_EQ(Export(), kHistoryExportDone);
    EXPECT_EQ(name_, u"History_22072023-18092023.csv");
    EXPECT_EQ(output_.GetProgress(), 100);
    EXPECT_EQ(dir_.List(), kName);
    EXPECT_EQ(dir_.Read(kName),
              std::string(kHeader) +
                  "1,14/11/2023,22:13,Control,A001,Start Up,,,,,,\r\n"
                  "2,14/11/2023,22:13,Control,E001,Logged in,BACnet Client,,,,,\r\n");
}

TEST_F(HistoryOutputTest, NoRecordsGiveTheHeaderAlone) {
    EXPECT_EQ(Export(), kHistoryExportDone);
    EXPECT_EQ(dir_.Read(kName), kHeader);
}

TEST_F(HistoryOutputTest, PreferencesOfAGroupEntry) {
    UserPrefs_t prefs;
    prefs.date_order = 2;
    prefs.hour12 = 1;
    prefs.csv_separator = 1;
    prefs.temp_unit = 1;  // the system default user's unit stays
    Install(11, prefs);
    Add({0x24100001, 1});
    EXPECT_EQ(Export(11), kHistoryExportDone);
    EXPECT_EQ(output_.GetPrefs().temp_unit, 0);  // reset to the default user's after the run
    const std::string file = dir_.Read("History_20230722-20230918.csv");
    EXPECT_EQ(file.substr(0, 60),
              "Controller Name;Site\r\nExport Date;2023/11/14 10:13PM\r\nLumeir");
    EXPECT_NE(file.find("\r\n1;2023/11/14;10:13 PM;Control;A001;Start Up;;;;;;\r\n"),
              std::string::npos)
        << file;
    // User 1's preferences are never replaced.
    Install(1, prefs);
    EXPECT_EQ(Export(1), kHistoryExportDone);
    EXPECT_TRUE(dir_.Exists(kName));
}

TEST_F(HistoryOutputTest, CodePageOfTheLanguage) {
    Add({0x2110003f, 1, kHistoryObjectText, 0, "\u65E5\u672C\u20AC"});
    UserPrefs_t japanese;
    japanese.language = 0;
    Install(12, japanese);
    ASSERT_EQ(Export(12), kHistoryExportDone);
    std::string file = dir_.Read(kName);
    EXPECT_NE(file.find("To):\x93\xFA\x96\x7B?  Mail"), std::string::npos) << file;
    ASSERT_EQ(Export(1), kHistoryExportDone);  // English: Windows-1252
    file = dir_.Read(kName);
    EXPECT_NE(file.find("To):??\x80  Mail"), std::string::npos) << file;
}

TEST_F(HistoryOutputTest, FailuresLeaveNoFileAndKeepAnOlderOne) {
    EXPECT_EQ(Export(99), kHistoryExportFailed);  // unknown user
    EXPECT_EQ(name_, u"");
    EXPECT_EQ(dir_.List(), "");

    dir_.Write(kName, "older export");
    Add({0x24100001, 1});
    Add({0x41101060, 2});  // its formatter refuses value1 0: the row fails
    EXPECT_EQ(Export(), kHistoryExportFailed);
    EXPECT_EQ(name_, u"History_22072023-18092023.csv");
    EXPECT_EQ(dir_.List(), kName);
    EXPECT_EQ(dir_.Read(kName), "older export");

    dump_.clear();
    Add({0x24100001, 1});
    output_.Cancel();
    EXPECT_EQ(Export(), kHistoryExportCancelled);
    EXPECT_EQ(dir_.Read(kName), "older export");
    output_.CPlumeGUIAbstJob::Reset();
}

TEST_F(HistoryOutputTest, OutputThatCannotBeCompleted) {
    dir_.MakeDir(kName);  // a folder holds the name: the file cannot replace it
    dir_.Write(std::string(kName) + "/inside", "x");
    EXPECT_EQ(Export(), kHistoryExportFailed);
    EXPECT_EQ(dir_.List(), kName);
    EXPECT_EQ(dir_.List(kName), "inside");

    UserPrefs_t odd;
    odd.date_order = 5;  // no date text: the name holds two empty dates
    Install(13, odd);
    EXPECT_EQ(Export(13), kHistoryExportDone);
    EXPECT_EQ(name_, u"History_-.csv");
}

}  // namespace
