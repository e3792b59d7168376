#include "platform/file_copy.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#ifndef _WIN32
#include <sys/stat.h>
#endif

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
        EXPECT_FALSE(failure.source_opened) << source;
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

// A source cut or grown while a copy runs: the copy is refused and the old
// target stays, or the copy is the whole of one version (the change came
// before the size was taken, or after the last byte).  Never anything
// between, whichever comes first.
TEST_F(FileCopyTest, SourceChangedDuringTheCopyIsNeverCopiedTorn) {
    const std::string original(16 << 20, 'o');
    const struct {
        const char* what;
        std::string changed;  // the source once changed
    } cases[] = {
        {"cut", original.substr(0, 4096)},
        {"grown", original + "more"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.Write("src", original);
        dir.Write("dst", "the old target");
        std::atomic<bool> started{false};
        std::thread changer([&] {
            while (!started) {
                std::this_thread::yield();
            }
            if (c.changed.size() < original.size()) {
                std::filesystem::resize_file(dir / "src", c.changed.size());
            } else {
                std::ofstream(dir / "src", std::ios::binary | std::ios::app)
                    << c.changed.substr(original.size());
            }
        });
        started = true;
        const CopyResult result = platform::CopyFileReplacing(u"src", u"dst");
        changer.join();
        const std::string copy = dir.Read("dst");
        if (result == CopyResult::kSourceChanged) {
            EXPECT_EQ(copy, "the old target");
        } else {
            ASSERT_EQ(result, CopyResult::kCopied);
            EXPECT_TRUE(copy == original || copy == c.changed)
                << "a torn copy of " << copy.size() << " bytes";
        }
        EXPECT_EQ(dir.List(), "dst src");
    }
}

#ifndef _WIN32
// A new copy has the source's permission bits less the process mask; a
// target that is there keeps of its own mode what the new copy has, so a
// copy never has more than its source (a planted 0666 target gets none of
// its own bits to a private source's copy).
TEST_F(FileCopyTest, CopyNeverHasMoreBitsThanItsSource) {
    const mode_t mask = ::umask(022);
    const struct {
        unsigned source;
        unsigned target;  // 0: none there
        unsigned expected;
    } cases[] = {{0600, 0, 0600},    {0640, 0, 0640},    {0777, 0, 0755},    {0, 0, 0},
                 {0600, 0644, 0600}, {0644, 0600, 0600}, {0600, 0666, 0600}, {0640, 0604, 0600},
                 {0755, 0640, 0640}, {0777, 0777, 0755}, {0444, 0666, 0444}};
    for (const auto& [source, target, expected] : cases) {
        SCOPED_TRACE(std::to_string(source) + " over " + std::to_string(target));
        dir.Write("src", "x");
        std::filesystem::permissions(dir / "src", std::filesystem::perms(source));
        if (target != 0) {
            dir.Write("dst", "old");
            std::filesystem::permissions(dir / "dst", std::filesystem::perms(target));
        }
        EXPECT_EQ(platform::CopyFileReplacing(u"src", u"dst"), CopyResult::kCopied);
        EXPECT_EQ(std::filesystem::status(dir / "dst").permissions() & std::filesystem::perms::all,
                  std::filesystem::perms(expected));
        std::filesystem::remove(dir / "dst");
    }
    ::umask(mask);
}
#endif

}  // namespace
