// The table store tests' ways in and out: a dump's bytes filed as a buffer,
// and the rows of a query as texts.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/energy_export/table_store.h"

// Files the bytes as a dump, the zero byte after them.
inline void AddDumpBytes(CEnergyTableStore& store, const std::string& bytes) {
    std::unique_ptr<char[]> buffer(new char[bytes.size() + 1]);
    std::memcpy(buffer.get(), bytes.data(), bytes.size());
    buffer[bytes.size()] = '\0';
    store.AddBuffer(std::move(buffer), bytes.size());
}

// The rows of a query as "time:v1|v2" texts (the query given the kind's
// number of values, when there is one).
inline std::vector<std::string> QueryRowTexts(
    CEnergyTableStore& store, int32_t key,
    int32_t value_count = CEnergyTableStore::kAnyValueCount) {
    CTableQueryResult result;
    store.Query(key, &result, value_count);
    std::vector<std::string> rows;
    for (int32_t i = 0; i < result.GetSize(); ++i) {
        const auto& row = result.GetRow(i);
        std::string text = std::to_string(row.time) + ":";
        for (int32_t k = 0; k < row.count; ++k) {
            text += (k > 0 ? "|" : "") + std::string(result.GetValue(row, k));
        }
        rows.push_back(text);
    }
    return rows;
}
