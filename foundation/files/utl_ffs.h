// A controller file held whole in memory while it is open: read whole on
// open (inflated when compressed), served from memory, written back on
// close.  A file that is rewritten from scratch keeps its previous content
// under the name with ".ORG" added until the new content is complete.
#pragma once

#include <cstdint>

#include "foundation/base/root_object.h"
#include "foundation/files/gzip_format.h"

// Flags of CUtlFFS::Open beyond the access (kFfsRead ... of ffs_ops.h).
inline constexpr int32_t kFfsStartEmpty = 0x200;  // nothing is read; the file is rewritten

class CUtlFFS : public CFrmRootObject {
public:
    // Longest stored name: the path, ".gz" when compressed and ".ORG" must
    // fit into 260 characters.
    static constexpr int32_t kNameCapacity = 260;

    explicit CUtlFFS(bool compressed);
    ~CUtlFFS() override;
    CUtlFFS(const CUtlFFS&) = delete;
    CUtlFFS& operator=(const CUtlFFS&) = delete;

    // Opens the controller file: flags 1 read, 2 write, 3 read-write, with
    // kFfsStartEmpty to start from no content.  0 or a result code.
    [[nodiscard]] int32_t Open(const char* path, int32_t flags);
    // Copies up to n bytes from the position; the count, kFfsErrAccess on a
    // write-only file, kFfsErrState when closed.
    [[nodiscard]] int32_t Read(int32_t n, void* destination);
    // Writes n bytes at the position, growing the content; n, kFfsErrAccess
    // on a read-only file, kFfsErrState when closed.
    [[nodiscard]] int32_t Write(int32_t n, const void* source);
    // Drops the content so that the file is rewritten on close; 0, or
    // kFfsErrInvalid on a read-only file.
    int32_t Truncate();
    // Writes a changed file back and closes it; 0 or a result code.  A
    // failing write-back leaves the file open so that a later close tries
    // again.
    [[nodiscard]] int32_t Close();

    bool IsOpen() const { return mode_ >= 1 && mode_ <= 3; }
    int32_t GetSize() const { return size_; }
    int32_t GetCapacity() const { return capacity_; }
    int32_t GetPosition() const { return position_; }
    const char* GetStoredName() const { return name_; }
    // Why the last Open could not read a compressed file's gzip member
    // (kNone when it read the file, or failed before its content).
    gzip_format::GzipFault GetGzipFault() const { return gzip_fault_; }
    // True when the last Open inflated a compressed file into content that
    // begins as a gzip file does: a file compressed twice.
    bool HoldsGzipInside() const { return gzip_inside_; }

protected:
    // The bytes from the position to the end of the content, for a reader
    // that scans them in place; 0 when the file cannot be read.
    int32_t PeekReadable(const unsigned char** data) const;
    // Moves the position on by n of the bytes PeekReadable gave.
    void Skip(int32_t n) {
        position_ += n;
        if (position_ >= give_back_at_) {
            GiveBackRead();
        }
    }

private:
    [[nodiscard]] int32_t Load();
    int32_t CheckTransfer(int32_t refused_mode, int32_t n, const void* pointer) const;
    [[nodiscard]] int32_t WriteBack(bool rewrite);
    void CleanUp();
    // A large file open for reading only gives back the memory of what has
    // been read, a few megabytes at a time: nothing reads it again.
    void GiveBackRead();

    unsigned char* buffer_ = nullptr;
    int32_t capacity_ = 0;
    int32_t size_ = 0;
    int32_t position_ = 0;
    int32_t give_back_at_ = INT32_MAX;  // the position at which GiveBackRead is due
    int32_t descriptor_ = -1;
    int32_t mode_ = 0;
    bool modified_ = false;
    bool truncated_ = false;
    bool start_empty_ = false;
    gzip_format::GzipFault gzip_fault_ = gzip_format::GzipFault::kNone;
    bool gzip_inside_ = false;
    char name_[kNameCapacity + 1] = {};
    bool compressed_;
};

// A controller file whose creator chooses whether it is compressed.
class CUtlFFSFile : public CUtlFFS {
public:
    explicit CUtlFFSFile(bool compressed) : CUtlFFS(compressed) {}
};
