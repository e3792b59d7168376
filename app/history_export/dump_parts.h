// The work of reading a large dump cut into parts that the export's workers
// do side by side: reading the file, splitting its lines, putting them in
// key order.  The calling thread asks for a cancel while the parts run.
#pragma once

#include <cstdint>
#include <functional>

// Runs work(part) for the parts 0 .. parts - 1 on the export's workers (on
// the calling thread alone when no worker can start).  kJobDone when every
// part gave kJobDone; else the first code in part order that was not, or
// kJobCancelled as soon as is_cancelled (asked on the calling thread only,
// null: never) says so.  The parts have ended when it returns.
int32_t RunDumpParts(int32_t parts, const std::function<int32_t(int32_t part)>& work,
                     bool (*is_cancelled)(void* context), void* context);
