/*
 * Explains in one left-out line why the stored point model was not read. NoteModelNotRead takes
 * the outcome of the last load and picks the reason: a file whose size could not be had is
 * examined again on the host by MissingText, and a failed unpacking is worded by GzipFaultText.
 */
#include "app/model_not_read.h"

#include <cstring>
#include <string>
#include <string_view>

#include "app/run_causes.h"
#include "foundation/base/run_notes.h"
#include "foundation/files/case_twin.h"
#include "foundation/files/ffs_ops.h"
#include "platform/host_file.h"
#include "points/core/loader/model_load_report.h"
#include "points/core/pnt_manager.h"

namespace {

std::u16string_view View(const CBasicStr<char16_t>& text) {
    return std::u16string_view(text.GetString(), static_cast<size_t>(text.GetLength()));
}

std::string GzipFaultText(gzip_format::GzipFault fault) {
    switch (fault) {
        case gzip_format::GzipFault::kNotGzip:
            return "it is not gzip-compressed";
        case gzip_format::GzipFault::kEndsEarly:
            return "it ends early";
        case gzip_format::GzipFault::kDamaged:
            return "it is damaged";
        case gzip_format::GzipFault::kTooLarge:
            return "it unpacks to more than 2 GiB";
        case gzip_format::GzipFault::kNone:
            break;
    }
    // Reached for kNone, so a failure without a recorded fault still gets a reason.
    return "it cannot be read";
}

// No size could be had of the stored file: there is none, or it is no
// file that can be read, or one shorter than a gzip trailer.
std::string MissingText(const std::string& stored) {
    platform::HostError why;
    const CBasicStr<char16_t> host_path = FfsMapPath(stored.c_str());
    const int fd = platform::HostOpenInput(View(host_path), platform::HostInputKind::kFile, &why);
    // The file opens, so it exists and can be read; what is left is that it is too short to hold a
    // gzip trailer.
    if (fd >= 0) {
        (void)platform::HostClose(fd);  // only looked at
        return "it ends early";
    }
    if (why.reason != platform::HostReason::kMissing) {
        return InputFailureText(why);
    }
    // From here on the compressed file is known to be absent. An uncompressed one is named before
    // a twin is looked for, and the plain answer comes last.
    if (FfsGetFileSize(kManagerDataPath, false) >= 0) {
        // Takes what follows the last slash; the path must contain one, as strrchr returns null
        // otherwise.
        const char* name = std::strrchr(kManagerDataPath, '/') + 1;
        return std::string("there is none, only an uncompressed ") + name;
    }
    if (const std::string twin = CaseTwinNote(View(host_path)); !twin.empty()) {
        return "there is none; " + twin;
    }
    return "there is none";
}

}  // namespace

void NoteModelNotRead() {
    const ModelLoadOutcome outcome = LastModelLoad(kManagerDataPath);
    if (outcome.end == ModelLoadEnd::kRead || FfsIsDirectory("/") != 1) {
        return;
    }
    const std::string stored = std::string(kManagerDataPath) + ".gz";
    const std::string reason =
        outcome.end == ModelLoadEnd::kMissing ? MissingText(stored) : GzipFaultText(outcome.fault);
    run_notes::NoteLeftOut(FfsHostName(stored.c_str()) + ": not read (" + reason +
                           "), so no point is managed");
}
