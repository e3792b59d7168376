// A store's copy in a named block of the RAM image: taken only when the
// block has exactly the store's size and its byte-sum holds, and written
// whole into a block of that size.  The stores of the point model keep each
// of their tables this way, in two blocks of their own.
#pragma once

#include <cstdint>

enum class BbramTake {
    kTaken,    // the buffer holds the block's bytes
    kMissing,  // no block of that name
    kBroken,   // another size or a bad byte-sum: the block was deleted
};

// Copies the named block into the buffer of size bytes when it has exactly
// that size and its byte-sum matches; otherwise the buffer is left as it was
// and a block of that name is deleted.
BbramTake BbramTakeBlock(const char* name, int32_t size, void* buffer);

// Writes size bytes into the named block, made with that size when it is
// missing and made again when it has another size; nothing is written when
// the image has no room for it.
void BbramStoreBlock(const char* name, int32_t size, const void* data);
