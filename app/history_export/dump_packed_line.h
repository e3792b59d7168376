// A kept line of the history dump made into its record where it lies: the
// fields the record keeps, packed over the line's own bytes, so that the
// record is made from them in key order without reading the text again.
// The form:
//   two bytes, bit i set when number field i (kNumberFields) had a minus sign,
//   bit 15 when a number field held more than its number (kNumberInPart);
//   the magnitude of each number field as a base-128 varint, in that order;
//   the time stamp's first 14 bytes, the object name's, value text's and
//   source name's first 128 bytes (all that the record reads of them), each
//   after one byte of its length; a time stamp whose first 14 bytes are
//   digits (the usual one) as one byte 0x80 and 7 bytes of two digits each.
// The packed form is never longer than the line: a varint of a field of d
// digits takes at most d bytes (one for none), a text at most its own bytes
// and one, so each of the 17 fields kept takes at most its bytes and its TAB
// (the last one byte more), and the two sign bytes fit in the TABs of fields
// 3 to 5, which are not kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/history_export/dump_line_search.h"
#include "foundation/time/stamp_reader.h"
#include "history/history_info.h"

// Reads the line and, when it is a record, packs it at out (at or before
// the line: the bytes from out to the line's end are free to take) and
// gives its key and the packed length.  For a short line: its fields read
// and packed in one walk over its bytes (SplitDumpLine, then the packing,
// as one), a number field's digits read as its end is sought.
DumpLineResult PackShortLine(std::string_view line, bool include_optional, char* out, uint64_t* key,
                             size_t* packed_length);

// The same results and the same packed form for a line of any length,
// searched by the search given (a cancelled search gives kInvalid and says
// so); fields is room for the line's fields (one for all lines, as making
// it costs more than a line).
DumpLineResult PackLongLine(SlicedSearch& search, char* line, size_t length, bool include_optional,
                            std::string_view (&fields)[kDumpFieldCount], char* out, uint64_t* key,
                            size_t* packed_length);

// The record of a packed line, its times converted by the reader given; the
// count of the bytes of its texts that were not UTF-8 (each read as U+FFFD).
size_t UnpackDumpLine(const char* packed, CTimeStampReader* time_stamps, CKroHistoryInfo* record);

// True when a time stamp field's first fourteen bytes are digits: a stamp
// as the dumps write it.
bool IsDigitDumpStamp(std::string_view stamp);

// The bit of the packed form's signs set when a number field of the line
// holds something after its number (blanks aside): "\"0\"", "12a".  It
// reads as far as it is a number.
inline constexpr uint32_t kNumberInPart = 1u << 15;
inline bool PackedNumberInPart(const char* packed) {
    return (static_cast<unsigned char>(packed[1]) & (kNumberInPart >> 8)) != 0;
}
// The number (counted from 0) of the first of a record's number fields kept
// that holds more than its number, or -1.
int FirstNumberFieldInPart(const std::string_view (&fields)[kDumpFieldCount]);
