#include "platform/stale_temporaries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "platform/temporary_name.h"
#include "platform/this_thread.h"
#include "tests/support/host_fixtures.h"
#include "tests/support/scratch_dir.h"

namespace {

// A process id that no process has on either host: above every Linux pid
// range, and not a multiple of 4 as Windows' ids are.
constexpr char kDeadPid[] = "2147483645";

std::string Named(const std::string& target, const std::string& pid,
                  const std::string& rest = ".0.0a1b2c3d.tmp") {
    return "." + target + "." + pid + rest;
}

// Every target is taken as one of the program's own: a sweep that only
// tests the other rules.
bool AnyTarget(std::string_view) {
    return true;
}

TEST(TemporaryNameTest, OwnFormOnly) {
    const struct {
        std::string name;
        bool own;
        uint64_t process;
    } cases[] = {
        {".out.csv.123.0.0a1b2c3d.tmp", true, 123},
        {".History_01112026-30112026.csv.7.41.ffffffff.tmp", true, 7},
        {".a.b.4.5.deadbeef.tmp", true, 4},
        {".x.2147483645.0.00000000.tmp", true, 2147483645},
        {".x.18446744073709551615.0.00000000.tmp", true, 18446744073709551615u},
        {"." + std::string(180, 'n') + ".1.0.0a1b2c3d.tmp", true, 1},
        {"." + std::string(181, 'n') + ".1.0.0a1b2c3d.tmp", false, 0},
        {".x.18446744073709551616.0.00000000.tmp", false, 0},  // no 64-bit number
        {"out.csv.123.0.0a1b2c3d.tmp", false, 0},              // no leading dot
        {"..123.0.0a1b2c3d.tmp", false, 0},                    // no target name
        {".123.0.0a1b2c3d.tmp", false, 0},
        {".out.csv.123.0.0a1b2c3.tmp", false, 0},    // seven hex digits
        {".out.csv.123.0.0a1b2c3d0.tmp", false, 0},  // nine
        {".out.csv.123.0.0A1B2C3D.tmp", false, 0},   // upper case
        {".out.csv.12x.0.0a1b2c3d.tmp", false, 0},
        {".out.csv.123.x.0a1b2c3d.tmp", false, 0},
        {".out.csv..0.0a1b2c3d.tmp", false, 0},
        {".out.csv.123..0a1b2c3d.tmp", false, 0},
        {".out.csv.123.0.0a1b2c3d.TMP", false, 0},
        {".out.csv.123.0.0a1b2c3d.tmp.bak", false, 0},
        {".out.csv.123.0a1b2c3d.tmp", false, 0},  // no counter
        {".out.csv.tmp", false, 0},
        {".tmp", false, 0},
        {"", false, 0},
    };
    for (const auto& c : cases) {
        uint64_t process = 0;
        EXPECT_EQ(platform::IsTemporaryName(c.name, &process), c.own) << c.name;
        if (c.own) {
            EXPECT_EQ(process, c.process) << c.name;
        }
    }
    // Every name the program makes is one, with its own process and its
    // target's kept name in it.
    const std::string long_target(300, 'l');
    for (const std::string target :
         {"out.csv", "a.b.c", "x", "sample.dat", "a.1.2.tmp", long_target.c_str()}) {
        uint64_t process = 0;
        std::string_view kept;
        const std::string name = platform::TemporaryNameFor(target);
        EXPECT_TRUE(platform::IsTemporaryName(name, &process, &kept)) << name;
        EXPECT_EQ(process, platform::CurrentProcessId()) << name;
        EXPECT_EQ(kept, platform::KeptTargetName(target)) << name;
    }
    EXPECT_EQ(platform::KeptTargetName(long_target), long_target.substr(0, 180));
    uint64_t process = 0;
    EXPECT_TRUE(
        platform::IsTemporaryName(platform::TemporaryNameFor(std::string(300, 'l')), &process));
}

TEST(StaleTemporariesTest, ProcessesThatEnded) {
    EXPECT_FALSE(platform::HostProcessHasEnded(platform::CurrentProcessId()));
    EXPECT_TRUE(platform::HostProcessHasEnded(std::stoull(kDeadPid)));
    // Not a process id at all: nothing is said to have ended.
    EXPECT_FALSE(platform::HostProcessHasEnded(0));
    EXPECT_FALSE(platform::HostProcessHasEnded(uint64_t{1} << 40));
}

// Only the program's own temporary files of a process that ended go: made
// for one of its own targets.  A running process's, another program's of the
// same form, other names and folders stay.
TEST(StaleTemporariesTest, SweepRemovesOnlyStaleOwnFiles) {
    ScratchDir dir;
    const std::string own = std::to_string(platform::CurrentProcessId());
    const std::string long_target(300, 'l');
    const struct {
        std::string name;
        bool removed;
    } cases[] = {
        {Named("out.csv", kDeadPid), true},
        {Named("History_01112026-30112026.csv", kDeadPid, ".12.deadbeef.tmp"), true},
        {Named(long_target.substr(0, 180), kDeadPid), true},  // all a long name's keeps
        {Named("thesis.docx", kDeadPid, ".0.0000abcd.tmp"), false},
        {Named("My.Data", kDeadPid, ".5.deadbeef.tmp"), false},
        {Named("out.csv.bak", kDeadPid), false},
        {Named("out.csv", own), false},
        {Named("out.csv", "0"), false},
        {"out.csv", false},
        {"out.csv." + std::string(kDeadPid) + ".0.0a1b2c3d.tmp", false},
        {Named("out.csv", kDeadPid, ".0.0a1b2c3d.tmp.ORG"), false},
        {Named("out.csv", kDeadPid, ".0.0a1b2c3d"), false},
        {".out.csv.tmp", false},
    };
    std::string kept;
    for (const auto& c : cases) {
        dir.Write(c.name, "x");
        if (!c.removed) {
            kept += (kept.empty() ? "" : " ") + c.name;
        }
    }
    const std::string folder = Named("out.csv", kDeadPid, ".1.0a1b2c3d.tmp");
    dir.MakeDir(folder);
    const platform::OwnTargetNames ours = [&long_target](std::string_view target) {
        return target == "out.csv" || target == "History_01112026-30112026.csv" ||
               target == platform::KeptTargetName(long_target);
    };
    const auto removed = static_cast<size_t>(
        std::count_if(std::begin(cases), std::end(cases), [](const auto& c) { return c.removed; }));
    EXPECT_EQ(platform::RemoveStaleTemporaries(dir.path().u16string(),
                                               platform::HostFolderPlace::kAnywhere, ours),
              static_cast<int>(removed));
    for (const auto& c : cases) {
        EXPECT_EQ(dir.Exists(c.name), !c.removed) << c.name;
    }
    EXPECT_TRUE(dir.Exists(folder));
    EXPECT_EQ(dir.Count(), std::size(cases) - removed + 1);
}

// A stale temporary name on anything but a regular file of the user's own
// is not one of ours: a link stays, and so does what it leads to (here a
// file and a folder outside the swept folder), as do a pipe, a folder and
// another user's file.  The host's own kinds are made where it has them.
TEST(StaleTemporariesTest, SweepRemovesOnlyTheUsersOwnRegularFiles) {
    ScratchDir dir;
    ScratchDir outside;
    outside.Write("kept.txt", "outside the swept folder");
    outside.MakeDir("folder");
    const struct {
        const char* what;
        std::string name;
        bool removed;
        std::function<bool(const std::filesystem::path&)> make;
    } cases[] = {
        {"a regular file", Named("file", kDeadPid), true,
         [](const std::filesystem::path& at) {
             std::ofstream(at) << "left by a killed run";
             return true;
         }},
        {"a link to a file outside", Named("file-link", kDeadPid), false,
         [&outside](const std::filesystem::path& at) {
             return MakeSymbolicLink(outside / "kept.txt", at, false);
         }},
        {"a link to a folder outside", Named("folder-link", kDeadPid), false,
         [&outside](const std::filesystem::path& at) {
             return MakeSymbolicLink(outside / "folder", at, true);
         }},
        {"a folder", Named("folder", kDeadPid), false,
         [](const std::filesystem::path& at) { return std::filesystem::create_directory(at); }},
        {"a named pipe", Named("pipe", kDeadPid), false,
         [](const std::filesystem::path& at) { return MakeNamedPipe(at.string()); }},
        {"another user's file", Named("other", kDeadPid), false,
         [](const std::filesystem::path& at) {
             std::ofstream(at) << "not ours";
             return GiveToAnotherUser(at);
         }},
    };
    std::vector<std::string> kept;
    std::string not_made;
    for (const auto& c : cases) {
        if (!c.make(dir / c.name)) {
            std::error_code error;
            std::filesystem::remove(dir / c.name, error);
            not_made += std::string(not_made.empty() ? "" : ", ") + c.what;
        } else if (!c.removed) {
            kept.push_back(c.name);
        }
    }
    std::sort(kept.begin(), kept.end());
    std::string kept_list;
    for (const std::string& name : kept) {
        kept_list += (kept_list.empty() ? "" : " ") + name;
    }
    EXPECT_EQ(platform::RemoveStaleTemporaries(dir.path().u16string(),
                                               platform::HostFolderPlace::kAnywhere, AnyTarget),
              1);
    EXPECT_EQ(dir.List(), kept_list);
    EXPECT_EQ(outside.List(), "folder kept.txt");
    EXPECT_EQ(outside.Read("kept.txt"), "outside the swept folder");
    const bool links_made = not_made.find("link") == std::string::npos;
    if (!links_made) {
        GTEST_SKIP() << "no symbolic link can be made here (the other kinds were swept right; "
                        "not made: "
                     << not_made << ")";
    }
    // Each link still leads where it led.
    EXPECT_EQ(dir.Read(Named("file-link", kDeadPid)), "outside the swept folder");
    EXPECT_TRUE(std::filesystem::is_directory(dir / Named("folder-link", kDeadPid)));
    if (!not_made.empty()) {
        // A pipe in a folder is POSIX's, and only root gives a file away.
        std::cout << "not made on this host: " << not_made << "\n";
    }
}

// A folder outside the working directory is not swept when the sweep must
// stay in it, and a missing folder has nothing to sweep.
TEST(StaleTemporariesTest, SweepStaysWhereItIsSent) {
    ScratchDir work;
    ScratchDir elsewhere;
    const std::string stale = Named("out.csv", kDeadPid);
    elsewhere.Write(stale, "x");
    work.Write(stale, "x");
    const WorkingDirScope scope(work.path());
    const auto kIn = platform::HostFolderPlace::kInWorkingDir;
    EXPECT_EQ(platform::RemoveStaleTemporaries(elsewhere.path().u16string(), kIn, AnyTarget), 0);
    EXPECT_EQ(platform::RemoveStaleTemporaries(u"missing", kIn, AnyTarget), 0);
    EXPECT_TRUE(elsewhere.Exists(stale));
    EXPECT_EQ(platform::RemoveStaleTemporaries(u"", kIn, AnyTarget), 1);
    EXPECT_FALSE(work.Exists(stale));

    // Of one target: its own temporary files only, in the target's own
    // folder, found as its atomic file finds it (the working directory for
    // a target with no folder part).
    const std::string other = Named("other.csv", kDeadPid);
    work.MakeDir("sub");
    work.Write("sub/" + stale, "x");
    work.Write("sub/" + other, "x");
    work.Write(stale, "x");
    work.Write(other, "x");
    EXPECT_EQ(platform::RemoveStaleTemporariesOf(u"sub/out.csv", kIn), 1);
    EXPECT_EQ(work.List("sub"), other);
    EXPECT_EQ(platform::RemoveStaleTemporariesOf(u"out.csv", kIn), 1);
    EXPECT_EQ(work.List(), other + " sub");
    EXPECT_EQ(platform::RemoveStaleTemporariesOf(u"sub/", kIn), 0);
    const std::u16string outside = elsewhere.path().u16string() + u"/out.csv";
    EXPECT_EQ(platform::RemoveStaleTemporariesOf(outside, kIn), 0);
    EXPECT_TRUE(elsewhere.Exists(stale));
}

}  // namespace
