#include "platform/site_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "tests/support/host_fixtures.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

using platform::SiteLock;
using platform::SiteLockState;

// One lock at a time, also between two locks of one process; the second
// waits until the first has gone, and the lock file stays, empty.
TEST(SiteLockTest, OneHolderAtATimeAndTheNextWaitsForItsEnd) {
    ScratchDir dir;
    const std::u16string file = (dir / "lock").u16string();
    auto first = std::make_unique<SiteLock>();
    ASSERT_EQ(first->Take(file), SiteLockState::kHeld);
    SiteLock second;
    ASSERT_EQ(second.Take(file), SiteLockState::kBusy);
    EXPECT_EQ(second.holder(), 0u);  // a holder in this very process is not named
    std::atomic<bool> taken{false};
    std::thread waiter([&] { taken = second.Wait(); });
    // The waiter cannot have the lock while the first holds it: a third
    // lock still finds it busy.
    SiteLock third;
    EXPECT_EQ(third.Take(file), SiteLockState::kBusy);
    first.reset();
    waiter.join();
    EXPECT_TRUE(taken);
    SiteLock fourth;
    EXPECT_EQ(fourth.Take(file), SiteLockState::kBusy);
    EXPECT_EQ(fs::file_size(dir / "lock"), 0u);
    EXPECT_EQ(dir.List(), "lock");
}

// Where no lock file can be had, Take says so at once and makes nothing:
// no folder, a folder, a link (also one that leads nowhere, whose target
// would be made by an open that followed it) or a pipe of the name.
TEST(SiteLockTest, NoLockWhereNoPlainFileCanBeHad) {
    ScratchDir dir;
    ScratchDir outside;
    outside.Write("file", "a file of the user's");
    dir.MakeDir("folder");
    const struct {
        const char* what;
        std::function<bool()> make;
        const char* name;
    } cases[] = {
        {"no folder", [] { return true; }, "missing/lock"},
        {"a folder", [] { return true; }, "folder"},
        {"a link to a file",
         [&] { return MakeSymbolicLink(outside / "file", dir / "file-link", false); }, "file-link"},
        {"a link that leads nowhere",
         [&] { return MakeSymbolicLink(outside / "nothing", dir / "dangling", false); },
         "dangling"},
        {"a pipe", [&] { return MakeNamedPipe((dir / "pipe").string()); }, "pipe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.make()) {
            continue;  // the host cannot make it
        }
        SiteLock lock;
        EXPECT_EQ(lock.Take((dir / c.name).u16string()), SiteLockState::kNone);
        EXPECT_FALSE(lock.Wait());
    }
    EXPECT_EQ(outside.List(), "file");
    EXPECT_EQ(outside.Read("file"), "a file of the user's");
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

// A file of the name that holds something is locked as it is, and keeps
// its bytes.
TEST(SiteLockTest, AFileOfTheNameIsLockedAndKept) {
    ScratchDir dir;
    dir.Write("lock", "bytes of a file");
    SiteLock lock;
    EXPECT_EQ(lock.Take((dir / "lock").u16string()), SiteLockState::kHeld);
    EXPECT_EQ(dir.Read("lock"), "bytes of a file");  // the lock keeps no reader out
}

}  // namespace
