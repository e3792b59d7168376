// The process image: loading BBRAM.dat from the working directory, the
// restart word, and calls from several threads.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "foundation/base/error_report.h"
#include "stores/bbram/bbram.h"
#include "stores/bbram/bbram_layout.h"
#include "tests/support/host_fixtures.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace bbram;

// The image belongs to the process, not to this fixture, so each test begins with BbramLoadImage
// to drop what an earlier test left in it.
class BbramLoadTest : public testing::Test {
protected:
    void WriteFile(const std::vector<uint8_t>& bytes) const {
        dir_.Write("BBRAM.dat",
                   std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

    // A controller image: signature, restart word 0x80000007, slot 3 holding
    // 0x0000000A00000009, and a table describing a block "OLD".
    static std::vector<uint8_t> ControllerImage(size_t size) {
        // The zero fill matters: only some fields are written below, and the rest, such as the
        // name bytes after OLD, must read as 0. The writes reach offset 4122, so size must be at
        // least 4123.
        std::vector<uint8_t> bytes(size, 0);
        std::memcpy(bytes.data(), "QUELOR03", 8);
        PutLE32(&bytes[kRestartWordOffset], 0x80000007u);
        uint8_t* slot = &bytes[kValueSlotsOffset + 3 * kValueSlotSize];
        PutLE32(slot, 9);
        PutLE32(slot + 4, 10);
        // The sum is 9 + 10 = 19. Copy 2 also agrees with its sum, so the value expected for slot
        // 3 comes back only if copy 1 is tried first.
        slot[16] = 19;  // sum of copy 1; copy 2 stays zero with sum 0
        // These addresses are not plain offsets: 0xAC000200 is added to each, so the table at 4096
        // is written as 0xAC001200 and the data at 0xFFD00 as 0xAC0FFF00.
        PutLE32(&bytes[kChainAHeadOffset], 0xAC000200u + kTableAreaStart);
        uint8_t* entry = &bytes[kTableAreaStart + kTableEntriesOffset];
        PutLE32(entry, 1);                          // id
        PutLE32(entry + 4, 16);                     // size
        PutLE32(entry + 8, 0xAC000200u + 0xFFD00);  // data
        PutLE32(entry + 12, kEntryAllocated);
        std::memcpy(entry + 16, "OLD", 3);
        return bytes;
    }

    // dir_ must stay declared before cwd_, which is built from its path; destruction runs in
    // reverse, so cwd_ ends while dir_ is still alive.
    ScratchDir dir_;
    WorkingDirScope cwd_{dir_.path()};
};

TEST_F(BbramLoadTest, HeaderFromTheFileTablesAfresh) {
    struct Case {
        const char* title;
        bool write_file;
        std::vector<uint8_t> file;
        uint64_t slot3;
        uint32_t restart_word;
    };
    std::vector<uint8_t> wrong = ControllerImage(kImageSize);
    wrong[7] = '4';
    std::vector<uint8_t> longer = ControllerImage(kImageSize + 100);
    const Case cases[] = {
        {"no file", false, {}, 0, 0},
        {"empty file", true, {}, 0, 0},
        {"one byte short", true, ControllerImage(kImageSize - 1), 0, 0},
        {"other signature", true, wrong, 0, 0},
        {"controller image", true, ControllerImage(kImageSize), 0x0000000A00000009ull, 0x80000007u},
        {"longer file: its first bytes", true, longer, 0x0000000A00000009ull, 0x80000007u},
        // The image loaded before is cleared, not kept.
        {"no file after a loaded image", false, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        std::filesystem::remove(dir_ / "BBRAM.dat");
        if (c.write_file) {
            WriteFile(c.file);
        }
        BbramLoadImage();
        EXPECT_EQ(BbramLoadValue(3), c.slot3);
        EXPECT_EQ(BbramReadRestartWord(), c.restart_word);
        // The controller image lists OLD in its table, yet it must be missing: a good signature
        // saves the header, not the blocks.
        EXPECT_EQ(BbramFind("OLD"), -1);
        // Fresh tables: the first block takes the image's top and id 1.
        EXPECT_EQ(BbramCreate("NEW", 512), 1);
        EXPECT_EQ(BbramSize(1), 512);
    }
}

TEST_F(BbramLoadTest, ThreadsShareTheImage) {
    BbramLoadImage();
    std::vector<std::thread> threads;
    // Sized before the threads start and indexed by thread, so no two threads write one element
    // and no lock is needed; it is read after the joins.
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &failures] {
            for (int round = 0; round < 200; ++round) {
                const std::string name = "T" + std::to_string(t) + "_" + std::to_string(round % 5);
                const std::vector<uint8_t> data(size_t(64 + round), uint8_t(t * 31 + round));
                const int32_t id = BbramCreate(name.c_str(), int32_t(data.size()));
                // A name returns every five rounds, and creating a name that exists gives its old
                // id. In round 5 T0_0 still has 64 bytes, not 69, so it is deleted; round 10
                // creates it anew with 74. Half of the rounds thus go on to write.
                if (BbramSize(id) != int32_t(data.size())) {
                    BbramDelete(name.c_str());
                    continue;
                }
                std::vector<uint8_t> out(data.size());
                if (BbramWrite(id, data.data(), int32_t(data.size())) != int32_t(data.size()) ||
                    BbramRead(int32_t(out.size()), id, out.data()) != int32_t(out.size()) ||
                    out != data) {
                    ++failures[size_t(t)];
                }
                BbramStoreValue(t, uint64_t(round));
                if (BbramLoadValue(t) != uint64_t(round)) {
                    ++failures[size_t(t)];
                }
            }
        });
    }
    for (std::thread& th : threads) {
        th.join();
    }
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

// Prints the word as read back from the image, so the text that the death test matches proves the
// store and not just the argument.
void ReportWord(uint32_t word) {
    BbramWriteRestartWord(word);
    std::fprintf(stderr, "word=%08x\n", BbramReadRestartWord());
}

using BbramRestartDeathTest = BbramLoadTest;

TEST_F(BbramRestartDeathTest, RestartRequestStoresItsWord) {
    BbramLoadImage();
    BbramWriteRestartWord(0x80000001u);
    EXPECT_EQ(BbramReadRestartWord(), 0x80000001u);
    // The exit skips the destructors, so the child reports the stored word
    // on standard error; a POSIX parent sees 259 & 255 = 3.
    EXPECT_EXIT(
        {
            BbramLoadImage();
            SetRestartWordWriter(&ReportWord);
            RequestRestart(5);
        },
        testing::ExitedWithCode(StatusSeenByParent(kRestartExitStatus)), "word=80000005");
    // The writer set above lived only in that child process. This child sets none, and the empty
    // pattern matches any output, so only the exit status counts.
    EXPECT_EXIT(
        {
            BbramLoadImage();
            RequestRestart(5);
        },
        testing::ExitedWithCode(StatusSeenByParent(kRestartExitStatus)), "");
}

}  // namespace
