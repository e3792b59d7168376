// The store's filing of dump lines against a plain model of its rules: lines
// at runs of LF, the key read as atoi reads it, the row text after the first
// TAB (none after a NUL), the lines of each dump ordered by key in line
// order, a key's rows gathered dump after dump, split at runs of TABs and
// ordered by time, the first row of a time kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/energy_export/dump_values.h"
#include "app/energy_export/table_store.h"
#include "app/energy_export/table_store_test_rows.h"
#include "foundation/time/stamp_reader.h"

namespace {

struct ModelLine {
    int32_t key;
    bool row;
    std::string text;  // the row text up to its first NUL
};

// The lines of one dump in key order.
std::vector<ModelLine> ModelDump(const std::string& bytes) {
    std::vector<ModelLine> lines;
    size_t p = 0;
    while (p < bytes.size()) {
        if (bytes[p] == '\n') {
            ++p;
            continue;
        }
        const size_t lf = bytes.find('\n', p);
        const std::string line = bytes.substr(p, lf == std::string::npos ? lf : lf - p);
        const std::string as_c_text = line.substr(0, line.find('\0'));
        const size_t tab = as_c_text.find('\t');
        ModelLine model{TextToInt(as_c_text.c_str()), tab != std::string::npos, {}};
        if (model.row) {
            model.text = as_c_text.substr(tab + 1);
        }
        lines.push_back(model);
        p = lf == std::string::npos ? bytes.size() : lf + 1;
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const ModelLine& a, const ModelLine& b) { return a.key < b.key; });
    return lines;
}

std::vector<std::string> Pieces(const std::string& text) {
    std::vector<std::string> pieces;
    size_t p = 0;
    while (p < text.size()) {
        if (text[p] == '\t') {
            ++p;
            continue;
        }
        const size_t tab = std::min(text.find('\t', p), text.size());
        pieces.push_back(text.substr(p, tab - p));
        p = tab;
    }
    return pieces;
}

// The rows of every key as "time:v1|v2" texts; values only for a first query.
std::map<int32_t, std::vector<std::string>> ModelRows(const std::vector<std::string>& dumps,
                                                      bool first_query) {
    std::map<int32_t, std::vector<std::pair<int32_t, std::string>>> timed;
    for (const std::string& dump : dumps) {
        for (const ModelLine& line : ModelDump(dump)) {
            auto& rows = timed[line.key];
            const std::vector<std::string> pieces = Pieces(line.text);
            if (!line.row || pieces.empty()) {
                continue;
            }
            std::string values;
            for (size_t k = 1; first_query && k < pieces.size(); ++k) {
                values += (k > 1 ? "|" : "") + pieces[k];
            }
            rows.emplace_back(CTimeStampReader().Read(pieces[0].c_str()), values);
        }
    }
    std::map<int32_t, std::vector<std::string>> result;
    for (auto& [key, rows] : timed) {
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        auto& texts = result[key];
        for (size_t i = 0; i < rows.size(); ++i) {
            if (i == 0 || rows[i].first != rows[i - 1].first) {
                texts.push_back(std::to_string(rows[i].first) + ":" + rows[i].second);
            }
        }
    }
    return result;
}

// A dump of random lines: keys from a narrow range or spread over the whole
// 32-bit range, in odd forms now and then, repeated and out of order; stamps
// repeated, out of order or malformed; runs of TABs and LFs, NULs, lines
// without a TAB, a last line without LF.
std::string RandomDump(std::mt19937& random, bool wide_keys, bool in_key_order) {
    const char* const kOddKeys[] = {
        " 12",         "+7",           "-3",         "007",        "\t5",       "x",         "",
        "99999999999", "-99999999999", "2147483647", "2147483648", "999999999", "1000000000"};
    const char* const kOddStamps[] = {"2026",           "",
                                      "abcd",           "20260229250000",
                                      "20261217",       "2026121709301x",
                                      "20261217 93015", "202612170930159"};
    const char* const kValues[] = {"1.5", "-0", "true", "72.02", "", "x"};
    std::string bytes;
    const int lines = 1 + static_cast<int>(random() % 300);
    int32_t ordered_key = -5;
    for (int i = 0; i < lines; ++i) {
        std::string key;
        if (in_key_order) {
            ordered_key += static_cast<int32_t>(random() % 3);
            key = std::to_string(ordered_key);
        } else if (random() % 10 == 0) {
            key = kOddKeys[random() % std::size(kOddKeys)];
        } else if (wide_keys) {
            key = std::to_string(static_cast<int32_t>(random()));
        } else {
            key = std::to_string(static_cast<int>(random() % 40) - 3);
        }
        bytes += key;
        if (random() % 12 == 0) {
            bytes += random() % 2 == 0 ? std::string("no tab") : std::string(1, '\0') + "\t1\t2";
        } else {
            bytes += random() % 8 == 0 ? "\t\t" : "\t";
            char stamp[32];
            std::snprintf(stamp, sizeof stamp, "202612%02d%02d%02d%02d",
                          1 + static_cast<int>(random() % 3), static_cast<int>(random() % 24),
                          static_cast<int>(random() % 60), static_cast<int>(random() % 60));
            bytes += random() % 15 == 0 ? kOddStamps[random() % std::size(kOddStamps)] : stamp;
            for (int k = static_cast<int>(random() % 5); k > 0; --k) {
                bytes += random() % 10 == 0 ? "\t\t" : "\t";
                bytes += kValues[random() % std::size(kValues)];
            }
            if (random() % 20 == 0) {
                bytes += std::string(1, '\0') + "\tafter a NUL";
            }
        }
        if (i + 1 < lines || random() % 2 == 0) {
            bytes += random() % 10 == 0 ? "\n\n\n" : "\n";
        }
    }
    return bytes;
}

TEST(TableStoreOrder, RandomDumpsAreFiledAsThePlainRulesFileThem) {
    std::mt19937 random(2026);
    for (int round = 0; round < 60; ++round) {
        std::vector<std::string> dumps;
        const int count = 1 + static_cast<int>(random() % 4);
        for (int d = 0; d < count; ++d) {
            dumps.push_back(RandomDump(random, round % 3 == 1, round % 5 == 4));
        }
        CEnergyTableStore store;
        for (const std::string& dump : dumps) {
            AddDumpBytes(store, dump);
        }
        const auto first = ModelRows(dumps, true);
        const auto again = ModelRows(dumps, false);
        ASSERT_EQ(store.GetKeyCount(), first.size()) << "round " << round;
        for (const auto& [key, rows] : first) {
            ASSERT_EQ(QueryRowTexts(store, key), rows) << "round " << round << " key " << key;
            // A second query finds the times again, without values.
            ASSERT_EQ(QueryRowTexts(store, key), again.at(key))
                << "round " << round << " key " << key;
        }
        EXPECT_TRUE(QueryRowTexts(store, 123456).empty());
    }
}

}  // namespace
