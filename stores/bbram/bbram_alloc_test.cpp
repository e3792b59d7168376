/*
 * Runs BbramImage on a buffer owned by the fixture and checks ids, sizes, free space and contents
 * through its public calls. FinishLoad sets the image up before each test, and again before each
 * allocator script so that ids start over at 1. Free space is measured from outside, by creating
 * and deleting a probe block of the wanted length. Two tests also reach into the buffer itself, to
 * see where the first block lies and to damage a byte while its stored sum stays as it was. The
 * last test compares random creates, writes and deletes with a map.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "stores/bbram/bbram_image.h"

namespace {

using namespace bbram;

constexpr int32_t kFreeTotal = int32_t(kImageSize - kDataStart);  // 1,043,696
// Needed for a create that follows a kFits step: the probe was a block of its own, so the script
// leaves the next id open. Failure is -1, so this value cannot be mistaken for a real expectation.
constexpr int32_t kAnyId = INT32_MIN;                             // expect some positive id

class BbramImageTest : public testing::Test {
protected:
    // Passing false declares the load incomplete, so the image is cleared whole before the header
    // and the tables are written.
    void SetUp() override { image_.FinishLoad(false); }

    // True when a block of n bytes can be had right now (the probe is
    // deleted again).
    bool Fits(int32_t n) {
        // No block under test may bear this name: Create hands back an existing block whatever
        // size is asked, and the Delete below would then remove it. When the probe does not fit,
        // that Delete finds nothing to remove.
        const int32_t id = image_.Create("~probe", n);
        image_.Delete("~probe");
        return id > 0;
    }

    std::vector<uint8_t> Pattern(int32_t size, uint8_t seed) {
        std::vector<uint8_t> data(static_cast<size_t>(size));
        for (size_t i = 0; i < data.size(); ++i) {
            // The cast keeps the low 8 bits, and since 7 is odd, 256 bytes in a row all differ. A
            // block that is shifted or mixed up with another seed's therefore shows: Pattern(8, 9)
            // is 9, 16, 23, 30, 37, 44, 51, 58.
            data[i] = uint8_t(seed + i * 7);
        }
        return data;
    }

    std::vector<uint8_t> bytes_ = std::vector<uint8_t>(kImageSize);
    // Has to stay below bytes_: members are initialised in the order of declaration, and this one
    // takes the vector's data pointer. The vector must not be resized afterwards.
    BbramImage image_{bytes_.data()};
};

enum class Op { kCreate, kFind, kDelete, kSize, kFits };

// One call and its expected result. arg is the size for kCreate and kFits and is ignored by the
// other operations; kDelete returns nothing, so its expect is 0.
struct Step {
    Op op;
    const char* name;
    int32_t arg;
    int32_t expect;  // id, size, or 1/0 for kFits
};

struct ScriptCase {
    const char* title;
    std::vector<Step> steps;
};

TEST_F(BbramImageTest, AllocatorScripts) {
    // The kFits pairs pin free space to the byte: one size that must fit and the next that must
    // not. In the table pair script 10 + 20 + 30 + 40 + 50 = 150 bytes are in blocks and 272 more
    // are gone to the added pair; with only A and B left, just their 30 are missing. In the script
    // after it 100 bytes are free when D fails, and D later gets id 4, so the failed create used
    // up no id.
    const ScriptCase cases[] = {
        {"same name again gives the same block",
         {{Op::kCreate, "A", 512, 1},
          {Op::kCreate, "A", 64, 1},
          {Op::kCreate, "A", -1, 1},
          {Op::kSize, "A", 0, 512},
          {Op::kFind, "A", 0, 1},
          {Op::kFind, "B", 0, -1},
          {Op::kFits, "", kFreeTotal - 512, 1},
          {Op::kFits, "", kFreeTotal - 511, 0}}},
        {"names are cut to 12 characters",
         {{Op::kCreate, "ABCDEFGHIJKL", 8, 1},
          {Op::kFind, "ABCDEFGHIJKLxyz", 0, 1},
          {Op::kCreate, "ABCDEFGHIJKLMN", 4, 1},
          {Op::kFind, "ABCDEFGHIJK", 0, -1},
          {Op::kCreate, "", 4, 2},
          {Op::kFind, "", 0, 2}}},
        {"too large and negative sizes",
         {{Op::kCreate, "Big", kFreeTotal + 1, -1},
          {Op::kCreate, "Neg", -1, -1},
          {Op::kCreate, "Max", kFreeTotal, 1},
          {Op::kCreate, "Z", 1, -1},
          {Op::kCreate, "Zero", 0, 2},
          {Op::kDelete, "Max", 0, 0},
          {Op::kFits, "", kFreeTotal, 1}}},
        {"deleted block between two others merges into free space",
         {{Op::kCreate, "A", 100, 1},
          {Op::kCreate, "B", 200, 2},
          {Op::kCreate, "C", 300, 3},
          {Op::kDelete, "B", 0, 0},
          {Op::kFind, "B", 0, -1},
          {Op::kFind, "A", 0, 1},
          {Op::kFind, "C", 0, 3},
          {Op::kSize, "C", 0, 300},
          {Op::kFits, "", kFreeTotal - 400, 1},
          {Op::kFits, "", kFreeTotal - 399, 0}}},
        {"two free neighbours and the low end join",
         {{Op::kCreate, "A", 100, 1},
          {Op::kCreate, "B", 200, 2},
          {Op::kCreate, "C", 300, 3},
          {Op::kDelete, "A", 0, 0},
          {Op::kDelete, "B", 0, 0},
          {Op::kFits, "", kFreeTotal - 300, 1},
          {Op::kCreate, "D", 50, kAnyId},
          {Op::kSize, "C", 0, 300}}},
        {"a full first table adds a pair, an emptied last pair is given back",
         {{Op::kCreate, "A", 10, 1},
          {Op::kCreate, "B", 20, 2},
          {Op::kCreate, "C", 30, 3},
          {Op::kCreate, "D", 40, 4},
          {Op::kCreate, "E", 50, 5},
          {Op::kFits, "", kFreeTotal - 150 - 272, 1},
          {Op::kFits, "", kFreeTotal - 150 - 271, 0},
          {Op::kDelete, "E", 0, 0},
          {Op::kDelete, "D", 0, 0},
          {Op::kDelete, "C", 0, 0},
          {Op::kSize, "A", 0, 10},
          {Op::kSize, "B", 0, 20},
          {Op::kFits, "", kFreeTotal - 30, 1}}},
        {"no room for a new pair: the create fails and nothing changes",
         {{Op::kCreate, "A", 10, 1},
          {Op::kCreate, "B", 20, 2},
          {Op::kCreate, "C", kFreeTotal - 30 - 100, 3},
          {Op::kCreate, "D", 10, -1},
          {Op::kFind, "D", 0, -1},
          {Op::kSize, "C", 0, kFreeTotal - 130},
          {Op::kDelete, "B", 0, 0},
          {Op::kCreate, "D", 10, 4},
          {Op::kFits, "", 1, 0},  // four entries in use, 110 bytes: no entry to be had
          {Op::kDelete, "D", 0, 0},
          {Op::kFits, "", 120, 1},
          {Op::kFits, "", 121, 0}}},
        {"deleting an unknown name changes nothing",
         {{Op::kCreate, "A", 10, 1},
          {Op::kDelete, "nope", 0, 0},
          {Op::kFind, "A", 0, 1},
          {Op::kFits, "", kFreeTotal - 10, 1}}},
    };
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.title);
        // Wipes what the previous script left and sets the id counter back to 1, which the fixed
        // ids in the scripts depend on.
        image_.FinishLoad(false);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            SCOPED_TRACE("step " + std::to_string(i) + " " + s.name);
            int32_t got = 0;
            switch (s.op) {
                case Op::kCreate:
                    got = image_.Create(s.name, s.arg);
                    break;
                case Op::kFind:
                    got = image_.Find(s.name);
                    break;
                case Op::kDelete:
                    image_.Delete(s.name);
                    break;
                case Op::kSize:
                    // For a missing name Find gives -1, which Size answers with -1 too.
                    got = image_.Size(image_.Find(s.name));
                    break;
                case Op::kFits:
                    got = Fits(s.arg) ? 1 : 0;
                    break;
            }
            if (s.expect == kAnyId) {
                EXPECT_GT(got, 0);
            } else {
                EXPECT_EQ(got, s.expect);
            }
        }
    }
}

TEST_F(BbramImageTest, FirstBlockEndsAtTheImageEndAndStartsZeroed) {
    const int32_t id = image_.Create("RKK0_0", 512);
    ASSERT_EQ(id, 1);
    // Filled with a value other than 0, so that bytes the read failed to copy would not pass for
    // zeros.
    std::vector<uint8_t> out(512, 0xEE);
    EXPECT_EQ(image_.Read(512, id, out.data()), 512);
    EXPECT_EQ(out, std::vector<uint8_t>(512, 0));
    const std::vector<uint8_t> data = Pattern(512, 3);
    EXPECT_EQ(image_.Write(id, data.data(), 512), 512);
    // The first block lies at the very end of the image, so its 512 bytes can be compared in the
    // buffer without asking the allocator for an address.
    EXPECT_EQ(std::vector<uint8_t>(bytes_.end() - 512, bytes_.end()), data);

    // Its space, once freed, comes back zero-filled.
    image_.Delete("RKK0_0");
    // The id may differ from the first one, so the read below uses the one returned here. Zeros
    // are expected although the pattern was written to this space before.
    const int32_t again = image_.Create("RKK0_0", 512);
    EXPECT_EQ(image_.Read(512, again, out.data()), 512);
    EXPECT_EQ(out, std::vector<uint8_t>(512, 0));
}

TEST_F(BbramImageTest, ReadAndWriteBounds) {
    const int32_t id = image_.Create("blk", 16);
    ASSERT_EQ(id, 1);
    // Twice the block's size, so that the cases with a count of 32 stay inside the caller's own
    // buffers.
    const std::vector<uint8_t> data = Pattern(32, 1);
    std::vector<uint8_t> out(32, 0);
    enum class Kind { kWrite, kWriteAt, kRead, kReadAt, kSize };
    // The rows run in order on the same block and the writes add up, so the contents checked after
    // the loop depend on the order of the rows.
    const struct {
        const char* title;
        Kind kind;
        int32_t id;
        int32_t count;  // the caller's length for kWrite
        int32_t offset;
        int32_t expect;
    } cases[] = {
        {"write whole", Kind::kWrite, 1, 16, 0, 16},
        {"write from a longer buffer takes the size", Kind::kWrite, 1, 32, 0, 16},
        {"write from a shorter buffer", Kind::kWrite, 1, 15, 0, -1},
        {"write unknown id", Kind::kWrite, 99, 32, 0, -1},
        {"write id -1", Kind::kWrite, -1, 32, 0, -1},
        {"write at the end exactly", Kind::kWriteAt, 1, 4, 12, 4},
        {"write one byte past", Kind::kWriteAt, 1, 5, 12, -1},
        {"write at negative offset", Kind::kWriteAt, 1, 4, -1, -1},
        {"write negative count", Kind::kWriteAt, 1, -1, 0, -1},
        {"write at huge offset", Kind::kWriteAt, 1, INT32_MAX, INT32_MAX, -1},
        {"read more than the size", Kind::kRead, 1, 32, 0, 16},
        {"read less", Kind::kRead, 1, 3, 0, 3},
        {"read negative count", Kind::kRead, 1, -1, 0, -1},
        {"read unknown id", Kind::kRead, 99, 1, 0, -1},
        {"read at offset", Kind::kReadAt, 1, 32, 10, 6},
        {"read at the size", Kind::kReadAt, 1, 32, 16, 0},
        {"read beyond the size", Kind::kReadAt, 1, 1, 17, -1},
        {"read at negative offset", Kind::kReadAt, 1, 1, -1, -1},
        {"size unknown id", Kind::kSize, 0, 0, 0, -1},
    };
    for (const auto& c : cases) {
        int32_t got = 0;
        switch (c.kind) {
            case Kind::kWrite:
                got = image_.Write(c.id, data.data(), c.count);
                break;
            case Kind::kWriteAt:
                // WriteAt takes the offset before the id, while ReadAt takes the id before the
                // offset; all are int32_t, so the compiler would not notice a swap.
                got = image_.WriteAt(c.count, c.offset, c.id, data.data());
                break;
            case Kind::kRead:
                got = image_.Read(c.count, c.id, out.data());
                break;
            case Kind::kReadAt:
                got = image_.ReadAt(c.count, c.id, c.offset, out.data());
                break;
            case Kind::kSize:
                got = image_.Size(c.id);
                break;
        }
        EXPECT_EQ(got, c.expect) << c.title;
    }
    // The refused short write left the block as the long one made it, and
    // the write at 12 put data[0..3] there.
    std::vector<uint8_t> expect(data.begin(), data.begin() + 16);
    // Puts 1, 8, 15, 22 in the place of 85, 92, 99, 106.
    std::copy(data.begin(), data.begin() + 4, expect.begin() + 12);
    out.assign(16, 0);
    EXPECT_EQ(image_.Read(16, id, out.data()), 16);
    EXPECT_EQ(out, expect);
}

TEST_F(BbramImageTest, ByteSumMismatchReadsAsFailureAfterCopying) {
    const int32_t id = image_.Create("sum", 8);
    const std::vector<uint8_t> data = Pattern(8, 9);
    ASSERT_EQ(image_.Write(id, data.data(), 8), 8);
    // The first block ends at the image's end, so this is its byte 7. It goes from 58 to 122, and
    // the block's sum from the stored 268 to 332.
    bytes_[kImageSize - 1] ^= 0x40;  // the block's last byte, behind its sum's back
    std::vector<uint8_t> out(8, 0);
    EXPECT_EQ(image_.Read(8, id, out.data()), -1);
    EXPECT_EQ(out[7], uint8_t(data[7] ^ 0x40));
    EXPECT_EQ(out[0], data[0]);
    out.assign(8, 0);
    // Only bytes 6 and 7 are asked for, but the sum is taken over the whole block, so damage
    // anywhere in it fails each read.
    EXPECT_EQ(image_.ReadAt(2, id, 6, out.data()), -1);
    EXPECT_EQ(out[1], uint8_t(data[7] ^ 0x40));
    // A new write stores a fresh sum.
    EXPECT_EQ(image_.WriteAt(1, 0, id, data.data()), 1);
    // The fresh sum covers the flipped byte as well, so the read succeeds with byte 7 still at
    // 122.
    EXPECT_EQ(image_.Read(8, id, out.data()), 8);
}

// Many creates and deletes against a model: every block keeps its id, size
// and contents through the moves, and free space stays in one piece.
TEST_F(BbramImageTest, BlocksSurviveCompaction) {
    struct Block {
        int32_t id;
        std::vector<uint8_t> data;
    };
    std::map<std::string, Block> model;
    // The fixed seed gives the same sequence on each run, so a failing round can be repeated.
    std::mt19937 rng(7);
    int64_t used = 0;
    for (int round = 0; round < 400; ++round) {
        const std::string name = "b" + std::to_string(rng() % 40);
        // The second draw is made only for a name in the model. When it comes out odd, neither
        // branch runs and the round just checks all blocks again.
        if (model.count(name) != 0 && rng() % 2 == 0) {
            used -= int64_t(model[name].data.size());
            image_.Delete(name.c_str());
            model.erase(name);
        } else if (model.count(name) == 0) {
            // Sizes run from 0 to 2999. With at most 40 names that is under 120,000 bytes, far
            // below the free total, so each create has to succeed.
            const int32_t size = int32_t(rng() % 3000);
            const int32_t id = image_.Create(name.c_str(), size);
            ASSERT_GT(id, 0);
            Block b{id, Pattern(size, uint8_t(round))};
            // For size 0 the vector's data pointer may be null, which Write accepts for an empty
            // block.
            ASSERT_EQ(image_.Write(id, b.data.data(), size), size);
            model[name] = b;
            used += size;
        }
        // All blocks are checked after each round, not just the one touched, since a create or
        // delete may move the others.
        for (const auto& [n, b] : model) {
            ASSERT_EQ(image_.Find(n.c_str()), b.id) << n;
            std::vector<uint8_t> out(b.data.size());
            ASSERT_EQ(image_.Read(int32_t(out.size()), b.id, out.data()), int32_t(out.size()));
            ASSERT_EQ(out, b.data) << n << " round " << round;
        }
    }
    // The tables use one pair per three blocks beyond the first table, at most.
    const int32_t pairs = int32_t(model.size() / 3 + 1);
    // A block is one unbroken span, so this probe fits only if the free space is in one piece.
    // With 7 blocks left, 7 / 3 + 1 = 3 pairs are allowed for.
    EXPECT_TRUE(Fits(int32_t(kFreeTotal - used - pairs * int32_t(kTablePairSize))));
}

}  // namespace
