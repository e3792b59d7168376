// Local files: the export stream through which the CSV exports write their
// output, and the few folder operations beside it.  Export paths carry the
// controller's 5-character mount prefix ("/usb/"), which stands for the
// working directory: the first five characters of an export path are dropped.
//
// An output opened for writing ("w", "w+") goes to a temporary file beside
// the target and replaces the target only when Close finds every write, the
// flush and the close done; Discard (or destroying a stream that was never
// closed) drops it, and a file that had the target's name stays as it was.
#pragma once

#include <cstdint>

#include "foundation/containers/obj_array.h"
#include "foundation/strings/basic_str.h"
#include "platform/atomic_file.h"

// "." before a path that begins with "/", "./" before any other; the 8-bit
// characters are taken in the host code page (UTF-8).
CBasicStr<char16_t> LocalMapPath(const char* path);

class CUtlLFS {
public:
    virtual ~CUtlLFS() = default;

    // True when the export path names an existing folder.
    static bool IsDirectory(const char* export_path);
    // Removes the folder (it must be empty) or the file that the export path
    // names; 0 or -1.
    static int32_t Remove(const char* export_path);
    // Creates the folder of the local path; 0 or -1.
    static int32_t MakeDirectory(const char* local_path);
};

class CUtlLFSStream : public CUtlLFS {
public:
    CUtlLFSStream() = default;
    // A stream still open is discarded: its output was never completed.
    ~CUtlLFSStream() override;
    CUtlLFSStream(const CUtlLFSStream&) = delete;
    CUtlLFSStream& operator=(const CUtlLFSStream&) = delete;

    // Opens the export path with "r", "r+", "w" or "w+"; 0, or -1 when a
    // file is already open, the path is null or shorter than the prefix, the
    // mode is another, or the open fails.
    [[nodiscard]] virtual int32_t Open(const char* path, const char* mode);
    // Completes the file (for "w" and "w+": flush, close, then the rename
    // over the target); 0, or -1 when none is open or any step failed.  The
    // file is forgotten in both cases.
    [[nodiscard]] int32_t Close();
    // Writes n bytes; n, or -1 when the pointer is null, no file is open or
    // the write failed (a failure also fails the Close).
    [[nodiscard]] int32_t Write(const void* data, int32_t n);
    // Drops the output of "w" and "w+" without touching the target (a file
    // opened with "r" or "r+" is just closed).
    void Discard();

    bool IsOpen() const { return output_.IsOpen() || direct_fd_ >= 0; }
    // Why the output of "w" or "w+" failed, as the host said it.
    platform::HostError LastError() const { return output_.LastError(); }

private:
    platform::AtomicFile output_;  // "w", "w+"
    int direct_fd_ = -1;           // "r", "r+": the file itself
    bool direct_failed_ = false;
};

class CUtlLFSExport : public CUtlLFSStream {
public:
    static constexpr int32_t kMaxPath = 255;

    explicit CUtlLFSExport(int32_t root_kind) : root_kind_(root_kind) {}

    // Opens the root path followed by the name (at most 255 characters);
    // -1 for a root kind without a root.
    [[nodiscard]] int32_t Open(const char* name, const char* mode) override;
    // Kind 0: "/usb/"; null for any other kind.
    static const char* GetRootPath(int32_t root_kind);

private:
    int32_t root_kind_;
};

// A listing of 8-bit names.
class CUtlLFSDir : public CUtlLFS {
public:
    CUtlObjArray<CBasicStr<char>>& GetNames() { return names_; }

private:
    CUtlObjArray<CBasicStr<char>> names_;
};

// Kept for the export job's clean-up: it has nothing to remove.
void CleanupExportDir(int32_t flag);
