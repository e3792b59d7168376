// The line steps shared by the block loaders of ManagerData.mpd: a fixed
// line that must stand next, with the loader's own line when it does not,
// and the kind line of an item.
#pragma once

#include <cstdint>

#include "points/core/loader/model_load_report.h"
#include "points/core/textblock/block_lines.h"

class CUtlFFSStream;

// The room of a kind line: at most 16 bytes with its LF, and the NUL.
inline constexpr int32_t kKindLineRoom = 17;

// Result codes of the block loaders and the point factory.
enum LoadCode : int32_t {
    kLoadOk = 0,
    kLoadUnderWay = 1,
    kLoadFrame = 4,
    kLoadVersion = 5,
    kLoadRole = 6,
    kLoadItemKind = 7,
    kLoadPoint = 8,
    kLoadGroup = 9,
    kLoadUnknownKind = 10,
    kLoadArea = 11,
};

// True when the next line is `line` (with its LF); otherwise prints
// `message` (when there is one) and gives false.
bool ExpectOrSay(CUtlFFSStream& stream, const char* line, const char* message);

// The next line, read with the 16-byte limit of kind lines; false when no
// line can be read.
bool ReadKindLine(CUtlFFSStream& stream, char (&line)[kKindLineRoom]);

// The head of a versioned block: ":S", the name and the version, each with
// the line printed when it differs.
struct VersionedHead {
    const char* start_error;
    const char* name_line;
    const char* name_error;
    int32_t version;
    const char* version_error;
};
// 0, 4 for a frame line that differs, 5 for another version.  The block is
// said to the load's report.
int32_t ReadVersionedHead(CUtlFFSStream& stream, const VersionedHead& head);

// The frame of a top-level list block: ":S", the name, the item count, the
// items and the end line, with the line each loader prints when one of its
// frame lines is missing (null: none).
struct ListBlock {
    const char* start_error;
    const char* name_line;
    const char* name_error;
    const char* end_line;
    const char* end_error;
    // A count above this, taken unsigned, fails with count_code.
    uint32_t max_count = UINT32_MAX;
    int32_t count_code = kLoadOk;
};

// Reads the frame and calls item(i) for each item, stopping at the first
// code other than 0.  A count beyond the items left stops at the first item
// that is not there.  The place of each step is said to the load's report.
template <class Item>
int32_t LoadListBlock(CUtlFFSStream& stream, const ListBlock& block, Item item) {
    EnterModelBlock(block.name_line, block.max_count);
    if (!ExpectOrSay(stream, ":S\n", block.start_error) ||
        !ExpectOrSay(stream, block.name_line, block.name_error)) {
        return kLoadFrame;
    }
    const int32_t count = ReadInt(stream);
    if (static_cast<uint32_t>(count) > block.max_count) {
        return block.count_code;
    }
    for (int32_t i = 0; i < count; ++i) {
        EnterModelItem(i);
        const int32_t code = item(i);
        if (code != kLoadOk) {
            return code;
        }
    }
    EnterModelItem(-1);
    return ExpectOrSay(stream, block.end_line, block.end_error) ? kLoadOk : kLoadFrame;
}

// The head of an item of a single kind: ":S" and the kind line (else 4),
// which must be `kind_line` (else `kind_error` and 7).
int32_t ReadItemHead(CUtlFFSStream& stream, const char* kind_line, const char* kind_error);

// Prints a line formatted with one integer.
void PrintWithInt(const char* format, int32_t value);
