#include "app/energy_export/table_store.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/energy_export/table_store_test_rows.h"
#include "foundation/time/stamp_reader.h"
#include "platform/host_file.h"
#include "tests/support/scratch_dir.h"

namespace {

std::string T(const char* stamp) {
    return std::to_string(CTimeStampReader().Read(stamp));
}

using Rows_t = std::vector<std::string>;

TEST(TableStore, LinesAreFiledByTheirLeadingNumber) {
    CEnergyTableStore store;
    AddDumpBytes(store,
                 "1024\t20261217093000\t12.5\ttrue\n"
                 "no tab on this line\n"
                 "\n\n"
                 "abc\t20261217100000\t1\n"     // letters: key 0
                 "  -5\t20261217110000\t2\r\n"  // leading blanks and a sign; the CR stays
                 "7\t20261217120000\t3\t\t4\n"  // a run of TABs is one separator
                 "7\t\t\t\n"                    // a row text without any piece
                 "8");                          // last line without LF, without TAB
    EXPECT_EQ(QueryRowTexts(store, 1024), Rows_t({T("20261217093000") + ":12.5|true"}));
    EXPECT_EQ(QueryRowTexts(store, 0), Rows_t({T("20261217100000") + ":1"}));
    EXPECT_EQ(QueryRowTexts(store, -5), Rows_t({T("20261217110000") + ":2\r"}));
    EXPECT_EQ(QueryRowTexts(store, 7), Rows_t({T("20261217120000") + ":3|4"}));
    EXPECT_EQ(store.GetRowCount(8), 0u);
    EXPECT_TRUE(QueryRowTexts(store, 8).empty());
    EXPECT_TRUE(QueryRowTexts(store, 99).empty());
}

TEST(TableStore, RowsComeOrderedByTimeAndTheFirstOfATimeWins) {
    CEnergyTableStore store;
    AddDumpBytes(store, "7\t20261217120000\tfirst\n7\t20261217100000\tearly\n");
    AddDumpBytes(store, "7\t20261217120000\tsecond\n7\t20261217110000\tmiddle\n");
    EXPECT_EQ(QueryRowTexts(store, 7),
              Rows_t({T("20261217100000") + ":early", T("20261217110000") + ":middle",
                      T("20261217120000") + ":first"}));
}

TEST(TableStore, ASecondQueryOfAKeyFindsTimesWithoutValues) {
    CEnergyTableStore store;
    AddDumpBytes(store, "3\t20261217120000\t5\t6\n3\t20261217130000\t7\n");
    EXPECT_EQ(QueryRowTexts(store, 3).size(), 2u);
    EXPECT_EQ(QueryRowTexts(store, 3),
              Rows_t({T("20261217120000") + ":", T("20261217130000") + ":"}));
}

TEST(TableStore, ANulByteEndsTheTextOfItsLineOnly) {
    CEnergyTableStore store;
    static const char kBytes[] = "4\t2026\0\t9\n4\t20261217130000\t7\n5\0\t20261217130000\t1\n";
    AddDumpBytes(store, std::string(kBytes, sizeof kBytes - 1));
    EXPECT_EQ(QueryRowTexts(store, 4), Rows_t({T("2026") + ":", T("20261217130000") + ":7"}));
    EXPECT_TRUE(QueryRowTexts(store, 5).empty());
}

TEST(TableStore, KeysQueriedOnSeveralThreadsAtOnceGiveTheirValuesToOneQueryEach) {
    // Two dumps of 40 keys, each key's rows out of time order, the second
    // dump repeating the times of the first at even hours; eight threads
    // query every key, each in its own order.
    constexpr int32_t kKeys = 40;
    constexpr int kThreads = 8;
    auto bytes = [](int part) {
        std::string text;
        for (int hour = 23; hour >= 0; --hour) {
            for (int32_t key = 0; key < kKeys; ++key) {
                char line[64];
                const int day = 10 + (hour % 2 == 0 ? 0 : part);
                std::snprintf(line, sizeof line, "%d\t202612%02d%02d%02d00\t%d\t%d\n", key, day,
                              hour, key % 60, key, hour + part);
                text += line;
            }
        }
        return text;
    };
    CEnergyTableStore expected;
    CEnergyTableStore shared;
    for (int part = 0; part < 2; ++part) {
        AddDumpBytes(expected, bytes(part));
        AddDumpBytes(shared, bytes(part));
    }
    std::vector<std::vector<std::string>> got(kThreads * kKeys);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int32_t i = 0; i < kKeys; ++i) {
                const int32_t key = (i * 7 + t * 13) % kKeys;
                got[static_cast<size_t>(t * kKeys + key)] = QueryRowTexts(shared, key);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (int32_t key = 0; key < kKeys; ++key) {
        const Rows_t rows = QueryRowTexts(expected, key);
        ASSERT_EQ(rows.size(), 36u);
        Rows_t times_only;
        for (const std::string& row : rows) {
            times_only.push_back(row.substr(0, row.find(':') + 1));
        }
        int with_values = 0;
        for (int t = 0; t < kThreads; ++t) {
            const Rows_t& query = got[static_cast<size_t>(t * kKeys + key)];
            if (query == rows) {
                ++with_values;
            } else {
                EXPECT_EQ(query, times_only) << "key " << key;
            }
        }
        EXPECT_EQ(with_values, 1) << "key " << key;
    }
}

class TableStoreFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = ScratchBase() / ("table_store_test_" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::u16string Write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        return Path(name);
    }
    std::u16string Path(const std::string& name) {
        return platform::Utf8ToUtf16((dir_ / name).string());
    }

    std::filesystem::path dir_;
};

TEST_F(TableStoreFiles, FilesAreReadWholeAndMissingOrFolderNamesFail) {
    CEnergyTableStore store;
    EXPECT_TRUE(store.LoadFile(Write("a.txt", "1\t20261217093000\t2\n")));
    EXPECT_TRUE(store.LoadFile(Write("empty.txt", "")));
    EXPECT_FALSE(store.LoadFile(Path("missing.txt")));
    EXPECT_FALSE(store.LoadFile(Path("")));  // the folder itself
    EXPECT_EQ(store.GetKeyCount(), 1u);
    EXPECT_EQ(QueryRowTexts(store, 1), Rows_t({T("20261217093000") + ":2"}));
}

}  // namespace
