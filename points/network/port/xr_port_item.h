// The network port items of "BlockPort" in ManagerData.mpd: ":S", the tag
// ("Port", "Port-P" or "Port-R"), version 0, the "Port" section with the
// port's identity, and ":" with the tag.  The block loader reads ":S" and
// the tag; the rest is read here into a new port of the tag's form.
#pragma once

#include <cstdint>

class CUtlFFSStream;
class CXrPort;

struct XrPortForm {
    const char* tag_line;       // "Port\n"
    const char* end_line;       // ":Port\n"
    const char* version_error;  // the line printed for a version other than 0
    bool main_unit;             // allowed on the main unit (else on a sub unit)
    CXrPort* (*make)();         // a new port of the form, null when none can be had
};

// The form of a kind line, null when it names no network port.
const XrPortForm* FindXrPortForm(const char* kind_line);

// Makes a port of the form and reads the item's lines after its tag; the
// port is handed back on success (0).  On failure the port is deleted and
// the result is the block's code 7.  An allocation failure ends the process
// through fatalError.
int32_t LoadXrPortItem(CUtlFFSStream& stream, const XrPortForm& form, CXrPort** port);
