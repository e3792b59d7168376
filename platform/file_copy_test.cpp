#include "platform/file_copy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/host_file.h"
#include "tests/support/host_fixtures.h"
#include "tests/support/scratch_dir.h"

namespace {

std::u16string U(const std::filesystem::path& p) {
    return platform::Utf8ToUtf16(p.string());
}

TEST(FileCopyTest, CopiesEveryByte) {
    ScratchDir dir;
    std::string bytes;
    for (int i = 0; i < 300000; ++i) {
        bytes.push_back(static_cast<char>(i * 31 + (i >> 8)));
    }
    for (const std::string& content : {std::string(), std::string("\0", 1), bytes}) {
        dir.Write("src", content);
        ASSERT_TRUE(platform::CopyFileReplacing(U(dir / "src"), U(dir / "dst")));
        EXPECT_EQ(dir.Read("dst"), content);
    }
    EXPECT_EQ(dir.List(), "dst src");
}

TEST(FileCopyTest, FileThatReportsNoSize) {
    // Kernel files report a size of 0 and give their bytes to reads only.
    std::ifstream in("/proc/version");
    std::ostringstream expected;
    expected << in.rdbuf();
    ASSERT_FALSE(expected.str().empty());
    ScratchDir dir;
    ASSERT_TRUE(platform::CopyFileReplacing(u"/proc/version", U(dir / "dst")));
    EXPECT_EQ(dir.Read("dst"), expected.str());
}

TEST(FileCopyTest, RefusesWhatIsNoRegularFile) {
    ScratchDir dir;
    dir.MakeDir("folder");
    ASSERT_TRUE(MakeNamedPipe((dir / "fifo").string()));
    dir.Write("dst", "kept");
    for (const char* source : {"folder", "fifo", "missing"}) {
        EXPECT_FALSE(platform::CopyFileReplacing(U(dir / source), U(dir / "dst"))) << source;
    }
    EXPECT_FALSE(platform::CopyFileReplacing(u"/dev/zero", U(dir / "dst")));
    EXPECT_EQ(dir.Read("dst"), "kept");
    EXPECT_EQ(dir.List(), "dst fifo folder");
}

TEST(FileCopyTest, FailedTargetLeavesNothing) {
    ScratchDir dir;
    dir.Write("src", "x");
    EXPECT_FALSE(platform::CopyFileReplacing(U(dir / "src"), U(dir / "no/such/dst")));
    EXPECT_FALSE(platform::CopyFileReplacing(U(dir / "src"), U(dir.path())));
    EXPECT_EQ(dir.List(), "src");
}

}  // namespace
