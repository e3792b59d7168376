#include "app/closing_notes.h"

#include <exception>
#include <string>
#include <utility>

#include "app/message_dlg.h"
#include "foundation/base/run_notes.h"
#include "platform/console.h"
#include "platform/process.h"

namespace {

void SayLine(std::string line) {
    line += '\n';
    platform::WriteStderr(line);
}

}  // namespace

void SayClosingNotes(int32_t icon_kind) {
    platform::FlushStdout();
    // The lines are only said: without the memory for them the closing
    // message still comes.
    try {
        if (icon_kind == kIconError) {
            const std::string cause = run_notes::Cause();
            if (!cause.empty()) {
                SayLine(cause);
            }
            return;
        }
        for (std::string& line : run_notes::LeftOut()) {
            SayLine(std::move(line));
        }
    } catch (const std::exception&) {
    }
}
