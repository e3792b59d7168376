// Folder links on the way to a path below the working directory.
#include "platform/work_dir_links.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(WorkDirLinks, FoldersOnTheWayThatLeadOut) {
    ScratchDir work;
    ScratchDir elsewhere;
    elsewhere.MakeDir("deep");
    work.MakeDir("real/inner");
    work.MakeDir("a");
    fs::create_directory_symlink(elsewhere.path(), work / "out");
    fs::create_directory_symlink(elsewhere.path(), work / "a/out");
    // A relative target is resolved from the link's own folder, so this one stays inside, at
    // work/real.
    fs::create_directory_symlink("real", work / "in");
    fs::create_directory_symlink("..", work / "up");
    fs::create_directory_symlink(".", work / "here");
    // The target is not created, so the link has no final path to compare.
    fs::create_directory_symlink(elsewhere / "none", work / "dangling");
    fs::create_symlink(elsewhere / "file", work / "real/file");
    // Declared after the scratch folders, so it is destroyed before them.
    const WorkingDirScope scope(work.path());

    // A link that stays inside must not end the walk: "here/out/x.dat" passes "here" and is caught
    // at "out". In "in/../out/x.dat" the dots lead back to the working folder, so "out" decides
    // again.
    const struct {
        const char16_t* path;
        bool leaves;
    } cases[] = {
        {u"x.dat", false},
        {u"out", false},  // the last component is the file itself
        {u"real/x.dat", false},
        {u"real/inner/x.dat", false},
        {u"real//inner/x.dat", false},
        {u"real/file", false},
        {u"missing/x.dat", false},  // nothing can be made below it
        {u"in/x.dat", false},
        {u"in/inner/x.dat", false},
        {u"here/real/x.dat", false},
        {u"out/x.dat", true},
        {u"out/deep/x.dat", true},
        {u"a/out/x.dat", true},
        {u"in/../out/x.dat", true},
        {u"up/x.dat", true},
        {u"dangling/x.dat", true},
        {u"here/out/x.dat", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::HostFolderLeavesWorkingDir(c.path), c.leaves)
            << fs::path(std::u16string(c.path)).string();
    }
}

}  // namespace
