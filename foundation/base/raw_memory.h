// The blocks of the controller's own containers and files, from malloc and
// realloc.  A block that cannot be had asks the new-handler in place, as
// operator new does: it may give memory back, and the block is tried again.
// Null when there is no handler or it gives up (throws std::bad_alloc); the
// caller then takes its own failure path, which begins with RawMemoryRanOut.
#pragma once

#include <cstddef>

[[nodiscard]] void* AllocateRawBlock(size_t n);
// As realloc: the block stays as it was when null is returned.
[[nodiscard]] void* ResizeRawBlock(void* block, size_t n);

// The failure path of a block or an array whose memory cannot be had: the
// hook set below throws std::bad_alloc where the program hands the failure to
// whoever waits for the work (an export ends as an output failure), or returns
// where it does not.  Without a hook, or when it returns, the caller ends the
// process with its own fatal report.
void RawMemoryRanOut();
using RawMemoryRunOutHook = void (*)();
void SetRawMemoryRunOutHook(RawMemoryRunOutHook hook);
