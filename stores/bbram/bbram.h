// The battery-backed RAM image: one in-memory image of the controller's
// battery-backed RAM, filled at start from BBRAM.dat in the working directory
// and never written back.  It holds named blocks of bytes, found or made by a
// name of up to 12 characters and addressed by a positive id, 32 numbered
// 64-bit value slots, and the restart request word.
//
// Every function but the load runs under the image's one mutex, so calls from
// any thread are serialised; nothing is promised across two calls.
#pragma once

#include <cstdint>

// Fills the image from BBRAM.dat (a missing or short file, or one without the
// signature, gives an empty header), sets up the block tables afresh, creates
// the mutex and installs the restart word writer of the restart request.
void BbramLoadImage();

// The id of the allocated block of that name (its size is not compared), or
// a new zero-filled block of size bytes; -1 when no free region is large
// enough, no table entry can be had, or the size is negative.
int32_t BbramCreate(const char* name, int32_t size);
// The id of the allocated block of that name, -1 when none.
int32_t BbramFind(const char* name);
// Releases the named block, if any; its bytes go back to free space and other
// blocks may move (they keep their ids, names, sizes and contents).
void BbramDelete(const char* name);
// The block's size, -1 for an unknown id.
int32_t BbramSize(int32_t id);

// Copies the block's whole size from data into the block and stores its
// byte-sum; returns the size.  -1, nothing written, for an unknown id or when
// the caller's length is shorter than the block.
int32_t BbramWrite(int32_t id, const void* data, int32_t length);
// Copies count bytes to the offset when offset + count does not exceed the
// block's size and stores the new byte-sum; returns count, otherwise -1.
[[nodiscard]] int32_t BbramWriteAt(int32_t count, int32_t offset, int32_t id, const void* data);
// Copies min(count, size) bytes into the buffer and returns that number; -1
// for an unknown id or when the block's byte-sum no longer matches its data
// (the bytes are copied all the same).
[[nodiscard]] int32_t BbramRead(int32_t count, int32_t id, void* buffer);
// Copies min(count, size - offset) bytes from the offset; -1 for an unknown
// id, an offset beyond the size, or a byte-sum mismatch.
[[nodiscard]] int32_t BbramReadAt(int32_t count, int32_t id, int32_t offset, void* buffer);

// Stores the value in slot 0..31 (both copies with their byte-sums); any
// other slot is ignored.
void BbramStoreValue(int32_t slot, uint64_t value);
// The first copy of the slot whose byte-sum matches; 0 when neither does or
// for a slot outside 0..31.
uint64_t BbramLoadValue(int32_t slot);

// The restart request's writer: stores the word (a restart code with bit 31
// set) in the header word after the signature.
void BbramWriteRestartWord(uint32_t word);
// The restart request word as it stands in the image.
uint32_t BbramReadRestartWord();
