#include "points/core/textblock/block_lines.h"

#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "foundation/files/utl_ffs_stream.h"
#include "points/core/textblock/hex_text.h"
#include "points/core/textblock/number_text.h"

int32_t ReadTextLine(CUtlFFSStream& stream, char* buffer, int32_t limit) {
    if (stream.Gets(buffer, limit + 1) == nullptr) {
        return -1;
    }
    // Gets says nothing of the count it read, so a NUL byte inside the line
    // ends it here.
    return static_cast<int32_t>(std::strlen(buffer));
}

double ReadFloat(CUtlFFSStream& stream) {
    char line[kNumberLineLimit + 1];
    const int32_t length = ReadTextLine(stream, line, kNumberLineLimit);
    // A line that begins with a NUL byte has no last character to drop.
    if (length <= 0) {
        return -1.0;
    }
    if (length == 1) {
        return 0.0;
    }
    double value = 0.0;
    if (!ParseNumberText(line, static_cast<size_t>(length - 1), &value)) {
        return -1.0;
    }
    return value;
}

namespace {

bool IsDigit(unsigned char c) {
    return static_cast<unsigned char>(c - '0') <= 9;
}

// A plain whole-number line at data (available bytes readable): its
// length with the LF, and its value in *value; 0 for any other line.  Read
// in place it gives the value the general grammar and the rounding would
// (up to 15 digits a double holds it exactly), without the copy and the
// general parse.
int32_t PlainIntLine(const unsigned char* data, int32_t available, int32_t* value) {
    constexpr int32_t kExactDigits = 15;
    const int32_t scan = available < kNumberLineLimit ? available : kNumberLineLimit;
    int32_t at = scan > 0 && data[0] == '-' ? 1 : 0;
    const int32_t first_digit = at;
    int64_t magnitude = 0;
    while (at < scan && at - first_digit < kExactDigits && data[at] >= '0' && data[at] <= '9') {
        magnitude = magnitude * 10 + (data[at] - '0');
        ++at;
    }
    if (at == first_digit || at >= scan || data[at] != '\n') {
        return 0;
    }
    const int64_t signed_value = first_digit == 1 ? -magnitude : magnitude;
    *value = signed_value > INT32_MAX   ? INT32_MAX
             : signed_value < INT32_MIN ? INT32_MIN
                                        : static_cast<int32_t>(signed_value);
    return at + 1;
}

// Four lines of a single digit each with their LF in the eight bytes at
// text, read as one number (the first byte lowest): their values, or false.
bool FourDigitLines(const unsigned char* text, int32_t* values) {
    uint64_t word = 0;
    for (int k = 7; k >= 0; --k) {
        word = word << 8 | text[k];
    }
    constexpr uint64_t kLanes = 0x0001000100010001ull;  // a 16-bit lane a line
    constexpr uint64_t kLineEnds = 0xFF00ull * kLanes;
    if ((word & kLineEnds) != '\n' * 0x100ull * kLanes) {
        return false;
    }
    // Each lane's low byte plus 0x8000 - c sets the lane's top bit when the
    // byte is at least c, and carries no further (a byte is below 0x100).
    const uint64_t digits = word & 0xFFull * kLanes;
    const uint64_t at_least_zero = digits + (0x8000ull - '0') * kLanes;
    const uint64_t above_nine = digits + (0x8000ull - '9' - 1) * kLanes;
    if ((at_least_zero & ~above_nine & 0x8000ull * kLanes) != 0x8000ull * kLanes) {
        return false;
    }
    const uint64_t ones = digits - '0' * kLanes;
    for (int k = 0; k < 4; ++k) {
        values[k] = static_cast<int32_t>(ones >> (16 * k) & 0xFF);
    }
    return true;
}

// The lines of a single digit, or a minus and one, with their LF from at
// on (most lines of the files are): values[*read] on up to values[count -
// 1], *read counted on; where the first other line begins.
const unsigned char* TakeDigitLines(const unsigned char* at, const unsigned char* end,
                                    int32_t* values, int32_t count, int32_t* read) {
    int32_t n = *read;
    while (n < count) {
        const ptrdiff_t left = end - at;
        if (count - n >= 4 && left >= 8 && FourDigitLines(at, values + n)) {
            n += 4;
            at += 8;
        } else if (left >= 2 && IsDigit(at[0]) && at[1] == '\n') {
            values[n++] = at[0] - '0';
            at += 2;
        } else if (left >= 3 && at[0] == '-' && IsDigit(at[1]) && at[2] == '\n') {
            values[n++] = '0' - at[1];
            at += 3;
        } else {
            break;
        }
    }
    *read = n;
    return at;
}

// Up to count plain lines, taken in one pass over the readable bytes: how
// many; the first other line is left to the caller.
int32_t ReadPlainInts(CUtlFFSStream& stream, int32_t* values, int32_t count) {
    const unsigned char* data = nullptr;
    const int32_t available = stream.PeekReadable(&data);
    if (available <= 0) {
        return 0;
    }
    const unsigned char* at = data;
    const unsigned char* const end = data + available;
    int32_t read = 0;
    while (read < count) {
        at = TakeDigitLines(at, end, values, count, &read);
        if (read == count) {
            break;
        }
        const int32_t length = PlainIntLine(at, static_cast<int32_t>(end - at), &values[read]);
        if (length == 0) {
            break;
        }
        at += length;
        ++read;
    }
    if (at != data) {
        stream.Skip(static_cast<int32_t>(at - data));
    }
    return read;
}

}  // namespace

int32_t ReadInt(CUtlFFSStream& stream) {
    int32_t value = 0;
    return ReadPlainInts(stream, &value, 1) == 1 ? value : RoundToInt32(ReadFloat(stream));
}

void ReadIntLines(CUtlFFSStream& stream, int32_t* values, int32_t count) {
    int32_t done = 0;
    while (done < count) {
        done += ReadPlainInts(stream, values + done, count - done);
        if (done < count) {
            values[done++] = RoundToInt32(ReadFloat(stream));
        }
    }
}

int32_t ReadHexWords(CUtlFFSStream& stream, char16_t* destination, int32_t count) {
    char line[kHexLineLimit + 1];
    const int32_t length = ReadTextLine(stream, line, kHexLineLimit);
    if (length < 0) {
        return 0;
    }
    DecodeHexUnits(line, static_cast<size_t>(length), destination, count);
    return 1;
}

int32_t ReadName16(CUtlFFSStream& stream, char* destination) {
    char line[kNumberLineLimit + 1];
    int32_t length = ReadTextLine(stream, line, kNumberLineLimit);
    if (length < 0) {
        return 0;
    }
    if (length > 0 && line[length - 1] == '\n') {
        --length;
    }
    const size_t kept = length < 16 ? static_cast<size_t>(length) : 16;
    std::memset(destination, 0, 16);
    std::memcpy(destination, line, kept);
    return 1;
}

int32_t ExpectLine(CUtlFFSStream& stream, const char* expected) {
    char line[kNumberLineLimit + 1];
    if (ReadTextLine(stream, line, kNumberLineLimit) < 0) {
        return 0;
    }
    return std::strcmp(line, expected) == 0 ? 1 : 0;
}

int32_t WriteInt(CUtlFFSStream& stream, int32_t value) {
    return stream.Printf("%" PRId32 "\n", value) >= 0 ? 1 : 0;
}

int32_t WriteFloat(CUtlFFSStream& stream, int32_t decimals, double value) {
    static const char* const kFormats[] = {"%.0f\n", "%.1f\n", "%.2f\n", "%.3f\n",
                                           "%.4f\n", "%.5f\n", "%.6f\n", "%.7f\n"};
    const char* format = decimals >= 0 && decimals <= 7 ? kFormats[decimals] : "%.8f\n";
    return stream.Printf(format, value) >= 0 ? 1 : 0;
}

int32_t WriteHexWords(CUtlFFSStream& stream, const char16_t* source, int32_t count) {
    if (count < 0 || count > kMaxHexUnits) {
        return 0;
    }
    char line[4 * kMaxHexUnits + 2];
    EncodeHexUnits(source, count, line);
    line[4 * count] = '\n';
    line[4 * count + 1] = '\0';
    return stream.Printf("%s", line) >= 0 ? 1 : 0;
}

int32_t WriteName16(CUtlFFSStream& stream, const char* name) {
    return stream.Printf("%.16s\n", name) >= 0 ? 1 : 0;
}

int32_t WriteLine(CUtlFFSStream& stream, const char* text) {
    return stream.Printf("%s", text) >= 0 ? 1 : 0;
}
