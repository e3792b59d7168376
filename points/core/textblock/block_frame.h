// The frame of a record section or series: ":S", the block name, the
// version, the fields, ":" with the name.  A head, name or end line that
// differs inside a record ends the process through the fatal-error exit:
// the lines after a missing or extra one stand out of place, and nothing
// read from them can be trusted.
#pragma once

#include <cstdint>

class CUtlFFSStream;

// The two fixed lines that carry a block's name, each with its LF.
struct BlockName {
    const char* name_line;  // "PCom\n"
    const char* end_line;   // ":PCom\n"
};

inline constexpr const char* kBlockHeadLine = ":S\n";

// The readers' fatal path: a bad frame line, and a trend ring whose count
// is not 192.  The default is fatalError.  A handler that returns (a test
// or fuzz harness) makes the reader give up with its failure result
// instead.  Null restores the default.
using SectionFatalHandler = void (*)();
// Test seam: the tests and fuzz targets set it.
void SetSectionFatalHandler(SectionFatalHandler handler);
// Says where the load stopped (model_load_report.h), then runs the handler;
// returns only when the handler returns.  The section named, as its frame
// or as a ring of another count.
void ReportSectionFatal(const CUtlFFSStream& stream, const BlockName& name, bool ring_count);

// ":S" and the name line; 1, or the fatal path and 0.
int32_t ExpectBlockHead(CUtlFFSStream& stream, const BlockName& name);
// The end line; 1, or the fatal path and 0.
int32_t ExpectBlockEnd(CUtlFFSStream& stream, const BlockName& name);
// The head, then the version: 1 for version 0.  0 for any other version
// (nothing more is read) or after the fatal path.
int32_t ReadSectionHead(CUtlFFSStream& stream, const BlockName& name);

// ":S", the name line and version 0.
int32_t WriteSectionHead(CUtlFFSStream& stream, const BlockName& name);
