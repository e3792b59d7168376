// The line steps shared by the block loaders of ManagerData.mpd: a fixed
// line that must stand next, with the loader's own line when it does not,
// and the kind line of an item.
#pragma once

#include <cstdint>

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

// Prints a line formatted with one integer.
void PrintWithInt(const char* format, int32_t value);
