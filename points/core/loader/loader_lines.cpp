/*
 * Reads the opening lines of blocks and items, prints the caller's error line on a mismatch and
 * turns the failure into a LoadCode. The stream is not wound back here, so the checks have to
 * stand in file order.
 */
#include "points/core/loader/loader_lines.h"

#include <cstdio>
#include <cstring>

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

int32_t ReadItemHead(CUtlFFSStream& stream, const char* kind_line, const char* kind_error) {
    char kind[kKindLineRoom];
    if (!ExpectOrSay(stream, ":S\n", nullptr) || !ReadKindLine(stream, kind)) {
        return kLoadFrame;
    }
    // kind keeps its LF, so kind_line must end in one too.
    if (std::strcmp(kind, kind_line) != 0) {
        platform::WriteStdout(kind_error);
        return kLoadItemKind;
    }
    return kLoadOk;
}

int32_t ReadVersionedHead(CUtlFFSStream& stream, const VersionedHead& head) {
    // Named before the first read, so a failure in the frame lines is already placed in this
    // block.
    EnterModelBlock(head.name_line);
    if (!ExpectOrSay(stream, ":S\n", head.start_error) ||
        !ExpectOrSay(stream, head.name_line, head.name_error)) {
        return kLoadFrame;
    }
    if (ReadInt(stream) != head.version) {
        platform::WriteStdout(head.version_error);
        return kLoadVersion;
    }
    return kLoadOk;
}
