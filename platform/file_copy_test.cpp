#include "platform/file_copy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/host_file.h"
#include "tests/support/host_fixtures.h"
#include "tests/support/scratch_dir.h"

namespace {

using platform::CopyResult;

std::u16string U(const std::filesystem::path& p) {
    return platform::Utf8ToUtf16(p.string());
}

// The copy's target is a path in the working directory: each test works in
// its scratch folder.
class FileCopyTest : public ::testing::Test {
protected:
    ScratchDir dir;
    WorkingDirScope scope{dir.path()};
};

TEST_F(FileCopyTest, CopiesEveryByte) {
    std::string bytes;
    for (int i = 0; i < 300000; ++i) {
        bytes.push_back(static_cast<char>(i * 31 + (i >> 8)));
    }
    for (const std::string& content : {std::string(), std::string("\0", 1), bytes}) {
        dir.Write("src", content);
        ASSERT_EQ(platform::CopyFileReplacing(U(dir / "src"), u"dst"), CopyResult::kCopied);
        EXPECT_EQ(dir.Read("dst"), content);
    }
    EXPECT_EQ(dir.List(), "dst src");
}

TEST_F(FileCopyTest, FileThatReportsNoSize) {
    // Kernel files report a size of 0 and give their bytes to reads only.
    std::ifstream in("/proc/version");
    std::ostringstream expected;
    expected << in.rdbuf();
    ASSERT_FALSE(expected.str().empty());
    ASSERT_EQ(platform::CopyFileReplacing(u"/proc/version", u"dst"), CopyResult::kCopied);
    EXPECT_EQ(dir.Read("dst"), expected.str());
}

TEST_F(FileCopyTest, RefusesWhatIsNoRegularFile) {
    dir.MakeDir("folder");
    ASSERT_TRUE(MakeNamedPipe((dir / "fifo").string()));
    dir.Write("dst", "kept");
    for (const char* source : {"folder", "fifo", "missing"}) {
        platform::CopyFailure failure;
        EXPECT_EQ(platform::CopyFileReplacing(U(dir / source), u"dst", &failure),
                  CopyResult::kFailed)
            << source;
        EXPECT_TRUE(failure.source) << source;
    }
    // The reasons the caller says, the same on every host.
    const struct {
        const char* source;
        platform::HostReason reason;
    } reasons[] = {{"folder", platform::HostReason::kFolder},
                   {"missing", platform::HostReason::kMissing}};
    for (const auto& [source, reason] : reasons) {
        platform::CopyFailure failure;
        (void)platform::CopyFileReplacing(U(dir / source), u"dst", &failure);
        EXPECT_EQ(failure.error.reason, reason) << source;
    }
    EXPECT_EQ(platform::CopyFileReplacing(u"/dev/zero", u"dst"), CopyResult::kFailed);
    EXPECT_EQ(dir.Read("dst"), "kept");
    EXPECT_EQ(dir.List(), "dst fifo folder");
}

TEST_F(FileCopyTest, FailedTargetLeavesNothing) {
    dir.Write("src", "x");
    platform::CopyFailure failure;
    EXPECT_EQ(platform::CopyFileReplacing(u"src", u"no/such/dst", &failure), CopyResult::kFailed);
    EXPECT_FALSE(failure.source);
    EXPECT_EQ(platform::HostErrorText(failure.error), "No such file or directory");
    EXPECT_EQ(platform::CopyFileReplacing(u"src", u"."), CopyResult::kFailed);
    EXPECT_EQ(dir.List(), "src");
}

// A target whose folder lies outside the working directory is refused as
// such, and nothing is written there.
TEST_F(FileCopyTest, TargetFolderOutsideTheWorkingDirectory) {
    ScratchDir elsewhere;
    dir.Write("src", "x");
    EXPECT_EQ(platform::CopyFileReplacing(u"src", U(elsewhere / "dst")),
              CopyResult::kOutsideWorkingDir);
    EXPECT_EQ(platform::CopyFileReplacing(u"src", u"../dst"), CopyResult::kOutsideWorkingDir);
    EXPECT_EQ(elsewhere.Count(), 0u);
    EXPECT_EQ(dir.List(), "src");
}

}  // namespace
