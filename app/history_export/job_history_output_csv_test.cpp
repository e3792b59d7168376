#include "app/history_export/job_history_output_csv.h"

#include <gtest/gtest.h>

#include <string>

#include "app/model_hooks.h"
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
        InstallHistoryFormats();  // the row's dates and times, as the start-up installs them
    }
    void TearDown() override { CKroAuthManager::create()->SetDefaults(); }

    // The settings file's preferences, installed as the job does.
    static void Install(int32_t user, const UserPrefs_t& prefs) {
        CKroAuthManager::getInstance()->SetUserGPrefs(user, prefs);
    }

    static CKroHistoryInfo Record(uint32_t code, uint64_t key) {
        CKroHistoryInfo r(code);
        r.key = key;
        r.time = kExportTime + static_cast<int32_t>(key);
        return r;
    }

    int32_t Export(int32_t user = 1) {
        name_ = u"left over";
        return output_.Execute(kExportTime, kPeriodStart, kPeriodEnd, u"Site", u"Ver3.12.00", user,
                               &records_, &name_);
    }

    ScratchDir dir_;
    WorkingDirScope in_dir_{dir_.path()};
    CUtlObjArray<CKroHistoryInfo> records_;
    CJobHistoryOutputCsv output_;
    std::u16string name_;
};

TEST_F(HistoryOutputTest, HeaderAndNumberedRows) {
    records_.Add(Record(0x24100001, 5));
    records_.Add(Record(0x44100fa1, 9));
    records_[1].objectKind = 3;
    records_[1].objectId = 4410;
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
    records_.Add(Record(0x24100001, 1));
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
    CKroHistoryInfo mail = Record(0x2110003f, 1);
    CopyToFixedText(CBasicStr<char16_t>(u"\u65E5\u672C\u20AC"), 32, mail.valueText);
    records_.Add(mail);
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
    records_.Add(Record(0x24100001, 1));
    records_.Add(Record(0x41101060, 2));  // its formatter refuses value1 0: the row fails
    EXPECT_EQ(Export(), kHistoryExportFailed);
    EXPECT_EQ(name_, u"History_22072023-18092023.csv");
    EXPECT_EQ(dir_.List(), kName);
    EXPECT_EQ(dir_.Read(kName), "older export");

    records_.RemoveAll();
    records_.Add(Record(0x24100001, 1));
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
