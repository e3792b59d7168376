// The temporary file of an atomic file on Windows: hidden while it is
// written, removed by the system with a killed process, and its replace of a
// target that another process holds open asked again for a while.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/host_file.h"
#include "platform/temporary_name.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

DWORD AttributesOf(const fs::path& path) {
    return ::GetFileAttributesW(path.wstring().c_str());
}

// The one temporary name in the folder, or empty.
std::string OnlyTemporaryName(const ScratchDir& dir) {
    std::string found;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        uint64_t process = 0;
        const std::string name = entry.path().filename().string();
        if (platform::IsTemporaryName(name, &process)) {
            EXPECT_TRUE(found.empty()) << "a second temporary file: " << name;
            found = name;
        }
    }
    return found;
}

TEST(WinTemporaryFileTest, HiddenWhileWrittenAndAPlainFileOnceCommitted) {
    ScratchDir dir;
    dir.Write("out.csv", "old");
    platform::AtomicFile file;
    ASSERT_TRUE(file.Open((dir / "out.csv").string()));
    ASSERT_TRUE(file.Write("new", 3));
    const std::string temp = OnlyTemporaryName(dir);
    ASSERT_FALSE(temp.empty());
    const DWORD attributes = AttributesOf(dir / temp);
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0u);
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(dir.List(), "out.csv");
    EXPECT_EQ(dir.Read("out.csv"), "new");
    EXPECT_EQ(AttributesOf(dir / "out.csv") & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY),
              0u);

    // Dropped: the system removes it with its handle.
    ASSERT_TRUE(file.Open((dir / "out.csv").string()));
    ASSERT_TRUE(file.Write("lost", 4));
    file.Abort();
    EXPECT_EQ(dir.List(), "out.csv");
    EXPECT_EQ(dir.Read("out.csv"), "new");
}

// A process ended by force (as by the task manager) while it writes leaves
// no temporary file: the system removes it with the process's handles.
TEST(WinTemporaryFileTest, KilledProcessLeavesNothing) {
    // The same folder in the child the death test starts and here.
    const fs::path folder = ScratchBase() / "killed-while-writing";
    fs::create_directories(folder);
    const std::string target = (folder / "out.csv").string();
    EXPECT_EXIT(
        {
            platform::AtomicFile file;
            const bool writing = file.Open(target) && file.Write("lost", 4);
            ::TerminateProcess(::GetCurrentProcess(), writing ? 3 : 4);
        },
        ::testing::ExitedWithCode(3), "");
    EXPECT_TRUE(fs::is_empty(folder));
}

// Another process holds the target open, without letting it be deleted,
// for a fifth of a second (as a second instance's rename does): the replace
// waits for it.  Held for good, the commit fails after about a second and
// leaves the target and no temporary file.
TEST(WinTemporaryFileTest, ReplaceWaitsForAHolderOfTheTarget) {
    ScratchDir dir;
    for (const bool released : {true, false}) {
        SCOPED_TRACE(released ? "held for 200 ms" : "held for good");
        dir.Write("out.csv", "old");
        const HANDLE held = ::CreateFileW((dir / "out.csv").wstring().c_str(), GENERIC_READ,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        std::thread holder;
        if (released) {
            holder = std::thread([held] {
                ::Sleep(200);
                ::CloseHandle(held);
            });
        }
        platform::AtomicFile file;
        ASSERT_TRUE(file.Open((dir / "out.csv").string()));
        ASSERT_TRUE(file.Write("new", 3));
        const auto start = std::chrono::steady_clock::now();
        const bool committed = file.Commit();
        const auto waited = std::chrono::steady_clock::now() - start;
        if (released) {
            holder.join();
            EXPECT_TRUE(committed);
            EXPECT_EQ(dir.Read("out.csv"), "new");
        } else {
            EXPECT_FALSE(committed);
            EXPECT_GE(waited, std::chrono::milliseconds(900));
            ::CloseHandle(held);
            EXPECT_EQ(dir.Read("out.csv"), "old");
        }
        EXPECT_EQ(dir.List(), "out.csv");
    }
}

}  // namespace
