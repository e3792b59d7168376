/*
 * Checks the value slots and the restart word of a RAM image held in a plain vector, going through
 * BbramImage on one side and the raw bytes on the other. A slot keeps its value twice, at bytes 0
 * to 7 and 8 to 15, with a one-byte sum of each copy at 16 and 17. SetUp runs FinishLoad before
 * each test, so every test starts from a prepared image.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include "stores/bbram/bbram_image.h"

namespace {

using namespace bbram;

class BbramValueTest : public testing::Test {
protected:
    void SetUp() override { image_.FinishLoad(false); }
    uint8_t* Slot(int32_t n) { return bytes_.data() + kValueSlotsOffset + n * kValueSlotSize; }

    std::vector<uint8_t> bytes_ = std::vector<uint8_t>(kImageSize);
    // Works directly on the storage of bytes_, so bytes_ must be declared first and never resized.
    BbramImage image_{bytes_.data()};
};

TEST_F(BbramValueTest, StoresBothCopiesLowWordFirst) {
    const struct {
        int32_t slot;
        uint64_t value;
    } cases[] = {{0, 0},           {1, 1},
                 {7, 0xFFFFFFFFu}, {30, 0x100000000ull},
                 {31, UINT64_MAX}, {12, 0x0123456789ABCDEFull}};
    for (const auto& c : cases) {
        image_.StoreValue(c.slot, c.value);
        EXPECT_EQ(image_.LoadValue(c.slot), c.value) << c.slot;
        const uint8_t* p = Slot(c.slot);
        EXPECT_EQ(GetLE32(p), uint32_t(c.value));
        EXPECT_EQ(GetLE32(p + 4), uint32_t(c.value >> 32));
        EXPECT_EQ(0, std::memcmp(p, p + 8, 8));
        uint32_t sum = 0;
        for (int i = 0; i < 8; ++i) {
            sum += p[i];
        }
        // The sum is kept modulo 256: the bytes of 0x0123456789ABCDEF add up to 0x3C0, stored as
        // 0xC0.
        EXPECT_EQ(p[16], uint8_t(sum));
        EXPECT_EQ(p[17], uint8_t(sum));
    }
}

TEST_F(BbramValueTest, DamagedCopies) {
    const struct {
        const char* title;
        int damaged_byte;  // offset in the slot, -1 for none
        int second_damaged_byte;
        uint64_t expect;
    } cases[] = {
        {"intact", -1, -1, 0x1122334455667788ull},
        {"first copy damaged: the second", 3, -1, 0x1122334455667788ull},
        {"first sum damaged: the second", 16, -1, 0x1122334455667788ull},
        {"second copy damaged: the first", 9, -1, 0x1122334455667788ull},
        {"both damaged: 0", 0, 15, 0},
    };
    for (const auto& c : cases) {
        // Storing again repairs both copies, so damage does not carry over to the next case.
        image_.StoreValue(5, 0x1122334455667788ull);
        for (int at : {c.damaged_byte, c.second_damaged_byte}) {
            if (at >= 0) {
                // One flipped bit changes a byte by 1, so the sum can no longer match: byte 0 goes
                // from 0x88 to 0x89 and the sum from 0x64 to 0x65.
                Slot(5)[at] ^= 0x01;
            }
        }
        EXPECT_EQ(image_.LoadValue(5), c.expect) << c.title;
    }
}

TEST_F(BbramValueTest, SlotsOutsideTheRangeAreIgnored) {
    const std::vector<uint8_t> before = bytes_;
    for (int32_t slot : {32, 33, -1, INT32_MAX, INT32_MIN}) {
        image_.StoreValue(slot, 42);
        EXPECT_EQ(image_.LoadValue(slot), 0u) << slot;
    }
    EXPECT_EQ(bytes_, before);
    for (int32_t slot = 0; slot < kValueSlotCount; ++slot) {
        EXPECT_EQ(image_.LoadValue(slot), 0u);
    }
}

TEST_F(BbramValueTest, RestartWordFollowsTheSignature) {
    image_.StoreRestartWord(0x80000005u);
    EXPECT_EQ(image_.RestartWord(), 0x80000005u);
    // bytes_ began as zeros, so the signature can only come from FinishLoad(false). memcmp goes on
    // past the NUL bytes of the word, where a string compare would stop.
    EXPECT_EQ(0, std::memcmp(bytes_.data(), "QUELOR03\x05\x00\x00\x80", 12));
}

}  // namespace
