#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/file_copy.h"
#include "platform/host_file.h"
#include "tests/support/scratch_dir.h"

namespace {

using platform::Utf16ToUtf8;
using platform::Utf8ToUtf16;

// Names far beyond the classic 260-character limit, in folders made one by
// one, with either slash: every file call takes them.
TEST(LongPathTest, FilesFoldersCopiesAndReplacesBeyondTheClassicLimit) {
    ScratchDir dir;
    std::u16string folder = Utf8ToUtf16(dir.path().string());
    for (int depth = 0; depth < 6; ++depth) {
        folder += depth % 2 == 0 ? u'/' : u'\\';
        folder += std::u16string(60, static_cast<char16_t>(u'a' + depth));
        ASSERT_EQ(platform::HostMakeDirectory(folder), 0) << depth;
    }
    ASSERT_GT(folder.size(), 300u);
    const std::u16string file = folder + u"/f\u00fcr.csv";

    const int fd = platform::HostOpen(file, platform::kHostOpenWrite | platform::kHostOpenCreate);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(platform::HostWriteAll(fd, "long name", 9));
    ASSERT_TRUE(platform::HostClose(fd));
    EXPECT_TRUE(platform::HostExists(file));
    platform::HostFileStatus status;
    ASSERT_TRUE(platform::HostStat(file, &status));
    EXPECT_EQ(status.size, 9);

    const int in = platform::HostOpenInput(file);
    ASSERT_GE(in, 0);
    char buffer[16];
    EXPECT_EQ(platform::HostRead(in, buffer, sizeof buffer), 9);
    EXPECT_TRUE(platform::HostClose(in));

    // The atomic replace and the copy, both onto an existing long name.
    const std::u16string copy = folder + u"/copy.csv";
    // The copy's target lies in the working directory.
    const WorkingDirScope scope(dir.path());
    ASSERT_EQ(platform::CopyFileReplacing(file, copy), platform::CopyResult::kCopied);
    ASSERT_EQ(platform::CopyFileReplacing(file, copy), platform::CopyResult::kCopied);
    platform::AtomicFile replaced;
    ASSERT_TRUE(replaced.Open(Utf16ToUtf8(file)));
    ASSERT_TRUE(replaced.Write("new", 3));
    ASSERT_TRUE(replaced.Commit());
    ASSERT_TRUE(platform::HostStat(file, &status));
    EXPECT_EQ(status.size, 3);
    ASSERT_TRUE(platform::HostStat(copy, &status));
    EXPECT_EQ(status.size, 9);

    std::vector<std::u16string> names;
    ASSERT_TRUE(platform::HostListDirectory(folder, &names));
    EXPECT_EQ(names.size(), 2u);  // no temporary file stays
    EXPECT_EQ(platform::HostUnlink(file), 0);
    EXPECT_EQ(platform::HostUnlink(copy), 0);
    EXPECT_FALSE(platform::HostExists(file));
    EXPECT_EQ(platform::HostRemoveDirectory(folder), 0);
}

}  // namespace
