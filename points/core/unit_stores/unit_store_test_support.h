// Blocks of the process's RAM image as the unit store tests lay them down
// and read them back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "stores/bbram/bbram.h"

// Replaces the named block by one holding the bytes.
inline void PutBlock(const char* name, const std::vector<uint8_t>& bytes) {
    BbramDelete(name);
    const int32_t size = static_cast<int32_t>(bytes.size());
    const int32_t block = BbramCreate(name, size);
    EXPECT_EQ(BbramWrite(block, bytes.data(), size), size);
}

// The named block's bytes; empty when there is none or its read fails.
inline std::vector<uint8_t> StoredBlock(const char* name) {
    const int32_t block = BbramFind(name);
    if (block < 0) {
        return {};
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(BbramSize(block)));
    if (BbramRead(static_cast<int32_t>(bytes.size()), block, bytes.data()) !=
        static_cast<int32_t>(bytes.size())) {
        return {};
    }
    return bytes;
}
