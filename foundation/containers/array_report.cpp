/*
 * Builds the text of an array's misuse or memory report and passes it with the offending value to
 * ReportError. Fatal reports then end the process through fatalError.
 */
#include "foundation/containers/array_report.h"

#include <cstdio>
#include <cstring>

#include "foundation/base/error_report.h"

namespace containers {

namespace {

// The longest text ("AllocSizeErr2::CUtlObjArray(v,s,a)") is well below this;
// the report itself keeps only the first 39 characters anyway.
constexpr size_t kTextSize = 96;

void Emit(const char* text, int32_t value, bool fatal) {
    ReportError(text, value, fatal);
    if (fatal) {
        fatalError();
    }
}

}  // namespace

void ReportArrayError(const char* kind, const char* cls, const char* op, int32_t value,
                      bool fatal) {
    char text[kTextSize];
    std::snprintf(text, sizeof text, "%s %s::%s", kind, cls, op);
    Emit(text, value, fatal);
}

void ReportArrayFatal(const char* kind, const char* cls, const char* op, int32_t value) {
    ReportArrayError(kind, cls, op, value, true);
    // Emit has already ended the process by now; this call leaves no path that returns, as the
    // array core's [[noreturn]] Fatal needs.
    fatalError();
}

void ReportCtorError(const char* kind, const char* cls, const char* args, int32_t value,
                     bool fatal) {
    char text[kTextSize];
    // The AllocSizeErr2 text runs straight into the "::", while other kinds get a blank first, as
    // in " ::CLongArray(v)".
    const char* blank = std::strcmp(kind, kAllocSizeErr2) == 0 ? "" : " ";
    std::snprintf(text, sizeof text, "%s%s::%s(%s)", kind, blank, cls, args);
    Emit(text, value, fatal);
}

void ReportCtorFatal(const char* kind, const char* cls, const char* args, int32_t value) {
    ReportCtorError(kind, cls, args, value, true);
    fatalError();
}

}  // namespace containers
