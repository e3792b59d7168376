/*
 * Checks and writes the fixed lines around a section, and passes a frame line that differs to one
 * replaceable handler. The reading functions return 0 after a mismatch only if that handler comes
 * back; the default one ends the process. WriteSectionHead produces the three lines in the order
 * in which ReadSectionHead expects them.
 */
#include "points/core/textblock/block_frame.h"

#include "foundation/base/error_report.h"
#include "foundation/files/utl_ffs_stream.h"
#include "points/core/loader/model_load_report.h"
#include "points/core/textblock/block_lines.h"

namespace {

void DefaultSectionFatal() {
    fatalError();
}

SectionFatalHandler g_section_fatal = DefaultSectionFatal;

}  // namespace

void SetSectionFatalHandler(SectionFatalHandler handler) {
    g_section_fatal = handler != nullptr ? handler : DefaultSectionFatal;
}

void ReportSectionFatal(const CUtlFFSStream& stream, const BlockName& name, bool ring_count) {
    // Must come before the handler, which by default does not return.
    NoteModelSectionStop(stream, name.name_line,
                         ring_count ? SectionStop::kRingCount : SectionStop::kFrame);
    g_section_fatal();
}

int32_t ExpectBlockHead(CUtlFFSStream& stream, const BlockName& name) {
    // When the first line differs, the name line is left unread.
    if (ExpectLine(stream, kBlockHeadLine) == 0 || ExpectLine(stream, name.name_line) == 0) {
        ReportSectionFatal(stream, name, false);
        return 0;
    }
    return 1;
}

int32_t ExpectBlockEnd(CUtlFFSStream& stream, const BlockName& name) {
    if (ExpectLine(stream, name.end_line) == 0) {
        ReportSectionFatal(stream, name, false);
        return 0;
    }
    return 1;
}

int32_t ReadSectionHead(CUtlFFSStream& stream, const BlockName& name) {
    if (ExpectBlockHead(stream, name) == 0) {
        return 0;
    }
    // The version is 0 for a readable section, so the test turns it into the result 1.
    return ReadInt(stream) == 0 ? 1 : 0;
}

int32_t WriteSectionHead(CUtlFFSStream& stream, const BlockName& name) {
    // The chain stops at the first write that fails.
    return WriteLine(stream, kBlockHeadLine) != 0 && WriteLine(stream, name.name_line) != 0 &&
                   WriteInt(stream, 0) != 0
               ? 1
               : 0;
}
