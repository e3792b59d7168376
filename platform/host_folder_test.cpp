#include "platform/host_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/host_file.h"
#include "tests/support/host_fixtures.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

using platform::HostEntryKind;
using platform::HostEntryStatus;
using platform::HostHeldFolder;

HostHeldFolder Hold(const ScratchDir& dir, const std::string& relative = "") {
    return HostHeldFolder(platform::HostOpenFolder((dir / relative).u16string(),
                                                   platform::HostFolderPlace::kAnywhere));
}

// Each entry is seen as itself: a link as a link, whatever it leads to, and
// only a folder that is no link is held.
TEST(HostFolderTest, EntriesAreSeenAndHeldAsThemselves) {
    ScratchDir dir;
    ScratchDir outside;
    outside.Write("file", "outside");
    outside.MakeDir("folder");
    dir.Write("file", "12345");
    dir.MakeDir("folder");
    const bool links = MakeSymbolicLink(outside / "file", dir / "file-link", false) &&
                       MakeSymbolicLink(outside / "folder", dir / "folder-link", true);
    const bool pipe = MakeNamedPipe((dir / "pipe").string());
    const struct {
        const char* name;
        bool made;
        HostEntryKind kind;
        int64_t size;
        bool held;  // HostOpenFolderIn holds it
    } cases[] = {
        {"file", true, HostEntryKind::kFile, 5, false},
        {"folder", true, HostEntryKind::kFolder, 0, true},
        {"file-link", links, HostEntryKind::kLink, 0, false},
        {"folder-link", links, HostEntryKind::kLink, 0, false},
        {"pipe", pipe, HostEntryKind::kOther, 0, false},
    };
    const HostHeldFolder held = Hold(dir);
    ASSERT_GE(held.get(), 0);
    for (const auto& c : cases) {
        if (!c.made) {
            continue;
        }
        HostEntryStatus status;
        ASSERT_EQ(platform::HostStatEntryIn(held.get(), platform::Utf8ToUtf16(c.name), &status), 0)
            << c.name;
        EXPECT_EQ(status.kind, c.kind) << c.name;
        EXPECT_EQ(status.size, c.size) << c.name;
        const HostHeldFolder inner(
            platform::HostOpenFolderIn(held.get(), platform::Utf8ToUtf16(c.name)));
        EXPECT_EQ(inner.get() >= 0, c.held) << c.name;
    }
    HostEntryStatus status;
    EXPECT_EQ(platform::HostStatEntryIn(held.get(), u"missing", &status), platform::kHostOther);
    EXPECT_LT(platform::HostOpenFolderIn(held.get(), u"missing"), 0);
    EXPECT_EQ(platform::HostStatEntryIn(held.get(), u"..", &status), platform::kHostInvalid);
    EXPECT_EQ(platform::HostStatEntryIn(held.get(), u"folder/x", &status), platform::kHostInvalid);
    EXPECT_EQ(platform::HostOpenFolderIn(held.get(), u".."), platform::kHostInvalid);
    if (links) {
        // A link is removed and renamed itself; what it leads to stays.
        EXPECT_EQ(platform::HostMoveNoReplaceIn(held.get(), u"file-link", u"renamed-link"), 0);
        EXPECT_EQ(platform::HostUnlinkIn(held.get(), u"renamed-link"), 0);
        EXPECT_EQ(outside.Read("file"), "outside");
        EXPECT_EQ(outside.List(), "file folder");
    }
}

// A rename within the folder never replaces an entry.
TEST(HostFolderTest, MoveWithinNeverReplaces) {
    ScratchDir dir;
    dir.Write("a", "a");
    dir.Write("b", "b");
    dir.MakeDir("c");
    const HostHeldFolder held = Hold(dir);
    ASSERT_GE(held.get(), 0);
    EXPECT_EQ(platform::HostMoveNoReplaceIn(held.get(), u"a", u"b"), platform::kHostExists);
    EXPECT_EQ(platform::HostMoveNoReplaceIn(held.get(), u"a", u"c"), platform::kHostExists);
    EXPECT_EQ(dir.Read("a"), "a");
    EXPECT_EQ(dir.Read("b"), "b");
    EXPECT_EQ(platform::HostMoveNoReplaceIn(held.get(), u"a", u"d"), 0);
    EXPECT_EQ(dir.List(), "b c d");
    EXPECT_EQ(dir.Read("d"), "a");
    EXPECT_NE(platform::HostMoveNoReplaceIn(held.get(), u"missing", u"e"), 0);
    EXPECT_EQ(platform::HostMoveNoReplaceIn(held.get(), u"b", u"../e"), platform::kHostInvalid);
}

// A held folder that is moved away and replaced by a link to a folder
// elsewhere, with the same names in it: every step still acts in the folder
// held, and nothing elsewhere changes.
TEST(HostFolderTest, StepsStayInTheHeldFolderWhenItsNameLeadsElsewhere) {
    ScratchDir dir;
    ScratchDir outside;
    for (const ScratchDir* side : {&dir, &outside}) {
        side->Write("site/file", "file");
        side->Write("site/file.ORG", "backup");
        side->MakeDir("site/inner");
        side->Write("site/inner/deep", "deep");
    }
    const HostHeldFolder held = Hold(dir, "site");
    ASSERT_GE(held.get(), 0);
    std::error_code error;
    fs::rename(dir / "site", dir / "moved", error);
    if (error) {
        GTEST_SKIP() << "the host does not rename a folder that is held open";
    }
    if (!MakeSymbolicLink(outside / "site", dir / "site", true)) {
        GTEST_SKIP() << "no symbolic link can be made here";
    }
    HostEntryStatus status;
    ASSERT_EQ(platform::HostStatEntryIn(held.get(), u"file.ORG", &status), 0);
    EXPECT_EQ(status.size, 6);
    EXPECT_EQ(platform::HostUnlinkIn(held.get(), u"file"), 0);
    EXPECT_EQ(platform::HostMoveNoReplaceIn(held.get(), u"file.ORG", u"file"), 0);
    const HostHeldFolder inner(platform::HostOpenFolderIn(held.get(), u"inner"));
    ASSERT_GE(inner.get(), 0);
    EXPECT_EQ(platform::HostUnlinkIn(inner.get(), u"deep"), 0);

    EXPECT_EQ(dir.List("moved"), "file inner");
    EXPECT_EQ(dir.Read("moved/file"), "backup");
    EXPECT_EQ(dir.List("moved/inner"), "");
    EXPECT_EQ(outside.List("site"), "file file.ORG inner");
    EXPECT_EQ(outside.Read("site/file"), "file");
    EXPECT_EQ(outside.Read("site/file.ORG"), "backup");
    EXPECT_EQ(outside.Read("site/inner/deep"), "deep");
}

// The backup's rename: it replaces a file, or a link itself, in one step,
// never a folder; and it moves only the entry that was looked at, so one
// that took the source's name since (a link to a file elsewhere, another
// file) stays where it is and nothing is replaced.
TEST(HostFolderTest, ReplaceWithFileMovesOnlyTheEntryChecked) {
    ScratchDir dir;
    ScratchDir outside;
    outside.Write("mine", "outside");
    const HostHeldFolder held = Hold(dir);
    ASSERT_GE(held.get(), 0);
    auto checked = [&held](const char16_t* name) {
        HostEntryStatus status;
        EXPECT_EQ(platform::HostStatEntryIn(held.get(), name, &status), 0);
        return status;
    };
    auto replace = [&held](const char16_t* source, const char16_t* target,
                           const HostEntryStatus& status) {
        return platform::HostReplaceWithFileIn(held.get(), source, target, status);
    };
    if (!platform::HostActsThroughHandles()) {
        dir.Write("a.ORG", "backup");
        EXPECT_EQ(replace(u"a.ORG", u"a", checked(u"a.ORG")), platform::kHostActsByName);
        EXPECT_EQ(dir.List(), "a.ORG");
        return;
    }
    // Over a file, and onto a missing name.
    dir.Write("a", "file");
    dir.Write("a.ORG", "backup");
    EXPECT_EQ(replace(u"a.ORG", u"a", checked(u"a.ORG")), 0);
    dir.Write("b.ORG", "orphan");
    EXPECT_EQ(replace(u"b.ORG", u"b", checked(u"b.ORG")), 0);
    EXPECT_EQ(dir.List(), "a b");
    EXPECT_EQ(dir.Read("a"), "backup");
    EXPECT_EQ(dir.Read("b"), "orphan");
    // A folder of the target's name stays, and so does the source.
    dir.Write("c/inside", "kept");
    dir.Write("c.ORG", "backup");
    EXPECT_NE(replace(u"c.ORG", u"c", checked(u"c.ORG")), 0);
    EXPECT_EQ(dir.Read("c/inside"), "kept");
    EXPECT_EQ(dir.Read("c.ORG"), "backup");
    // Another file of the source's name since the look.
    dir.Write("d", "file");
    dir.Write("d.ORG", "backup");
    const HostEntryStatus looked_at = checked(u"d.ORG");
    dir.Write("d.other", "another");  // made while the first is there: another file
    fs::rename(dir / "d.other", dir / "d.ORG");
    EXPECT_EQ(replace(u"d.ORG", u"d", looked_at), platform::kHostEntryChanged);
    EXPECT_EQ(dir.Read("d"), "file");
    EXPECT_EQ(dir.Read("d.ORG"), "another");
    // A source that is no regular file is refused before anything is done.
    HostEntryStatus folder = checked(u"c");
    EXPECT_EQ(replace(u"c", u"e", folder), platform::kHostInvalid);
    if (!MakeSymbolicLink(outside / "mine", dir / "link", false)) {
        return;
    }
    // A link in the target's place is replaced itself.
    dir.Write("link.ORG", "backup");
    EXPECT_EQ(replace(u"link.ORG", u"link", checked(u"link.ORG")), 0);
    EXPECT_FALSE(fs::is_symlink(dir / "link"));
    EXPECT_EQ(dir.Read("link"), "backup");
    // A link that took the source's name since the look.
    dir.Write("f", "file");
    dir.Write("f.ORG", "backup");
    const HostEntryStatus before_swap = checked(u"f.ORG");
    fs::remove(dir / "f.ORG");
    ASSERT_TRUE(MakeSymbolicLink(outside / "mine", dir / "f.ORG", false));
    EXPECT_EQ(replace(u"f.ORG", u"f", before_swap), platform::kHostEntryChanged);
    EXPECT_EQ(dir.Read("f"), "file");
    EXPECT_TRUE(fs::is_symlink(dir / "f.ORG"));
    EXPECT_EQ(outside.List(), "mine");
    EXPECT_EQ(outside.Read("mine"), "outside");
}

}  // namespace
