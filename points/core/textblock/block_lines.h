// The line primitives of the text-block files (ManagerData.mpd,
// HwsManagerData.mpd): every value stands on a line of its own, ended by
// one LF.  Readers of fields return the value; the others return 1 on
// success and 0 on failure.  A write succeeds when the stream's Printf
// gives a non-negative result, so a line longer than the stream's format
// buffer fails to write.
#pragma once

#include <cstdint>

class CUtlFFSStream;

// Read limits, each counting the LF.  A longer line is not consumed whole:
// its rest is read as the next line.
inline constexpr int32_t kNumberLineLimit = 128;  // numbers, fixed lines, 16-byte names
inline constexpr int32_t kHexLineLimit = 256;     // hex texts
inline constexpr int32_t kKindLineLimit = 16;     // kind lines of the block loaders

// Reads one line of at most `limit` bytes (LF included) into buffer, which
// holds limit + 1 bytes; the line's length up to its first NUL byte, or -1
// when no line can be read (the end of the data).
int32_t ReadTextLine(CUtlFFSStream& stream, char* buffer, int32_t limit);

// One number line: its last character (the LF) is dropped and the rest read
// by the number grammar; -1.0 when no line can be read or the line is no
// number (trailing blanks or CR, letters), 0.0 for an empty line.
double ReadFloat(CUtlFFSStream& stream);
// ReadFloat rounded half away from zero into the 32-bit range.  -1 and a
// bad line cannot be told apart.
int32_t ReadInt(CUtlFFSStream& stream);
// count lines in a row, each read as ReadInt reads it, into values; the
// usual plain lines are taken in one pass.
void ReadIntLines(CUtlFFSStream& stream, int32_t* values, int32_t count);
// One hex-text line into count units (count <= kMaxHexUnits); 0 when no
// line can be read.
int32_t ReadHexWords(CUtlFFSStream& stream, char16_t* destination, int32_t count);
// The characters before the LF, at most 16, zero-filled to 16 bytes (a name
// of 16 characters has no terminating zero); 0 when no line can be read.
int32_t ReadName16(CUtlFFSStream& stream, char* destination);
// 1 when the next line, LF included, equals expected; 0 otherwise and at the
// end of the data.
int32_t ExpectLine(CUtlFFSStream& stream, const char* expected);

int32_t WriteInt(CUtlFFSStream& stream, int32_t value);
// The value with `decimals` decimals (0 to 7; any other count writes 8).
int32_t WriteFloat(CUtlFFSStream& stream, int32_t decimals, double value);
int32_t WriteHexWords(CUtlFFSStream& stream, const char16_t* source, int32_t count);
// The name cut to 16 characters (or at its first zero byte) and LF.
int32_t WriteName16(CUtlFFSStream& stream, const char* name);
// A fixed line; the text ends with its LF.
int32_t WriteLine(CUtlFFSStream& stream, const char* text);
