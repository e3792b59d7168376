/*
 * Runs ExportEnergyPointData on real files in a scratch folder and checks the status, the CSV's
 * name and text, and what is left in the folder. Each Run has a new store and export, so only the
 * fixture's files, points and settings carry over.
 */
#include "app/energy_export/point_data_export.h"

#include <gtest/gtest.h>

#include "app/abst_job.h"
#include "foundation/messages/string_manager.h"
#include "points/point_model_test_support.h"
#include "tests/support/scratch_dir.h"

namespace {

// The mode-2 road in a scratch working directory with its input folder.
class PointDataExport : public ::testing::Test {
protected:
    void SetUp() override {
        dir_.MakeDir("DBdata");
        conf_.mode = 2;
        conf_.period_start = 1793491200;  // 2026-11-01
        conf_.period_end = 1795996800;    // 2026-11-30
        conf_.version = u"Ver3.12.00";
    }

    int32_t Run(const std::function<bool()>& cancel = [] { return false; }) {
        CEnergyTableStore store;
        CJobWatlyOutputCsvForPntData csv_export(points_);
        text_.clear();
        return ExportEnergyPointData(conf_, cancel, store, csv_export, &text_);
    }

    ScratchDir dir_;
    // Needs the path of dir_, so it is declared after it; members end in reverse order, so this
    // scope closes before dir_ goes.
    WorkingDirScope in_dir_{dir_.path()};
    CStringManager catalogue_;
    FakePointModel points_;
    ConvConf_t conf_;
    std::u16string text_;
};

// Both dumps give 10:00 for point 5: the 1.5 of the file listed first stands and the later 9 is
// dropped. The December rows are expected although the period is November.
TEST_F(PointDataExport, DumpsOfEveryListedFileReachTheBlocks) {
    points_.Add({5, 5, 0, 0, u"Meter"}, 6);
    dir_.Write("DBdata/a.txt", "5\t20261201100000\t1.5\n");
    dir_.Write("DBdata/sub/b.txt", "5\t20261201110000\t2.5\n5\t20261201100000\t9\n");
    conf_.files = {u"a.txt", u"sub\\b.txt"};
    EXPECT_EQ(Run(), kJobDone);
    EXPECT_EQ(text_, u"MngPointData_01112026-30112026.csv");
    const std::string file = dir_.Read("MngPointData_01112026-30112026.csv");
    EXPECT_NE(file.find("01/12/2026,10:00,1.50\r\n01/12/2026,11:00,2.50\r\n"), std::string::npos)
        << file;
}

// outside.txt does exist, so its refusal cannot come from a missing file. The unchanged folder
// listing shows that no CSV was written, even where a.txt was read first.
TEST_F(PointDataExport, EachDumpIsCheckedAndReadBeforeTheExport) {
    dir_.Write("DBdata/a.txt", "");
    dir_.Write("outside.txt", "");
    const struct {
        const char* what;
        std::vector<std::u16string> files;
    } cases[] = {
        {"missing", {u"a.txt", u"missing.txt"}},
        {"the input folder itself", {u""}},
        {"a folder", {u"a.txt", u"."}},
        {"outside the input folder", {u"..\\outside.txt"}},
        {"a deeper way outside", {u"x\\..\\..\\outside.txt"}},
        {"absolute", {u"/etc/hostname"}},
    };
    for (const auto& c : cases) {
        conf_.files = c.files;
        EXPECT_EQ(Run(), kJobInvalidData) << c.what;
        EXPECT_EQ(dir_.List(), "DBdata outside.txt") << c.what;
    }
}

// The repeated a.txt counts as one dump, so the second question comes before missing.txt is filed,
// and the cancel must win over that file's failure.
TEST_F(PointDataExport, CancelIsSeenBeforeEachDump) {
    dir_.Write("DBdata/a.txt", "");
    conf_.files = {u"a.txt", u"a.txt", u"missing.txt"};
    int asked = 0;
    EXPECT_EQ(Run([&] { return ++asked == 2; }), kJobCancelled);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(dir_.List(), "DBdata");
}

// No dump is listed, so loading succeeds and the error comes from the export itself.
TEST_F(PointDataExport, ExportFailuresAreOutputErrors) {
    points_.Add({1, 9, 1, 0, u"AHU"}, 2);
    EXPECT_EQ(Run(), kJobOutputError);
    EXPECT_EQ(dir_.List(), "DBdata");
}

}  // namespace
