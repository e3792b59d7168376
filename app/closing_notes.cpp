#include "app/closing_notes.h"

#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/message_dlg.h"
#include "app/shown_text.h"
#include "foundation/base/error_report.h"
#include "foundation/base/run_notes.h"
#include "platform/console.h"
#include "platform/process.h"

namespace {

// The start's lines of a file that now holds its backup's content (the
// recovery walk's words, foundation/files/ffs_recover.cpp).
constexpr std::string_view kTookItsBackup[] = {": replaced by its backup ",
                                               ": restored from its backup "};

// The cause of an end without one noted.
constexpr char kFatalWithoutCause[] =
    "a fatal error ended the run; the lines before its banner on standard output say where";
constexpr char kRejectedWithoutCause[] =
    "a point file was rejected; the loader's lines on standard output say why";

// A note quotes names and lines of the inputs; its own words hold no
// control, so the whole line is shown as input text is.
void SayLine(std::string_view line) {
    std::string shown = ShownText(line);
    shown += '\n';
    platform::WriteStderr(shown);
}

bool TookItsBackup(const std::vector<std::string>& every_end, const std::string& file) {
    for (const std::string_view line : every_end) {
        if (!line.starts_with(file)) {
            continue;
        }
        for (const std::string_view phrase : kTookItsBackup) {
            if (line.substr(file.size()).starts_with(phrase)) {
                return true;
            }
        }
    }
    return false;
}

// "<file>: <why>", the file with "(restored from its .ORG at the start)"
// where it took its backup's content; the why alone for no file.
std::string EndCauseLine(const run_notes::EndCause_t& cause,
                         const std::vector<std::string>& every_end) {
    if (cause.file.empty()) {
        return cause.why;
    }
    std::string line = cause.file;
    if (TookItsBackup(every_end, cause.file)) {
        line += " (restored from its .ORG at the start)";
    }
    line += ": ";
    line += cause.why;
    return line;
}

std::vector<std::string> SaidEveryEndLines() {
    std::vector<std::string> lines = run_notes::EveryEndLines();
    for (const std::string& line : lines) {
        SayLine(line);
    }
    return lines;
}

}  // namespace

void SayClosingNotes(int32_t icon_kind) {
    platform::FlushStdout();
    // The lines are only said: without the memory for them the closing
    // message still comes.
    try {
        if (icon_kind == kIconError) {
            (void)SaidEveryEndLines();
            const std::string cause = run_notes::Cause();
            if (!cause.empty()) {
                SayLine(cause);
            }
            return;
        }
        for (const std::string& line : run_notes::LeftOut()) {
            SayLine(line);
        }
    } catch (const std::exception&) {
    }
}

void SayImmediateEndNotes(int status) {
    platform::FlushStdout();
    try {
        const std::vector<std::string> every_end = SaidEveryEndLines();
        const run_notes::EndCause_t cause = run_notes::EndCause();
        if (!cause.why.empty()) {
            SayLine(EndCauseLine(cause, every_end));
        } else {
            SayLine(status == kFatalExitStatus ? kFatalWithoutCause : kRejectedWithoutCause);
        }
    } catch (const std::exception&) {
        // Too little memory for a copy of the lines: that is the cause.
        platform::WriteStderr("the memory ran out\n");
    }
}

void SayEveryEndLines() {
    platform::FlushStdout();
    try {
        (void)SaidEveryEndLines();
    } catch (const std::exception&) {
    }
}
