// A missing input whose name is there in another letter case: on a host
// whose names are case-sensitive a site copied from a FAT medium or written
// by hand (`timezoneconfig.xml`, `MANAGERDATA.MPD.GZ`, a `DBDATA/` folder)
// is not found, and the line that says so names what is there instead.
#pragma once

#include <string>
#include <string_view>

// For a host path (relative to the working directory) that was found
// missing: "<name> is there; names are case-sensitive here", where <name>
// is the entry of the folder that should hold the path's first missing
// component and differs from it only in the case of its ASCII letters ("/"
// after it when it is a folder).  Empty when there is no such entry, when
// every component is there, or on a host whose names ignore the case.  The
// folder is looked through only when this is asked, after the path was
// found missing.
std::string CaseTwinNote(std::u16string_view host_path);

// "<rule> (<CaseTwinNote>)", or the rule alone when there is no twin.
std::string WithCaseTwinNote(std::string rule, std::u16string_view host_path);
