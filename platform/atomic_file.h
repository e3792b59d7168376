// A file written in full or not at all.  The bytes go into a temporary file in
// the target's folder; only Commit, once every write, the flush and the close
// have succeeded, renames it over the target.  On any failure, on Abort and
// when an uncommitted file is destroyed, the temporary file is removed and a
// file that already had the target's name stays as it was.  Where the host
// can, the temporary file has no name until the commit gives it one just
// before the rename.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// A fresh name for a temporary file in the target's folder (UTF-8 path),
// hidden on a host that hides dot files.
std::string TemporaryNameBeside(const std::string& target_utf8_path);

class AtomicFile {
public:
    AtomicFile() = default;
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Makes the temporary file beside the target (UTF-8 path), with the
    // permission bits given (the process mask applies).  False when a file
    // is already open or the temporary file cannot be made.
    [[nodiscard]] bool Open(const std::string& target_utf8_path, unsigned permissions = 0666);
    // Buffers the bytes; false when no file is open or an earlier or this
    // write failed (a failure sticks until Commit or Abort).
    [[nodiscard]] bool Write(const void* data, size_t n);
    // Writes what is buffered, pushes it to the medium, closes the file and
    // renames it over the target.  False on any failure (the temporary file is
    // then removed) or when no file is open.
    [[nodiscard]] bool Commit();
    // Drops the temporary file; the target is not touched.
    void Abort();

    bool IsOpen() const { return fd_ >= 0; }

    // The temporary file's descriptor, for a writer that fills it in the
    // kernel (a file copy); it must not be mixed with buffered Write calls.
    int Descriptor() const { return fd_; }
    // Commit then closes without pushing the bytes to the medium first
    // (every write and the close are still checked).  For a plain copy,
    // which has to be as fast as the system's own.
    void SkipSyncOnCommit() { sync_on_commit_ = false; }
    const std::string& TargetPath() const { return target_; }

private:
    [[nodiscard]] bool Flush();
    // Counts n more bytes written and starts the write-back of a full step.
    void Wrote(size_t n);
    // Gives a temporary file made without a name a fresh one beside the
    // target; true when it has one.
    [[nodiscard]] bool NameTemporary();
    // Clears the state of a file that is closed and renamed or removed.
    void Forget();

    int fd_ = -1;
    bool failed_ = false;
    bool sync_on_commit_ = true;
    std::string target_;
    std::string temp_;  // empty while the temporary file has no name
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
