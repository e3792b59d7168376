// The heap's settings for this program's work: a controller model of many
// small objects built at once, then exports that hold whole dump files and
// make rows on every core.  With the C library's defaults each step of heap
// growth, each large block and each block given back is a change of the
// process's address space, which stops every other thread that touches new
// memory at that moment; the program takes its memory in large steps
// instead and keeps what it frees for reuse until it ends.
#pragma once

namespace platform {

// Called once at the start of the process, before any other thread runs.
void TuneHeapForBulkWork();

}  // namespace platform
