// The misuse reports of the growable arrays.  Every text names the class and
// the operation, so one formatter serves every array class.
#pragma once

#include <cstdint>

namespace containers {

// Kinds of report as they lead the texts.
inline constexpr const char kIndexErr[] = "IndexErr";
inline constexpr const char kAllocErr[] = "AllocErr";
inline constexpr const char kSizeErr[] = "SizeErr";

// Reports "<kind> <cls>::<op>" ("IndexErr CLongArray::GetAt") with the value.
void ReportArrayError(const char* kind, const char* cls, const char* op, int32_t value, bool fatal);

// The same, ending the process: the fatal-error exit.
[[noreturn]] void ReportArrayFatal(const char* kind, const char* cls, const char* op,
                                   int32_t value);

// Reports a constructor's misuse "<kind> ::<cls>(<args>)" ("SizeErr
// ::CUtlObjArray(v)"), or "AllocSizeErr2::<cls>(<args>)" when the kind is that
// one, which the texts write without a blank.
void ReportCtorError(const char* kind, const char* cls, const char* args, int32_t value,
                     bool fatal);
[[noreturn]] void ReportCtorFatal(const char* kind, const char* cls, const char* args,
                                  int32_t value);

inline constexpr const char kAllocSizeErr2[] = "AllocSizeErr2";

}  // namespace containers
