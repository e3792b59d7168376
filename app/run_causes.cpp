#include "app/run_causes.h"

#include "foundation/base/run_notes.h"
#include "platform/host_file.h"

namespace {

std::string Place(std::u16string_view host_path) {
    return platform::Utf16ToUtf8(host_path);
}

}  // namespace

void NoteFileCause(std::u16string_view host_path, std::string_view rule) {
    std::string line = Place(host_path);
    line += ": ";
    line += rule;
    run_notes::NoteCause(line);
}

void NoteLineCause(std::u16string_view host_path, int64_t line_number, std::string_view rule) {
    std::string line = Place(host_path);
    line += ':';
    line += std::to_string(line_number);
    line += ": ";
    line += rule;
    run_notes::NoteCause(line);
}

std::string InputFailureText(const platform::HostError& why) {
    switch (why.reason) {
        case platform::HostReason::kMissing:
            return "no such file";
        case platform::HostReason::kFolder:
            return "a folder, not a file";
        case platform::HostReason::kNotFile:
            return "not a regular file";
        case platform::HostReason::kNone:
            return "the file cannot be read whole";
        default:
            return platform::HostErrorText(why);
    }
}

void NoteInputCause(std::u16string_view host_path, const platform::HostError& why) {
    NoteFileCause(host_path, InputFailureText(why));
}

void NoteOutputCause(std::u16string_view host_path, const platform::HostError& why) {
    NoteFileCause(host_path, why.reason == platform::HostReason::kNone
                                 ? std::string("the file cannot be written")
                                 : platform::HostErrorText(why));
}

void NoteMemoryCause(std::string_view what) {
    std::string line = "the memory ran out while ";
    line += what;
    run_notes::NoteCause(line);
}
