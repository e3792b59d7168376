/*
 * Exercises CPointKeyIndex directly, with invented point addresses and no manager or real list.
 * One test drives long random runs of adds and removals and compares the index with a std::map
 * model; the other covers removals that must have no effect. The generator is seeded with the
 * spread, so a failing step can be repeated.
 */
#include "points/core/physical_index.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace {

// The result is only compared, never dereferenced. Numbering starts at 1, since 0 would give null,
// the answer for a missing key.
CMiraPoint* PointNo(intptr_t n) {
    return reinterpret_cast<CMiraPoint*>(n * 16);
}

// Adds and removals in the way a list files and drops its points, checked
// against a plain map of the same entries: every key answers its first
// point while it has one, and nothing after its last removal.
TEST(PointKeyIndex, FollowsAListThroughAddsAndRemovals) {
    // Spread 3 allows only 4 x 4 x 4 x 4 = 256 keys, so many points share one; with 5000 nearly
    // every key is new and the table has to grow.
    for (const int spread : {3, 40, 5000}) {
        CPointKeyIndex index;
        std::map<CPointKeyIndex::Key, std::pair<CMiraPoint*, int>> expected;
        std::vector<CPointKeyIndex::Key> list;  // the keys in filing order
        std::mt19937 random(static_cast<unsigned>(spread));
        std::uniform_int_distribution<int> field(0, spread);
        intptr_t next_point = 1;
        for (int step = 0; step < 20000; ++step) {
            if (list.empty() || random() % 3 != 0) {
                const CPointKeyIndex::Key key{field(random) % 4, -field(random), field(random),
                                              field(random) * 1000};
                CMiraPoint* point = PointNo(next_point++);
                index.Add(point, key);
                auto [it, added] = expected.try_emplace(key, point, 0);
                ++it->second.second;
                list.push_back(key);
            } else {
                const CPointKeyIndex::Key key = list.back();
                list.pop_back();
                index.RemoveLast(key);
                if (--expected[key].second == 0) {
                    expected.erase(key);
                }
            }
            if (step % 97 == 0) {
                ASSERT_EQ(index.GetKeyCount(), expected.size()) << spread << " " << step;
                for (const auto& [key, entry] : expected) {
                    ASSERT_EQ(index.First(key), entry.first) << spread << " " << step;
                }
                // The first field of a filed key is at most 3, so this key is never present.
                ASSERT_EQ(index.First({9, 9, 9, 9}), nullptr);
            }
        }
        for (const auto& key : list) {
            ASSERT_EQ(index.First(key), expected.at(key).first);
        }
        index.Clear();
        EXPECT_EQ(index.GetKeyCount(), 0u);
        EXPECT_EQ(index.First(list.empty() ? CPointKeyIndex::Key{} : list.front()), nullptr);
    }
}

TEST(PointKeyIndex, RemovalOfAnUnknownKeyOrFromAnEmptyIndexChangesNothing) {
    CPointKeyIndex index;
    index.RemoveLast({1, 2, 3, 4});
    EXPECT_EQ(index.First({1, 2, 3, 4}), nullptr);
    index.Add(PointNo(1), {1, 2, 3, 4});
    // The probe for an unknown key ends on a free slot, whose count of 0 stops the removal.
    index.RemoveLast({4, 3, 2, 1});
    EXPECT_EQ(index.First({1, 2, 3, 4}), PointNo(1));
    EXPECT_EQ(index.GetKeyCount(), 1u);
}

}  // namespace
