/*
 * Builds one-line causes of file and memory failures and passes them to run_notes::NoteCause. The
 * input and output variants pick a rule from the host's reason, then go through NoteFileCause and
 * NoteLineCause to FileLineText, which puts the place in front. Building a string can throw, so
 * the noexcept functions that do so catch it and fall back to a text that is already at hand.
 */
#include "app/run_causes.h"

#include "app/shown_text.h"
#include "foundation/base/run_notes.h"
#include "foundation/files/case_twin.h"
#include "platform/host_file.h"

void NoteFileCause(std::u16string_view host_path, std::string_view rule) noexcept {
    NoteLineCause(host_path, 0, rule);
}

std::string FileLineText(std::u16string_view host_path, int64_t line, std::string_view text) {
    std::string placed = ShownName(host_path);
    if (line > 0) {
        placed += ':';
        placed += std::to_string(line);
    }
    placed += ": ";
    placed += text;
    return placed;
}

// A line that cannot be made (the memory ran out) is said without its place.
void NoteLineCause(std::u16string_view host_path, int64_t line_number,
                   std::string_view rule) noexcept {
    try {
        run_notes::NoteCause(FileLineText(host_path, line_number, rule));
    } catch (...) {
        // The rule is passed as it came, so no new string is built here.
        run_notes::NoteCause(rule);
    }
}

std::string InputFailureText(const platform::HostError& why) {
    switch (why.reason) {
        case platform::HostReason::kMissing:
            return "no such file";
        case platform::HostReason::kFolder:
            return "a folder, not a file";
        case platform::HostReason::kNotFile:
            return "not a regular file";
        // The host reported no error of its own, so there are no host words to repeat.
        case platform::HostReason::kNone:
            return "the file cannot be read whole";
        default:
            return platform::HostErrorText(why);
    }
}

void NoteInputCause(std::u16string_view host_path, const platform::HostError& why) noexcept {
    // The rule text is built before NoteFileCause is entered, outside that function's own
    // protection, so this try is needed as well.
    try {
        // A missing name says what is there in another letter case.
        NoteFileCause(host_path, why.reason == platform::HostReason::kMissing
                                     ? WithCaseTwinNote(InputFailureText(why), host_path)
                                     : InputFailureText(why));
    } catch (...) {
        run_notes::NoteCause("an input cannot be read");
    }
}

void NoteOutputCause(std::u16string_view host_path, const platform::HostError& why) noexcept {
    try {
        NoteFileCause(host_path, why.reason == platform::HostReason::kNone
                                     ? std::string("the file cannot be written")
                                     : platform::HostErrorText(why));
    } catch (...) {
        run_notes::NoteCause("the file cannot be written");
    }
}

void NoteMemoryCause(std::string_view what) noexcept {
    try {
        std::string line = "the memory ran out while ";
        line += what;
        run_notes::NoteCause(line);
    } catch (...) {
        // The fixed text drops what was being done, as adding it may be what failed.
        run_notes::NoteCause("the memory ran out");
    }
}
