#include "foundation/containers/keyed_slots.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Entry {
    static constexpr int64_t kNoKey = INT64_MIN;
    int64_t key = kNoKey;
    std::string text;
};

// Fills the place of each key that does not hold it yet; how many were
// filled (the misses).
int Fill(CKeyedSlots<Entry>& slots, const std::vector<int64_t>& keys) {
    int misses = 0;
    for (const int64_t key : keys) {
        Entry& entry = slots.Place(key);
        if (entry.key != key) {
            entry.key = key;
            entry.text = std::to_string(key);
            ++misses;
        }
    }
    return misses;
}

TEST(KeyedSlotsTest, EveryHeldEntryIsFoundAgainAfterTheCacheGrew) {
    // Counted keys, negative ones and keys near the far ends, apart in
    // their low bits at the size the cache reaches: each is placed once,
    // while the places double under the ones placed before.
    std::vector<int64_t> keys;
    for (int64_t k = 0; k < 200; ++k) {
        keys.push_back(k);
        keys.push_back(-1 - k);
    }
    keys.push_back(INT64_MAX - 500);
    keys.push_back(INT64_MIN + 600);
    CKeyedSlots<Entry> slots(4096);
    EXPECT_EQ(slots.Held(0), nullptr);  // no place yet
    EXPECT_EQ(Fill(slots, keys), static_cast<int>(keys.size()));
    for (const int64_t key : keys) {
        const Entry* held = slots.Held(key);
        ASSERT_NE(held, nullptr) << key;
        EXPECT_EQ(held->text, std::to_string(key));
        const Entry& entry = slots.Place(key);
        ASSERT_EQ(&entry, held);
    }
    EXPECT_EQ(slots.Held(200), nullptr);  // never placed
    EXPECT_EQ(Fill(slots, keys), 0);
}

// Keys alike in their low bits (as scattered event numbers can be) do not
// push each other out while the cache may still grow: the places double
// until each has one of its own.
TEST(KeyedSlotsTest, KeysOfOnePlaceGetPlacesOfTheirOwnBelowTheLargest) {
    for (const int64_t step : {int64_t{16}, int64_t{256}, int64_t{4096}}) {
        std::vector<int64_t> keys;
        for (int64_t k = 0; k < 12; ++k) {
            keys.push_back(k * step + 5);
        }
        CKeyedSlots<Entry> slots(size_t{1} << 20);
        EXPECT_EQ(Fill(slots, keys), 12) << step;
        EXPECT_EQ(Fill(slots, keys), 0) << step;
        for (const int64_t key : keys) {
            EXPECT_EQ(slots.Place(key).text, std::to_string(key)) << step;
        }
    }
}

TEST(KeyedSlotsTest, AtItsLargestAKeyTakesOverThePlaceOfItsLowBits) {
    CKeyedSlots<Entry> slots(16);
    std::vector<int64_t> keys;
    for (int64_t k = 0; k < 16; ++k) {
        keys.push_back(k);
    }
    EXPECT_EQ(Fill(slots, keys), 16);
    EXPECT_EQ(Fill(slots, {16 + 3}), 1);  // takes the place of 3
    EXPECT_EQ(slots.Place(3).key, 16 + 3);
    EXPECT_EQ(slots.Held(3), nullptr);
    EXPECT_EQ(Fill(slots, {3}), 1);
    EXPECT_EQ(slots.Place(4).key, 4);  // the others stay
    EXPECT_EQ(slots.Place(4).text, "4");
}

}  // namespace
