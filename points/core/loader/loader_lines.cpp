#include "points/core/loader/loader_lines.h"

#include <cstdio>

#include "platform/stdout.h"
#include "points/core/textblock/block_lines.h"

bool ExpectOrSay(CUtlFFSStream& stream, const char* line, const char* message) {
    if (ExpectLine(stream, line) != 0) {
        return true;
    }
    if (message != nullptr) {
        platform::WriteStdout(message);
    }
    return false;
}

bool ReadKindLine(CUtlFFSStream& stream, char (&line)[kKindLineRoom]) {
    return ReadTextLine(stream, line, kKindLineLimit) >= 0;
}

void PrintWithInt(const char* format, int32_t value) {
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<int>(value));
    platform::WriteStdout(text);
}
