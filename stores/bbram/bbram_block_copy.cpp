#include "stores/bbram/bbram_block_copy.h"

#include <cstring>
#include <vector>

#include "stores/bbram/bbram.h"

BbramTake BbramTakeBlock(const char* name, int32_t size, void* buffer) {
    const int32_t block = BbramFind(name);
    if (block < 0) {
        return BbramTake::kMissing;
    }
    if (size >= 0 && BbramSize(block) == size) {
        // A read whose byte-sum fails still copies the bytes, so it goes
        // through a buffer of its own.
        std::vector<uint8_t> bytes(static_cast<size_t>(size));
        if (BbramRead(size, block, bytes.data()) == size) {
            if (size > 0) {
                std::memcpy(buffer, bytes.data(), bytes.size());
            }
            return BbramTake::kTaken;
        }
    }
    BbramDelete(name);
    return BbramTake::kBroken;
}

void BbramStoreBlock(const char* name, int32_t size, const void* data) {
    int32_t block = BbramFind(name);
    if (block >= 0 && BbramSize(block) != size) {
        BbramDelete(name);
        block = -1;
    }
    if (block < 0) {
        block = BbramCreate(name, size);
    }
    (void)BbramWrite(block, data, size);  // a block of this size takes it whole
}
