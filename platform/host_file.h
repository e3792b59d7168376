// The host-file layer: files and folders named by UTF-16 paths, turned into
// the host's UTF-8 names here and nowhere else.  The controller file system
// and the local files sit on top of it; no other code talks to the host's
// file calls.
//
// Failures come back as the file layer's result codes (below), taken from the
// host's error; nothing is printed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_error.h"

namespace platform {

// Result codes of a failed host call.
inline constexpr int kHostFailed = -1;    // a read, write, delete or close failed
inline constexpr int kHostInvalid = -2;   // invalid argument
inline constexpr int kHostAccess = -5;    // access refused
inline constexpr int kHostExists = -9;    // the target exists
inline constexpr int kHostOther = -14;    // any other host error (missing file among them)
inline constexpr int kHostTooMany = -17;  // too many open files

// UTF-16 <-> UTF-8.  An unpaired surrogate becomes U+FFFD; a byte run that is
// not UTF-8 becomes U+FFFD per bad byte.
std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);
// The same, adding to *replaced the bytes it replaced with U+FFFD (a U+FFFD
// of the text itself is no such byte).
std::u16string Utf8ToUtf16(std::string_view text, size_t* replaced);
// The bytes of the text that Utf8ToUtf16 replaces with U+FFFD.
size_t CountNonUtf8Bytes(std::string_view text);
// The code point of the UTF-8 sequence at text[i] (i < text.size()) and the
// bytes it takes into *taken; a byte that does not start a well-formed
// sequence gives U+FFFD and takes itself alone (a U+FFFD of the text takes
// three).
char32_t Utf8CodePointAt(std::string_view text, size_t i, size_t* taken);

// Open flags of HostOpen.
enum HostOpenFlag : uint32_t {
    kHostOpenRead = 1,
    kHostOpenWrite = 2,
    kHostOpenReadWrite = 3,
    kHostOpenCreate = 0x4,     // create a missing file (see HostOpen's permissions)
    kHostOpenExclusive = 0x8,  // with create: fail with kHostExists when it exists
    kHostOpenAppend = 0x10,
    kHostOpenTruncate = 0x20,
};

// Opens a host file; the descriptor (>= 0) or a result code.  A file it
// creates gets the permission bits given (the process mask applies; a host
// without them ignores them).
[[nodiscard]] int HostOpen(std::u16string_view path, uint32_t flags, unsigned permissions = 0600);
// The one open of an input: every file the program reads (the settings
// file, the dumps, the controller files, the RAM image) is opened here, so
// that no input can block the program or feed it without end.  Only a
// regular file is opened (a symbolic link is followed to one); a folder, a
// device, a pipe or a socket is refused before anything is read, and the
// open never waits for a writer.
enum class HostInputKind {
    kFile,          // a regular file only
    kFileOrFolder,  // a regular file or a folder (for a status query)
};
// Opens the input for reading: the descriptor (>= 0), kHostOther for an
// input of another kind (as for a missing file), or the host error's code;
// *why (null: not asked) receives the reason of a failure (kFolder or
// kNotFile for an input of another kind).
[[nodiscard]] int HostOpenInput(std::u16string_view path, HostInputKind kind = HostInputKind::kFile,
                                HostError* why = nullptr);
// Reads up to n bytes, going on after short reads until n bytes or the end of
// the file; the count read, or kHostFailed.
[[nodiscard]] int64_t HostRead(int fd, void* buffer, size_t n);
// Reads up to n bytes at the offset without moving the file position; the
// count read, or kHostFailed.
[[nodiscard]] int64_t HostReadAt(int fd, int64_t offset, void* buffer, size_t n);
// Writes all n bytes (short writes are continued); false on any failure, a
// full disk among them.
[[nodiscard]] bool HostWriteAll(int fd, const void* data, size_t n);
// Cuts or extends the file to the length.
[[nodiscard]] bool HostTruncate(int fd, int64_t length);
// Pushes the file's content to the medium.
[[nodiscard]] bool HostSync(int fd);
// Asks the system to start writing that range of the file to the medium
// now, without waiting for it (a later HostSync then has less left to wait
// for).  Only a hint: nothing is reported.
void HostStartWriteBack(int fd, int64_t offset, int64_t length);
// Closes the descriptor; false when the close reports an error.
[[nodiscard]] bool HostClose(int fd);

// A descriptor closed when it goes out of scope (an input's: a close error
// loses nothing then).  A negative one is held and never closed.
class HostScopedFd {
public:
    explicit HostScopedFd(int fd) : fd_(fd) {}
    ~HostScopedFd() {
        if (fd_ >= 0) {
            (void)HostClose(fd_);  // an input's: see above
        }
    }
    HostScopedFd(const HostScopedFd&) = delete;
    HostScopedFd& operator=(const HostScopedFd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Which file a handle holds, however it was named: the device and the inode
// (on Windows the volume's serial number and the file index).  Two handles
// of the same identity hold the same file.
struct HostFileIdentity {
    uint64_t volume = 0;
    uint64_t file = 0;
    bool operator==(const HostFileIdentity&) const = default;
};

struct HostFileStatus {
    bool is_directory = false;
    int64_t size = 0;
    int64_t modified = 0;  // seconds since 1970-01-01 UTC
    HostFileIdentity identity;
    // The modification time in the host's finest steps, only to be compared
    // with another status of the same file.
    int64_t modified_ticks = 0;
    // The time of the file's last change of any kind (its data, its times,
    // its mode), in the same steps: the system sets it, and no writer can
    // set it back (on Windows the change time of the file's basic
    // information).
    int64_t changed_ticks = 0;
    // The permission bits (0777); on a host without them 0666, the bits a
    // new file is asked for.
    unsigned permissions = 0666;
};

[[nodiscard]] bool HostFStat(int fd, HostFileStatus* status);
// True when the open file still has the identity, the size, the
// modification time and the change time of `opened` (its status when it was
// opened): an input is read as it was then, and one that changed while it
// was read is refused, also when its writer put the old modification time
// back.
inline bool HostFileUnchanged(int fd, const HostFileStatus& opened) {
    HostFileStatus now;
    return HostFStat(fd, &now) && now.identity == opened.identity && now.size == opened.size &&
           now.modified_ticks == opened.modified_ticks && now.changed_ticks == opened.changed_ticks;
}
// True when `read` bytes, read to the end of the open file, are the file
// as it was opened: as many as it had then, and it is unchanged.  (A file
// that claims no size at all gives its bytes to reads only: its claim is
// all there is to compare.)
inline bool HostReadAsOpened(int fd, const HostFileStatus& opened, int64_t read) {
    return (opened.size == 0 || read == opened.size) && HostFileUnchanged(fd, opened);
}
// The status of the path itself (a symbolic link is followed).
[[nodiscard]] bool HostStat(std::u16string_view path, HostFileStatus* status);
bool HostExists(std::u16string_view path);
// True where the host's file names ignore the letter case (Windows): a name
// there never misses a file that is written in another case.
bool HostNamesIgnoreCase();
// True when the path itself is a symbolic link.
bool HostIsSymbolicLink(std::u16string_view path);

// Deletes a file (not a folder); 0 or a result code.
[[nodiscard]] int HostUnlink(std::u16string_view path);
// Removes an empty folder; 0 or a result code.
[[nodiscard]] int HostRemoveDirectory(std::u16string_view path);
// Creates a folder (owner, group and others as the process mask allows);
// 0 or a result code.
[[nodiscard]] int HostMakeDirectory(std::u16string_view path);

// Renames source to target only when the target does not exist: 0,
// kHostExists, or another result code.  kHostMoveUnsupported when the host
// cannot rename without replacing here (the caller then copies).
inline constexpr int kHostMoveUnsupported = -100;
[[nodiscard]] int HostMoveNoReplace(std::u16string_view source, std::u16string_view target);

// Where the last component of a UTF-8 path starts: just after its last
// folder separator, or 0.
size_t HostBaseNameStart(std::string_view utf8_path);

// The names in a folder (UTF-16, "." and ".." left out); false when the
// folder cannot be listed.
[[nodiscard]] bool HostListDirectory(std::u16string_view path, std::vector<std::u16string>* names);

}  // namespace platform
