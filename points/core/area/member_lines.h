// The member lines of the area and group records in ManagerData.mpd: a
// member count, then one entry per member.  An area member is a pair of
// lines (its type, then its identifier); a group member is one identifier
// line.
#pragma once

#include <cstdint>

#include "foundation/containers/area_pnt_id.h"

class CUtlFFSStream;

// One area member: the type line, then the identifier line, each read as an
// integer (-1 for a line that is no number or that the file lacks).
CMiraCtrlAreaPntID LoadAreaPntId(CUtlFFSStream& stream);

// The member count read from a record, cut to what the rest of the file can
// hold: every line takes at least its LF, so no more than the remaining bytes
// / lines_per_member members can follow.  0 for a count of 0 or less.  A
// larger count read from a damaged file then costs no more than the file's
// own size, and the record fails at its end line as it would have.
int32_t CapMemberCount(CUtlFFSStream& stream, int32_t count, int32_t lines_per_member);
