// A file written in full or not at all.  The bytes go into a temporary file in
// the target's folder; only Commit, once every write, the flush and the close
// have succeeded, renames it over the target.  On any failure, on Abort and
// when an uncommitted file is destroyed, the temporary file is removed and a
// file that already had the target's name stays as it was.
//
// The target's folder is opened once, at Open, and every later step works in
// that folder: a folder swapped for another or for a link while the file is
// written does not move the file there.
//
// Where the host can, the temporary file has no name: the commit gives it the
// target's name when there is no target yet, and otherwise a temporary name
// (platform/temporary_name.h) just before the rename.  Elsewhere it is a
// named temporary file, hidden, and removed by the system with a killed
// process where the host can.  A named one that a killed run left is removed
// by the next run's start (platform/stale_temporaries.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/host_error.h"
#include "platform/host_folder.h"

namespace platform {

// The mode of a file that replaces a regular file of its name.
enum class ReplacedMode {
    kKept,     // the replaced file's own (an export saved over an older one)
    kNoWider,  // the bits that both the replaced file and the new one have (a copy,
               // which never gets more than its source)
};

class AtomicFile {
public:
    AtomicFile() = default;
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Makes the temporary file beside the target (UTF-8 path), with the
    // permission bits given (the process mask applies); `replaced` says the
    // mode it takes when it replaces a file.  False when a file is already
    // open or the temporary file cannot be made.  With kInWorkingDir the
    // target's folder must lie in the working directory, here and again at
    // the commit, with no folder link on the target's way that leads out of
    // it.
    [[nodiscard]] bool Open(const std::string& target_utf8_path, unsigned permissions = 0666,
                            HostFolderPlace place = HostFolderPlace::kAnywhere,
                            ReplacedMode replaced = ReplacedMode::kKept);
    // Buffers the bytes; false when no file is open or an earlier or this
    // write failed (a failure sticks until Commit or Abort).
    [[nodiscard]] bool Write(const void* data, size_t n);
    // Writes what is buffered, pushes it to the medium, closes the file and
    // renames it over the target; a regular file replaced so gives the new
    // one its mode as Open's `replaced` says.  False on any failure (the
    // temporary file is then removed) or when no file is open.
    [[nodiscard]] bool Commit();
    // Drops the temporary file; the target is not touched.
    void Abort();

    bool IsOpen() const { return fd_ >= 0; }

    // The temporary file's descriptor, for a writer that fills it in the
    // kernel (a file copy); it must not be mixed with buffered Write calls.
    int Descriptor() const { return fd_; }
    const std::string& TargetPath() const { return target_; }
    // True when the last Open or Commit failed because the target's folder
    // did not lie in the working directory (kInWorkingDir only).
    bool LeftWorkingDir() const { return left_working_dir_; }
    // Why the last Open, Write or Commit failed, as the host said it (the
    // first failure of a file stands; kNone after a success, and for a
    // folder that left the working directory).
    HostError LastError() const { return error_; }

private:
    [[nodiscard]] bool Flush();
    // Counts n more bytes written and starts the write-back of a full step.
    void Wrote(size_t n);
    // Gives a temporary file made without a name a fresh one beside the
    // target; true when it has one.
    [[nodiscard]] bool NameTemporary();
    // Gives the file the mode that replaced_mode_ says when there is a
    // regular file it is about to replace; false when it cannot be set.
    [[nodiscard]] bool TakeReplacedPermissions();
    // With kInWorkingDir: true when the target's path still leads to the
    // held folder and that folder still lies in the working directory.
    [[nodiscard]] bool StaysInWorkingDir();
    // Clears the state of a file that is closed and renamed or removed.
    void Forget();
    // Keeps the host's error of a step that just failed, unless an earlier
    // one is kept; false.
    bool Failed();

    int fd_ = -1;
    bool failed_ = false;
    ReplacedMode replaced_mode_ = ReplacedMode::kKept;
    bool left_working_dir_ = false;
    HostError error_;
    HostFolderPlace place_ = HostFolderPlace::kAnywhere;
    HostHeldFolder folder_;  // the target's, held from Open to the commit's end
    std::string target_;
    std::u16string name_;  // the target's own name in its folder
    std::u16string temp_;  // empty while the temporary file has no name
    // 64 KB, made at the first buffered write; the first used_
    // of them hold bytes not yet written.
    std::unique_ptr<unsigned char[]> buffer_;
    size_t used_ = 0;
    // Bytes written to the file, and how many of them were handed to the
    // system's write-back already.
    int64_t written_ = 0;
    int64_t written_back_ = 0;
};

}  // namespace platform
