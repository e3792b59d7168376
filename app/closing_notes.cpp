#include "app/closing_notes.h"

#include <exception>
#include <string>
#include <string_view>

#include "app/message_dlg.h"
#include "app/shown_text.h"
#include "foundation/base/run_notes.h"
#include "platform/console.h"
#include "platform/process.h"

namespace {

// A note quotes names and lines of the inputs; its own words hold no
// control, so the whole line is shown as input text is.
void SayLine(std::string_view line) {
    std::string shown = ShownText(line);
    shown += '\n';
    platform::WriteStderr(shown);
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
        for (const std::string& line : run_notes::LeftOut()) {
            SayLine(line);
        }
    } catch (const std::exception&) {
    }
}
