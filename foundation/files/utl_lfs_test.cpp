/*
 * Exercises the path mapping, the export stream and the folder operations against real files. The
 * fixture moves each of its tests into a scratch directory, so that "/usb/x" and "x" name the same
 * file there, and contents are checked through dir_ rather than through the stream. The
 * directory's entry count is used to show that no temporary file is left behind.
 */
#include "foundation/files/utl_lfs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/host_fixtures.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// Runs each test in a fresh working directory.
class LocalFilesTest : public ::testing::Test {
protected:
    // The order of these two members matters: working_dir_ takes its path from dir_, and being
    // declared later it is destroyed first, while the directory object still exists.
    ScratchDir dir_;
    WorkingDirScope working_dir_{dir_.path()};
};

TEST(LocalMapPathTest, DotBeforeThePath) {
    const struct {
        const char* path;
        const char16_t* host;
    } cases[] = {{"/a/b", u"./a/b"}, {"a", u"./a"}, {"", u"./"}, {"\xc3\xa9", u"./\u00e9"}};
    // The last case is two UTF-8 bytes that must become the single UTF-16 unit U+00E9, not two
    // characters.
    for (const auto& c : cases) {
        const CBasicStr<char16_t> host = LocalMapPath(c.path);
        EXPECT_EQ(std::u16string(host.GetString()), c.host) << c.path;
    }
    EXPECT_STREQ(CUtlLFSExport::GetRootPath(0), "/usb/");
    EXPECT_EQ(CUtlLFSExport::GetRootPath(1), nullptr);
}

TEST_F(LocalFilesTest, ExportWritesIntoTheWorkingDirectoryOnClose) {
    dir_.Write("History_1-2.csv", "previous export");
    CUtlLFSExport stream(0);
    ASSERT_EQ(stream.Open("History_1-2.csv", "w"), 0);
    EXPECT_EQ(stream.Open("other.csv", "w"), -1);  // the first file is kept
    EXPECT_EQ(stream.Write("a,b\r\n", 5), 5);
    EXPECT_EQ(stream.Write("c,d\r\n", 5), 5);
    EXPECT_EQ(stream.Write(nullptr, 1), -1);
    // Ten bytes have been accepted by now, yet the target must keep its old content until Close.
    EXPECT_EQ(dir_.Read("History_1-2.csv"), "previous export");
    EXPECT_EQ(stream.Close(), 0);
    EXPECT_EQ(dir_.Read("History_1-2.csv"), "a,b\r\nc,d\r\n");
    EXPECT_FALSE(fs::exists("usb"));
    EXPECT_FALSE(fs::exists("other.csv"));
    EXPECT_EQ(dir_.Count(), 1u);
    EXPECT_EQ(stream.Close(), -1);
    EXPECT_EQ(stream.Write("x", 1), -1);
}

TEST_F(LocalFilesTest, ModesAndRefusedOpens) {
    CUtlLFSStream stream;
    // Modes are compared whole and by case, so neither "rw" nor "W" passes for a known one.
    for (const char* mode : {"a", "rw", "", "W"}) {
        EXPECT_EQ(stream.Open("/usb/x", mode), -1) << mode;
    }
    EXPECT_EQ(stream.Open("/usb/x", nullptr), -1);
    EXPECT_EQ(stream.Open(nullptr, "w"), -1);
    // Four characters, one short of the mount prefix, so there is no host part to open.
    EXPECT_EQ(stream.Open("/usb", "w"), -1);
    EXPECT_EQ(stream.Open("/usb/missing", "r"), -1);
    EXPECT_EQ(stream.Open("/usb/no/such/folder", "w"), -1);
    CUtlLFSExport unknown(3);
    EXPECT_EQ(unknown.Open("x", "w"), -1);

    dir_.Write("in.txt", "abcdef");
    ASSERT_EQ(stream.Open("/usb/in.txt", "r"), 0);
    EXPECT_EQ(stream.Write("x", 1), -1);  // read-only
    // The refused write makes this Close fail, but it still frees the stream, which the next Open
    // relies on.
    EXPECT_EQ(stream.Close(), -1);
    ASSERT_EQ(stream.Open("/usb/in.txt", "r+"), 0);
    EXPECT_EQ(stream.Write("XY", 2), 2);
    EXPECT_EQ(stream.Close(), 0);
    // "r+" writes in place from the start without truncating: two bytes replace "ab" and "cdef"
    // stays. "w+" below replaces the whole content instead.
    EXPECT_EQ(dir_.Read("in.txt"), "XYcdef");
    ASSERT_EQ(stream.Open("/usb/in.txt", "w+"), 0);
    EXPECT_EQ(stream.Write("new", 3), 3);
    EXPECT_EQ(stream.Close(), 0);
    EXPECT_EQ(dir_.Read("in.txt"), "new");
}

TEST_F(LocalFilesTest, LongNamesAreCutTo255Characters) {
    const std::string name(300, 'n');
    CUtlLFSExport stream(0);
    ASSERT_EQ(stream.Open(name.c_str(), "w"), 0);
    ASSERT_EQ(stream.Close(), 0);
    // The 255-character limit covers the root as well: 255 - 5 for "/usb/" leaves 250 characters
    // of the name.
    EXPECT_TRUE(fs::exists(std::string(250, 'n')));
}

TEST_F(LocalFilesTest, DiscardAndDestructionKeepTheOldFile) {
    dir_.Write("out.csv", "kept");
    {
        CUtlLFSExport stream(0);
        ASSERT_EQ(stream.Open("out.csv", "w"), 0);
        EXPECT_EQ(stream.Write("partial", 7), 7);
        stream.Discard();
        EXPECT_FALSE(stream.IsOpen());
        // Opening again shows that Discard leaves the stream usable. This second output is left
        // open on purpose, so that the destructor has to drop it at the end of the block.
        ASSERT_EQ(stream.Open("out.csv", "w"), 0);
        EXPECT_EQ(stream.Write("partial again", 13), 13);
    }
    EXPECT_EQ(dir_.Read("out.csv"), "kept");
    EXPECT_EQ(dir_.Count(), 1u);
}

TEST_F(LocalFilesTest, WriteToAFullDiskIsReported) {
    dir_.Write("full.csv", "before");
    ASSERT_TRUE(LimitFileSizes(50000));
    CUtlLFSExport stream(0);
    ASSERT_EQ(stream.Open("full.csv", "w"), 0);
    const std::string row(999, 'r');
    bool every_write = true;
    for (int i = 0; i < 200; ++i) {
        // The 200 rows come to 199,800 bytes, about four times the limit. Write stands before &&
        // every_write so that it is still called after a failure; the other way round the loop
        // would stop writing.
        every_write =
            stream.Write(row.data(), static_cast<int32_t>(row.size())) == 999 && every_write;
    }
    // Close has to run while the limit still holds, and must report the earlier failure instead of
    // replacing the target.
    const int32_t closed = stream.Close();
    LiftFileSizeLimit();
    EXPECT_FALSE(every_write);
    EXPECT_EQ(closed, -1);
    EXPECT_EQ(dir_.Read("full.csv"), "before");
    EXPECT_EQ(dir_.Count(), 1u);
}

TEST_F(LocalFilesTest, FolderOperations) {
    EXPECT_EQ(CUtlLFS::MakeDirectory("/made"), 0);
    // "/made" and "made" both map to "./made", so the second call meets the folder that the first
    // one created.
    EXPECT_EQ(CUtlLFS::MakeDirectory("made"), -1);  // exists
    EXPECT_EQ(CUtlLFS::MakeDirectory(nullptr), -1);
    EXPECT_TRUE(CUtlLFS::IsDirectory("/usb/made"));
    EXPECT_FALSE(CUtlLFS::IsDirectory("/usb/none"));
    EXPECT_FALSE(CUtlLFS::IsDirectory(nullptr));
    EXPECT_FALSE(CUtlLFS::IsDirectory("/us"));

    dir_.Write("made/inner", "x");
    dir_.Write("file.csv", "y");
    EXPECT_EQ(CUtlLFS::Remove("/usb/made"), -1);  // not empty
    EXPECT_EQ(CUtlLFS::Remove("/usb/file.csv"), 0);
    EXPECT_FALSE(fs::exists("file.csv"));
    EXPECT_EQ(CUtlLFS::Remove("/usb/file.csv"), -1);
    // The inner file has to go first; only then can the folder that was refused above be removed.
    EXPECT_EQ(CUtlLFS::Remove("/usb/made/inner"), 0);
    EXPECT_EQ(CUtlLFS::Remove("/usb/made"), 0);
    EXPECT_FALSE(fs::exists("made"));
    EXPECT_EQ(CUtlLFS::Remove(nullptr), -1);
    EXPECT_EQ(CUtlLFS::Remove("/usb"), -1);
    CleanupExportDir(1);
    CleanupExportDir(0);
    EXPECT_EQ(dir_.Count(), 0u);
}

}  // namespace
