// The lines of the area and group records in ManagerData.mpd: the frame
// (":S", the record's name, version 0, ..., ":" with the name), whose reader
// prints a line of its own for each part that differs, and the member lines
// (a member count, then one entry per member: an area member is a pair of
// lines, its type then its identifier; a group member one identifier line).
#pragma once

#include <cstdint>

#include "foundation/containers/area_pnt_id.h"

class CUtlFFSStream;

// The frame lines of a record (each with its LF) and the texts printed when
// they differ.
struct RecordFrame {
    const char* name_line;    // "Area\n"
    const char* end_line;     // ":Area\n"
    const char* no_start;     // "No StartBlock of Area"
    const char* bad_name;     // "Illegal Start Name of Area"
    const char* bad_version;  // "Illegal Version of Area"
    const char* bad_end;      // "Illegal End Name of Area"
};

// ":S", the name line and version 0: true, or false after printing the text
// of the first that differs.
bool ReadRecordHead(CUtlFFSStream& stream, const RecordFrame& frame);
// The end line: true, or false after printing its text.
bool ReadRecordEnd(CUtlFFSStream& stream, const RecordFrame& frame);

// One area member: the type line, then the identifier line, each read as an
// integer (-1 for a line that is no number or that the file lacks).
CMiraCtrlAreaPntID LoadAreaPntId(CUtlFFSStream& stream);

// The member count read from a record, cut to what the rest of the file can
// hold: every line takes at least its LF, so no more than the remaining bytes
// / lines_per_member members can follow.  0 for a count of 0 or less.  A
// larger count read from a damaged file then costs no more than the file's
// own size, and the record fails at its end line as it would have.
int32_t CapMemberCount(CUtlFFSStream& stream, int32_t count, int32_t lines_per_member);
